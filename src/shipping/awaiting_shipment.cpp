/*
 * Builds the SQL texts for the lines still waiting for shipment (a null 発送日) and sets the list
 * printer up for them. readAwaitingTotals runs its one aggregate at once, while the awaiting
 * functions only return statements. Every line-level statement goes through linesWhere, so its
 * rows carry the line's own columns followed by the five gift short-form columns read through the
 * のし join under alias "n". The product and classification statements group the waiting lines and
 * give a count and quantity per group, with their keys quoted into the text rather than bound.
 */
#include "awaiting_shipment.h"

#include "common/common_routines.h"
#include "gift_short.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "store/schema.h"

namespace minori {

QString AwaitingTotals::text() const
{
    // QString::arg fills %1 with the line count and %2 with the quantity, and "\r" puts each
    // figure on its own line.
    return QStringLiteral("発送待全明細数=%1\r発送待全数量=%2").arg(lines).arg(quantity);
}

AwaitingTotals readAwaitingTotals(store::Database &db)
{
    store::Statement st =
        db.prepare(QStringLiteral("SELECT COUNT(*) AS 明細数,SUM(数量) AS 数量 FROM djumei WHERE 発送日 IS NULL"));
    AwaitingTotals t;
    // If step gives no row, both figures stay at their defaults of 0. Otherwise SUM over no
    // waiting lines is NULL, so the quantity is read as 0 while COUNT(*) gives 0 anyway.
    if (st.step()) {
        t.lines = static_cast<int>(st.int64(0));
        t.quantity = st.isNull(1) ? 0 : st.int64(1);
    }
    return t;
}

namespace awaiting {

namespace {
// The waiting lines with their gift details in short (the added columns, after the line's own).
QString linesWhere(const QString &condition)
{
    // %1 and %2 must name the same two aliases, because selectList reads the のし name from the
    // table that noshiJoin joins under "n".
    return QStringLiteral("SELECT djumei.*, %1 FROM djumei %2 WHERE %3")
        .arg(giftshort::selectList(QStringLiteral("djumei"), QStringLiteral("n")),
             giftshort::noshiJoin(QStringLiteral("djumei"), QStringLiteral("n")), condition);
}
} // namespace

// The condition 0=1 matches no row, so the result has the full column set but no rows.
QString noLinesSql() { return linesWhere(QStringLiteral("0=1")); }

// ORDER BY goes into the condition text because linesWhere places that text after WHERE as it
// stands.
QString allLinesSql() { return linesWhere(QStringLiteral("djumei.発送日 IS NULL ORDER BY djumei.品番")); }

QString productsSql()
{
    return QStringLiteral(
        "SELECT msyohin.品番,msyohin.品名,COUNT(*) AS 明細数,SUM(数量) AS 数量 FROM msyohin,djumei "
        "WHERE djumei.発送日 IS NULL AND msyohin.品番=djumei.品番 GROUP BY  msyohin.品番,msyohin.品名 "
        "ORDER BY msyohin.品番");
}

QString productLinesSql(const QString &product)
{
    // Kept as a whole text for the printed list, so the value is quoted here.
    return linesWhere(QStringLiteral("djumei.発送日 IS NULL AND djumei.品番=%1").arg(store::quoteText(product)));
}

QString classesSql()
{
    return QStringLiteral(
        "SELECT msyobun.分類code,msyobun.分類名,COUNT(*) AS 明細数,SUM(数量) AS 数量 FROM msyobun,msyohin,djumei "
        "WHERE msyobun.分類code=msyohin.分類code AND msyohin.品番=djumei.品番 AND djumei.発送日 IS NULL "
        "GROUP BY msyobun.分類code,msyobun.分類名");
}

// The classification code is quoted into the text, and with no ORDER BY the products come in
// whatever order the database gives.
QString classProductsSql(const QString &classCode)
{
    return QStringLiteral(
               "SELECT msyohin.品番,msyohin.品名,COUNT(*) AS 明細数,SUM(数量) AS 数量 FROM msyobun,msyohin,djumei "
               "WHERE msyobun.分類code=msyohin.分類code AND msyohin.品番=djumei.品番 AND djumei.発送日 IS NULL "
               "AND msyohin.分類code=%1 GROUP BY msyohin.品番,msyohin.品名")
        .arg(store::quoteText(classCode));
}

} // namespace awaiting

QString awaitingPageHeader(const QString &now, int page, int pages)
{
    return QStringLiteral("発送待　一覧       %1    %2/%3").arg(now).arg(page).arg(pages);
}

void setUpAwaitingList(TfPrintDbList &printer, const QString &sql)
{
    // The printer calls this for each page with its number and the page count, and it draws
    // through the shared print tool at font size 5.
    PageHeader header = [](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(5);
        tool._TextXY(0, 0, awaitingPageHeader(NowText().left(16), page, pages));
    };
    // The gift details' columns after the list's own; the cells a little narrower so that they fit.
    printer._ListSetupFull(QStringLiteral("A4横"), 0, 0, header,
                           QStringLiteral("$LNO:No:3:F:0:N,伝票No::8,行No:行:2,発送予定日::10,品名::20,数量::6:F,"
                                          "得意先名::30,発送先名::30,") +
                               giftshort::listColumns(),
                           sql, DataFolderPath(), 30, 1, 0.5, 0.25, 0.72, 5, 0.37, 10, 0);
}

} // namespace minori
