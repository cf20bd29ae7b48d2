// The order slip's commands that run other screens: slip search, shipping labels of the slip
// and of one line, the payment mark (simple and advanced) and the print-waiting list.
#include "documents/carrier_layouts.h"
#include "documents/tf_prn_okurijou.h"
#include "print_fixture.h"
#include "orders/tf_djuden.h"
#include "shipping/tf_print_waiting.h"
#include "slip_fixture.h"
#include "store/company_settings.h"
#include "slip_probe.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

using namespace minori;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }
QString shown(TfDJuden &d, const char *field) { return static_cast<QLineEdit *>(SlipProbe(d).field(u8(field)))->text(); }
// A header column of the slip shown (the line area has fields of the same names).
QString head(TfDJuden &d, const char *column) { return d.query().field(u8(column)).asString(); }

// Puts the real screens back after a test replaced some of them.
struct ScreensGuard {
    TfDJuden::OtherScreens saved = TfDJuden::otherScreens();
    ~ScreensGuard() { TfDJuden::otherScreens() = saved; }
};

// Browses the slips from the first one.
void openOnFirst(TfDJuden &d)
{
    TfDJuden::RememberedSlipNo = QStringLiteral("00000001");
    showActive(d);
    ASSERT_EQ(shown(d, "伝票No"), QStringLiteral("00000001"));
}
} // namespace

TEST(TfDJudenScreenCommands, FindMovesToTheChosenSlipOnlyInBrowse)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    ScreensGuard guard;
    QStringList handedIn;
    QString answer = QStringLiteral("0000000");    // a prefix: the first slip beginning with it
    TfDJuden::otherScreens().findSlip = [&](QWidget *, const QString &shownNo) {
        handedIn << shownNo;
        return answer;
    };
    TfDJuden d;
    openOnFirst(d);
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000002"));
    ASSERT_TRUE(d.command(u8("検索"))->isEnabled());
    d.command(u8("検索"))->trigger();
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000001"));
    answer = QString();    // nothing chosen: the slip stays
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000002"));
    d.doFind();
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000002"));
    EXPECT_EQ(handedIn, (QStringList{"00000002", "00000002"}));
    d.doEdit();
    d.doFind();
    EXPECT_EQ(handedIn.size(), 2);
    d.doCancel();
    d.reject();
}

TEST(TfDJudenScreenCommands, LabelsOfSlipAndLineShowTheNewMarks)
{
    SlipHome home;
    home.db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 得意先名) VALUES ('00000003', '00000001', '山田太郎')"));
    ScopedRecordingPrompter p;
    ScreensGuard guard;
    QStringList calls;
    // The label screen marks the stored lines it printed.
    auto markPrinted = [&home](const QString &where, const QString &key) {
        home.db().exec(QStringLiteral("UPDATE djumei SET 印刷='○' WHERE %1=?").arg(where), {key});
    };
    TfDJuden::otherScreens().labelsForSlip = [&](QWidget *, const QString &slip) {
        calls << QStringLiteral("slip ") + slip;
        markPrinted(QStringLiteral("伝票No"), slip);
    };
    TfDJuden::otherScreens().labelsForLine = [&](QWidget *, const QString &key) {
        calls << QStringLiteral("line ") + key;
        markPrinted(QStringLiteral("伝行No"), key);
    };
    TfDJuden d;
    openOnFirst(d);
    ASSERT_TRUE(d.command(u8("送り状の印刷"))->isEnabled());
    SlipProbe(d).GoToLine(1);
    d.command(u8("送り状の印刷"))->trigger();
    EXPECT_EQ(SlipProbe(d).work().value("02", u8("印刷")).toString(), u8("○"));
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("02"));    // still on the line the user was on
    EXPECT_EQ(shown(d, "印刷"), u8("○"));
    // One line, from the line's label-mark popup, which is offered in browse.
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000002"));
    QAction *now = nullptr;
    for (QAction *a : SlipProbe(d).popupFor(SlipProbe(d).field(u8("印刷")))->actions())
        if (a->text() == u8("送り状　今すぐ印刷"))
            now = a;
    ASSERT_TRUE(now && now->isEnabled());
    now->trigger();
    EXPECT_EQ(SlipProbe(d).work().value("01", u8("印刷")).toString(), u8("○"));
    // A slip without stored lines has no line to print (its two blank lines were never stored).
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000003"));
    d.PrintLineLabelNow();
    EXPECT_EQ(p.lastText(), u8("未入力データ\r印刷できません。"));
    // Not while editing.
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000001"));
    d.doEdit();
    d.PrintSlipLabels();
    d.PrintLineLabelNow();
    d.doCancel();
    EXPECT_EQ(calls, (QStringList{"slip 00000001", "line 0000000201"}));
    d.reject();
}

