/*
 * Drives the customer search dialog, the selection-by-telephone dialog and the phone-key rebuild
 * screen against a seeded customer home. Each onModal callback is registered before the call that
 * opens its dialog, and its checks run while that dialog is open; the code after that call reads
 * what the dialog handed back. The search test types into the search box column by column and
 * checks which customer code the query lands on. The copy and selection tests follow the paths
 * that open the customer screen and return a new code. The last test checks that the digit-only
 * phone keys of slips and lines are rebuilt together or not at all.
 */
#include "common/common_routines.h"
#include "common/prompter.h"
#include "customer_fixture.h"
#include "masters/tf_make_find_den_no.h"
#include "masters/tf_mtokui.h"
#include "masters/tf_mtokui_find.h"
#include "masters/tf_mtokui_sel_main.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace minori;

namespace {
// Reads the named column of the dataset's current record as text. The name is taken as UTF-8 so
// that callers can pass Japanese column literals.
QString current(store::Dataset &d, const char *column) { return d.field(QString::fromUtf8(column)).asString(); }

// Switches the search column the way a user does: focus enters the combo box, its text changes,
// and focus leaves with a tab reason. The final processEvents lets the focus change be handled
// before the caller checks sortColumn.
void chooseColumn(TfMTokuiFind &f, const QString &column)
{
    f.columnBox()->setFocus();
    f.columnBox()->setCurrentText(column);
    f.searchEdit()->setFocus(Qt::TabFocusReason);   // the list is applied when it is left
    QApplication::processEvents();
}
} // namespace

TEST(CustomerSearch, IncrementalSearchOnEachColumn)
{
    CustomerHome home;
    ScopedRecordingPrompter p;
    // Adds customer 00000120 with the digit key 0311110000. That key sorts before 0311112222, so a
    // search for 03-1111 must land on this customer first.
    home.db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, フリガナ, 電話番号F) VALUES "
                                  "('00000120', '青木', 'ｱｵｷ', '0311110000')"));
    TfMTokuiFind f;
    onModal<TfMTokuiFind>([&](TfMTokuiFind &f) {
        // Opened on its own, the dialog starts on the reading column, sorted by it, with copying
        // allowed.
        EXPECT_EQ(f.columnBox()->currentText(), QStringLiteral("フリガナ"));
        EXPECT_EQ(f.sortColumn(), QStringLiteral("フリガナ"));
        EXPECT_TRUE(f.copyButton()->isEnabled());
        struct Case {
            const char *column, *typed, *code;
            bool typedOn;   // typed after what stands in the box
        };
        // The search text builds up across rows. For example ﾔﾏﾀﾞ followed by ﾊ searches ﾔﾏﾀﾞﾊ,
        // and on the code column 1, then 12, then 127 leaves the list on 00000012 because 00000127
        // does not exist.
        const Case cases[] = {
            {"フリガナ", "ﾔﾏﾀﾞ", "00000001", false},
            {"フリガナ", "ﾊ", "00000002", true},
            {"フリガナ", "ﾜ", "00000002", true},               // no such reading: the list stays
            {"得意先CODE", "1", "00000001", false},
            {"得意先CODE", "2", "00000012", true},
            {"得意先CODE", "7", "00000012", true},             // 00000127 does not exist: stays
            {"電話番号F", "03-1111", "00000120", false},        // hyphen ignored, first in key order
            {"電話番号F", "(045)123", "00000012", false},
            {"得意先名", "山田花", "00000002", false},
            {"得意先名", "O'Brien", "00000002", true},         // a quote is only a character
        };
        for (const Case &c : cases) {
            const QString column = QString::fromUtf8(c.column);
            // The column is chosen only when it changes, because choosing it re-sorts the list.
            if (f.sortColumn() != column) {
                chooseColumn(f, column);
                EXPECT_EQ(f.sortColumn(), column);
            }
            if (c.typedOn)
                typeText(f.searchEdit(), QString::fromUtf8(c.typed));
            else
                retype(f.searchEdit(), QString::fromUtf8(c.typed));
            EXPECT_EQ(current(f.query(), "得意先CODE"), QString::fromUtf8(c.code)) << c.column << " " << c.typed;
        }
        // The list is sorted by the column searched.
        chooseColumn(f, QStringLiteral("電話番号F"));
        // In phone order the first two records have blank keys, so the new customer's 0311110000
        // is expected third.
        f.query().first();
        f.query().next();   // the keys that are blank come first
        f.query().next();
        EXPECT_EQ(current(f.query(), "電話番号F"), QStringLiteral("0311110000"));
        // Record 4 in phone order is expected to be 00000001. Return on the grid accepts it and
        // fills ResultCode and ResultName.
        f.query().setRecNo(4);
        QTest::keyClick(f.grid(), Qt::Key_Return);
    });
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_EQ(f.ResultCode, QStringLiteral("00000001"));
    EXPECT_EQ(f.ResultName, QStringLiteral("山田太郎"));
    // Once exec returns, the dialog's query is no longer open.
    EXPECT_FALSE(f.query().isOpen());

    // Closed: nothing, also not what the last opening chose; the search text is empty again.
    onModal<TfMTokuiFind>([&](TfMTokuiFind &f) {
        // A second opening starts with an empty search text. Escape rejects it and clears both
        // results, including what the first opening chose.
        EXPECT_TRUE(f.searchEdit()->text().isEmpty());
        QTest::keyClick(f.grid(), Qt::Key_Escape);
    });
    EXPECT_EQ(f.exec(), QDialog::Rejected);
    EXPECT_TRUE(f.ResultCode.isEmpty());
    EXPECT_TRUE(f.ResultName.isEmpty());
    // No message at all is shown during searching and choosing.
    EXPECT_TRUE(p.texts().isEmpty());
}

