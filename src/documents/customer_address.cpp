/*
 * Reads one customer's address fields from mtokui through a cached prepared statement, and a list
 * of customers by running that read once per code.
 */
#include "customer_address.h"

#include "common/text_routines.h"
#include "store/database.h"

namespace minori {

namespace {
const QString kSql = QStringLiteral("SELECT 得意先CODE, 郵便番号, 住所1, 住所2, 住所3, 得意先名, 敬称, 電話番号, E_MAIL "
                                    "FROM mtokui WHERE 得意先CODE=?");
} // namespace

QString CustomerAddress::numberLine() const { return QStringLiteral("お客様No:") + StripLeadingZeros(code); }

std::optional<CustomerAddress> readCustomerAddress(store::Database &db, const QString &code)
{
    store::Statement &st = db.cached(kSql);
    // The statement is shared by every caller of db.cached, so it is reset before binding to drop
    // any earlier result.
    st.reset();
    st.bind(0, code);
    if (!st.step())
        return std::nullopt;
    // A NULL column becomes an empty string rather than the text of a null value.
    auto text = [&st](int i) { return st.isNull(i) ? QString() : st.value(i).toString(); };
    CustomerAddress c;
    c.code = text(0);
    c.postal = text(1);
    c.address1 = text(2);
    c.address2 = text(3);
    c.address3 = text(4);
    c.name = text(5);
    c.honorific = text(6);
    c.phone = text(7);
    c.email = text(8);
    // Reset again so the cached statement is free for the next read.
    st.reset();
    return c;
}

QList<CustomerAddress> readCustomerAddresses(store::Database &db, const QStringList &codes)
{
    QList<CustomerAddress> out;
    out.reserve(codes.size());
    // Codes not found are skipped without notice; a code given twice appears twice.
    for (const QString &code : codes)
        if (std::optional<CustomerAddress> c = readCustomerAddress(db, code))
            out << *c;
    return out;
}

} // namespace minori
