// Advanced payment handling: the dialog "入金変更" with its kind code and date, and what the
// payment screen writes from it.
#include "common/prompter.h"
#include "common/tf_list.h"
#include "masters/product_drop_down_box.h"
#include "modal_script.h"
#include "payments/tf_nyukin.h"
#include "payments/tf_nyukin_input.h"
#include "slip_fixture.h"
#include "store/company_settings.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace minori;
using namespace payments_test;

namespace {

// Each test gets a fresh home seeded with the five fixture slips and the 高度な入金処理 setting on, and
// SetUp shows the screen only after both exist.
struct AdvancedPayment : ::testing::Test {
    TempHome home;
    ScopedRecordingPrompter prompts;
    TfNyukin screen;
    void SetUp() override
    {
        seedSlips(home.db());
        store::setSystemValueByName(home.db(), u8("高度な入金処理"), true);
        screen.show();
        // With all slips listed, the paid slips 00000002 and 00000005 can be reached by goTo as
        // well as the unpaid ones.
        screen.unpaidOnlyBox()->click();   // all slips
    }
    // A fatal assertion inside this helper ends only the helper, so the test goes on even when the
    // slip was not found.
    void goTo(const char *slip) { ASSERT_TRUE(screen.query().locateExact(QStringLiteral("伝票No"), u8(slip))); }
    // Reads what djuden holds, not what the screen's dataset shows, so every check here is on the
    // written row.
    QVariant column(const char *slip, const char *col) { return stored(home.db(), u8(slip), u8(col)); }
};

// qobject_cast gives null when the modal widget is not a TfNyukinInput.
TfNyukinInput *dialogOf(QWidget *w) { return qobject_cast<TfNyukinInput *>(w); }

} // namespace

