// The order slip never shows, keeps or marks what is not there: a line with money but no
// product is refused, not dropped; the cash-on-delivery label marks the parcel it printed and
// only once it went out; an engine error leaves no other slip's lines behind; closing a slip
// being entered asks.
#include "documents/carrier_layouts.h"
#include "fault_vfs.h"
#include "orders/line_sort.h"
#include "orders/tf_djuden.h"
#include "print_fixture.h"
#include "slip_fixture.h"
#include "store/company_settings.h"
#include "store/custom_number.h"
#include "today_span.h"
#include "slip_probe.h"
#include "slip_typing.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace minori;
using minori::slip_typing::focusedName;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }
QString shown(TfDJuden &d, const char *field) { return static_cast<QLineEdit *>(SlipProbe(d).field(u8(field)))->text(); }

void openOn(TfDJuden &d, const char *slip)
{
    TfDJuden::RememberedSlipNo = u8(slip);
    showActive(d);
    ASSERT_EQ(shown(d, "伝票No"), u8(slip));
}
} // namespace

// A priced line without product number and name is neither empty nor storable: 決定 stops at
// the first such line, its 品名 in front of the user; the totals only ever hold stored lines.
TEST(SlipTruth, MoneyWithoutAProductIsRefusedAtTheFirstSuchLine)
{
    struct Case {
        const char *column;
        int value;
    };
    for (const Case &c : {Case{"単価", 1500}, Case{"数量", 2}, Case{"送料", 700}}) {
        SCOPED_TRACE(c.column);
        SlipHome home;
        ScopedRecordingPrompter p;
        TfDJuden d;
        openOn(d, "00000001");
        d.doEdit();
        SlipProbe(d).AppendLineCommand();
        SlipProbe(d).AppendLineCommand();    // lines 03 and 04: 03 stays blank, 04 carries money only
        SlipProbe(d).work().setValue("04", u8(c.column), c.value);
        SlipProbe(d).GoToLine(0);
        EXPECT_FALSE(d.doPost());
        EXPECT_EQ(p.lastText(), u8("行No 04: 品番か品名を入力してください"));
        EXPECT_EQ(d.mode(), ModeEdit);
        EXPECT_EQ(SlipProbe(d).currentLineNo(), u8("04"));
        QApplication::processEvents();
        EXPECT_EQ(focusedName(), u8("line_品名"));
        EXPECT_EQ(home.storedLines("00000001"), (QStringList{u8("0000000101:りんご"), u8("0000000102:りんご")}));
        // Named, it is stored with the others; the blank line 03 is dropped; the header's
        // totals are the sums of the stored lines.
        SlipProbe(d).work().setValue("04", u8("品名"), u8("手書きの品"));
        EXPECT_TRUE(d.doPost()) << p.texts().join(u'|').toStdString();
        EXPECT_EQ(home.storedLines("00000001"),
                  (QStringList{u8("0000000101:りんご"), u8("0000000102:りんご"), u8("0000000103:手書きの品")}));
        EXPECT_EQ(home.scalar(u8("SELECT (h.本体価格 - (SELECT IFNULL(SUM(金額),0) FROM djumei WHERE 伝票No=h.伝票No)) || '/' || "
                                 "(h.送料 - (SELECT IFNULL(SUM(送料),0) FROM djumei WHERE 伝票No=h.伝票No)) "
                                 "FROM djuden h WHERE 伝票No='00000001'")),
                  u8("0/0"));
        d.reject();
    }
}

// The work table's own operations keep such a line too: the history copy removes only empty
// lines, the line sort renumbers without dropping any.
TEST(SlipTruth, EmptyLineRemovalAndSortKeepLinesWithMoney)
{
    SlipHome home;
    orders::SlipWork w(home.db());
    w.ClearLines();
    w.AppendLine();
    w.setValue("02", u8("送料"), 500);
    w.setValue("03", u8("品名"), u8("柿"));
    orders::LineSort sort(home.db());
    sort.Begin();
    sort.Number("03");
    sort.Apply();
    EXPECT_EQ(w.lineCount(), 3);
    w.RemoveEmptyLines();
    EXPECT_EQ(w.lineCount(), 2);
    EXPECT_EQ(w.firstUnnamedMoneyLine(), std::optional<QString>(u8("03")));
    EXPECT_EQ(w.filledLineCount(), 2);
}

