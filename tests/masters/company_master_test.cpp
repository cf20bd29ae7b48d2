/*
 * Tests the company settings screen `TfSystem`, and `TfSystem2` for the colour option, against a
 * temporary program folder. `CompanyHome` seeds that folder with one system row and a small postal
 * dictionary. `Screen` holds the home, a recording prompter and a shown, active `TfSystem`; the
 * members are built in order, so the screen opens on the seeded row. The tests cover tab captions
 * and the commands shown in each mode, postal lookup on leaving the box or through its drop-down,
 * the name and phone change behind a confirmation, checking of the invoice number, and the
 * shipping-fee tax choice made by keys. Stored values are read back through the
 * `store::system*ByName` helpers.
 */
#include "address/postal_dictionary.h"
#include "address/postal_import.h"
#include "address/yubin_find.h"
#include "common/prompter.h"
#include "classification_modal.h"
#include "masters/company_name_dialog.h"
#include "masters/product_drop_down_box.h"
#include "masters/tf_system.h"
#include "masters/tf_system2.h"
#include "store/company_settings.h"
#include "temp_home.h"
#include "typing.h"

#include <QAction>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// A program folder with a small postal dictionary: 100-0001 has one town area, 963-8002 two.
struct CompanyHome : TempHome {
    CompanyHome()
    {
        // Closing here and in the destructor keeps each test's lookups on the dictionary built for
        // its own folder.
        address::closePostalDatabase();
        // One entry for 1000001 and two for 9638002: the first code fills the address directly,
        // the second has to open the postal search.
        const QList<address::PostalEntry> entries = {
            {u8("1000001"), u8("東京都"), u8("千代田区"), u8("千代田"), u8("ﾄｳｷｮｳﾄ"), u8("ﾁﾖﾀﾞｸ"), u8("ﾁﾖﾀﾞ")},
            {u8("9638002"), u8("福島県"), u8("郡山市"), u8("駅前"), u8("ﾌｸｼﾏｹﾝ"), u8("ｺｵﾘﾔﾏｼ"), u8("ｴｷﾏｴ")},
            {u8("9638002"), u8("福島県"), u8("郡山市"), u8("駅前一丁目"), u8("ﾌｸｼﾏｹﾝ"), u8("ｺｵﾘﾔﾏｼ"), u8("ｴｷﾏｴｲｯﾁｮｳﾒ")},
        };
        const address::ImportResult r = address::buildDictionary(entries, store::Session::postalPath(), u8("2025/09/30"));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        // The seeded values are the ones the tests compare: 111-1111 is the unchanged code, 住所3
        // must survive every lookup, and the 佐川急便 version line is missing from the screen's list.
        db().exec(u8("UPDATE system SET 自社名='実り農園', 電話番号='0120-00-0000', 郵便番号='111-1111', "
                     "住所1='旧住所', 住所2='二丁目', 住所3='3-4 ビル5F', "
                     "版数NO佐川急便='09 佐川急便旧版'"));
    }
    ~CompanyHome() { address::closePostalDatabase(); }
    // Reads one column of the system row as text, straight from the database.
    QString value(const char *column) { return store::systemTextByName(db(), u8(column)); }
};

// `home` is declared before `s`, so the database is seeded before the screen opens and is
// destroyed after it.
struct Screen {
    CompanyHome home;
    ScopedRecordingPrompter p;
    TfSystem s;
    Screen()
    {
        // Activation lets focus changes happen, which `leavePostal` relies on to start a lookup.
        s.show();
        QApplication::setActiveWindow(&s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
    }
    QLineEdit *edit(const char *field) { return qobject_cast<QLineEdit *>(s.fieldWidget(u8(field))); }
    // Select-all plus Delete empties the editable combo, so the typed code replaces the old one
    // instead of being appended to it.
    void typePostal(const QString &code)
    {
        s.postalBox()->setFocus();
        s.postalBox()->lineEdit()->selectAll();
        QTest::keyClick(s.postalBox()->lineEdit(), Qt::Key_Delete);
        typeText(s.postalBox()->lineEdit(), code);
    }
    // Moving focus out of the postal box is what starts a lookup in these tests.
    void leavePostal() { edit("代表者")->setFocus(); }
};

} // namespace

