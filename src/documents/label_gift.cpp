#include "label_gift.h"

#include "store/gift_columns.h"

namespace minori {

gift::Details giftDetailsOf(store::Dataset &line)
{
    return gift::detailsOf([&line](const QString &column) { return line.field(column).value(); });
}

QString noshiKindName(store::Database &db, const QString &code)
{
    if (code.isEmpty())
        return {};
    namespace n = store::col::mnoshi;
    store::Statement &st =
        db.cached(QStringLiteral("SELECT %1 FROM mnoshi WHERE %2=?").arg(n::name.name(), n::code.name()));
    st.reset();
    st.bind(0, code);
    QString name;
    if (st.step())
        name = st.value(0).toString().trimmed();
    st.reset();
    return name.isEmpty() ? code : name;
}

void putGiftDetails(store::Database &db, const gift::Details &g, OkurijouData &d)
{
    d.date2 = g.deliveryDate.isValid() ? g.deliveryDate.toString(QStringLiteral("yyyy/MM/dd")) : QString();
    d.deliverySlot = g.timeSlot;
    d.coolKind = g.coolKind == QStringLiteral("常温") ? QString() : g.coolKind;
    d.noshiKind = noshiKindName(db, g.noshiKind);
    d.noshiName = g.noshiName;
}

} // namespace minori
