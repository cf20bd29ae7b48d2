/*
 * Folds an address into a compared form, and tidies address and postal code texts. toChars
 * records, for each kept character, its index in the input. Later steps rewrite that list without
 * losing those indexes, so FoldedText.from maps each folded character back to the typed text.
 * Hyphens are unified before and after the numeral step: the first pass lets a kanji number after
 * "3-" be converted, and the second catches hyphens whose left neighbour became a digit only in
 * that step.
 */
#include "address_text.h"

#include <vector>

namespace address {

namespace {

// Inserted digits reuse the index of the numeral they replace.
struct Ch {
    QChar c;
    int from;
};
using Chars = std::vector<Ch>;

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isKanji(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF) || u == 0x3005 ||
           u == 0x3006 || c.isSurrogate();
}

bool isHyphenLike(QChar c)
{
    switch (c.unicode()) {
    case u'-': case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
    case 0x30FC: case 0xFF70: case 0xFE63: case 0x2043:
        return true;
    default:
        return false;
    }
}

int kanjiDigit(QChar c)
{
    static const char16_t digits[] = u"〇一二三四五六七八九";
    for (int i = 0; i < 10; ++i)
        if (c.unicode() == digits[i])
            return i;
    if (c == u'零')
        return 0;
    return -1;
}

bool isKanjiNumeral(QChar c) { return kanjiDigit(c) >= 0 || c == u'十' || c == u'百' || c == u'千'; }

// "二十三" → 23, "二〇" → 20, "百五" → 105; -1 when the run is not a number.
int kanjiNumber(const Chars &s, size_t begin, size_t end)
{
    bool positional = false;
    for (size_t i = begin; i < end; ++i)
        if (s[i].c == u'十' || s[i].c == u'百' || s[i].c == u'千')
            positional = true;
    int value = 0;
    if (!positional) {
        for (size_t i = begin; i < end; ++i)
            value = value * 10 + kanjiDigit(s[i].c);
        return value;
    }
    // pending holds a digit waiting for its unit, and a unit without a digit counts once: 百五 gives
    // 100 + 5. Two digits in a row inside a positional number give -1, as in 二三十.
    int pending = -1;
    for (size_t i = begin; i < end; ++i) {
        const QChar c = s[i].c;
        const int d = kanjiDigit(c);
        if (d >= 0) {
            if (pending >= 0)
                return -1;
            pending = d;
            continue;
        }
        const int unit = c == u'十' ? 10 : c == u'百' ? 100 : 1000;
        value += (pending < 0 ? 1 : pending) * unit;
        pending = -1;
    }
    if (pending >= 0)
        value += pending;
    return value;
}

bool startsWithAt(const Chars &s, size_t i, const char16_t *word)
{
    for (size_t k = 0; word[k]; ++k)
        if (i + k >= s.size() || s[i + k].c.unicode() != word[k])
            return false;
    return true;
}

bool numberUnitAt(const Chars &s, size_t i)
{
    return startsWithAt(s, i, u"丁") || startsWithAt(s, i, u"番") || startsWithAt(s, i, u"号");
}

Chars toChars(const QString &text, bool keepBlanks, bool widths = true, bool blanks = true)
{
    Chars out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        const char16_t u = c.unicode();
        // Full-width ASCII forms U+FF01 to U+FF5E shift down by 0xFEE0. Ideographic space,
        // no-break space and control characters become a blank, which is dropped unless keepBlanks
        // is set.
        if (widths && u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(u - 0xFEE0);
        if (blanks) {
            if (c.unicode() == 0x3000 || c.unicode() == 0x00A0 || c.unicode() < 0x20 || c.unicode() == 0x7F ||
                (c.unicode() >= 0x80 && c.unicode() < 0xA0))
                c = u' ';
            if (c == u' ' && !keepBlanks)
                continue;
        }
        out.push_back({c, i});
    }
    return out;
}

void hyphensBetweenDigits(Chars &s)
{
    for (size_t i = 1; i + 1 < s.size(); ++i)
        if (isHyphenLike(s[i].c) && isAsciiDigit(s[i - 1].c) && (isAsciiDigit(s[i + 1].c) || isKanjiNumeral(s[i + 1].c)))
            s[i].c = u'-';
}

void kanjiNumbersBeforeUnits(Chars &s)
{
    Chars out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (!isKanjiNumeral(s[i].c)) {
            out.push_back(s[i++]);
            continue;
        }
        size_t end = i;
        while (end < s.size() && isKanjiNumeral(s[end].c))
            ++end;
        // Only a number directly before a unit (or between a hyphen and more of the number).
        const bool afterNumber = out.size() >= 2 && out.back().c == u'-' && isAsciiDigit(out[out.size() - 2].c);
        const bool unit = numberUnitAt(s, end) || afterNumber;
        // Only numbers directly before 丁, 番 or 号 are converted, so 三丁目 becomes 3丁目, while 八王子
        // keeps its numeral.
        const int n = unit ? kanjiNumber(s, i, end) : -1;
        if (n < 0) {
            for (; i < end; ++i)
                out.push_back(s[i]);
            continue;
        }
        // Each digit of the value reuses the index of the run's first numeral.
        for (QChar d : QString::number(n))
            out.push_back({d, s[i].from});
        i = end;
    }
    s.swap(out);
}

} // namespace

