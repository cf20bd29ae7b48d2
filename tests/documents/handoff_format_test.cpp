// The carriers' import files column by column against their published layouts, cash on
// delivery, the contract codes, the time-slot codes, the address and item splits at the
// carriers' limits, the characters each carrier takes, and the bytes.
#include "documents/carrier_csv_writer.h"
#include "documents/carrier_layouts.h"
#include "store/csv_text.h"
#include "store/sjis.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::handoff;

namespace {

// Wraps a UTF-16 literal so the Japanese headers and values are written as they read.
QString u(const char16_t *s) { return QString::fromUtf16(s); }

// In order: the B2 billing customer code, the B2 freight number and the e飛伝 customer code. The
// layouts below expect these three values in those columns.
const store::carrier_codes::Codes kCodes{QStringLiteral("026312345601"), QStringLiteral("01"),
                                         QStringLiteral("123456789012")};

// One prepaid line carrying every value the three layouts fill. The sender's third address line
// stays empty.
HandoffRecord sample()
{
    HandoffRecord r;
    r.lineKey = QStringLiteral("0000123401");
    OkurijouData &d = r.label;
    d.recipientPostal = QStringLiteral("100-0001");
    d.recipientPhone = QStringLiteral("03-1234-5678");
    // 10 double-byte characters, so 20 Shift-JIS bytes.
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

// The same line as cash on delivery: 12800 yen, 880 of it tax.
HandoffRecord codSample()
{
    HandoffRecord r = sample();
    r.cashOnDelivery = true;
    r.codAmount = 12800;
    r.codTax = 880;
    return r;
}

// The header row each program expects, written out here from its layout, not from our tables.
// B2クラウド: the first 42 of its 95 columns (the rest are services left empty).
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
// ゆうプリR: columns 1-21 of 発送予定データ as published, then ours for the import filter.
const QStringList kYuHeader = {
    u(u"お客様側管理番号"), u(u"発送予定日"), u(u"発送予定時間区分"), u(u"出荷期限日"), u(u"到着期限日"), u(u"郵便種別"),
    u(u"保冷種別"), u(u"元/着払/代引"), u(u"書留/セキュリティ/特定記録種別"), u(u"配達時間帯指定郵便種別"), u(u"送り状種別"),
    u(u"お届け先コード"), u(u"お届け先郵便番号"), u(u"お届け先住所1"), u(u"お届け先住所2"), u(u"お届け先住所3"),
    u(u"お届け先名称1"), u(u"お届け先名称2"), u(u"お届け先敬称"), u(u"お届け先電話番号"), u(u"お届け先メールアドレス"),
    u(u"ご依頼主郵便番号"), u(u"ご依頼主住所1"), u(u"ご依頼主住所2"), u(u"ご依頼主住所3"), u(u"ご依頼主名称1"),
    u(u"ご依頼主電話番号"), u(u"品名"), u(u"記事"), u(u"配達希望日"), u(u"配達希望時間帯"), u(u"代引金額")};
// e飛伝: the 42 columns of the standard pattern, ending with 元着区分.
const QStringList kHidenHeader = {
    u(u"住所録コード"), u(u"お届け先電話番号"), u(u"お届け先郵便番号"), u(u"お届け先住所1"), u(u"お届け先住所2"),
    u(u"お届け先住所3"), u(u"お届け先名称1"), u(u"お届け先名称2"), u(u"お客様管理ナンバー"), u(u"お客様コード"),
    u(u"部署・担当者"), u(u"荷送人電話番号"), u(u"ご依頼主電話番号"), u(u"ご依頼主郵便番号"), u(u"ご依頼主住所1"),
    u(u"ご依頼主住所2"), u(u"ご依頼主名称1"), u(u"ご依頼主名称2"), u(u"荷姿コード"), u(u"品名1"), u(u"品名2"), u(u"品名3"),
    u(u"品名4"), u(u"品名5"), u(u"出荷個数"), u(u"便種(スピードで選択)"), u(u"便種(商品)"), u(u"配達日"),
    u(u"配達指定時間帯"), u(u"配達指定時間（時分）"), u(u"代引金額"), u(u"消費税"), u(u"決済種別"), u(u"保険金額"),
    u(u"保険金額印字"), u(u"指定シール1"), u(u"指定シール2"), u(u"指定シール3"), u(u"営業店止め"), u(u"SRC区分"),
    u(u"営業店コード"), u(u"元着区分")};

// Columns is the full count of a layout's row, and header is checked only over its first entries.
struct Layout {
    int carrier;
    int columns;
    QStringList header;               // the first columns
    QMap<QString, QString> filled;    // every other column is empty
    QMap<QString, QString> cod;       // what a cash-on-delivery slip changes
};

// The sample record as each layout wants it.
QList<Layout> layouts()
{
    return {
        {Takkyubin, 95, kB2Header,
         {{u(u"お客様管理番号"), "0000123401"}, {u(u"送り状種類"), "0"}, {u(u"出荷予定日"), "2026/12/24"},
          {u(u"お届け先電話番号"), "03-1234-5678"}, {u(u"お届け先郵便番号"), "100-0001"},
          {u(u"お届け先住所"), u(u"東京都千代田区千代田1-1-1")},
          {u(u"お届け先住所（アパートマンション名）"), u(u"皇居前ビル３０１号")}, {u(u"お届け先名"), u(u"鈴木花子")},
          {u(u"ご依頼主電話番号"), "0263-11-2222"}, {u(u"ご依頼主郵便番号"), "399-0001"},
          {u(u"ご依頼主住所"), u(u"長野県松本市宮田2-3")}, {u(u"ご依頼主名"), u(u"山田太郎")}, {u(u"品名１"), u(u"林檎５ｋｇ")},
          {u(u"記事"), "1234-01"}, {u(u"発行枚数"), "1"}, {u(u"ご請求先顧客コード"), "026312345601"},
          {u(u"運賃管理番号"), "01"}},
         {{u(u"送り状種類"), "2"}, {u(u"コレクト代金引換額（税込）"), "12800"}, {u(u"コレクト内消費税額等"), "880"}}},
        {YuPack, 32, kYuHeader,
         {{u(u"お客様側管理番号"), "0000123401"}, {u(u"発送予定日"), "20261224"}, {u(u"郵便種別"), "0"},
          {u(u"保冷種別"), "0"}, {u(u"元/着払/代引"), "0"}, {u(u"お届け先郵便番号"), "100-0001"},
          {u(u"お届け先住所1"), u(u"東京都千代田区千代田")}, {u(u"お届け先住所2"), "1-1-1"},
          {u(u"お届け先住所3"), u(u"皇居前ビル３０１号")}, {u(u"お届け先名称1"), u(u"鈴木花子")},
          {u(u"お届け先電話番号"), "03-1234-5678"}, {u(u"ご依頼主郵便番号"), "399-0001"},
          {u(u"ご依頼主住所1"), u(u"長野県松本市宮田")}, {u(u"ご依頼主住所2"), "2-3"},
          {u(u"ご依頼主名称1"), u(u"山田太郎")}, {u(u"ご依頼主電話番号"), "0263-11-2222"}, {u(u"品名"), u(u"林檎５ｋｇ")},
          {u(u"記事"), "1234-01"}},
         {{u(u"元/着払/代引"), "2"}, {u(u"代引金額"), "12800"}}},
        // Three recipient address fields take our lines one each; the two sender fields take
        // lines 1 and 2 together, line 3 alone. The slip reference follows the item.
        {Sagawa, 42, kHidenHeader,
         {{u(u"お届け先電話番号"), "03-1234-5678"}, {u(u"お届け先郵便番号"), "100-0001"},
          {u(u"お届け先住所1"), u(u"東京都千代田区千代田")}, {u(u"お届け先住所2"), "1-1-1"},
          {u(u"お届け先住所3"), u(u"皇居前ビル３０１号")},
          {u(u"お届け先名称1"), u(u"鈴木花子")}, {u(u"お客様管理ナンバー"), "0000123401"},
          {u(u"お客様コード"), "123456789012"},
          {u(u"ご依頼主電話番号"), "0263-11-2222"}, {u(u"ご依頼主郵便番号"), "399-0001"},
          {u(u"ご依頼主住所1"), u(u"長野県松本市宮田2-3")}, {u(u"ご依頼主名称1"), u(u"山田太郎")},
          {u(u"品名1"), u(u"林檎５ｋｇ")}, {u(u"品名2"), "1234-01"}, {u(u"出荷個数"), "1"},
          {u(u"便種(スピードで選択)"), "000"}, {u(u"元着区分"), "1"}},
         {{u(u"代引金額"), "12800"}}},
    };
}

// Decodes strictly as Shift-JIS, so a byte that does not decode fails the expectation before the
// text is parsed.
QList<QStringList> rowsOf(const CsvOutput &out)
{
    QString text;
    EXPECT_TRUE(sjis::decodeStrict(out.bytes, &text));
    return csv::parse(text);
}

// The value under a header of a file's first data row.
QString at(const QList<QStringList> &rows, const QString &header)
{
    // The column is found by its header in row 0 and read from row 1. A missing header fails and
    // yields an empty string.
    const int i = int(rows.value(0).indexOf(header));
    EXPECT_GE(i, 0) << header.toStdString();
    return i < 0 ? QString() : rows.value(1).value(i);
}

} // namespace

TEST(HandoffFormat, EachFormatMatchesItsLayoutColumnByColumnPrepaidAndCashOnDelivery)
{
    // Each layout is built twice, prepaid and then cash on delivery.
    for (const Layout &l : layouts()) {
        const CarrierCsvFormat *f = csvFormatFor(l.carrier);
        ASSERT_NE(f, nullptr);
        for (const bool cod : {false, true}) {
            SCOPED_TRACE(f->software.toStdString() + (cod ? " cash on delivery" : " prepaid"));
            const CsvOutput out = buildCarrierCsv(*f, {cod ? codSample() : sample()}, kCodes);
            ASSERT_TRUE(out.problems.isEmpty()) << out.problems.first().what.toStdString();
            const QList<QStringList> rows = rowsOf(out);
            // One header row and one data row.
            ASSERT_EQ(rows.size(), 2);
            ASSERT_EQ(rows[0].size(), l.columns);
            EXPECT_EQ(rows[0].mid(0, l.header.size()), l.header);
            ASSERT_EQ(rows[1].size(), l.columns);
            // Every column is compared, so one missing from the map must be empty: QMap::value
            // gives an empty string.
            QMap<QString, QString> want = l.filled;
            if (cod)
                want.insert(l.cod);
            for (int i = 0; i < l.columns; ++i)
                EXPECT_EQ(rows[1][i], want.value(rows[0][i])) << i + 1 << " " << rows[0][i].toStdString();
        }
    }
    // B2's last column and e飛伝's: 出荷日 is not one of e飛伝's.
    EXPECT_EQ(csvFormatFor(Takkyubin)->columns.last().header, u(u"投函完了メール（ご依頼主宛）メールメッセージ"));
    EXPECT_EQ(csvFormatFor(Sagawa)->columns.last().header, u(u"元着区分"));
    // No column of e飛伝 takes the ship date.
    EXPECT_TRUE(csvFormatFor(Sagawa)->widthsOf(Value::ShipDate).isEmpty());
}

TEST(HandoffFormat, ACashOnDeliveryLineWhoseAmountCannotBeWrittenIsLeftOutNeverSentPrepaid)
{
    struct Case {
        void (*change)(HandoffRecord &);
        const char16_t *reasonStart;
    };
    // Each case spoils the COD sample in one way. They cover a zero or negative amount, 10,000,000
    // needing 8 bytes where 7 are allowed, tax above the amount, two copies, and a refusal already
    // set on the record.
    const Case cases[] = {
        {[](HandoffRecord &r) { r.codAmount = 0; }, u"代金引換の伝票ですが請求金額が0円です"},
        {[](HandoffRecord &r) { r.codAmount = -500; }, u"代金引換の伝票ですが請求金額が-500円です"},
        {[](HandoffRecord &r) { r.codAmount = 10'000'000; r.codTax = 0; }, u"代引金額（7バイトまで）に収まりません"},
        {[](HandoffRecord &r) { r.codTax = 12801; }, u"代金引換の内消費税額（12801円）が請求金額（12800円）に合いません"},
        {[](HandoffRecord &r) { r.copies = 2; }, u"代金引換の送り状は1枚にしてください（印刷枚数2"},
        {[](HandoffRecord &r) { r.refusal = u(u"代金引換の伝票に荷物が2個あります"); }, u"代金引換の伝票に荷物が2個あります"},
    };
    for (const CarrierCsvFormat *f : csvFormats()) {
        for (const Case &c : cases) {
            HandoffRecord r = codSample();
            c.change(r);
            SCOPED_TRACE(f->software.toStdString() + " " + QString::fromUtf16(c.reasonStart).toStdString());
            // The spoiled line goes first and a prepaid sample second. Only the first must fail,
            // with one problem.
            const CsvOutput out = buildCarrierCsv(*f, {r, sample()}, kCodes);
            ASSERT_EQ(out.problems.size(), 1);
            const QString what = out.problems[0].what;
            // B2 names its own column for an amount too long.
            if (f->carrier == Takkyubin && c.reasonStart[0] == u'代' && c.reasonStart[1] == u'引')
                EXPECT_TRUE(what.startsWith(u(u"コレクト代金引換額（税込）（7バイトまで）に収まりません"))) << what.toStdString();
            else
                EXPECT_TRUE(what.startsWith(u(c.reasonStart))) << what.toStdString();
            // Only the prepaid line's key is listed, so the COD line is never written as prepaid.
            EXPECT_EQ(out.lineKeys, QStringList{sample().lineKey});   // only the prepaid line went out
            EXPECT_EQ(out.rows, 1);
        }
    }
}

// missingCodes names each contract code a format needs but lacks, in the order B2 customer code,
// then freight number.
TEST(HandoffFormat, ContractCodesAreRequiredWhereTheFormatNeedsThem)
{
    using store::carrier_codes::Codes;
    struct Case {
        int carrier;
        Codes codes;
        QStringList missing;
    };
    const QString b2c = u(u"B2クラウドの請求先顧客コード"), b2f = u(u"B2クラウドの運賃管理番号"), sg = u(u"e飛伝のお客様コード");
    const Case cases[] = {
        {Takkyubin, kCodes, {}},
        {Takkyubin, {}, {b2c, b2f}},
        {Takkyubin, {QStringLiteral("026312345"), QStringLiteral("01"), {}}, {b2c}},   // 9 digits: too short
        {Takkyubin, {QStringLiteral("0263123456"), QStringLiteral("1"), {}}, {b2f}},
        {Sagawa, {}, {sg}},
        {Sagawa, {{}, {}, QStringLiteral("1234567890123")}, {sg}},                      // 13 digits
        {Sagawa, {{}, {}, QStringLiteral("123456789012")}, {}},
        {YuPack, {}, {}},   // ゆうプリR keeps the shop's contract in its own settings
    };
    for (const Case &c : cases)
        EXPECT_EQ(missingCodes(*csvFormatFor(c.carrier), c.codes), c.missing) << c.carrier;
}

TEST(HandoffFormat, TimeSlotsUseEachCarriersPublishedCodes)
{
    // The label's time boxes 1-6: 午前中, 12-14, 14-16, 16-18, 18-20, 20-21. "" = refused.
    struct Case {
        int carrier;
        const char16_t *col;
        QStringList codes;
    };
    // B2 refuses boxes 2 and 6, while ゆうプリR and e飛伝 refuse only box 6.
    const Case cases[] = {
        {Takkyubin, u"配達時間帯", {"0812", "", "1416", "1618", "1820", ""}},
        {YuPack, u"配達希望時間帯", {"51", "52", "53", "54", "55", ""}},
        {Sagawa, u"配達指定時間帯", {"01", "12", "14", "16", "18", ""}},
    };
    for (const Case &c : cases) {
        const CarrierCsvFormat *f = csvFormatFor(c.carrier);
        for (int box = 1; box <= 6; ++box) {
            SCOPED_TRACE(f->software.toStdString() + " box " + std::to_string(box));
            HandoffRecord r = sample();
            r.label.timeSlot = box;
            const CsvOutput out = buildCarrierCsv(*f, {r}, kCodes);
            // A refused box gives one problem that names the program first.
            if (c.codes[box - 1].isEmpty()) {
                ASSERT_EQ(out.problems.size(), 1);
                EXPECT_TRUE(out.problems[0].what.startsWith(f->software + u(u"は時間帯「"))) << out.problems[0].what.toStdString();
            } else {
                ASSERT_TRUE(out.problems.isEmpty());
                EXPECT_EQ(at(rowsOf(out), u(c.col)), c.codes[box - 1]);
            }
        }
    }
    // The table holds the slots the labels cannot yet choose: 19-21 everywhere, 18-21 at e飛伝.
    QStringList b2, yu, sg;
    // The table holds more rows than the labels' six boxes. With empty codes removed, each
    // carrier's codes remain in table order.
    for (const TimeSlotCodes &t : timeSlotTable()) {
        b2 << t.b2;
        yu << t.yuPrint;
        sg << t.eHiden;
    }
    b2.removeAll(QString());
    yu.removeAll(QString());
    sg.removeAll(QString());
    EXPECT_EQ(b2, (QStringList{"0812", "1416", "1618", "1820", "1921"}));
    EXPECT_EQ(yu, (QStringList{"51", "52", "53", "54", "55", "57"}));
    EXPECT_EQ(sg, (QStringList{"01", "12", "14", "16", "18", "19", "04"}));
    // Out of range.
    HandoffRecord bad = sample();
    // One past the six boxes.
    bad.label.timeSlot = 7;
    const CsvOutput out = buildCarrierCsv(*csvFormatFor(Takkyubin), {bad}, kCodes);
    ASSERT_EQ(out.problems.size(), 1);
    EXPECT_EQ(out.problems[0].what, u(u"時間帯の指定が範囲外です"));
}

TEST(HandoffFormat, CoolCodesAndTheFileIsCodePage932WithCrLfAndEveryFieldQuoted)
{
    const struct {
        int carrier;
        const char16_t *col, *frozen;
    } cool[] = {{Takkyubin, u"クール区分", u"1"}, {YuPack, u"保冷種別", u"2"}, {Sagawa, u"便種(商品)", u"003"}};
    for (const auto &c : cool) {
        HandoffRecord r = sample();
        r.label.coolKind = u(u"冷凍");
        EXPECT_EQ(at(rowsOf(buildCarrierCsv(*csvFormatFor(c.carrier), {r}, kCodes)), u(c.col)), u(c.frozen));
    }
    HandoffRecord r = sample();
    // A field with a quote is written with the quote doubled inside its quotes, as the next checks
    // show.
    r.label.itemName = u(u"林檎\"ふじ\",5kg");   // a quote and a comma inside a field
    r.label.recipientName = u(u"山田〜花子");     // the wave dash as typed by an input method
    const CsvOutput out = buildCarrierCsv(*csvFormatFor(Takkyubin), {r}, kCodes);
    ASSERT_TRUE(out.problems.isEmpty()) << out.problems.first().what.toStdString();
    EXPECT_TRUE(out.bytes.startsWith(sjis::encode(u(u"\"お客様管理番号\",\"送り状種類\""))));
    // B2's last column is empty, so the file ends with two quotes and CRLF.
    EXPECT_TRUE(out.bytes.endsWith("\"\"\r\n"));
    // Two CRLFs and two LFs in all: header and one row, with no bare line feed.
    EXPECT_EQ(out.bytes.count("\r\n"), 2);
    EXPECT_EQ(out.bytes.count("\n"), 2);
    EXPECT_TRUE(out.bytes.contains(sjis::encode(u(u"\"林檎\"\"ふじ\"\",5kg\""))));
    // The input method's wave dash must come out as the code page 932 character written in the
    // comment beside it, not fail to encode.
    EXPECT_TRUE(out.bytes.contains(QByteArray("\"\x8E\x52\x93\x63\x81\x60\x89\xD4\x8E\x71\"")));   // 山田～花子
    // Decoded and parsed back, the field equals what was put in.
    EXPECT_EQ(at(rowsOf(out), u(u"品名１")), u(u"林檎\"ふじ\",5kg"));
}

TEST(HandoffFormat, CopiesAreACountWhereTheFormatHasOneAndRowsOtherwise)
{
    HandoffRecord r = sample();
    r.copies = 3;
    // B2 has a copies column: one row carrying 3.
    const CsvOutput b2 = buildCarrierCsv(*csvFormatFor(Takkyubin), {r}, kCodes);
    EXPECT_EQ(b2.rows, 1);
    EXPECT_EQ(at(rowsOf(b2), u(u"発行枚数")), QStringLiteral("3"));
    // ゆうプリR repeats the row instead: 3 data rows plus the header, yet one line key.
    const CsvOutput yu = buildCarrierCsv(*csvFormatFor(YuPack), {r}, kCodes);
    EXPECT_EQ(yu.rows, 3);
    EXPECT_EQ(rowsOf(yu).size(), 4);
    EXPECT_EQ(yu.lineKeys, QStringList{r.lineKey});
}

TEST(HandoffFormat, AddressLinesSplitAtCharacterBoundariesWithinTheLimits)
{
    // Widths are in bytes per field, and fits is splitAddress's result.
    struct Case {
        QStringList lines;
        QList<int> widths;
        QStringList fields;
        bool fits;
    };
    // 5 double-byte characters, 10 bytes.
    const QString a = u(u"あいうえお");   // 10 bytes
    // With widths 6, 6 and 10, "1あい" takes 5 bytes, and adding う would make 7. The rest of that
    // line goes to the second field, and line two to the third.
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
        // e飛伝's first field holds 48 characters: a 45-character address goes there whole.
        {{QString(45, QChar(u'森'))}, {96, 32, 32}, {QString(45, QChar(u'森')), QString(), QString()}, true},
        // Too long for every field: reported, not dropped silently.
        {{a, a, a}, {12, 12}, {a, a + u(u"あ")}, false},
        {{a + a + QStringLiteral("x")}, {10, 10}, {a, a}, false},
    };
    // SCOPED_TRACE reports the case's index.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n++);
        QStringList fields;
        // Fields past the expected ones are not compared, but each field must still fit its width
        // below, even when the split fails.
        EXPECT_EQ(splitAddress(c.lines, c.widths, &fields), c.fits);
        EXPECT_EQ(fields.mid(0, c.fields.size()), c.fields);
        for (int i = 0; i < fields.size(); ++i)
            EXPECT_LE(sjis::byteLength(fields[i]), c.widths[i]);
    }
}

