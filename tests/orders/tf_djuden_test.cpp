#include "common/tf_list.h"
#include "masters/tf_mtokui_sel_main.h"
#include "orders/tf_djuden.h"
#include "slip_fixture.h"
#include "store/company_settings.h"
#include "slip_probe.h"
#include "slip_typing.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::slip_typing;

namespace {
} // namespace

TEST(TfDJuden, OpensOnTheLastSlipWithItsLinesOrdererSlipsAndMemo)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden::RememberedSlipNo.clear();
    TfDJuden d;
    showActive(d);
    EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(d.mode(), ModeBrowse);
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000002"));
    EXPECT_EQ(SlipProbe(d).lines().recordCount(), 2);
    EXPECT_EQ(shown(d, "品名"), QStringLiteral("りんご"));
    EXPECT_EQ(SlipProbe(d).ordererSlips().recordCount(), 2);
    EXPECT_EQ(SlipProbe(d).ordererSlips().field(QStringLiteral("伝票No")).asString(), QStringLiteral("00000002"));
    EXPECT_EQ(SlipProbe(d).ordererMemo()->toPlainText(), QStringLiteral("よく電話をくださる"));
    // Moving to the other slip loads its lines.
    d.navButton(RecordScreen::NavPrior)->click();
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000001"));
    EXPECT_EQ(SlipProbe(d).work().lineNumbers(), (QStringList{"01", "02"}));
    EXPECT_EQ(SlipProbe(d).work().value("01", QStringLiteral("発送先名")).toString(), QStringLiteral("山田花子"));
    // The printing commands stand ready in browse mode; the editing commands are disabled.
    EXPECT_TRUE(d.command(QStringLiteral("全印刷"))->isEnabled());
    EXPECT_TRUE(d.command(QStringLiteral("お買上明細の印刷"))->isEnabled());
    EXPECT_TRUE(d.command(QStringLiteral("一覧"))->isEnabled());    // the line list, in every mode
    EXPECT_TRUE(d.command(QStringLiteral("新規2"))->isEnabled());
    EXPECT_FALSE(d.command(QStringLiteral("決定"))->isEnabled());
    // Closing remembers the slip; the next opening shows it again.
    d.reject();
    EXPECT_EQ(TfDJuden::RememberedSlipNo, QStringLiteral("00000001"));
    showActive(d);
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000001"));
    d.reject();
}

