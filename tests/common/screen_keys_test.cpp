// The keys of every screen with a popup open, Enter on buttons, and how grids show and size
// their cells.
#include "common/data_grid.h"
#include "common/plain_button.h"
#include "common/screen_state.h"
#include "common/shown_values.h"
#include "temp_home.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// On the desktop the field keeps the focus while its popup menu is up (the offscreen platform
// hands the focus to the popup instead): put it back there, as the user's machine has it.
void focusStaysIn(QDialog &d, QWidget *field)
{
    QApplication::setActiveWindow(&d);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
}

// A screen of two fields, a drop-down list and a button, with the screens' key navigation.
struct KeyScreen {
    QDialog d;
    QLineEdit *first, *second;
    QComboBox *list;
    QPushButton *button;
    int pressed = 0;
    KeyScreen()
    {
        auto *v = new QVBoxLayout(&d);
        first = new QLineEdit(&d);
        second = new QLineEdit(&d);
        list = new QComboBox(&d);
        list->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
        button = plainButton(QStringLiteral("新規"), &d);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second), static_cast<QWidget *>(list),
                           static_cast<QWidget *>(button)})
            v->addWidget(w);
        QObject::connect(button, &QPushButton::clicked, &d, [this] { ++pressed; });
        installKeyNavigation(&d);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
};

// Where a key goes in the running program: to the popup that is up, else to the focused widget.
void press(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (QWidget *popup = QApplication::activePopupWidget())
        target = popup->focusWidget() ? popup->focusWidget() : popup;
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, mods);
}

} // namespace

