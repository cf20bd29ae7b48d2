// "受注伝票　明細一覧" beside the slip: bound to the slip's work lines and current line, with
// the slip's line popup, closed by double-click and by saving, cancelling or closing the slip.
#include "orders/tf_djuden.h"
#include "orders/tf_djumei_list.h"
#include "slip_fixture.h"
#include "slip_probe.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace minori;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }

QStringList captions(DataGrid *g)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

QAction *action(QMenu *m, const char *text)
{
    for (QAction *a : m->actions())
        if (a->text() == QString::fromUtf8(text))
            return a;
    return nullptr;
}
} // namespace

TEST(TfDJumeiList, ShowsTheSlipsLinesBesideItAndFollowsItsCurrentLine)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    // Tracking numbers read back from the carriers' software stand beside their lines.
    home.db().exec(u8("INSERT INTO dokurino (伝行No, 送り状番号, 運送会社) VALUES ('0000000102', '123456789012', 'B2'), "
                      "('0000000102', '123456789013', 'B2'), ('0000000201', '998877665544', 'SG')"));
    TfDJuden d;
    TfDJuden::RememberedSlipNo = QStringLiteral("00000001");
    showActive(d);
    ASSERT_TRUE(d.command(u8("一覧"))->isEnabled());
    d.command(u8("一覧"))->trigger();
    TfDJumeiList *list = d.lineList();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_EQ(list->windowTitle(), u8("受注伝票　明細一覧"));
    DataGrid *g = list->grid();
    EXPECT_EQ(g->dataset(), &SlipProbe(d).lines());
    EXPECT_EQ(captions(g), (QStringList{u8("行No"), u8("送元名"), u8("送元電話"), u8("発送先名"), u8("送先電話"), u8("住所1"),
                                        u8("住所2"), u8("住所3"), u8("品名"), u8("仕様"), u8("単価"), u8("数量"), u8("金額"),
                                        u8("送料"), u8("発送予定日"), u8("発送日"), u8("送り状番号"),
                                        u8("ギフト・配送")}));
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->datasetModel()->text(0, 16), QString());
    EXPECT_EQ(g->datasetModel()->text(1, 16), u8("123456789012 123456789013"));
    // Choosing a row in the list moves the slip; moving the slip moves the list.
    g->setCurrentIndex(g->model()->index(1, 3));
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("02"));
    SlipProbe(d).GoToLine(0);
    EXPECT_EQ(g->currentIndex().row(), 0);
    // Another slip: the list shows its lines.
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000002"));
    EXPECT_EQ(g->model()->rowCount(), 2);    // its one line and a blank one
    EXPECT_EQ(g->datasetModel()->text(0, 3), u8("佐藤次郎"));
    EXPECT_EQ(g->datasetModel()->text(0, 16), u8("998877665544"));
    EXPECT_EQ(g->datasetModel()->text(1, 16), QString());
    // Double-click: the list closes, unbound, and the slip stays on the chosen line.
    d.query().locateExact(u8("伝票No"), QStringLiteral("00000001"));
    const QRect second = g->visualRect(g->model()->index(1, 3));
    ensureActive(g);    // the user clicks into the list's window
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(list->isBound());
    EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("02"));
    d.reject();
}

TEST(TfDJumeiList, OffersTheLinePopupAndClosesWhenTheSlipIsSavedCancelledOrClosed)
{
    struct Case {
        const char *name;
        std::function<void(TfDJuden &)> end;
    };
    const QList<Case> cases{
        {"決定", [](TfDJuden &d) { EXPECT_TRUE(d.doPost()); }},
        {"ｷｬﾝｾﾙ", [](TfDJuden &d) { d.doCancel(); }},
        {"閉じる", [](TfDJuden &d) { d.reject(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SlipHome home;
        ScopedRecordingPrompter p;
        TfDJuden d;
        TfDJuden::RememberedSlipNo = QStringLiteral("00000001");
        showActive(d);
        d.doEdit();
        d.ShowLineList();
        TfDJumeiList *list = d.lineList();
        ASSERT_TRUE(list->isVisible());
        DataGrid *g = list->grid();
        EXPECT_EQ(g->contextMenuPolicy(), Qt::CustomContextMenu);
        QMenu *popup = SlipProbe(d).popupFor(SlipProbe(d).field(u8("行No")));
        QAction *append = action(popup, "明細行追加");
        ASSERT_TRUE(append && append->isEnabled());
        g->setCurrentIndex(g->model()->index(1, 0));
        append->trigger();
        EXPECT_EQ(g->model()->rowCount(), 3);
        EXPECT_EQ(SlipProbe(d).currentLineNo(), QStringLiteral("03"));
        c.end(d);
        EXPECT_FALSE(list->isVisible());
        EXPECT_FALSE(list->isBound());
        if (d.isVisible())
            d.reject();
    }
}
