// Picking order lines and printing their labels: labels per copy, one job each, marks and
// shipping dates, the messages, and what a failure leaves behind.
#include "dispatch_fixture.h"
#include "store/gift_columns.h"

#include <gtest/gtest.h>

using namespace minori;
using test::DispatchFixture;

namespace {

struct Dispatch : DispatchFixture {
    // The member is built after the DispatchFixture base, so db() already exists when the dispatch
    // is handed it.
    LabelDispatch d{db()};
    Dispatch()
    {
        // These three customer numbers are the senders and recipients the tests refer to; any
        // other number, such as 00000099, has no customer row.
        customer("00000001", "山田太郎");
        customer("00000002", "鈴木花子");
        customer("00000003", "佐藤一郎");
        // The dispatch takes the date as display text; the tests expect it stored in 発送日 as
        // 2026-12-24 and printed on labels as 2026/12/24.
        d.dateText = QStringLiteral("2026/12/24");
    }
};

} // namespace

TEST(LabelDispatch, PrintsEachPickedLinesCopiesOneJobEachAndMarksTheLines)
{
    Dispatch f;
    // The arguments are slip, line, sender, recipient and copies, and the line's key is the slip
    // followed by the line number, here 0000001001; this line asks for two copies.
    f.line("00000010", "01", "00000001", "00000002", 2);
    f.line("00000010", "02", "00000001", "00000003", 1);
    f.line("00000011", "01", "00000002", "00000001", 1);
    f.line("00000011", "02", "00000002", "00000003", 1);   // not picked
    // Listing for printing shows every unprinted line, four here, and picks none of them; picks
    // are made one key at a time.
    f.d.listFor(LabelMenu::Print);
    EXPECT_EQ(f.d.lines().recordCount(), 4);
    for (const char *k : {"0000001001", "0000001002", "0000001101"})
        f.pick(f.d, k);
    EXPECT_EQ(f.d.pickedCount(), 3);

    // Copies decide the job count: 2 + 1 + 1 gives four print jobs for three picked lines.
    const LabelDispatch::Result r = f.d.run(LabelMenu::Print);
    EXPECT_EQ(r.status, LabelDispatch::Result::Done);
    EXPECT_EQ(r.printed, 4);
    EXPECT_EQ(f.jobs.specs.size(), 4);
    // With no carrier set, the dispatch prints on the ヤマト伝票 layout.
    EXPECT_EQ(f.jobs.specs.first().layoutName, QStringLiteral("ヤマト伝票"));
    for (const char *k : {"0000001001", "0000001002", "0000001101"}) {
        EXPECT_EQ(f.col(k, "印刷"), QStringLiteral("○")) << k;
        EXPECT_EQ(f.col(k, "発送日"), QStringLiteral("2026-12-24")) << k;
    }
    // A line that was not picked keeps both its mark and its shipping date blank.
    EXPECT_EQ(f.col("0000001102", "印刷"), QString());
    EXPECT_EQ(f.col("0000001102", "発送日"), QString());
    // The run's lines stay listed with their marks and without a pick.
    EXPECT_EQ(f.d.lines().recordCount(), 3);
    // The run drops the picks of the lines it printed, so a second run would find nothing picked.
    EXPECT_EQ(f.d.pickedCount(), 0);
    EXPECT_EQ(f.d.lines().field("印刷").asString(), QStringLiteral("○"));
}

