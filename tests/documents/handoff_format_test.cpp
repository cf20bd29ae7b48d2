// The carriers' import files column by column against their published layouts, the address
// split at the carriers' limits, cash on delivery, time slot and cool codes, and the bytes.
#include "documents/carrier_csv_writer.h"
#include "documents/carrier_layouts.h"
#include "store/csv_text.h"
#include "store/sjis.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::handoff;

namespace {

QString u(const char16_t *s) { return QString::fromUtf16(s); }

HandoffRecord sample()
{
    HandoffRecord r;
    r.lineKey = QStringLiteral("0000123401");
    OkurijouData &d = r.label;
    d.recipientPostal = QStringLiteral("100-0001");
    d.recipientPhone = QStringLiteral("03-1234-5678");
    d.recipientAddress1 = u(u"東京都千代田区千代田");   // 20 bytes
    d.recipientAddress2 = QStringLiteral("1-1-1");
    d.recipientAddress3 = u(u"皇居前ビル３０１号");
    d.recipientName = u(u"鈴木花子");
    d.senderPostal = QStringLiteral("399-0001");
    d.senderPhone = QStringLiteral("0263-11-2222");
    d.senderAddress1 = u(u"長野県松本市宮田");
    d.senderAddress2 = QStringLiteral("2-3");
    d.senderName = u(u"山田太郎");
    d.itemName = u(u"林檎５ｋｇ");
    d.slipReference = QStringLiteral("1234-01");
    d.companyPhoneDigits = QStringLiteral("0263123456");
    r.shipDate = QStringLiteral("2026/12/24");
    r.copies = 1;
    return r;
}

// The header row each program expects, written out here from its layout, not from our tables.
const QStringList kB2Header = {
    u(u"お客様管理番号"), u(u"送り状種類"), u(u"クール区分"), u(u"伝票番号"), u(u"出荷予定日"),
    u(u"お届け予定（指定）日"), u(u"配達時間帯"), u(u"お届け先コード"), u(u"お届け先電話番号"),
    u(u"お届け先電話番号枝番"), u(u"お届け先郵便番号"), u(u"お届け先住所"), u(u"お届け先住所（アパートマンション名）"),
    u(u"お届け先会社・部門名１"), u(u"お届け先会社・部門名２"), u(u"お届け先名"), u(u"お届け先名略称カナ"), u(u"敬称"),
    u(u"ご依頼主コード"), u(u"ご依頼主電話番号"), u(u"ご依頼主電話番号枝番"), u(u"ご依頼主郵便番号"), u(u"ご依頼主住所"),
    u(u"ご依頼主住所（アパートマンション名）"), u(u"ご依頼主名"), u(u"ご依頼主略称カナ"), u(u"品名コード１"), u(u"品名１"),
    u(u"品名コード２"), u(u"品名２"), u(u"荷扱い１"), u(u"荷扱い２"), u(u"記事"), u(u"コレクト代金引換額（税込）"),
    u(u"コレクト内消費税額等"), u(u"営業所止置き"), u(u"営業所コード"), u(u"発行枚数"), u(u"個数口枠の印字"),
    u(u"ご請求先顧客コード"), u(u"ご請求先分類コード"), u(u"運賃管理番号")};
const QStringList kYuHeader = {
    u(u"お客様側管理番号"), u(u"発送予定日"), u(u"発送予定時間区分"), u(u"出荷期限日"), u(u"到着期限日"), u(u"郵便種別"),
    u(u"保冷種別"), u(u"元/着払/代引"), u(u"書留/セキュリティ/特定記録種別"), u(u"配達時間帯指定郵便種別"), u(u"送り状種別"),
    u(u"お届け先コード"), u(u"お届け先郵便番号"), u(u"お届け先住所1"), u(u"お届け先住所2"), u(u"お届け先住所3"),
    u(u"お届け先名称1"), u(u"お届け先名称2"), u(u"お届け先電話番号"), u(u"ご依頼主郵便番号"), u(u"ご依頼主住所1"),
    u(u"ご依頼主住所2"), u(u"ご依頼主住所3"), u(u"ご依頼主名称1"), u(u"ご依頼主電話番号"), u(u"品名"), u(u"記事"),
    u(u"配達希望日"), u(u"配達希望時間帯"), u(u"代引金額")};
const QStringList kHidenHeader = {
    u(u"住所録コード"), u(u"お届け先電話番号"), u(u"お届け先郵便番号"), u(u"お届け先住所1"), u(u"お届け先住所2"),
    u(u"お届け先住所3"), u(u"お届け先名称1"), u(u"お届け先名称2"), u(u"お客様管理ナンバー"), u(u"お客様コード"),
    u(u"部署・担当者"), u(u"荷送人電話番号"), u(u"ご依頼主電話番号"), u(u"ご依頼主郵便番号"), u(u"ご依頼主住所1"),
    u(u"ご依頼主住所2"), u(u"ご依頼主名称1"), u(u"ご依頼主名称2"), u(u"荷姿コード"), u(u"品名1"), u(u"品名2"), u(u"品名3"),
    u(u"品名4"), u(u"品名5"), u(u"出荷個数"), u(u"便種(スピードで選択)"), u(u"便種(商品)"), u(u"配達日"),
    u(u"配達指定時間帯"), u(u"配達指定時間（時分）"), u(u"代引金額"), u(u"消費税"), u(u"決済種別"), u(u"保険金額"),
    u(u"保険金額印字"), u(u"指定シール1"), u(u"指定シール2"), u(u"指定シール3"), u(u"営業店止め"), u(u"SRC区分"),
    u(u"営業店コード"), u(u"元着区分"), u(u"出荷日")};

struct Layout {
    int carrier;
    QStringList header;
    QMap<QString, QString> filled;   // every other column is empty
};

// The sample record as each layout wants it.
QList<Layout> layouts()
{
    return {
        {Takkyubin, kB2Header,
         {{u(u"お客様管理番号"), "0000123401"}, {u(u"送り状種類"), "0"}, {u(u"出荷予定日"), "2026/12/24"},
          {u(u"お届け先電話番号"), "03-1234-5678"}, {u(u"お届け先郵便番号"), "100-0001"},
          {u(u"お届け先住所"), u(u"東京都千代田区千代田1-1-1")},
          {u(u"お届け先住所（アパートマンション名）"), u(u"皇居前ビル３０１号")}, {u(u"お届け先名"), u(u"鈴木花子")},
          {u(u"ご依頼主電話番号"), "0263-11-2222"}, {u(u"ご依頼主郵便番号"), "399-0001"},
          {u(u"ご依頼主住所"), u(u"長野県松本市宮田2-3")}, {u(u"ご依頼主名"), u(u"山田太郎")}, {u(u"品名１"), u(u"林檎５ｋｇ")},
          {u(u"記事"), "1234-01"}, {u(u"発行枚数"), "1"}, {u(u"ご請求先顧客コード"), "0263123456"}, {u(u"運賃管理番号"), "01"}}},
        {YuPack, kYuHeader,
         {{u(u"お客様側管理番号"), "0000123401"}, {u(u"発送予定日"), "20261224"}, {u(u"郵便種別"), "0"},
          {u(u"元/着払/代引"), "0"}, {u(u"お届け先郵便番号"), "100-0001"},
          {u(u"お届け先住所1"), u(u"東京都千代田区千代田")}, {u(u"お届け先住所2"), "1-1-1"},
          {u(u"お届け先住所3"), u(u"皇居前ビル３０１号")}, {u(u"お届け先名称1"), u(u"鈴木花子")},
          {u(u"お届け先電話番号"), "03-1234-5678"}, {u(u"ご依頼主郵便番号"), "399-0001"},
          {u(u"ご依頼主住所1"), u(u"長野県松本市宮田")}, {u(u"ご依頼主住所2"), "2-3"},
          {u(u"ご依頼主名称1"), u(u"山田太郎")}, {u(u"ご依頼主電話番号"), "0263-11-2222"}, {u(u"品名"), u(u"林檎５ｋｇ")}, {u(u"記事"), "1234-01"}}},
        // Three recipient address fields take our lines one each; the two sender fields take
        // lines 1 and 2 together, line 3 alone.
        {Sagawa, kHidenHeader,
         {{u(u"お届け先電話番号"), "03-1234-5678"}, {u(u"お届け先郵便番号"), "100-0001"},
          {u(u"お届け先住所1"), u(u"東京都千代田区千代田")}, {u(u"お届け先住所2"), "1-1-1"},
          {u(u"お届け先住所3"), u(u"皇居前ビル３０１号")},
          {u(u"お届け先名称1"), u(u"鈴木花子")}, {u(u"お客様管理ナンバー"), "0000123401"},
          {u(u"ご依頼主電話番号"), "0263-11-2222"}, {u(u"ご依頼主郵便番号"), "399-0001"},
          {u(u"ご依頼主住所1"), u(u"長野県松本市宮田2-3")}, {u(u"ご依頼主名称1"), u(u"山田太郎")},
          {u(u"品名1"), u(u"林檎５ｋｇ")}, {u(u"品名2"), "1234-01"}, {u(u"出荷個数"), "1"},
          {u(u"便種(スピードで選択)"), "000"}, {u(u"元着区分"), "1"}, {u(u"出荷日"), "20261224"}}},
    };
}

QList<QStringList> rowsOf(const CsvOutput &out)
{
    QString text;
    EXPECT_TRUE(sjis::decodeStrict(out.bytes, &text));
    return csv::parse(text);
}

} // namespace

