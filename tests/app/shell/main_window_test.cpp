#include "common/not_built.h"
#include "common/prompter.h"
#include "app/shell/about_box.h"
#include "app/shell/data_start.h"
#include "app/shell/main_window.h"
#include "app/shell/manual_window.h"
#include "app/shell/process_lock.h"
#include "app/shell/screen_registry.h"
#include "store/company_settings.h"
#include "temp_home.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {
// Shows the main window and waits for its start-up sequence.
bool start(TfMain &w, int timeoutMs = 5000)
{
    QSignalSpy done(&w, &TfMain::startupFinished);
    w.show();
    return done.wait(timeoutMs);
}

struct ShellHome : TempHome {
    ShellHome() { QDir::setCurrent(path()); }
};
} // namespace

TEST(MainWindow, TitleUserModeAndButtons)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    clearScreens();
    registerScreen(QStringLiteral("顧客マスター"), [](QWidget *) {});
    {
        TfMain w({50, false});
        ASSERT_TRUE(start(w));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("名無しのごんべいさん の実り直送便"));
        EXPECT_EQ(w.userMode(), 0);
        EXPECT_TRUE(w.beginnerPanel()->isVisible());
        EXPECT_FALSE(w.advancedPanel()->isVisible());
        // A button whose screen is not there yet is disabled and says why; its own commands are not.
        EXPECT_TRUE(w.button(QStringLiteral("顧客マスター"))->isEnabled());
        EXPECT_TRUE(w.button(QStringLiteral("顧客マスター"))->toolTip().isEmpty());
        EXPECT_FALSE(w.button(QStringLiteral("受注伝票"))->isEnabled());
        EXPECT_EQ(w.button(QStringLiteral("受注伝票"))->toolTip(), NotBuiltText(QStringLiteral("受注伝票")));
        EXPECT_EQ(w.button(QStringLiteral("集計"), true)->toolTip(), NotBuiltText(QStringLiteral("集計")));
        EXPECT_TRUE(w.button(QStringLiteral("バージョン"))->isEnabled());
        EXPECT_FALSE(w.button(QStringLiteral("カラー設定"), true)->isVisible());
        EXPECT_FALSE(w.designButton()->isVisible());
        for (const char *c : {"送り状印刷", "振替用紙印刷", "明細書印刷", "注文主抽出", "注文履歴印刷", "集計", "定期購入",
                              "顧客分類マスター", "顧客一括", "商品分類マスター", "入金種別マスター", "お買上明細 通信文",
                              "ご注文履歴　通信文", "住所確認", "インポート", "顧客更新", "バックアップ", "再構築"})
            EXPECT_NE(w.button(QString::fromUtf8(c), true), nullptr) << c;
        w.setUserMode(1);
        w.grab().save(home.file(QStringLiteral("main-advanced.png")));
        w.close();
    }
    // The user mode is saved at close and any mode other than 0 shows the advanced panel.
    EXPECT_EQ(store::systemValueByName(home.db(), QStringLiteral("ユーザーモード")).toInt(), 1);
    store::setSystemValueByName(home.db(), QStringLiteral("ユーザーモード"), 5);
    store::setSystemValueByName(home.db(), QStringLiteral("自社名"), QStringLiteral("山田農園"));
    store::setSystemValueByName(home.db(), QStringLiteral("カラー設定"), 1);
    QFile(home.file(QStringLiteral("AllFuncOn.txt"))).open(QIODevice::WriteOnly);
    TfMain w({10, false});
    ASSERT_TRUE(start(w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("山田農園 の実り直送便  ★★全機能On★★"));
    EXPECT_TRUE(w.advancedPanel()->isVisible());
    EXPECT_TRUE(w.button(QStringLiteral("カラー設定"), true)->isVisible());
    EXPECT_TRUE(w.designButton()->isVisible());
    EXPECT_TRUE(w.designingButton()->isVisible());
    EXPECT_TRUE(p.shown().empty());
    w.close();
    clearScreens();
}

TEST(MainWindow, SecondCopyIsRefusedByTheLock)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    ProcessLock running;
    ASSERT_TRUE(running.acquire(home.file(QStringLiteral("Haita.txt"))));
    store::setSystemValueByName(home.db(), QStringLiteral("ユーザーモード"), 1);
    {
        TfMain w({10, false});
        QSignalSpy closed(&w, &TfMain::closed);
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 3000);
        ASSERT_EQ(closed.size(), 1);
        EXPECT_EQ(closed.front().front().toInt(), ExitInUse);   // the program ends non-zero
    }
    ASSERT_FALSE(p.shown().empty());
    EXPECT_EQ(p.shown().front().title, QStringLiteral("エラー"));
    EXPECT_EQ(p.shown().front().text, QStringLiteral("起動できません\r他で使用中か確認してください\r") +
                                          QDir::toNativeSeparators(home.path()));
    EXPECT_EQ(p.shown().front().details, QDir::toNativeSeparators(home.file(QStringLiteral("Haita.txt"))));
    // The refused copy leaves the running copy's settings alone.
    EXPECT_EQ(store::systemValueByName(home.db(), QStringLiteral("ユーザーモード")).toInt(), 1);
    running.release();
    ProcessLock again;
    EXPECT_TRUE(again.acquire(home.file(QStringLiteral("Haita.txt"))));
}

TEST(MainWindow, UnreadableDataFolderEndsTheProgram)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    home.db().exec(QStringLiteral("DROP TABLE system"));
    TfMain w({10, false});
    QSignalSpy closed(&w, &TfMain::closed);
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 3000);
    EXPECT_FALSE(w.started());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.front().front().toInt(), ExitDataUnavailable);
    EXPECT_EQ(p.lastText(), QStringLiteral("データベースにアクセスできません\r%1\r終了します。")
                                .arg(QDir::toNativeSeparators(home.file(QStringLiteral("data/minori.db")))));
    EXPECT_TRUE(p.shown().back().details.contains(QStringLiteral("no such table: system")));
}

