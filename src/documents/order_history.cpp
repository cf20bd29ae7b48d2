/*
 * Picks and prints one orderer's lines from djumei. enterCustomer looks up the code, clears every
 * mark in the table and lists that customer's lines. pickPeriod then marks the lines dated within
 * a period. print lists the marked lines through the list printer, with a header drawn for each
 * page. HistoryPeriod reads and stores the period and the cover-letter choice in the system table.
 * HistoryPrint runs enter, pick and print in that order without a screen.
 */
#include "order_history.h"

#include "common/common_routines.h"
#include "common/counter_routines.h"
#include "common/prompter.h"
#include "common/text_routines.h"
#include "customer_address.h"
#include "osasoi_print.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "store/columns.h"
#include "store/company_settings.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/sjis.h"

namespace minori {

namespace {
const QString kLayout = QStringLiteral("A4横");
// Each column is named after an alias of print's query (送元名, 発送先名, 送先電話, 送先郵便番号, 住所, 品名, 数量), so
// renaming an alias there needs the same change here.
const QString kColumns = QStringLiteral("$LNO:No:3:F:0:N,送元名::16:S,発送先名:送先名:16:S,送先電話::13:S,"
                                        "送先郵便番号:送先〒:8:S,住所:送先住所:66:S,品名::20:S,数量::4:F");
constexpr int kRowsPerPage = 12;

// printf's "%-30s": the text and blanks after it up to width bytes, never cut.
QString padRight(const QString &text, int width) { return text + Spaces(std::max(0, width - sjis::byteLength(text))); }
} // namespace

// A QDate value is returned as it is. Anything else is read as text, cut to 10 characters, and its
// dashes become slashes, so "yyyy-mm-dd hh:mm:ss" keeps only its date. A month or day without a
// leading zero fails the first format and passes the second. Text that fits neither format gives
// an invalid date.
QDate historyDate(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    QString t = value.toString().trimmed().left(10);
    t.replace(u'-', u'/');
    for (const char *format : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}

HistoryPeriod HistoryPeriod::read(store::Database &db)
{
    return {historyDate(store::systemValue(db, store::col::system::periodFrom)),
            historyDate(store::systemValue(db, store::col::system::periodTo))};
}

void HistoryPeriod::write(store::Database &db, const QDate &from, const QDate &to, bool withCover)
{
    // An invalid date is stored as a null value, and historyDate turns a null or empty value back
    // into an invalid date.
    auto date = [](const QDate &d) { return d.isValid() ? QVariant(DateTextDashed(d)) : QVariant(); };
    db.exec(QStringLiteral("UPDATE system SET %1=?, %2=?, %3=?")
                .arg(store::col::system::periodFrom.name(), store::col::system::periodTo.name(),
                     store::col::system::historyWithCover.name()),
            {date(from), date(to), withCover ? 1 : 0});
}

QString historyHeaderText(const QString &addressedName, const QString &phone, const QString &code,
                          const QDate &printed, int page, int pages)
{
    // The name is padded to 30 Shift-JIS bytes, so Tel starts at the same place for any shorter
    // name; a longer name is not cut and pushes Tel to the right. The customer number loses its
    // leading zeros.
    return QStringLiteral("ご注文履歴     %1  Tel:%2           お客様No:%3                印刷日:%4     %5/%6")
        .arg(padRight(addressedName, 30), phone, StripLeadingZeros(code), DateText(printed))
        .arg(page)
        .arg(pages);
}

// The picking works on djumei, with 伝行No, 選択 and qryDJumei passed as they stand. The last string
// is the same text print shows when nothing is marked.
OrderHistory::OrderHistory(store::Database &db, QObject *parent)
    : RowPicking(db,
                 {QStringLiteral("djumei"), QStringLiteral("伝行No"), QStringLiteral("選択"), QStringLiteral("qryDJumei"),
                  QStringLiteral("印刷する受注明細が選択されていません")},
                 parent)
{
}

bool OrderHistory::enterCustomer(const QString &typed)
{
    const QString code = CounterFormat(QStringLiteral("MTOKUI"), typed.trimmed());
    store::Statement st = db_.prepare(QStringLiteral("SELECT 得意先名, 電話番号 FROM mtokui WHERE 得意先CODE=?"));
    st.bind(0, code);
    // The empty check comes first, so step is not called for an empty code. On failure, code_,
    // name_ and phone_ keep their old values and no mark is touched.
    if (code.isEmpty() || !st.step()) {
        ShowInfo(QStringLiteral("その顧客番号は見つかりません"));
        return false;
    }
    code_ = code;
    name_ = st.value(0).toString();
    phone_ = st.value(1).toString();
    // Every mark in the table is cleared, not only this customer's, so the count in print covers
    // only marks made after this call.
    db_.exec(QStringLiteral("UPDATE djumei SET 選択='' WHERE 選択='○'"));
    lines().open(QStringLiteral("SELECT * FROM djumei WHERE 得意先CODE=? ORDER BY 伝行No"), {code_});
    lines().last();
    pickedCount();
    return true;
}

int OrderHistory::pickPeriod(const QDate &from, const QDate &to)
{
    if (code_.isEmpty() || !lines().isOpen())
        return 0;
    // Marks are only added here, so hand picks stay. Without both dates nothing is marked and the
    // existing count is returned. The upper bound is the day after to, taken as exclusive: a
    // period ending on the 31st compares 日付 below the 1st of the next month.
    if (from.isValid() && to.isValid()) {
        // Whole days: a line of the last day is in, whatever time it might carry.
        db_.exec(QStringLiteral("UPDATE djumei SET 選択='○' WHERE 得意先CODE=? AND 日付>=? AND 日付<?"),
                 {code_, DateTextDashed(from), DateTextDashed(to.addDays(1))});
        lines().refresh();
    }
    return pickedCount();
}

bool OrderHistory::print(bool withCover)
{
    // The cover letter goes out before the marks are counted, so it is printed even when the
    // history is then refused.
    if (withCover && !code_.isEmpty())
        OsasoiPrint(code_, true);
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) AS 選択件数 FROM djumei WHERE 選択='○'")).toInt() == 0) {
        ShowInfo(QStringLiteral("印刷する受注明細が選択されていません"));
        return false;
    }
    const std::optional<CustomerAddress> c = readCustomerAddress(db_, code_);
    // Without an address row, the name read by enterCustomer is used, followed by a blank.
    const QString name = c ? c->addressedName() : name_ + u' ';
    const QString phone = c ? c->phone : phone_;
    const QString code = code_;
    const QDate today = QDate::currentDate();
    // COALESCE stops a NULL address part from making the whole joined 住所 NULL. The code is quoted
    // into the text because the list printer takes the query as one string.
    const QString sql = QStringLiteral("SELECT 伝行No,送元名,発送先名,送先電話,送先郵便番号,品名,数量,"
                                       "COALESCE(住所1,'')||COALESCE(住所2,'')||COALESCE(住所3,'') AS 住所 "
                                       "FROM djumei WHERE 得意先CODE=%1 AND 選択='○' ORDER BY 伝行No")
                            .arg(store::quoteText(code_));
    TfPrintDbList &list = printDbList();
    // The lambda copies name, phone, code and today, and draws the header for each page the list
    // printer hands it, with the page number and page count.
    list._ListSetupFull(kLayout, 0, 0, [name, phone, code, today](int page, int pages) {
        TfPrintTool &t = printTool();
        t._FontSize(4);
        t._TextXY(0, 0, historyHeaderText(name, phone, code, today, page, pages));
    }, kColumns, sql, QString(), kRowsPerPage, 0, 0.25, 0, 0.3, 12, 0.15, 10, 0);
    list._ListPrint();
    return list.printed();
}

bool HistoryPrint(const QString &customerCode)
{
    store::Database &db = store::Session::data();
    OrderHistory history(db);
    {
        // The old picks cleared and the period's picked: one write.
        store::Transaction tx(db);
        // Returning here leaves the scope without tx.commit().
        if (!history.enterCustomer(customerCode))
            return false;
        const HistoryPeriod period = HistoryPeriod::read(db);
        history.pickPeriod(period.from, period.to);
        tx.commit();
    }
    // The cover-letter choice is the one HistoryPeriod::write stored.
    const bool printed = history.print(store::systemFlag(db, store::col::system::historyWithCover));
    // The list is closed whether or not anything printed.
    history.lines().close();
    return printed;
}

} // namespace minori
