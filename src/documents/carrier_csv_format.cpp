#include "carrier_csv_format.h"
#include "store/text_literal.h"

#include "carrier_layouts.h"
#include "store/carrier_codes.h"
#include "store/sjis.h"

#include <algorithm>

namespace minori::handoff {

namespace {

using V = Value;

CsvColumn col(const char16_t *header, int maxBytes, Value v = V::Blank, const char16_t *fixed = u"")
{
    return {QString::fromUtf16(header), maxBytes, v, QString::fromUtf16(fixed)};
}


// B2クラウド, 外部データから発行, basic layout "送り状発行データレイアウト" in its current edition of
// 95 columns: a header row, then one row per line; 発行枚数 prints the line's labels from one
// row. Widths are the layout's character counts in bytes (全角16文字 = 32). 送り状種類 0 発払,
// 2 コレクト; a コレクト row needs its amount and the tax inside it. The contract codes
// ご請求先顧客コード and 運賃管理番号 are required. Characters: JIS level 1 and 2 only. The
// issued-data file B2 writes has the same columns with 伝票番号 filled in. A line's requested
// date goes to お届け予定（指定）日 (YYYY/MM/DD), its slot to 配達時間帯 (0812 午前中, 1416 … 1921;
// 12-14 is no longer taken), its cool kind to クール区分 (2 冷蔵, 1 冷凍), its のし to 記事 after
// the slip reference, or to 品名２ when 記事 has no room and 品名２ is free.
CarrierCsvFormat b2Cloud()
{
    CarrierCsvFormat f;
    f.software = s(u"B2クラウド");
    f.carrier = Takkyubin;
    f.fileName = s(u"B2クラウド取込.csv");
    f.countColumn = true;
    f.dateFormat = s(u"yyyy/MM/dd");
    f.timeCode = &TimeSlotCodes::b2;
    f.coolCodes = {QString(), s(u"2"), s(u"1")};   // 1 クール冷凍, 2 クール冷蔵
    f.plainKind = s(u"0");   // 発払
    f.codKind = s(u"2");     // コレクト
    f.jisX0208Only = true;
    f.referenceHeader = s(u"お客様管理番号");
    f.trackingHeaders = {s(u"伝票番号"), s(u"送り状番号"), s(u"お問い合わせ番号")};
    f.requiredCodes = {&store::carrier_codes::kB2CustomerCode, &store::carrier_codes::kB2FreightNumber};
    f.columns = {
        col(u"お客様管理番号", 20, V::Reference),
        col(u"送り状種類", 1, V::KindCode),
        col(u"クール区分", 1, V::CoolCode),
        col(u"伝票番号", 12),
        col(u"出荷予定日", 10, V::ShipDate),
        col(u"お届け予定（指定）日", 10, V::DeliveryDate),
        col(u"配達時間帯", 4, V::TimeCode),
        col(u"お届け先コード", 20),
        col(u"お届け先電話番号", 15, V::RecipientPhone),
        col(u"お届け先電話番号枝番", 2),
        col(u"お届け先郵便番号", 8, V::RecipientPostal),
        col(u"お届け先住所", 64, V::RecipientAddress),
        col(u"お届け先住所（アパートマンション名）", 32, V::RecipientAddress),
        col(u"お届け先会社・部門名１", 50),
        col(u"お届け先会社・部門名２", 50),
        col(u"お届け先名", 32, V::RecipientName),
        col(u"お届け先名略称カナ", 50),
        col(u"敬称", 4),
        col(u"ご依頼主コード", 20),
        col(u"ご依頼主電話番号", 15, V::SenderPhone),
        col(u"ご依頼主電話番号枝番", 2),
        col(u"ご依頼主郵便番号", 8, V::SenderPostal),
        col(u"ご依頼主住所", 64, V::SenderAddress),
        col(u"ご依頼主住所（アパートマンション名）", 32, V::SenderAddress),
        col(u"ご依頼主名", 32, V::SenderName),
        col(u"ご依頼主略称カナ", 50),
        col(u"品名コード１", 30),
        col(u"品名１", 50, V::Item),
        col(u"品名コード２", 30),
        col(u"品名２", 50, V::Item),
        col(u"荷扱い１", 20),
        col(u"荷扱い２", 20),
        col(u"記事", 44, V::SlipReference),
        col(u"コレクト代金引換額（税込）", 7, V::CodAmount),
        col(u"コレクト内消費税額等", 7, V::CodTax),
        col(u"営業所止置き", 1),
        col(u"営業所コード", 6),
        col(u"発行枚数", 2, V::Copies),
        col(u"個数口枠の印字", 1),
        col(u"ご請求先顧客コード", 12, V::B2CustomerCode),
        col(u"ご請求先分類コード", 3),
        col(u"運賃管理番号", 2, V::B2FreightNumber),
        // 43-95: services this program does not use (web collect, notice mails, payment
        // agency, search keys, mail-box delivery notices), all left empty.
        col(u"クロネコwebコレクトデータ登録", 1),
        col(u"クロネコwebコレクト加盟店番号", 9),
        col(u"クロネコwebコレクト申込受付番号１", 23),
        col(u"クロネコwebコレクト申込受付番号２", 23),
        col(u"クロネコwebコレクト申込受付番号３", 23),
        col(u"お届け予定ｅメール利用区分", 1),
        col(u"お届け予定ｅメールe-mailアドレス", 60),
        col(u"入力機種", 1),
        col(u"お届け予定ｅメールメッセージ", 148),
        col(u"お届け完了ｅメール利用区分", 1),
        col(u"お届け完了ｅメールe-mailアドレス", 60),
        col(u"お届け完了ｅメールメッセージ", 318),
        col(u"クロネコ収納代行利用区分", 1),
        col(u"予備", 1),
        col(u"収納代行請求金額（税込）", 7),
        col(u"収納代行内消費税額等", 7),
        col(u"収納代行請求先郵便番号", 8),
        col(u"収納代行請求先住所", 64),
        col(u"収納代行請求先住所（アパートマンション名）", 32),
        col(u"収納代行請求先会社・部門名１", 50),
        col(u"収納代行請求先会社・部門名２", 50),
        col(u"収納代行請求先名（漢字）", 32),
        col(u"収納代行請求先名（カナ）", 50),
        col(u"収納代行問合せ先名（漢字）", 32),
        col(u"収納代行問合せ先郵便番号", 8),
        col(u"収納代行問合せ先住所", 64),
        col(u"収納代行問合せ先住所（アパートマンション名）", 32),
        col(u"収納代行問合せ先電話番号", 15),
        col(u"収納代行管理番号", 20),
        col(u"収納代行品名", 50),
        col(u"収納代行備考", 28),
        col(u"複数口くくりキー", 20),
        col(u"検索キータイトル1", 20),
        col(u"検索キー1", 20),
        col(u"検索キータイトル2", 20),
        col(u"検索キー2", 20),
        col(u"検索キータイトル3", 20),
        col(u"検索キー3", 20),
        col(u"検索キータイトル4", 20),
        col(u"検索キー4", 20),
        col(u"検索キータイトル5", 20),
        col(u"検索キー5", 20),
        col(u"予備", 1),
        col(u"予備", 1),
        col(u"投函予定メール利用区分", 1),
        col(u"投函予定メールe-mailアドレス", 60),
        col(u"投函予定メールメッセージ", 148),
        col(u"投函完了メール（お届け先宛）利用区分", 1),
        col(u"投函完了メール（お届け先宛）e-mailアドレス", 60),
        col(u"投函完了メール（お届け先宛）メールメッセージ", 318),
        col(u"投函完了メール（ご依頼主宛）利用区分", 1),
        col(u"投函完了メール（ご依頼主宛）e-mailアドレス", 60),
        col(u"投函完了メール（ご依頼主宛）メールメッセージ", 318),
    };
    return f;
}

// ゆうプリR, "発送予定データ": columns 1-21 in the order of the published item layout (元/着払/代引
// 0/1/2, 保冷種別 0/1/2); the sender, item, delivery wish and cash-on-delivery amount follow in
// columns of our own, which the import filter shipped with the program (README) maps to
// ゆうプリR's items. One row per label. The requested date goes to 配達希望日 (yyyymmdd), the
// slot to 配達希望時間帯 (51 午前中 … 55 18-20, 57 19-21), the cool kind to 保冷種別 (1 チルド,
// 2 冷凍), the のし to 記事 after the slip reference.
CarrierCsvFormat yuPrintR()
{
    CarrierCsvFormat f;
    f.software = s(u"ゆうプリR");
    f.carrier = YuPack;
    f.fileName = s(u"ゆうプリR取込.csv");
    f.countColumn = false;
    f.dateFormat = s(u"yyyyMMdd");
    f.timeCode = &TimeSlotCodes::yuPrint;
    f.coolCodes = {s(u"0"), s(u"1"), s(u"2")};   // 0 保冷なし, 1 チルド, 2 冷凍
    f.plainKind = s(u"0");   // 元払い
    f.codKind = s(u"2");     // 代引き
    f.referenceHeader = s(u"お客様側管理番号");
    f.trackingHeaders = {s(u"お問い合わせ番号"), s(u"お問合せ番号"), s(u"問合せ番号"), s(u"送り状番号")};
    f.columns = {
        col(u"お客様側管理番号", 15, V::Reference),
        col(u"発送予定日", 8, V::ShipDate),
        col(u"発送予定時間区分", 2),
        col(u"出荷期限日", 8),
        col(u"到着期限日", 8),
        col(u"郵便種別", 1, V::Fixed, u"0"),   // ゆうパック
        col(u"保冷種別", 1, V::CoolCode),
        col(u"元/着払/代引", 1, V::KindCode),
        col(u"書留/セキュリティ/特定記録種別", 1),
        col(u"配達時間帯指定郵便種別", 1),
        col(u"送り状種別", 20),
        col(u"お届け先コード", 15),
        col(u"お届け先郵便番号", 8, V::RecipientPostal),
        col(u"お届け先住所1", 50, V::RecipientAddress),
        col(u"お届け先住所2", 50, V::RecipientAddress),
        col(u"お届け先住所3", 50, V::RecipientAddress),
        col(u"お届け先名称1", 50, V::RecipientName),
        col(u"お届け先名称2", 50),
        col(u"お届け先敬称", 1),
        col(u"お届け先電話番号", 20, V::RecipientPhone),
        col(u"お届け先メールアドレス", 100),
        // Ours, mapped by the import filter.
        col(u"ご依頼主郵便番号", 8, V::SenderPostal),
        col(u"ご依頼主住所1", 50, V::SenderAddress),
        col(u"ご依頼主住所2", 50, V::SenderAddress),
        col(u"ご依頼主住所3", 50, V::SenderAddress),
        col(u"ご依頼主名称1", 50, V::SenderName),
        col(u"ご依頼主電話番号", 20, V::SenderPhone),
        col(u"品名", 50, V::Item),
        col(u"記事", 60, V::SlipReference),
        col(u"配達希望日", 8, V::DeliveryDate),
        col(u"配達希望時間帯", 2, V::TimeCode),
        col(u"代引金額", 7, V::CodAmount),
    };
    return f;
}

// e飛伝 "出荷データCSV入力項目レイアウト", standard pattern with a header row: 42 columns ending
// with 元着区分 (the shipping date is not one of them: e飛伝 takes its own). お届け先住所1 holds
// up to 48 characters, which e飛伝 spreads over its three address lines; 品名1-5 hold 16
// characters each. Cash on delivery is 元払 with 代引金額. 出荷個数 carries the line's labels in
// one row. The issued data has 削除区分 on rows voided since. The requested date goes to 配達日
// (yyyymmdd), the slot to 配達指定時間帯 (01 午前中, 12, 14, 16, 18, 19), the cool kind to
// 便種(商品) (002 冷蔵, 003 冷凍), the のし to the 品名 fields after the slip reference.
CarrierCsvFormat eHiden()
{
    CarrierCsvFormat f;
    f.software = s(u"e飛伝");
    f.carrier = Sagawa;
    f.fileName = s(u"e飛伝取込.csv");
    f.countColumn = true;
    f.dateFormat = s(u"yyyyMMdd");
    f.timeCode = &TimeSlotCodes::eHiden;
    f.coolCodes = {QString(), s(u"002"), s(u"003")};   // 便種(商品): 冷蔵, 冷凍
    f.plainKind = s(u"1");   // 元着区分: 元払
    f.codKind = s(u"1");
    f.referenceAfterItem = true;
    f.referenceHeader = s(u"お客様管理ナンバー");
    f.referenceAliases = {s(u"お客様管理番号")};
    f.trackingHeaders = {s(u"お問合せ送り状No"), s(u"お問合せ送り状番号"), s(u"送り状番号"), s(u"お問い合わせ送り状No"),
                         s(u"問合せ番号")};
    f.voidHeader = s(u"削除区分");
    f.requiredCodes = {&store::carrier_codes::kHidenCustomerCode};
    f.columns = {
        col(u"住所録コード", 12),
        col(u"お届け先電話番号", 14, V::RecipientPhone),
        col(u"お届け先郵便番号", 8, V::RecipientPostal),
        col(u"お届け先住所1", 96, V::RecipientAddress),
        col(u"お届け先住所2", 32, V::RecipientAddress),
        col(u"お届け先住所3", 32, V::RecipientAddress),
        col(u"お届け先名称1", 32, V::RecipientName),
        col(u"お届け先名称2", 32),
        col(u"お客様管理ナンバー", 16, V::Reference),
        col(u"お客様コード", 12, V::HidenCustomerCode),
        col(u"部署・担当者", 32),
        col(u"荷送人電話番号", 14),
        col(u"ご依頼主電話番号", 14, V::SenderPhone),
        col(u"ご依頼主郵便番号", 8, V::SenderPostal),
        col(u"ご依頼主住所1", 32, V::SenderAddress),
        col(u"ご依頼主住所2", 32, V::SenderAddress),
        col(u"ご依頼主名称1", 32, V::SenderName),
        col(u"ご依頼主名称2", 32),
        col(u"荷姿コード", 3),
        col(u"品名1", 32, V::Item),
        col(u"品名2", 32, V::Item),
        col(u"品名3", 32, V::Item),
        col(u"品名4", 32, V::Item),
        col(u"品名5", 32, V::Item),
        col(u"出荷個数", 3, V::Copies),
        col(u"便種(スピードで選択)", 3, V::Fixed, u"000"),
        col(u"便種(商品)", 3, V::CoolCode),
        col(u"配達日", 8, V::DeliveryDate),
        col(u"配達指定時間帯", 2, V::TimeCode),
        col(u"配達指定時間（時分）", 4),
        col(u"代引金額", 7, V::CodAmount),
        col(u"消費税", 7),
        col(u"決済種別", 1),
        col(u"保険金額", 7),
        col(u"保険金額印字", 1),
        col(u"指定シール1", 3),
        col(u"指定シール2", 3),
        col(u"指定シール3", 3),
        col(u"営業店止め", 1),
        col(u"SRC区分", 1),
        col(u"営業店コード", 4),
        col(u"元着区分", 1, V::KindCode),
    };
    return f;
}

} // namespace

const QList<TimeSlotCodes> &timeSlotTable()
{
    // B2: 0812 1416 1618 1820 1921 (12-14 and 20-21 are gone). ゆうプリR: 51 午前中 … 55 18-20,
    // 57 19-21 (20-21 gone since April 2024). e飛伝: 01 12 14 16 18 19 04.
    static const QList<TimeSlotCodes> table = {
        {TimeSlot::Morning, s(u"午前中"), s(u"0812"), s(u"51"), s(u"01")},
        {TimeSlot::H12to14, s(u"12～14時"), QString(), s(u"52"), s(u"12")},
        {TimeSlot::H14to16, s(u"14～16時"), s(u"1416"), s(u"53"), s(u"14")},
        {TimeSlot::H16to18, s(u"16～18時"), s(u"1618"), s(u"54"), s(u"16")},
        {TimeSlot::H18to20, s(u"18～20時"), s(u"1820"), s(u"55"), s(u"18")},
        {TimeSlot::H19to21, s(u"19～21時"), s(u"1921"), s(u"57"), s(u"19")},
        {TimeSlot::H18to21, s(u"18～21時"), QString(), QString(), s(u"04")},
        {TimeSlot::H20to21, s(u"20～21時"), QString(), QString(), QString()},
    };
    return table;
}

std::optional<TimeSlot> slotOfStored(const QString &stored)
{
    static const QList<QPair<QString, TimeSlot>> stored6 = {
        {s(u"午前中"), TimeSlot::Morning}, {QStringLiteral("12-14"), TimeSlot::H12to14},
        {QStringLiteral("14-16"), TimeSlot::H14to16}, {QStringLiteral("16-18"), TimeSlot::H16to18},
        {QStringLiteral("18-20"), TimeSlot::H18to20}, {QStringLiteral("19-21"), TimeSlot::H19to21},
    };
    for (const auto &p : stored6)
        if (p.first == stored)
            return p.second;
    return std::nullopt;
}

bool carrierOffersSlot(int carrier, const QString &stored)
{
    if (stored.isEmpty())
        return true;
    const std::optional<TimeSlot> slot = slotOfStored(stored);
    if (!slot)
        return false;
    switch (carrier) {
    case YamatoBin: return false;
    case Pelican: return *slot != TimeSlot::H19to21;
    default: break;
    }
    const CarrierCsvFormat *format = csvFormatFor(carrier);
    if (!format)
        return false;
    for (const TimeSlotCodes &c : timeSlotTable())
        if (c.slot == *slot)
            return !(c.*(format->timeCode)).isEmpty();
    return false;
}

TimeSlot slotOfLabelBox(int box)
{
    static const TimeSlot boxes[] = {TimeSlot::Morning, TimeSlot::H12to14, TimeSlot::H14to16,
                                     TimeSlot::H16to18, TimeSlot::H18to20, TimeSlot::H20to21};
    return boxes[std::clamp(box, 1, 6) - 1];
}

int labelBoxOfStored(const QString &stored)
{
    const std::optional<TimeSlot> slot = slotOfStored(stored);
    for (int box = 1; slot && box <= 6; ++box)
        if (slotOfLabelBox(box) == *slot)
            return box;
    return 0;
}

QList<int> CarrierCsvFormat::widthsOf(Value which) const
{
    QList<int> w;
    for (const CsvColumn &c : columns)
        if (c.value == which)
            w << c.maxBytes;
    return w;
}

QList<const CarrierCsvFormat *> csvFormats()
{
    static const CarrierCsvFormat b2 = b2Cloud(), yu = yuPrintR(), sg = eHiden();
    return {&b2, &yu, &sg};
}

const CarrierCsvFormat *csvFormatFor(int carrier)
{
    for (const CarrierCsvFormat *f : csvFormats())
        if (f->carrier == carrier)
            return f;
    return nullptr;
}

bool splitAddress(const QStringList &lines, const QList<int> &widths, QStringList *fields)
{
    const int n = widths.size();
    // First try keeping our lines in their places: the last ones each in a field of its own
    // (住所3, the building, in B2's apartment field), the first ones together in the first.
    const int shift = std::max<int>(0, lines.size() - n);
    QStringList out(n);
    bool placed = n > 0;
    for (int k = 0; k < lines.size() && placed; ++k) {
        const int f = std::max(0, k - shift);
        out[f] += lines[k].trimmed();
        placed = sjis::byteLength(out[f]) <= widths[f];
    }
    if (placed) {
        *fields = out;
        return true;
    }
    // Else fill the fields in order.
    out = QStringList(n);
    int i = 0;
    bool fits = n > 0;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (i >= n) {
            fits = false;
            break;
        }
        const int len = sjis::byteLength(line);
        if (sjis::byteLength(out[i]) + len <= widths[i]) {
            out[i] += line;
            continue;
        }
        if (!out[i].isEmpty() && i + 1 < n && len <= widths[i + 1]) {
            out[++i] = line;
            continue;
        }
        QString rest = line;
        while (!rest.isEmpty()) {
            if (i >= n) {
                fits = false;
                break;
            }
            const QString piece = sjis::leftBytes(rest, widths[i] - sjis::byteLength(out[i]));
            out[i] += piece;
            rest = rest.mid(piece.size());
            if (!rest.isEmpty())
                ++i;
        }
        if (!fits)
            break;
    }
    *fields = out;
    return fits;
}

} // namespace minori::handoff
