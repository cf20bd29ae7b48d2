/*
 * Moves an order line's gift details between three forms: the stored line columns, the text the
 * clerk types in the dialog (GiftEntry), and checked Details. giftContextFor reads the のし master
 * codes and the usual carrier once for a slip. checkGiftField checks one field against that
 * context when Enter leaves it. checkGiftEntry runs every field in dialog order and returns either
 * the first problem or the parsed Details, which giftColumnValues turns back into column values.
 * NoshiNames reads the master's names lazily for summaries, and the last helpers serve product
 * entry, a change of slip date and slip copying.
 */
#include "line_gift.h"
#include "store/text_literal.h"

#include "documents/carrier_csv_format.h"
#include "store/company_settings.h"
#include "store/gift_columns.h"
#include "store/schema.h"

namespace orders {

using minori::gift::Details;
namespace line = store::col::line;

namespace {
// The slash form is what the clerk sees and types, while the columns keep dashes ("yyyy-MM-dd");
// for example, 24 Dec 2026 shows as "2026/12/24".
QString dateText(const QDate &d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
} // namespace

QString giftStopCaption() { return s(u"ギフト・配送"); }

QList<store::LineColumn> giftDetailColumns()
{
    // CopyTickedHistory walks this list twice, once to build its SELECT and once to read the
    // values by position, so both walks depend on the list coming back in the same order.
    return {line::noshiKind, line::noshiName, line::wrapping, line::deliveryDate, line::timeSlot, line::coolKind};
}

Details giftDetailsOf(const std::function<QVariant(const QString &)> &column) { return minori::gift::detailsOf(column); }

Details giftDetailsOfLine(const QVariantMap &lineRow)
{
    // An exact key match is tried first; failing that, the first key equal to the name ignoring
    // case is used; an absent key gives a null QVariant, which counts as "none".
    return giftDetailsOf([&lineRow](const QString &c) {
        auto it = lineRow.constFind(c);
        if (it != lineRow.constEnd())
            return it.value();
        for (auto j = lineRow.constBegin(); j != lineRow.constEnd(); ++j)
            if (j.key().compare(c, Qt::CaseInsensitive) == 0)
                return j.value();
        return QVariant();
    });
}

QVariantMap giftColumnValues(const Details &d)
{
    // Empty texts become null, so a line without a value has a null column rather than "".
    auto text = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    return {{line::noshiKind.name(), text(d.noshiKind)},
            {line::noshiName.name(), text(d.noshiName)},
            {line::wrapping.name(), text(d.wrapping)},
            {line::deliveryDate.name(),
             d.deliveryDate.isValid() ? QVariant(d.deliveryDate.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant()},
            {line::timeSlot.name(), text(d.timeSlot)},
            {line::coolKind.name(), text(d.coolKind)}};
}

void NoshiNames::reload()
{
    // The whole map is replaced and read_ is set, so nameOf reads the master at most once until
    // reload() is called again.
    names_ = minori::gift::readNoshiNames(db_);
    read_ = true;
}

QString NoshiNames::nameOf(const QString &code)
{
    if (!read_)
        reload();
    // A code missing from the master gives an empty QString.
    return names_.value(code);
}

QString NoshiNames::summaryOf(const Details &d)
{
    // An empty のし kind skips the lookup entirely and passes an empty name.
    return minori::gift::summary(d, d.noshiKind.isEmpty() ? QString() : nameOf(d.noshiKind));
}

GiftContext giftContextFor(store::Database &db, const QDate &slipDate)
{
    GiftContext c;
    c.slipDate = slipDate;
    for (const NoshiKind &k : readNoshiKinds(db))
        c.noshiCodes << k.code;
    c.carrier = store::defaultCarrier(db);
    // "00 宅急便": the name after the two-digit number.
    c.carrierName = store::systemText(db, store::col::system::defaultLabel).mid(2).trimmed();
    return c;
}

QString msgUnknownNoshiKind(const QString &code)
{
    return s(u"のし種別「%1」はのし種別マスターにありません。\rのし種別を選び直してください。").arg(code);
}

QString msgBadDeliveryDate(const QString &typed)
{
    return s(u"お届け希望日が正しくありません。yyyy/mm/dd の形で入力してください。\r入力値: %1").arg(typed);
}

QString msgDeliveryBeforeSlip(const QDate &requested, const QDate &slipDate)
{
    // Only called after checkDeliveryDate has returned a non-empty text for the same pair; that
    // text heads the message and both dates follow it in slash form.
    return minori::gift::checkDeliveryDate(requested, slipDate) +
           s(u"\rお届け希望日: %1　受注日: %2").arg(dateText(requested), dateText(slipDate));
}

QString msgSlotNotOffered(const QString &slot, const QString &carrierName)
{
    return s(u"配達時間帯「%1」は通常使う送り状（%2）では指定できません。\r他の時間帯を選んでください。")
        .arg(slot, carrierName.isEmpty() ? s(u"この運送会社") : carrierName);
}

QString msgUnknownValue(const QString &caption, const QString &value)
{
    return s(u"%1「%2」は使えません。一覧から選んでください。").arg(caption, value);
}

QString checkGiftField(GiftField field, const GiftEntry &e, const GiftContext &c)
{
    switch (field) {
    case GiftField::NoshiKind:
        // An empty のし kind is allowed. Any other code must be among the master codes read into the
        // context, compared exactly.
        if (!e.noshiKind.isEmpty() && !c.noshiCodes.contains(e.noshiKind))
            return msgUnknownNoshiKind(e.noshiKind);
        return {};
    case GiftField::NoshiName:
        return minori::gift::checkNoshiName(e.noshiName);
    case GiftField::Wrapping:
        // Unlike the other choice fields, wrapping has no empty-value exemption: an empty wrapping
        // passes only if wrappingValues() holds "".
        if (!minori::gift::wrappingValues().contains(e.wrapping))
            return msgUnknownValue(s(u"包装"), e.wrapping);
        return {};
    case GiftField::DeliveryDate: {
        // A blank or whitespace-only date means no requested date and is fine.
        if (e.deliveryDate.trimmed().isEmpty())
            return {};
        // checkGiftEntry repeats this exact call with the same arguments, so the date it stores is
        // the one that passed here.
        const QDate d = minori::gift::parseDeliveryDate(e.deliveryDate, c.slipDate);
        if (!d.isValid())
            return msgBadDeliveryDate(e.deliveryDate);
        if (!minori::gift::checkDeliveryDate(d, c.slipDate).isEmpty())
            return msgDeliveryBeforeSlip(d, c.slipDate);
        return {};
    }
    case GiftField::TimeSlot:
        // An empty slot skips the list check but still reaches the carrier check; whether "" is
        // offered is up to carrierOffersSlot.
        if (!e.timeSlot.isEmpty() && !minori::gift::timeSlotValues().contains(e.timeSlot))
            return msgUnknownValue(s(u"配達時間帯"), e.timeSlot);
        if (!minori::handoff::carrierOffersSlot(c.carrier, e.timeSlot))
            return msgSlotNotOffered(e.timeSlot, c.carrierName);
        return {};
    case GiftField::CoolKind:
        if (!e.coolKind.isEmpty() && !minori::gift::coolKindValues().contains(e.coolKind))
            return msgUnknownValue(s(u"クール区分"), e.coolKind);
        return {};
    }
    return {};
}

GiftCheck checkGiftEntry(const GiftEntry &e, const GiftContext &c)
{
    GiftCheck r;
    // The order matches the dialog's fields, so returning at the first problem points the dialog
    // at the earliest bad field.
    for (GiftField f : {GiftField::NoshiKind, GiftField::NoshiName, GiftField::Wrapping, GiftField::DeliveryDate,
                        GiftField::TimeSlot, GiftField::CoolKind}) {
        const QString problem = checkGiftField(f, e, c);
        if (!problem.isEmpty()) {
            r.ok = false;
            r.field = f;
            r.message = problem;
            return r;
        }
    }
    // Details are filled only once every field has passed; texts are copied as typed, and the date
    // is parsed again.
    r.details.noshiKind = e.noshiKind;
    r.details.noshiName = e.noshiName;
    r.details.wrapping = e.wrapping;
    if (!e.deliveryDate.trimmed().isEmpty())
        r.details.deliveryDate = minori::gift::parseDeliveryDate(e.deliveryDate, c.slipDate);
    r.details.timeSlot = e.timeSlot;
    r.details.coolKind = e.coolKind;
    return r;
}

GiftEntry giftEntryOf(const Details &d)
{
    // An invalid date becomes "", which checkGiftField treats as no date, so stored details
    // round-trip through the dialog.
    return GiftEntry{d.noshiKind, d.noshiName, d.wrapping, d.deliveryDate.isValid() ? dateText(d.deliveryDate) : QString(),
                     d.timeSlot, d.coolKind};
}

QVariantMap productDefaultsForLine(const QVariantMap &product)
{
    // Product keys are matched ignoring case, and the first match in the map's key order wins.
    auto value = [&product](const store::ProductColumn &c) {
        for (auto it = product.constBegin(); it != product.constEnd(); ++it)
            if (it.key().compare(c.name(), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    // Null or empty values become null so that the line's column stays null.
    auto text = [](const QVariant &v) { return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toString()); };
    const QVariant rate = value(store::col::product::taxRate);
    return {{line::coolKind.name(), text(value(store::col::product::coolKind))},
            {line::noshiKind.name(), text(value(store::col::product::noshiKind))},
            {line::taxRate.name(), rate.isNull() || !rate.isValid() ? QVariant() : QVariant(rate.toDouble())}};
}

QStringList linesRequestedBefore(store::Database &db, const QDate &slipDate)
{
    QStringList out;
    // An invalid slip date returns an empty list without querying.
    if (!slipDate.isValid())
        return out;
    const QString date = store::quoteIdent(line::deliveryDate.name());
    // The comparison is between texts; it orders dates correctly because stored dates are
    // zero-padded "yyyy-MM-dd", e.g. "2026-01-05" < "2026-12-24".
    store::Statement st = db.prepare(
        QStringLiteral("SELECT 行No FROM ijumei WHERE %1 IS NOT NULL AND %1<? ORDER BY 行No").arg(date));
    st.bind(0, slipDate.toString(QStringLiteral("yyyy-MM-dd")));
    while (st.step())
        out << st.value(0).toString();
    return out;
}

QString msgLinesRequestedBefore(const QStringList &lineNos, const QDate &slipDate)
{
    return s(u"お届け希望日が受注日（%1）より前の明細があります。\r行No: %2\r"
             u"各行の「ギフト・配送」でお届け希望日を確かめてください。")
        .arg(dateText(slipDate), lineNos.join(QStringLiteral(", ")));
}

QVariant deliveryDateForCopy(const QVariant &stored, const QDate &slipDate)
{
    const QDate d = minori::gift::storedDate(stored);
    // A stored 2025-12-20 copied into a slip of 2026-01-10 is dropped as null. With an invalid
    // slip date, only the stored date's own validity decides.
    if (!d.isValid() || (slipDate.isValid() && d < slipDate))
        return {};
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace orders
