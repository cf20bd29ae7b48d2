// Reading a customer CSV file into timport: the four columns of each value, the marks, the
// numbering, the encodings, the possible duplicates, and files that are refused whole.
#include "import/timport_reader.h"
#include "import_fixture.h"

#include <gtest/gtest.h>

using namespace minori;

namespace {
// Every Japanese literal goes through fromUtf8, so the expected values do not depend on how the
// compiler treats narrow strings.
QString u8(const char *t) { return QString::fromUtf8(t); }
}

TEST(TimportReader, EachValueInItsFourColumnsWithTheMarksOfTheRules)
{
    ImportHome home;
    // Each 田 takes two bytes in code page 932, so fifteen of them fill 30 bytes and the x makes
    // 31: one byte past the customer column, which is what makes this row the one counted in
    // notFitting.
    const QString name31 = QString(15, QChar(u'田')) + u8("x");   // 31 bytes
    const QString path = home.writeSjis(QStringLiteral("a.csv"),
                                        name31 + u8(",ﾔﾏﾀﾞ ﾀﾛｳ,０３－９９９９－８８８８,１００－０００１,東京都,\"港区,芝\",１－２\r\n") +
                                            u8("鈴木,ｽｽﾞｷ　ｲﾁﾛｳ,,,大阪府,,\r\n"));
    const CsvReadResult r = ReadCustomerCsv(home.db(), path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rows, 2);
    // Only row 1 has a value too long for its customer column; 鈴木 fits everywhere, so the count is
    // 1 of 2.
    EXPECT_EQ(r.notFitting, 1);
    // A name of 31 bytes: cut to 30 in the customer column, whole in the long one.
    EXPECT_EQ(home.cell(1, u8("得意先名")), QString(15, QChar(u'田')));
    EXPECT_EQ(home.cell(1, u8("得意先名L")), name31);
    EXPECT_EQ(home.cell(1, u8("得意先名KC")), u8("×"));
    EXPECT_EQ(home.cell(1, u8("得意先名LC")), u8("○"));
    // The row result follows the customer-column mark, so a value that fits only its long column
    // still makes the row ×.
    EXPECT_EQ(home.cell(1, u8("結果")), u8("×"));
    // Full-width digits and dash become ASCII; the reading loses its blanks, half and full width.
    EXPECT_EQ(home.cell(1, u8("電話番号")), u8("03-9999-8888"));
    EXPECT_EQ(home.cell(1, u8("郵便番号")), u8("100-0001"));
    EXPECT_EQ(home.cell(1, u8("フリガナ")), u8("ﾔﾏﾀﾞﾀﾛｳ"));
    EXPECT_EQ(home.cell(2, u8("フリガナ")), u8("ｽｽﾞｷｲﾁﾛｳ"));
    // The quoted address keeps its comma; 全住所 is the three lines as read, before normalising.
    EXPECT_EQ(home.cell(1, u8("住所2")), u8("港区,芝"));
    // The third address line is normalised like the telephone: the full-width １－２ read from the
    // file is stored as 1-2.
    EXPECT_EQ(home.cell(1, u8("住所3")), u8("1-2"));
    EXPECT_EQ(home.cell(1, u8("全住所")), u8("東京都港区,芝１－２"));
    EXPECT_EQ(home.cell(2, u8("結果")), u8("○"));
    // An empty telephone has nothing to overflow, so its fit mark is ○, and 鈴木's row as a whole is
    // ○.
    EXPECT_EQ(home.cell(2, u8("電話番号KC")), u8("○"));
}

TEST(TimportReader, ASecondFileIsNumberedAfterTheFirstAndBlankLinesAreNoCustomers)
{
    ImportHome home;
    // Four lines, two customers: the empty line and the line of only commas have no value and take
    // no row.
    const QString a = home.writeSjis(QStringLiteral("a.csv"), u8("一,,\r\n\r\n二,,\r\n,,,,\r\n"));
    EXPECT_EQ(ReadCustomerCsv(home.db(), a).rows, 2);
    // Deleting KNO 1 leaves 2 as the highest number; the next file starts at 3, after it, and 1 is
    // not used again.
    home.db().exec(QStringLiteral("DELETE FROM timport WHERE KNO=1"));
    // A single field per line and no line end after 四 are still read as two rows.
    const CsvReadResult second = ReadCustomerCsv(home.db(), home.writeSjis(QStringLiteral("b.csv"), u8("三\r\n四")));
    EXPECT_EQ(second.firstKno, 3);
    EXPECT_EQ(second.lastKno, 4);
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(得意先名, '/') FROM (SELECT 得意先名 FROM timport ORDER BY KNO)")),
              u8("二/三/四"));
}

