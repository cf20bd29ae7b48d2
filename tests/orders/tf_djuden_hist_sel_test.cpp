// The history copy through the real screens: "履歴" on the slip opens "履歴コピー", which
// builds the orderer's history; rows are ticked by double-click, Enter and Shift+arrows, and
// OK copies them into the slip within its 99 lines.
#include "orders/line_history.h"
#include "orders/tf_djuden.h"
#include "orders/tf_djuden_hist_sel.h"
#include "slip_fixture.h"
#include "slip_probe.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace minori;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }

// Runs act on the history window once its rows are built and shown. The build runs window
// events itself, so this waits for it by polling, never by blocking inside the build.
void onHistoryReady(std::function<void(TfDjudenHistSel &)> act)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [tries, poll, act] {
        auto *h = qobject_cast<TfDjudenHistSel *>(QApplication::activeModalWidget());
        if (h && h->isVisible() && !h->building() && h->rows().isOpen()) {
            QApplication::setActiveWindow(h);
            act(*h);
            if (h->isVisible() && QApplication::activeModalWidget() == h)
                ADD_FAILURE() << "the history window was left open";
            return;
        }
        if (++*tries < 500)
            QTimer::singleShot(10, *poll);
        else
            ADD_FAILURE() << "the history window did not come";
    };
    QTimer::singleShot(0, *poll);
}

// A new slip for orderer 00000001, typed into the code field.
void newSlipFor(TfDJuden &d, const QString &code)
{
    TfDJuden::RememberedSlipNo = QStringLiteral("00000001");
    showActive(d);
    d.doNew();
    auto *e = static_cast<QLineEdit *>(SlipProbe(d).field(u8("得意先CODE")));
    ensureActive(e);
    e->setFocus(Qt::TabFocusReason);
    typeText(e, code);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
}

// The 伝行No of the rows shown, "*" after the ticked ones, ">" before the current one.
QString rowsShown(TfDjudenHistSel &h)
{
    QStringList out;
    store::Dataset &q = h.rows();
    const int current = q.recNo();
    for (int r = 1; r <= q.recordCount(); ++r) {
        q.setRecNo(r);
        out << (r == current ? QStringLiteral(">") : QString()) + q.field(u8("伝行No")).asString() +
                   (q.field(u8("選択")).asString() == u8("○") ? QStringLiteral("*") : QString());
    }
    q.setRecNo(current);
    return out.join(u' ');
}

QStringList workLines(TfDJuden &d)
{
    QStringList out;
    for (const QString &no : SlipProbe(d).work().lineNumbers())
        out << no + u':' + SlipProbe(d).work().value(no, u8("発送先名")).toString() + u':' + SlipProbe(d).work().value(no, u8("品名")).toString();
    return out;
}

void dblClickRow(DataGrid *g, int row)
{
    const QRect r = g->visualRect(g->model()->index(row, 1));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// A later line of orderer 00000001 to 00000002 again: 0000000101 becomes a duplicate.
void addLaterLine(SlipHome &home)
{
    home.db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE) VALUES ('00000005', '00000001')"));
    home.db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元CODE, 送先CODE, 品番, 品名, 数量, 送料) "
                                  "VALUES ('0000000501', '00000005', '01', '00000001', '00000001', '00000002', 'A101', "
                                  "'りんご大', 3, 500)"));
}
} // namespace

TEST(TfDjudenHistSel, TickedRowsAreCopiedIntoTheSlipAndSaved)
{
    SlipHome home;
    addLaterLine(home);
    home.db().exec(QStringLiteral("UPDATE system SET 消費税率=8"));
    ScopedRecordingPrompter p;
    TfDJuden d;
    newSlipFor(d, QStringLiteral("1"));
    ASSERT_EQ(d.query().field(u8("得意先名")).asString(), u8("山田太郎"));
    ASSERT_TRUE(d.command(u8("履歴"))->isEnabled());
    QStringList seen;
    onHistoryReady([&](TfDjudenHistSel &h) {
        EXPECT_EQ(h.windowTitle(), u8("履歴コピー"));
        EXPECT_TRUE(h.progressBar()->isHidden());
        EXPECT_EQ(h.progressBar()->maximum(), 4);
        EXPECT_TRUE(h.hideDuplicates()->isChecked());
        // The latest line per recipient, on the most recent.
        seen << rowsShown(h);
        h.hideDuplicates()->setChecked(false);
        seen << rowsShown(h);
        h.hideDuplicates()->setChecked(true);
        DataGrid *g = h.grid();
        EXPECT_TRUE(g->hasFocus());
        QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);    // ticks 0501, moves up
        QTest::keyClick(g, Qt::Key_Return);                   // ticks 0201, moves down
        dblClickRow(g, 0);                                    // ticks 0102
        seen << rowsShown(h);
        QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);  // unticks 0102, moves down
        QTest::keyClick(g, Qt::Key_Up);                       // a plain arrow only moves
        QTest::keyClick(g, Qt::Key_Return);                   // ticks 0102 again
        seen << rowsShown(h);
        for (QPushButton *b : h.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
    });
    d.command(u8("履歴"))->trigger();
    EXPECT_EQ(seen, (QStringList{u8("0000000102 0000000201 >0000000501"),
                                 u8("0000000101 0000000102 0000000201 >0000000501"),
                                 u8(">0000000102* 0000000201* 0000000501*"), u8("0000000102* >0000000201* 0000000501*")}));
    EXPECT_EQ(p.texts(), QStringList{u8("3行 履歴を取り込みました")});
    EXPECT_EQ(workLines(d), (QStringList{u8("01:鈴木一郎:りんご"), u8("02:佐藤次郎:りんご"), u8("03:山田花子:りんご大")}));
    // The totals follow at once: 1,200 + 1,200 + 2,300 × 3, shipping 500, tax 8 %.
    EXPECT_EQ(d.query().field(u8("本体価格")).asInt64(), 9300);
    EXPECT_EQ(d.query().field(u8("送料")).asInt64(), 500);
    EXPECT_EQ(d.query().field(u8("消費税")).asInt64(), 744);
    EXPECT_EQ(SlipProbe(d).lines().recordCount(), 3);
    ASSERT_TRUE(d.doPost());
    EXPECT_EQ(home.storedLines(QStringLiteral("00000003")),
              (QStringList{u8("0000000301:りんご"), u8("0000000302:りんご"), u8("0000000303:りんご大")}));
    d.reject();
}

