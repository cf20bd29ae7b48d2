/*
 * Drives the product master screen through simulated keys, focus changes and dialog answers, then
 * checks both its widgets and the rows stored in a temporary data home seeded with two
 * classifications and three products. Each test builds a Screen, which holds the temporary home, a
 * recording prompter that keeps the messages the screen raises so they can be counted, and the
 * screen itself. Declaration order builds the home and prompter before the screen and destroys the
 * screen first. whenModal callbacks answer the pick lists and the search dialog that the screen
 * opens.
 */
#include "common/prompter.h"
#include "common/tf_list.h"
#include "classification_modal.h"
#include "masters/product_drop_down_box.h"
#include "masters/tf_master_msyohin.h"
#include "masters/tf_msyohin_find.h"
#include "temp_home.h"
#include "typing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// P200 is classed A, P100 is classed B, and P300 has no classification. Sorting by classification
// code therefore gives P300, P200, P100, the order the display-order test expects, with the NULL
// row first.
void seed(store::Database &db)
{
    db.exec(QStringLiteral("INSERT INTO msyobun (分類CODE, 分類名) VALUES ('A', '果物'), ('B', '野菜')"));
    db.exec(QStringLiteral("INSERT INTO msyohin (品番, 品名, 仕様, 定価, 送状印刷, 分類CODE, 分類名) VALUES "
                           "('P100', 'りんご', '5kg', 3000, '○', 'B', '野菜'), "
                           "('P200', 'みかん', '10kg', 4000, '－', 'A', '果物'), "
                           "('P300', 'ぶどう', '2kg', 5000, '○', NULL, NULL)"));
}

// Reads the first column of the first row as text; numeric and NULL checks use db.scalar directly
// instead.
QString column(store::Database &db, const QString &sql) { return db.scalar(sql).toString(); }

struct Screen {
    TempHome home;
    ScopedRecordingPrompter p;
    TfMasterMSyohin s;
    Screen()
    {
        // Rows are inserted after the screen object is built but before show(); the first test
        // still expects P100 to be current afterwards.
        seed(home.db());
        s.show();
        QApplication::setActiveWindow(&s);
        // Key clicks and focus moves only reach the screen once its window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
    }
    // qobject_cast yields null when the field's widget is not a QLineEdit.
    QLineEdit *edit(const char *field) { return qobject_cast<QLineEdit *>(s.fieldWidget(QString::fromUtf8(field))); }
    // Reads the query's current record rather than the widget, so it shows the value the screen
    // has put into the record.
    QString current(const char *field) { return s.query().field(QString::fromUtf8(field)).asString(); }
    // Select-all plus Delete empties the box first, so the typed code replaces the old one; an
    // empty code leaves the box blank.
    void typeClass(const QString &code)
    {
        s.classBox()->setFocus();
        s.classBox()->lineEdit()->selectAll();
        QTest::keyClick(s.classBox()->lineEdit(), Qt::Key_Delete);
        typeText(s.classBox()->lineEdit(), code);
    }
    // Moving focus to 品番 is what counts as leaving the classification box and runs its check.
    void leaveClass() { edit("品番")->setFocus(); }
};

} // namespace

TEST(ProductMaster, NewProductStartsWithALabelAndDuplicatesStayInEdit)
{
    Screen t;
    EXPECT_TRUE(t.s.isMaximized());
    EXPECT_EQ(t.current("品番"), QStringLiteral("P100"));
    EXPECT_TRUE(t.s.classNameEdit()->isReadOnly());
    EXPECT_EQ(t.s.classNameEdit()->focusPolicy(), Qt::NoFocus);

    t.s.doNew();
    EXPECT_EQ(t.s.labelBox()->currentText(), QStringLiteral("○"));
    EXPECT_EQ(t.current("送状印刷"), QStringLiteral("○"));
    typeText(t.edit("品番"), QStringLiteral("P200"));
    typeText(t.edit("品名"), QStringLiteral("梨"));
    // P200 already exists, so the post fails but the screen stays in new mode and keeps what was
    // typed.
    EXPECT_FALSE(t.s.doPost());
    EXPECT_EQ(t.p.lastText(), QStringLiteral("品番が重複していないか確認してください"));
    EXPECT_EQ(t.s.mode(), ModeNew);
    EXPECT_EQ(t.edit("品名")->text(), QStringLiteral("梨"));

    retype(t.edit("品番"), QStringLiteral("P400"));
    retype(t.edit("定価"), QStringLiteral("12x00"));   // a letter is not taken by the money field
    EXPECT_TRUE(t.s.doPost());
    EXPECT_EQ(t.s.mode(), ModeBrowse);
    EXPECT_EQ(column(t.home.db(), QStringLiteral("SELECT 送状印刷 FROM msyohin WHERE 品番='P400'")), QStringLiteral("○"));
    // Only the digits of "12x00" are taken, giving 1200.
    EXPECT_EQ(t.home.db().scalar(QStringLiteral("SELECT 定価 FROM msyohin WHERE 品番='P400'")).toInt(), 1200);

    // An empty product number is not refused by the screen: the table decides (it takes the row).
    t.s.doNew();
    typeText(t.edit("品名"), QStringLiteral("無番"));
    EXPECT_TRUE(t.s.doPost());
    EXPECT_EQ(t.home.db().scalar(QStringLiteral("SELECT count(*) FROM msyohin WHERE 品名='無番'")).toInt(), 1);
}

