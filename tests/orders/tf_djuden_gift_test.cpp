// The slip's stop "ギフト・配送" and its dialog, by the keys alone: where the stop stands on the
// key path, Space and F4 opening the dialog, each field's problem told at that field, and the
// details shown in the stop, the compact grid and the line list.
#include "orders/gift_details_dialog.h"
#include "orders/tf_djuden.h"
#include "orders/tf_djumei_list.h"
#include "slip_fixture.h"
#include "slip_probe.h"
#include "slip_typing.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::slip_typing;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }
void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, m); }
void keys(Qt::Key k, int times)
{
    for (int i = 0; i < times; ++i)
        key(k);
}
// The gift stop of the current line, with the focus.
QLineEdit *giftStop(TfDJuden &d)
{
    QLineEdit *g = edit(d, "ギフト・配送");
    ensureActive(g);
    g->setFocus(Qt::TabFocusReason);
    return g;
}
QString work(TfDJuden &d, const char *line, const char *column)
{
    return SlipProbe(d).work().value(u8(line), u8(column)).toString();
}

// A slip of 2026/12/01 for orderer 00000001; A100 a chilled gift product at 8 %.
void startGiftSlip(SlipHome &home, TfDJuden &d)
{
    home.db().exec(u8("UPDATE msyohin SET 既定クール区分='冷蔵', 既定のし種別='03', 税率=8 WHERE 品番='A100'"));
    showActive(d);
    d.doNew();
    ASSERT_EQ(d.mode(), ModeNew);
    enter(d, "日付", QStringLiteral("2026/12/01"));
    enter(d, "得意先CODE", QStringLiteral("1"));
}
} // namespace