TEST(HandoffFormat, LongItemNamesGoOnIntoTheNextItemColumn)
{
    struct Case {
        int carrier;
        QString item;
        QMap<QString, QString> fields;
    };
    // 16 and 25 characters: one e飛伝 field and B2's 品名１.
    const QString p16(16, QChar(u'梨')), p25(25, QChar(u'梨'));
    const Case cases[] = {
        // e飛伝: 16 characters a field; the slip reference in the field after the item.
        {Sagawa, p16, {{u(u"品名1"), p16}, {u(u"品名2"), "1234-01"}, {u(u"品名3"), ""}}},
        {Sagawa, p16 + u(u"林檎"), {{u(u"品名1"), p16}, {u(u"品名2"), u(u"林檎")}, {u(u"品名3"), "1234-01"}}},
        {Sagawa, p16 + u(u"ab林檎"), {{u(u"品名1"), p16}, {u(u"品名2"), u(u"ab林檎")}, {u(u"品名3"), "1234-01"}}},
        // B2: 25 characters in 品名１, the rest in 品名２.
        {Takkyubin, p25 + u(u"林檎"), {{u(u"品名１"), p25}, {u(u"品名２"), u(u"林檎")}, {u(u"記事"), "1234-01"}}},
    };
    for (const Case &c : cases) {
        HandoffRecord r = sample();
        r.label.itemName = c.item;
        const CsvOutput out = buildCarrierCsv(*csvFormatFor(c.carrier), {r}, kCodes);
        ASSERT_TRUE(out.problems.isEmpty()) << out.problems.first().what.toStdString();
        const QList<QStringList> rows = rowsOf(out);
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
            EXPECT_EQ(at(rows, it.key()), it.value()) << it.key().toStdString();
    }
    // Five e飛伝 fields hold 79 characters and the reference; 80 do not.
    HandoffRecord r = sample();
    // Eighty characters leave no field for the reference, so the line fails with one problem.
    r.label.itemName = QString(80, QChar(u'梨'));
    const CsvOutput out = buildCarrierCsv(*csvFormatFor(Sagawa), {r}, kCodes);
    ASSERT_EQ(out.problems.size(), 1);
    EXPECT_TRUE(out.problems[0].what.startsWith(u(u"品名がe飛伝の品名欄に収まりません"))) << out.problems[0].what.toStdString();
}

