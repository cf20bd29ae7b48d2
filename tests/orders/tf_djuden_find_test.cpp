#include "common/prompter.h"
#include "orders/tf_djuden_find.h"
#include "slip_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace minori;

namespace {
// Two more slips of customer 00000012, lines with names that look like SQL patterns.
struct FindHome : SlipHome {
    FindHome()
    {
        db().exec(QStringLiteral(
            "INSERT INTO djuden (伝票No, 日付, 得意先CODE, 得意先名, 電話番号, 電話番号F) VALUES "
            "('00000003', '2026-11-05', '00000012', '鈴木一郎', '045-123-4567', '0451234567'), "
            "('00000004', '2026-11-06', '00000012', '鈴木一郎', '045-123-4567', '0451234567')"));
        db().exec(QStringLiteral(
            "INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元CODE, 送先CODE, 発送先名, 送先電話F) VALUES "
            "('0000000301', '00000003', '01', '00000012', '00000012', '00000009', '50%_O''Neil', '0999'), "
            "('0000000401', '00000004', '01', '00000012', '00000012', '00000008', '500円', '0888')"));
    }
};

int itemIndex(const char *text)
{
    const QList<orders::SlipFindItem> &items = orders::slipFindItems();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).text == QString::fromUtf8(text))
            return i;
    ADD_FAILURE() << "no item " << text;
    return 0;
}

QString current(TfDJudenFind &f) { return f.shownSet().field(QStringLiteral("伝票No")).asString(); }

// Typing into the find field after choosing the item and the order: the slip it moves to.
struct FindCase {
    const char *item;
    bool descending;
    const char *typed;
    const char *slip;
};
enum class LineGrid { Any, Shown };
void expectFinds(TfDJudenFind &f, std::initializer_list<FindCase> cases, LineGrid grid = LineGrid::Any)
{
    for (const FindCase &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.typed);
        f.itemList()->setCurrentIndex(itemIndex(c.item));
        f.orderButton(c.descending)->click();
        retype(f.textField(), QString::fromUtf8(c.typed));
        if (grid == LineGrid::Shown)
            EXPECT_TRUE(f.lineGrid()->isVisible());
        EXPECT_EQ(current(f), QString::fromUtf8(c.slip));
    }
}
} // namespace

TEST(TfDJudenFind, OpensOnTheShownSlipNewestFirstWithTheHeaders)
{
    FindHome home;
    ScopedRecordingPrompter p;
    TfDJudenFind f;
    f.ParamSlipNo = QStringLiteral("00000002");
    showActive(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("受注伝票　検索"));
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(f.itemList()->currentText(), QStringLiteral("[A1] 伝票No"));
    EXPECT_EQ(f.itemList()->count(), 13);
    EXPECT_TRUE(f.orderButton(true)->isChecked());
    EXPECT_TRUE(f.headerGrid()->isVisible());
    EXPECT_FALSE(f.lineGrid()->isVisible());
    EXPECT_EQ(current(f), QStringLiteral("00000002"));
    f.headers().first();
    EXPECT_EQ(current(f), QStringLiteral("00000004"));
    // Line items show the lines and close the headers; the navigation follows the grid shown.
    f.itemList()->setCurrentIndex(itemIndex("[C2] 発送先名"));
    EXPECT_TRUE(f.lineGrid()->isVisible());
    EXPECT_FALSE(f.headerGrid()->isVisible());
    EXPECT_FALSE(f.headers().isOpen());
    f.navButton(TfDJudenFind::NavLast)->click();
    EXPECT_EQ(f.lines().recNo(), f.lines().recordCount());
    f.reject();
    EXPECT_TRUE(f.ResultSlipNo.isEmpty());
    EXPECT_FALSE(f.lines().isOpen());
    EXPECT_TRUE(p.shown().empty()) << p.texts().join(u'|').toStdString();
}

// Each keystroke moves to the first row, in the grid's order, whose column begins with the
// typed text turned by the item's rule; nothing matching leaves the position.
TEST(TfDJudenFind, FindsTheLeadingPartInTheChosenOrder)
{
    FindHome home;
    ScopedRecordingPrompter p;
    TfDJudenFind f;
    showActive(f);
    expectFinds(f, {
        {"[A1] 伝票No", true, "3", "00000003"},
        {"[A2] 得意先CODE", true, "12", "00000004"},    // the newest of customer 00000012
        {"[A2] 得意先CODE", false, "12", "00000003"},
        {"[A2] 得意先CODE", true, "1", "00000002"},     // 00000001 exactly, not 0000001x
        {"[A3] 得意先名", false, "鈴木", "00000003"},
        {"[A5] 電話番号F", true, "045-12", "00000004"}, // digits alone as a leading part
        {"[B1] 送元CODE", true, "2", "00000002"},
        {"[C1] 送先CODE", false, "12", "00000001"},
        {"[C2] 発送先名", true, "佐藤", "00000002"},
        {"[C2] 発送先名", true, "50%_O'", "00000003"},  // pattern characters and quotes are literal
        {"[C2] 発送先名", true, "500", "00000004"},
        {"[C3] 送先電話F", true, "08", "00000004"},
    });
    // A text that matches nothing (a pattern, a character outside the code page) stays put.
    f.itemList()->setCurrentIndex(itemIndex("[C2] 発送先名"));
    retype(f.textField(), QStringLiteral("佐藤"));
    const int row = f.lines().recNo();
    for (const QString &typed : {QStringLiteral("5_"), QStringLiteral("%"), QStringLiteral("'"), QStringLiteral("佐藤😀")}) {
        f.textField()->setText(typed);    // pasted: one search for the whole text
        EXPECT_EQ(f.lines().recNo(), row) << typed.toStdString();
    }
    EXPECT_TRUE(p.shown().empty()) << p.texts().join(u'|').toStdString();
    f.reject();
}

