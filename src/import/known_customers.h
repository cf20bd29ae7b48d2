#pragma once
// The customers' telephone digits and names with addresses, read once for a whole file, each
// with the first customer code that has it, so that a file is checked for possible
// duplicates without a query per line. Built on the reader's thread; only read afterwards, from any thread.
#include "timport_row.h"

#include "store/database.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace minori {

// What a possible duplicate matched.
inline const QString kDuplicateByPhone = QStringLiteral("電話番号");
inline const QString kDuplicateByNameAddress = QStringLiteral("名前・住所");

// The customers are held by the UTF-8 bytes of what is looked up, as the database stores them,
// so that reading a hundred thousand of them decodes nothing.
class KnownCustomers {
public:
    explicit KnownCustomers(store::Database &db);

    // What a row is looked up by: its telephone digits, and its name with its address.
    struct Keys {
        QByteArray phone, nameAddress;
    };
    static Keys keysOf(const QString &phone, const QString &name, const QString &address);
    PossibleDuplicate find(const Keys &keys) const;

private:
    QHash<QByteArray, QByteArray> byPhone_, byNameAddress_;
};

} // namespace minori