TEST(HandoffFormat, EachFormatMatchesItsLayoutColumnByColumn)
{
    for (const Layout &l : layouts()) {
        const CarrierCsvFormat *f = csvFormatFor(l.carrier);
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(f->software.toStdString());
        const CsvOutput out = buildCarrierCsv(*f, {sample()});
        ASSERT_TRUE(out.problems.isEmpty()) << out.problems.first().what.toStdString();
        const QList<QStringList> rows = rowsOf(out);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0], l.header);
        ASSERT_EQ(rows[1].size(), l.header.size());
        for (int i = 0; i < l.header.size(); ++i)
            EXPECT_EQ(rows[1][i], l.filled.value(l.header[i])) << l.header[i].toStdString();
    }
}

TEST(HandoffFormat, FileIsCodePage932WithCrLfAndEveryFieldQuoted)
{
    HandoffRecord r = sample();
    r.label.itemName = u(u"林檎\"ふじ\",5kg");   // a quote and a comma inside a field
    const CsvOutput out = buildCarrierCsv(*csvFormatFor(Takkyubin), {r});
    EXPECT_TRUE(out.bytes.startsWith(sjis::encode(u(u"\"お客様管理番号\",\"送り状種類\""))));
    EXPECT_TRUE(out.bytes.endsWith("\"01\"\r\n"));
    EXPECT_EQ(out.bytes.count("\r\n"), 2);
    EXPECT_EQ(out.bytes.count("\n"), 2);
    EXPECT_TRUE(out.bytes.contains(sjis::encode(u(u"\"林檎\"\"ふじ\"\",5kg\""))));
    EXPECT_EQ(rowsOf(out)[1][27], u(u"林檎\"ふじ\",5kg"));
}

