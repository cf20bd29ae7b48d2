#include "orders/slip_line_peek.h"
#include "orders/tf_djuden.h"
#include "slip_fixture.h"
#include "slip_probe.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

TEST(SlipLinePeek, TheSlipShowsThreeLinesAndAClickMovesToOne)
{
    SlipHome home;
    // A third line for slip 00000001, so that a line stands on each side of line 02.
    home.db().exec(QStringLiteral(
        "INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 品番, 品名, 単価, 数量, 金額, 送料, 送元CODE, 送先CODE, 発送先名) "
        "VALUES ('0000000103', '00000001', '03', '00000001', 'A101', 'りんご大', 2300, 1, 2300, 0, '00000001', '00000003', "
        "'佐藤次郎')"));
    TfDJuden::RememberedSlipNo = QStringLiteral("00000001");
    TfDJuden d;
    showActive(d);
    auto name = [&d] { return static_cast<QLineEdit *>(SlipProbe(d).field(QStringLiteral("品名")))->text(); };

    // On line 01: the two after it are shown below the panel.
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("01"));
    EXPECT_TRUE(SlipProbe(d).linesBefore()->shownLineNos().isEmpty());
    EXPECT_EQ(SlipProbe(d).linesAfter()->shownLineNos(), (QStringList{"02", "03"}));
    EXPECT_EQ(SlipProbe(d).linesAfter()->cellText(0, QStringLiteral("発送先名")), QStringLiteral("鈴木一郎"));
    EXPECT_EQ(SlipProbe(d).linesAfter()->cellText(1, QStringLiteral("品名")), QStringLiteral("りんご大"));
    EXPECT_EQ(SlipProbe(d).linesAfter()->cellText(1, QStringLiteral("金額")), QStringLiteral("2,300"));   // with its separator

    // Moving to line 02 puts one line on each side.
    ASSERT_TRUE(SlipProbe(d).GoToLine(1));
    EXPECT_EQ(SlipProbe(d).linesBefore()->shownLineNos(), QStringList{"01"});
    EXPECT_EQ(SlipProbe(d).linesAfter()->shownLineNos(), QStringList{"03"});

    // A click on the line below moves the panel there.
    QLabel *cell = SlipProbe(d).linesAfter()->findChildren<QLabel *>().first();
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("03"));
    EXPECT_EQ(name(), QStringLiteral("りんご大"));
    EXPECT_EQ(SlipProbe(d).linesBefore()->shownLineNos(), (QStringList{"01", "02"}));
    EXPECT_TRUE(SlipProbe(d).linesAfter()->isHidden());
    d.reject();
}
