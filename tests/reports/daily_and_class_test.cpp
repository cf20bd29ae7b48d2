// The daily line check list (lines per order date, the blank date as one, the printed list),
// the customer classification sums, and the menu "集計" with its customisation-2 entry.
#include "../print/print_fixture.h"
#include "common/prompter.h"
#include "print/print_db_list.h"
#include "reports/tf_meisai_list.h"
#include "reports/tf_sum.h"
#include "reports/tf_sum_bunrui.h"
#include "modal_script.h"
#include "store/custom_number.h"
#include "sums_fixture.h"
#include "temp_home.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace minori;
using namespace sums_test;

namespace {
// Walks the dataset from its first record to eof and turns nulls into empty strings. It leaves the
// cursor at eof, so a position check must come before it is called.
QStringList column(store::Dataset &q, const QString &name)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << (q.field(name).isNull() ? QString() : q.field(name).asString());
    return out;
}
} // namespace

TEST(DailyLineList, LinesPerDateWithTheBlankDateAsOneAndTheLatestShown)
{
    TempHome home;
    seedSmall(home.db());
    // One slip gets an empty date, next to the null date that another slip already has.
    home.db().exec(u8("UPDATE djumei SET 日付='' WHERE 伝票No='00000005'"));   // one null date (00000004), one empty
    ScopedRecordingPrompter prompts;
    TfMeisaiList screen;
    screen.show();
    store::Dataset &summary = screen.summaryQuery();
    // Right after `show`, the summary cursor sits on its last record, the latest date.
    EXPECT_EQ(summary.recNo(), summary.recordCount());
    // The null date and the empty date fall into one leading group, which has two lines.
    EXPECT_EQ(column(summary, u8("日付")),
              QStringList({QString(), u8("2025-04-10"), u8("2026-03-05"), u8("2026-03-20"), u8("2026-04-02")}));
    EXPECT_EQ(column(summary, u8("明細数")), QStringList({u8("2"), u8("1"), u8("2"), u8("2"), u8("1")}));
    // Record 1 is that blank-date group, so its detail lists both slips.
    summary.setRecNo(1);
    EXPECT_EQ(column(screen.detailQuery(), u8("伝票No")), QStringList({u8("00000004"), u8("00000005")}));
    summary.setRecNo(4);
    EXPECT_EQ(column(screen.detailQuery(), u8("伝行No")), QStringList({u8("0000000201"), u8("0000000202")}));

    // Printed after asking, with the date and count in each heading.
    test::RecordingJobs jobs;
    // The first answer is no, so `printList` returns false and records no job. The second call
    // prints, which is why the same question appears twice.
    prompts.answer(false);
    EXPECT_FALSE(screen.printList());
    EXPECT_TRUE(jobs.specs.isEmpty());
    EXPECT_TRUE(screen.printList());
    // The heading date is 2026/03/20 because the summary is still on record 4; the walk with
    // `column` moved only the detail query.
    EXPECT_EQ(prompts.texts().mid(0, 2), QStringList({u8("2026/03/20 日分の 2 件 の明細を印刷します"),
                                                      u8("2026/03/20 日分の 2 件 の明細を印刷します")}));
    EXPECT_EQ(jobs.specs.last().layoutName, u8("A4横"));
    const auto pages = test::linesByPage(*jobs.log);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].first(),
              u8("日計明細確認リスト　        2026/03/20 日分              2 件                      1/1"));
    EXPECT_TRUE(pages[0].values().join(u'|').contains(u8("000000020251700"))) << pages[0].values().join(u'|').toStdString();
    screen.reject();
}

TEST(ClassSums, BilledPerCustomerClassWithTheSlipsBehindEach)
{
    TempHome home;
    seedSmall(home.db());
    // Customer 00000003 has no class, so its slip is absent from both sums.
    home.db().exec(u8("INSERT INTO mbunrui (分類CODE, 分類名) VALUES ('01', '個人'), ('02', '法人')"));
    home.db().exec(u8("INSERT INTO mtokui (得意先CODE, 得意先名, 分類CODE) VALUES ('00000001', '山田', '01'), "
                      "('00000002', '佐藤', '02'), ('00000003', '鈴木', NULL)"));
    home.db().exec(u8("UPDATE djuden SET 得意先CODE='00000002' WHERE 伝票No IN ('00000002', '00000003')"));
    home.db().exec(u8("UPDATE djuden SET 得意先CODE='00000003' WHERE 伝票No='00000006'"));
    TfSumBunrui screen;
    screen.show();
    store::Dataset &summary = screen.summaryQuery();
    EXPECT_EQ(column(summary, u8("分類code")), QStringList({u8("01"), u8("02")}));
    EXPECT_EQ(column(summary, u8("伝票数")), QStringList({u8("3"), u8("2")}));
    EXPECT_EQ(column(summary, u8("請求金額")), QStringList({u8("3176"), u8("6100")}));   // 1880+540+756, 2060+4040
    // Record 2 is class 02, which holds the two slips moved to customer 00000002 above.
    summary.setRecNo(2);
    EXPECT_EQ(column(screen.detailQuery(), u8("伝票No")), QStringList({u8("00000002"), u8("00000003")}));
    screen.reject();
}

TEST(SumMenu, ShippingDatesOnlyForCustomisationTwo)
{
    TempHome home;
    for (int custom : {0, 2}) {
        home.db().exec(u8("UPDATE mcustom SET カスタムNO=?"), {custom});
        // The custom number is forgotten on each pass, so the new value is read from the table.
        store::ForgetCustomNumber();
        TfSum menu;
        menu.show();
        EXPECT_EQ(menu.button(u8("発送日"))->isVisible(), custom == 2) << custom;
        if (custom == 2) {
            // The script answers the modal list by clicking `閉じる`; `finished()` confirms that the
            // dialog actually opened.
            auto script = ModalScript::answer("発送日一覧", ModalScript::titleIs(u8("発送日一覧")),
                                              ModalScript::clickButton(u8("閉じる")));
            menu.button(u8("発送日"))->click();
            EXPECT_TRUE(script->finished());
        }
        // A period view from its button, closed again.
        auto view = ModalScript::answer("売上　月", ModalScript::titleIs(u8("売上集計 月")), ModalScript::key(Qt::Key_Escape));
        menu.button(u8("売上　月"))->click();
        EXPECT_TRUE(view->finished());
        menu.reject();
    }
    // The number is forgotten again so that later tests do not see the 2 left from this loop.
    store::ForgetCustomNumber();
}