TEST(HandoffFormat, CashOnDeliveryTimeSlotAndCoolUseEachFormatsCodes)
{
    struct Case {
        int carrier;
        const char16_t *kindCol, *kind, *amountCol, *timeCol, *time, *coolCol, *cool;
    };
    const Case cases[] = {
        {Takkyubin, u"送り状種類", u"2", u"コレクト代金引換額（税込）", u"配達時間帯", u"1416", u"クール区分", u"1"},
        {YuPack, u"元/着払/代引", u"2", u"代引金額", u"配達希望時間帯", u"53", u"保冷種別", u"2"},
        {Sagawa, u"元着区分", u"1", u"代引金額", u"配達指定時間帯", u"14", u"便種(商品)", u"003"},
    };
    for (const Case &c : cases) {
        const CarrierCsvFormat *f = csvFormatFor(c.carrier);
        SCOPED_TRACE(f->software.toStdString());
        HandoffRecord r = sample();
        r.label.amount = 12800;
        r.label.timeSlot = 3;   // 14-16
        r.coolKind = 2;         // frozen
        const QList<QStringList> rows = rowsOf(buildCarrierCsv(*f, {r}));
        ASSERT_EQ(rows.size(), 2);
        const auto at = [&](const char16_t *h) { return rows[1][rows[0].indexOf(u(h))]; };
        EXPECT_EQ(at(c.kindCol), u(c.kind));
        EXPECT_EQ(at(c.amountCol), QStringLiteral("12800"));
        EXPECT_EQ(at(c.timeCol), u(c.time));
        EXPECT_EQ(at(c.coolCol), u(c.cool));
    }
    // A time slot the carriers do not have leaves the line out with the reason.
    HandoffRecord bad = sample();
    bad.label.timeSlot = 7;
    const CsvOutput out = buildCarrierCsv(*csvFormatFor(Takkyubin), {bad});
    EXPECT_EQ(out.rows, 0);
    ASSERT_EQ(out.problems.size(), 1);
    EXPECT_EQ(out.problems[0].what, u(u"時間帯の指定が範囲外です"));
}