// The real label screen is opened on the slip.
TEST(TfDJudenScreenCommands, SlipLabelsOpenTheLabelScreen)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    openOnFirst(d);
    bool opened = false;
    onModal<TfPrnOkurijou>([&opened](TfPrnOkurijou &w) {
        opened = true;
        w.reject();
    });
    d.PrintSlipLabels();
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000001"));
    d.reject();
}

TEST(TfDJudenScreenCommands, SimplePaymentMarkSetsAndClearsTheFormMarks)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    openOnFirst(d);
    SlipProbe(d).PaymentMark();    // browse: nothing
    EXPECT_TRUE(p.shown().empty());
    d.doEdit();
    struct Case {
        bool ok;
        const char *asked, *paid, *forms;
    };
    for (const Case &c : {Case{false, "入金しますか", "", ""}, Case{true, "入金しますか", "○", "○"},
                          Case{false, "入金を取消", "○", "○"}, Case{true, "入金を取消", "", ""}}) {
        p.answer(c.ok);
        SlipProbe(d).PaymentMark();
        EXPECT_EQ(p.lastText(), u8(c.asked));
        EXPECT_EQ(shown(d, "入金"), u8(c.paid)) << c.asked << c.ok;
        EXPECT_EQ(head(d, "印刷"), u8(c.forms));
        EXPECT_EQ(head(d, "明細印刷"), u8(c.forms));
    }
    p.answer(true);
    SlipProbe(d).PaymentMark();
    ASSERT_TRUE(d.doPost());
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 入金||印刷||明細印刷||IFNULL(入金日,'-') FROM djuden WHERE 伝票No='00000001'")),
              u8("○○○-"));    // the simple mark keeps the payment date as it was
    d.reject();
}

TEST(TfDJudenScreenCommands, AdvancedPaymentTakesTheDialogsValues)
{
    SlipHome home;
    store::setSystemValueByName(home.db(), u8("高度な入金処理"), true);
    home.db().exec(QStringLiteral("UPDATE djuden SET 印刷='○', 明細印刷='○' WHERE 伝票No='00000002'"));
    ScopedRecordingPrompter p;
    ScreensGuard guard;
    std::optional<PaymentChange> answer;
    QStringList asked;
    TfDJuden::otherScreens().askPayment = [&](QWidget *, store::Dataset &slip) {
        asked << slip.field(u8("伝票No")).asString();
        return answer;
    };
    TfDJuden d;
    openOnFirst(d);
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000002"));
    d.doEdit();
    SlipProbe(d).PaymentMark();    // cancelled on an unpaid slip: the form marks are cleared all the same
    EXPECT_EQ(shown(d, "入金"), QString());
    EXPECT_EQ(head(d, "印刷"), QString());
    EXPECT_EQ(head(d, "明細印刷"), QString());
    answer = PaymentChange{u8("○"), QStringLiteral("02"), u8("振込"), QStringLiteral("2026/12/05")};
    SlipProbe(d).PaymentMark();
    EXPECT_EQ(shown(d, "入金"), u8("○"));
    EXPECT_EQ(head(d, "印刷"), u8("○"));
    EXPECT_EQ(shown(d, "入金種別名"), u8("振込"));
    ASSERT_TRUE(d.doPost());
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 入金||入金種別code||入金種別名||入金年月||'|'||入金年||'|'||明細印刷 "
                                         "FROM djuden WHERE 伝票No='00000002'")),
              u8("○02振込2026/12|2026|○"));
    const QString paidOn = home.scalar(QStringLiteral("SELECT 入金日 FROM djuden WHERE 伝票No='00000002'"));
    EXPECT_EQ(QDate::fromString(paidOn.left(10).replace(QLatin1Char('/'), QLatin1Char('-')), Qt::ISODate),
              QDate(2026, 12, 5))
        << paidOn.toStdString();
    EXPECT_EQ(asked, (QStringList{"00000002", "00000002"}));
    EXPECT_TRUE(p.shown().empty());    // the dialog asks, not the slip
    d.reject();
}

