#include "common/input_date.h"
#include "common/prompter.h"
#include "orders/tf_djuden.h"
#include "orders/tf_teiki.h"
#include "slip_fixture.h"
#include "today_span.h"
#include "slip_probe.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace minori;

namespace {
// Two customers buy on 2026-12-01, one on 2027-01-15; 佐藤次郎 has no date.
struct TeikiHome : SlipHome {
    TeikiHome()
    {
        db().exec(QStringLiteral("UPDATE mtokui SET 定期購入日='2026-12-01' WHERE 得意先CODE IN ('00000001','00000002')"));
        db().exec(QStringLiteral("UPDATE mtokui SET 定期購入日='2027-01-15' WHERE 得意先CODE='00000012'"));
        db().exec(QStringLiteral("UPDATE mtokui SET 定期購入日='1899-12-31' WHERE 得意先CODE='00000003'"));
        db().exec(QStringLiteral("UPDATE system SET 定期購入確認日=NULL"));
    }
};

QStringList listed(store::Dataset &set, const char *column)
{
    QStringList out;
    for (int r = 1; r <= set.recordCount(); ++r) {
        set.setRecNo(r);
        out << set.field(QString::fromUtf8(column)).asString();
    }
    return out;
}

QString slipShown(TfDJuden &d, const char *field)
{
    return static_cast<QLineEdit *>(SlipProbe(d).field(QString::fromUtf8(field)))->text();
}
} // namespace

TEST(TfTeiki, ListsDatesAndCustomersAndNarrowsToAChosenDate)
{
    TeikiHome home;
    ScopedRecordingPrompter p;
    const TodaySpan today;    // midnight may pass while the screen opens
    TfTeiki t;
    showActive(t);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("定期購入者"));
    EXPECT_TRUE(t.dateField()->text().isEmpty());
    EXPECT_EQ(today.masked(t.todayLabel()->text(), QStringLiteral("yyyy/MM/dd")), QStringLiteral("今日：<today>"));
    // No date chosen: every customer with a date after 1900, in date order.
    EXPECT_EQ(t.countLabel()->text(), QStringLiteral("人数 3"));
    EXPECT_EQ(t.dates().recordCount(), 2);
    EXPECT_EQ(t.dates().field(QStringLiteral("人数")).asInteger(), 2);
    t.customers().first();
    EXPECT_EQ(t.customers().field(QStringLiteral("得意先名")).asString(), QStringLiteral("山田太郎"));
    // The customer's slips, the newest current, and the memo.
    EXPECT_EQ(t.slips().recordCount(), 2);
    EXPECT_EQ(t.slips().field(QStringLiteral("伝票No")).asString(), QStringLiteral("00000002"));
    EXPECT_EQ(t.memo()->toPlainText(), QStringLiteral("よく電話をくださる"));
    EXPECT_EQ(listed(t.customers(), "得意先CODE").last(), QStringLiteral("00000012"));
    EXPECT_EQ(t.slips().recordCount(), 0);   // moving to a customer shows that customer's slips

    // Enter on the second date narrows to it.
    t.dates().last();
    t.datesGrid()->setFocus();
    QTest::keyClick(t.datesGrid(), Qt::Key_Return);
    EXPECT_EQ(t.dateField()->text(), QStringLiteral("2027/01/15"));
    EXPECT_EQ(listed(t.customers(), "得意先CODE"), QStringList{QStringLiteral("00000012")});
    EXPECT_EQ(t.countLabel()->text(), QStringLiteral("人数 1"));

    // A date nobody has, picked in the date dialog: the message and an empty list.
    onModal<TfInputDate>([](TfInputDate &dlg) {
        dlg.calendar()->setSelectedDate(QDate(2026, 12, 24));
        dlg.accept();
    });
    t.button(QStringLiteral("▼"))->click();
    EXPECT_EQ(t.dateField()->text(), QStringLiteral("2026/12/24"));
    EXPECT_EQ(p.lastText(), QStringLiteral("その指定日の定期購入はありません。"));
    EXPECT_EQ(t.countLabel()->text(), QStringLiteral("人数 0"));
    EXPECT_EQ(t.slips().recordCount(), 0);
    // Without a customer, a new slip or a copy is refused with a message.
    t.button(QStringLiteral("伝票新規"))->click();
    EXPECT_EQ(p.lastText(), QStringLiteral("顧客Noがありません"));
    t.button(QStringLiteral("伝票複写"))->click();
    EXPECT_EQ(p.lastText(), QStringLiteral("データがありません。\r複写する伝票を選択してください。"));
    // "解除" lists everyone again.
    t.button(QStringLiteral("解除"))->click();
    EXPECT_EQ(t.countLabel()->text(), QStringLiteral("人数 3"));
    t.reject();
}