TEST(HandoffFormat, ValuesThatCannotBeWrittenLeaveTheLineOutWithTheReason)
{
    struct Case {
        int carrier;
        void (*change)(HandoffRecord &);
        const char16_t *reasonStart;
    };
    // Each case spoils one field of the first line; a second good line with its own key must still
    // go.
    const Case cases[] = {
        // e飛伝 holds 48 + 16 + 16 characters of the recipient's address; only longer data fails.
        {Sagawa, [](HandoffRecord &r) { r.label.recipientAddress1 = QString(81, QChar(u'森')); }, u"お届け先住所が"},
        {Sagawa, [](HandoffRecord &r) { r.label.senderAddress3 = QString(40, QChar(u'森')); }, u"ご依頼主住所が"},
        {Sagawa, [](HandoffRecord &r) { r.label.recipientName = QString::fromUtf8("山田\xF0\x9F\x8D\x8E"); },
         u"お届け先名称1にShift-JISで書けない文字があります（山田"},
        {Sagawa, [](HandoffRecord &r) { r.copies = 0; }, u"印刷枚数が0です"},
        // What every label needs: a sender that is a company without its own data, say.
        {Sagawa, [](HandoffRecord &r) { r.label.senderName.clear(); }, u"ご依頼主名称1がありません"},
        {Sagawa, [](HandoffRecord &r) { r.label.recipientAddress1 = r.label.recipientAddress2 = r.label.recipientAddress3 = QString(); },
         u"お届け先住所1がありません"},
        {Sagawa, [](HandoffRecord &r) { r.label.itemName.clear(); }, u"品名1がありません"},
        // B2 takes JIS level 1 and 2 only: the character is named before the file is written.
        {Takkyubin, [](HandoffRecord &r) { r.label.recipientName = u(u"髙橋花子"); },
         u"お届け先名の「髙」はB2クラウドで使えない文字です（JIS第1・第2水準の文字のみ）：髙橋花子"},
        {Takkyubin, [](HandoffRecord &r) { r.label.recipientAddress3 = u(u"①ビル"); }, u"お届け先住所（アパートマンション名）の「①」"},
        // A value too long is quoted with at most its first 40 characters.
        {Takkyubin, [](HandoffRecord &r) { r.label.recipientPhone = QString(60, QChar(u'9')); },
         u"お届け先電話番号（15バイトまで）に収まりません（9999999999999999999999999999999999999999…）"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.reasonStart).toStdString());
        HandoffRecord r = sample();
        c.change(r);
        HandoffRecord ok = sample();
        // A distinct key shows which line was written.
        ok.lineKey = QStringLiteral("0000123402");
        const CsvOutput out = buildCarrierCsv(*csvFormatFor(c.carrier), {r, ok}, kCodes);
        EXPECT_EQ(out.lineKeys, QStringList{ok.lineKey});
        ASSERT_EQ(out.problems.size(), 1);
        EXPECT_TRUE(out.problems[0].what.startsWith(u(c.reasonStart))) << out.problems[0].what.toStdString();
        // The problem carries the label's slip reference.
        EXPECT_EQ(out.problems[0].slipReference, QStringLiteral("1234-01"));
    }
    // e飛伝 takes what B2 refuses.
    HandoffRecord r = sample();
    // 髙 is refused by B2 above, yet e飛伝 writes it with no problem.
    r.label.recipientName = u(u"髙橋花子");
    EXPECT_TRUE(buildCarrierCsv(*csvFormatFor(Sagawa), {r}, kCodes).problems.isEmpty());
}

