// "明細並べ替え" from the slip's "並替": lines numbered by Enter and double-click, "やり直し",
// OK and ｷｬﾝｾﾙ, through the real screens.
#include "orders/tf_djuden.h"
#include "orders/tf_djumei_sort.h"
#include "slip_fixture.h"
#include "slip_probe.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace minori;

namespace {
// Shortens the many UTF-8 literals for captions, field names and column names.
QString u8(const char *t) { return QString::fromUtf8(t); }

// Slip 00000001 with four lines to four recipients, opened for editing.
void editFourLines(SlipHome &home, TfDJuden &d)
{
    home.db().exec(QStringLiteral(
        "INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 品番, 品名, 単価, 数量, 金額, 送先CODE, 発送先名) VALUES "
        "('0000000103', '00000001', '03', '00000001', 'A101', 'りんご大', 2300, 1, 2300, '00000003', '佐藤次郎'), "
        "('0000000104', '00000001', '04', '00000001', 'T1', '手渡し券', 500, 1, 500, '00000001', '山田太郎')"));
    // The screen opens on the remembered slip rather than on the last one.
    TfDJuden::RememberedSlipNo = QStringLiteral("00000001");
    showActive(d);
    d.doEdit();
    // On failure, ASSERT_EQ returns only from this helper, so the calling test goes on.
    ASSERT_EQ(d.mode(), int(ModeEdit));
}

// Pairs each work line number with its recipient in the work table's order, so a reordering shows
// as changed pairs.
QStringList recipients(TfDJuden &d)
{
    QStringList out;
    for (const QString &no : SlipProbe(d).work().lineNumbers())
        out << no + u':' + SlipProbe(d).work().value(no, u8("発送先名")).toString();
    return out;
}

// Walks records 1 to recordCount reading 並替, then restores the record the test had chosen.
// Unnumbered lines give empty strings, so four fresh lines read ",,,".
QStringList sortNumbers(TfDJumeiSort &s)
{
    QStringList out;
    const int at = s.lines().recNo();
    for (int r = 1; r <= s.lines().recordCount(); ++r) {
        s.lines().setRecNo(r);
        out << s.lines().field(u8("並替")).asString();
    }
    s.lines().setRecNo(at);
    return out;
}

// Clicks the first button whose caption matches. When none matches, it records a failure and the
// test goes on.
void click(QWidget &w, const QString &caption)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == caption)
            return b->click();
    ADD_FAILURE() << "no button " << caption.toStdString();
}
} // namespace

TEST(TfDJumeiSort, LinesTakeTheOrderInWhichTheyWereNumbered)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    editFourLines(home, d);
    // The body price is kept so the test can show that reordering leaves the totals unchanged.
    const qint64 body = d.query().field(u8("本体価格")).asInt64();
    QStringList steps;
    onModal<TfDJumeiSort>([&](TfDJumeiSort &s) {
        EXPECT_EQ(s.windowTitle(), u8("明細並べ替え"));
        DataGrid *g = s.grid();
        EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), u8("並替"));
        click(s, u8("やり直し"));    // nothing to take back yet
        steps << sortNumbers(s).join(u',');
        s.lines().setRecNo(3);
        QTest::keyClick(g, Qt::Key_Return);    // 03 gets 01 and the cursor moves to 04
        EXPECT_EQ(s.lines().recNo(), 4);
        QTest::keyClick(g, Qt::Key_Return);    // 04 gets 02
        click(s, u8("やり直し"));              // and loses it again
        steps << sortNumbers(s).join(u',');
        const QRect first = g->visualRect(g->model()->index(0, 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, first.center());    // 01 gets 02
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, first.center());    // already numbered
        steps << sortNumbers(s).join(u',');
        click(s, QStringLiteral("OK"));
    });
    d.command(u8("並替"))->trigger();
    // Traced: nothing is numbered at first. Enter gives 03 the 01 and 04 the 02; やり直し takes back
    // only 02. The double-click gives 01 the 02.
    EXPECT_EQ(steps, (QStringList{",,,", ",,01,", "02,,01,"}));
    // Numbered lines come first in number order: old 03, then old 01. The unnumbered old 02 and 04
    // follow in their former order.
    EXPECT_EQ(recipients(d), (QStringList{u8("01:佐藤次郎"), u8("02:山田花子"), u8("03:鈴木一郎"), u8("04:山田太郎")}));
    EXPECT_EQ(d.query().field(u8("本体価格")).asInt64(), body);
    EXPECT_TRUE(SlipProbe(d).lineUpkeep());
    EXPECT_TRUE(p.texts().isEmpty());
    ASSERT_TRUE(d.doPost());
    EXPECT_EQ(home.storedLines(QStringLiteral("00000001")),
              (QStringList{u8("0000000101:りんご大"), u8("0000000102:りんご"), u8("0000000103:りんご"),
                           u8("0000000104:手渡し券")}));
    d.reject();
}

TEST(TfDJumeiSort, CancelAndCloseKeepTheOrder)
{
    // Each button gets its own store and screen, so the first pass leaves nothing behind for the
    // second.
    for (const char *button : {"ｷｬﾝｾﾙ", "閉じる"}) {
        SCOPED_TRACE(button);
        SlipHome home;
        TfDJuden d;
        editFourLines(home, d);
        const QStringList before = recipients(d);
        onModal<TfDJumeiSort>([button](TfDJumeiSort &s) {
            s.lines().setRecNo(4);
            s.numberCurrent();
            click(s, u8(button));
        });
        SlipProbe(d).SortLines();
        EXPECT_EQ(recipients(d), before);
        // The number given stays in 並替 until the next sort clears it.
        EXPECT_EQ(SlipProbe(d).work().value(QStringLiteral("04"), u8("並替")).toString(), QStringLiteral("01"));
        d.doCancel();
        d.reject();
    }
    // Only while editing.
    SlipHome home;
    TfDJuden d;
    showActive(d);
    EXPECT_FALSE(d.command(u8("並替"))->isEnabled());
    d.reject();
}
