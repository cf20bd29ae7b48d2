#pragma once
// The customers' telephone digits and names with addresses, read once for a whole file, each
// with the first customer code that has it: the look-ups of FindPossibleDuplicate without a
// query per line. Built on the reader's thread; only read afterwards, from any thread.
#include "timport_row.h"

#include "store/database.h"

#include <QHash>
#include <QString>

namespace minori {

// What a possible duplicate matched.
inline const QString kDuplicateByPhone = QStringLiteral("電話番号");
inline const QString kDuplicateByNameAddress = QStringLiteral("名前・住所");

class KnownCustomers {
public:
    explicit KnownCustomers(store::Database &db);
    PossibleDuplicate find(const QString &phone, const QString &name, const QString &address) const;

private:
    QHash<QString, QString> byPhone_, byNameAddress_;
};

} // namespace minori