TEST(CompanyMaster, BrowseAndEditModesOfTheTabs)
{
    Screen t;
    QStringList tabs;
    for (int i = 0; i < t.s.tabs()->count(); ++i)
        tabs << t.s.tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u8("社名"), u8("口座"), u8("宅配"), u8("オプション"), u8("バックアップ")}));
    EXPECT_EQ(t.s.tabs()->currentIndex(), 0);
    EXPECT_EQ(t.s.modeLabel()->text(), u8("参照"));
    EXPECT_EQ(t.edit("自社名")->text(), u8("実り農園"));

    // Checks the command's button; the loop below also checks that its action is disabled.
    auto visible = [&](const char *c) { return t.s.commandButton(u8(c))->isVisible(); };
    // Runs once in browse and once in edit; the second pass enters edit.
    for (int m : {ModeBrowse, ModeEdit}) {
        SCOPED_TRACE(m);
        if (m == ModeEdit)
            t.s.doEdit();
        EXPECT_EQ(t.s.mode(), m);
        const bool editing = m == ModeEdit;
        // `isVisible` needs the backup tab to be the current tab as well, while `isVisibleTo`
        // checks against the tab's own page whichever tab is showing.
        EXPECT_EQ(t.s.backupBrowseButton()->isVisible(), editing && t.s.tabs()->currentIndex() == 4);
        EXPECT_EQ(t.s.backupBrowseButton()->isVisibleTo(t.s.tabs()->widget(4)), editing);
        EXPECT_EQ(t.s.markBrowseButton()->isVisibleTo(t.s.tabs()->widget(3)), editing);
        EXPECT_EQ(visible("修正"), !editing);
        EXPECT_EQ(visible("決定"), editing);
        EXPECT_EQ(visible("ｷｬﾝｾﾙ"), editing);
        EXPECT_TRUE(visible("閉じる"));
        for (const char *c : {"新規", "削除", "検索"}) {
            EXPECT_FALSE(visible(c)) << c;
            EXPECT_FALSE(t.s.command(u8(c))->isEnabled()) << c;
        }
        EXPECT_EQ(t.s.menu(u8("編集中&H"))->isEnabled(), editing);
        // 自社名 and 電話番号 are never writable here.
        for (const char *f : {"自社名", "電話番号"}) {
            EXPECT_TRUE(t.edit(f)->isReadOnly()) << f;
            EXPECT_EQ(t.edit(f)->focusPolicy(), Qt::NoFocus) << f;
        }
        EXPECT_EQ(t.edit("代表者")->isReadOnly(), !editing);
        EXPECT_EQ(t.s.postalBox()->isEnabled(), editing);
    }
    // Ctrl+A does not add a second row.
    t.s.doCancel();
    // Ctrl+A, the new-row key of other screens, must leave this single-row screen in browse with
    // one row.
    QTest::keyClick(&t.s, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t.s.mode(), ModeBrowse);
    EXPECT_EQ(t.home.db().scalar(u8("SELECT count(*) FROM system")).toInt(), 1);

    // Edit, post: the typed values, the list lines with their prefixes and the check boxes are stored.
    t.s.doEdit();
    retype(t.edit("代表者"), u8("山田太郎"));
    // Index 1 is stored as the whole list line, with its code prefix and a trailing full-width
    // space.
    auto *carrier = qobject_cast<QComboBox *>(t.s.fieldWidget(u8("通常送状")));
    carrier->setCurrentIndex(1);
    auto *advanced = qobject_cast<QCheckBox *>(t.s.fieldWidget(u8("高度な入金処理")));
    advanced->setChecked(true);
    retype(t.edit("消費税率"), u8("10"));
    EXPECT_TRUE(t.s.doPost());
    EXPECT_EQ(t.s.mode(), ModeBrowse);
    EXPECT_EQ(t.home.value("代表者"), u8("山田太郎"));
    EXPECT_EQ(t.home.value("通常送状"), u8("01 佐川急便　"));
    EXPECT_TRUE(store::systemFlagByName(t.home.db(), u8("高度な入金処理")));
    EXPECT_EQ(store::systemValueByName(t.home.db(), u8("消費税率")).toDouble(), 10.0);
    EXPECT_EQ(t.home.value("版数NO佐川急便"), u8("09 佐川急便旧版"));   // a line the list lacks is kept
    EXPECT_TRUE(t.home.value("版数NOゆうパック").isEmpty());

    // Cancel drops what was typed.
    t.s.doEdit();
    retype(t.edit("代表者"), u8("別人"));
    t.s.doCancel();
    EXPECT_EQ(t.edit("代表者")->text(), u8("山田太郎"));
    EXPECT_EQ(t.home.value("代表者"), u8("山田太郎"));
}

