// The screens' commands as the user gives them: the backup raising its count to 3, and the
// deleting commands that change nothing when their backup cannot be taken.
#include "common/prompter.h"
#include "upkeep/tf_back_up.h"
#include "upkeep/tf_djuden_old_del.h"
#include "upkeep/tf_table_work.h"
#include "upkeep/backup_run.h"
#include "upkeep_fixture.h"

#include "store/dataset.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace upkeep;

TEST(BackupScreen, RaisesAStoredCountBelowThreeAndSaysWhereTheBackupWent)
{
    UpkeepHome home;
    // The stored count is lowered to 1, so start() raising it to 3 shows in both the database and
    // the edit.
    home.db().exec(QStringLiteral("UPDATE system SET バックアップ数=1"));
    // Records each message the screens show and answers their questions with yes until
    // answer(false) is given.
    minori::ScopedRecordingPrompter prompts;
    TfBackUp screen;
    screen.show();
    EXPECT_TRUE(screen.start());
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT バックアップ数 FROM system")).toInt(), 3);
    EXPECT_EQ(screen.countEdit()->text(), QStringLiteral("3"));
    ASSERT_EQ(backupFolders(home.backups.path()).size(), 1);
    // The success message begins with "OK" and a carriage return; the full text is printed if the
    // check fails.
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("OK\r"))) << prompts.lastText().toStdString();
    // Cancelled at the question: nothing happens.
    prompts.answer(false);
    // Declining the question makes start() return false, and no second backup folder appears.
    EXPECT_FALSE(screen.start());
    EXPECT_EQ(backupFolders(home.backups.path()).size(), 1);
}

TEST(DeletingScreens, WithoutABackupNothingIsDeletedAndTheMessageSaysWhy)
{
    UpkeepHome home;
    // With an empty destination no backup can be taken, so each deleting command must refuse.
    home.db().exec(QStringLiteral("UPDATE system SET バックアップ先フォルダ=''"));
    minori::ScopedRecordingPrompter prompts;
    {
        TfDataInit init;
        init.show();
        EXPECT_FALSE(init.run());
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("何も変更していません"))) << prompts.lastText().toStdString();
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("バックアップ先フォルダが設定されていません")));
    }
    {
        // Clearing the prompts ensures lastText() comes only from this screen.
        prompts.clear();
        TfDJudenOldDel del;
        del.show();
        del.months()->last();
        // A month is selected and a cutoff exists, so the refusal comes from the missing backup,
        // not from a missing month.
        ASSERT_TRUE(del.cutoff().has_value());
        EXPECT_FALSE(del.confirmDelete());
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("何も変更していません")));
    }
    // The slip and customer counts are unchanged by either refused command.
    EXPECT_EQ(home.count(QStringLiteral("djuden")), 3);
    EXPECT_EQ(home.count(QStringLiteral("mtokui")), 3);
    // With a destination: the backup first, then the deletion.
    home.db().exec(QStringLiteral("UPDATE system SET バックアップ先フォルダ=?"), {home.backups.path()});
    prompts.clear();
    TfDJudenOldDel del;
    del.show();
    del.months()->first();   // 2026/11
    EXPECT_TRUE(del.confirmDelete());
    // Only slip 00000001 (2026-11-30) is on or before 2026/11, so three slips become two.
    EXPECT_EQ(home.count(QStringLiteral("djuden")), 2);
    EXPECT_EQ(backupFolders(home.backups.path()).size(), 1);
}