TEST(LabelDispatch, MarkPrintedAsksWithTheCountAndPrintsNothing)
{
    Dispatch f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.line("00000010", "02", "00000001", "00000003", 1);
    f.d.listFor(LabelMenu::MarkPrinted);
    f.pick(f.d, "0000001001");
    f.pick(f.d, "0000001002");

    // The confirmation is refused: the run reports Cancelled, writes nothing and leaves both picks
    // in place for the next try.
    f.prompts.answer(false);
    EXPECT_EQ(f.d.run(LabelMenu::MarkPrinted).status, LabelDispatch::Result::Cancelled);
    // The confirmation text puts the picked count after a carriage return.
    EXPECT_EQ(f.prompts.lastText(), QStringLiteral("送り状を印刷した事にします\r件数=2"));
    EXPECT_EQ(f.col("0000001001", "印刷"), QString());
    EXPECT_EQ(f.d.pickedCount(), 2);

    // This time the run marks both picked lines and dates them, but MarkPrinted queues no print
    // job at all.
    const LabelDispatch::Result r = f.d.run(LabelMenu::MarkPrinted);
    EXPECT_EQ(r.marked, 2);
    EXPECT_TRUE(f.jobs.specs.isEmpty());
    EXPECT_EQ(f.col("0000001002", "印刷"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001002", "発送日"), QStringLiteral("2026-12-24"));
}

TEST(LabelDispatch, ALineWhoseCustomerIsMissingStaysUnmarkedTheOthersPrint)
{
    Dispatch f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.line("00000010", "02", "00000099", "00000002", 1);   // no such sender
    f.line("00000010", "03", "00000001", "00000098", 1);   // no such recipient
    // Preselecting a slip picks each of its unprinted lines; customers are looked up only when the
    // run reaches a line, so all three count as picked.
    f.d.preselectSlip("00000010");
    EXPECT_EQ(f.d.pickedCount(), 3);
    // Each line whose sender or recipient is missing shows its own message naming that customer
    // number and is skipped, and the run goes on to the remaining lines.
    const LabelDispatch::Result r = f.d.run(LabelMenu::Print);
    EXPECT_EQ(r.printed, 1);
    EXPECT_EQ(r.marked, 1);
    EXPECT_EQ(f.col("0000001001", "印刷"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001002", "印刷"), QString());
    EXPECT_EQ(f.col("0000001003", "印刷"), QString());
    EXPECT_EQ(f.col("0000001003", "発送日"), QString());
    const QStringList errors = f.prompts.texts();
    EXPECT_TRUE(errors.contains(QStringLiteral("顧客マスターが見つかりません\r顧客番号=00000099")));
    EXPECT_TRUE(errors.contains(QStringLiteral("顧客マスターが見つかりません\r顧客番号=00000098")));
}

TEST(LabelDispatch, TheLabelRecordComesFromTheCustomersTheCompanyAndTheLine)
{
    Dispatch f;
    store::Database &db = f.db();
    store::setSystemValueByName(db, "自社名", QStringLiteral("みのり農園"));
    store::setSystemValueByName(db, "電話番号", QStringLiteral("(0266) 55-1234"));
    store::setSystemValueByName(db, "郵便番号", QStringLiteral("999-8877"));
    store::setSystemValueByName(db, "ﾔﾏﾄ発店1", QStringLiteral("123"));
    store::setSystemValueByName(db, "ﾔﾏﾄ発店2", QStringLiteral("456"));
    // Sender and recipient are the same customer, which is the case that the 送状送元送先同一時自社 setting
    // can turn into the company's name.
    f.line("00000010", "01", "00000001", "00000001", 1);                  // to himself
    f.line("00000010", "02", "00000001", "00000002", 1, {}, "2027-01-05"); // planned date
    f.line("00000010", "03", "00000002", "00000003", 1);
    QList<OkurijouData> printed;
    // Swapping printOne for a recorder captures each label record without opening a job, and
    // reporting Printed lets the lines be marked as usual.
    f.d.printOne = [&](CarrierLabel &, const OkurijouData &data) {
        printed << data;
        return LabelOutcome::Printed;
    };
    struct Case {
        bool sameIsCompany, printDate;
        QString sender1, date1, date2, date3;
    } cases[] = {
        {false, false, "山田太郎", "", "2027/01/05", ""},
        {true, true, "みのり農園", "2026/12/24", "2027/01/05", "2026/12/24"},
    };
    for (const Case &c : cases) {
        store::setSystemValueByName(db, "送状送元送先同一時自社", c.sameIsCompany ? 1 : 0);
        f.d.printDate = c.printDate;
        // Clearing the marks lets preselectSlip pick all three lines again on the second pass.
        f.db().exec("UPDATE djumei SET 印刷=NULL");
        printed.clear();
        f.d.preselectSlip("00000010");
        f.d.run(LabelMenu::Print);
        ASSERT_EQ(printed.size(), 3);
        EXPECT_EQ(printed[0].senderName, c.sender1);
        EXPECT_EQ(printed[0].recipientName, QStringLiteral("山田太郎"));
        EXPECT_EQ(printed[0].date, c.date1);
        EXPECT_EQ(printed[1].date, c.date2);
        EXPECT_EQ(printed[2].date, c.date3);
    }
    const OkurijouData &d = printed[2];
    EXPECT_EQ(d.senderName, QStringLiteral("鈴木花子"));
    EXPECT_EQ(d.recipientName, QStringLiteral("佐藤一郎"));
    EXPECT_EQ(d.recipientAddress1, QStringLiteral("佐藤一郎の住所"));
    EXPECT_EQ(d.recipientPostal, QStringLiteral("123-4567"));
    EXPECT_EQ(d.companyName, QStringLiteral("みのり農園"));
    EXPECT_EQ(d.companyPostal, QStringLiteral("999-8877"));
    // The phone number keeps only its digits: (0266) 55-1234 becomes 0266551234.
    EXPECT_EQ(d.companyPhoneDigits, QStringLiteral("0266551234"));
    EXPECT_EQ(d.yamatoOffice1, QStringLiteral("123"));
    EXPECT_EQ(d.yamatoOffice2, QStringLiteral("456"));
    EXPECT_EQ(d.itemName, QStringLiteral("林檎"));
    // The reference is built from the slip and line numbers with the slip's leading zeros dropped:
    // 00000010 and 03 give 10-03.
    EXPECT_EQ(d.slipReference, QStringLiteral("10-03"));
    EXPECT_EQ(d.amount, 0);
    EXPECT_EQ(d.timeSlot, 0);
}

TEST(LabelDispatch, TheLabelRecordCarriesTheLinesGiftDetails)
{
    Dispatch f;
    struct Case {
        const char *noshiKind, *noshiName, *date, *slot, *cool;   // as stored; date null when ""
        const char *wantKind, *wantDate, *wantCool;               // on the label
    } cases[] = {
        {"03", "山田", "2026-12-26", "18-20", "冷蔵", "御歳暮", "2026/12/26", "冷蔵"},
        {"99", "", "", "", "常温", "99", "", ""},    // an unknown kind keeps its code; 常温 is no mark
        {"", "", "", "19-21", "冷凍", "", "", "冷凍"},
        {"", "", "", "", "", "", "", ""},           // an old line: nothing set
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString no = QStringLiteral("%1").arg(++n, 2, 10, QLatin1Char('0'));
        f.line("00000010", no, "00000001", "00000002", 1);
        namespace g = store::col::line;
        // The column names come from store::col::line, and the row is found by 伝行No, the slip
        // followed by the line; an empty date in a case is written as NULL, not as empty text.
        f.db().exec(QStringLiteral("UPDATE djumei SET %1=?, %2=?, %3=?, %4=?, %5=? WHERE 伝行No=?")
                        .arg(g::noshiKind.name(), g::noshiName.name(), g::deliveryDate.name(), g::timeSlot.name(),
                             g::coolKind.name()),
                    {QString::fromUtf8(c.noshiKind), QString::fromUtf8(c.noshiName),
                     *c.date ? QVariant(QString::fromUtf8(c.date)) : QVariant(), QString::fromUtf8(c.slot),
                     QString::fromUtf8(c.cool), QStringLiteral("00000010") + no});
    }
    QList<OkurijouData> printed;
    f.d.printOne = [&](CarrierLabel &, const OkurijouData &data) {
        printed << data;
        return LabelOutcome::Printed;
    };
    f.d.preselectSlip("00000010");
    f.d.run(LabelMenu::Print);
    // Going by the cases, noshi kind 03 prints as 御歳暮, an unknown kind keeps its code, 常温 gives no
    // cool mark, and a stored 2026-12-26 is printed as 2026/12/26.
    ASSERT_EQ(printed.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Case &c = cases[i];
        EXPECT_EQ(printed[i].noshiKind, QString::fromUtf8(c.wantKind));
        EXPECT_EQ(printed[i].noshiName, QString::fromUtf8(c.noshiName));
        EXPECT_EQ(printed[i].date2, QString::fromUtf8(c.wantDate));
        EXPECT_EQ(printed[i].deliverySlot, QString::fromUtf8(c.slot));
        EXPECT_EQ(printed[i].coolKind, QString::fromUtf8(c.wantCool));
        EXPECT_EQ(printed[i].timeSlot, 0);   // the Yamato form finds its box from the slot
    }
    // The note puts のし: before the kind and adds the name after a space; a kind with no name gives
    // only the kind, and no kind gives an empty note.
    EXPECT_EQ(printed[0].noshiNote(), QStringLiteral("のし:御歳暮 山田"));
    EXPECT_EQ(printed[1].noshiNote(), QStringLiteral("のし:99"));
    EXPECT_EQ(printed[3].noshiNote(), QString());
}

TEST(LabelDispatch, NothingPickedNoCopiesAndCustomisationOneLeaveTheirLinesAsTheyWere)
{
    Dispatch f;
    // The sixth argument sets the mark, so this slip's only line is already printed.
    f.line("00000010", "01", "00000001", "00000002", 1, "○");
    f.line("00000011", "01", "00000001", "00000002", 0);
    f.line("00000011", "02", "00000001", "00000003", -1);
    f.line("00000011", "03", "00000001", "00000003", 1);
    // Text that is present but empty counts as unprinted, the same as NULL.
    f.db().exec("UPDATE djumei SET 印刷='' WHERE 伝行No='0000001103'");   // cleared with empty text: blank too
    // A slip whose lines are all printed: nothing picked, the printed line listed.
    f.d.preselectSlip("00000010");
    // The printed line is still listed, but preselectSlip picks nothing, so the run stops with
    // NothingPicked and its message.
    EXPECT_EQ(f.d.lines().recordCount(), 1);
    EXPECT_EQ(f.d.run(LabelMenu::Print).status, LabelDispatch::Result::NothingPicked);
    EXPECT_EQ(f.prompts.lastText(), QStringLiteral("送り状を印刷する選択がされていません"));

    // No copies: no label and no mark. Customisation 1: the shipping date is left alone.
    f.db().exec("UPDATE mcustom SET カスタムNO=1");
    f.db().exec("UPDATE djumei SET 発送日='2026-01-01' WHERE 伝票No='00000011'");
    f.d.preselectSlip("00000011");
    // Lines with zero and negative copies are picked along with the one-copy line; copies are
    // checked only at print time.
    EXPECT_EQ(f.d.pickedCount(), 3);
    const LabelDispatch::Result r = f.d.run(LabelMenu::Print);
    // Only the one-copy line prints. The zero and minus-one lines get neither a label nor a mark.
    EXPECT_EQ(r.printed, 1);
    EXPECT_EQ(f.col("0000001101", "印刷"), QString());
    EXPECT_EQ(f.col("0000001102", "印刷"), QString());
    EXPECT_EQ(f.col("0000001103", "印刷"), QStringLiteral("○"));
    // Under customisation 1 the line is marked, but the shipping date set beforehand stays as it
    // was.
    EXPECT_EQ(f.col("0000001103", "発送日"), QStringLiteral("2026-01-01"));

    // An empty list has nothing to pick.
    f.d.listFor(LabelMenu::Reprint);
    f.db().exec("DELETE FROM djumei");
    f.d.listFor(LabelMenu::Reprint);
    // On an empty list togglePick returns false and shows the no-data message.
    EXPECT_FALSE(f.d.togglePick());
    EXPECT_EQ(f.prompts.lastText(), QStringLiteral("データがありません"));
}

TEST(LabelDispatch, AJobThatCannotOpenStopsTheRunLinesPrintedBeforeStayMarked)
{
    Dispatch f;
    for (const char *no : {"01", "02", "03"})
        f.line("00000010", no, "00000001", "00000002", 1);
    f.line("00000010", "04", "00000001", "00000002", 0);
    // The second job's print dialog is cancelled.
    int calls = 0;
    f.d.printOne = [&](CarrierLabel &, const OkurijouData &) {
        return ++calls == 2 ? LabelOutcome::NotOpened : LabelOutcome::Printed;
    };
    f.d.preselectSlip("00000010");
    const LabelDispatch::Result r = f.d.run(LabelMenu::Print);
    EXPECT_EQ(r.status, LabelDispatch::Result::Stopped);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(f.col("0000001001", "印刷"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001002", "印刷"), QString());
    EXPECT_EQ(f.col("0000001002", "発送日"), QString());
    EXPECT_EQ(f.col("0000001003", "印刷"), QString());
    // The lines not printed keep their pick, for another try.
    EXPECT_EQ(f.col("0000001001", "選択"), QString());
    EXPECT_EQ(f.col("0000001002", "選択"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001003", "選択"), QStringLiteral("○"));

    // With the printer row gone the real layout says why and nothing more is printed.
    f.d.printOne = LabelDispatch(f.db()).printOne;
    f.db().exec("DELETE FROM printer WHERE 名称='ヤマト伝票'");
    f.prompts.clear();
    EXPECT_EQ(f.d.run(LabelMenu::Print).status, LabelDispatch::Result::Stopped);
    EXPECT_EQ(f.prompts.texts(), QStringList{QStringLiteral("プリンターの設定がありません[ヤマト伝票]")});
    EXPECT_EQ(f.col("0000001003", "印刷"), QString());
}

TEST(LabelDispatch, TheCarrierAndTheCompanysVersionChooseTheForm)
{
    Dispatch f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    struct Case {
        // When the carrier has a version setting, its value decides the form.
        int carrier;
        const char *setting, *value, *layout;
    } cases[] = {
        {Takkyubin, nullptr, nullptr, "ヤマト伝票"},
        {YamatoBin, nullptr, nullptr, "ヤマト便"},
        {Sagawa, "版数NO佐川急便", "00 佐川急便", "佐川急便"},
        {Sagawa, "版数NO佐川急便", "?", "佐川急便2010年版"},
        {Pelican, "版数NOペリカン便", "01 2005年版", "ペリカン便2005年版"},
        {Pelican, "版数NOペリカン便", "", "ペリカン便2009年版"},
        {YuPack, "版数NOゆうパック", "03 2011年版生", "ゆうパック2011年版生"},
        {YuPack, "版数NOゆうパック", "xx", "ゆうパック2004年版"},
    };
    for (const Case &c : cases) {
        // Settings are never reset between cases, so a later case of the same carrier overwrites
        // the earlier value.
        if (c.setting)
            store::setSystemValueByName(f.db(), QString::fromUtf8(c.setting), QString::fromUtf8(c.value));
        f.db().exec("UPDATE djumei SET 印刷=NULL");
        f.jobs.specs.clear();
        f.d.carrier = c.carrier;
        f.d.preselectSlip("00000010");
        f.d.run(LabelMenu::Print);
        ASSERT_EQ(f.jobs.specs.size(), 1) << c.layout;
        EXPECT_EQ(f.jobs.specs.first().layoutName, QString::fromUtf8(c.layout));
    }
    // A version the carrier does not have prints nothing and marks nothing.
    store::setSystemValueByName(f.db(), "版数NOゆうパック", QStringLiteral("07 未来版"));
    f.db().exec("UPDATE djumei SET 印刷=NULL");
    f.jobs.specs.clear();
    f.d.preselectSlip("00000010");
    EXPECT_EQ(f.d.run(LabelMenu::Print).status, LabelDispatch::Result::Stopped);
    EXPECT_TRUE(f.jobs.specs.isEmpty());
    EXPECT_EQ(f.col("0000001001", "印刷"), QString());
}
