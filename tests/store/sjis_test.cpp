#include "store/sjis.h"

#include <gtest/gtest.h>

using namespace sjis;

TEST(Sjis, ByteLengthCountsCodePage932Bytes)
{
    struct Case { const char16_t *text; int bytes; int chars; };
    const Case cases[] = {
        {u"", 0, 0},
        {u"abc", 3, 3},
        {u"実り1", 5, 3},             // two double-byte characters and a digit
        {u"ﾌﾘｶﾞﾅ", 5, 5},             // half-width katakana: one byte each
        {u"ｱイ", 3, 2},
        {u"〒123-4567", 10, 9},
        {u"\U0001F600", 2, 1},        // not in code page 932: written as "？"
        {u"①", 2, 1},                 // NEC special character, in code page 932
    };
    for (const Case &c : cases) {
        const QString s = QString::fromUtf16(c.text);
        EXPECT_EQ(byteLength(s), c.bytes) << s.toStdString();
        EXPECT_EQ(charLength(s), c.chars) << s.toStdString();
    }
}

TEST(Sjis, CutsNeverSplitADoubleByteCharacter)
{
    const QString s = QStringLiteral("あいうえ");
    EXPECT_EQ(leftBytes(s, 3), QStringLiteral("あ"));
    EXPECT_EQ(leftBytes(s, 4), QStringLiteral("あい"));
    EXPECT_EQ(leftBytes(s, 0), QString());
    EXPECT_EQ(rightBytes(s, 3), QStringLiteral("え"));
    EXPECT_EQ(rightBytes(QStringLiteral("aあb"), 3), QStringLiteral("あb"));
    EXPECT_EQ(midBytes(QStringLiteral("aあいb"), 2, 4), QStringLiteral("あい"));
    EXPECT_EQ(midBytes(QStringLiteral("aあいb"), 3, 4), QStringLiteral("いb"));  // starts inside あ
    EXPECT_EQ(midChars(QStringLiteral("実り直送"), 2, 1), QStringLiteral("り"));
    EXPECT_EQ(midChars(QStringLiteral("実り直送"), 3, 10), QStringLiteral("直送"));
    // A 31-byte name cut to a 30-byte column loses the whole last character.
    const QString name = QStringLiteral("a") + QStringLiteral("あ").repeated(15);
    EXPECT_EQ(byteLength(name), 31);
    EXPECT_EQ(byteLength(leftBytes(name, 30)), 29);
}

TEST(Sjis, PaddingAndEncoding)
{
    EXPECT_EQ(padRight(QStringLiteral("あ"), 4), QStringLiteral("あ  "));
    EXPECT_EQ(padLeft(QStringLiteral("12"), 5), QStringLiteral("   12"));
    EXPECT_EQ(padRight(QStringLiteral("あいう"), 5), QStringLiteral("あい "));
    EXPECT_EQ(encode(QStringLiteral("ｱ")), QByteArray("\xB1"));
    EXPECT_EQ(encode(QStringLiteral("あ")), QByteArray("\x82\xA0"));
    EXPECT_EQ(encode(QString::fromUtf16(u"\U0001F600")), QByteArray("\x81\x48"));
    EXPECT_EQ(decode(QByteArray("\x82\xA0\xB1")), QStringLiteral("あｱ"));
    QString out;
    EXPECT_FALSE(decodeStrict(QByteArray("\x82"), &out));
    EXPECT_TRUE(decodeStrict(QByteArray("abc\x93\xfa"), &out));
    EXPECT_EQ(out, QStringLiteral("abc日"));
    EXPECT_FALSE(encodable(QString::fromUtf16(u"\U0001F600")));
    EXPECT_TRUE(encodable(QStringLiteral("実り直送便ｱ")));
}

TEST(Sjis, KanaConversions)
{
    EXPECT_EQ(toHalfWidthKatakana(QStringLiteral("やまだ")), QStringLiteral("ﾔﾏﾀﾞ"));
    EXPECT_EQ(toHalfWidthKatakana(QStringLiteral("タロウ")), QStringLiteral("ﾀﾛｳ"));
    EXPECT_EQ(toHalfWidthAscii(QStringLiteral("０３－１２３４")), QStringLiteral("03-1234"));
}

TEST(Sjis, UnicodeLookAlikesAreWrittenAsTheCodePagesOwnForms)
{
    // What input methods and web pages produce, and the code page 932 character it stands for.
    struct Case { const char16_t *typed; const char *bytes; const char16_t *readBack; };
    const Case cases[] = {
        {u"〜", "\x81\x60", u"～"},   // WAVE DASH
        {u"−", "\x81\x7C", u"－"},    // MINUS SIGN
        {u"‖", "\x81\x61", u"∥"},    // DOUBLE VERTICAL LINE
        {u"¢", "\x81\x91", u"￠"},
        {u"£", "\x81\x92", u"￡"},
        {u"¬", "\x81\xCA", u"￢"},
        {u"—", "\x81\x5C", u"―"},    // EM DASH
        {u"～", "\x81\x60", u"～"},   // the code page's own form stays as it is
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        EXPECT_TRUE(encodable(typed));
        EXPECT_EQ(byteLength(typed), 2);
        EXPECT_EQ(encode(typed), QByteArray(c.bytes));
        EXPECT_EQ(decode(encode(typed)), QString::fromUtf16(c.readBack));
    }
    // Inside a text, with its neighbours: 10〜12時 is 8 bytes and round-trips with ～.
    const QString slot = QString::fromUtf16(u"10〜12時");
    EXPECT_EQ(byteLength(slot), 8);
    EXPECT_EQ(decode(encode(slot)), QString::fromUtf16(u"10～12時"));
    EXPECT_FALSE(encodable(QString::fromUtf16(u"¥")));   // no mapping asked for: still refused
}

TEST(Sjis, CharactersOutsideJisX0208AreNamed)
{
    struct Case { const char16_t *text; const char16_t *outside; };
    const Case cases[] = {
        {u"東京都千代田区１－２ ｱｲｳ abc", u""},
        {u"亜", u""},                 // first kanji of level 1 (0x889F)
        {u"熙", u""},                 // last kanji of level 2 (0xEAA4)
        {u"〜", u""},                 // the look-alike becomes ～, a JIS X 0208 symbol
        {u"株式会社①商店", u"①"},      // NEC special character (row 13)
        {u"㈱山田", u"㈱"},
        {u"髙橋", u"髙"},             // IBM extension
        {u"山田\U0001F34E", u"\U0001F34E"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstOutsideJisX0208(QString::fromUtf16(c.text)), QString::fromUtf16(c.outside))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(Sjis, LongTextsEncodeAsTheirCharactersOneByOne)
{
    // Every character of the basic plane (surrogates aside) in one text: the text's bytes are
    // those of its characters encoded each alone, and ASCII and half-width katakana come back
    // as they were.
    QString all;
    for (char32_t u = 1; u <= 0xFFFF; ++u)
        if (!QChar::isSurrogate(u))
            all += QChar(char16_t(u));
    all += all.left(500);   // characters met again
    QByteArray oneByOne;
    for (QChar c : all)
        oneByOne += sjis::encode(QString(c));
    EXPECT_EQ(sjis::encode(all), oneByOne);
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        if (!(u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)))
            continue;
        QString back;
        ASSERT_TRUE(sjis::decodeStrict(sjis::encode(QString(QChar(char16_t(u)))), &back)) << int(u);
        EXPECT_EQ(back, QString(QChar(char16_t(u)))) << int(u);
    }
}
