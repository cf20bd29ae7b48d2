// The dBASE reader over files written byte by byte from the dBASE III layout.
#include "dbf_fixture.h"
#include "import/dbf_reader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using import::DbfError;
using import::DbfTable;

namespace {
DbfFixture sample()
{
    return DbfFixture({{QStringLiteral("得意先CODE"), 'C', 8},
                       {QStringLiteral("得意先名"), 'C', 30},
                       {QStringLiteral("残高"), 'N', 9, 2},
                       {QStringLiteral("日付"), 'D', 8},
                       {QStringLiteral("DM"), 'L', 1}})
        .row({QStringLiteral("00000001"), QStringLiteral("髙橋　ｶﾀｶﾅ"), QStringLiteral("-12.50"), QStringLiteral("20080405"),
              QStringLiteral("T")})
        .row({QStringLiteral("00000002"), QStringLiteral("消した行"), QString(), QString(), QString()}, true)
        .row({QString(), QString(), QString(), QString(), QStringLiteral("F")});
}
} // namespace

// Names and texts in code page 932 (a kanji of the IBM extension among them), numbers as written,
// dates and logicals as text, the deletion flag, blanks trimmed.
TEST(DbfReader, ReadsNamesTypesAndValuesOfADbaseThreeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MTOKUI.DBF"));
    sample().write(path);
    DbfTable t(path);
    ASSERT_EQ(t.rowCount(), 3);
    ASSERT_EQ(t.fields().size(), 5);
    EXPECT_EQ(t.fields().at(0).name, QStringLiteral("得意先CODE"));
    EXPECT_EQ(t.fields().at(1).name, QStringLiteral("得意先名"));
    EXPECT_EQ(t.fields().at(1).width, 30);
    EXPECT_EQ(t.fields().at(2).type, 'N');
    EXPECT_EQ(t.fields().at(2).decimals, 2);
    EXPECT_EQ(t.fields().at(3).type, 'D');
    EXPECT_EQ(t.fieldIndex(QStringLiteral("得意先code")), 0);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("dm")), 4);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("住所")), -1);
    EXPECT_EQ(t.text(0, 1), QStringLiteral("髙橋　ｶﾀｶﾅ"));
    EXPECT_EQ(t.text(0, 2), QStringLiteral("-12.50"));
    EXPECT_EQ(t.text(0, 3), QStringLiteral("20080405"));
    EXPECT_EQ(t.text(0, 4), QStringLiteral("T"));
    EXPECT_FALSE(t.isDeleted(0));
    EXPECT_TRUE(t.isDeleted(1));
    EXPECT_EQ(t.text(2, 0), QString());
    EXPECT_EQ(t.text(2, 2), QString());
}

// A file cut off in a copy, a file that is no table, a file that is not there: refused with a
// message naming the file, never half read.
TEST(DbfReader, RefusesCutOffForeignAndMissingFiles)
{
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("cut.dbf"));
    sample().write(cut, 10);   // the last record loses its end (and the end mark)
    try {
        DbfTable t(cut);
        FAIL() << "a cut-off file was opened";
    } catch (const DbfError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("途中で切れています"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("cut.dbf")));
    }
    const QString text = dir.filePath(QStringLiteral("text.dbf"));
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("just some text, not a table\n");
    }
    EXPECT_THROW(DbfTable{text}, DbfError);
    EXPECT_THROW(DbfTable{dir.filePath(QStringLiteral("none.dbf"))}, DbfError);
    EXPECT_EQ(import::findFileNoCase(dir.path(), QStringLiteral("CUT.DBF")), QFileInfo(cut).absoluteFilePath());
    EXPECT_EQ(import::findFileNoCase(dir.path(), QStringLiteral("none.dbf")), QString());
}