// The cash-on-delivery label finds the stored parcel by the key the work line was loaded
// from: after a line was deleted while editing, the parcel printed is the one marked.
TEST(SlipTruth, CashOnDeliveryMarksTheStoredLineItPrinted)
{
    SlipHome home;
    home.db().exec(u8("UPDATE djumei SET 印刷='' WHERE 伝票No='00000001'"));
    store::setSystemValueByName(home.db(), u8("自社名"), u8("実り農園"));
    store::setSystemValueByName(home.db(), u8("郵便番号"), u8("390-0001"));
    store::setSystemValueByName(home.db(), u8("住所1"), u8("長野県松本市"));
    store::setSystemValueByName(home.db(), u8("電話番号"), u8("0263-11-2222"));
    ScopedRecordingPrompter p;
    test::RecordingJobs jobs;
    TfDJuden d;
    openOn(d, "00000001");
    d.doEdit();
    SlipProbe(d).GoToLine(0);
    SlipProbe(d).DeleteLineCommand();    // line 01 goes: the parcel to 鈴木一郎 (stored as 02) is now line 01
    ASSERT_EQ(SlipProbe(d).work().value("01", u8("発送先名")).toString(), u8("鈴木一郎"));
    SlipProbe(d).GoToLine(0);
    d.PrintCodLabel(false);
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(home.scalar(u8("SELECT 伝行No || 印刷 FROM djumei WHERE 印刷='○'")), u8("0000000102○"));
    EXPECT_EQ(SlipProbe(d).work().value("01", u8("印刷")).toString(), u8("○"));
    const OkurijouData &yamato = layoutByName(u8("ヤマト伝票代引"))->data();
    EXPECT_EQ(yamato.slipReference, u8("00000001-02"));
    // The company is the sender.
    EXPECT_EQ(QStringList({yamato.senderName, yamato.senderPostal, yamato.senderAddress1, yamato.senderPhone}),
              QStringList({u8("実り農園"), u8("390-0001"), u8("長野県松本市"), u8("0263-11-2222")}));
    EXPECT_EQ(yamato.companyPhoneDigits, u8("0263112222"));
    // A line never stored: refused before anything is marked or printed.
    SlipProbe(d).AppendLineCommand();
    SlipProbe(d).work().setValue("02", u8("品名"), u8("みかん"));
    SlipProbe(d).GoToLine(1);
    p.clear();
    d.PrintCodLabel(true);
    EXPECT_EQ(p.lastText(), u8("エラー発生"));
    EXPECT_EQ(SlipProbe(d).work().value("02", u8("印刷")).toString(), QString());
    EXPECT_EQ(jobs.specs.size(), 1);
    d.doCancel();
    d.reject();
}

// A label that did not go out (no job, an amount the form cannot take) marks nothing; the
// amount is never cut down to fit a smaller number.
TEST(SlipTruth, CashOnDeliveryMarksNothingWhenTheLabelDidNotGoOut)
{
    SlipHome home;
    home.db().exec(u8("UPDATE djumei SET 印刷='' WHERE 伝票No='00000001'"));
    ScopedRecordingPrompter p;
    test::RecordingJobs jobs;
    TfDJuden d;
    openOn(d, "00000001");
    auto marks = [&home] { return home.scalar(u8("SELECT GROUP_CONCAT(IFNULL(印刷,''), ',') FROM djumei WHERE 伝票No='00000001'")); };
    // No printer for the form: the job never opens.
    home.db().exec(u8("DELETE FROM printer WHERE 名称='ヤマト伝票代引'"));
    d.PrintCodLabel(false);
    EXPECT_EQ(p.lastText(), u8("プリンターの設定がありません[ヤマト伝票代引]"));
    EXPECT_EQ(marks(), u8(","));
    EXPECT_EQ(SlipProbe(d).work().value("01", u8("印刷")).toString(), QString());
    // 4,294,968,296 yen would be 1,000 as a 32-bit number: refused, not printed as 1,000.
    home.db().exec(u8("UPDATE djuden SET 請求金額=4294968296 WHERE 伝票No='00000001'"));
    d.query().refresh();
    p.clear();
    d.PrintCodLabel(true);
    EXPECT_EQ(p.lastText(), u8("金額桁数オーバー"));
    EXPECT_TRUE(jobs.specs.isEmpty());
    EXPECT_EQ(marks(), u8(","));
    d.reject();
}

