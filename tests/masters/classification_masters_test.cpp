/*
 * Runs the same three tests over three two-column master screens, each described by one `Case`
 * row. The row gives the table, the code and name columns, the expected messages, the find caption
 * and a factory. Each iteration makes a fresh temporary home, seeds codes 01, 02 and 05, installs
 * a recording prompter, builds the screen through the factory and shows it active. It then drives
 * new, edit, post, cancel and find, by calls or by keys, and checks the prompts, the mode, the
 * focus and the rows in the database.
 */
#include "common/prompter.h"
#include "common/tf_list.h"
#include "classification_modal.h"
#include "masters/tf_master_mbunrui.h"
#include "masters/tf_master_mnyukin.h"
#include "masters/tf_master_msyobun.h"
#include "temp_home.h"
#include "typing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace minori;

namespace {

// Column names and messages are UTF-8 literals, turned into `QString` through `u8` wherever they
// are used; `make` builds a fresh screen for each iteration.
struct Case {
    const char *table, *code, *name, *emptyMessage, *duplicateMessage, *findCaption;
    std::function<std::unique_ptr<TwoColumnMaster>()> make;
};

// The first two screens share their column names and messages and differ only in table and find
// caption; the third has its own code column and lower-case "code" in its messages.
const Case kCases[] = {
    {"msyobun", "分類CODE", "分類名", "分類CODEを入力してください。", "分類CODEが重複していないか確認してください",
     "商品分類マスター 検索", [] { return std::make_unique<TfMasterMSyoBun>(); }},
    {"mbunrui", "分類CODE", "分類名", "分類CODEを入力してください。", "分類CODEが重複していないか確認してください",
     "顧客分類マスター 検索", [] { return std::make_unique<TfMasterMBunrui>(); }},
    {"mnyukin", "入金種別CODE", "入金種別名", "入金種別codeを入力してください。",
     "入金種別codeが重複していないか確認してください", "入金種別マスター 検索",
     [] { return std::make_unique<TfMasterMNyukin>(); }},
};

QString u8(const char *s) { return QString::fromUtf8(s); }

// Seeds codes 01, 02 and 05, so each screen opens on 3 rows; 01 and 02 serve as duplicates, and 03
// and 04 are free for new rows.
void seed(store::Database &db, const Case &c)
{
    for (const char *code : {"01", "02", "05"})
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(u8(c.table), u8(c.code), u8(c.name)),
                {u8(code), QStringLiteral("種類") + u8(code)});
}

// A failed wait ends only this helper, not the calling test, because gtest's `ASSERT` returns from
// the function it is in.
void showActive(QWidget &w)
{
    w.show();
    // Activation is needed so the focus checks and the key clicks below reach the screen's
    // widgets.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

TEST(ClassificationMasters, EmptyAndDuplicateCodesAreRefusedWithTheScreensMessages)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.table);
        // Each table gets its own home and database, so rows added in one iteration never reach
        // the next.
        TempHome home;
        seed(home.db(), c);
        // Captures the prompts the screen raises, so their text and title can be checked through
        // `lastText` and `shown`.
        ScopedRecordingPrompter p;
        auto s = c.make();
        showActive(*s);
        EXPECT_TRUE(s->isMaximized());
        EXPECT_EQ(s->query().recordCount(), 3);

        // A name with an empty code is refused with the empty-code message, the screen stays in
        // new mode and focus goes back to the code.
        s->doNew();
        typeText(s->nameEdit(), QStringLiteral("現金"));
        EXPECT_FALSE(s->doPost());
        EXPECT_EQ(p.lastText(), u8(c.emptyMessage));
        EXPECT_EQ(p.shown().back().title, QStringLiteral("エラー"));
        EXPECT_EQ(s->mode(), ModeNew);
        EXPECT_TRUE(s->codeEdit()->hasFocus());

        // 02 is seeded, so the same new row is now refused as a duplicate, and both typed values
        // are kept for correcting.
        typeText(s->codeEdit(), QStringLiteral("02"));
        EXPECT_FALSE(s->doPost());
        EXPECT_EQ(p.lastText(), u8(c.duplicateMessage));
        EXPECT_EQ(s->mode(), ModeNew);
        EXPECT_EQ(s->codeEdit()->text(), QStringLiteral("02"));
        EXPECT_EQ(s->nameEdit()->text(), QStringLiteral("現金"));

        // `retype` replaces the 02; 03 is free, so the post succeeds and the row is written with
        // the typed name.
        retype(s->codeEdit(), QStringLiteral("03"));
        EXPECT_TRUE(s->doPost());
        EXPECT_EQ(s->mode(), ModeBrowse);
        EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3='03'").arg(u8(c.name), u8(c.table), u8(c.code)))
                      .toString(),
                  QStringLiteral("現金"));

        // Editing a row into an existing code is refused the same way; cancelling keeps the row.
        ASSERT_TRUE(s->query().locateExact(u8(c.code), QStringLiteral("05")));
        // Row 05 is edited into 01, which is already taken.
        s->doEdit();
        retype(s->codeEdit(), QStringLiteral("01"));
        EXPECT_FALSE(s->doPost());
        EXPECT_EQ(p.lastText(), u8(c.duplicateMessage));
        EXPECT_EQ(s->mode(), ModeEdit);
        // Cancelling restores the row's own code, 05, rather than the refused 01.
        s->doCancel();
        EXPECT_EQ(s->codeEdit()->text(), QStringLiteral("05"));
        s->reject();
    }
}

