/*
 * Tests the product search dialog. When its classification box is checked, the product list is
 * narrowed to the class that the class grid stands on. The box's state is stored as a system flag,
 * which survives closing and reopening the session. Typing in the find box moves the list to the
 * first product number that begins with the typed text, case-sensitively, and Enter returns that
 * number in RsltHinban.
 */
#include "common/prompter.h"
#include "masters/tf_msyohin_find.h"
#include "store/company_settings.h"
#include "temp_home.h"
#include "typing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// Seeds two classes and four products. D1 has no class, and ab1 differs from AB2 only in case.
void seed(store::Database &db)
{
    db.exec(QStringLiteral("INSERT INTO msyobun (分類CODE, 分類名) VALUES ('A', '果物'), ('B', '野菜')"));
    db.exec(QStringLiteral("INSERT INTO msyohin (品番, 品名, 定価, 分類CODE) VALUES "
                           "('ab1', 'りんご', 3000, 'A'), ('AB2', 'みかん', 4000, 'A'), ('C1', 'かぶ', 500, 'B'), "
                           "('D1', '箱', 100, NULL)"));
}

// Collects the 品番 of every record in the dataset's current order.
QStringList numbers(store::Dataset &d)
{
    QStringList out;
    for (int r = 0; r < d.recordCount(); ++r)
        out << d.value(r, d.field(QStringLiteral("品番")).index()).toString();
    return out;
}

} // namespace

TEST(ProductFind, ClassificationListNarrowsTheProductsAndItsStateIsKept)
{
    TempHome home;
    seed(home.db());
    ScopedRecordingPrompter p;
    {
        TfMSyohinFind f;
        f.show();
        EXPECT_FALSE(f.useClassBox()->isChecked());
        EXPECT_FALSE(f.classGrid()->isVisible());
        // Unfiltered, the numbers are in binary order, so the upper-case AB2 comes before the
        // lower-case ab1.
        EXPECT_EQ(numbers(f.productQuery()), (QStringList{"AB2", "C1", "D1", "ab1"}));

        f.useClassBox()->setChecked(true);
        EXPECT_TRUE(f.classGrid()->isVisible());
        EXPECT_EQ(numbers(f.productQuery()), (QStringList{"AB2", "ab1"}));
        // Moving the class grid to its next row, class B, narrows the list to C1.
        f.classQuery().next();
        EXPECT_EQ(numbers(f.productQuery()), (QStringList{"C1"}));
        f.reject();
    }
    // The checked box is saved as the 商品検索分類使用 flag once the dialog is closed.
    EXPECT_TRUE(store::systemFlagByName(home.db(), QStringLiteral("商品検索分類使用")));

    // After a restart of the program the box is still checked; a classification row with an
    // empty code lists the products without classification.
    const QString folder = home.path();
    // The session is closed and reopened on the same folder, as a restart of the program would do.
    store::Session::close();
    store::Session::open(folder);
    home.db().exec(QStringLiteral("INSERT INTO msyobun (分類CODE, 分類名) VALUES (NULL, '未分類')"));
    TfMSyohinFind f;
    f.show();
    EXPECT_TRUE(f.useClassBox()->isChecked());
    EXPECT_TRUE(f.classGrid()->isVisible());
    // The class row with a NULL code comes first, and it lists only D1, the product without a
    // class.
    ASSERT_TRUE(f.classQuery().field(QStringLiteral("分類CODE")).isBlank());
    EXPECT_EQ(numbers(f.productQuery()), (QStringList{"D1"}));

    f.useClassBox()->setChecked(false);
    EXPECT_EQ(numbers(f.productQuery()).size(), 4);
    f.reject();
    // Unchecking the box lists all four products again, and the flag is cleared when the dialog
    // closes.
    EXPECT_FALSE(store::systemFlagByName(home.db(), QStringLiteral("商品検索分類使用")));
}

TEST(ProductFind, TypingLocatesByNumberWithCaseAndEnterHandsItBack)
{
    TempHome home;
    seed(home.db());
    ScopedRecordingPrompter p;
    TfMSyohinFind f;
    f.show();
    struct Case {
        const char *typed, *at;
    };
    // The first character is retyped and the rest typed on. CX matches no product number, so the
    // list stays on C1.
    const Case cases[] = {{"a", "ab1"}, {"A", "AB2"}, {"C", "C1"}, {"CX", "C1"}};   // no match: stays
    for (const Case &c : cases) {
        retype(f.findEdit(), QString::fromUtf8(c.typed).left(1));
        typeText(f.findEdit(), QString::fromUtf8(c.typed).mid(1));
        EXPECT_EQ(f.productQuery().field(QStringLiteral("品番")).asString(), QString::fromUtf8(c.at)) << c.typed;
    }
    // ab finds ab1, not AB2, because the search keeps case. Return accepts the dialog with that
    // number.
    retype(f.findEdit(), QStringLiteral("ab"));
    QTest::keyClick(f.findEdit(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.RsltHinban, QStringLiteral("ab1"));

    // Reopened, the search text is empty and the list stands on its first row.
    f.show();
    EXPECT_TRUE(f.findEdit()->text().isEmpty());
    EXPECT_TRUE(f.RsltHinban.isEmpty());
    // On reopening, the search text and RsltHinban are empty, and the list stands on AB2, its
    // first row.
    EXPECT_EQ(f.productQuery().field(QStringLiteral("品番")).asString(), QStringLiteral("AB2"));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(f.RsltHinban.isEmpty());
}
