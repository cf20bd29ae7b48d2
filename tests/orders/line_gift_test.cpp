// The gift and delivery details of an order line without the screen: the dialog's checks, the
// values a line takes from its product, and the details carried through loading, saving, the
// slip copy, the history copy and the slip search.
#include "orders/djuden_find_items.h"
#include "orders/line_gift.h"
#include "orders/line_history.h"
#include "orders/slip_save.h"
#include "orders/slip_work.h"
#include "slip_fixture.h"
#include "store/company_settings.h"

#include <gtest/gtest.h>

using namespace orders;
using minori::gift::Details;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }

GiftContext decemberSlip(int carrier = 0)
{
    return GiftContext{QDate(2026, 12, 1), {QStringLiteral("01"), QStringLiteral("03")}, carrier, u8("宅急便")};
}

// The details' columns of a stored or work line as "のし|名入れ|包装|希望日|時間帯|クール|税率".
QString giftRow(SlipHome &home, const QString &table, const QString &where, const QVariantList &params)
{
    return home.scalar(QStringLiteral("SELECT IFNULL(のし種別,'-')||'|'||IFNULL(のし名入れ,'-')||'|'||IFNULL(包装,'-')||'|'||"
                                      "IFNULL(お届け希望日,'-')||'|'||IFNULL(配達時間帯,'-')||'|'||IFNULL(クール区分,'-')||'|'||"
                                      "IFNULL(税率,'-') FROM %1 WHERE %2")
                           .arg(table, where),
                       params);
}

const QVariantMap kGiftLine{{u8("のし種別"), u8("03")},          {u8("のし名入れ"), u8("山田")},
                            {u8("包装"), u8("化粧箱")},          {u8("お届け希望日"), u8("2026-12-24")},
                            {u8("配達時間帯"), u8("18-20")},      {u8("クール区分"), u8("冷蔵")},
                            {u8("税率"), 8}};
} // namespace

