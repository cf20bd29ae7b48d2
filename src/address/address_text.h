#pragma once
// How an address is read before it is compared with the postal dictionary. Addresses are
// typed in a hurry: full-width digits, "ケ" for "ヶ", 大字 or not, kanji numerals before 丁目,
// spaces and line breaks. One routine brings both the typed address and the dictionary's
// names to one form, so that the two compare equal whichever way they were written.
#include <QString>
#include <QVector>

namespace address {

// A text in the compared form, with where each of its characters came from in the original.
struct FoldedText {
    QString text;
    QVector<int> from;   // from[i]: index in the original of text[i]; from[size] = original size

    // Index in the original just after the first n characters of text.
    int originalEnd(int n) const { return from.at(n); }
};

// The compared form:
// - full-width digits, letters and signs become ASCII; blanks, line breaks and control
//   characters are dropped;
// - a hyphen of any kind (－ ― ‐ − ー ｰ …) between digits becomes "-";
// - kanji numerals before 丁目, 丁, 番地, 番 and 号 become digits ("三丁目" → "3丁目");
//   "N丁目" becomes "N-", so that "1丁目5" and "1-5" compare alike;
// - "ケ", "ヶ", "ヵ" and "が" between kanji become "ヶ";
// - "大字" and "字" are dropped.
// The steps of the compared form, each of which can be left out to measure what it adds.
struct FoldSteps {
    bool widths = true;     // full-width digits, letters and signs to ASCII
    bool blanks = true;     // blanks, line breaks and control characters dropped
    bool hyphens = true;    // hyphens of any kind between digits to "-"
    bool numerals = true;   // kanji numerals before units to digits, "N丁目" to "N-"
    bool ke = true;         // ケ/ヶ/ヵ/が between kanji to ヶ
    bool aza = true;        // 大字 and 字 dropped
};
FoldedText foldAddress(const QString &text, const FoldSteps &steps = {});
inline QString folded(const QString &text, const FoldSteps &steps = {}) { return foldAddress(text, steps).text; }

// The light tidying of a text kept for an address line: full-width digits, letters and signs
// to ASCII, hyphens between digits to "-", kanji numerals before 丁目/番地/番/号 to digits,
// control characters dropped and runs of blanks made one (none at the ends).
QString tidyAddressText(const QString &text);

// A postal code as typed ("１０００００１", "100 0001", "〒100-0001") in the stored form
// "100-0001"; empty when it is not seven digits.
QString tidyPostalCode(const QString &text);

} // namespace address