TEST(HandoffFormat, ALinesGiftDetailsGoToEachFormatsOwnColumnsInItsCodes)
{
    // The column by its published place (1-based), its header and the value.
    struct Col {
        int place;
        const char16_t *header;
        QString value;
    };
    struct Case {
        int carrier;
        QList<Col> cols;
    };
    // A のし is written as "のし:" + kind + space + name.
    const QString ref = QStringLiteral("1234-01"), note = u(u"のし:御歳暮 山田");
    // B2 and ゆうプリR put reference and のし together in 記事. e飛伝 puts them in the two 品名 fields after
    // the item.
    const Case cases[] = {
        {Takkyubin,
         {{3, u"クール区分", "2"}, {6, u"お届け予定（指定）日", "2026/12/26"}, {7, u"配達時間帯", "1921"},
          {28, u"品名１", u(u"林檎５ｋｇ")}, {30, u"品名２", ""}, {33, u"記事", ref + " " + note}}},
        {YuPack,
         {{7, u"保冷種別", "1"}, {28, u"品名", u(u"林檎５ｋｇ")}, {29, u"記事", ref + " " + note},
          {30, u"配達希望日", "20261226"}, {31, u"配達希望時間帯", "57"}}},
        {Sagawa,
         {{20, u"品名1", u(u"林檎５ｋｇ")}, {21, u"品名2", ref}, {22, u"品名3", note}, {23, u"品名4", ""},
          {27, u"便種(商品)", "002"}, {28, u"配達日", "20261226"}, {29, u"配達指定時間帯", "19"}}},
    };
    for (const Case &c : cases) {
        const CarrierCsvFormat *f = csvFormatFor(c.carrier);
        SCOPED_TRACE(f->software.toStdString());
        HandoffRecord r = sample();
        r.label.coolKind = u(u"冷蔵");
        r.label.date2 = QStringLiteral("2026/12/26");
        r.label.deliverySlot = QStringLiteral("19-21");
        r.label.noshiKind = u(u"御歳暮");
        r.label.noshiName = u(u"山田");
        const CsvOutput out = buildCarrierCsv(*f, {r}, kCodes);
        ASSERT_TRUE(out.problems.isEmpty()) << out.problems.first().what.toStdString();
        // Here the のし fits in every format, so nothing is left out or said.
        EXPECT_TRUE(out.notices.isEmpty());
        const QList<QStringList> rows = rowsOf(out);
        for (const Col &col : c.cols) {
            SCOPED_TRACE(QString::fromUtf16(col.header).toStdString());
            // Place is 1-based. QStringList::value yields empty past the end, so a short row fails
            // instead of crashing.
            EXPECT_EQ(rows[0].value(col.place - 1), u(col.header));
            EXPECT_EQ(rows[1].value(col.place - 1), col.value);
        }
    }
    // 常温 is no cool delivery; a kind the formats do not know is refused before writing.
    for (const CarrierCsvFormat *f : csvFormats()) {
        HandoffRecord r = sample();
        r.label.coolKind = u(u"常温");
        const CsvOutput plain = buildCarrierCsv(*f, {r}, kCodes);
        ASSERT_TRUE(plain.problems.isEmpty());
        // The cool column is found by its value kind, as each format names it differently.
        QString coolHeader;
        for (const CsvColumn &col : f->columns)
            if (col.value == Value::CoolCode)
                coolHeader = col.header;
        EXPECT_EQ(at(rowsOf(plain), coolHeader), f->coolCodes.first());
        r.label.coolKind = u(u"チルド");
        const CsvOutput bad = buildCarrierCsv(*f, {r}, kCodes);
        ASSERT_EQ(bad.problems.size(), 1);
        EXPECT_EQ(bad.problems[0].what, u(u"クール区分の指定が範囲外です（チルド）"));
    }
}

