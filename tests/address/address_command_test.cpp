// "minori --home DIR address lookup": the program's own command over files of addresses.
#include "store/sjis.h"
#include "typed_fixture.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }

// exitCode stays -1 when the program did not exit normally.
struct Outcome {
    int exitCode = -1;
    QByteArray out, err;
};

// Runs the built program with --home and the verb, feeds the input on stdin and closes it so the
// program sees end of input, then waits up to 60 s.
Outcome lookup(const QString &home, const QByteArray &input, const QStringList &verb = {QStringLiteral("address"), QStringLiteral("lookup")})
{
    QProcess p;
    p.start(QStringLiteral(MINORI_PROGRAM), QStringList{QStringLiteral("--home"), home} + verb);
    p.waitForStarted();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}
} // namespace

TEST(AddressCommand, EachInputLineGivesCodeVerdictAndThreeLines)
{
    TypedHome home;
    // The first line has no tab, so all of it is the address; the others are code, a tab, then the
    // address, one with a full-width code and CRLF.
    const QString input = u8("東京都千代田区丸の内１－１　丸の内ビル\n"
                             "100-0005\t東京都千代田区丸の内1-1\n"
                             "１００００１３\t千代田区霞ケ関2-1\r\n"
                             "569-1041\t大阪府高槻市奈佐原元町5\n"
                             "\t北海道千歳市協和88\n"
                             "\t\n"
                             "\tどこか町1-2 ビル\n"
                             "\t丸の内一丁目\n");
    const Outcome r = lookup(home.path(), input.toUtf8());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Each output line is code, verdict and three address lines separated by tabs, so eight inputs
    // give eight lines and a final empty piece.
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    ASSERT_EQ(lines.size(), 9) << r.out.toStdString();   // eight lines and the last LF
    EXPECT_TRUE(lines.last().isEmpty());
    struct Want {
        const char *code, *verdictStart, *l1, *l2, *l3;
    };
    const Want want[] = {
        {"100-0005", "？ 郵便番号がありません。住所からは 100-0005", "東京都千代田区", "丸の内1-1", "丸の内ビル"},
        {"100-0005", "○", "東京都千代田区", "丸の内1-1", ""},
        {"100-0013", "○", "東京都千代田区", "霞が関2-1", ""},
        {"569-1043", "？ 住所が郵便番号の地域", "大阪府高槻市", "奈佐原元町5", ""},
        {"", "？ 郵便番号がありません。住所に合う地域が二つ以上あります", "北海道千歳市", "協和88", ""},
        {"", "－", "", "", ""},
        {"", "？ 郵便番号がありません。住所から地域が見つかりません", "どこか町", "1-2", "ビル"},
        // Neither a town area nor a unit to cut at: the splitter's false is said.
        {"", "？ 郵便番号がありません。住所から地域が見つかりません 住所を30バイトの3行に分けられません", "丸の内1丁目", "", ""},
    };
    for (int i = 0; i < 8; ++i) {
        const QStringList f = lines.at(i).split(u'\t');
        ASSERT_EQ(f.size(), 5) << lines.at(i).toStdString();
        EXPECT_EQ(f.at(0), u8(want[i].code)) << i;
        EXPECT_TRUE(f.at(1).startsWith(u8(want[i].verdictStart))) << f.at(1).toStdString();
        EXPECT_EQ(f.at(2), u8(want[i].l1)) << i;
        EXPECT_EQ(f.at(3), u8(want[i].l2)) << i;
        EXPECT_EQ(f.at(4), u8(want[i].l3)) << i;
    }

    // Code page 932 input gives the same answers.
    const Outcome sjisRun = lookup(home.path(), sjis::encode(input));
    EXPECT_EQ(sjisRun.exitCode, 0);
    EXPECT_EQ(sjisRun.out, r.out);
}

TEST(AddressCommand, RefusalsHaveTheirExitCodes)
{
    TypedHome home;
    // A missing or unknown subcommand exits with 2.
    EXPECT_EQ(lookup(home.path(), QByteArray(), {QStringLiteral("address")}).exitCode, 2);
    EXPECT_EQ(lookup(home.path(), QByteArray(), {QStringLiteral("address"), QStringLiteral("find")}).exitCode, 2);
    // Input that is neither UTF-8 nor code page 932 (UTF-16): refused, nothing written.
    const Outcome bad = lookup(home.path(), QByteArray("\xff\xfe\x41\x00\x0a\x00", 6));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    // No dictionary: said so, exit 1.
    TempHome empty;
    const Outcome none = lookup(empty.path(), QByteArray("東京都\n"));
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(none.err).contains(u8("郵便辞書"))) << none.err.toStdString();
    // Empty input: no output, success.
    const Outcome nothing = lookup(home.path(), QByteArray());
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_TRUE(nothing.out.isEmpty());
}