// Lines are found by their requested delivery date (typed as on the slip, or a month) and by
// their cool kind; the line grid shows both.
TEST(TfDJudenFind, FindsLinesByRequestedDateAndCoolKind)
{
    FindHome home;
    home.db().exec(QStringLiteral("UPDATE djumei SET お届け希望日='2026-12-24', クール区分='冷蔵' WHERE 伝行No='0000000101'"));
    home.db().exec(QStringLiteral("UPDATE djumei SET お届け希望日='2026-12-20', クール区分='冷凍' WHERE 伝行No='0000000201'"));
    home.db().exec(QStringLiteral("UPDATE djumei SET お届け希望日='2026-12-24', クール区分='冷凍' WHERE 伝行No='0000000301'"));
    ScopedRecordingPrompter p;
    TfDJudenFind f;
    showActive(f);
    expectFinds(f, {
        {"[D1] お届け希望日", true, "2026/12/24", "00000003"},
        {"[D1] お届け希望日", false, "20261224", "00000001"},
        {"[D1] お届け希望日", true, "2026/12", "00000002"},    // the month's first day asked for
        {"[D2] クール区分", true, "冷凍", "00000003"},
        {"[D2] クール区分", false, "冷凍", "00000002"},
        {"[D2] クール区分", true, "冷蔵", "00000001"},
    }, LineGrid::Shown);
    QStringList captions;
    for (int c = 0; c < f.lineGrid()->model()->columnCount(); ++c)
        captions << f.lineGrid()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(captions.contains(QStringLiteral("お届け希望日")) && captions.contains(QStringLiteral("クール区分")))
        << captions.join(u',').toStdString();
    EXPECT_TRUE(p.shown().empty()) << p.texts().join(u'|').toStdString();
    f.reject();
}

TEST(TfDJudenFind, InputMethodFollowsTheItem)
{
    FindHome home;
    TfDJudenFind f;
    showActive(f);
    struct Case {
        const char *item;
        ImeMode ime;
    } cases[] = {{"[A1] 伝票No", ImeMode::Off}, {"[A3] 得意先名", ImeMode::Hiragana},
                 {"[A4] フリガナ", ImeMode::HalfKatakana}, {"[B3] 送元電話F", ImeMode::Off},
                 {"[C2] 発送先名", ImeMode::Hiragana}};
    for (const Case &c : cases) {
        f.itemList()->setCurrentIndex(itemIndex(c.item));
        EXPECT_EQ(imeMode(f.textField()), c.ime) << c.item;
    }
    f.reject();
}

// The keyboard path: item list, Enter, text, Enter, grid, Enter hands the slip back.
TEST(TfDJudenFind, HandsBackTheSlipOfTheLineFoundOrNothingOnClose)
{
    FindHome home;
    ScopedRecordingPrompter p;
    TfDJudenFind f;
    onModal<TfDJudenFind>([](TfDJudenFind &w) {
        w.itemList()->setFocus();
        w.itemList()->setCurrentIndex(itemIndex("[C2] 発送先名"));
        QTest::keyClick(w.itemList(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.textField());
        typeText(w.textField(), QStringLiteral("鈴木"));
        QTest::keyClick(w.textField(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.lineGrid());
        QTest::keyClick(w.lineGrid(), Qt::Key_Return);
    });
    EXPECT_EQ(f.Choose(QStringLiteral("00000002")), QStringLiteral("00000001"));
    // Opening again starts over on the first item; closing hands back nothing.
    onModal<TfDJudenFind>([](TfDJudenFind &w) {
        EXPECT_EQ(w.itemList()->currentIndex(), 0);
        EXPECT_TRUE(w.textField()->text().isEmpty());
        EXPECT_EQ(w.shownSet().field(QStringLiteral("伝票No")).asString(), QStringLiteral("00000004"));
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->text() == u"閉じる")
                b->click();
    });
    EXPECT_EQ(f.Choose(QStringLiteral("00000004")), QString());
    // "OK" on a header hands back its number.
    onModal<TfDJudenFind>([](TfDJudenFind &w) {
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->text() == u"OK")
                b->click();
    });
    EXPECT_EQ(f.Choose(QStringLiteral("00000003")), QStringLiteral("00000003"));
    EXPECT_TRUE(p.shown().empty()) << p.texts().join(u'|').toStdString();
}
