// The colour screen "カラー設定": its commands over the schemes, the lock, copy numbering, the
// contrast warning on saving, the sample and its right-click colours, its own fixed colours,
// the text size, and the scheme taken by the screens only once it has closed.
#include "common/color_scheme.h"
#include "common/common_routines.h"
#include "common/prompter.h"
#include "common/text_size.h"
#include "common/tf_list.h"
#include "classification_modal.h"
#include "masters/tf_color.h"
#include "temp_home.h"
#include "typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

QString cell(store::Database &db, const char *number, const char *column)
{
    return db.scalar(QStringLiteral("SELECT \"%1\" FROM mcolor WHERE 色No=?").arg(u8(column)), {u8(number)}).toString();
}

QString numbers(store::Database &db)
{
    QStringList out;
    store::Dataset q(db, QStringLiteral("SELECT 色No FROM mcolor ORDER BY 色No"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        out << q.field(0).asString();
    return out.join(u',');
}

void setText(TfColor &s, const char *field, const char *text)
{
    auto *e = qobject_cast<QLineEdit *>(s.fieldWidget(u8(field)));
    ASSERT_NE(e, nullptr) << field;
    e->setText(u8(text));
    emit e->textEdited(e->text());
}

struct ColorHome : TempHome {
    ColorHome()
    {
        // Two schemes of the user's besides the three shipped ones (01 to 03, locked).
        db().exec(u8("INSERT INTO mcolor (色No, 配色名, 参照モード色, 参照モード文字色) VALUES "
                     "('09', '畑', '0x336699', '0xFFFFFF'), ('12', '空', '0xFFEECC', '0x0')"));
        LoadColorScheme();
    }
    ~ColorHome() { LoadColorScheme(); }
};

} // namespace

TEST(ColorScreen, OpensOnTheSchemeInUseWithItsFixedColoursAndCommands)
{
    ColorHome home;
    home.db().exec(u8("UPDATE mcolor SET 選択=CASE WHEN 色No='02' THEN '○' ELSE '' END"));
    LoadColorScheme();   // the screens' scheme is the high-contrast one; the colour screen keeps its own
    TfColor s;
    s.show();
    EXPECT_EQ(s.windowTitle(), u8("カラー設定"));
    EXPECT_EQ(s.query().field(u8("色No")).asString(), u8("02"));
    EXPECT_EQ(s.modeLabel()->text(), u8("参照"));
    EXPECT_EQ(s.modeLabel()->palette().color(QPalette::Window), QColor(0xC1, 0xFF, 0xE0));
    EXPECT_FALSE(s.hint()->isVisible());
    EXPECT_FALSE(s.lockButton()->isVisible());
    for (const char *c : {"新規", "修正", "削除", "検索", "複写", "選択", "閉じる"})
        EXPECT_TRUE(s.commandButton(u8(c)) && s.commandButton(u8(c))->isVisible()) << c;
    EXPECT_FALSE(s.commandButton(u8("決定"))->isVisible());
    EXPECT_TRUE(s.command(u8("一覧表印刷"))->isEnabled());
    // The grid shows every scheme with all its columns.
    EXPECT_EQ(s.grid()->model()->rowCount(), 5);
    EXPECT_EQ(s.grid()->model()->columnCount(), 17);

    // The sample shows the current row: the high-contrast browse indicator, white on black.
    QWidget *browsePart = nullptr;
    for (QWidget *part : s.sampleParts())
        if (s.sampleColumns(part).value(0) == u8("参照モード色"))
            browsePart = part;
    ASSERT_NE(browsePart, nullptr);
    EXPECT_EQ(browsePart->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(browsePart->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(s.sampleParts().size(), 8);

    s.doNew();
    EXPECT_EQ(s.modeLabel()->text(), u8("新規"));
    EXPECT_EQ(s.modeLabel()->palette().color(QPalette::Window), QColor(0xFF, 0xCE, 0xFF));
    EXPECT_TRUE(s.hint()->isVisible());
    EXPECT_TRUE(s.commandButton(u8("決定"))->isVisible());
    EXPECT_FALSE(s.commandButton(u8("複写"))->isVisible());
    EXPECT_TRUE(s.fieldWidget(u8("配色名"))->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Base));
    s.doCancel();

    // Shift+Ctrl+F1 shows the hidden lock button; the next opening hides it again.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(&s, &f1);
    EXPECT_TRUE(s.lockButton()->isVisible());
    s.reject();
    s.show();
    EXPECT_FALSE(s.lockButton()->isVisible());
    s.reject();
}

TEST(ColorScreen, ALockedSchemeRefusesEditAndDeleteButIsChosenAndCopiedUnlocked)
{
    ColorHome home;
    ScopedRecordingPrompter p;
    TfColor s;
    s.show();
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("01")));
    s.doEdit();
    EXPECT_EQ(s.mode(), int(ModeBrowse));
    EXPECT_EQ(p.lastText(), u8("このデータは削除、修正できません"));
    p.clear();
    s.doDelete();
    ASSERT_EQ(p.shown().size(), 1u);   // said once, no question asked
    EXPECT_EQ(p.lastText(), u8("このデータは削除、修正できません"));
    EXPECT_EQ(numbers(home.db()), u8("01,02,03,09,12"));

    // A scheme of the user's is deleted after the question.
    p.clear();
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("12")));
    p.answer(true);
    s.doDelete();
    EXPECT_EQ(p.shown().front().text, u8("削除"));
    EXPECT_EQ(numbers(home.db()), u8("01,02,03,09"));

    // The locked standard scheme copied: the next number after the last, unlocked, not chosen.
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("01")));
    p.clear();
    s.doCopy();
    EXPECT_EQ(p.shown().front().text, u8("標準 を複写しますか"));
    EXPECT_EQ(p.lastText(), u8("色No:10 に複写しました"));
    EXPECT_EQ(cell(home.db(), "10", "配色名"), u8("標準"));
    EXPECT_EQ(cell(home.db(), "10", "修正"), QString());
    EXPECT_EQ(cell(home.db(), "10", "選択"), QString());
    EXPECT_EQ(cell(home.db(), "10", "修正モード色"), u8("0xFFFF00"));
    EXPECT_EQ(cell(home.db(), "01", "選択"), u8("○"));
    EXPECT_EQ(s.query().field(u8("色No")).asString(), u8("10"));   // standing on the copy
    s.doEdit();
    EXPECT_EQ(s.mode(), int(ModeEdit));
    s.doCancel();
    s.reject();
}