// Enter on the stop goes on as before; Space and F4 open the dialog, whose fields are filled by
// keys; Up from the next line's sender comes back to the stop; Down from the last line's stop
// appends a line.
TEST(TfDJudenGift, TheStopAfterThePlannedDateOpensByKeysAndPassesOnEnter)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    startGiftSlip(home, d);
    enter(d, "品番", QStringLiteral("A100"));
    // The product's defaults are on the line and in its stop.
    EXPECT_EQ(work(d, "01", "クール区分"), u8("冷蔵"));
    EXPECT_EQ(work(d, "01", "のし種別"), u8("03"));
    EXPECT_EQ(work(d, "01", "税率").toDouble(), 8.0);
    EXPECT_EQ(shown(d, "ギフト・配送"), u8("御歳暮 / 冷蔵"));
    // 発送予定日, then the stop, then the next line.
    enter(d, "発送予定日", QString());
    EXPECT_EQ(focusedName(), u8("line_ギフト・配送"));
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("01"));
    key(Qt::Key_Return);
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("02"));
    EXPECT_EQ(focusedName(), u8("line_送元CODE"));
    key(Qt::Key_Up);
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("01"));
    EXPECT_EQ(focusedName(), u8("line_ギフト・配送"));

    // Space: the のし name, 包装, the requested date, 18-20; the cool kind stays 冷蔵.
    onModal<GiftDetailsDialog>([](GiftDetailsDialog &g) {
        EXPECT_EQ(QApplication::focusWidget(), g.noshiKind());
        EXPECT_EQ(g.noshiKind()->currentText(), u8("03 御歳暮"));
        key(Qt::Key_Return);
        typeText(g.noshiName(), u8("山田"));
        key(Qt::Key_Return);
        key(Qt::Key_Down);                      // 包装
        key(Qt::Key_Return);
        typeText(g.deliveryDate(), QStringLiteral("2026/12/24"));
        key(Qt::Key_Return);
        keys(Qt::Key_Down, 5);                  // (指定なし), 午前中, 12-14, 14-16, 16-18, 18-20
        EXPECT_EQ(g.timeSlot()->currentText(), QStringLiteral("18-20"));
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), g.coolKind());
        key(Qt::Key_Return);                    // the last field: OK
    });
    QTest::keyClick(giftStop(d), Qt::Key_Space);
    EXPECT_TRUE(p.texts().isEmpty()) << p.texts().join(u'|').toStdString();
    EXPECT_EQ(work(d, "01", "のし名入れ"), u8("山田"));
    EXPECT_EQ(work(d, "01", "包装"), u8("包装"));
    EXPECT_EQ(work(d, "01", "お届け希望日"), QStringLiteral("2026-12-24"));
    EXPECT_EQ(work(d, "01", "配達時間帯"), QStringLiteral("18-20"));
    EXPECT_EQ(shown(d, "ギフト・配送"), u8("御歳暮 山田 包装 / 12/24 18-20 / 冷蔵"));
    ensureActive(&d);    // back from the dialog, on the stop
    EXPECT_EQ(focusedName(), u8("line_ギフト・配送"));
    // The compact grid shows the same.
    DataGrid *grid = SlipProbe(d).lineGrid();
    int column = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == u8("ギフト・配送"))
            column = c;
    ASSERT_GE(column, 0);
    EXPECT_EQ(grid->datasetModel()->text(0, column), u8("御歳暮 山田 包装 / 12/24 18-20 / 冷蔵"));

    // F4 opens it too; Escape leaves the line as it was.
    onModal<GiftDetailsDialog>([](GiftDetailsDialog &g) {
        retype(g.noshiName(), u8("佐藤"));
        key(Qt::Key_Escape);
    });
    QTest::keyClick(giftStop(d), Qt::Key_F4);
    EXPECT_EQ(work(d, "01", "のし名入れ"), u8("山田"));

    // Down from the last line's stop appends line 03 and goes to its sender.
    SlipProbe(d).GoToLine(1);
    QTest::keyClick(giftStop(d), Qt::Key_Down);
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("03"));
    EXPECT_EQ(focusedName(), u8("line_送元CODE"));

    // Saved with the slip; shown in the line list.
    QTest::keyClick(&d, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(d.mode(), ModeBrowse) << p.texts().join(u'|').toStdString();
    EXPECT_EQ(home.scalar(u8("SELECT のし種別||のし名入れ||包装||お届け希望日||配達時間帯||クール区分||税率 FROM djumei "
                             "WHERE 伝行No='0000000301'")),
              u8("03山田包装2026-12-2418-20冷蔵8.0"));
    d.command(u8("一覧"))->trigger();
    DataGrid *list = d.lineList()->grid();
    ASSERT_TRUE(list);
    const int last = list->model()->columnCount() - 1;
    EXPECT_EQ(list->model()->headerData(last, Qt::Horizontal).toString(), u8("ギフト・配送"));
    EXPECT_EQ(list->datasetModel()->text(0, last), u8("御歳暮 山田 包装 / 12/24 18-20 / 冷蔵"));
    d.lineList()->reject();
    // In browse mode the stop opens nothing.
    QTest::keyClick(giftStop(d), Qt::Key_Space);
    EXPECT_FALSE(qobject_cast<GiftDetailsDialog *>(QApplication::activeModalWidget()));
    d.reject();
}