// Each field's problem is told with the field it belongs to; the first field at fault in the
// dialog's order is the one named. A wrong rule (a date compared as text, the slot checked
// against another carrier, characters counted instead of bytes) gives another answer here.
TEST(LineGift, EntryChecksNameTheFieldAtFault)
{
    const QString fifteen = u8("山田山田山田山田山田山田山田山"), sixteen = fifteen + u8("田");
    struct Case {
        const char *what;
        GiftEntry entry;
        int carrier;
        std::optional<GiftField> field;   // nothing: accepted
        const char *says;                 // part of the message
    } cases[] = {
        {"everything set", {u8("03"), u8("山田"), u8("包装"), u8("2026/12/24"), u8("18-20"), u8("冷蔵")}, 0, {}, ""},
        {"nothing set", {}, 0, {}, ""},
        {"30 bytes", {{}, fifteen, {}, {}, {}, {}}, 0, {}, ""},
        {"32 bytes", {{}, sixteen, {}, {}, {}, {}}, 0, GiftField::NoshiName, "15文字"},
        {"outside code page 932", {{}, u8("𠮷田"), {}, {}, {}, {}}, 0, GiftField::NoshiName, "使えない文字"},
        {"unknown のし code", {u8("99"), {}, {}, {}, {}, {}}, 0, GiftField::NoshiKind, "「99」はのし種別マスターにありません"},
        {"the slip's own day", {{}, {}, {}, u8("2026/12/01"), {}, {}}, 0, {}, ""},
        {"the day before the slip", {{}, {}, {}, u8("2026/11/30"), {}, {}}, 0, GiftField::DeliveryDate, "受注日より前"},
        {"no such day", {{}, {}, {}, u8("2026/02/30"), {}, {}}, 0, GiftField::DeliveryDate, "入力値: 2026/02/30"},
        {"month and day only", {{}, {}, {}, u8("12/24"), {}, {}}, 0, {}, ""},
        {"12-14 with Yamato", {{}, {}, {}, {}, u8("12-14"), {}}, 0, GiftField::TimeSlot, "「12-14」は通常使う送り状（宅急便）"},
        {"12-14 with Japan Post", {{}, {}, {}, {}, u8("12-14"), {}}, 3, {}, ""},
        {"19-21 with Yamato", {{}, {}, {}, {}, u8("19-21"), {}}, 0, {}, ""},
        {"an unknown slot", {{}, {}, {}, {}, u8("20-21"), {}}, 3, GiftField::TimeSlot, "20-21"},
        {"an unknown wrapping", {{}, {}, u8("風呂敷"), {}, {}, {}}, 0, GiftField::Wrapping, "風呂敷"},
        {"an unknown cool kind", {{}, {}, {}, {}, {}, u8("冷やす")}, 0, GiftField::CoolKind, "冷やす"},
        {"name and date both wrong", {{}, sixteen, {}, u8("2026/02/30"), {}, {}}, 0, GiftField::NoshiName, "15文字"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GiftCheck r = checkGiftEntry(c.entry, decemberSlip(c.carrier));
        EXPECT_EQ(r.ok, !c.field.has_value()) << r.message.toStdString();
        if (c.field) {
            EXPECT_EQ(r.field, *c.field);
            EXPECT_TRUE(r.message.contains(u8(c.says))) << r.message.toStdString();
            EXPECT_EQ(checkGiftField(*c.field, c.entry, decemberSlip(c.carrier)), r.message);
        }
    }
    // What is stored: the date read in the slip's year, nothing cut from the name.
    const GiftCheck ok = checkGiftEntry({u8("03"), fifteen, {}, u8("12/24"), u8("18-20"), u8("冷蔵")}, decemberSlip());
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(ok.details.deliveryDate, QDate(2026, 12, 24));
    EXPECT_EQ(ok.details.noshiName, fifteen);
    EXPECT_EQ(ok.details.timeSlot, u8("18-20"));
}

// The stop's text: the のし kind by its name, an unknown code as itself.
TEST(LineGift, SummaryNamesTheNoshiKindFromTheMaster)
{
    SlipHome home;
    NoshiNames names(home.db());
    EXPECT_EQ(names.summaryOf(giftDetailsOfLine(kGiftLine)), u8("御歳暮 山田 化粧箱 / 12/24 18-20 / 冷蔵"));
    Details old;
    old.noshiKind = u8("99");
    EXPECT_EQ(names.summaryOf(old), u8("99"));
    EXPECT_EQ(names.summaryOf(Details{}), QString());
    // The master renamed: shown after a reload.
    home.db().exec(QStringLiteral("UPDATE mnoshi SET のし種別名='御年賀' WHERE のし種別CODE='03'"));
    names.reload();
    EXPECT_TRUE(names.summaryOf(giftDetailsOfLine(kGiftLine)).startsWith(u8("御年賀 山田")));
}

// A product entered on a line brings its default cool kind, のし kind and tax rate; a product
// without a rate leaves the line's rate null (the slip's), and a product number found nowhere
// takes the rate away but leaves what the clerk chose.
TEST(LineGift, AProductBringsItsDefaultsToTheLine)
{
    SlipHome home;
    home.db().exec(u8("UPDATE msyohin SET 既定クール区分='冷蔵', 既定のし種別='03', 税率=8 WHERE 品番='A100'"));
    home.db().exec(u8("UPDATE msyohin SET 既定クール区分='冷凍', 税率=NULL WHERE 品番='A101'"));
    SlipWork w(home.db());
    w.ClearLines();
    const QString line01 = u8("行No='01'");
    w.SetProduct("01", readProduct(home.db(), QStringLiteral("A100")));
    EXPECT_EQ(giftRow(home, QStringLiteral("ijumei"), line01, {}), u8("03|-|-|-|-|冷蔵|8.0"));
    // The clerk changes them; another product brings its own (its empty のし kind and rate too).
    w.setValues("01", {{u8("クール区分"), u8("常温")}, {u8("のし名入れ"), u8("佐藤")}});
    w.SetProduct("01", readProduct(home.db(), QStringLiteral("A101")));
    EXPECT_EQ(giftRow(home, QStringLiteral("ijumei"), line01, {}), u8("-|佐藤|-|-|-|冷凍|-"));
    w.SetProduct("01", readProduct(home.db(), QStringLiteral("A100")));
    w.ClearProduct("01");
    EXPECT_EQ(giftRow(home, QStringLiteral("ijumei"), line01, {}), u8("03|佐藤|-|-|-|冷蔵|-"));
}

// Loading a stored slip and saving it again keeps every column of the details; an old line
// without them reads as none.
TEST(LineGift, DetailsRoundTripBetweenStoredAndWorkLines)
{
    SlipHome home;
    SlipWork w(home.db());
    w.LoadLines(QStringLiteral("00000001"));
    EXPECT_EQ(giftDetailsOfLine(w.line("01")), Details{});
    w.setValues("02", kGiftLine);
    QVariantMap header{{u8("伝票No"), QStringLiteral("00000001")}, {u8("日付"), QStringLiteral("2026-11-01")},
                       {u8("得意先CODE"), QStringLiteral("00000001")}, {u8("得意先名"), u8("山田太郎")}};
    SaveSlip(home.db(), header, false);
    EXPECT_EQ(giftRow(home, QStringLiteral("djumei"), u8("伝行No=?"), {QStringLiteral("0000000102")}),
              u8("03|山田|化粧箱|2026-12-24|18-20|冷蔵|8.0"));
    w.ClearLines();
    w.LoadLines(QStringLiteral("00000001"));
    const Details back = giftDetailsOfLine(w.line("02"));
    EXPECT_EQ(back, giftDetailsOfLine(kGiftLine));
    EXPECT_EQ(w.value("02", u8("税率")).toDouble(), 8.0);
}

// A copy of a slip and the history copy carry the details; a requested date already before
// the new slip's date is dropped, a later one kept. The history copy takes today's tax rate
// of the product, as it takes today's price.
TEST(LineGift, SlipCopyAndHistoryCopyCarryTheDetails)
{
    SlipHome home;
    home.db().exec(u8("UPDATE djumei SET のし種別='03', のし名入れ='山田', 包装='包装', お届け希望日='2026-11-20', "
                      "配達時間帯='18-20', クール区分='冷蔵', 税率=10 WHERE 伝行No='0000000101'"));
    home.db().exec(u8("UPDATE djumei SET のし種別='05', お届け希望日='2026-12-24', クール区分='冷凍' "
                      "WHERE 伝行No='0000000102'"));
    home.db().exec(u8("UPDATE msyohin SET 税率=8 WHERE 品番='A100'"));
    SlipWork w(home.db());
    w.CopyLinesFrom(QStringLiteral("00000001"), QDate(2026, 12, 1));
    const QString byLine = u8("行No=?");
    EXPECT_EQ(giftRow(home, QStringLiteral("ijumei"), byLine, {QStringLiteral("01")}), u8("03|山田|包装|-|18-20|冷蔵|10.0"));
    EXPECT_EQ(giftRow(home, QStringLiteral("ijumei"), byLine, {QStringLiteral("02")}), u8("05|-|-|2026-12-24|-|冷凍|-"));

    // The history: both past lines ticked, copied into a fresh slip of 2026-12-01.
    RebuildLineHistory(home.db(), QStringLiteral("00000001"));
    home.db().exec(u8("UPDATE tjumeihist SET 選択='○' WHERE 伝票No='00000001'"));
    w.ClearLines();
    const HistoryCopy r = CopyTickedHistory(w, QDate(2026, 12, 1));
    ASSERT_EQ(r.outcome, HistoryCopy::Outcome::Copied);
    EXPECT_EQ(giftRow(home, QStringLiteral("ijumei"), byLine, {QStringLiteral("01")}), u8("03|山田|包装|-|18-20|冷蔵|8.0"));
    EXPECT_EQ(giftRow(home, QStringLiteral("ijumei"), byLine, {QStringLiteral("02")}), u8("05|-|-|2026-12-24|-|冷凍|8.0"));
}

// The slip search's date item turns what is typed into the stored form or its leading part.
TEST(LineGift, SlipSearchTurnsTypedDatesIntoTheStoredForm)
{
    const SlipFindItem *date = nullptr;
    const SlipFindItem *cool = nullptr;
    for (const SlipFindItem &i : slipFindItems()) {
        if (i.text == u8("[D1] お届け希望日"))
            date = &i;
        if (i.text == u8("[D2] クール区分"))
            cool = &i;
    }
    ASSERT_TRUE(date && cool);
    EXPECT_TRUE(date->searchesLines());
    EXPECT_EQ(date->column(), u8("お届け希望日"));
    EXPECT_EQ(cool->column(), u8("クール区分"));
    const QDate today(2026, 12, 13);
    struct Case {
        const char *typed, *value;
    } cases[] = {{"2026/12/24", "2026-12-24"}, {"20261224", "2026-12-24"}, {"12/24", "2026-12-24"},
                 {"2026/12", "2026-12"},       {"2026/1", "2026-01"},       {"２０２６／１２／２４", "2026-12-24"},
                 {"2026", "2026"},             {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(slipFindValue(*date, u8(c.typed), today), u8(c.value)) << c.typed;
    EXPECT_EQ(slipFindValue(*cool, u8("冷凍"), today), u8("冷凍"));
}
