// The payment screen "入金" offscreen: its list, its three searches and the simple toggle with
// the offer to mark the forms printed.
#include "common/ime_mode.h"
#include "common/prompter.h"
#include "payments/tf_nyukin.h"
#include "slip_fixture.h"
#include "temp_home.h"
#include "typing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;
using namespace payments_test;

namespace {

// Walks the whole dataset and then puts the cursor back, so callers can still check current(); a
// record number of zero or below is not restored.
QStringList listedSlips(store::Dataset &q)
{
    QStringList out;
    const int keep = q.recNo();
    for (q.first(); !q.eof(); q.next())
        out << q.field(QStringLiteral("伝票No")).asString();
    if (keep > 0)
        q.setRecNo(keep);
    return out;
}

// The screen is shown after seeding, so it opens on the default: unpaid only, searched by slip
// number.
struct PaymentScreen : ::testing::Test {
    TempHome home;
    ScopedRecordingPrompter prompts;
    TfNyukin screen;
    void SetUp() override
    {
        seedSlips(home.db());
        screen.show();
    }
    // The slip number under the dataset's cursor.
    QString current() { return screen.query().field(QStringLiteral("伝票No")).asString(); }
    QVariant column(const char *slip, const char *col) { return stored(home.db(), u8(slip), u8(col)); }
    void goTo(const char *slip) { ASSERT_TRUE(screen.query().locateExact(QStringLiteral("伝票No"), u8(slip))); }
};

} // namespace

