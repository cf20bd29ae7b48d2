// The packing list of a shipping date: grouped by cool kind (常温, 冷蔵, 冷凍), then by carrier
// (the company's unless a tracking number came from another carrier's software), printed on A4.
#include "../print/print_fixture.h"
#include "common/prompter.h"
#include "modal_script.h"
#include "print/print_db_list.h"
#include "shipping/packing_list.h"
#include "shipping/tf_packing_list.h"
#include "temp_home.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

const QDate kDay(2026, 12, 20);

// Line keys in an order that matches no grouping: a list sorted by key, by the cool kind's
// name or by the carrier's name comes out differently.
struct PackingLists : ::testing::Test {
    TempHome home;
    ScopedRecordingPrompter prompts;
    void SetUp() override
    {
        store::Database &db = home.db();
        db.exec(u8("UPDATE system SET 通常送状='03ゆうパック'"));
        const struct {
            const char *key, *cool, *planned, *software;
        } lines[] = {
            {"0000000101", "冷凍", "2026-12-20", nullptr},
            {"0000000102", nullptr, "2026-12-20", nullptr},           // ordinary: no cool kind at all
            {"0000000201", "冷蔵", "2026-12-20", nullptr},
            {"0000000202", "常温", "2026-12-20", "e飛伝"},            // numbered by Sagawa's software
            {"0000000301", "冷蔵", "2026-12-20", "B2クラウド"},       // by Yamato's
            {"0000000302", "冷蔵", "2026-12-21", nullptr},            // another day
            {"0000000401", "常温", "2026-12-20", nullptr},
        };
        for (const auto &l : lines) {
            db.exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 品番, 品名, 数量, 発送先名, 発送予定日, クール区分) "
                       "VALUES (?, ?, ?, 'P1', 'りんご', 1, '佐藤', ?, ?)"),
                    {u8(l.key), u8(l.key).left(8), u8(l.key).right(2), u8(l.planned),
                     l.cool ? QVariant(u8(l.cool)) : QVariant()});
            if (l.software)
                db.exec(u8("INSERT INTO dokurino (伝行No, 送り状番号, 運送会社, 取込日) VALUES (?, '1234', ?, '2026-12-19')"),
                        {u8(l.key), u8(l.software)});
        }
        db.exec(u8("UPDATE djumei SET のし種別='03', のし名入れ='山田', 包装='化粧箱', お届け希望日='2026-12-24', "
                   "配達時間帯='18-20' WHERE 伝行No='0000000401'"));
        db.exec(u8("UPDATE djumei SET のし種別='99' WHERE 伝行No='0000000201'"));   // a kind the master lacks
    }
};

QStringList keysOf(const packing::Group &g)
{
    QStringList out;
    for (const packing::Line &l : g.lines)
        out << l.slipNo + l.lineNo;
    return out;
}

} // namespace

