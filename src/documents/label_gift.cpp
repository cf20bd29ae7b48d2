/*
 * Reads a line's gift and delivery details column by column and copies them onto a label record,
 * writing the requested date as yyyy/MM/dd, blanking the cool kind when it is 常温 and naming the のし
 * kind from its master.
 */
#include "label_gift.h"

#include "store/gift_columns.h"

namespace minori {

gift::Details giftDetailsOf(store::Dataset &line)
{
    return gift::detailsOf([&line](const QString &column) { return line.field(column).value(); });
}

QString noshiKindName(store::Database &db, const QString &code)
{
    const QString name = gift::noshiNameOf(db, code).trimmed();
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