FoldedText foldAddress(const QString &text, const FoldSteps &steps)
{
    Chars s = toChars(text, false, steps.widths, steps.blanks);
    if (steps.hyphens)
        hyphensBetweenDigits(s);
    if (steps.numerals)
        kanjiNumbersBeforeUnits(s);
    if (steps.hyphens)
        hyphensBetweenDigits(s);

    Chars out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const QChar c = s[i].c;
        // 大字 is dropped as two characters, the loop's ++i skipping the second, and any lone 字 is
        // dropped as well.
        if (steps.aza && startsWithAt(s, i, u"大字")) {
            ++i;
            continue;
        }
        if (steps.aza && c == u'字')
            continue;
        // 丁目 after a digit becomes one hyphen, and a hyphen right after it is skipped, so 3丁目-5
        // and 3丁目5 both fold to 3-5.
        if (steps.numerals && startsWithAt(s, i, u"丁目") && !out.empty() && isAsciiDigit(out.back().c)) {
            out.push_back({u'-', s[i].from});
            ++i;
            if (i + 1 < s.size() && s[i + 1].c == u'-')
                ++i;
            continue;
        }
        out.push_back(s[i]);
    }
    for (size_t i = 1; steps.ke && i + 1 < out.size(); ++i) {
        const char16_t u = out[i].c.unicode();
        // ケ, ヶ, ヵ and が between two kanji all become ヶ, so 霞が関 and 霞ヶ関 compare equal.
        if ((u == u'ケ' || u == u'ヶ' || u == u'ヵ' || u == u'が') && isKanji(out[i - 1].c) && isKanji(out[i + 1].c))
            out[i].c = u'ヶ';
    }

    FoldedText f;
    f.text.reserve(static_cast<int>(out.size()));
    f.from.reserve(static_cast<int>(out.size()) + 1);
    for (const Ch &ch : out) {
        f.text.append(ch.c);
        f.from.append(ch.from);
    }
    // The extra final entry, the input length, lets a folded end position equal to the text's
    // length still map into the input.
    f.from.append(text.size());
    return f;
}

QString tidyAddressText(const QString &text)
{
    Chars s = toChars(text, true);
    hyphensBetweenDigits(s);
    kanjiNumbersBeforeUnits(s);
    hyphensBetweenDigits(s);
    QString out;
    out.reserve(static_cast<int>(s.size()));
    for (const Ch &ch : s) {
        // Runs of blanks collapse to one blank, and leading and trailing blanks are removed.
        if (ch.c == u' ' && (out.isEmpty() || out.back() == u' '))
            continue;
        out.append(ch.c);
    }
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QString tidyPostalCode(const QString &text)
{
    QString digits;
    // Blanks are dropped by toChars. Any other character that is not a digit, a hyphen or 〒 makes
    // the result empty, and seven digits are written as 123-4567.
    for (const Ch &ch : toChars(text, false)) {
        if (isAsciiDigit(ch.c))
            digits.append(ch.c);
        else if (ch.c != u'-' && ch.c != u'〒' && !isHyphenLike(ch.c))
            return {};
    }
    if (digits.size() != 7)
        return {};
    return digits.left(3) + u'-' + digits.mid(3);
}

} // namespace address
