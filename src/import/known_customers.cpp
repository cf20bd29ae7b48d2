/*
 * Loads every customer once into two hashes keyed by UTF-8 bytes, one by telephone digits and one
 * by name and address joined with a \x01 byte. keysOf builds the same keys from a row to be
 * checked, and find looks the phone up first and the name with address second, returning the
 * customer code with what matched.
 */
#include "known_customers.h"

#include "common/text_routines.h"

namespace minori {

namespace {
// The first customer with a key keeps it (customer codes are never empty): one look-up a key.
void keepFirst(QHash<QByteArray, QByteArray> &hash, const QByteArray &k, const QByteArray &code)
{
    // hash[k] inserts an empty entry when k is new; the codes arrive in 得意先CODE order, so the
    // first in that order keeps the key.
    QByteArray &first = hash[k];
    if (first.isEmpty())
        first = code;
}
// Name and address apart, as the customer's name cannot hold the character between them.
constexpr char kBetween = '\x01';
} // namespace

KnownCustomers::KnownCustomers(store::Database &db)
{
    // The count sizes both hashes, so loading does not rehash.
    const qsizetype customers = db.scalar(QStringLiteral("SELECT COUNT(*) FROM mtokui")).toLongLong();
    byPhone_.reserve(customers);
    byNameAddress_.reserve(customers);
    store::Statement st = db.prepare(
        QStringLiteral("SELECT 得意先CODE, 電話番号F, 得意先名 || char(1) || IFNULL(住所1,'')||IFNULL(住所2,'')||IFNULL(住所3,'') "
                       "FROM mtokui ORDER BY 得意先CODE"));
    while (st.step()) {
        const QByteArray code = st.utf8(0);
        if (const QByteArray phone = st.utf8(1); !phone.isNull())
            keepFirst(byPhone_, phone, code);
        if (const QByteArray nameAddress = st.utf8(2); !nameAddress.isNull())
            keepFirst(byNameAddress_, nameAddress, code);
    }
}

KnownCustomers::Keys KnownCustomers::keysOf(const QString &phone, const QString &name, const QString &address)
{
    Keys k;
    k.phone = DigitsOnly(phone).toUtf8();
    // Without a name there is no name key, so such a row can match only by phone.
    if (!name.isEmpty())
        k.nameAddress = name.toUtf8() + kBetween + address.toUtf8();
    return k;
}

PossibleDuplicate KnownCustomers::find(const Keys &keys) const
{
    // A phone match is returned even when name and address would match another customer.
    if (!keys.phone.isEmpty())
        if (const QByteArray code = byPhone_.value(keys.phone); !code.isEmpty())
            return {QString::fromUtf8(code), kDuplicateByPhone};
    if (!keys.nameAddress.isEmpty())
        if (const QByteArray code = byNameAddress_.value(keys.nameAddress); !code.isEmpty())
            return {QString::fromUtf8(code), kDuplicateByNameAddress};
    return {};
}

} // namespace minori