TEST(ColorScreen, CopyNumbersAfterTheLastSchemeWhicheverIsCopied)
{
    ColorHome home;
    ScopedRecordingPrompter p;
    TfColor s;
    s.show();
    // Scheme 09 copied while the last is 12: 13.
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("09")));
    s.doCopy();
    EXPECT_EQ(p.lastText(), u8("色No:13 に複写しました"));
    EXPECT_EQ(cell(home.db(), "13", "参照モード色"), u8("0x336699"));
    EXPECT_EQ(cell(home.db(), "13", "配色名"), u8("畑"));
    // Cancelled: nothing copied.
    p.clear();
    p.answer(false);
    s.doCopy();
    EXPECT_EQ(numbers(home.db()), u8("01,02,03,09,12,13"));
    // Full up to 99: refused with a message, nothing written.
    home.db().exec(u8("INSERT INTO mcolor (色No, 配色名) VALUES ('99', '最後')"));
    s.query().refresh();
    p.clear();
    s.doCopy();
    EXPECT_EQ(p.shown().back().title, u8("エラー"));
    EXPECT_EQ(numbers(home.db()), u8("01,02,03,09,12,13,99"));
    s.reject();
}

TEST(ColorScreen, ChoosingMarksOneSchemeAndScreensTakeItOnlyOnceTheScreenCloses)
{
    ColorHome home;
    ScopedRecordingPrompter p;
    TfColor s;
    s.show();
    const SchemeValues before = LoadedSchemeValues();
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("09")));
    p.answer(false);
    s.doChoose();
    EXPECT_EQ(p.lastText(), u8("畑 の配色を使用します"));
    EXPECT_EQ(cell(home.db(), "01", "選択"), u8("○"));   // cancelled: unchanged
    s.doChoose();
    EXPECT_EQ(home.db().scalar(u8("SELECT group_concat(色No) FROM mcolor WHERE 選択='○'")).toString(), u8("09"));
    EXPECT_EQ(s.query().field(u8("色No")).asString(), u8("09"));
    EXPECT_EQ(LoadedSchemeValues(), before);               // not yet
    s.reject();
    EXPECT_EQ(LoadedSchemeValues()[SlotBrowse], 0x336699u);
    EXPECT_EQ(colorScheme().browse, QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(LoadedSchemeValues()[SlotSurface], kSystemButtonFace);   // empty in that row

    // Double-click (Enter) on a row of the grid is "選択" too.
    s.show();
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("03")));
    p.clear();
    emit s.grid()->activatedRow(s.query().recNo() - 1);
    EXPECT_EQ(p.lastText(), u8("色覚にやさしい の配色を使用します"));
    EXPECT_EQ(cell(home.db(), "03", "選択"), u8("○"));
    EXPECT_EQ(cell(home.db(), "09", "選択"), QString());
    s.reject();
}

