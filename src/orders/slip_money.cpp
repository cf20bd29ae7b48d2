#include "slip_money.h"

#include <QtNumeric>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace orders {

namespace {
// The largest amount a money field takes: twelve digits of yen keep every sum of 99 lines
// far inside 64 bits.
constexpr qint64 kMaxMoney = 999'999'999'999LL;
constexpr qint64 kMaxQuantity = 32767;   // the stored quantity is a short integer
} // namespace

ParsedNumber parseWholeNumber(const QString &text, NumberKind kind, const QString &caption)
{
    ParsedNumber r;
    QString t;
    for (QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            t += QChar(u'0' + (u - u'０'));
        else if (u == u'－' || u == u'ー' || u == u'−')
            t += u'-';
        else if (u == u'，' || u == u',')
            continue;
        else if (u == u'．')
            t += u'.';
        else
            t += c;
    }
    if (t.isEmpty())
        return r;
    const qint64 limit = kind == NumberKind::Quantity ? kMaxQuantity : kMaxMoney;
    const QString tooLarge = QStringLiteral("%1の値が大きすぎます。\r%2から%3までの整数を入力してください。\r入力値: %4")
                                 .arg(caption, QString::number(-limit), QString::number(limit), text.trimmed());
    bool neg = false;
    int i = 0;
    if (t[0] == u'-') {
        neg = true;
        i = 1;
    }
    qint64 v = 0;
    bool digits = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!c.isDigit() || c.unicode() > 0x7f) {
            // A number written otherwise (1e9, 40000.0) that is beyond the range is too large,
            // not "not a number".
            bool number = false;
            const double d = t.toDouble(&number);
            r.error = number && std::isfinite(d) && std::fabs(d) > double(limit)
                          ? tooLarge
                          : QStringLiteral("%1には整数を入力してください。\r入力値: %2").arg(caption, text.trimmed());
            return r;
        }
        digits = true;
        v = v * 10 + (c.unicode() - u'0');
        if (v > limit) {
            r.error = tooLarge;
            return r;
        }
    }
    if (!digits) {
        r.error = QStringLiteral("%1には整数を入力してください。\r入力値: %2").arg(caption, text.trimmed());
        return r;
    }
    r.value = neg ? -v : v;
    return r;
}

qint64 taxOf(double ratePercent, qint64 net)
{
    // The rate as ten-thousandths of a percent, an exact integer for the rates people type
    // (8, 10, 8.5); the tax is net × scaled / 1,000,000, truncated toward zero. A rate or a
    // tax that 64 bits cannot hold gives 0.
    if (!std::isfinite(ratePercent) || std::fabs(ratePercent) >= 9.0e14)
        return 0;
    const qint64 scaled = std::llround(ratePercent * 10000.0);
    constexpr qint64 kScale = 1'000'000;
    constexpr qint64 kSplit = 4'000'000'000'000LL;   // both factors past this: the tax overflows anyway
    // Split one factor into whole millions and the rest; the other is at most kSplit, so both
    // partial products fit in 64 bits. They have the same sign, so truncating the rest's share
    // alone truncates the sum.
    qint64 big = net, small = scaled;
    if (std::llabs(scaled) > kSplit) {
        if (net == std::numeric_limits<qint64>::min() || std::llabs(net) > kSplit)
            return 0;
        big = scaled;
        small = net;
    }
    qint64 whole;
    qint64 sum;
    if (qMulOverflow(small, big / kScale, &whole) || qAddOverflow(whole, small * (big % kScale) / kScale, &sum))
        return 0;
    return sum;
}

std::optional<qint64> multiplied(qint64 a, qint64 b)
{
    qint64 r;
    if (qMulOverflow(a, b, &r))
        return std::nullopt;
    return r;
}

std::optional<qint64> added(qint64 a, qint64 b)
{
    qint64 r;
    if (qAddOverflow(a, b, &r))
        return std::nullopt;
    return r;
}

qint64 moneyOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(v.toDouble());
    return v.toLongLong();
}

std::optional<Totals> computeTotals(qint64 body, qint64 shipping, double ratePercent, qint64 discount, qint64 advance)
{
    Totals t;
    t.body = body;
    t.shipping = shipping;
    t.tax = taxOf(ratePercent, body);
    auto a = added(body, t.tax);
    if (!a)
        return std::nullopt;
    auto b = added(*a, shipping);
    if (!b)
        return std::nullopt;
    t.total = *b;
    auto c = added(discount, advance);
    if (!c)
        return std::nullopt;
    qint64 billed;
    if (qSubOverflow(t.total, *c, &billed))
        return std::nullopt;
    t.billed = billed;
    return t;
}

} // namespace orders