// The real print-waiting list: the slip picked there is shown.
TEST(TfDJudenScreenCommands, PrintWaitingMovesToThePickedSlip)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    openOnFirst(d);
    ASSERT_TRUE(d.command(u8("印刷待"))->isEnabled());
    ASSERT_TRUE(d.command(u8("印刷待ち伝票の確認"))->isEnabled());
    onModal<TfPrintWaiting>([](TfPrintWaiting &w) {
        ASSERT_TRUE(w.query().locateExact(u8("伝票No"), QStringLiteral("00000002")));
        w.choose();
    });
    d.command(u8("印刷待"))->trigger();
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000002"));
    // Closed without a choice: the slip stays.
    onModal<TfPrintWaiting>([](TfPrintWaiting &w) { w.reject(); });
    d.command(u8("印刷待ち伝票の確認"))->trigger();
    EXPECT_EQ(shown(d, "伝票No"), QStringLiteral("00000002"));
    d.reject();
}

// Cash-on-delivery labels of one line: the questions, the marks and the record printed.
TEST(TfDJudenScreenCommands, CashOnDeliveryLabelAsksMarksAndPrints)
{
    SlipHome home;
    store::setSystemValueByName(home.db(), u8("ﾔﾏﾄ発店1"), QStringLiteral("012"));
    store::setSystemValueByName(home.db(), u8("ﾔﾏﾄ発店2"), QStringLiteral("345"));
    store::setSystemValueByName(home.db(), u8("電話番号"), QStringLiteral("03-1234-5678"));
    // Line 02 is a chilled gift with a requested date and time.
    home.db().exec(u8("UPDATE djumei SET クール区分='冷蔵', 配達時間帯='18-20', のし種別='03', のし名入れ='鈴木', "
                      "お届け希望日='2026-12-24' WHERE 伝行No='0000000102'"));
    ScopedRecordingPrompter p;
    test::RecordingJobs jobs;
    TfDJuden d;
    openOnFirst(d);
    ASSERT_TRUE(d.command(u8("宅急便代引（コレクト）の印刷"))->isEnabled());
    // Line 02 goes to another customer than the orderer; declined at the last question.
    SlipProbe(d).GoToLine(1);
    p.answer(true);
    p.answer(false);
    d.command(u8("宅急便代引（コレクト）の印刷"))->trigger();
    EXPECT_EQ(p.texts(), (QStringList{u8("この明細の送先は注文主と違うようですが、印刷しますか"),
                                      u8("選択中の明細行で宅急便代引（コレクト）を印刷します。\r行No:02\r品名:りんご\r"
                                         "送先:鈴木一郎\r料金:4,588")}));
    EXPECT_EQ(SlipProbe(d).work().value("02", u8("印刷")).toString(), QString());
    EXPECT_TRUE(jobs.specs.isEmpty());
    p.clear();
    d.PrintCodLabel(false);
    EXPECT_EQ(SlipProbe(d).work().value("02", u8("印刷")).toString(), u8("○"));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 印刷 FROM djumei WHERE 伝行No='0000000102'")), u8("○"));
    ASSERT_EQ(jobs.specs.size(), 1);
    const OkurijouData &yamato = layoutByName(u8("ヤマト伝票代引"))->data();
    EXPECT_EQ(yamato.recipientName, u8("鈴木一郎"));
    EXPECT_EQ(yamato.slipReference, QStringLiteral("00000001-02"));
    EXPECT_EQ(yamato.amount, 4588);
    EXPECT_EQ(yamato.coolKind + u'/' + yamato.deliverySlot + u'/' + yamato.date2 + u'/' + yamato.noshiKind + yamato.noshiName,
              u8("冷蔵/18-20/2026/12/24/御歳暮鈴木"));
    EXPECT_EQ(yamato.yamatoOffice1 + yamato.yamatoOffice2 + yamato.companyPhoneDigits, QStringLiteral("0123450312345678"));
    // Printed already: asked first; declining ends it.
    p.clear();
    p.answer(false);
    d.PrintCodLabel(true);
    EXPECT_EQ(p.texts(), (QStringList{u8("この明細は印刷済です。再度印刷しますか")}));
    // The Pelican form, for a line of the orderer's own address.
    home.db().exec(QStringLiteral("UPDATE djumei SET 送先CODE='00000001' WHERE 伝行No='0000000201'"));
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000002"));
    p.clear();
    d.PrintCodLabel(true);
    ASSERT_FALSE(p.texts().isEmpty());    // only the last question (the print tool may add its own notes)
    EXPECT_TRUE(p.texts().first().startsWith(u8("選択中の明細行でペリカン便代引を印刷します。"))) << p.texts().first().toStdString();
    ASSERT_EQ(jobs.specs.size(), 2);
    EXPECT_EQ(layoutByName(u8("ペリカン便代引2009年"))->data().slipReference, QStringLiteral("00000002-01"));
    EXPECT_EQ(layoutByName(u8("ペリカン便代引2009年"))->data().amount, 1296);
    // A blank line.
    SlipProbe(d).GoToLine(1);
    d.PrintCodLabel(true);
    EXPECT_EQ(p.lastText(), u8("入力済みの明細行を指定して下さい。"));
    // A line added since the slip was saved: the error, no label, and nothing marked.
    d.doEdit();
    SlipProbe(d).work().setValue("02", u8("品名"), u8("みかん"));
    SlipProbe(d).GoToLine(1);
    p.clear();
    d.PrintCodLabel(false);
    EXPECT_EQ(p.lastText(), u8("エラー発生"));
    EXPECT_EQ(SlipProbe(d).work().value("02", u8("印刷")).toString(), QString());
    EXPECT_EQ(jobs.specs.size(), 2);
    d.doCancel();
    d.reject();
}

