// Files from outside: code page 932 and UTF-8 with or without a byte-order mark are read the
// same; what is refused is refused at once with its reason.
#include "store/outside_text.h"
#include "store/sjis.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace store;

namespace {
QString u(const char16_t *s) { return QString::fromUtf16(s); }
}

TEST(OutsideText, CodePage932AndUtf8WithOrWithoutBomReadAlike)
{
    const QString text = u(u"お客様管理番号,送り状番号\r\n0000123401,\"4000-1234-0001\"\r\nｱｲｳ 山田～\r\n");
    struct Case {
        const char *name;
        QByteArray bytes;
        OutsideEncoding encoding;
    };
    const Case cases[] = {
        {"cp932", sjis::encode(text), OutsideEncoding::CodePage932},
        {"utf-8", text.toUtf8(), OutsideEncoding::Utf8},
        {"utf-8 bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), OutsideEncoding::Utf8WithBom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutsideText r = DecodeOutsideText(c.bytes);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.encoding, c.encoding);
        EXPECT_EQ(r.text, text);
    }
    // Plain ASCII is the same in both; half-width katakana only (valid UTF-8 by chance: ﾂｱ is
    // C2 B1) stays code page 932.
    EXPECT_EQ(DecodeOutsideText("abc,123\r\n").text, QStringLiteral("abc,123\r\n"));
    const OutsideText kana = DecodeOutsideText(sjis::encode(u(u"ﾂｱ")));
    EXPECT_EQ(kana.encoding, OutsideEncoding::CodePage932);
    EXPECT_EQ(kana.text, u(u"ﾂｱ"));
    // UTF-8 of accented letters that code page 932 cannot read is UTF-8.
    EXPECT_EQ(DecodeOutsideText(QByteArray("caf\xC3\xA9\x80")).ok, false);
    EXPECT_EQ(DecodeOutsideText(u(u"Ω≠").toUtf8()).text, u(u"Ω≠"));
}

TEST(OutsideText, RefusedFilesNameTheirReason)
{
    QByteArray longLine(kMaxOutsideLineBytes + 1, 'a');
    struct Case {
        const char *name;
        QByteArray bytes;
        const char16_t *reason;
    };
    const Case cases[] = {
        {"utf-16", QByteArray("\xFF\xFE") + QByteArray("a\0b\0", 4), u"UTF-16（Unicode）のファイルは読めません"},
        {"binary", QByteArray("abc\r\nPK\x03\x04\0\0", 11), u"文字のファイルではありません（2行目"},
        {"long line", QByteArray("a,b\r\n") + longLine + "\r\n", u"2行目が長すぎます（1行は65536バイトまでです）"},
        {"neither", QByteArray("ok\r\nok\r\n\x82\xA0\x82\r\n"), u"文字コードが分かりません：Shift-JIS（CP932）としてもUTF-8としても読めません（3行目）"},
        {"bad utf-8 after bom", QByteArray("\xEF\xBB\xBFok\n\xE3\x81"), u"UTF-8のファイルとして読めません（2行目）"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutsideText r = DecodeOutsideText(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith(u(c.reason))) << r.error.toStdString();
        EXPECT_TRUE(r.text.isEmpty());
    }
    // A line of exactly the limit, its CR LF not counted, is taken.
    EXPECT_TRUE(DecodeOutsideText(QByteArray(kMaxOutsideLineBytes, 'a') + "\r\n").ok);
}

TEST(OutsideText, AFileOverTheLimitIsRefusedWithoutReadingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a,b\r\n");
    ASSERT_TRUE(f.resize(kMaxOutsideFileBytes + 1));   // sparse: nothing is written
    f.close();
    const OutsideText r = ReadOutsideFile(path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(u(u"ファイルが大きすぎます（101 MB。100 MBまでです）"))) << r.error.toStdString();
    const OutsideText missing = ReadOutsideFile(dir.filePath("none.csv"));
    EXPECT_TRUE(missing.error.startsWith(u(u"ファイルを開けません"))) << missing.error.toStdString();
    // A small limit given by the caller.
    QFile small(dir.filePath("small.csv"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(sjis::encode(u(u"郵便\r\n")));
    small.close();
    EXPECT_TRUE(ReadOutsideFile(small.fileName()).ok);
    EXPECT_FALSE(ReadOutsideFile(small.fileName(), 3).ok);
}

TEST(OutsideText, AQuotedValueShowsAtMostItsFirst40Characters)
{
    EXPECT_EQ(QuotedValue(QStringLiteral(" 1234 ")), QStringLiteral("1234"));
    const QString forty(40, QChar(u'あ'));
    EXPECT_EQ(QuotedValue(forty), forty);
    EXPECT_EQ(QuotedValue(forty + QStringLiteral("x")), forty + u(u"…"));
    EXPECT_EQ(QuotedValue(QString(100000, QChar(u'9'))).size(), 41);
}
