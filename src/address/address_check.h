#pragma once
// The customer address check without widgets: the lists by mark, the automatic check of all
// customers, the proposal for one customer, and the write-back of a correction to the
// customer, the customer's slips and the lines shipped to the customer.
#include "address_lookup.h"
#include "store/database.h"

#include <QString>
#include <functional>
#include <optional>

namespace address {

// The list screen's views: 全て, ○（ＯＫ）, ？（確認要）, －（未入力）.
enum class CheckView { All = 0, Ok = 1, ToCheck = 2, Empty = 3 };
Query customerListQuery(CheckView view);

// The automatic check: every mark reset, then each customer marked in code order. step(done,
// total) is called before each customer; returning false stops the run (the customers not
// reached keep a blank mark). Marks are committed in batches, so a stop keeps what was done.
struct CheckCounts {
    int total = 0;     // customers in the table
    int checked = 0;
    int ok = 0, toCheck = 0, empty = 0;
    bool stopped = false;
};
CheckCounts runAutomaticCheck(store::Database &db, const AddressLookup &lookup,
                              const std::function<bool(int done, int total)> &step = {});

// One customer's address as the correction screen reads it.
struct CustomerAddress {
    QString code, name, phone, postal, line1, line2, line3, mark;
    QString joined() const { return line1 + line2 + line3; }
    bool sameAddress(const CustomerAddress &o) const
    {
        return postal == o.postal && line1 == o.line1 && line2 == o.line2 && line3 == o.line3 && mark == o.mark;
    }
};
std::optional<CustomerAddress> readCustomerAddress(store::Database &db, const QString &code);

// What the correction screen proposes for one customer.
struct Adoption {
    int row = -1;          // dictionary row, -1 when nothing is proposed
    QString rule;          // how it was found, shown beside the proposal
};
// The rules a–e on the old postal code: the first town area of the code whose name the
// address contains (also without a final 町, with 町 removed, or with 町 read as 村).
Adoption adoptFromOldCode(const AddressBook &book, const QString &oldCode, const QString &address);

struct CorrectionPlan {
    Verdict verdict;       // why the customer needs looking at
    QVector<int> topRows;  // town areas of the old code
    Query bottom;          // town areas found from the address
    int bottomCurrent = -1;   // row to stand on in the bottom list
    Adoption adoption;
};
CorrectionPlan planCorrection(AddressLookup &lookup, const QString &oldCode, const QString &address);

// Why a corrected code and lines cannot be stored as they are; empty when they can.
QString correctionProblem(const QString &code, const QString &line1, const QString &line2, const QString &line3);

// Writes the correction in one transaction: the customer (mark "○", code, lines), its slips'
// 郵便番号/住所1..3 and the lines shipped to it (送先郵便番号/住所1..3). Before writing, the
// customer is read again: when it was changed or deleted since `seen` was read, nothing is
// written. Errors of the engine are thrown with everything rolled back.
struct WriteBack {
    enum Outcome { Written, Changed, Missing } outcome = Written;
    int slips = 0, lines = 0;
    std::optional<CustomerAddress> now;   // the customer as it is now (Changed)
};
WriteBack writeBackCorrection(store::Database &db, const CustomerAddress &seen, const QString &code,
                              const QString &line1, const QString &line2, const QString &line3);

} // namespace address