TEST(TimportReader, CodePage932AndUtf8WithOrWithoutMarkGiveTheSameRows)
{
    // 髙 and ① need code page 932 rather than plain Shift_JIS, so the first case checks that the
    // reader decodes with that table, and the same characters must come back from both UTF-8
    // forms.
    const QString line = u8("髙橋一郎,ﾀｶﾊｼ,03-1,,東京都,〜目黒,①\r\n");
    const QByteArray utf8 = line.toUtf8();
    struct Case {
        const char *name;
        QByteArray bytes;
        store::OutsideEncoding encoding;
    };
    const Case cases[] = {{"cp932", sjis::encode(line), store::OutsideEncoding::CodePage932},
                          {"utf-8", utf8, store::OutsideEncoding::Utf8},
                          {"utf-8 bom", QByteArray("\xEF\xBB\xBF") + utf8, store::OutsideEncoding::Utf8WithBom}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh home for each case, so the line always lands in KNO 1.
        ImportHome home;
        const CsvReadResult r = ReadCustomerCsv(home.db(), home.write(QStringLiteral("c.csv"), c.bytes));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // The reader reports which encoding it found, and a byte order mark is told apart from
        // plain UTF-8.
        EXPECT_EQ(r.encoding, c.encoding);
        EXPECT_EQ(home.cell(1, u8("得意先名")), u8("髙橋一郎"));
        EXPECT_EQ(home.cell(1, u8("住所3")), u8("①"));
        EXPECT_EQ(home.cell(1, u8("結果")), u8("○"));
    }
}

TEST(TimportReader, AFileThatCannotBeTakenIsRefusedWholeWithItsReason)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *reason;   // part of the message
    };
    QByteArray binary(4096, '\0');
    // char(i * 37) wraps at 256; since 37 is odd, every 256 bytes run through all byte values,
    // zero included, so the data cannot pass as text.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 37);
    // 70 × 1024 = 71,680 bytes of a, more than 64 KB on one line; the short first line shows that
    // a good start does not save the file.
    const QByteArray longLine = QByteArray("山田,") + QByteArray(70 * 1024, 'a') + "\r\n";
    // An empty reason is contained in any message, so those cases check only that some error is
    // given.
    const Case cases[] = {
        {"empty", QByteArray(), "データがありません"},
        {"only line ends", QByteArray("\r\n\r\n"), "データがありません"},
        {"binary", binary, ""},
        {"utf-16", QByteArray("\xFF\xFE") + QString(u8("山田,ﾔﾏﾀﾞ\r\n")).toUtf8(), ""},
        {"a line over 64 KB", QByteArray("a,b\r\n") + longLine, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportHome home;
        // The row already in timport must survive each refusal: the count afterwards is still 1.
        home.db().exec(QStringLiteral("INSERT INTO timport (KNO, 得意先名) VALUES (7, 'before')"));
        const CsvReadResult r = ReadCustomerCsv(home.db(), home.write(QStringLiteral("x.csv"), c.bytes));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(r.error.contains(u8(c.reason))) << r.error.toStdString();
        EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 1);
    }
    ImportHome home;
    // The path is named but never written, so the file cannot be opened at all.
    const CsvReadResult missing = ReadCustomerCsv(home.db(), home.file(QStringLiteral("gone.csv")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.startsWith(u8("ファイルがオープンできません\r"))) << missing.error.toStdString();
}

TEST(TimportReader, AnUnclosedQuoteKeepsTheFieldsReadBeforeItAndShowsTheRowAsNg)
{
    ImportHome home;
    const CsvReadResult r =
        ReadCustomerCsv(home.db(), home.writeSjis(QStringLiteral("q.csv"), u8("山田,ﾔﾏﾀﾞ,\"03-1,x\r\n鈴木,ｽｽﾞｷ\r\n")));
    ASSERT_TRUE(r.ok);
    // unclosedLines holds line numbers of the file, counted from 1.
    EXPECT_EQ(r.unclosedLines, QList<int>{1});
    EXPECT_EQ(home.cell(1, u8("得意先名")), u8("山田"));
    EXPECT_EQ(home.cell(1, u8("フリガナ")), u8("ﾔﾏﾀﾞ"));
    // The field whose quote never closed is left empty, and the row is marked ×.
    EXPECT_EQ(home.cell(1, u8("電話番号")), QString());
    EXPECT_EQ(home.cell(1, u8("結果")), u8("×"));
    EXPECT_EQ(home.cell(2, u8("結果")), u8("○"));
}

