// Files written whole: SaveWholeFile and the settings store. A write that fails (a folder that
// cannot be made, a write the system refuses as on a full disk) leaves the old file as it was
// and says why.
#include "common/common_routines.h"
#include "common/file_save.h"
#include "common/prompter.h"
#include "file_size_limit.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(SaveWholeFile, ReplacesTheFileOrLeavesTheOldOneAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    put(path, "old,line\r\n");

    EXPECT_TRUE(SaveWholeFile(path, "new,line\r\nsecond\r\n"));
    EXPECT_EQ(contents(path), QByteArray("new,line\r\nsecond\r\n"));

    // A folder that cannot be made: its parent is a file.
    put(dir.filePath(QStringLiteral("plain")), "x");
    const QString below = dir.filePath(QStringLiteral("plain/sub/out.csv"));
    const FileSaveResult r = SaveWholeFile(below, "data");
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("フォルダーがありません"))) << r.error.toStdString();
    EXPECT_EQ(FileSaveFailureText(below, r.error).section(u'\r', 0, 0), QStringLiteral("ファイルを書き出せません"));
    EXPECT_FALSE(QFile::exists(below));

#ifdef MINORI_HAVE_FILE_SIZE_LIMIT
    // The system refuses the write part-way, as a full disk does: the old file stays whole and
    // no half-written file is left beside it.
    const QByteArray big(64 * 1024, 'z');
    FileSaveResult refused;
    {
        const test::FileSizeLimit limit(16 * 1024);
        refused = SaveWholeFile(path, big);
    }
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(contents(path), QByteArray("new,line\r\nsecond\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("out.csv"), QStringLiteral("plain")}));
#endif
}

TEST(SettingsStore, AWriteKeepsTheOtherValuesAndAFailedOneLeavesTheFileAsItWas)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    ASSERT_TRUE(WriteRegistryText(QStringLiteral("PRINTER"), QStringLiteral("ヤマト伝票"), QStringLiteral("0004LBP1")));
    ASSERT_TRUE(WriteRegistryText(QStringLiteral("PRINTER"), QStringLiteral("明細書"), QStringLiteral("0004LBP2")));
    EXPECT_EQ(ReadRegistryText(QStringLiteral("PRINTER"), QStringLiteral("ヤマト伝票"), QString()), QStringLiteral("0004LBP1"));
    EXPECT_TRUE(prompts.texts().isEmpty());

#ifdef MINORI_HAVE_FILE_SIZE_LIMIT
    // A value that does not fit any more: nothing of the old file is lost (QSettings alone would
    // leave the file cut short and report no error).
    const QByteArray before = contents(SettingsFilePath());
    bool written = true;
    {
        const test::FileSizeLimit limit(before.size() + 512);
        written = WriteRegistryText(QStringLiteral("PRINTER"), QStringLiteral("A4横"), QString(8000, u'X'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(SettingsFilePath()), before);
    EXPECT_EQ(ReadRegistryText(QStringLiteral("PRINTER"), QStringLiteral("明細書"), QString()), QStringLiteral("0004LBP2"));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("設定を保存できません\r"))) << prompts.lastText().toStdString();
#endif
}
