/*
 * Builds the unpaid-slip list statement and reads the summary of the same slips, both from one
 * blank-入金 condition, so the count matches the list when both are read together.
 * setUpCollectionsList hands the list printer the columns, the statement and a page heading that
 * carries the summary text.
 */
#include "expected_collections.h"

#include "common/common_routines.h"
#include "common/text_routines.h"
#include "store/blank_sql.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"

namespace minori {

namespace {
const QString kColumns = QStringLiteral(
    "伝票No::8,日付::10,請求金額::8:F::T,得意先CODE:顧客番号:8,得意先名:顧客名:30,フリガナ::24,電話番号::13");
}

QString CollectionsSummary::text() const
{
    return QStringLiteral("予定合計　件数=%1  合計金額= %2 円").arg(count).arg(FormatNumber(0, 0, static_cast<double>(total)));
}

QString collectionsListSql()
{
    return QStringLiteral("SELECT * FROM djuden WHERE %1 ORDER BY 伝票NO").arg(store::BlankSql(QStringLiteral("入金")));
}

CollectionsSummary readCollectionsSummary(store::Database &db)
{
    store::Statement st = db.prepare(QStringLiteral("SELECT SUM(請求金額) AS 金額,COUNT(*) AS 件数 FROM djuden WHERE %1")
                                         .arg(store::BlankSql(QStringLiteral("入金"))));
    CollectionsSummary s;
    if (st.step()) {
        // SUM over no rows gives NULL, which becomes a total of 0, while COUNT still returns its
        // one row with 0.
        s.total = st.isNull(0) ? 0 : st.int64(0);
        s.count = static_cast<int>(st.int64(1));
    }
    return s;
}

QString collectionsPageHeader(const QString &summary, const QString &now, int page, int pages)
{
    return QStringLiteral("入金予定表     %1    %2   %3/%4").arg(summary, now).arg(page).arg(pages);
}

void setUpCollectionsList(TfPrintDbList &printer, const QString &summary)
{
    // summary is captured by value, so every page carries the text given at setup; only the time
    // and the page numbers are read again for each page.
    PageHeader header = [summary](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(5);
        tool._TextXY(0, 0, collectionsPageHeader(summary, NowText().left(16), page, pages));
    };
    printer._ListSetup(QStringLiteral("A4横"), 0, header, kColumns, collectionsListSql(), DataFolderPath(), 40, 0.8, 4,
                       2, 10, 0, 0);
}

} // namespace minori