TEST(TfTeiki, ChosenDateSurvivesClosingAndANewStart)
{
    TeikiHome home;
    ScopedRecordingPrompter p;
    {
        TfTeiki t;
        showActive(t);
        t.dates().first();
        t.button(QStringLiteral("絞込"))->click();
        EXPECT_EQ(t.countLabel()->text(), QStringLiteral("人数 2"));
        t.button(QStringLiteral("閉じる"))->click();
    }
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 定期購入確認日 FROM system")), QStringLiteral("2026-12-01"));
    // A screen made anew, as at the next start, offers the date again.
    TfTeiki again;
    EXPECT_EQ(again.chosenDate(), QDate(2026, 12, 1));
    showActive(again);
    EXPECT_EQ(again.dateField()->text(), QStringLiteral("2026/12/01"));
    EXPECT_EQ(again.dates().field(QStringLiteral("人数")).asInteger(), 2);
    again.button(QStringLiteral("解除"))->click();
    again.reject();
    EXPECT_TRUE(home.scalar(QStringLiteral("SELECT 定期購入確認日 FROM system")).isEmpty());
    EXPECT_TRUE(p.shown().empty()) << p.texts().join(u'|').toStdString();
}

// New slip for the customer, a copy of a slip saved on the slip screen, and the slip itself.
TEST(TfTeiki, StartsSlipsOnTheOrderSlipScreen)
{
    TeikiHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    TfTeiki t;
    t.setSlipScreen(&d);
    showActive(t);
    t.customers().locateExact(QStringLiteral("得意先CODE"), QStringLiteral("00000012"));
    onModal<TfDJuden>([&p](TfDJuden &s) {
        EXPECT_EQ(s.mode(), ModeNew);
        EXPECT_EQ(slipShown(s, "得意先CODE"), QStringLiteral("00000012"));
        EXPECT_EQ(slipShown(s, "得意先名"), QStringLiteral("鈴木一郎"));
        EXPECT_EQ(slipShown(s, "住所1"), QStringLiteral("東京都千代田区"));
        p.answer(false);    // closed without saving
        p.answer(true);
        s.reject();
    });
    t.button(QStringLiteral("伝票新規"))->click();
    EXPECT_EQ(p.shown().front().text, QStringLiteral("顧客No=00000012\r顧客名=鈴木一郎\r新規伝票を作成しますか？"));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden")), QStringLiteral("2"));   // closed unsaved

    // The copy of slip 00000001, saved: listed as the customer's newest slip afterwards.
    t.customers().locateExact(QStringLiteral("得意先CODE"), QStringLiteral("00000001"));
    t.slips().first();
    p.clear();
    onModal<TfDJuden>([](TfDJuden &s) {
        EXPECT_EQ(s.mode(), ModeNew);
        EXPECT_EQ(SlipProbe(s).work().lineCount(), 2);
        EXPECT_TRUE(s.doPost());
        s.reject();
    });
    t.button(QStringLiteral("伝票複写"))->click();
    EXPECT_EQ(p.shown().front().text, QStringLiteral("伝票No=00000001\r複写しますか？"));
    EXPECT_EQ(t.slips().recordCount(), 3);
    EXPECT_EQ(t.slips().field(QStringLiteral("伝票No")).asString(), QStringLiteral("00000003"));
    EXPECT_EQ(home.storedLines("00000003").size(), 2);

    // "伝票参照" opens the slip screen on the slip chosen.
    t.slips().first();
    onModal<TfDJuden>([](TfDJuden &s) {
        EXPECT_EQ(s.mode(), ModeBrowse);
        EXPECT_EQ(slipShown(s, "伝票No"), QStringLiteral("00000001"));
        s.reject();
    });
    t.button(QStringLiteral("伝票参照"))->click();
    EXPECT_EQ(t.slips().field(QStringLiteral("伝票No")).asString(), QStringLiteral("00000001"));

    // Declining the question opens nothing.
    p.clear();
    p.answer(false);
    t.button(QStringLiteral("伝票複写"))->click();
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden")), QStringLiteral("3"));
    t.reject();
}

TEST(TfTeiki, CustomerScreenReturnsToTheSavedCustomer)
{
    TeikiHome home;
    ScopedRecordingPrompter p;
    TfTeiki t;
    QStringList asked;
    t.setCustomerEditor([&](const QString &code) {
        asked << code;
        // The customer moved their date on the customer screen.
        home.db().exec(QStringLiteral("UPDATE mtokui SET 定期購入日='2028-01-01' WHERE 得意先CODE=?"), {code});
        return code;
    });
    showActive(t);
    t.customers().first();
    t.customersGrid()->setFocus();
    QTest::keyClick(t.customersGrid(), Qt::Key_Return);
    EXPECT_EQ(asked, QStringList{QStringLiteral("00000001")});
    EXPECT_EQ(t.dates().recordCount(), 3);
    EXPECT_EQ(t.customers().field(QStringLiteral("得意先CODE")).asString(), QStringLiteral("00000001"));
    EXPECT_EQ(t.customers().recNo(), 3);   // now the latest date
    EXPECT_EQ(t.slips().recordCount(), 2);
    t.reject();
}