TEST(MainWindow, SplashStaysUntilTheDeadline)
{
    ShellHome home;
    QElapsedTimer t;
    t.start();
    TfMain w({400, true});
    ASSERT_TRUE(start(w));
    EXPECT_GE(t.elapsed(), 400);
    w.close();
}

TEST(MainWindow, WallpapersAboutAndManual)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    const QString pic = home.file(QStringLiteral("wall.png"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(pic);
    TfMain w({10, false});
    ASSERT_TRUE(start(w));
    w.useNewWallpaper(1, pic);
    EXPECT_FALSE(w.beginnerPicture()->pixmap().isNull());
    w.useNoWallpaper(1);
    EXPECT_TRUE(w.beginnerPicture()->pixmap().isNull());
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 壁紙1を使う FROM dwallpaper")).toInt(), 0);
    w.usePreviousWallpaper(1);
    EXPECT_FALSE(w.beginnerPicture()->pixmap().isNull());
    w.usePreviousWallpaper(2);   // nothing stored for slot 2: nothing happens
    EXPECT_TRUE(w.advancedPicture()->pixmap().isNull());
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 壁紙2を使う FROM dwallpaper")).toInt(), 0);

    TfVersion about;
    EXPECT_EQ(about.dictionaryLine(), QStringLiteral("郵便番号辞書日付 不明"));
    // The program folder in use, so that a shop sees which data it is looking at.
    EXPECT_EQ(about.folderLine(), QStringLiteral("プログラムフォルダー ") + QDir::toNativeSeparators(home.path()));
    TfManual manual;
    EXPECT_FALSE(manual.openManual());
    EXPECT_TRUE(p.lastText().startsWith(QStringLiteral("取扱説明書のファイルが見つかりません\r")));
    EXPECT_TRUE(p.lastText().endsWith(QStringLiteral("実り直送便-取扱説明書.pdf")));
    w.close();
}

// A wallpaper that is missing, not a picture, or named in a row that says it is not used is
// left out without a word; the buttons are there all the same.
TEST(MainWindow, WallpaperFallBacks)
{
    struct Case {
        const char *what;
        bool use1;
        const char *file1;   // relative to the program folder; "" empty
        bool shown;
    };
    const Case cases[] = {
        {"a picture in use", true, "wall.png", true},
        {"a picture not in use", false, "wall.png", false},
        {"a missing file", true, "gone.png", false},
        {"a text file named as a picture", true, "note.jpg", false},
        {"an empty file name", true, "", false},
        {"a file name that is a folder", true, "DataEtc", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShellHome home;
        ScopedRecordingPrompter p;
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::green);
        ASSERT_TRUE(img.save(home.file(QStringLiteral("wall.png"))));
        QFile note(home.file(QStringLiteral("note.jpg")));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("not a picture at all\n");
        note.close();
        QDir(home.path()).mkpath(QStringLiteral("DataEtc"));
        const QString file = *c.file1 ? home.file(QString::fromUtf8(c.file1)) : QString();
        home.db().exec(QStringLiteral("UPDATE dwallpaper SET 壁紙1を使う=?, 壁紙1ファイル名=?, 壁紙2を使う=1, 壁紙2ファイル名=?"),
                       {c.use1 ? 1 : 0, file, file});
        TfMain w({10, false});
        ASSERT_TRUE(start(w));
        EXPECT_EQ(!w.beginnerPicture()->pixmap().isNull(), c.shown);
        EXPECT_EQ(!w.advancedPicture()->pixmap().isNull(), *c.file1 && QString::fromUtf8(c.file1) == u"wall.png");
        EXPECT_TRUE(p.shown().empty()) << p.lastText().toStdString();
        EXPECT_TRUE(w.button(QStringLiteral("受注伝票"))->isVisibleTo(&w));
        // "前回の壁紙を使う" on a file that has gone: the use mark is set, the picture stays empty.
        QFile::remove(home.file(QStringLiteral("wall.png")));
        w.usePreviousWallpaper(1);
        EXPECT_TRUE(w.beginnerPicture()->pixmap().isNull());
        w.close();
    }
    // No wallpaper row at all (an emptied table): the start goes on, both panels without pictures.
    ShellHome home;
    home.db().exec(QStringLiteral("DELETE FROM dwallpaper"));
    TfMain w({10, false});
    ASSERT_TRUE(start(w));
    EXPECT_TRUE(w.beginnerPicture()->pixmap().isNull());
    EXPECT_TRUE(w.advancedPicture()->pixmap().isNull());
    w.useNoWallpaper(2);   // writes a row again
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNT(*) FROM dwallpaper")).toInt(), 1);
    w.close();
}

#include "app/shell/safe_application.h"
#include "store/sql_error.h"

TEST(SafeApplication, EscapingErrorsAreShownAndTheProgramGoesOn)
{
    ScopedRecordingPrompter p;
    EXPECT_FALSE(runGuarded([]() -> bool { throw store::SqlError(QStringLiteral("no such table: x"), QStringLiteral("SELECT * FROM x")); }));
    EXPECT_FALSE(runGuarded([]() -> bool { throw store::Abort(); }));     // already explained: silent
    EXPECT_TRUE(runGuarded([] { return true; }));
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_EQ(p.shown().front().title, QStringLiteral("エラー"));
    // The SQL is for support: it goes into the box's details, not into the text the user reads.
    EXPECT_FALSE(p.shown().front().text.contains(QStringLiteral("SELECT * FROM x")));
    EXPECT_TRUE(p.shown().front().details.contains(QStringLiteral("SELECT * FROM x")));
}