TEST(ColorScreen, SavingWarnsOfHardToReadPairsAndTheUserMayKeepThem)
{
    ColorHome home;
    ScopedRecordingPrompter p;
    TfColor s;
    s.show();
    s.doNew();
    setText(s, "色No", "20");
    setText(s, "配色名", "淡い");
    const QList<const char *> columns{"参照モード色", "参照モード文字色", "修正モード色", "修正モード文字色", "新規モード色",
                                      "新規モード文字色", "表面色", "表面文字色", "編集可能色", "編集可能文字色",
                                      "編集不可色", "編集不可文字色", "明細選択色"};
    const QList<const char *> values{"0xFFFFFF", "0x0", "0xFFFF00", "0x0", "0xFF00FF", "0x0", "0xFFFFFF", "0x0",
                                     "0xFFFFFF", "0xDDDDDD", "0xEEEEEE", "0x0", "0x333333"};
    for (int i = 0; i < columns.size(); ++i)
        setText(s, columns[i], values[i]);
    // Light grey text on white boxes and a dark selected line under black text: named; the
    // user goes back to change them.
    p.answer(false);
    EXPECT_FALSE(s.doPost());
    ASSERT_EQ(p.shown().size(), 1u);
    const QString warning = p.lastText();
    EXPECT_TRUE(warning.contains(u8("編集可能色 / 編集可能文字色"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(u8("明細選択色 / 編集不可文字色"))) << warning.toStdString();
    EXPECT_FALSE(warning.contains(u8("参照モード色"))) << warning.toStdString();
    EXPECT_EQ(s.mode(), int(ModeNew));
    EXPECT_TRUE(cell(home.db(), "20", "配色名").isEmpty());
    // Kept as it is.
    p.clear();
    p.answer(true);
    EXPECT_TRUE(s.doPost());
    EXPECT_EQ(cell(home.db(), "20", "編集可能文字色"), u8("0xDDDDDD"));
    // A readable scheme is saved without a word.
    p.clear();
    s.doEdit();
    setText(s, "編集可能文字色", "0x0");
    setText(s, "明細選択色", "0xC0C0C0");
    EXPECT_TRUE(s.doPost());
    EXPECT_TRUE(p.shown().empty()) << p.lastText().toStdString();
    // An empty number is refused.
    s.doNew();
    EXPECT_FALSE(s.doPost());
    EXPECT_EQ(p.lastText(), u8("色Noを入力してください"));
    s.doCancel();
    s.reject();
}

TEST(ColorScreen, SampleColoursArePickedOnlyWhileEditingAndStoredAsHex)
{
    ColorHome home;
    ScopedRecordingPrompter p;
    TfColor s;
    s.show();
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("12")));
    s.setColumnColor(u8("明細選択色"), QColor(0x12, 0x34, 0x56));   // browse: nothing
    EXPECT_NE(s.query().field(u8("明細選択色")).asString(), u8("0x563412"));
    s.doEdit();
    s.setColumnColor(u8("明細選択色"), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(qobject_cast<QLineEdit *>(s.fieldWidget(u8("明細選択色")))->text(), u8("0x563412"));
    QWidget *selection = nullptr;
    for (QWidget *part : s.sampleParts())
        if (s.sampleColumns(part) == QStringList{u8("明細選択色")})
            selection = part;
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // A colour typed in a box shows on the sample at once.
    setText(s, "新規モード文字色", "0xFF");
    EXPECT_EQ(s.shownValues()[SlotNewModeText], 0xFFu);
    p.answer(true);   // the warning about red on fuchsia, if any
    EXPECT_TRUE(s.doPost());
    EXPECT_EQ(cell(home.db(), "12", "明細選択色"), u8("0x563412"));
    s.reject();
}

TEST(ColorScreen, LockToggledByTheHiddenCommandAndTextSizeStoredForTheNextScreens)
{
    ColorHome home;
    ScopedRecordingPrompter p;
    TfColor s;
    s.show();
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("09")));
    s.doToggleLock();
    EXPECT_EQ(p.lastText(), u8("データ修正 可/不可 設定"));
    EXPECT_EQ(cell(home.db(), "09", "修正"), u8("－"));
    p.clear();
    s.doEdit();
    EXPECT_EQ(p.lastText(), u8("このデータは削除、修正できません"));
    s.doToggleLock();
    EXPECT_EQ(cell(home.db(), "09", "修正"), QString());

    // 特大 chosen: stored at once, taken by the program's font when the screen closes.
    const double base = BaseFontPointSize();
    EXPECT_EQ(s.textSizeBox()->currentText(), u8("標準"));
    s.chooseTextSize(2);
    EXPECT_EQ(StoredTextSizePercent(), 150);
    EXPECT_EQ(ReadRegistryText(u8("表示"), u8("文字の大きさ"), QString()), u8("150"));
    s.reject();
    EXPECT_NEAR(QApplication::font().pointSizeF(), base * 1.5, 0.01);
    s.show();
    EXPECT_EQ(s.textSizeBox()->currentText(), u8("特大"));
    s.chooseTextSize(0);
    s.reject();
    EXPECT_NEAR(QApplication::font().pointSizeF(), base, 0.01);
}