TEST(TfDjudenHistSel, CopyIsRefusedWithAMessageWhenThereIsNothingToCopy)
{
    struct Case {
        const char *name;
        QString orderer;       // typed into the new slip
        bool opensWindow;      // the history window comes and is closed with OK, nothing ticked
        QString message;
    };
    const QList<Case> cases{
        {"no orderer", QString(), false, u8("顧客が選択されていません")},
        {"orderer without lines", QStringLiteral("12"), false, u8("履歴はありません")},
        {"every line's sender deleted", QStringLiteral("2"), false, u8("有効な履歴がありません")},
        {"nothing ticked", QStringLiteral("1"), true, u8("履歴が選択されていません")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SlipHome home;
        // Orderer 00000002 has one line, sent by a customer no longer in the master.
        home.db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元CODE, 送先CODE, 品名) VALUES "
                                      "('0000000901', '00000009', '01', '00000002', '00000077', '00000001', 'x')"));
        ScopedRecordingPrompter p;
        TfDJuden d;
        newSlipFor(d, c.orderer);
        if (c.opensWindow)
            onHistoryReady([](TfDjudenHistSel &h) { h.choose(); });
        SlipProbe(d).CopyFromHistory();
        EXPECT_EQ(p.texts(), QStringList{c.message});
        EXPECT_EQ(workLines(d), (QStringList{"01::", "02::"}));
        EXPECT_TRUE(SlipProbe(d).lineUpkeep());
        d.doCancel();
        d.reject();
    }
    // Not while browsing.
    SlipHome home;
    TfDJuden d;
    TfDJuden::RememberedSlipNo = QStringLiteral("00000001");
    showActive(d);
    EXPECT_FALSE(d.command(u8("履歴"))->isEnabled());
    d.reject();
    // Ticking with no rows.
    ScopedRecordingPrompter p;
    TfDjudenHistSel h;
    h.toggleCurrent();
    EXPECT_EQ(p.lastText(), u8("選択するデータがありません"));
}

TEST(TfDjudenHistSel, TicksPastNinetyNineLinesAreRefusedBeforeAnythingIsAppended)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    TfDJuden d;
    newSlipFor(d, QStringLiteral("1"));
    // 98 filled lines and a blank 99th.
    home.db().exec(QStringLiteral("DELETE FROM ijumei"));
    for (int i = 1; i <= 99; ++i)
        home.db().exec(QStringLiteral("INSERT INTO ijumei (行No, 品名) VALUES (?, ?)"),
                       {orders::LineNoText(i), i < 99 ? QVariant(QStringLiteral("x")) : QVariant()});
    int linesWhileRefused = -1;
    bool stayedOpen = false;
    onHistoryReady([&](TfDjudenHistSel &h) {
        h.toggleCurrent(-1);
        h.toggleCurrent(-1);
        h.choose();
        stayedOpen = h.isVisible();
        linesWhileRefused = SlipProbe(d).work().lineCount();
        h.rows().setRecNo(2);    // untick 0000000102: one row left
        h.toggleCurrent();
        h.choose();
    });
    SlipProbe(d).CopyFromHistory();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(linesWhileRefused, 99);
    EXPECT_EQ(p.texts(), (QStringList{orders::msgHistoryPastLimit(2, 98), u8("1行 履歴を取り込みました")}));
    EXPECT_EQ(SlipProbe(d).work().lineCount(), 99);
    EXPECT_EQ(SlipProbe(d).work().value(QStringLiteral("99"), u8("発送先名")).toString(), u8("佐藤次郎"));
    d.doCancel();
    d.reject();
}

TEST(TfDjudenHistSel, ClosingWhileTheHistoryIsBuiltStopsTheBuildAndKeepsTheOldRows)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    // The rows of an earlier history stay as they were when the build is stopped.
    home.db().exec(QStringLiteral("INSERT INTO tjumeihist (伝行No, 選択) VALUES ('0000009901', '○')"));
    TfDjudenHistSel h;
    h.ParamCode = QStringLiteral("00000001");
    int progressSeen = -1;
    bool busyWhenClosed = false;
    h.show();    // the build starts from the event loop, which runs the close below during the build
    QTimer::singleShot(0, &h, [&] {
        busyWhenClosed = h.building();
        progressSeen = h.progressBar()->maximum();
        h.reject();
    });
    QTRY_VERIFY(!h.isVisible());
    EXPECT_TRUE(busyWhenClosed);
    EXPECT_EQ(progressSeen, 3);
    EXPECT_EQ(h.result(), int(QDialog::Rejected));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT GROUP_CONCAT(伝行No) FROM tjumeihist")).toString(),
              QStringLiteral("0000009901"));
    EXPECT_TRUE(p.texts().isEmpty());
    EXPECT_FALSE(h.rows().isOpen());
}