TEST(HandoffFormat, CopiesAreACountWhereTheFormatHasOneAndRowsOtherwise)
{
    HandoffRecord r = sample();
    r.copies = 3;
    const CsvOutput b2 = buildCarrierCsv(*csvFormatFor(Takkyubin), {r});
    EXPECT_EQ(b2.rows, 1);
    EXPECT_EQ(rowsOf(b2)[1][kB2Header.indexOf(u(u"発行枚数"))], QStringLiteral("3"));
    const CsvOutput yu = buildCarrierCsv(*csvFormatFor(YuPack), {r});
    EXPECT_EQ(yu.rows, 3);
    EXPECT_EQ(rowsOf(yu).size(), 4);
    EXPECT_EQ(yu.lineKeys, QStringList{r.lineKey});
}

TEST(HandoffFormat, AddressLinesSplitAtCharacterBoundariesWithinTheLimits)
{
    struct Case {
        QStringList lines;
        QList<int> widths;
        QStringList fields;
        bool fits;
    };
    const QString a = u(u"あいうえお");   // 10 bytes
    const Case cases[] = {
        // Lines keep their places: the last a field each, the first ones joined.
        {{a, QStringLiteral("1-2"), u(u"ビル")}, {64, 32}, {a + QStringLiteral("1-2"), u(u"ビル")}, true},
        {{a, QStringLiteral("1-2"), QString()}, {64, 32}, {a + QStringLiteral("1-2"), QString()}, true},
        // Else whole lines go behind each other while they fit.
        {{a, QStringLiteral("12"), QString()}, {12, 8}, {a + QStringLiteral("12"), QString()}, true},
        // A line that does not fit behind the first goes whole into the next field.
        {{a, a, a}, {12, 12, 12}, {a, a, a}, true},
        // Cut where it must, never inside a double-byte character: 11 bytes hold 5 characters
        // and the odd byte stays empty.
        {{a + a}, {11, 11}, {a, a}, true},
        {{QStringLiteral("1") + a, a}, {6, 6, 10}, {QStringLiteral("1") + u(u"あい"), u(u"うえお"), a}, true},
        // Empty lines are skipped; blanks around a line are not counted.
        {{QString(), QStringLiteral(" ") + a + QStringLiteral(" "), QString()}, {10}, {a}, true},
        // Too long for every field: reported, not dropped silently.
        {{a, a, a}, {12, 12}, {a, a + u(u"あ")}, false},
        {{a + a + QStringLiteral("x")}, {10, 10}, {a, a}, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n++);
        QStringList fields;
        EXPECT_EQ(splitAddress(c.lines, c.widths, &fields), c.fits);
        EXPECT_EQ(fields.mid(0, c.fields.size()), c.fields);
        for (int i = 0; i < fields.size(); ++i)
            EXPECT_LE(sjis::byteLength(fields[i]), c.widths[i]);
    }
}

TEST(HandoffFormat, ValuesThatCannotBeWrittenLeaveTheLineOutWithTheReason)
{
    struct Case {
        void (*change)(HandoffRecord &);
        const char16_t *reasonStart;
    };
    const Case cases[] = {
        // Three full 30-byte lines are 90 bytes; e飛伝 holds 3 × 32, so only longer data fails.
        {[](HandoffRecord &r) { r.label.recipientAddress1 = QString(50, QChar(u'森')); }, u"お届け先住所が"},
        {[](HandoffRecord &r) { r.label.senderAddress3 = QString(40, QChar(u'森')); }, u"ご依頼主住所が"},
        {[](HandoffRecord &r) { r.label.recipientName = QString::fromUtf8("山田\xF0\x9F\x8D\x8E"); }, u"お届け先名称1にShift-JIS"},
        {[](HandoffRecord &r) { r.label.itemName = QString(17, QChar(u'梨')); }, u"品名1（32バイトまで）に収まりません"},
        {[](HandoffRecord &r) { r.copies = 0; }, u"印刷枚数が0です"},
        // What every label needs: a sender that is a company without its own data, say.
        {[](HandoffRecord &r) { r.label.senderName.clear(); }, u"ご依頼主名称1がありません"},
        {[](HandoffRecord &r) { r.label.recipientAddress1 = r.label.recipientAddress2 = r.label.recipientAddress3 = QString(); },
         u"お届け先住所1がありません"},
    };
    for (const Case &c : cases) {
        HandoffRecord r = sample();
        c.change(r);
        HandoffRecord ok = sample();
        ok.lineKey = QStringLiteral("0000123402");
        const CsvOutput out = buildCarrierCsv(*csvFormatFor(Sagawa), {r, ok});
        EXPECT_EQ(out.lineKeys, QStringList{ok.lineKey});
        ASSERT_EQ(out.problems.size(), 1);
        EXPECT_TRUE(out.problems[0].what.startsWith(u(c.reasonStart))) << out.problems[0].what.toStdString();
        EXPECT_EQ(out.problems[0].slipReference, QStringLiteral("1234-01"));
    }
}
