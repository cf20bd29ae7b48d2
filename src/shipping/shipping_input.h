#pragma once
// Shipping input without widgets: the lines found by the end of their line key (伝行No), the
// unshipped ones or all, marked with 表示MK and listed in key order; setting or clearing the
// shipping date of the current line after asking.
#include "store/dataset.h"

#include <QDate>
#include <QString>

namespace minori {

class ShippingInput {
public:
    explicit ShippingInput(store::Dataset &lines) : lines_(lines) {}

    // 表示MK := "*" on the lines whose 伝行No ends with the typed text (every line for a blank
    // text), only unshipped ones when asked, and blank on all others; the text is compared as
    // it is typed, wildcards and quotes included. Writes only the marks that change.
    static void markLines(store::Database &db, const QString &typed, bool unshippedOnly);
    static QString listSql();
    void rebuild(const QString &typed, bool unshippedOnly);

    // "発送日 入力/取消" on the current line: dates an unshipped line with date, clears the date
    // of a shipped one, each after asking. The list is not rebuilt.
    enum class Outcome { NoLine, Cancelled, Dated, Cleared };
    Outcome toggle(const QDate &date);

private:
    store::Dataset &lines_;
};

} // namespace minori
