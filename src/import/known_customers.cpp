#include "known_customers.h"

#include "common/text_routines.h"

namespace minori {

namespace {
void keepFirst(QHash<QString, QString> &hash, const QString &k, const QString &code)
{
    if (!hash.contains(k))
        hash.insert(k, code);
}
QString key(const QString &name, const QString &address) { return name + QChar(0) + address; }
} // namespace

KnownCustomers::KnownCustomers(store::Database &db)
{
    const qsizetype customers = db.scalar(QStringLiteral("SELECT COUNT(*) FROM mtokui")).toLongLong();
    byPhone_.reserve(customers);
    byNameAddress_.reserve(customers);
    store::Statement st = db.prepare(
        QStringLiteral("SELECT 得意先CODE, 電話番号F, 得意先名, IFNULL(住所1,'')||IFNULL(住所2,'')||IFNULL(住所3,'') "
                       "FROM mtokui ORDER BY 得意先CODE"));
    while (st.step()) {
        const QString code = st.value(0).toString();
        const QVariant phone = st.value(1);
        if (!phone.isNull())
            keepFirst(byPhone_, phone.toString(), code);
        const QVariant name = st.value(2);
        if (!name.isNull())
            keepFirst(byNameAddress_, key(name.toString(), st.value(3).toString()), code);
    }
}

PossibleDuplicate KnownCustomers::find(const QString &phone, const QString &name, const QString &address) const
{
    const QString digits = DigitsOnly(phone);
    if (!digits.isEmpty())
        if (const QString code = byPhone_.value(digits); !code.isEmpty())
            return {code, kDuplicateByPhone};
    if (!name.isEmpty())
        if (const QString code = byNameAddress_.value(key(name, address)); !code.isEmpty())
            return {code, kDuplicateByNameAddress};
    return {};
}

} // namespace minori