// A telephone order typed with the keyboard alone: orderer by code, two lines, save.
TEST(TfDJuden, KeyboardPathTakesATelephoneOrder)
{
    SlipHome home;
    store::setSystemValueByName(home.db(), QStringLiteral("消費税率"), 8);
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    EXPECT_EQ(SlipProbe(d).SessionMode(), ModeBrowse);
    QTest::keyClick(&d, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(d.mode(), ModeNew);
    EXPECT_EQ(SlipProbe(d).SessionMode(), ModeNew);    // one mode: the screen keeps it in the session
    EXPECT_EQ(d.query().field(QStringLiteral("消費税率")).asFloat(), 8.0);    // the company's rate
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000003"));    // peeked, not taken
    EXPECT_EQ(home.slipCounter(), 2);
    EXPECT_EQ(focusedName(), QStringLiteral("得意先CODE"));
    enter(d, "得意先CODE", QStringLiteral("12"));
    EXPECT_EQ(shown(d, "得意先CODE"), QStringLiteral("00000012"));
    EXPECT_EQ(shown(d, "得意先名"), QStringLiteral("鈴木一郎"));
    EXPECT_EQ(focusedName(), QStringLiteral("電話番号"));
    // Enter through 電話番号, フリガナ, 入金, メモ to the first line's sender, which takes the orderer.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(focusedName(), QStringLiteral("line_送元CODE"));
    EXPECT_EQ(shown(d, "送元CODE"), QStringLiteral("00000012"));
    EXPECT_EQ(shown(d, "送元名"), QStringLiteral("鈴木一郎"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);    // 送元CODE
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);    // 送元電話
    // The recipient too starts as the orderer; typed over, it is the customer typed.
    EXPECT_EQ(focusedName(), QStringLiteral("line_送先CODE"));
    EXPECT_EQ(shown(d, "送先CODE"), QStringLiteral("00000012"));
    EXPECT_EQ(shown(d, "発送先名"), QStringLiteral("鈴木一郎"));
    enter(d, "送先CODE", QStringLiteral("2"));
    EXPECT_EQ(shown(d, "発送先名"), QStringLiteral("山田花子"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);    // 送先電話
    enter(d, "品番", QStringLiteral("A100"));
    EXPECT_EQ(shown(d, "品名"), QStringLiteral("りんご"));
    EXPECT_EQ(shown(d, "数量"), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);    // 品名
    enter(d, "数量", QStringLiteral("3"));
    EXPECT_EQ(shown(d, "印刷枚数"), QStringLiteral("3"));
    EXPECT_EQ(shown(d, "金額"), QStringLiteral("3,600"));   // shown with its separator
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);    // 単価
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);    // 印刷枚数
    enter(d, "送料", QStringLiteral("700"));
    EXPECT_EQ(focusedName(), QStringLiteral("line_発送予定日"));
    enter(d, "発送予定日", QString());
    // After the planned date the line's gift stop; Enter there goes on to line 02, whose
    // sender is the orderer again.
    EXPECT_EQ(focusedName(), QStringLiteral("line_ギフト・配送"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("02"));
    EXPECT_EQ(focusedName(), QStringLiteral("line_送元CODE"));
    EXPECT_EQ(static_cast<QLineEdit *>(SlipProbe(d).totalsField(QStringLiteral("本体価格")))->text(), QStringLiteral("3,600"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    enter(d, "送先CODE", QStringLiteral("0"));    // the take-away customer
    EXPECT_EQ(shown(d, "発送先名"), QStringLiteral("お持ち帰り"));
    EXPECT_EQ(shown(d, "印刷"), QStringLiteral("－"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    enter(d, "品番", QStringLiteral("A101"));
    // Up from the sender of line 02 goes back to line 01's last stop, its gift details.
    edit(d, "送元CODE")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit(d, "送元CODE"), Qt::Key_Up);
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("01"));
    EXPECT_EQ(focusedName(), QStringLiteral("line_ギフト・配送"));
    // Down from the last line's last stop appends line 03.
    SlipProbe(d).GoToLine(1);
    edit(d, "ギフト・配送")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit(d, "ギフト・配送"), Qt::Key_Down);
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("03"));
    QTest::keyClick(&d, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(d.mode(), ModeBrowse) << p.texts().join(u'|').toStdString();
    EXPECT_EQ(home.slipCounter(), 3);
    EXPECT_EQ(home.storedLines("00000003"), (QStringList{"0000000301:りんご", "0000000302:りんご大"}));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 本体価格||'/'||消費税||'/'||送料||'/'||合計金額||'/'||請求金額 FROM djuden "
                                         "WHERE 伝票No='00000003'")),
              QStringLiteral("5900/472/700/7072/7072"));    // 8 % of 5,900 is 472; shipping untaxed
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000003"));
    EXPECT_EQ(SlipProbe(d).ordererSlips().recordCount(), 1);
    d.reject();
}

TEST(TfDJuden, BadNumbersAreRefusedAtTheFieldAndNothingIsStored)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    d.doNew();
    enter(d, "得意先CODE", QStringLiteral("1"));
    enter(d, "品番", QStringLiteral("A100"));
    // A key the field cannot take is refused and said at once; a value typed whole that the
    // column cannot hold (a decimal, too many digits) is said when the field is left, and the
    // save is held there. Either way nothing bad reaches the store.
    struct Case {
        const char *field;
        const char *typed;
        const char *kept;   // what the field holds after a refused key, or nullptr: held at the field
    } cases[] = {{"数量", "1.5", nullptr},
                 {"単価", "12円", "12"},
                 {"送料", "9999999999999", nullptr},
                 {"値引金額", "0.5", nullptr},
                 {"内金", "abc", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        p.clear();
        enter(d, c.field, QString::fromUtf8(c.typed));
        QApplication::processEvents();
        ASSERT_FALSE(p.shown().empty());
        EXPECT_EQ(p.shown().back().title, QStringLiteral("エラー"));
        EXPECT_TRUE(p.lastText().contains(QString::fromUtf8(c.field).left(2))) << p.lastText().toStdString();
        if (c.kept) {
            EXPECT_EQ(edit(d, c.field)->text(), QString::fromUtf8(c.kept));
        } else {
            EXPECT_EQ(QApplication::focusWidget(), SlipProbe(d).field(QString::fromUtf8(c.field)));
            EXPECT_FALSE(d.doPost());    // held at the field
            EXPECT_NE(d.mode(), ModeBrowse);
        }
        edit(d, c.field)->setText(QStringLiteral("1"));
        edit(d, c.field)->setFocus();
    }
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden")), QStringLiteral("2"));
    EXPECT_TRUE(d.doPost());
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 数量||'/'||単価||'/'||送料 FROM djumei WHERE 伝票No='00000003'")),
              QStringLiteral("1/12/1"));   // 単価 took the 12 typed before the refused 円
    d.reject();
}

