#include "djuden_find_items.h"

#include "common/counter_routines.h"
#include "common/text_routines.h"

namespace orders {

const QList<SlipFindItem> &slipFindItems()
{
    using T = SlipFindItem::Turn;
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
    };
    return items;
}

QString slipFindValue(const SlipFindItem &item, const QString &typed)
{
    if (typed.isEmpty())
        return typed;
    switch (item.turn) {
    case SlipFindItem::Turn::SlipNo:
        return minori::CounterFormat(QStringLiteral("DJUDEN"), typed);
    case SlipFindItem::Turn::CustomerCode:
        return minori::CounterFormat(QStringLiteral("MTOKUI"), typed);
    case SlipFindItem::Turn::Digits:
        return minori::DigitsOnly(typed);
    case SlipFindItem::Turn::Itself:
        break;
    }
    return typed;
}

QString slipFindSql(const SlipFindItem &item, bool descending)
{
    const QString suffix = descending ? QStringLiteral(" 伝票No DESC") : QStringLiteral(" 伝票No ASC");
    if (item.searchesLines())
        return QStringLiteral("SELECT * FROM djumei ORDER BY ") + item.column() + u',' + suffix;
    if (item.column() == u"伝票No")
        return QStringLiteral("SELECT * FROM djuden ORDER BY ") + suffix;
    return QStringLiteral("SELECT * FROM djuden ORDER BY ") + item.column() + u',' + suffix;
}

} // namespace orders