TEST(HandoffFormat, EachStoredSlotGetsTheCarriersCodeAndASlotItDoesNotOfferIsRefusedBeforeWriting)
{
    // Slots as stored on a label, in the same order as each case's codes.
    const QStringList stored = {u(u"午前中"), "12-14", "14-16", "16-18", "18-20", "19-21"};
    // "" = the carrier does not offer it.
    struct Case {
        int carrier;
        const char16_t *col;
        QStringList codes;
    };
    const Case cases[] = {
        {Takkyubin, u"配達時間帯", {"0812", "", "1416", "1618", "1820", "1921"}},
        {YuPack, u"配達希望時間帯", {"51", "52", "53", "54", "55", "57"}},
        {Sagawa, u"配達指定時間帯", {"01", "12", "14", "16", "18", "19"}},
    };
    for (const Case &c : cases) {
        const CarrierCsvFormat *f = csvFormatFor(c.carrier);
        for (int i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(f->software.toStdString() + " " + stored[i].toStdString());
            HandoffRecord r = sample();
            r.label.deliverySlot = stored[i];
            const CsvOutput out = buildCarrierCsv(*f, {r}, kCodes);
            // carrierOffersSlot must agree with what the file accepts.
            EXPECT_EQ(carrierOffersSlot(c.carrier, stored[i]), !c.codes[i].isEmpty());
            if (c.codes[i].isEmpty()) {
                ASSERT_EQ(out.problems.size(), 1);
                // The only slot missing here is B2's 12-14, hence one fixed message.
                EXPECT_EQ(out.problems[0].what, u(u"B2クラウドは時間帯「12～14時」を指定できません"));
                // A refused slot writes no row at all.
                EXPECT_EQ(out.rows, 0);
            } else {
                ASSERT_TRUE(out.problems.isEmpty()) << out.problems.first().what.toStdString();
                EXPECT_EQ(at(rowsOf(out), u(c.col)), c.codes[i]);
            }
        }
    }
    // A text that is no slot is refused, never sent without its slot.
    HandoffRecord r = sample();
    // Not one of the stored slots for any carrier.
    r.label.deliverySlot = QStringLiteral("20-21");
    const CsvOutput out = buildCarrierCsv(*csvFormatFor(Sagawa), {r}, kCodes);
    ASSERT_EQ(out.problems.size(), 1);
    EXPECT_EQ(out.problems[0].what, u(u"時間帯「20-21」は指定できる時間帯ではありません"));

    // The printed-only carriers: ペリカン便 has its form's slots (20-21, not 19-21), ヤマト便 none.
    for (int i = 0; i < stored.size(); ++i) {
        // Pelican offers every stored slot but 19-21, and YamatoBin offers none.
        EXPECT_EQ(carrierOffersSlot(Pelican, stored[i]), stored[i] != QStringLiteral("19-21")) << i;
        EXPECT_FALSE(carrierOffersSlot(YamatoBin, stored[i])) << i;
    }
    for (int carrier : {Takkyubin, Sagawa, Pelican, YuPack, YamatoBin}) {
        // An empty slot is accepted by every carrier.
        EXPECT_TRUE(carrierOffersSlot(carrier, QString())) << carrier;
        EXPECT_FALSE(carrierOffersSlot(carrier, QStringLiteral("20-21"))) << carrier;
    }
}