TEST(TfDJuden, HundredLinesAreRefusedWithAMessage)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    d.doEdit();
    // Line 01 holds a product, 02 is blank: 99 more filled lines make 100.
    for (int i = 3; i <= 101; ++i)
        home.db().exec(QStringLiteral("INSERT INTO ijumei (行No, 品名) VALUES (?, '追加')"), {orders::LineNoText(i)});
    EXPECT_FALSE(d.doPost());
    EXPECT_TRUE(p.lastText().startsWith(QStringLiteral("明細行は99行までです"))) << p.lastText().toStdString();
    EXPECT_EQ(d.mode(), ModeEdit);
    EXPECT_EQ(home.storedLines("00000002").size(), 1);
    // Appending beyond 99 in the screen is refused too.
    home.db().exec(QStringLiteral("DELETE FROM ijumei WHERE CAST(行No AS INTEGER)>99"));
    p.clear();
    SlipProbe(d).AppendLineCommand();
    EXPECT_EQ(p.lastText(), QStringLiteral("明細行は99行までです"));
    d.doCancel();
    EXPECT_EQ(SlipProbe(d).work().lineCount(), 2);
}

TEST(TfDJuden, EdgeCasesOfOrdererAndProduct)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    // The orderer of the slip shown was deleted: 新規2 keeps the code with a blank name.
    home.db().exec(QStringLiteral("DELETE FROM mtokui WHERE 得意先CODE='00000001'"));
    SlipProbe(d).NewForShownOrderer();
    ASSERT_EQ(d.mode(), ModeNew);
    EXPECT_EQ(shown(d, "得意先CODE"), QStringLiteral("00000001"));
    EXPECT_EQ(shown(d, "得意先名"), QString());
    // A code that does not exist stays as typed; the name and address blank.
    enter(d, "得意先CODE", QStringLiteral("777"));
    EXPECT_EQ(shown(d, "得意先CODE"), QStringLiteral("777"));
    EXPECT_EQ(shown(d, "住所1"), QString());
    // A product number not in the master: kept, the rest blank; the slip saves with it.
    enter(d, "品番", QStringLiteral("Z%_'9"));
    EXPECT_EQ(shown(d, "品番"), QStringLiteral("Z%_'9"));
    EXPECT_EQ(shown(d, "品名"), QString());
    enter(d, "品名", QStringLiteral("手書きの品"));
    // A prefix with % and _ is taken literally: "50%_" finds exactly the one product.
    SlipProbe(d).GoToLine(1);
    enter(d, "品番", QStringLiteral("50%_"));
    EXPECT_EQ(shown(d, "品名"), QStringLiteral("特売'品"));
    // The header marks.
    SlipProbe(d).ToggleTransferPrinted();
    SlipProbe(d).ToggleStatementPrinted();
    EXPECT_EQ(shown(d, "印刷"), QString());    // the line's label mark
    EXPECT_TRUE(d.doPost()) << p.texts().join(u'|').toStdString();
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 印刷||明細印刷||得意先CODE FROM djuden WHERE 伝票No='00000003'")),
              QStringLiteral("○○777"));
    EXPECT_EQ(home.storedLines("00000003"), (QStringList{"0000000301:手書きの品", "0000000302:特売'品"}));
    d.reject();
}

// The discount commands cut the total to a full hundred, five hundred or thousand yen: a
// total of 12,745 gives three different discounts.
TEST(TfDJuden, DiscountsCutTheTotalToAFullHundredFiveHundredOrThousand)
{
    SlipHome home;
    store::setSystemValueByName(home.db(), QStringLiteral("消費税率"), 0);
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    d.doNew();
    SlipProbe(d).work().setValues("01", {{QStringLiteral("品名"), QStringLiteral("柿")},
                              {QStringLiteral("単価"), 12000},
                              {QStringLiteral("数量"), 1},
                              {QStringLiteral("送料"), 745}});
    d.query().field(QStringLiteral("内金")).setValue(100);
    struct Case {
        int below;
        qint64 discount, billed;
    };
    for (const Case &c : {Case{100, 45, 12600}, Case{500, 245, 12400}, Case{1000, 745, 11900}, Case{0, 0, 12645}}) {
        SCOPED_TRACE(c.below);
        SlipProbe(d).Discount(c.below);
        EXPECT_EQ(d.query().field(QStringLiteral("合計金額")).asInt64(), 12745);
        EXPECT_EQ(d.query().field(QStringLiteral("値引金額")).asInt64(), c.discount);
        EXPECT_EQ(d.query().field(QStringLiteral("請求金額")).asInt64(), c.billed);
    }
    d.doCancel();
    d.reject();
}

