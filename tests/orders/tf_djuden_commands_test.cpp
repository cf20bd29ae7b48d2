// The line, mark and history commands of the order slip, and the screen run modally in the
// program's own event loop.
#include "common/tf_list.h"
#include "orders/tf_djuden.h"
#include "slip_fixture.h"
#include "slip_probe.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace minori;

namespace {
QString shown(TfDJuden &d, const char *field) { return static_cast<QLineEdit *>(SlipProbe(d).field(QString::fromUtf8(field)))->text(); }
} // namespace

TEST(TfDJudenCommands, InsertDeleteAndLabelMarksAskFirst)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    d.navButton(RecordScreen::NavFirst)->click();
    d.doEdit();
    ASSERT_EQ(d.mode(), ModeEdit);
    SlipProbe(d).AppendLineCommand();
    EXPECT_EQ(SlipProbe(d).work().lineNumbers(), (QStringList{"01", "02", "03"}));
    SlipProbe(d).GoToLine(1);
    p.answer(false);
    SlipProbe(d).InsertLineCommand();    // declined: nothing changes
    EXPECT_EQ(p.lastText(), QStringLiteral("明細を挿入します(行No=02)"));
    EXPECT_EQ(SlipProbe(d).work().lineCount(), 3);
    SlipProbe(d).InsertLineCommand();
    EXPECT_EQ(SlipProbe(d).work().lineNumbers(), (QStringList{"01", "02", "03", "04"}));
    EXPECT_EQ(SlipProbe(d).work().value("03", QStringLiteral("品名")).toString(), QStringLiteral("りんご"));
    SlipProbe(d).GoToLine(1);
    SlipProbe(d).DeleteLineCommand();    // the blank line inserted: the old 02 comes back into its place
    EXPECT_EQ(p.lastText(), QStringLiteral("★☆★明細を削除します(行No=02)★☆★"));
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("02"));
    EXPECT_EQ(SlipProbe(d).work().value("02", QStringLiteral("品名")).toString(), QStringLiteral("りんご"));
    EXPECT_EQ(SlipProbe(d).work().lineCount(), 3);
    // Label marks of the current line.
    SlipProbe(d).GoToLine(0);
    SlipProbe(d).LabelMark(int(orders::SlipWork::LabelMark::Waiting));
    EXPECT_EQ(p.lastText(), QStringLiteral("送り状を印刷待ちにしますか"));
    EXPECT_EQ(shown(d, "印刷"), QString());
    EXPECT_TRUE(SlipProbe(d).work().value("01", QStringLiteral("発送日")).isNull());
    SlipProbe(d).LabelMark(int(orders::SlipWork::LabelMark::NotNeeded));
    EXPECT_EQ(shown(d, "印刷"), QStringLiteral("－"));
    // The take-away recipient cannot be edited.
    SlipProbe(d).RecipientTakeAway();
    EXPECT_EQ(p.lastText(), QStringLiteral("「お持ち帰り」にします"));
    EXPECT_EQ(shown(d, "発送先名"), QStringLiteral("お持ち帰り"));
    SlipProbe(d).RecipientEdit();
    EXPECT_EQ(p.lastText(), QStringLiteral("「お持ち帰り」は修正できません"));
    EXPECT_TRUE(d.doPost());
    EXPECT_EQ(home.storedLines("00000001"),
              (QStringList{"0000000101:りんご", "0000000102:りんご"}));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 印刷||発送先名 FROM djumei WHERE 伝行No='0000000101'")),
              QStringLiteral("－お持ち帰り"));
    d.reject();
}

TEST(TfDJudenCommands, HistoriesOfferWhatWasUsedBefore)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    SlipProbe(d).NewForShownOrderer();    // orderer 00000001 has sent from 00000001 and 00000002
    ASSERT_EQ(d.mode(), ModeNew);
    onModal<TfList>([](TfList &list) {
        EXPECT_EQ(list.windowTitle().left(5), QStringLiteral("送り元履歴"));
        EXPECT_EQ(list.query()->recordCount(), 2);
        list.query()->locateExact(QStringLiteral("送元CODE"), QStringLiteral("00000002"));
        list.okButton()->click();
    });
    SlipProbe(d).SenderHistory();
    EXPECT_EQ(shown(d, "送元名"), QStringLiteral("山田花子"));
    // Sender 00000002 sent only to 00000003 before.
    onModal<TfList>([](TfList &list) {
        EXPECT_EQ(list.query()->recordCount(), 1);
        list.okButton()->click();
    });
    SlipProbe(d).RecipientHistory();
    EXPECT_EQ(shown(d, "発送先名"), QStringLiteral("佐藤次郎"));
    // What this sender sent to this recipient: a product since removed from the master.
    home.db().exec(QStringLiteral("DELETE FROM msyohin WHERE 品番='A100'"));
    onModal<TfList>([](TfList &list) { list.okButton()->click(); });
    SlipProbe(d).ProductHistory();
    EXPECT_EQ(p.lastText(), QStringLiteral("商品マスターが見つかりません\r品番=A100  品名=りんご"));
    EXPECT_EQ(shown(d, "数量"), QStringLiteral("1"));
    // No history for a sender with no past lines.
    SlipProbe(d).GoToLine(1);
    SlipProbe(d).work().SetSender("02", QStringLiteral("00000012"));
    SlipProbe(d).RecipientHistory();
    EXPECT_EQ(p.lastText(), QStringLiteral("履歴はありません"));
    d.doCancel();
    d.reject();
}