// Slip 00000001 starts unpaid with every payment column null, so one pass through the dialog must
// fill mark, kind name, date, year-month and year, and ask the forms question because its 印刷 is
// null.
TEST_F(AdvancedPayment, TheDialogsChangeIsWrittenWithDateMonthYearAndKind)
{
    goTo("00000001");
    QString shownMark;
    // Each flag starts opposite to what is expected, so a script that never ran fails both checks.
    bool dateShownBefore = true, dateShownAfter = false;
    auto script = ModalScript::answer("入金変更", ModalScript::dialogOf("minori::TfNyukinInput"), [&](QWidget *w) {
        TfNyukinInput *d = dialogOf(w);
        shownMark = d->markEdit()->text();
        dateShownBefore = !d->dateEdit()->isHidden();
        d->markPaid();
        dateShownAfter = !d->dateEdit()->isHidden();
        // kindEntered and kindLeft stand for the box gaining and losing focus; the kind name is
        // looked up on leaving.
        d->kindEntered();
        d->kindBox()->setEditText(u8("02"));
        d->kindLeft();
        d->dateEdit()->setDate(QDate(2026, 12, 3));
        d->accept();
    });
    // The dialog is answered by the script, so this queued answer goes to the one prompt after it.
    prompts.answer(true);   // forms printed
    screen.pay();
    EXPECT_TRUE(script->finished());
    EXPECT_TRUE(shownMark.isEmpty());
    EXPECT_FALSE(dateShownBefore);   // the date is shown only for a paid slip
    EXPECT_TRUE(dateShownAfter);
    EXPECT_EQ(column("00000001", "入金").toString(), u8("○"));
    EXPECT_EQ(column("00000001", "入金種別code").toString(), u8("02"));
    EXPECT_EQ(column("00000001", "入金種別名").toString(), u8("郵便振込"));
    // left(10) compares only the yyyy-mm-dd part of the stored date.
    EXPECT_EQ(column("00000001", "入金日").toString().left(10), u8("2026-12-03"));
    EXPECT_EQ(column("00000001", "入金年月").toString(), u8("2026/12"));
    EXPECT_EQ(column("00000001", "入金年").toString(), u8("2026"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.lastText(), u8("振込用紙、明細書を印刷済みにします。"));
    EXPECT_EQ(column("00000001", "印刷").toString(), u8("○"));
}

// Slip 00000005 is paid in the fixture (2026-11-25, kind 01), so marking it unpaid shows which
// columns are emptied and which are kept.
TEST_F(AdvancedPayment, DashThenOkEmptiesTheMarkAndTheWholeDateButKeepsTheKind)
{
    goTo("00000005");
    QDate shownDate;
    auto script = ModalScript::answer("入金変更", ModalScript::dialogOf("minori::TfNyukinInput"), [&](QWidget *w) {
        TfNyukinInput *d = dialogOf(w);
        shownDate = d->dateEdit()->date();
        d->markUnpaid();
        d->accept();
    });
    screen.pay();
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(shownDate, QDate(2026, 11, 25));   // starts at the slip's payment date
    for (const char *col : {"入金", "入金年月", "入金年"})
        EXPECT_TRUE(column("00000005", col).toString().isEmpty()) << col;
    // The date must be null, not empty text.
    EXPECT_TRUE(column("00000005", "入金日").isNull());
    EXPECT_EQ(column("00000005", "入金種別code").toString(), u8("01"));
    EXPECT_TRUE(prompts.shown().empty());   // unpaid: no question about the forms
}

// Slip 00000002 has all five columns filled, so the concatenation is not null (|| with a null
// operand gives null in SQL) and really compares the five values.
TEST_F(AdvancedPayment, CancelChangesNothing)
{
    goTo("00000002");
    const QVariant before = home.db().scalar(u8("SELECT 入金||入金日||入金年月||入金種別code||印刷 FROM djuden WHERE 伝票No='00000002'"));
    auto script = ModalScript::answer("入金変更 ｷｬﾝｾﾙ", ModalScript::dialogOf("minori::TfNyukinInput"),
                                      ModalScript::clickButton(u8("ｷｬﾝｾﾙ")));
    screen.pay();
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(home.db().scalar(u8("SELECT 入金||入金日||入金年月||入金種別code||印刷 FROM djuden WHERE 伝票No='00000002'")),
              before);
    EXPECT_TRUE(prompts.shown().empty());
}

// The dialog is used without the screen: load fills it from the screen's current row, here slip
// 00000005 with kind 01.
TEST_F(AdvancedPayment, AKindCodeNotInTheMasterIsRefusedAndEmptiedClearAndPickerFillIt)
{
    goTo("00000005");
    TfNyukinInput d;
    d.load(screen.query());
    EXPECT_EQ(d.kindCode(), u8("01"));
    EXPECT_EQ(d.kindName(), u8("現金"));
    EXPECT_EQ(d.dateEdit()->date(), QDate(2026, 11, 25));

    d.kindEntered();
    // The code has a quote in it and is not in mnyukin; leaving must refuse it, show one error and
    // empty both code and name.
    d.kindBox()->setEditText(u8("9'9"));
    EXPECT_FALSE(d.kindLeft());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, PromptKind::Error);
    EXPECT_EQ(prompts.shown()[0].text, u8("入金種別CODEが見つかりません"));
    EXPECT_TRUE(d.kindCode().isEmpty());
    EXPECT_TRUE(d.kindName().isEmpty());

    // Leaving again without a change asks nothing.
    d.kindEntered();
    // Nothing was typed since entering, so leaving succeeds and the prompt count stays at one.
    EXPECT_TRUE(d.kindLeft());
    EXPECT_EQ(prompts.shown().size(), 1u);

    // The picker, standing on the typed code, fills code and name.
    d.kindBox()->setEditText(u8("03"));
    // The picker opens on the typed 03, but the script moves to the first row, 01, before
    // accepting, so the picked row wins over the typed text.
    QString caption, standsOn;
    auto script = ModalScript::answer("入金種別選択", ModalScript::dialogOf("minori::TfList"), [&](QWidget *w) {
        auto *list = static_cast<TfList *>(w);
        caption = list->windowTitle();
        standsOn = list->query()->field(u8("入金種別code")).asString();
        list->query()->first();
        list->accept();
    });
    d.dropDownKind();
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(caption, u8("入金種別選択"));
    EXPECT_EQ(standsOn, u8("03"));
    EXPECT_EQ(d.kindCode(), u8("01"));
    EXPECT_EQ(d.kindName(), u8("現金"));

    // An emptied kind is allowed on a paid slip; the chosen date comes back as yyyy/MM/dd text.
    d.clearKind();
    d.markPaid();
    d.dateEdit()->setDate(QDate(2027, 1, 9));
    d.accept();
    const PaymentChange r = d.result();
    EXPECT_EQ(r.mark, u8("○"));
    EXPECT_TRUE(r.kindCode.isEmpty());
    EXPECT_TRUE(r.kindName.isEmpty());
    EXPECT_EQ(r.dateText, u8("2027/01/09"));
}

// The trigger aborts any update touching 入金年, so the write of slip 00000001 fails, and the seven
// columns it started with, all null, must still be null afterwards.
TEST_F(AdvancedPayment, AFailedWriteLeavesEveryPaymentColumnAsItWas)
{
    // The file refuses the row write half-way (as a crash or a full disk would end it).
    home.db().exec(u8("CREATE TRIGGER refuse BEFORE UPDATE OF 入金年 ON djuden BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    goTo("00000001");
    auto script = ModalScript::answer("入金変更", ModalScript::dialogOf("minori::TfNyukinInput"), [&](QWidget *w) {
        TfNyukinInput *d = dialogOf(w);
        d->markPaid();
        d->kindBox()->setEditText(u8("02"));
        d->accept();
    });
    screen.pay();
    EXPECT_TRUE(script->finished());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, PromptKind::Error);
    for (const char *col : {"入金", "入金日", "入金年月", "入金年", "入金種別code", "入金種別名", "印刷"})
        EXPECT_TRUE(column("00000001", col).isNull()) << col;
    // The screen is not left half-way through an edit and shows the slip as stored.
    EXPECT_FALSE(screen.query().isEditing());
    // The mark read back from the screen is the stored null, not the ○ set in the dialog.
    EXPECT_TRUE(screen.query().field(u8("入金")).isBlank());
}
