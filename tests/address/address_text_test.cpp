/*
 * Checks address folding: each typed variant must fold to one spelling, each folded character must
 * map back to its place in the typed text, and the tidy helpers must even out width and spacing
 * while keeping units, building names and postal codes.
 */
#include "address/address_text.h"

#include <gtest/gtest.h>

using namespace address;

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

TEST(AddressText, TypedFormsFoldToOneForm)
{
    struct Case {
        const char *typed, *folded;
    };
    const Case cases[] = {
        {"東京都千代田区丸の内１－２－３", "東京都千代田区丸の内1-2-3"},
        {"丸の内1ー2ー3", "丸の内1-2-3"},                 // long-vowel mark between digits
        {"丸の内1―2‐3", "丸の内1-2-3"},
        {"コーポ1-2", "コーポ1-2"},                      // ー of a katakana word stays
        {"丸の内　一丁目二番三号", "丸の内1-2番3号"},   // kanji numerals before units; N丁目 → N-
        {"丸の内三丁目-5", "丸の内3-5"},
        {"丸の内十二丁目", "丸の内12-"},
        {"一条殿町", "一条殿町"},                        // a kanji numeral in a name stays
        {"旭ケ丘", "旭ヶ丘"},
        {"旭が丘", "旭ヶ丘"},
        {"旭ヵ丘", "旭ヶ丘"},
        {"ケーキ", "ケーキ"},                            // not between kanji
        {"大字毛呂本郷", "毛呂本郷"},
        {"字具志頭", "具志頭"},
        {"東京都\r\n千代田区 \t外神田", "東京都千代田区外神田"},
        {"ＡＢＣビル５Ｆ", "ABCビル5F"},
    };
    // The typed text is streamed on failure so the failing case can be found in the table.
    for (const Case &c : cases)
        EXPECT_EQ(folded(u8(c.typed)), u8(c.folded)) << c.typed;
}

TEST(AddressText, FoldedCharactersKnowWhereTheyCameFrom)
{
    const QString typed = u8("大字 毛呂本郷１－２ ビル");
    const FoldedText f = foldAddress(typed);
    // 大字 (2 characters) and the space (1) are dropped, so the four folded characters 毛呂本郷 end at
    // typed index 7, and mid(7) is the rest of the typed text.
    ASSERT_EQ(f.text, u8("毛呂本郷1-2ビル"));
    // After "毛呂本郷" the original goes on with "１－２ ビル".
    EXPECT_EQ(typed.mid(f.originalEnd(4)), u8("１－２ ビル"));
    EXPECT_EQ(f.originalEnd(f.text.size()), typed.size());
}

TEST(AddressText, TidyKeepsBuildingNamesAndPostalCodesTakeAnyTypedForm)
{
    EXPECT_EQ(tidyAddressText(u8("  外神田１丁目２－３　　秋葉原\tビル ")), u8("外神田1丁目2-3 秋葉原 ビル"));
    EXPECT_EQ(tidyAddressText(u8("丸の内三丁目五番地")), u8("丸の内3丁目5番地"));
    struct Case {
        const char *typed, *code;
    };
    // Seven digits in any width, with or without a hyphen, space or 〒, come out as NNN-NNNN; six
    // or eight digits, letters and the empty string give an empty string.
    const Case codes[] = {{"100-0005", "100-0005"}, {"1000005", "100-0005"}, {"１００－０００５", "100-0005"},
                          {"〒100 0005", "100-0005"}, {"100-000", ""},       {"100-00055", ""},
                          {"abc", ""},                {"", ""}};
    for (const Case &c : codes)
        EXPECT_EQ(tidyPostalCode(u8(c.typed)), u8(c.code)) << c.typed;
}
