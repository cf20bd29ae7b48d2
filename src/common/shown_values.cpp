/*
 * Dresses stored numbers and dates for display and strips shown numbers back to plain digits. Each
 * routine returns its input unchanged unless the text has exactly the expected shape, and
 * ShownCellText picks the routine by column type.
 */
#include "shown_values.h"

#include "text_routines.h"

#include <QRegularExpression>

namespace minori {

QString GroupedDigits(const QString &plain)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,15}$"));
    const QString t = plain.trimmed();
    if (!whole.match(t).hasMatch())
        return plain;
    return FormatNumber(0, 0, t.toDouble());
}

QString GroupedCount(qint64 n) { return FormatNumber(0, 0, double(n)); }

QString PlainDigits(const QString &shown)
{
    // Only correctly grouped text loses its commas: "12,34" does not match and comes back as
    // given.
    static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+$"));
    const QString t = shown.trimmed();
    if (!grouped.match(t).hasMatch())
        return shown;
    QString out = t;
    out.remove(u',');
    return out;
}

QString DateShown(const QString &stored)
{
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})([ T][0-9:.]+)?$"));
    const QRegularExpressionMatch m = iso.match(stored);
    if (!m.hasMatch())
        return stored;
    QString out = m.captured(1) + u'/' + m.captured(2) + u'/' + m.captured(3);
    // Group 4 begins with its space or T, which mid(1) drops, so any time follows the slashed date
    // after a single space.
    if (m.capturedLength(4) > 0)
        out += u' ' + m.captured(4).mid(1);
    return out;
}

bool IsGroupedColumn(store::ColType type)
{
    return type == store::ColType::Money || type == store::ColType::Integer || type == store::ColType::SmallInt ||
           type == store::ColType::Float;
}

QString ShownCellText(store::ColType type, const QString &raw)
{
    if (IsGroupedColumn(type))
        return GroupedDigits(raw);
    // Text columns go through DateShown too, so a text value shaped yyyy-mm-dd shows with slashes.
    if (type == store::ColType::Date || type == store::ColType::DateTime || type == store::ColType::Text)
        return DateShown(raw);
    return raw;
}

} // namespace minori