TEST(CompanyMaster, PostalCodeBoxLooksUpAChangedCode)
{
    struct Case {
        const char *typed;
        bool answer;             // several matches: choose the second town area (or abandon)
        bool searchShown;
        const char *info;
        const char *code, *adrs1, *adrs2;
    };
    // The first code is unchanged and looked up nowhere. 999-9999 is not in the dictionary and
    // gets a message. 1000001 has one match, so the code is reformatted as 100-0001 and 住所1
    // becomes prefecture plus city, with the town in 住所2. 963-8002 has two matches, so the search
    // opens: abandoning it keeps the old address, choosing fills in the last match.
    const Case cases[] = {
        {"111-1111", false, false, "", "111-1111", "旧住所", "二丁目"},   // unchanged: nothing looked up
        {"999-9999", false, false, "郵便番号がみつかりません", "999-9999", "旧住所", "二丁目"},
        {"1000001", false, false, "", "100-0001", "東京都千代田区", "千代田"},
        {"963-8002", false, true, "", "963-8002", "旧住所", "二丁目"},
        {"963-8002", true, true, "", "963-8002", "福島県郡山市", "駅前一丁目"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed + std::string(c.answer ? " chosen" : ""));
        Screen t;
        t.s.doEdit();
        bool shown = false;
        QString searchedCode;
        // Modal windows other than the postal search are ignored, so `shown` stays false for them.
        auto ran = whenModal([&](QWidget *w) {
            auto *f = qobject_cast<TfYubinFind *>(w);
            if (!f)
                return;
            shown = true;
            searchedCode = f->codeEdit()->text();
            if (c.answer) {
                // `recNo` counts from 1 and grid rows from 0, so the last match is activated as
                // row `recNo - 1`.
                f->codeQuery().last();
                emit f->codeGrid()->activatedRow(f->codeQuery().recNo() - 1);
            } else {
                f->reject();
            }
        });
        t.typePostal(u8(c.typed));
        t.leavePostal();
        EXPECT_EQ(shown, c.searchShown);
        if (c.searchShown)
            EXPECT_EQ(searchedCode, u8(c.typed));
        // All prompt texts joined; an empty string means no prompt was raised.
        EXPECT_EQ(t.p.texts().join(u8("|")), u8(c.info));
        EXPECT_EQ(t.s.postalBox()->currentText(), u8(c.code));
        EXPECT_EQ(t.edit("住所1")->text(), u8(c.adrs1));
        EXPECT_EQ(t.edit("住所2")->text(), u8(c.adrs2));
        EXPECT_EQ(t.edit("住所3")->text(), u8("3-4 ビル5F"));
        EXPECT_TRUE(t.s.doPost());
        EXPECT_EQ(t.home.value("郵便番号"), u8(c.code));
        EXPECT_EQ(t.home.value("住所1"), u8(c.adrs1));
        EXPECT_EQ(t.home.value("住所3"), u8("3-4 ビル5F"));
        // Lets pending events run before the next iteration builds a new screen; `ran` goes
        // unchecked because the search opens in only some cases.
        QApplication::processEvents();
        (void)ran;
    }
}

