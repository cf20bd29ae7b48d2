// The layouts' own rules: Yamato's checks and boxes, postal codes and dates in their boxes,
// fitted names, the Yu-Pack margin item, a missing printer row, and which layout a carrier
// and version choose.
#include "common/prompter.h"
#include "documents/carrier_layouts.h"
#include "print/printer_setting.h"
#include "print_fixture.h"
#include "store/company_settings.h"
#include "temp_home.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace minori;

namespace {

int dev(double mm) { return static_cast<int>(std::trunc(mm * 600 / 25.4)); }
// Device x and y of a position inside a label frame whose origin is 4 mm from the paper edge
// (the Yamato forms; a form printing above its origin has a deeper top margin).
int X(double mm) { return dev(4 + mm); }
int Y(double mm) { return dev(4 + mm); }

// Characters drawn on the row at device y, left to right, joined (blanks are not drawn).
QString row(const Recording &r, int y, int fromX = 0, int toX = 1 << 30)
{
    QMap<int, QString> chars;
    for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Text))
        if (op.v[1] == y && op.v[0] >= fromX && op.v[0] < toX)
            chars[op.v[0]] += op.text;
    QString s;
    for (const QString &c : chars)
        s += c;
    return s;
}

struct Fixture {
    TempHome home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs{600};
    TfPrnYamato yamato;

    // A label with only the values a test sets.
    void prepare(CarrierLabel &l, const std::function<void(OkurijouData &)> &set)
    {
        l.clear();
        set(l.data());
        jobs.log = std::make_shared<Recording>();
        jobs.specs.clear();
    }
};

} // namespace

TEST(YamatoLabel, TimeSlotAndAmountAreCheckedBeforeAJobOpens)
{
    struct Case {
        int slot, amount;
        const char *error;          // nullptr: printed
        int markRow;                // 0: no mark
        const char *amountRow;      // the amount boxes as drawn, by position
    } cases[] = {
        {0, 0, nullptr, 0, ""},
        {1, 500, nullptr, 1, "500"},
        {6, 999999, nullptr, 6, "999999"},
        {7, 0, "時間帯の指定が範囲外です", 0, ""},
        {-1, 0, "時間帯の指定が範囲外です", 0, ""},
        {0, 1000000, "金額桁数オーバー", 0, ""},
    };
    Fixture f;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " amount " << c.amount);
        f.prompts.clear();
        f.prepare(f.yamato, [&](OkurijouData &d) {
            d.timeSlot = c.slot;
            d.amount = c.amount;
        });
        const bool printed = f.yamato.print();
        EXPECT_EQ(printed, c.error == nullptr);
        if (c.error) {
            EXPECT_TRUE(f.jobs.specs.isEmpty()) << "no job may open for refused data";
            ASSERT_FALSE(f.prompts.shown().empty());
            EXPECT_EQ(f.prompts.shown().back().kind, PromptKind::Error);
            EXPECT_EQ(f.prompts.lastText(), QString::fromUtf8(c.error));
            continue;
        }
        const Recording &r = *f.jobs.log;
        for (int slot = 1; slot <= 6; ++slot)
            EXPECT_EQ(row(r, Y(2 + (slot - 1) * 8.4), X(150)), slot == c.markRow ? QStringLiteral("○") : QString())
                << "slot " << slot;
        EXPECT_EQ(row(r, Y(75.5), X(130)), QString::fromUtf8(c.amountRow));
        // 500 goes in the last three of the six boxes.
        if (c.amount == 500) {
            const RecordedOp *five = r.findText(QStringLiteral("5"));
            ASSERT_NE(five, nullptr);
            EXPECT_EQ(five->v[0], static_cast<int>(std::trunc(X(134) + 3 * 4.9 * 600 / 25.4)));
        }
    }
}