TEST(ScreenKeys, AnOpenPopupMenuOrListKeepsItsKeys)
{
    KeyScreen s;
    QMenu menu(&s.d);
    QString chosen;
    for (const char16_t *c : {u"送先　検索", u"送先　履歴", u"お持ち帰り"})
        menu.addAction(QString::fromUtf16(c), [&chosen, c] { chosen = QString::fromUtf16(c); });
    s.first->setFocus();

    // Down, Down, Enter in the menu choose its second entry; the field keeps the focus.
    menu.popup(s.first->mapToGlobal(QPoint(0, s.first->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    focusStaysIn(s.d, s.first);
    EXPECT_TRUE(KeysBelongToOpenMenu());
    EXPECT_FALSE(IsPlainInputFocused(&s.d));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_NE(QApplication::focusWidget(), s.second);
    press(Qt::Key_Return);
    EXPECT_EQ(chosen, QStringLiteral("送先　履歴"));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_NE(QApplication::focusWidget(), s.second);
    s.first->setFocus();

    // Up in a menu, then Escape: nothing chosen, nothing moved.
    chosen.clear();
    menu.popup(s.first->mapToGlobal(QPoint(0, s.first->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    focusStaysIn(s.d, s.first);
    press(Qt::Key_Up);
    press(Qt::Key_Escape);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_NE(QApplication::focusWidget(), s.second);
    s.first->setFocus();

    // With no popup, Enter and Down move on as before.
    EXPECT_FALSE(KeysBelongToOpenMenu());
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.second);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), s.list);

    // An open drop-down list takes Down and Enter for its items.
    s.list->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.list->view()->window()));
    focusStaysIn(s.d, s.list);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(s.list->currentIndex(), 1);
    EXPECT_NE(QApplication::focusWidget(), s.button);
}

TEST(ScreenKeys, EnterPressesTheFocusedButtonButNeverOneBehindAField)
{
    KeyScreen s;
    s.second->setFocus();
    press(Qt::Key_Return);     // a field: Enter moves on, no button is pressed
    EXPECT_EQ(s.pressed, 0);
    EXPECT_TRUE(s.d.isVisible());
    s.button->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(s.pressed, 1);
    press(Qt::Key_Enter);
    EXPECT_EQ(s.pressed, 2);
    s.button->setEnabled(false);
    QTest::keyClick(s.button, Qt::Key_Return);
    EXPECT_EQ(s.pressed, 2);
}

TEST(ShownValues, SeparatorsAndDates)
{
    struct Case {
        const char *in, *grouped, *plain, *date;
    };
    const Case cases[] = {
        {"1234567", "1,234,567", "1234567", "1234567"},
        {"-1200", "-1,200", "-1200", "-1200"},
        {"999", "999", "999", "999"},
        {"0", "0", "0", "0"},
        {"1,234", "1,234", "1234", "1,234"},
        {"12.5", "12.5", "12.5", "12.5"},                   // not a whole number: as it is
        {"", "", "", ""},
        {"2026-12-20", "2026-12-20", "2026-12-20", "2026/12/20"},
        {"2026-12-20 09:05:00", "2026-12-20 09:05:00", "2026-12-20 09:05:00", "2026/12/20 09:05:00"},
        {"03-1234-5678", "03-1234-5678", "03-1234-5678", "03-1234-5678"},   // a telephone number stays
        {"0120-12-3456", "0120-12-3456", "0120-12-3456", "0120-12-3456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(GroupedDigits(in), QString::fromUtf8(c.grouped));
        EXPECT_EQ(PlainDigits(in), QString::fromUtf8(c.plain));
        EXPECT_EQ(DateShown(in), QString::fromUtf8(c.date));
    }
}

namespace {
struct GridHome : TempHome {
    GridHome()
    {
        using C = store::ColumnDef;
        store::TableDef t;
        t.name = QStringLiteral("rows");
        t.columns = {C::text(QStringLiteral("伝票No"), 8), C::date(QStringLiteral("発送日")), C::money(QStringLiteral("金額")),
                     C::smallint(QStringLiteral("数量")), C::text(QStringLiteral("住所"), 90), C::text(QStringLiteral("印刷"), 2)};
        db().exec(t.createSql());
        db().exec(QStringLiteral("INSERT INTO rows VALUES ('00000001', '2026-12-20', 1234567, 3, "
                                 "'東京都千代田区千代田一丁目一番一号　皇居前ビル　三階', '○'), "
                                 "('00000002', NULL, -500, 12000, '大阪府', '')"));
    }
};
} // namespace

TEST(DataGridShown, AmountsWithSeparatorsDatesWithSlashes)
{
    GridHome home;
    store::Dataset set(home.db(), QStringLiteral("SELECT * FROM rows ORDER BY 伝票No"));
    set.open();
    DataGrid grid(&set);
    struct Case {
        int row, column;
        const char *shown;
    };
    const Case cases[] = {{0, 1, "2026/12/20"}, {0, 2, "1,234,567"}, {1, 2, "-500"}, {1, 3, "12,000"},
                          {0, 0, "00000001"},   {1, 1, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(grid.shownText(c.row, c.column), QString::fromUtf8(c.shown)) << c.row << "," << c.column;
}

TEST(DataGridShown, ColumnsAreAsWideAsTheirContentAndTheWidestTakesTheRest)
{
    GridHome home;
    store::Dataset set(home.db(), QStringLiteral("SELECT * FROM rows ORDER BY 伝票No"));
    set.open();
    DataGrid grid(&set);
    grid.setColumns({{QStringLiteral("伝票No"), QStringLiteral("伝票No"), 2},     // hints narrower than the content
                     {QStringLiteral("発送日"), QStringLiteral("発送日"), 2},
                     {QStringLiteral("金額"), QStringLiteral("金額"), 2},
                     {QStringLiteral("数量"), QStringLiteral("数量"), 1},
                     {QStringLiteral("住所"), QStringLiteral("住所"), 10},
                     {QStringLiteral("印刷"), QStringLiteral("印刷"), 1}});
    const auto widths = [&grid] {
        int total = 0;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            total += grid.columnWidth(c);
        return total;
    };

    // Spare width: no column narrower than its content, and the address takes what is left.
    grid.resize(1400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.fitColumns();
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        EXPECT_GE(grid.columnWidth(c), grid.contentWidth(c)) << c;
        EXPECT_GE(grid.columnWidth(c), grid.fontMetrics().horizontalAdvance(grid.shownText(0, c))) << c;
    }
    EXPECT_GT(grid.columnWidth(4), grid.contentWidth(4));
    EXPECT_LE(widths(), grid.viewport()->width());
    EXPECT_GE(widths(), grid.viewport()->width() - 2);

    // Narrower than the content: the address gives up width so that the short columns keep theirs
    // and every column stays in sight.
    int others = 0;
    for (int c : {0, 1, 2, 3, 5})
        others += grid.contentWidth(c);
    grid.resize(others + grid.contentWidth(4) / 2 + 2 * grid.frameWidth(), 300);
    grid.fitColumns();
    for (int c : {0, 1, 2, 3, 5})
        EXPECT_EQ(grid.columnWidth(c), grid.contentWidth(c)) << c;
    EXPECT_LT(grid.columnWidth(4), grid.contentWidth(4));
    EXPECT_LE(widths(), grid.viewport()->width());

    // Far too narrow for that: every column keeps its content and the grid scrolls.
    grid.resize(others / 2, 300);
    grid.fitColumns();
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        EXPECT_EQ(grid.columnWidth(c), grid.contentWidth(c)) << c;
}