// "送り状 印刷 済" sets the shipping date only where it is not entered on its own screen
// (customisation 1).
TEST(SlipTruth, PrintedMarkSetsTheShippingDateExceptForCustomisationOne)
{
    for (int custom : {0, 1}) {
        SCOPED_TRACE(custom);
        SlipHome home;
        home.db().exec(u8("UPDATE mcustom SET カスタムNO=?"), {custom});
        if (home.scalar(u8("SELECT COUNT(*) FROM mcustom")) == u8("0"))
            home.db().exec(u8("INSERT INTO mcustom (カスタムNO) VALUES (?)"), {custom});
        store::ForgetCustomNumber();
        ScopedRecordingPrompter p;
        const TodaySpan today;
        TfDJuden d;
        openOn(d, "00000001");
        d.doEdit();
        SlipProbe(d).GoToLine(1);
        SlipProbe(d).LabelMark(int(orders::SlipWork::LabelMark::Printed));
        EXPECT_EQ(SlipProbe(d).work().value("02", u8("印刷")).toString(), u8("○"));
        const QVariant date = SlipProbe(d).work().value("02", u8("発送日"));
        if (custom == 1)
            EXPECT_TRUE(date.isNull()) << date.toString().toStdString();
        else
            EXPECT_TRUE(today.holds(QDate::fromString(date.toString().left(10), u8("yyyy-MM-dd"))));
        d.doCancel();
        d.reject();
        store::ForgetCustomNumber();
    }
}

// An engine error while a slip is loaded leaves no other slip's lines under its header and
// no switch set: the slip shows no lines and stays read-only; the next move loads normally.
TEST(SlipTruth, AFailedLoadShowsNoLinesAndTheSlipStaysReadOnly)
{
    FaultVfs vfs;
    {
        SlipHome home;
        ScopedRecordingPrompter p;
        TfDJuden d;
        openOn(d, "00000002");
        ASSERT_EQ(shown(d, "発送先名"), u8("佐藤次郎"));
        vfs.failWrites(SQLITE_FULL);
        d.navButton(RecordScreen::NavPrior)->click();
        EXPECT_EQ(shown(d, "伝票No"), u8("00000001"));
        ASSERT_EQ(p.shown().size(), 1u);
        EXPECT_EQ(p.shown().front().title, u8("エラー"));
        EXPECT_TRUE(SlipProbe(d).linesInDoubt());
        EXPECT_FALSE(SlipProbe(d).lines().isOpen());
        EXPECT_EQ(shown(d, "発送先名"), QString());    // not 佐藤次郎 of the slip before
        vfs.heal();
        p.clear();
        d.doEdit();
        EXPECT_EQ(d.mode(), ModeBrowse);
        EXPECT_TRUE(p.lastText().startsWith(u8("この伝票の明細を読み込めませんでした。"))) << p.lastText().toStdString();
        // Moving on loads as ever.
        d.navButton(RecordScreen::NavNext)->click();
        d.navButton(RecordScreen::NavPrior)->click();
        EXPECT_FALSE(SlipProbe(d).linesInDoubt());
        EXPECT_EQ(SlipProbe(d).work().lineNumbers(), (QStringList{u8("01"), u8("02")}));
        EXPECT_EQ(shown(d, "発送先名"), u8("山田花子"));
        d.reject();
    }
}

