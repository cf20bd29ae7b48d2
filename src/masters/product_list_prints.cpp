/*
 * Describes each master table's list prints as data and turns one of them into a job for the
 * shared list printer. masterListPrints picks the caption, page header format, layout, query,
 * column list and rows per page by table name. setUpMasterList hands one entry to a TfPrintDbList,
 * with a header callback that builds each page's line through masterListHeader. showMasterList
 * does this on the shared printer and then opens it.
 */
#include "product_list_prints.h"

#include "common/common_routines.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "store/gift_columns.h"

namespace minori {

namespace {
// Both product lists use this column list, so the list in 品番 order and the list in 分類CODE order
// print the same columns.
const QString kProductColumns = QStringLiteral("品番::13,品名::32,仕様::20,定価::7:F,分類CODE:分類C:5,分類名::20");
const QString kClassColumns = QStringLiteral("分類CODE::8,分類名::20");
} // namespace

// A table name that matches nothing below gives an empty list, so a caller that takes first() must
// pass one of the listed tables.
QList<MasterListPrint> masterListPrints(const QString &table)
{
    // The product table gets two landscape lists with 30 rows a page. Every other table here gets
    // a single portrait list of 50 rows.
    if (table == u"msyohin")
        return {
            {QStringLiteral("一覧表印刷(品番順)"), QStringLiteral("商品マスター(品番順)        %s      %d/%d"), true,
             QStringLiteral("A4横"), QStringLiteral("SELECT * FROM msyohin ORDER BY 品番"), kProductColumns, 30},
            {QStringLiteral("一覧表印刷(分類順)"), QStringLiteral("商品マスター(分類CODE順)        %s      %d/%d"), true,
             QStringLiteral("A4横"), QStringLiteral("SELECT * FROM msyohin ORDER BY 分類CODE,品番"), kProductColumns, 30},
        };
    if (table == u"msyobun")
        return {{QStringLiteral("一覧表印刷"), QStringLiteral("商品分類マスター        %s      %d/%d"), false,
                 QStringLiteral("A4縦"), QStringLiteral("SELECT * FROM msyobun ORDER BY 分類code"), kClassColumns, 50}};
    if (table == u"mbunrui")
        return {{QStringLiteral("一覧表印刷"), QStringLiteral("顧客分類マスター        %s      %d/%d"), false,
                 QStringLiteral("A4縦"), QStringLiteral("SELECT * FROM mbunrui ORDER BY 分類code"), kClassColumns, 50}};
    if (table == u"mnyukin")
        return {{QStringLiteral("一覧表印刷"), QStringLiteral("入金種別マスター        %s      %d/%d"), false,
                 QStringLiteral("A4縦"), QStringLiteral("SELECT * FROM mnyukin ORDER BY 入金種別code"),
                 QStringLiteral("入金種別code::12,入金種別名::12"), 50}};
    // The sort column and the column list take their names from the gift column definitions, so
    // they follow those names.
    if (table == u"mnoshi")
        return {{QStringLiteral("一覧表印刷"), QStringLiteral("のし種別マスター        %s      %d/%d"), false,
                 QStringLiteral("A4縦"), QStringLiteral("SELECT * FROM mnoshi ORDER BY %1").arg(store::col::mnoshi::code.name()),
                 QStringLiteral("%1::12,%2::20").arg(store::col::mnoshi::code.name(), store::col::mnoshi::name.name()), 50}};
    if (table == u"mcolor")
        return {{QStringLiteral("一覧表印刷"), QStringLiteral("カラー設定        %s      %d/%d"), false, QStringLiteral("A4縦"),
                 QStringLiteral("SELECT * FROM mcolor ORDER BY 色no"),
                 QStringLiteral("色No::4,選択::4,修正::4,配色名::20,参照モード色::11,修正モード色::11,新規モード色::11"), 50}};
    return {};
}

// The placeholders are replaced in order: "%s" first, then the first "%d" with the page. Only
// after that is the next "%d", now the first one left, replaced with the count. Page 3 of 7 gives
// "3/7".
QString masterListHeader(const QString &format, const QString &now, int page, int pages)
{
    QString out = format;
    out.replace(out.indexOf(QLatin1String("%s")), 2, now);
    out.replace(out.indexOf(QLatin1String("%d")), 2, QString::number(page));
    out.replace(out.indexOf(QLatin1String("%d")), 2, QString::number(pages));
    return out;
}

void setUpMasterList(TfPrintDbList &printer, const MasterListPrint &list)
{
    const QString format = list.headerFormat;
    // The format is copied into the callback, so the header still works after the list entry is
    // gone. The time is read anew for each page and cut to 16 characters.
    PageHeader header = [format](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(5);
        tool._TextXY(0, 0, masterListHeader(format, NowText().left(16), page, pages));
    };
    // Lists marked full are set up with the longer call and its extra geometry. All other lists
    // use the shorter setup.
    if (list.full)
        printer._ListSetupFull(list.layout, 0, 0, header, list.columns, list.sql, DataFolderPath(), list.rowsPerPage,
                               1, 0.5, 0.25, 0.8, 5, 0.5, 10, 0);
    else
        printer._ListSetup(list.layout, 0, header, list.columns, list.sql, DataFolderPath(), list.rowsPerPage, 0.8, 5,
                           2.3, 10, 0, 0);
}

void showMasterList(const MasterListPrint &list)
{
    TfPrintDbList &printer = printDbList();
    setUpMasterList(printer, list);
    // The printer window opens only when the printer has accepted the column list.
    if (printer.columnsOk())
        printer.exec();
}

} // namespace minori
