#pragma once
// One customer's address as the postcard, the address labels, the cover letter and the
// contact commands take it from the customer master.
#include <QString>
#include <QStringList>
#include <optional>

namespace store {
class Database;
}

namespace minori {

struct CustomerAddress {
    QString code;                            // 得意先CODE as stored
    QString postal, address1, address2, address3;
    QString name;                            // 得意先名 alone
    QString honorific;                       // 敬称, possibly empty
    QString phone, email;

    // The name, a space and the honorific; no honorific is supplied when there is none.
    QString addressedName() const { return name + u' ' + honorific; }
    // "お客様No:" and the code without its leading zeros.
    QString numberLine() const;
};

// The customer of that code, or nothing when the master has none.
std::optional<CustomerAddress> readCustomerAddress(store::Database &db, const QString &code);
// The customers of the codes, in the order given; codes not in the master are left out.
QList<CustomerAddress> readCustomerAddresses(store::Database &db, const QStringList &codes);

} // namespace minori