// A command that fails half-way (the disk full while lines are inserted) is told once and
// leaves line upkeep on: leaving a line still recalculates it.
TEST(SlipTruth, AFailedLineCommandLeavesNoSwitchSet)
{
    FaultVfs vfs;
    {
        SlipHome home;
        ScopedRecordingPrompter p;
        TfDJuden d;
        openOn(d, "00000001");
        d.doEdit();
        ASSERT_TRUE(SlipProbe(d).lineUpkeep());
        SlipProbe(d).GoToLine(1);
        vfs.failWrites(SQLITE_FULL);
        QMenu *lineMenu = SlipProbe(d).popupFor(SlipProbe(d).field(u8("行No")));
        ASSERT_TRUE(lineMenu);
        lineMenu->actions().at(1)->trigger();    // "明細行挿入", through the screen's error handling
        vfs.heal();
        EXPECT_EQ(p.shown().back().title, u8("エラー"));
        EXPECT_TRUE(SlipProbe(d).lineUpkeep());
        EXPECT_EQ(SlipProbe(d).work().lineNumbers(), (QStringList{u8("01"), u8("02")}));
        SlipProbe(d).work().setValue("02", u8("数量"), 3);
        SlipProbe(d).GoToLine(0);
        EXPECT_EQ(SlipProbe(d).work().value("02", u8("金額")).toLongLong(), 3600);
        d.doCancel();
        d.reject();
    }
}

// Closing a slip being entered or edited asks: save, else discard, else back to it (keeping
// the mode and the field). "閉じる", Escape and the window's close button ask alike.
TEST(SlipTruth, ClosingASlipBeingEnteredAsks)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden::RememberedSlipNo.clear();
    TfDJuden d;
    showActive(d);
    const std::function<void()> ways[] = {
        [&d] { d.command(u8("閉じる"))->trigger(); },
        [&d] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [&d] { d.close(); },
    };
    for (const auto &close : ways) {
        d.doNew();
        ASSERT_EQ(d.mode(), ModeNew);
        auto *memo = static_cast<QLineEdit *>(SlipProbe(d).field(u8("メモ")));
        ensureActive(memo);
        memo->setFocus(Qt::TabFocusReason);
        p.clear();
        p.answer(false);    // not saved ...
        p.answer(false);    // ... nor dropped: back to the slip
        close();
        QApplication::processEvents();
        EXPECT_EQ(p.texts(), (QStringList{u8("入力中の伝票があります。\r保存して閉じますか"),
                                          u8("保存せずに閉じますか\r入力した内容は失われます。\r（キャンセルで伝票に戻ります）")}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.mode(), ModeNew);
        EXPECT_EQ(focusedName(), u8("メモ"));
        p.answer(false);
        p.answer(true);    // closed without saving
        close();
        QApplication::processEvents();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(home.slipCounter(), 2);
        showActive(d);
    }
    // Saved on closing: an edit reaches the store.
    d.doEdit();
    static_cast<QLineEdit *>(SlipProbe(d).field(u8("メモ")))->setText(u8("閉じて保存"));
    p.answer(true);    // saved and closed
    d.reject();
    EXPECT_FALSE(d.isVisible()) << p.texts().join(u'|').toStdString();
    EXPECT_EQ(home.scalar(u8("SELECT メモ FROM djuden WHERE 伝票No='00000002'")), u8("閉じて保存"));
}

// A quantity past what the column holds is told as too large, with the range, not as "not a
// number": typed key by key, the key that passes the range is refused so.
TEST(SlipTruth, AQuantityTooLargeIsToldWithItsRange)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    openOn(d, "00000001");
    d.doEdit();
    auto *quantity = static_cast<QLineEdit *>(SlipProbe(d).field(u8("数量")));
    ensureActive(quantity);
    quantity->setFocus(Qt::TabFocusReason);
    quantity->selectAll();
    typeText(quantity, u8("32768"));
    QApplication::processEvents();
    EXPECT_EQ(quantity->text(), u8("3276"));
    ASSERT_FALSE(p.shown().empty());
    EXPECT_TRUE(p.lastText().startsWith(u8("数量の値が大きすぎます。"))) << p.lastText().toStdString();
    EXPECT_TRUE(p.lastText().contains(u8("32767まで"))) << p.lastText().toStdString();
    d.doCancel();
    d.reject();
}