TEST(HandoffFormat, ANoshiWithoutRoomInTheArticleIsLeftOutAndSaidAndTheLineStillGoes)
{
    // 15 double-byte characters, 30 bytes.
    const QString name30 = QString(15, QChar(u'橘'));   // 30 bytes, the most the line holds
    const QString kind20 = QString(10, QChar(u'祝'));   // 20 bytes, the most the master holds
    struct Case {
        int carrier;
        QString item, kind, name;
        QMap<QString, QString> fields;   // "" = empty
        bool leftOut;
    };
    const QString ref = QStringLiteral("1234-01");
    // "のし:御歳暮 " is 12 bytes, so 42 with the name. B2's 記事 would need 7 + 1 + 42 = 50 of its 44
    // bytes.
    const QString longNote = u(u"のし:御歳暮 ") + name30;   // 42 bytes
    // A 30-character item takes 品名１ and 5 characters of 品名２, leaving no room. For ゆうプリR, a 20-byte
    // kind makes 8 + 56 = 64 bytes against 60.
    const Case cases[] = {
        // B2's 記事 holds 44 bytes: a long のし goes to the free 品名２ instead.
        {Takkyubin, u(u"林檎"), u(u"御歳暮"), name30, {{u(u"記事"), ref}, {u(u"品名２"), longNote}}, false},
        // …unless the item needs 品名２ itself.
        {Takkyubin, QString(30, QChar(u'梨')), u(u"御歳暮"), name30,
         {{u(u"記事"), ref}, {u(u"品名２"), QString(5, QChar(u'梨'))}}, true},
        // ゆうプリR's 記事 holds 60 bytes and its one item field is the item's.
        {YuPack, u(u"林檎"), u(u"御歳暮"), name30, {{u(u"記事"), ref + " " + longNote}}, false},
        {YuPack, u(u"林檎"), kind20, name30, {{u(u"記事"), ref}, {u(u"品名"), u(u"林檎")}}, true},
        // e飛伝: the 品名 fields after the reference, cut at character boundaries.
        {Sagawa, u(u"林檎"), u(u"御歳暮"), name30,
         {{u(u"品名2"), ref}, {u(u"品名3"), sjis::leftBytes(longNote, 32)},
          {u(u"品名4"), longNote.mid(sjis::leftBytes(longNote, 32).size())}, {u(u"品名5"), ""}},
         false},
        {Sagawa, QString(64, QChar(u'梨')), u(u"御歳暮"), u(u"山田"), {{u(u"品名5"), ref}}, true},
        // A name without a kind is still the のし.
        {YuPack, u(u"林檎"), "", u(u"山田"), {{u(u"記事"), ref + u(u" のし:山田")}}, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n++);
        HandoffRecord r = sample();
        r.label.itemName = c.item;
        r.label.noshiKind = c.kind;
        r.label.noshiName = c.name;
        const CsvOutput out = buildCarrierCsv(*csvFormatFor(c.carrier), {r}, kCodes);
        ASSERT_TRUE(out.problems.isEmpty()) << out.problems.first().what.toStdString();
        EXPECT_EQ(out.lineKeys, QStringList{r.lineKey});
        const QList<QStringList> rows = rowsOf(out);
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
            EXPECT_EQ(at(rows, it.key()), it.value()) << it.key().toStdString();
        // A left-out のし is a notice, not a problem: the line is still written.
        ASSERT_EQ(out.notices.size(), c.leftOut ? 1 : 0);
        if (c.leftOut) {
            // The notice names the program and quotes the whole のし note.
            EXPECT_EQ(out.notices[0].what, csvFormatFor(c.carrier)->software + u(u"に入りきらないため「") +
                                               r.label.noshiNote() + u(u"」を省きます"));
            EXPECT_EQ(out.notices[0].slipReference, ref);
            // The note is dropped whole and never cut.
            EXPECT_FALSE(rows[1].join(QString()).contains(u(u"のし"))) << "left out whole, never cut";
        }
    }
}

TEST(HandoffFormat, ARequestedDateBeforeTheShippingDateOrNoDateAtAllIsRefusedWithTheReason)
{
    struct Case {
        const char *requested;
        const char16_t *problem;   // nullptr: written
    } cases[] = {
        {"2026/12/24", nullptr},   // the shipping day itself
        {"2027/1/5", nullptr},
        {"2026/12/23", u"お届け希望日（2026/12/23）が出荷予定日（2026/12/24）より前です"},
        {"2026/02/30", u"お届け希望日が日付ではありません（2026/02/30）"},
    };
    // The same cases are run in every format.
    for (const CarrierCsvFormat *f : csvFormats()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(f->software.toStdString() + " " + c.requested);
            HandoffRecord r = sample();
            r.label.date2 = QString::fromUtf8(c.requested);
            const CsvOutput out = buildCarrierCsv(*f, {r}, kCodes);
            if (c.problem) {
                ASSERT_EQ(out.problems.size(), 1);
                EXPECT_EQ(out.problems[0].what, u(c.problem));
            } else {
                EXPECT_TRUE(out.problems.isEmpty());
            }
        }
    }
}