// A problem is told at its field, the focus stays there and nothing is stored until it is put
// right; an unknown のし code of old data is shown, told, and kept when the dialog is left.
TEST(TfDJudenGift, ProblemsAreToldAtTheirFieldAndNothingIsLost)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    startGiftSlip(home, d);
    SlipProbe(d).work().setValues("01", {{u8("のし種別"), u8("99")}, {u8("のし名入れ"), u8("古い名前")}});
    SlipProbe(d).GoToLine(1);    // the line shown again as stored
    SlipProbe(d).GoToLine(0);
    // The old code: told on Enter, kept on Escape.
    onModal<GiftDetailsDialog>([&p](GiftDetailsDialog &g) {
        EXPECT_TRUE(g.noshiKind()->currentText().startsWith(u8("99"))) << g.noshiKind()->currentText().toStdString();
        key(Qt::Key_Return);
        EXPECT_TRUE(p.lastText().contains(u8("「99」はのし種別マスターにありません"))) << p.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), g.noshiKind());
        key(Qt::Key_Escape);
    });
    QTest::keyClick(giftStop(d), Qt::Key_Space);
    EXPECT_EQ(work(d, "01", "のし種別"), u8("99"));
    EXPECT_EQ(work(d, "01", "のし名入れ"), u8("古い名前"));
    EXPECT_EQ(shown(d, "ギフト・配送"), u8("99 古い名前"));

    // A kind chosen; then an impossible date, a date before the slip and a slot the usual
    // carrier (宅急便) does not take, each told at its field until put right.
    p.clear();
    onModal<GiftDetailsDialog>([&p](GiftDetailsDialog &g) {
        g.noshiKind()->setFocus();
        key(Qt::Key_Home);                      // (なし)
        keys(Qt::Key_Down, 2);                  // 02 御中元
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeText(g.deliveryDate(), QStringLiteral("2026/02/30"));
        key(Qt::Key_Return);
        EXPECT_TRUE(p.lastText().contains(QStringLiteral("2026/02/30"))) << p.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), g.deliveryDate());
        retype(g.deliveryDate(), QStringLiteral("2026/11/30"));
        key(Qt::Key_Return);
        EXPECT_TRUE(p.lastText().contains(u8("受注日より前"))) << p.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), g.deliveryDate());
        retype(g.deliveryDate(), QStringLiteral("12/20"));
        key(Qt::Key_Return);
        keys(Qt::Key_Down, 2);                  // 12-14
        key(Qt::Key_Return);
        EXPECT_TRUE(p.lastText().contains(u8("「12-14」は通常使う送り状（宅急便）"))) << p.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), g.timeSlot());
        key(Qt::Key_Up);                        // 午前中
        key(Qt::Key_Return);
        key(Qt::Key_Down);                      // 冷蔵
        key(Qt::Key_Return);
    });
    QTest::keyClick(giftStop(d), Qt::Key_Space);
    EXPECT_EQ(p.texts().size(), 3) << p.texts().join(u'|').toStdString();
    EXPECT_EQ(work(d, "01", "のし種別"), u8("02"));
    EXPECT_EQ(work(d, "01", "のし名入れ"), u8("古い名前"));
    EXPECT_EQ(work(d, "01", "お届け希望日"), QStringLiteral("2026-12-20"));
    EXPECT_EQ(work(d, "01", "配達時間帯"), u8("午前中"));
    EXPECT_EQ(shown(d, "ギフト・配送"), u8("御中元 古い名前 / 12/20 午前中 / 冷蔵"));
    // The slip's date moved past the requested one: told, and the line keeps its date.
    p.clear();
    enter(d, "日付", QStringLiteral("2026/12/21"));
    EXPECT_TRUE(p.lastText().contains(u8("行No: 01"))) << p.lastText().toStdString();
    EXPECT_EQ(work(d, "01", "お届け希望日"), QStringLiteral("2026-12-20"));
    d.doCancel();
    d.reject();
}

// "複写" starts a slip of today with the copied lines' details; a requested date already past
// is left out, a coming one kept.
TEST(TfDJudenGift, ACopiedSlipKeepsTheDetailsButNotAPastRequestedDate)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    const QDate today = QDate::currentDate();
    home.db().exec(u8("UPDATE djumei SET のし種別='03', のし名入れ='山田', 配達時間帯='18-20', クール区分='冷凍', お届け希望日=? "
                      "WHERE 伝行No='0000000101'"),
                   {today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))});
    home.db().exec(u8("UPDATE djumei SET 包装='化粧箱', お届け希望日=? WHERE 伝行No='0000000102'"),
                   {today.addDays(10).toString(QStringLiteral("yyyy-MM-dd"))});
    TfDJuden d;
    showActive(d);
    SlipProbe(d).CopySlip(QStringLiteral("00000001"));
    ASSERT_EQ(d.mode(), ModeNew);
    EXPECT_EQ(work(d, "01", "のし名入れ"), u8("山田"));
    EXPECT_EQ(work(d, "01", "クール区分"), u8("冷凍"));
    EXPECT_TRUE(SlipProbe(d).work().value("01", u8("お届け希望日")).isNull());
    EXPECT_EQ(work(d, "02", "お届け希望日"), today.addDays(10).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(shown(d, "ギフト・配送"), u8("御歳暮 山田 / 18-20 / 冷凍"));
    EXPECT_TRUE(d.doPost()) << p.texts().join(u'|').toStdString();
    EXPECT_EQ(home.scalar(u8("SELECT 包装 FROM djumei WHERE 伝行No='0000000302'")), u8("化粧箱"));
    d.reject();
}