TEST(YamatoLabel, ALinesSlotTicksItsBoxAndASlotWithoutOneIsWrittenOut)
{
    // The form's boxes: 午前中, 12-14, 14-16, 16-18, 18-20, 20-21. 19-21 has none.
    struct Case {
        const char *stored;
        int box;            // 0: no box ticked
        const char *text;   // written out below the のし (row y 59), "" for none
    } cases[] = {
        {"", 0, ""},           {"午前中", 1, ""}, {"12-14", 2, ""}, {"14-16", 3, ""},
        {"16-18", 4, ""},      {"18-20", 5, ""},  {"19-21", 0, "時間帯:19-21"},
        {"20時頃", 0, "時間帯:20時頃"},   // an unknown text is kept, not dropped
    };
    Fixture f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        f.prepare(f.yamato, [&](OkurijouData &d) { d.deliverySlot = QString::fromUtf8(c.stored); });
        ASSERT_TRUE(f.yamato.print());
        const Recording &r = *f.jobs.log;
        for (int box = 1; box <= 6; ++box)
            EXPECT_EQ(row(r, Y(2 + (box - 1) * 8.4), X(150)), box == c.box ? QStringLiteral("○") : QString())
                << "box " << box;
        EXPECT_EQ(row(r, Y(59), X(70), X(150)), QString::fromUtf8(c.text).remove(u' '));
    }
}

TEST(YamatoLabel, PostalCodesDatesAndTheSendersAddressLinesLandInTheirBoxes)
{
    Fixture f;
    f.prepare(f.yamato, [](OkurijouData &d) {
        d.recipientPostal = QStringLiteral("1234567");   // stored without the hyphen
        d.senderPostal = QStringLiteral("765-4321");
        d.senderAddress1 = QStringLiteral("A1");
        d.senderAddress2 = QStringLiteral("A2");
        d.date = QStringLiteral("2010/04/01");
    });
    ASSERT_TRUE(f.yamato.print());
    const Recording &r = *f.jobs.log;
    EXPECT_EQ(row(r, Y(2), 0, X(41.5)), QStringLiteral("123"));
    EXPECT_EQ(row(r, Y(2), X(41.5), X(100)), QStringLiteral("4567"));
    const RecordedOp *four = r.findText(QStringLiteral("4"));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->v[0], X(41.5));
    EXPECT_EQ(row(r, Y(57.5), 0, X(41.5)), QStringLiteral("765"));
    // Without a third line the two lines stand 9 mm apart.
    EXPECT_EQ(row(r, Y(75)), QStringLiteral("A1"));
    EXPECT_EQ(row(r, Y(84)), QStringLiteral("A2"));
    EXPECT_EQ(row(r, Y(9), X(75), X(90)), QStringLiteral("2010"));
    EXPECT_EQ(row(r, Y(9), X(90), X(100)), QStringLiteral("04"));
    EXPECT_EQ(row(r, Y(9), X(100)), QStringLiteral("01"));
    // An ordinary print draws no frame and no boxes.
    EXPECT_TRUE(r.ofKind(RecordedOp::Kind::Line).isEmpty());

    f.prepare(f.yamato, [](OkurijouData &d) {
        d.senderAddress1 = QStringLiteral("A1");
        d.senderAddress2 = QStringLiteral("A2");
        d.senderAddress3 = QStringLiteral("A3");
    });
    ASSERT_TRUE(f.yamato.print());
    EXPECT_EQ(row(*f.jobs.log, Y(74)), QStringLiteral("A1"));
    EXPECT_EQ(row(*f.jobs.log, Y(78)), QStringLiteral("A2"));
    EXPECT_EQ(row(*f.jobs.log, Y(83)), QStringLiteral("A3"));
    // No date: nothing in the date boxes.
    EXPECT_EQ(row(*f.jobs.log, Y(9), X(70)), QString());
}

TEST(YamatoLabel, ALongNameShrinksIntoItsBoxAShortOneKeepsTheBoxHeight)
{
    Fixture f;
    const QString longName = QStringLiteral("株式会社とても長い名前の会社様御中特別営業部第二課");   // 52 bytes
    for (const QString &name : {QStringLiteral("山田"), longName}) {
        f.prepare(f.yamato, [&](OkurijouData &d) { d.recipientName = name; });
        ASSERT_TRUE(f.yamato.print());
        int left = 1 << 30, right = 0, height = 0;
        for (const RecordedOp &op : f.jobs.log->ofKind(RecordedOp::Kind::Text)) {
            if (op.v[1] < Y(48.5) || op.v[1] > Y(48.5 + 6.8))
                continue;   // the fixed captions elsewhere on the label
            left = std::min(left, op.v[0]);
            right = std::max(right, op.v[0] + op.canvas.font.height);   // a full-width glyph is as wide as high, at most
            height = op.canvas.font.height;
        }
        EXPECT_GE(left, X(13));
        if (name == longName) {
            EXPECT_LE(right, X(13 + 52) + 1);
            EXPECT_LT(height, dev(6.8));
        } else {
            EXPECT_EQ(height, dev(6.8));
        }
    }
}

