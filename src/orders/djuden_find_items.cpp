/*
 * Holds the fixed list of slip search items and turns an item with typed text into the value
 * searched for and the SQL of the result set. The item's turn decides how slipFindValue normalises
 * the text: slip and customer numbers go through CounterFormat under their counter name, phone
 * numbers are reduced to digits, and dates become the stored yyyy-MM-dd form or a leading part of
 * it.
 */
#include "djuden_find_items.h"

#include "common/counter_routines.h"
#include "common/gift_details.h"
#include "common/text_routines.h"
#include "store/sjis.h"

#include <QRegularExpression>

namespace orders {

const QList<SlipFindItem> &slipFindItems()
{
    using T = SlipFindItem::Turn;
    // column() takes the text after the fifth character, so "[C3] 送先電話F" searches 送先電話F in djumei.
    static const QList<SlipFindItem> items{
        {QStringLiteral("[A1] 伝票No"), T::SlipNo, minori::ImeMode::Off},
        {QStringLiteral("[A2] 得意先CODE"), T::CustomerCode, minori::ImeMode::Off},
        {QStringLiteral("[A3] 得意先名"), T::Itself, minori::ImeMode::Hiragana},
        {QStringLiteral("[A4] フリガナ"), T::Itself, minori::ImeMode::HalfKatakana},
        {QStringLiteral("[A5] 電話番号F"), T::Digits, minori::ImeMode::Off},
        {QStringLiteral("[B1] 送元CODE"), T::CustomerCode, minori::ImeMode::Off},
        {QStringLiteral("[B2] 送元名"), T::Itself, minori::ImeMode::Hiragana},
        {QStringLiteral("[B3] 送元電話F"), T::Digits, minori::ImeMode::Off},
        {QStringLiteral("[C1] 送先CODE"), T::CustomerCode, minori::ImeMode::Off},
        {QStringLiteral("[C2] 発送先名"), T::Itself, minori::ImeMode::Hiragana},
        {QStringLiteral("[C3] 送先電話F"), T::Digits, minori::ImeMode::Off},
        {QStringLiteral("[D1] お届け希望日"), T::Date, minori::ImeMode::Off},
        {QStringLiteral("[D2] クール区分"), T::Itself, minori::ImeMode::Hiragana},
    };
    return items;
}

namespace {
QString dateFindValue(const QString &typed, const QDate &today)
{
    const QString t = sjis::toHalfWidthAscii(typed).trimmed();
    // A month: "2026/12", "2026-12", "202612".
    static const QRegularExpression month(QStringLiteral("^(\\d{4})[/.-]?(\\d{1,2})$"));
    const QRegularExpressionMatch m = month.match(t);
    // The month form is tried first, so "2026.3" gives "2026-03". A month outside 1 to 12, as in
    // "2026/13", falls through to the full date parse.
    if (m.hasMatch() && m.captured(2).toInt() >= 1 && m.captured(2).toInt() <= 12)
        return QStringLiteral("%1-%2").arg(m.captured(1)).arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'));
    const QDate full = minori::gift::parseDeliveryDate(t, today);
    if (full.isValid())
        return full.toString(QStringLiteral("yyyy-MM-dd"));
    // Text that cannot be read as a date still has its slashes turned into dashes, so it can match
    // the stored form.
    return QString(t).replace(u'/', u'-');
}
} // namespace

QString slipFindValue(const SlipFindItem &item, const QString &typed, const QDate &today)
{
    // Empty text stays empty and is not passed to any formatter.
    if (typed.isEmpty())
        return typed;
    switch (item.turn) {
    case SlipFindItem::Turn::SlipNo:
        return minori::CounterFormat(QStringLiteral("DJUDEN"), typed);
    case SlipFindItem::Turn::CustomerCode:
        return minori::CounterFormat(QStringLiteral("MTOKUI"), typed);
    case SlipFindItem::Turn::Digits:
        return minori::DigitsOnly(typed);
    case SlipFindItem::Turn::Date:
        return dateFindValue(typed, today);
    case SlipFindItem::Turn::Itself:
        break;
    }
    return typed;
}

QString slipFindSql(const SlipFindItem &item, bool descending)
{
    // 伝票No is the second sort key, so slips that are equal in the column keep slip order. The
    // A-group 伝票No item sorts by 伝票No only once.
    const QString suffix = descending ? QStringLiteral(" 伝票No DESC") : QStringLiteral(" 伝票No ASC");
    if (item.searchesLines())
        return QStringLiteral("SELECT * FROM djumei ORDER BY ") + item.column() + u',' + suffix;
    if (item.column() == u"伝票No")
        return QStringLiteral("SELECT * FROM djuden ORDER BY ") + suffix;
    return QStringLiteral("SELECT * FROM djuden ORDER BY ") + item.column() + u',' + suffix;
}

} // namespace orders