TEST(CompanyMaster, PostalDropDownAndBrowseModeDoNothingUntilEditing)
{
    Screen t;
    // Browse: neither the drop-down nor leaving the box does anything.
    QWidget *opened = nullptr;
    // The callback also runs with null when no modal window opens, which is how `ran` is set while
    // `opened` stays null.
    auto ran = whenModal([&](QWidget *w) {
        opened = w;
        if (w)
            static_cast<QDialog *>(w)->reject();
    });
    t.s.postalDropDown();
    QApplication::processEvents();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(opened, nullptr);   // no postal search in browse mode
    EXPECT_EQ(t.home.value("住所1"), u8("旧住所"));

    // Edit: the postal search opens; its result fills code and address lines 1 and 2.
    t.s.doEdit();
    ran = whenModal([](QWidget *w) {
        auto *f = qobject_cast<TfYubinFind *>(w);
        ASSERT_NE(f, nullptr);
        f->codeEdit()->setText(u8("100-0001"));
        // The search fills its grid from the typed code; row 0 is the single 100-0001 entry.
        f->SearchCode();
        emit f->codeGrid()->activatedRow(0);
    });
    // In edit mode the combo's popup opens the postal search instead of a plain list.
    t.s.postalBox()->showPopup();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(t.s.postalBox()->currentText(), u8("100-0001"));
    EXPECT_EQ(t.edit("住所1")->text(), u8("東京都千代田区"));
    EXPECT_EQ(t.edit("住所3")->text(), u8("3-4 ビル5F"));
    // The new code is the remembered one: leaving the box looks nothing up.
    t.s.postalBox()->setFocus();
    t.leavePostal();
    EXPECT_TRUE(t.p.shown().empty());
    EXPECT_TRUE(t.s.doPost());
    EXPECT_EQ(t.home.value("住所2"), u8("千代田"));
}

TEST(CompanyMaster, NameAndPhoneChangeOnlyAfterConfirmation)
{
    Screen t;
    // Refused by the user: nothing changes.
    t.p.answer(false);
    // When the confirmation is answered no, the call returns false and the stored name stays as it
    // was.
    EXPECT_FALSE(t.s.changeNameAndPhone(u8("新しい農園"), u8("03-1111-2222")));
    EXPECT_EQ(t.p.shown().back().title, u8("確認！"));
    EXPECT_EQ(t.home.value("自社名"), u8("実り農園"));

    // Too long for its column: an error, nothing asked, nothing changed.
    t.p.clear();
    // Sixteen hiragana characters are too long for the name, so an error is shown before any
    // question; a 13-character phone is refused the same way.
    EXPECT_FALSE(t.s.changeNameAndPhone(QString(16, QChar(0x3042)), u8("03")));
    ASSERT_EQ(t.p.shown().size(), 1u);
    EXPECT_EQ(t.p.shown().back().title, u8("エラー"));
    EXPECT_FALSE(t.s.changeNameAndPhone(u8("農園"), u8("03-1111-22223")));
    EXPECT_EQ(t.home.value("電話番号"), u8("0120-00-0000"));

    // Through the command's window, confirmed.
    t.p.clear();
    auto ran = whenModal([](QWidget *w) {
        auto *d = qobject_cast<CompanyNameDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->nameEdit()->text(), u8("実り農園"));
        retype(d->nameEdit(), u8("みのり果樹園"));
        retype(d->phoneEdit(), u8("03-1111-2222"));
        d->okButton()->click();
    });
    // The command opens `CompanyNameDialog` modally; the callback fills it and clicks OK, which
    // goes on to the confirmation answered by the prompter.
    t.s.command(u8("自社名・電話番号の変更"))->trigger();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(t.home.value("自社名"), u8("みのり果樹園"));
    EXPECT_EQ(t.home.value("電話番号"), u8("03-1111-2222"));
    EXPECT_EQ(t.edit("自社名")->text(), u8("みのり果樹園"));
    EXPECT_EQ(t.p.shown().front().kind, PromptKind::Confirm);

    // Not while the row is being edited.
    t.s.doEdit();
    // While the row is being edited, both the command and the direct call are refused.
    EXPECT_FALSE(t.s.command(u8("自社名・電話番号の変更"))->isEnabled());
    EXPECT_FALSE(t.s.changeNameAndPhone(u8("x"), u8("1")));
    t.s.doCancel();
}

TEST(CompanyMaster, OtherSettingsEditTheColourOption)
{
    CompanyHome home;
    ScopedRecordingPrompter p;
    TfSystem2 s;
    s.show();
    // The colour check box can be changed only in edit mode, and posting stores it as the `カラー設定`
    // flag.
    EXPECT_FALSE(s.colorBox()->isEnabled());
    s.doEdit();
    EXPECT_TRUE(s.colorBox()->isEnabled());
    s.colorBox()->setChecked(true);
    EXPECT_TRUE(s.doPost());
    EXPECT_TRUE(store::systemFlagByName(home.db(), u8("カラー設定")));
    EXPECT_FALSE(s.commandButton(u8("新規"))->isVisible());
}

