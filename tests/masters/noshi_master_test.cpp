#include "common/prompter.h"
#include "masters/tf_master_mnoshi.h"
#include "store/gift_columns.h"
#include "temp_home.h"
#include "typing.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

int kinds(store::Database &db) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM mnoshi")).toInt(); }

// Lines and products that carry the kinds 03 (two lines, one product) and 06 (one product).
void useKinds(store::Database &db)
{
    db.exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, のし種別) VALUES "
               "('0000000101', '00000001', '01', '03'), ('0000000102', '00000001', '02', '03'), "
               "('0000000201', '00000002', '01', '04'), ('0000000202', '00000002', '02', NULL)"));
    db.exec(u8("INSERT INTO msyohin (品番, 品名, 既定のし種別) VALUES ('P1', 'りんご', '03'), ('P2', 'みかん', '06')"));
}

struct Screen {
    TempHome home;
    ScopedRecordingPrompter p;
    TfMasterMNoshi s;
    Screen()
    {
        useKinds(home.db());
        s.show();
        QApplication::setActiveWindow(&s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
    }
};

} // namespace

TEST(NoshiMaster, ListsTheSeededKindsAndTakesANewOneByKeys)
{
    Screen t;
    EXPECT_EQ(t.s.windowTitle(), u8("のし種別マスター"));
    EXPECT_EQ(t.s.query().recordCount(), 8);
    EXPECT_EQ(t.s.codeEdit()->text(), QStringLiteral("01"));
    EXPECT_EQ(t.s.nameEdit()->text(), u8("無地"));

    t.s.doNew();
    typeText(t.s.codeEdit(), QStringLiteral("09"));
    typeText(t.s.nameEdit(), u8("御見舞"));
    EXPECT_TRUE(t.s.doPost());
    EXPECT_EQ(t.home.db().scalar(u8("SELECT のし種別名 FROM mnoshi WHERE のし種別CODE='09'")).toString(), u8("御見舞"));

    // A code already there is refused with the screen's message; the entry stays open.
    t.s.doNew();
    typeText(t.s.codeEdit(), QStringLiteral("03"));
    typeText(t.s.nameEdit(), u8("重複"));
    EXPECT_FALSE(t.s.doPost());
    EXPECT_EQ(t.p.lastText(), u8("のし種別CODEが重複していないか確認してください"));
    EXPECT_EQ(t.s.mode(), ModeNew);
    t.s.doCancel();
    EXPECT_EQ(kinds(t.home.db()), 9);
}

TEST(NoshiMaster, DeletingAKindInUseSaysHowManyLinesAndProductsCarryIt)
{
    struct Case {
        const char *code;
        bool answer;
        const char *asked;       // part of the question ("" for the plain one)
        int kindsAfter;
    };
    const Case cases[] = {
        // Two lines and a product: both counted, Cancel keeps it.
        {"03", false, "のし種別 03 御歳暮 は 受注明細 2 行と商品マスター 1 件（既定のし種別） で使われています。", 8},
        // One line only (a null kind on the other line of its slip is no use of it).
        {"04", true, "のし種別 04 御祝 は 受注明細 1 行 で使われています。", 7},
        // A product's default only.
        {"06", true, "のし種別 06 御礼 は 商品マスター 1 件（既定のし種別） で使われています。", 7},
        // Unused: the plain question.
        {"08", true, "", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Screen t;
        ASSERT_TRUE(t.s.query().locateExact(store::col::mnoshi::code.name(), u8(c.code)));
        t.p.answer(c.answer);
        t.s.doDelete();
        ASSERT_EQ(t.p.shown().size(), 1u);
        EXPECT_EQ(t.p.shown().back().kind, PromptKind::Confirm);
        if (*c.asked)
            EXPECT_TRUE(t.p.lastText().startsWith(u8(c.asked))) << t.p.lastText().toStdString();
        else
            EXPECT_EQ(t.p.lastText(), u8("削除"));
        EXPECT_EQ(kinds(t.home.db()), c.kindsAfter);
    }
}
