#pragma once
// What the payment screen does, over its live list of slips and without widgets: building the
// list (all slips, or the unpaid ones marked with 表示MK), the incremental search of each
// search kind, recording or cancelling a payment (the simple toggle, or the change the
// advanced dialog hands back) and the offer to mark the slip's forms printed.
#include "store/dataset.h"

#include <QString>
#include <functional>
#include <optional>

namespace minori {

enum class SearchKind { SlipNo = 0, Phone = 1, Reading = 2 };

// What the advanced dialog hands back on OK: the paid mark ("○" or empty), the payment kind
// and the payment date as "yyyy/mm/dd" (empty for none).
struct PaymentChange {
    QString mark;
    QString kindCode;
    QString kindName;
    QString dateText;
};

// Puts a change into the payment columns of the slip being edited in slip: the mark, the kind,
// and the date with its month ("yyyy/mm") and year cut from it, all blank without a date.
void WritePaymentChange(store::Dataset &slip, const PaymentChange &change);

class PaymentEntry {
public:
    explicit PaymentEntry(store::Dataset &slips) : slips_(slips) {}

    // The list's statement for a search kind; the unpaid-only list reads the slips marked by
    // markUnpaid().
    static QString listSql(SearchKind kind, bool unpaidOnly);
    // 表示MK := "*" on every unpaid slip and blank on the others, in one statement that
    // touches only the rows whose mark is not already right.
    static void markUnpaid(store::Database &db);
    // Rebuilds the list (marking the unpaid slips first when asked); the list stands on its
    // first row.
    void rebuild(SearchKind kind, bool unpaidOnly);
    SearchKind kind() const { return kind_; }

    // The typed text as the search kind compares it: a slip number written the counter's way,
    // the digits of a telephone number, a reading as typed.
    static QString searchKey(SearchKind kind, const QString &typed);
    // Moves to the first slip whose column begins with the typed text; stays when none does.
    bool search(const QString &typed);

    // "入金". ask runs the advanced dialog on the current slip (nothing when cancelled); it is
    // used only when the company works with advanced payment handling.
    enum class Outcome { NoData, Cancelled, Toggled, Changed };
    using AdvancedAsk = std::function<std::optional<PaymentChange>(store::Dataset &slip)>;
    Outcome pay(const AdvancedAsk &ask);

    // The simple toggle: asks, then paid <-> unpaid; date and kind stay as they are.
    bool simpleToggle();
    static QString toggleQuestion(const QString &slipNo, const QString &name, qint64 amount, bool paid);
    // Writes a change of the advanced dialog into the current slip: mark, kind, and the payment
    // date with its month and year (all three emptied by an empty date), in one row write.
    void applyChange(const PaymentChange &change);
    // After a payment: asks to mark the transfer form and statement printed, unless the slip is
    // unpaid or both are printed already.
    void offerFormsPrinted();

private:
    void writeCurrent(const std::function<void(store::Dataset &)> &fill);
    store::Dataset &slips_;
    SearchKind kind_ = SearchKind::SlipNo;
};

} // namespace minori
