/*
 * Holds the allowed texts of a line's gift fields and converts these fields between stored column
 * values, a short summary, and checked or parsed user input. It also reads the のし master.
 * detailsOf pulls each column through the caller's reader: text is trimmed, and the date goes
 * through storedDate. summary groups whatever is set into gift, delivery and cool parts.
 * noshiNameOf reuses one cached statement, binding and resetting it on each call.
 */
#include "gift_details.h"

#include "store/gift_columns.h"
#include "store/schema.h"
#include "store/sjis.h"

#include <QRegularExpression>

namespace minori::gift {

// The leading empty entry stands for no wrapping, so a list built from this can offer none.
QStringList wrappingValues() { return {QString(), QStringLiteral("包装"), QStringLiteral("化粧箱")}; }

QStringList timeSlotValues()
{
    return {QString(),          QStringLiteral("午前中"), QStringLiteral("12-14"), QStringLiteral("14-16"),
            QStringLiteral("16-18"), QStringLiteral("18-20"), QStringLiteral("19-21")};
}

// Unlike the other lists this one has no empty entry; isCool treats "" the same as 常温.
QStringList coolKindValues() { return {QStringLiteral("常温"), QStringLiteral("冷蔵"), QStringLiteral("冷凍")}; }

bool isCool(const QString &coolKind)
{
    return coolKind == QStringLiteral("冷蔵") || coolKind == QStringLiteral("冷凍");
}

// A 常温 cool kind counts as empty, because only the kinds isCool accepts are looked at.
bool Details::isEmpty() const
{
    return noshiKind.isEmpty() && noshiName.isEmpty() && wrapping.isEmpty() && !deliveryDate.isValid() &&
           timeSlot.isEmpty() && !isCool(coolKind);
}

// A null or invalid variant gives an invalid date. Text is cut to 10 characters so a trailing time
// part is dropped, and slashes become dashes. For example, "2026/12/24 00:00:00" gives 2026-12-24,
// while anything else fails fromString and is invalid.
QDate storedDate(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    QString t = v.toString().left(10);
    t.replace(u'/', u'-');
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

// The reader is called once per field with the column's name. The date is passed on as the raw
// variant, not as trimmed text, so a QDate value keeps its type.
Details detailsOf(const std::function<QVariant(const QString &column)> &column)
{
    namespace line = store::col::line;
    auto text = [&column](const store::LineColumn &c) {
        const QVariant v = column(c.name());
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    Details d;
    d.noshiKind = text(line::noshiKind);
    d.noshiName = text(line::noshiName);
    d.wrapping = text(line::wrapping);
    d.deliveryDate = storedDate(column(line::deliveryDate.name()));
    d.timeSlot = text(line::timeSlot);
    d.coolKind = text(line::coolKind);
    return d;
}

QString summary(const Details &d, const QString &noshiKindName)
{
    QStringList parts;
    QStringList gift;
    // The caller's kind name replaces the code; when the caller passes "" the code itself is
    // shown.
    if (!d.noshiKind.isEmpty())
        gift << (noshiKindName.isEmpty() ? d.noshiKind : noshiKindName);
    if (!d.noshiName.isEmpty())
        gift << d.noshiName;
    if (!d.wrapping.isEmpty())
        gift << d.wrapping;
    // Parts inside a group are joined by a space and the groups by " / ". For example, only
    // wrapping 包装 and cool kind 冷凍 give "包装 / 冷凍".
    if (!gift.isEmpty())
        parts << gift.join(QLatin1Char(' '));
    QStringList delivery;
    if (d.deliveryDate.isValid())
        delivery << d.deliveryDate.toString(QStringLiteral("MM/dd"));
    if (!d.timeSlot.isEmpty())
        delivery << d.timeSlot;
    if (!delivery.isEmpty())
        parts << delivery.join(QLatin1Char(' '));
    // 常温 and "" are left out of the summary.
    if (isCool(d.coolKind))
        parts << d.coolKind;
    return parts.join(QStringLiteral(" / "));
}

// Encodability is checked first, so a name with a character outside the code page gets that
// message even when it is also too long.
QString checkNoshiName(const QString &name)
{
    if (!sjis::encodable(name))
        return QStringLiteral("のし名入れに使えない文字があります。");
    if (sjis::byteLength(name) > kNoshiNameBytes)
        return QStringLiteral("のし名入れは全角15文字（半角30文字）までです。");
    return QString();
}

// When either date is invalid there is nothing to compare and no message; the same day as the slip
// is allowed.
QString checkDeliveryDate(const QDate &requested, const QDate &slipDate)
{
    if (requested.isValid() && slipDate.isValid() && requested < slipDate)
        return QStringLiteral("お届け希望日が受注日より前です。");
    return QString();
}

// The text goes through sjis::toHalfWidthAscii before matching. Eight digits are tried before the
// separated form, and out-of-range parts make QDate invalid. With a month and day only, the slip's
// year is used (today's year without a slip): "12/24" on a slip of 2026-11-01 gives 2026-12-24.
QDate parseDeliveryDate(const QString &typed, const QDate &slipDate)
{
    const QString t = sjis::toHalfWidthAscii(typed).trimmed();
    static const QRegularExpression full(QStringLiteral("^(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})$"));
    static const QRegularExpression digits8(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression monthDay(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})$"));
    QRegularExpressionMatch m = digits8.match(t);
    if (!m.hasMatch())
        m = full.match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = monthDay.match(t);
    if (m.hasMatch()) {
        const int year = slipDate.isValid() ? slipDate.year() : QDate::currentDate().year();
        return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
    }
    return QDate();
}

QList<NoshiKind> readNoshiKinds(store::Database &db)
{
    namespace n = store::col::mnoshi;
    QList<NoshiKind> out;
    // %1 (the code) is used both as a selected column and as the sort key.
    store::Statement st = db.prepare(QStringLiteral("SELECT %1, %2 FROM mnoshi ORDER BY %1")
                                         .arg(store::quoteIdent(n::code.name()), store::quoteIdent(n::name.name())));
    while (st.step())
        out << NoshiKind{st.value(0).toString(), st.value(1).toString()};
    return out;
}

// QHash::insert replaces, so if two rows had the same code the later one in code order would win.
QHash<QString, QString> readNoshiNames(store::Database &db)
{
    QHash<QString, QString> names;
    for (const NoshiKind &k : readNoshiKinds(db))
        names.insert(k.code, k.name);
    return names;
}

// A blank code returns at once, without running a query.
QString noshiNameOf(store::Database &db, const QString &code)
{
    if (code.isEmpty())
        return {};
    namespace n = store::col::mnoshi;
    // The statement is shared through the database's cache, so it is reset after the step; that
    // lets the next call bind again. An unknown code leaves name empty.
    store::Statement &st = db.cached(QStringLiteral("SELECT %1 FROM mnoshi WHERE %2=?")
                                         .arg(store::quoteIdent(n::name.name()), store::quoteIdent(n::code.name())));
    st.bind(0, code);
    QString name;
    if (st.step())
        name = st.value(0).toString();
    st.reset();
    return name;
}

} // namespace minori::gift