TEST(ProductMaster, DisplayOrderSwitchesBetweenNumberAndClassification)
{
    Screen t;
    // Collects 品番 of every record in the query's current order, reading the column by its index.
    auto order = [&] {
        QStringList out;
        for (int r = 0; r < t.s.query().recordCount(); ++r)
            out << t.s.query().value(r, t.s.query().field(QStringLiteral("品番")).index()).toString();
        return out;
    };
    EXPECT_EQ(t.s.orderBox()->currentText(), QStringLiteral("品番順"));
    EXPECT_EQ(order(), (QStringList{"P100", "P200", "P300"}));
    // Index 1 switches to classification order: NULL (P300), then A (P200), then B (P100).
    t.s.orderBox()->setCurrentIndex(1);
    EXPECT_EQ(t.s.orderBox()->currentText(), QStringLiteral("分類CODE順"));
    EXPECT_EQ(order(), (QStringList{"P300", "P200", "P100"}));
}

TEST(ProductMaster, UnknownClassificationIsReportedEachTimeTheBoxIsLeft)
{
    Screen t;
    ASSERT_TRUE(t.s.query().locateExact(QStringLiteral("品番"), QStringLiteral("P100")));
    t.s.doEdit();

    // A registered code brings its name.
    t.typeClass(QStringLiteral("A"));
    t.leaveClass();
    EXPECT_EQ(t.s.classNameEdit()->text(), QStringLiteral("果物"));
    EXPECT_TRUE(t.p.shown().empty());

    // An unknown one: error, name emptied, the focus goes back; leaving again repeats it.
    t.typeClass(QStringLiteral("Z"));
    t.leaveClass();
    // One unknown code left once gives exactly one message.
    ASSERT_EQ(t.p.shown().size(), 1u);
    EXPECT_EQ(t.p.shown().back().title, QStringLiteral("エラー"));
    EXPECT_EQ(t.s.classNameEdit()->text(), QString());
    EXPECT_TRUE(t.s.classBox()->hasFocus());
    // Leaving the box again repeats the check, so the count reaches two while the focus stays in
    // the box.
    t.leaveClass();
    EXPECT_EQ(t.p.shown().size(), 2u);
    EXPECT_TRUE(t.s.classBox()->hasFocus());

    // Emptied: the same error; "決定" still posts, without classification.
    t.typeClass(QString());
    t.leaveClass();
    EXPECT_EQ(t.p.shown().size(), 3u);
    EXPECT_TRUE(t.s.doPost());
    // The post itself moves focus out of the box, so the empty code raises a fourth message, yet
    // the row is saved with both classification columns NULL.
    EXPECT_EQ(t.p.shown().size(), 4u);   // the box was left once more by "決定"
    EXPECT_EQ(t.s.mode(), ModeBrowse);
    EXPECT_TRUE(t.home.db().scalar(QStringLiteral("SELECT 分類CODE FROM msyohin WHERE 品番='P100'")).isNull());
    EXPECT_TRUE(t.home.db().scalar(QStringLiteral("SELECT 分類名 FROM msyohin WHERE 品番='P100'")).isNull());

    // In browse mode nothing is checked.
    t.s.classBox()->setFocus();
    // In browse mode leaving the box raises nothing, so the count stays at four.
    t.leaveClass();
    EXPECT_EQ(t.p.shown().size(), 4u);
}