TEST_F(PackingLists, LinesOfTheDayGroupByCoolKindThenCarrier)
{
    const QList<packing::Group> groups = packing::readPackingList(home.db(), kDay);
    const struct {
        const char *cool, *carrier;
        QStringList keys;
    } expected[] = {
        {"常温", "佐川急便", {"0000000202"}},
        {"常温", "ゆうパック", {"0000000102", "0000000401"}},
        {"冷蔵", "宅急便", {"0000000301"}},
        {"冷蔵", "ゆうパック", {"0000000201"}},
        {"冷凍", "ゆうパック", {"0000000101"}},
    };
    ASSERT_EQ(groups.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i].coolKind, u8(expected[i].cool));
        EXPECT_EQ(groups[i].carrierName, u8(expected[i].carrier));
        EXPECT_EQ(keysOf(groups[i]), expected[i].keys);
    }
    // The gift details come with the line, the のし by its kind's name.
    const packing::Line &gift = groups[1].lines[1];
    EXPECT_EQ(gift.noshiKindName, u8("御歳暮"));
    EXPECT_EQ(gift.noshiName, u8("山田"));
    EXPECT_EQ(gift.wrapping, u8("化粧箱"));
    EXPECT_EQ(gift.deliveryDate, QDate(2026, 12, 24));
    EXPECT_EQ(gift.timeSlot, u8("18-20"));
    EXPECT_EQ(groups[3].lines[0].noshiKindName, u8("99"));

    // A company setting that names no carrier of the label screen: 宅急便, as the label screen.
    home.db().exec(u8("UPDATE system SET 通常送状=NULL"));
    EXPECT_EQ(packing::defaultCarrierOf(home.db()), 0);
    const QList<packing::Group> plain = packing::readPackingList(home.db(), kDay);
    ASSERT_EQ(plain.size(), 4);
    EXPECT_EQ(plain[0].carrierName, u8("宅急便"));
    EXPECT_EQ(plain[1].carrierName, u8("佐川急便"));
    EXPECT_EQ(keysOf(plain[2]), QStringList({"0000000201", "0000000301"}));   // 冷蔵, both 宅急便 now
}

TEST_F(PackingLists, ScreenShowsTheTypedDateAndPrintsTheGroupsOnA4)
{
    // It opens on the first day from today on that has lines.
    EXPECT_EQ(packing::nextShippingDate(home.db(), QDate(2026, 12, 20)), kDay);
    EXPECT_EQ(packing::nextShippingDate(home.db(), QDate(2026, 12, 21)), QDate(2026, 12, 21));
    EXPECT_EQ(packing::nextShippingDate(home.db(), QDate(2026, 12, 22)), QDate(2026, 12, 22));
    EXPECT_EQ(packing::nextShippingDate(home.db(), QDate(2026, 12, 1)), kDay);

    test::RecordingJobs jobs;
    TfPackingList screen;
    screen.show();
    screen.dateEdit()->setText(QStringLiteral("2026/12/21"));
    ASSERT_TRUE(screen.takeTypedDate());
    EXPECT_EQ(screen.countLabel()->text(), u8("1 件"));
    screen.dateEdit()->setText(QStringLiteral("2026/02/30"));
    EXPECT_FALSE(screen.takeTypedDate());
    EXPECT_EQ(prompts.lastText(), u8("発送予定日を yyyy/mm/dd で入力してください。"));
    EXPECT_EQ(screen.date(), QDate(2026, 12, 21));

    screen.dateEdit()->setText(QStringLiteral("20261220"));
    auto script = ModalScript::answer("印刷設定", ModalScript::dialogOf("minori::TfPrintDbList"), [](QWidget *w) {
        auto *list = static_cast<TfPrintDbList *>(w);
        list->printChosen();
        list->accept();
    });
    screen.printList();
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(screen.countLabel()->text(), u8("6 件"));
    EXPECT_TRUE(printDbList().printed());
    EXPECT_EQ(jobs.specs.last().layoutName, u8("A4横"));
    const auto pages = test::linesByPage(*jobs.log);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages[0].values();
    ASSERT_EQ(lines.size(), 8);   // heading, column titles, six lines
    EXPECT_TRUE(lines[0].startsWith(u8("梱包リスト　発送予定日 2026/12/20 "))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], u8("Noｸｰﾙ運送会社伝票No行発送先名品名数量のしのし名入れ包装希望日時間帯"));
    const char *starts[] = {"1常温佐川急便0000000202", "2常温ゆうパック0000000102", "3常温ゆうパック0000000401",
                            "4冷蔵宅急便0000000301",   "5冷蔵ゆうパック0000000201", "6冷凍ゆうパック0000000101"};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lines[2 + i].startsWith(u8(starts[i]))) << lines[2 + i].toStdString();
    EXPECT_TRUE(lines[4].contains(u8("御歳暮山田化粧箱2026/12/2418-20"))) << lines[4].toStdString();
}