TEST(TfDJuden, CancelDeleteCopyAndJump)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    // A new slip cancelled uses no number.
    d.doNew();
    d.doCancel();
    EXPECT_EQ(home.slipCounter(), 2);
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000002"));
    // An edit cancelled drops the work table's changes.
    d.doEdit();
    SlipProbe(d).work().setValue("01", QStringLiteral("品名"), QStringLiteral("変更"));
    d.doCancel();
    EXPECT_EQ(SlipProbe(d).work().value("01", QStringLiteral("品名")).toString(), QStringLiteral("りんご"));
    // A copy: orderer, memo, discount and lines with marks and dates blank; a new number at saving.
    home.db().exec(QStringLiteral("UPDATE djumei SET 発送予定日='2026-11-10' WHERE 伝票No='00000001'"));
    SlipProbe(d).CopySlip(QStringLiteral("00000001"));
    ASSERT_EQ(d.mode(), ModeNew);
    EXPECT_EQ(shown(d, "得意先名"), QStringLiteral("山田太郎"));
    EXPECT_EQ(SlipProbe(d).work().value("01", QStringLiteral("印刷")).toString(), QString());
    EXPECT_TRUE(SlipProbe(d).work().value("01", QStringLiteral("発送日")).isNull());
    EXPECT_TRUE(SlipProbe(d).work().value("01", QStringLiteral("発送予定日")).isNull());
    EXPECT_TRUE(SlipProbe(d).work().value("02", QStringLiteral("発送予定日")).isNull());
    EXPECT_TRUE(d.doPost());
    EXPECT_EQ(home.storedLines("00000003").size(), 2);
    // The orderer's slips grid jumps to another slip after the question.
    EXPECT_EQ(SlipProbe(d).ordererSlips().recordCount(), 3);
    SlipProbe(d).JumpToSlip(QStringLiteral("00000001"));
    EXPECT_EQ(p.lastText(), QStringLiteral("指定の伝票へ移動します"));
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000001"));
    SlipProbe(d).JumpToSlip(QStringLiteral("00000001"));
    EXPECT_EQ(p.lastText(), QStringLiteral("現在表示中の伝票です。"));
    // Deleting the last slip shows the one before it; lines go with the header.
    d.navButton(RecordScreen::NavLast)->click();
    p.answer(true);
    d.doDelete();
    EXPECT_EQ(p.lastText(), QStringLiteral("★☆★この受注伝票を削除★☆★"));
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000002"));
    EXPECT_TRUE(home.storedLines("00000003").isEmpty());
    d.reject();
}

TEST(TfDJuden, TelephoneFindsTheOrdererAndOpeningRequests)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    d.OpenRequest = TfDJuden::OpenNewForCustomer;
    d.RequestCode = QStringLiteral("3");
    showActive(d);
    ASSERT_EQ(d.mode(), ModeNew);
    EXPECT_EQ(shown(d, "得意先名"), QStringLiteral("佐藤次郎"));
    // Two customers share the number: the selection by telephone lists them; the second is taken.
    onModal<TfMTokuiSelMain>([](TfMTokuiSelMain &sel) {
        EXPECT_EQ(sel.query().recordCount(), 2);
        sel.query().last();
        sel.takeCurrent();
    });
    enter(d, "電話番号", QStringLiteral("03-1111-2222"));
    EXPECT_EQ(shown(d, "得意先名"), QStringLiteral("山田花子"));
    EXPECT_EQ(shown(d, "得意先CODE"), QStringLiteral("00000002"));
    // F4 on the product number opens its popup.
    ensureActive(edit(d, "品番"));
    edit(d, "品番")->setFocus();
    QTest::keyClick(edit(d, "品番"), Qt::Key_F4);
    QMenu *m = SlipProbe(d).popupFor(SlipProbe(d).field(QStringLiteral("品番")));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible());
    m->close();
    // Ctrl+Shift+F1 shows the hidden search keys.
    EXPECT_FALSE(SlipProbe(d).field(QStringLiteral("送先電話F"))->isVisible());
    SlipProbe(d).ShowHiddenFields();
    EXPECT_TRUE(SlipProbe(d).field(QStringLiteral("送先電話F"))->isVisible());
    p.answer(false);    // not saved ...
    p.answer(true);     // ... but closed
    d.reject();
    EXPECT_EQ(d.OpenRequest, TfDJuden::OpenNormal);
    // A copy request on opening; the hidden fields are hidden again.
    d.OpenRequest = TfDJuden::OpenCopySlip;
    d.RequestSlipNo = QStringLiteral("00000001");
    showActive(d);
    EXPECT_EQ(d.mode(), ModeNew);
    EXPECT_EQ(SlipProbe(d).work().lineCount(), 2);
    EXPECT_FALSE(SlipProbe(d).field(QStringLiteral("送先電話F"))->isVisible());
    EXPECT_FALSE(SlipProbe(d).field(QStringLiteral("電話番号F"))->isVisible());
    p.answer(false);
    p.answer(true);
    d.reject();
}