TEST(ClassificationMasters, FindPicksARowByCodeStartingAtTheCurrentOne)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.table);
        TempHome home;
        seed(home.db(), c);
        ScopedRecordingPrompter p;
        auto s = c.make();
        showActive(*s);
        // The picker should open on this current row, 02, which `startedOn` records.
        ASSERT_TRUE(s->query().locateExact(u8(c.code), QStringLiteral("02")));

        QString caption, startedOn;
        // The callback runs on the window that `doFind` opens modally; `ran` reports whether it
        // ran.
        auto ran = whenModal([&](QWidget *w) {
            auto *list = qobject_cast<TfList *>(w);
            ASSERT_NE(list, nullptr);
            caption = list->windowTitle();
            startedOn = list->query()->field(u8(c.code)).asString();
            typeText(list->findEdit(), QStringLiteral("05"));
            list->okButton()->click();
        });
        // Returns once the callback has clicked OK in the picker, so the screen should now stand
        // on 05.
        s->doFind();
        EXPECT_TRUE(*ran);
        EXPECT_EQ(caption, u8(c.findCaption));
        EXPECT_EQ(startedOn, QStringLiteral("02"));
        EXPECT_EQ(s->codeEdit()->text(), QStringLiteral("05"));

        // Closing the picker on another row leaves the screen where it was.
        ran = whenModal([&](QWidget *w) {
            auto *list = qobject_cast<TfList *>(w);
            ASSERT_NE(list, nullptr);
            list->query()->first();   // 01: what OK would take
            // Close is clicked rather than OK, so the row chosen in the picker must not be taken.
            list->closeButton()->click();
        });
        s->doFind();
        EXPECT_TRUE(*ran);
        EXPECT_EQ(s->codeEdit()->text(), QStringLiteral("05"));
        s->reject();
    }
}

// After 決定 or ｷｬﾝｾﾙ the next new row starts in the code: "04, Enter, ギフト客" typed at once
// makes the row 04 ギフト客.
TEST(ClassificationMasters, NewRowStartsInTheCodeAfterPostAndCancel)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.table);
        TempHome home;
        seed(home.db(), c);
        ScopedRecordingPrompter p;
        auto s = c.make();
        showActive(*s);
        // Each row must start with focus in the code box; Enter moves on to the name, which is
        // typed into whatever then has focus.
        const auto typeRow = [&](const QString &code, const QString &name) {
            QWidget *first = s->focusWidget();
            EXPECT_EQ(first, s->codeEdit());
            typeText(first, code);
            QTest::keyClick(first, Qt::Key_Return);   // Enter goes on to the next field
            typeText(s->focusWidget(), name);
        };
        // Ctrl+A starts a new row.
        QTest::keyClick(s.get(), Qt::Key_A, Qt::ControlModifier);
        typeRow(QStringLiteral("03"), QStringLiteral("贈答"));
        QTest::keyClick(s.get(), Qt::Key_O, Qt::ControlModifier);   // 決定, from the name
        ASSERT_EQ(s->mode(), ModeBrowse);
        QTest::keyClick(s.get(), Qt::Key_A, Qt::ControlModifier);
        typeRow(QStringLiteral("09"), QStringLiteral("取消"));
        QTest::keyClick(s.get(), Qt::Key_U, Qt::ControlModifier);   // ｷｬﾝｾﾙ, from the name
        ASSERT_EQ(s->mode(), ModeBrowse);
        QTest::keyClick(s.get(), Qt::Key_A, Qt::ControlModifier);
        typeRow(QStringLiteral("04"), QStringLiteral("ギフト客"));
        // The third row, 04, is posted directly, after the earlier post and cancel.
        ASSERT_TRUE(s->doPost());
        const auto name = [&](const char *code) {
            return home.db()
                .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(u8(c.name), u8(c.table), u8(c.code)),
                        {u8(code)})
                .toString();
        };
        EXPECT_EQ(name("03"), QStringLiteral("贈答"));
        EXPECT_EQ(name("04"), QStringLiteral("ギフト客"));
        // The count is 5: the 3 seeded rows plus 03 and 04; the cancelled 09 was never written.
        EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(u8(c.table))).toInt(), 5);
        // The whole key sequence must raise no prompt at all.
        EXPECT_TRUE(p.texts().isEmpty());
        s->reject();
    }
}