// The check list: the slip's lines in line order under a head naming the slip and orderer.
TEST(TfDJudenScreenCommands, CheckListPrintsTheSlipsLines)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    test::RecordingJobs jobs;
    TfDJuden d;
    openOnFirst(d);
    ASSERT_TRUE(d.command(u8("確認リストの印刷"))->isEnabled());
    d.command(u8("確認リストの印刷"))->trigger();
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(jobs.specs[0].layoutName, u8("A4横"));
    const auto pages = test::linesByPage(*jobs.log);
    ASSERT_EQ(pages.size(), 1);
    const QStringList rows = pages[0].values();
    EXPECT_EQ(rows.value(0), u8("確認リスト　伝票No:00000001   山田太郎 様")   // the name padded to 24 bytes
              + QString(13, u' ') + u8("    1/1"));
    const QString all = rows.join(u'|');
    EXPECT_LT(all.indexOf(u8("山田花子")), all.indexOf(u8("鈴木一郎")));    // line 01, then 02
    EXPECT_EQ(all.count(u8("りんご")), 2);
    EXPECT_FALSE(all.contains(u8("佐藤次郎")));                           // slip 00000002's line
    d.doEdit();
    d.PrintCheckList();    // not while editing
    EXPECT_EQ(jobs.specs.size(), 1);
    d.doCancel();
    d.reject();
}

TEST(TfDJudenScreenCommands, TransferFormOfTheSlipShowsItsMarkAndMessageTextsOpenInStatementMode)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    ScreensGuard guard;
    QStringList calls;
    // The form screen marks the slip it printed.
    TfDJuden::otherScreens().transferForms = [&](QWidget *, const QString &slip) {
        calls << QStringLiteral("forms ") + slip;
        home.db().exec(QStringLiteral("UPDATE djuden SET 印刷='○' WHERE 伝票No=?"), {slip});
    };
    TfDJuden::otherScreens().messageTexts = [&](QWidget *) { calls << QStringLiteral("texts"); };
    TfDJuden d;
    openOnFirst(d);
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000002"));
    ASSERT_TRUE(d.command(u8("振込用紙の印刷"))->isEnabled());
    d.command(u8("振込用紙の印刷"))->trigger();
    EXPECT_EQ(head(d, "伝票No"), QStringLiteral("00000002"));    // the same slip, read again
    EXPECT_EQ(head(d, "印刷"), u8("○"));
    ASSERT_TRUE(d.command(u8("通信文設定"))->isEnabled());
    d.command(u8("通信文設定"))->trigger();
    // Not while editing: the print menu is a browse menu.
    d.doEdit();
    d.PrintTransferForm();
    SlipProbe(d).EditMessageTexts();
    d.doCancel();
    EXPECT_EQ(calls, (QStringList{"forms 00000002", "texts"}));
    d.reject();
}