TEST(YupackLabel, TheMarginItemFollowsTheCompanySetting)
{
    Fixture f;
    TfPrnYupack yupack;
    TfPrnYupack2011Nama nama;
    store::setSystemValueByName(f.home.db(), QStringLiteral("自社名"), QStringLiteral("みのり農園"));
    for (bool margin : {false, true}) {
        store::setSystemValueByName(f.home.db(), QStringLiteral("ゆうパック欄外商品印刷"), margin ? 1 : 0);
        f.prepare(yupack, [](OkurijouData &d) { d.itemName = QStringLiteral("林檎"); });
        EXPECT_EQ(yupack.data().companyName, QStringLiteral("みのり農園")) << "read when cleared";
        ASSERT_TRUE(yupack.print());
        EXPECT_EQ(f.jobs.log->texts().count(QStringLiteral("檎")), margin ? 2 : 1);
        // The 2011 form has no margin item.
        f.prepare(nama, [](OkurijouData &d) { d.itemName = QStringLiteral("林檎"); });
        ASSERT_TRUE(nama.print());
        EXPECT_EQ(f.jobs.log->texts().count(QStringLiteral("檎")), 1);
    }
}

TEST(PelicanDaibikiLabel, TheAmountIsGroupedByThousands)
{
    Fixture f;
    TfPrnPerikanDaibiki2009 cod;
    const double top = readPrinterLayout(cod.layoutName())->top;
    for (const auto &[amount, text] : {std::pair{1234567, "1,234,567"}, std::pair{500, "500"}, std::pair{0, ""}}) {
        f.prepare(cod, [a = amount](OkurijouData &d) { d.amount = a; });
        ASSERT_TRUE(cod.print());
        EXPECT_EQ(row(*f.jobs.log, dev(top + 61.5)), QString::fromUtf8(text));
    }
}

TEST(CarrierLabel, AMissingPrinterRowPrintsNothingAndSaysSo)
{
    Fixture f;
    f.home.db().exec(QStringLiteral("DELETE FROM printer WHERE 名称='佐川急便2010年版'"));
    CarrierLabel *l = carrierLayout(Sagawa, 1);
    ASSERT_NE(l, nullptr);
    f.prepare(*l, [](OkurijouData &d) { d.recipientName = QStringLiteral("山田"); });
    EXPECT_EQ(l->printLabel(), LabelOutcome::NotOpened);
    EXPECT_TRUE(f.jobs.specs.isEmpty());
    EXPECT_EQ(f.prompts.lastText(), QStringLiteral("プリンターの設定がありません[佐川急便2010年版]"));
}

TEST(CarrierLabel, CarrierAndVersionChooseTheForm)
{
    struct Case {
        int carrier, version;
        const char *layout;   // nullptr: none
    } cases[] = {
        {Takkyubin, 7, "ヤマト伝票"},       {YamatoBin, 0, "ヤマト便"},
        {Sagawa, 0, "佐川急便"},            {Sagawa, 1, "佐川急便2010年版"},
        {Sagawa, 2, nullptr},               {Pelican, 0, "ペリカン便"},
        {Pelican, 1, "ペリカン便2005年版"}, {Pelican, 2, "ペリカン便2009年版"},
        {Pelican, 3, nullptr},              {YuPack, 0, "ゆうパック"},
        {YuPack, 1, "ゆうパック2004年版"},  {YuPack, 2, "ゆうパック2010年版"},
        {YuPack, 3, "ゆうパック2011年版生"}, {YuPack, 4, nullptr},
        {YuPack, -1, nullptr},              {5, 0, nullptr},
    };
    for (const Case &c : cases) {
        CarrierLabel *l = carrierLayout(c.carrier, c.version);
        EXPECT_EQ(l ? l->layoutName() : QString(), c.layout ? QString::fromUtf8(c.layout) : QString())
            << c.carrier << "/" << c.version;
    }
}