TEST(CustomerSearch, CopyFromTheSearchOpensTheCustomerScreen)
{
    CustomerHome home;
    ScopedRecordingPrompter p;
    TfMTokuiFind f;
    onModal<TfMTokuiFind>([&](TfMTokuiFind &f) {
        // The search stands on 佐藤次郎. copyCurrent then opens the customer screen, whose checks are
        // registered in the nested callback.
        LocateExact(f.query(), QStringLiteral("得意先CODE"), QStringLiteral("00000003"));
        onModal<TfMTokui>([&](TfMTokui &s) {
            // The copy opens in new mode with the source's name filled in. The name is changed and
            // the record posted.
            EXPECT_EQ(s.mode(), ModeNew);
            EXPECT_EQ(s.nameEdit()->text(), QStringLiteral("佐藤次郎"));
            retype(s.nameEdit(), QStringLiteral("佐藤花子"));
            s.doPost();
        });
        f.copyCurrent();
    });
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    // Copying accepts the search with the code of the newly posted record, 00000013, but gives no
    // name.
    EXPECT_EQ(f.ResultCode, QStringLiteral("00000013"));
    EXPECT_TRUE(f.ResultName.isEmpty());
    EXPECT_EQ(p.lastText(), QStringLiteral("既存の顧客データを複写して新たな顧客データを作成します。\r"
                                           "同一住所に住む家族などの場合は複写後に氏名、フリガナなどを修正してください。\r"
                                           "複写元の顧客名: 佐藤次郎"));
    EXPECT_EQ(home.column(QStringLiteral("00000013"), QStringLiteral("登録日")), QStringLiteral("2022-05-06"));

    // Opened from the customer screen: no copy.
    TfMTokui s;
    showActive(s);
    onModal<TfMTokuiFind>([&](TfMTokuiFind &f) {
        EXPECT_FALSE(f.copyButton()->isEnabled());
        retype(f.searchEdit(), QStringLiteral("ｻﾄｳ"));
        f.takeCurrent();
    });
    s.doFind();
    EXPECT_EQ(s.codeEdit()->text(), QStringLiteral("00000003"));
    s.reject();
}