TEST(TextSize, StoredValuesOtherThanTheThreeSizesReadAsStandard)
{
    TempHome home;
    struct Case {
        const char *stored;
        int percent;
    };
    for (const Case &c : {Case{"125", 125}, Case{"150", 150}, Case{"100", 100}, Case{"175", 100}, Case{"大", 100},
                          Case{"", 100}}) {
        ASSERT_TRUE(WriteRegistryText(u8("表示"), u8("文字の大きさ"), u8(c.stored)));
        EXPECT_EQ(StoredTextSizePercent(), c.percent) << c.stored;
    }
    EXPECT_EQ(TextSizeNames(), (QStringList{u8("標準"), u8("大"), u8("特大")}));
}

TEST(ColorScreen, FindPicksASchemeByItsNumber)
{
    ColorHome home;
    TfColor s;
    s.show();
    ASSERT_TRUE(LocateExact(s.query(), u8("色No"), u8("02")));
    QString startedOn;
    auto ran = whenModal([&startedOn](QWidget *w) {
        auto *list = qobject_cast<TfList *>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), u8("カラー検索"));
        startedOn = list->query()->field(u8("色No")).asString();
        typeText(list->findEdit(), QStringLiteral("12"));
        list->okButton()->click();
    });
    s.doFind();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(startedOn, u8("02"));
    EXPECT_EQ(s.query().field(u8("色No")).asString(), u8("12"));
    s.reject();
}
