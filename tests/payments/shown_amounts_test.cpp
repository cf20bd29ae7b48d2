// The payment screens as a clerk reads them: amounts with thousands separators, dates as
// yyyy/mm/dd, and every column as wide as what it shows while the window has room.
#include "common/prompter.h"
#include "payments/tf_kaisyu_yotei.h"
#include "payments/tf_nyukin.h"
#include "slip_fixture.h"
#include "temp_home.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace minori;
using namespace payments_test;

namespace {

// On a missing caption it records a non-fatal failure and returns column 0, so the caller keeps
// running.
int columnOf(const DataGrid *grid, const char *caption)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == u8(caption))
            return c;
    ADD_FAILURE() << "no column " << caption;
    return 0;
}

// Matches the slip number as the grid shows it.
int rowOf(const DataGrid *grid, const char *slip)
{
    const int no = columnOf(grid, "伝票No");
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->shownText(r, no) == u8(slip))
            return r;
    ADD_FAILURE() << "no row " << slip;
    return 0;
}

// The window is made wide enough for fitColumns to give every column its full width; then slip
// 00000003's amount 1234567 must read 1,234,567, its date 2026/11/20, and no cell's text may be
// wider than its column.
void expectReadable(QWidget &screen, DataGrid *grid)
{
    screen.resize(2400, 800);   // room for every column
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    grid->fitColumns();
    const int r = rowOf(grid, "00000003");
    EXPECT_EQ(grid->shownText(r, columnOf(grid, "請求金額")), u8("1,234,567"));
    EXPECT_EQ(grid->shownText(r, columnOf(grid, "日付")), u8("2026/11/20"));
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            EXPECT_GE(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(grid->shownText(row, c)))
                << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
}

} // namespace

TEST(ShownAmounts, PaymentScreenAndExpectedCollections)
{
    TempHome home;
    seedSlips(home.db());
    ScopedRecordingPrompter prompts;
    {
        TfNyukin payments;
        expectReadable(payments, payments.grid());
    }
    {
        TfKaisyuYotei expected;
        expectReadable(expected, expected.grid());
    }
    EXPECT_TRUE(prompts.shown().empty());
}