TEST(CompanyMaster, InvoiceNumberIsTAndThirteenDigitsOrBlank)
{
    struct Case {
        const char *typed;
        const char *stored;   // nullptr: refused, the earlier value stays
    };
    const Case cases[] = {
        {"T1234567890123", "T1234567890123"},
        {"t9876543210987", "T9876543210987"},   // a lower-case t is the same letter
        {"", ""},                                // blank: not registered
        {"T123456789012", nullptr},              // 12 digits
        {"1234567890123", nullptr},              // no T
        {"T12345678901A3", nullptr},
        {"A1234567890123", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Screen t;
        // A known earlier value is written and the query refreshed, so the screen shows it before
        // the edit.
        t.home.db().exec(u8("UPDATE system SET 適格請求書登録番号='T0000000000001'"));
        t.s.query().refresh();
        t.s.doEdit();
        retype(t.edit("適格請求書登録番号"), u8(c.typed));
        // 代表者 is changed too, so a refused number can be seen to block the whole post, not just
        // its own field.
        retype(t.edit("代表者"), u8("山田"));
        const bool posted = t.s.doPost();
        EXPECT_EQ(posted, c.stored != nullptr);
        if (c.stored) {
            EXPECT_TRUE(t.p.shown().empty());
            EXPECT_EQ(t.home.value("適格請求書登録番号"), u8(c.stored));
            EXPECT_EQ(t.edit("適格請求書登録番号")->text(), u8(c.stored));
            EXPECT_EQ(t.home.value("代表者"), u8("山田"));
        } else {
            ASSERT_EQ(t.p.shown().size(), 1u);
            EXPECT_EQ(t.p.shown().back().kind, PromptKind::Error);
            // The error starts with the rule and ends with the typed text, so the user sees what
            // was refused.
            EXPECT_TRUE(t.p.lastText().startsWith(u8("適格請求書登録番号は「T」と13桁の数字で入力してください")));
            EXPECT_TRUE(t.p.lastText().endsWith(u8(c.typed)));
            // Nothing written; the entry stays open with the typed number for the user to correct.
            EXPECT_EQ(t.s.mode(), ModeEdit);
            EXPECT_EQ(t.edit("適格請求書登録番号")->text(), u8(c.typed));
            EXPECT_EQ(t.home.value("適格請求書登録番号"), u8("T0000000000001"));
            EXPECT_EQ(t.home.value("代表者"), QString());
            t.s.doCancel();
        }
    }
}

// The shipping fee's tax rule is chosen by keys from its captions and stored as its number;
// an older row without it shows the first choice, not taxed.
TEST(CompanyMaster, ShippingFeeTaxIsChosenByKeys)
{
    Screen t;
    auto *fee = qobject_cast<QComboBox *>(t.s.fieldWidget(u8("送料消費税区分")));
    ASSERT_NE(fee, nullptr);
    EXPECT_EQ(fee->count(), 3);
    EXPECT_EQ(fee->currentText(), u8("課税しない（送料は税の対象外）"));
    // F4 opens the list; the arrows choose, Enter takes the choice.
    auto choose = [&](Qt::Key arrow, int times) {
        t.s.doEdit();
        fee->setFocus();
        QTest::keyClick(fee, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fee->view()->isVisible(); }));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(fee->view(), arrow);
        QTest::keyClick(fee->view(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fee->view()->isVisible(); }));
        ASSERT_TRUE(t.s.doPost());
    };
    // Two steps down from the first choice reach index 2, which is stored as 2; one step up from
    // there stores 1.
    choose(Qt::Key_Down, 2);
    EXPECT_EQ(fee->currentText(), u8("10%込み（送料は税込）"));
    EXPECT_EQ(store::systemValueByName(t.home.db(), u8("送料消費税区分")).toInt(), 2);
    choose(Qt::Key_Up, 1);
    EXPECT_EQ(store::systemValueByName(t.home.db(), u8("送料消費税区分")).toInt(), 1);
    // A row with no value shows the first, untaxed choice.
    t.home.db().exec(u8("UPDATE system SET 送料消費税区分=NULL"));
    t.s.query().refresh();
    EXPECT_EQ(fee->currentText(), u8("課税しない（送料は税の対象外）"));
}