TEST(TimportReader, RowsOfCustomersAlreadyThereAreMarkedAsPossibleDuplicates)
{
    ImportHome home;
    const CsvReadResult r = ReadCustomerCsv(
        home.db(), home.writeSjis(QStringLiteral("d.csv"),
                                  // the same telephone digits written otherwise
                                  u8("山田次郎,,(03)1111-2222,,,,\r\n"
                                     // the same name and address, another telephone
                                     "佐藤花子,,090-1,,神奈川県横浜市,中区1,2F\r\n"
                                     // the same name at another address: a namesake
                                     "佐藤花子,,,,東京都,,\r\n")));
    ASSERT_TRUE(r.ok);
    // Two of the three rows match a customer already stored, one by the telephone digits and one
    // by name and address; the third matches by name only, which is not enough.
    EXPECT_EQ(r.duplicates, 2);
    EXPECT_EQ(home.cell(1, u8("重複")), u8("○"));
    EXPECT_EQ(home.cell(1, u8("重複先")), u8("00000001"));
    EXPECT_EQ(home.cell(1, u8("重複理由")), u8("電話番号"));
    EXPECT_EQ(home.cell(2, u8("重複先")), u8("00000002"));
    EXPECT_EQ(home.cell(2, u8("重複理由")), u8("名前・住所"));
    EXPECT_EQ(home.cell(3, u8("重複")), QString());
}

TEST(TimportReader, AStopKeepsTheRowsReadBeforeIt)
{
    ImportHome home;
    QString text;
    for (int i = 1; i <= 3000; ++i)
        text += QStringLiteral("顧客%1,,\r\n").arg(i);
    const QString path = home.writeSjis(QStringLiteral("s.csv"), text);
    int total = 0, calls = 0;
    CsvReadOptions options;
    // start receives the number of lines before any is read: 3000 here.
    options.start = [&](int n) { total = n; };
    options.step = [&](int done) {
        ++calls;
        return done < 1200;
    };
    const CsvReadResult r = ReadCustomerCsv(home.db(), path, options);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(total, 3000);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.rows, 1200);
    EXPECT_EQ(calls, 1200);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 1200);
}

TEST(TimportReader, LinesKeepTheirOrderAndNumbersAcrossALargeFile)
{
    // Lines are made ready in batches on a second thread: blank lines, a line cut short by its
    // quote and the numbering must come out as if read one by one.
    ImportHome home;
    QString text;
    for (int i = 1; i <= 1501; ++i) {
        if (i == 600 || i == 1000)
            text += QStringLiteral(",,,\r\n");                      // no customer
        else if (i == 1501)
            text += QStringLiteral("\"最後の顧客,,\r\n");            // unclosed quote
        else
            text += QStringLiteral("顧客%1,,\r\n").arg(i);
    }
    // The text is given directly, with no file and no encoding to detect.
    const CsvReadResult r = ReadCustomerCsvText(home.db(), text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, 1499);
    EXPECT_EQ(r.firstKno, 1);
    EXPECT_EQ(r.lastKno, 1499);
    // The number reported is the file line, 1501, while that row's KNO is 1499.
    EXPECT_EQ(r.unclosedLines, QList<int>{1501});
    EXPECT_EQ(home.cell(599, u8("得意先名")), u8("顧客599"));
    // KNO 600 holds 顧客601 and KNO 999 holds 顧客1001: each blank line shifts the numbering by one.
    EXPECT_EQ(home.cell(600, u8("得意先名")), u8("顧客601"));   // the blank line took no number
    EXPECT_EQ(home.cell(998, u8("得意先名")), u8("顧客999"));
    EXPECT_EQ(home.cell(999, u8("得意先名")), u8("顧客1001"));
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport WHERE 結果='×'")), 1);
}