TEST(TfDJudenCommands, SlipWithoutRateAsksAndDecliningStoresNoTax)
{
    SlipHome home;
    home.db().exec(QStringLiteral("UPDATE djuden SET 消費税率=NULL WHERE 伝票No='00000002'"));
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    p.answer(false);
    d.doEdit();
    EXPECT_EQ(p.lastText(), QStringLiteral("この伝票は消費税率がセットされていません。\r消費税率をセットしますか"));
    EXPECT_TRUE(d.doPost());
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 消費税||'/'||合計金額 FROM djuden WHERE 伝票No='00000002'")),
              QStringLiteral("0/1200"));
    d.reject();
}

// The screen opened modally as the main window opens it, typed in and closed in the real loop.
TEST(TfDJudenCommands, RunsModallyInTheEventLoop)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden::RememberedSlipNo.clear();
    bool reached = false;
    onModal<TfDJuden>([&reached](TfDJuden &d) {
        reached = true;
        EXPECT_TRUE(d.isModal());
        QTest::keyClick(&d, Qt::Key_A, Qt::ControlModifier);
        auto *code = static_cast<QLineEdit *>(SlipProbe(d).field(QStringLiteral("得意先CODE")));
        typeText(code, QStringLiteral("12"));
        QTest::keyClick(code, Qt::Key_Return);
        auto *product = static_cast<QLineEdit *>(SlipProbe(d).field(QStringLiteral("品番")));
        typeText(product, QStringLiteral("A101"));
        QTest::keyClick(product, Qt::Key_Return);
        QTest::keyClick(&d, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(d.mode(), ModeBrowse);
        d.command(QStringLiteral("閉じる"))->trigger();
    });
    TfDJuden::instance().Run();
    EXPECT_TRUE(reached);
    EXPECT_EQ(home.storedLines("00000003"), (QStringList{"0000000301:りんご大"}));
    EXPECT_EQ(TfDJuden::RememberedSlipNo, QStringLiteral("00000003"));
}

// Readings and codes are values, never SQL: quotes, % and _ are taken literally, and text
// outside code page 932 is stored without breaking the save.
TEST(TfDJudenCommands, TypedTextIsBoundNeverPasted)
{
    SlipHome home;
    home.db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, フリガナ) VALUES ('00000020', '百分率', 'ﾔﾏ%_')"));
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    d.doNew();
    auto *reading = static_cast<QLineEdit *>(SlipProbe(d).field(QStringLiteral("フリガナ")));
    auto leave = [&d](QLineEdit *e, const QString &text) {
        ensureActive(e);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        typeText(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    };
    leave(reading, QStringLiteral("ﾔﾏ%"));    // only the reading that really begins so
    EXPECT_EQ(shown(d, "得意先名"), QStringLiteral("百分率"));
    leave(reading, QStringLiteral("' OR ''='"));
    EXPECT_EQ(shown(d, "得意先名"), QString());
    EXPECT_EQ(shown(d, "フリガナ"), QStringLiteral("' OR ''='"));
    // Two readings begin with ﾔﾏﾀﾞ: the picker offers both.
    onModal<TfList>([](TfList &list) {
        EXPECT_EQ(list.query()->recordCount(), 2);
        list.query()->last();
        list.okButton()->click();
    });
    leave(reading, QStringLiteral("ﾔﾏﾀﾞ"));
    EXPECT_EQ(shown(d, "得意先名"), QStringLiteral("山田花子"));
    leave(static_cast<QLineEdit *>(SlipProbe(d).field(QStringLiteral("品番"))), QStringLiteral("'; DROP TABLE djumei; --"));
    leave(static_cast<QLineEdit *>(SlipProbe(d).field(QStringLiteral("品名"))), QStringLiteral("𠮷野の柿"));
    EXPECT_TRUE(d.doPost()) << p.texts().join(u'|').toStdString();
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 伝票No='00000003' AND 品番 LIKE '''%'")),
              QStringLiteral("1"));
    EXPECT_EQ(home.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    d.reject();
}

// Closed while editing and told not to save: the stored version is shown again.
TEST(TfDJudenCommands, ClosingWhileEditingWithoutSavingDropsTheChanges)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden::RememberedSlipNo.clear();
    TfDJuden d;
    showActive(d);
    d.doEdit();
    SlipProbe(d).work().setValue("01", QStringLiteral("品名"), QStringLiteral("書きかけ"));
    d.query().field(QStringLiteral("メモ")).setString(QStringLiteral("書きかけ"));
    p.answer(false);    // not saved ...
    p.answer(true);     // ... but closed
    d.reject();
    EXPECT_EQ(TfDJuden::RememberedSlipNo, QStringLiteral("00000002"));
    showActive(d);
    EXPECT_EQ(d.mode(), ModeBrowse);
    EXPECT_EQ(shown(d, "品名"), QStringLiteral("りんご"));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT IFNULL(メモ,'') FROM djuden WHERE 伝票No='00000002'")), QString());
    // A new slip closed unsaved takes no number.
    d.doNew();
    p.answer(false);
    p.answer(true);
    d.reject();
    EXPECT_EQ(home.slipCounter(), 2);
}