TEST(CustomerSearch, SelectionByTelephone)
{
    CustomerHome home;
    ScopedRecordingPrompter p;
    TfMTokuiSelMain sel;

    // A number with hyphens finds the customers with its digits.
    onModal<TfMTokuiSelMain>([&](TfMTokuiSelMain &s) {
        // The label shows the number as typed, with hyphens. The search itself uses its digits,
        // which two customers match.
        EXPECT_EQ(s.telLabel()->text(), QStringLiteral("電話番号 03-1111-2222"));
        EXPECT_EQ(s.grid()->model()->rowCount(), 2);
        EXPECT_TRUE(s.okButton()->isVisible());
        EXPECT_TRUE(s.copyButton()->isVisible());
        EXPECT_FALSE(s.notFoundLabel()->isVisible());
        // The last of the two rows is chosen with Return, and Run returns its code.
        s.query().last();
        QTest::keyClick(s.grid(), Qt::Key_Return);
    });
    EXPECT_EQ(sel.Run(QStringLiteral("03-1111-2222")), QStringLiteral("00000002"));

    // Full-width digits have no digits: they find the customers whose key is empty.
    onModal<TfMTokuiSelMain>([&](TfMTokuiSelMain &s) {
        EXPECT_EQ(s.grid()->model()->rowCount(), 2);   // お持ち帰り and 佐藤次郎
        s.reject();
    });
    EXPECT_EQ(sel.Run(QStringLiteral("０３－５５５")), QString());

    // An unknown number: the message, no OK and no copy; "新規" starts a customer with the number.
    onModal<TfMTokuiSelMain>([&](TfMTokuiSelMain &s) {
        EXPECT_TRUE(s.notFoundLabel()->isVisible());
        EXPECT_FALSE(s.okButton()->isVisible());
        EXPECT_FALSE(s.copyButton()->isVisible());
        onModal<TfMTokui>([&](TfMTokui &m) {
            EXPECT_EQ(m.phoneEdit()->text(), QStringLiteral("0120-000-111"));
            typeText(m.nameEdit(), QStringLiteral("新しい人"));
            m.doPost();
        });
        // newCustomer opens the customer screen with the typed number in its phone field. Posting
        // returns the new code, and the stored key keeps only the digits: 0120-000-111 becomes
        // 0120000111.
        s.newCustomer();
    });
    EXPECT_EQ(sel.Run(QStringLiteral("0120-000-111")), QStringLiteral("00000013"));
    EXPECT_EQ(home.column(QStringLiteral("00000013"), QStringLiteral("電話番号F")), QStringLiteral("0120000111"));

    // A copy keeps the source's number, not the one typed.
    onModal<TfMTokuiSelMain>([&](TfMTokuiSelMain &s) {
        onModal<TfMTokui>([&](TfMTokui &m) {
            EXPECT_EQ(m.phoneEdit()->text(), QStringLiteral("045-123-4567"));
            m.doPost();
        });
        // copyCustomer opens a copy of the found customer, whose phone is 045-123-4567, not the
        // typed 045(123)4567.
        s.copyCustomer();
    });
    EXPECT_EQ(sel.Run(QStringLiteral("045(123)4567")), QStringLiteral("00000014"));
    EXPECT_EQ(home.column(QStringLiteral("00000014"), QStringLiteral("電話番号")), QStringLiteral("045-123-4567"));
    EXPECT_EQ(home.column(QStringLiteral("00000014"), QStringLiteral("登録日")), QStringLiteral("2023-07-08"));

    // Cancelled copy and new: the selection stays open; "検索" takes what the search chose.
    onModal<TfMTokuiSelMain>([&](TfMTokuiSelMain &s) {
        // The new customer is cancelled, so the selection dialog stays visible. findCustomer then
        // opens the search, and what it takes becomes Run's result.
        onModal<TfMTokui>([&](TfMTokui &m) { m.doCancel(); });
        s.newCustomer();
        EXPECT_TRUE(s.isVisible());
        onModal<TfMTokuiFind>([&](TfMTokuiFind &f) {
            retype(f.searchEdit(), QStringLiteral("ｽｽﾞｷ"));
            f.takeCurrent();
        });
        s.findCustomer();
    });
    EXPECT_EQ(sel.Run(QStringLiteral("999")), QStringLiteral("00000012"));
    // The cancelled new customer took no code, so the counter still stands at 14, the last code
    // given out.
    EXPECT_EQ(home.counter(), 14);
}

TEST(CustomerPhoneKeys, SlipsAndLinesGetTheirDigitsInOneGo)
{
    CustomerHome home;
    ScopedRecordingPrompter p;
    store::Database &db = home.db();
    // There are three slips: one with a hyphenated number, one with full-width digits only, and
    // one with no number. Each has an outdated key.
    db.exec(QStringLiteral("INSERT INTO djuden (伝票No, 電話番号, 電話番号F) VALUES ('00000001', '03-1234-5678', 'old'), "
                           "('00000002', '０３', 'old'), ('00000003', NULL, NULL)"));
    db.exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 送元電話, 送先電話) VALUES "
                           "('0000000101', '00000001', '(06)111-2222', '090 3333 4444')"));
    TfMakeFindDenNo screen;
    // The start question is declined, so the first start changes nothing.
    p.answer(false);
    screen.start();
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 電話番号F FROM djuden WHERE 伝票No='00000001'")), QStringLiteral("old"));

    screen.start();
    // Each start asks before it begins, and only the accepted run ends with OK.
    EXPECT_EQ(p.texts(), (QStringList{QStringLiteral("開始します"), QStringLiteral("開始します"), QStringLiteral("OK")}));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 電話番号F FROM djuden WHERE 伝票No='00000001'")), QStringLiteral("0312345678"));
    // The full-width slip and the slip without a number both end with a NULL key. A number with no
    // ASCII digits is stored as NULL, not as an empty string.
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT count(*) FROM djuden WHERE 電話番号F IS NULL")), QStringLiteral("2"));
    // The line's sender and receiver keys lose their parentheses, hyphens and spaces.
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 送元電話F || '/' || 送先電話F FROM djumei")), QStringLiteral("061112222/09033334444"));
    EXPECT_EQ(screen.progressBar()->maximum(), 1);
    EXPECT_EQ(screen.progressBar()->value(), 1);

    // A failure changes nothing at all.
    db.exec(QStringLiteral("UPDATE djuden SET 電話番号F='old'"));
    // This trigger aborts any update of djumei, so the run fails partway.
    db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON djumei BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    p.clear();
    screen.start();
    EXPECT_EQ(p.shown().back().title, QStringLiteral("エラー"));
    // All three slips still hold 'old'. The slip updates made before the failing line update were
    // rolled back with it.
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT count(*) FROM djuden WHERE 電話番号F='old'")), QStringLiteral("3"));
}