TEST_F(PaymentScreen, OpensOnTheUnpaidSlipsWhetherTheirMarkIsNullOrEmpty)
{
    EXPECT_TRUE(screen.unpaidOnlyBox()->isChecked());
    EXPECT_TRUE(screen.kindButton(SearchKind::SlipNo)->isChecked());
    EXPECT_TRUE(screen.searchEdit()->text().isEmpty());
    // Slips 00000001 and 00000004 have a null mark, 00000003 has empty text; all three are listed.
    EXPECT_EQ(listedSlips(screen.query()), QStringList({"00000001", "00000003", "00000004"}));
    // Every slip carries the mark of this run: "*" on the unpaid ones, blank on the others.
    EXPECT_EQ(home.db().scalar(u8("SELECT COUNT(*) FROM djuden WHERE 表示MK='*'")).toInt(), 3);
    // The two paid slips, 00000002 and 00000005, carry no mark.
    EXPECT_EQ(home.db().scalar(u8("SELECT COUNT(*) FROM djuden WHERE 表示MK IS NULL OR 表示MK=''")).toInt(), 2);
    // Marks left over from before, both ways, are put right.
    home.db().exec(u8("UPDATE djuden SET 表示MK=CASE WHEN 伝票No IN ('00000002', '00000005') THEN '*' ELSE '' END"));
    // FormActivate rebuilds the list after the marks were set wrong both ways, so the same three
    // unpaid slips come back.
    screen.FormActivate();
    EXPECT_EQ(listedSlips(screen.query()), QStringList({"00000001", "00000003", "00000004"}));

    // Unchecking the box lists all five slips.
    screen.unpaidOnlyBox()->click();
    EXPECT_EQ(listedSlips(screen.query()).size(), 5);
    // The other orders: by reading, by telephone digits.
    screen.kindButton(SearchKind::Reading)->click();
    // Half-width kana order: ｻﾄｳ, ｽｽﾞｷ, ﾀｶﾊｼ, ﾀﾅｶ, ﾔﾏﾀﾞ, with ﾀｶﾊｼ before ﾀﾅｶ because ｶ sorts
    // before ﾅ.
    EXPECT_EQ(listedSlips(screen.query()), QStringList({"00000002", "00000003", "00000005", "00000004", "00000001"}));
    screen.kindButton(SearchKind::Phone)->click();
    // Ordered by the digits-only number as text: 011…, 03…, 052…, 06…, 092….
    EXPECT_EQ(listedSlips(screen.query()), QStringList({"00000003", "00000001", "00000005", "00000002", "00000004"}));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(PaymentScreen, EachSearchKindFindsBySlipNumberDigitsOrReadingAndStaysWhenNothingBegins)
{
    screen.unpaidOnlyBox()->click();   // all slips
    struct Case {
        SearchKind kind;
        const char *typed;
        const char *expected;
    };
    // Each kind has hits and one miss; a miss must leave the cursor on the row the case before it
    // found.
    const Case cases[] = {
        {SearchKind::SlipNo, "4", "00000004"},          // written the counter's way
        {SearchKind::SlipNo, "00000002", "00000002"},
        {SearchKind::SlipNo, "99", "00000002"},         // none: stays
        {SearchKind::Phone, "06-33", "06333"},          // digits only of what is typed
        {SearchKind::Phone, "(092)", "092"},
        {SearchKind::Phone, "099", "092"},              // none: stays
        {SearchKind::Reading, "ﾀﾅ", "ﾀﾅｶｼﾞﾛｳ"},
        {SearchKind::Reading, "ﾀ", "ﾀｶﾊｼｻﾌﾞﾛｳ"},
        {SearchKind::Reading, "ﾖ", "ﾀｶﾊｼｻﾌﾞﾛｳ"},        // none: stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The box is cleared only when the kind changes, so within one kind each typed text
        // replaces the last.
        if (!screen.kindButton(c.kind)->isChecked()) {
            screen.kindButton(c.kind)->click();
            screen.searchEdit()->clear();
        }
        screen.searchEdit()->setText(u8(c.typed));
        // A phone search is compared with 電話番号F, the digits-only column the fixture fills.
        const char *col = c.kind == SearchKind::SlipNo ? "伝票No" : c.kind == SearchKind::Phone ? "電話番号F" : "フリガナ";
        EXPECT_TRUE(screen.query().field(u8(col)).asString().startsWith(u8(c.expected)))
            << screen.query().field(u8(col)).asString().toStdString();
    }
    // The last kind used was reading, which puts the box into half-width katakana; phone turns
    // input conversion off.
    EXPECT_EQ(imeMode(screen.searchEdit()), ImeMode::HalfKatakana);
    screen.kindButton(SearchKind::Phone)->click();
    EXPECT_EQ(imeMode(screen.searchEdit()), ImeMode::Off);
}

// If _ or % were treated as wildcards, "ｱ_" and "ｱ%" would first find ｱｱｲ (00000011); the quote
// must not break the search either.
TEST_F(PaymentScreen, SearchTextWithWildcardsAndQuotesIsTakenLiterally)
{
    const Slip odd[] = {
        {"00000011", "甲", "ｱｱｲ", "1", 1, null(), null(), null()},
        {"00000012", "乙", "ｱ%ｲ", "2", 1, null(), null(), null()},
        {"00000013", "丙", "ｱ_ｲ", "3", 1, null(), null(), null()},
        {"00000014", "丁", "ｱ'ｲ", "4", 1, null(), null(), null()},
    };
    for (const Slip &s : odd)
        addSlip(home.db(), s);
    screen.kindButton(SearchKind::Reading)->click();
    struct Case {
        const char *typed, *expected;
    };
    const Case cases[] = {{"ｱ_", "00000013"}, {"ｱ%", "00000012"}, {"ｱ'", "00000014"}, {"ｱｱ", "00000011"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        screen.searchEdit()->setText(u8(c.typed));
        EXPECT_EQ(current(), u8(c.expected));
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(PaymentScreen, SimpleToggleMarksPaidAsksOnceAboutTheFormsAndKeepsTheSlipListed)
{
    goTo("00000003");
    // Typing 3 finds 00000003, the slip already under the cursor.
    screen.searchEdit()->setText(u8("3"));
    prompts.answer(true);    // 入金
    prompts.answer(true);    // forms printed
    QTest::keyClick(screen.searchEdit(), Qt::Key_Return);   // Enter in the search box is "入金"
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].title, u8("確認！"));
    // Lines are joined with \r and the amount 1234567 is shown as 1,234,567.
    EXPECT_EQ(prompts.shown()[0].text, u8("伝票No=00000003\r得意先名=鈴木一郎\r金額=1,234,567\rを[入金]します"));
    // Slip 00000003 has 印刷 and 明細印刷 as empty text, so the forms question is asked.
    EXPECT_EQ(prompts.shown()[1].text, u8("振込用紙、明細書を印刷済みにします。"));
    EXPECT_EQ(column("00000003", "入金").toString(), u8("○"));
    EXPECT_EQ(column("00000003", "印刷").toString(), u8("○"));
    EXPECT_EQ(column("00000003", "明細印刷").toString(), u8("○"));
    EXPECT_TRUE(column("00000003", "入金日").isNull());   // the simple way sets no date
    EXPECT_TRUE(screen.searchEdit()->text().isEmpty());
    EXPECT_EQ(current(), u8("00000003"));
    // Still listed until the list is built again.
    EXPECT_EQ(listedSlips(screen.query()), QStringList({"00000001", "00000003", "00000004"}));
    // Switching the kind away and back builds the list again, and the now-paid 00000003 drops out.
    screen.kindButton(SearchKind::Phone)->click();
    screen.kindButton(SearchKind::SlipNo)->click();
    EXPECT_EQ(listedSlips(screen.query()), QStringList({"00000001", "00000004"}));
}

TEST_F(PaymentScreen, PrintedFormsAreNotAskedAboutAndACancelledQuestionChangesNothing)
{
    // Both forms printed: one question only.
    goTo("00000004");
    // Slip 00000004 already has 印刷 and 明細印刷 as ○, so the forms question is skipped.
    screen.payButton()->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(column("00000004", "入金").toString(), u8("○"));

    // Cancelled: nothing written, nothing further asked.
    prompts.clear();
    goTo("00000001");
    prompts.answer(false);
    // Activating a grid row goes the same pay path as the button.
    emit screen.grid()->activatedRow(0);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(column("00000001", "入金").isNull());
    EXPECT_TRUE(column("00000001", "印刷").isNull());

    // Forms question cancelled: paid, forms left pending.
    prompts.clear();
    prompts.answer(true);
    prompts.answer(false);
    screen.pay();
    EXPECT_EQ(column("00000001", "入金").toString(), u8("○"));
    EXPECT_TRUE(column("00000001", "印刷").isNull());
}

TEST_F(PaymentScreen, CancellingAPaymentKeepsItsDateAndKindAndAsksNothingMore)
{
    // 00000005 is paid, so it is listed only with all slips shown.
    screen.unpaidOnlyBox()->click();
    goTo("00000005");
    screen.pay();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.lastText().endsWith(u8("を[取消]します")));
    EXPECT_TRUE(column("00000005", "入金").toString().isEmpty());
    EXPECT_EQ(column("00000005", "入金日").toString().left(10), u8("2026-11-25"));
    EXPECT_EQ(column("00000005", "入金種別code").toString(), u8("01"));
    EXPECT_EQ(column("00000005", "入金年月").toString(), u8("2026/11"));
}

// After every slip is paid, the rebuilt list is empty; paying then shows only an untitled notice
// and the two ○ forms marks (slips 00000002 and 00000004) stay as they were.
TEST_F(PaymentScreen, AnEmptyListSaysSoAndChangesNothing)
{
    home.db().exec(u8("UPDATE djuden SET 入金='○'"));
    screen.FormActivate();
    EXPECT_TRUE(screen.query().isEmpty());
    screen.pay();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, PromptKind::Info);
    EXPECT_EQ(prompts.shown()[0].title, QString());
    EXPECT_EQ(prompts.shown()[0].text, u8("データがありません"));
    EXPECT_EQ(home.db().scalar(u8("SELECT COUNT(*) FROM djuden WHERE 印刷='○'")).toInt(), 2);
}
