/*
 * PaymentEntry works on a slip dataset it holds by reference and does not own. rebuild stores the
 * search kind, marks the unpaid slips when asked and reopens the list; search then locates by
 * prefix in the column of that stored kind. pay takes the advanced path or the simple toggle
 * according to a system flag, then offers to mark the forms printed. Every row write goes through
 * writeCurrent, inside one transaction.
 */
#include "payment_entry.h"

#include "common/common_routines.h"
#include "common/counter_routines.h"
#include "common/prompter.h"
#include "common/text_routines.h"
#include "store/blank_sql.h"
#include "store/company_settings.h"

#include <QDate>

namespace minori {

namespace {
const QString kMaru = QStringLiteral("○");
const QString kPaid = QStringLiteral("入金");
} // namespace

QString PaymentEntry::listSql(SearchKind kind, bool unpaidOnly)
{
    // Without the unpaid filter the placeholder gets a single space, so the statement has no WHERE
    // clause.
    const QString where = unpaidOnly ? QStringLiteral("WHERE 表示MK='*'") : QStringLiteral(" ");
    switch (kind) {
    case SearchKind::Phone:
        return QStringLiteral("SELECT * FROM djuden %1 ORDER BY 電話番号F").arg(where);
    case SearchKind::Reading:
        return QStringLiteral("SELECT * FROM djuden %1 ORDER BY フリガナ").arg(where);
    case SearchKind::SlipNo:
        break;
    }
    // The slip-number kind falls through to here, as any other value would.
    return QStringLiteral("SELECT * FROM djuden %1 ORDER BY 伝票NO").arg(where);
}

void PaymentEntry::markUnpaid(store::Database &db)
{
    // Unpaid slips take the mark, paid slips lose it; a paid slip whose mark is already blank
    // (null or empty) is left alone. Each half reads only its own few rows through an index
    // (the unpaid slips, the marked slips), not the whole table.
    const QString unpaid = store::BlankSql(kPaid);
    // Both updates share one transaction, so the marks are committed together or not at all.
    store::Transaction tx(db);
    // IS NOT treats a null mark as different from '*', so unpaid slips with a null mark are marked
    // as well.
    db.exec(QStringLiteral("UPDATE djuden SET 表示MK='*' WHERE %1 AND 表示MK IS NOT '*'").arg(unpaid));
    db.exec(QStringLiteral("UPDATE djuden SET 表示MK='' WHERE 表示MK='*' AND NOT %1").arg(unpaid));
    tx.commit();
}

void PaymentEntry::rebuild(SearchKind kind, bool unpaidOnly)
{
    kind_ = kind;
    // The marks are written before the list is opened because the unpaid-only statement selects by
    // them.
    if (unpaidOnly)
        markUnpaid(slips_.database());
    OpenSql(slips_, listSql(kind, unpaidOnly));
}

QString PaymentEntry::searchKey(SearchKind kind, const QString &typed)
{
    switch (kind) {
    case SearchKind::SlipNo:
        return CounterFormat(QStringLiteral("DJUDEN"), typed);
    case SearchKind::Phone:
        return DigitsOnly(typed);
    case SearchKind::Reading:
        break;
    }
    return typed;
}

bool PaymentEntry::search(const QString &typed)
{
    if (!slips_.isOpen() || slips_.isEmpty())
        return false;
    // Indexed by the enum value, so the order must follow SearchKind: 0 gives 伝票No, 1 gives 電話番号F,
    // 2 gives フリガナ.
    static const char16_t *const columns[] = {u"伝票No", u"電話番号F", u"フリガナ"};
    return LocatePrefix(slips_, QString::fromUtf16(columns[static_cast<int>(kind_)]), searchKey(kind_, typed));
}

PaymentEntry::Outcome PaymentEntry::pay(const AdvancedAsk &ask)
{
    if (!slips_.isOpen() || slips_.isEmpty()) {
        ShowInfo(QStringLiteral("データがありません"));
        return Outcome::NoData;
    }
    Outcome outcome = Outcome::Cancelled;
    // The flag is read on each call, so a change of the setting counts from the next payment.
    if (store::systemFlag(slips_.database(), store::col::system::advancedPayments)) {
        // A missing ask function counts as a cancel.
        const std::optional<PaymentChange> change = ask ? ask(slips_) : std::nullopt;
        if (!change)
            return Outcome::Cancelled;
        applyChange(*change);
        outcome = Outcome::Changed;
    } else {
        if (!simpleToggle())
            return Outcome::Cancelled;
        outcome = Outcome::Toggled;
    }
    // Runs after either path and reads the slip as just written, so a toggle back to unpaid asks
    // nothing.
    offerFormsPrinted();
    return outcome;
}

QString PaymentEntry::toggleQuestion(const QString &slipNo, const QString &name, qint64 amount, bool paid)
{
    return QStringLiteral("伝票No=%1\r得意先名=%2\r金額=%3\rを[%4]します")
        .arg(slipNo, name, FormatNumber(0, 0, static_cast<double>(amount)),
             paid ? QStringLiteral("取消") : QStringLiteral("入金"));
}

bool PaymentEntry::simpleToggle()
{
    // A non-blank 入金 counts as paid: the question then offers 取消 and writes an empty mark;
    // otherwise it offers 入金 and writes ○.
    const bool paid = !slips_.field(kPaid).isBlank();
    if (!AskConfirm(toggleQuestion(slips_.field(QStringLiteral("伝票No")).asString(),
                                   slips_.field(QStringLiteral("得意先名")).asString(),
                                   slips_.field(QStringLiteral("請求金額")).asInt64(), paid)))
        return false;
    writeCurrent([paid](store::Dataset &s) { s.field(kPaid).setString(paid ? QString() : kMaru); });
    return true;
}

void WritePaymentChange(store::Dataset &s, const PaymentChange &change)
{
    s.field(kPaid).setString(change.mark);
    s.field(QStringLiteral("入金種別code")).setString(change.kindCode);
    s.field(QStringLiteral("入金種別名")).setString(change.kindName);
    // Only slash-separated text in its first 10 characters parses. An empty or unparsable date
    // clears the date, the month and the year, while a valid one keeps the first 7 characters
    // ("yyyy/mm") as the month and the first 4 as the year.
    const QDate date = QDate::fromString(change.dateText.left(10), QStringLiteral("yyyy/MM/dd"));
    if (change.dateText.isEmpty() || !date.isValid()) {
        s.field(QStringLiteral("入金日")).clear();
        s.field(QStringLiteral("入金年月")).setString(QString());
        s.field(QStringLiteral("入金年")).setString(QString());
    } else {
        s.field(QStringLiteral("入金日")).setDate(date);
        s.field(QStringLiteral("入金年月")).setString(LeftBytes(change.dateText, 7));
        s.field(QStringLiteral("入金年")).setString(LeftBytes(change.dateText, 4));
    }
}

void PaymentEntry::applyChange(const PaymentChange &change)
{
    writeCurrent([&change](store::Dataset &s) { WritePaymentChange(s, change); });
}

void PaymentEntry::offerFormsPrinted()
{
    // Nothing is asked for an unpaid slip, or for a slip with both forms already printed.
    if (slips_.field(kPaid).isBlank())
        return;
    if (!slips_.field(QStringLiteral("印刷")).isBlank() && !slips_.field(QStringLiteral("明細印刷")).isBlank())
        return;
    if (!AskConfirm(QStringLiteral("振込用紙、明細書を印刷済みにします。")))
        return;
    writeCurrent([](store::Dataset &s) {
        s.field(QStringLiteral("印刷")).setString(kMaru);
        s.field(QStringLiteral("明細印刷")).setString(kMaru);
    });
}

void PaymentEntry::writeCurrent(const std::function<void(store::Dataset &)> &fill)
{
    // The columns of one payment go into the row together or not at all: a failed write
    // leaves the slip as it was, and the edit is given up so the list stays usable.
    try {
        store::Transaction tx(slips_.database());
        EnsureEditing(slips_);
        fill(slips_);
        slips_.post();
        tx.commit();
    } catch (...) {
        // Still editing means the post never happened, so cancelling drops the half-filled row.
        // The exception is always rethrown for the caller to show.
        if (slips_.isEditing()) {
            slips_.cancel();
        } else {
            // Posted but not committed: show the row as the file holds it again.
            try {
                slips_.refresh();
            } catch (...) {
            }
        }
        throw;
    }
}

} // namespace minori