TEST(ProductMaster, ClassificationDropDownTakesThePickedRow)
{
    Screen t;
    // Only in new and edit modes: in browse mode no picker comes up.
    QWidget *opened = nullptr;
    // In browse mode the callback still runs, as *ran shows, but gets no dialog; opened stays null
    // and the box keeps P100's code B.
    auto ran = whenModal([&](QWidget *w) {
        opened = w;
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    t.s.classBox()->showPopup();
    QApplication::processEvents();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(t.s.classBox()->currentText(), QStringLiteral("B"));

    t.s.doNew();
    QString caption;
    ran = whenModal([&](QWidget *w) {
        auto *l = qobject_cast<TfList *>(w);
        ASSERT_NE(l, nullptr);
        caption = l->windowTitle();
        // Moves from the list's first row to its second; the comment names that row B 野菜, which
        // the following checks expect.
        l->query()->next();   // B 野菜
        l->okButton()->click();
    });
    t.s.classBox()->showPopup();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(caption, QStringLiteral("分類セット"));
    EXPECT_EQ(t.s.classBox()->currentText(), QStringLiteral("B"));
    EXPECT_EQ(t.s.classNameEdit()->text(), QStringLiteral("野菜"));
    // The picked code is the remembered one: leaving the box looks nothing up.
    t.s.classBox()->setFocus();
    // The picked code counts as already looked up, so leaving the box raises no message.
    t.leaveClass();
    EXPECT_TRUE(t.p.shown().empty());
    typeText(t.edit("品番"), QStringLiteral("P500"));
    EXPECT_TRUE(t.s.doPost());
    EXPECT_EQ(column(t.home.db(), QStringLiteral("SELECT 分類名 FROM msyohin WHERE 品番='P500'")), QStringLiteral("野菜"));
}

TEST(ProductMaster, FindMovesToTheProductChosenInTheSearch)
{
    Screen t;
    auto ran = whenModal([](QWidget *w) {
        auto *f = qobject_cast<TfMSyohinFind *>(w);
        ASSERT_NE(f, nullptr);
        typeText(f->findEdit(), QStringLiteral("P3"));
        f->okButton()->click();
    });
    // Typing "P3" and pressing OK makes the screen move to P300.
    t.s.doFind();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(t.current("品番"), QStringLiteral("P300"));

    ran = whenModal([](QWidget *w) { qobject_cast<TfMSyohinFind *>(w)->closeButton()->click(); });
    // Closing the search keeps the current product and leaves the search's result 品番 empty.
    t.s.doFind();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(t.current("品番"), QStringLiteral("P300"));
    EXPECT_TRUE(TfMSyohinFind::instance().RsltHinban.isEmpty());
}

// A label mark the list does not offer is shown and kept when the product is changed.
TEST(ProductMaster, StoredLabelMarkOutsideTheListIsKept)
{
    Screen t;
    // 済 is neither of the label box's two offered marks.
    t.home.db().exec(QStringLiteral("UPDATE msyohin SET 送状印刷='済' WHERE 品番='P100'"));
    t.s.query().refresh();
    ASSERT_TRUE(t.s.query().locateExact(QStringLiteral("品番"), QStringLiteral("P100")));
    EXPECT_EQ(t.s.labelBox()->currentText(), QStringLiteral("済"));
    t.s.doEdit();
    retype(t.edit("品名"), QStringLiteral("ふじりんご"));
    ASSERT_TRUE(t.s.doPost());
    EXPECT_EQ(column(t.home.db(), QStringLiteral("SELECT 送状印刷 FROM msyohin WHERE 品番='P100'")), QStringLiteral("済"));
    EXPECT_EQ(column(t.home.db(), QStringLiteral("SELECT 品名 FROM msyohin WHERE 品番='P100'")), QStringLiteral("ふじりんご"));
    // The next product shows the list's own marks.
    t.s.query().next();
    // Moving to P200 shows its own mark 「－」, and the count of two shows the stored 済 was not kept
    // as a list item.
    EXPECT_EQ(t.s.labelBox()->currentText(), QStringLiteral("－"));
    EXPECT_EQ(t.s.labelBox()->count(), 2);
}

namespace {
// F4 opens the box's list; the arrow keys move in it by steps and Enter takes the item.
void chooseInPopup(QComboBox *box, int steps)
{
    // F4 opens the combo's popup; keys go to the popup's focus widget, which is its list when
    // there is one. Negative steps press Up instead of Down.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F4);
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QWidget *list = popup->focusWidget() ? popup->focusWidget() : popup;
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
}
} // namespace

// The defaults a new order line takes from the product, and its tax rate: chosen by keys,
// stored as the values the lines use; a blank rate is no rate (the company's).
TEST(ProductMaster, CoolKindNoshiKindAndTaxRateAreStored)
{
    Screen t;
    t.s.doNew();
    typeText(t.edit("品番"), QStringLiteral("P900"));
    EXPECT_EQ(t.s.coolBox()->currentText(), QStringLiteral("常温"));   // a new product starts ordinary
    // From 常温, two steps down reach 冷凍; the following step up reaches 冷蔵, the value expected in
    // the database.
    chooseInPopup(t.s.coolBox(), 2);
    EXPECT_EQ(t.s.coolBox()->currentText(), QStringLiteral("冷凍"));
    chooseInPopup(t.s.coolBox(), -1);
    // After Return the popup closes and focus is back on the box.
    EXPECT_TRUE(t.s.coolBox()->hasFocus());
    t.s.noshiBox()->setFocus();
    typeText(t.s.noshiBox()->lineEdit(), QStringLiteral("03"));
    t.s.taxRateBox()->setFocus();                    // leaving the のし box shows the kind's name
    EXPECT_EQ(t.s.noshiNameEdit()->text(), QStringLiteral("御歳暮"));
    EXPECT_TRUE(t.p.shown().empty());
    QTest::keyClick(t.s.taxRateBox(), Qt::Key_8);   // the rate typed picks its item
    EXPECT_EQ(t.s.taxRateBox()->currentText(), QStringLiteral("8"));
    EXPECT_TRUE(t.s.doPost());
    store::Database &db = t.home.db();
    EXPECT_EQ(column(db, QStringLiteral("SELECT 既定クール区分 FROM msyohin WHERE 品番='P900'")), QStringLiteral("冷蔵"));
    EXPECT_EQ(column(db, QStringLiteral("SELECT 既定のし種別 FROM msyohin WHERE 品番='P900'")), QStringLiteral("03"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 税率 FROM msyohin WHERE 品番='P900'")).toDouble(), 8.0);

    // Shown again as stored; the rate changed to 10 and back to blank.
    ASSERT_TRUE(t.s.query().locateExact(QStringLiteral("品番"), QStringLiteral("P100")));
    ASSERT_TRUE(t.s.query().locateExact(QStringLiteral("品番"), QStringLiteral("P900")));
    EXPECT_EQ(t.s.coolBox()->currentText(), QStringLiteral("冷蔵"));
    EXPECT_EQ(t.s.taxRateBox()->currentText(), QStringLiteral("8"));
    EXPECT_EQ(t.s.noshiNameEdit()->text(), QStringLiteral("御歳暮"));
    t.s.doEdit();
    // One step down from 8 reaches 10, which is stored as 10.0.
    chooseInPopup(t.s.taxRateBox(), 1);
    EXPECT_TRUE(t.s.doPost());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 税率 FROM msyohin WHERE 品番='P900'")).toDouble(), 10.0);
    t.s.doEdit();
    t.s.taxRateBox()->setFocus();
    // Home selects the first item, the blank rate, which is stored as NULL.
    QTest::keyClick(t.s.taxRateBox(), Qt::Key_Home);
    EXPECT_TRUE(t.s.doPost());
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT 税率 FROM msyohin WHERE 品番='P900'")).isNull());
}

TEST(ProductMaster, UnknownNoshiKindIsToldAtTheFieldAndTheDropDownPicksAKind)
{
    Screen t;
    ASSERT_TRUE(t.s.query().locateExact(QStringLiteral("品番"), QStringLiteral("P100")));
    t.s.doEdit();
    t.s.noshiBox()->setFocus();
    typeText(t.s.noshiBox()->lineEdit(), QStringLiteral("99"));
    t.s.taxRateBox()->setFocus();
    ASSERT_EQ(t.p.shown().size(), 1u);
    EXPECT_EQ(t.p.lastText(), QStringLiteral("のし種別CODEが登録されていません。"));
    EXPECT_EQ(t.s.noshiNameEdit()->text(), QString());
    // The focus check waits until pending events have run.
    QApplication::processEvents();
    EXPECT_TRUE(t.s.noshiBox()->hasFocus());

    // F4 in the box: the のし kinds; the one picked is taken with its name.
    QString caption;
    auto ran = whenModal([&](QWidget *w) {
        auto *l = qobject_cast<TfList *>(w);
        ASSERT_NE(l, nullptr);
        caption = l->windowTitle();
        // Positions the list on code 05 before OK, so that kind and its name 内祝 are taken.
        l->query()->locateExact(QStringLiteral("のし種別CODE"), QStringLiteral("05"));
        l->okButton()->click();
    });
    QTest::keyClick(t.s.noshiBox(), Qt::Key_F4);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(caption, QStringLiteral("のし種別セット"));
    EXPECT_EQ(t.s.noshiBox()->currentText(), QStringLiteral("05"));
    EXPECT_EQ(t.s.noshiNameEdit()->text(), QStringLiteral("内祝"));
    EXPECT_TRUE(t.s.doPost());
    // A valid kind raises nothing on post, so the count stays at the single earlier error.
    EXPECT_EQ(t.p.shown().size(), 1u);
    EXPECT_EQ(column(t.home.db(), QStringLiteral("SELECT 既定のし種別 FROM msyohin WHERE 品番='P100'")), QStringLiteral("05"));
}
