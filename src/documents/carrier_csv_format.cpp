#include "carrier_csv_format.h"

#include "carrier_layouts.h"
#include "store/sjis.h"

#include <algorithm>

namespace minori::handoff {

namespace {

using V = Value;

CsvColumn col(const char16_t *header, int maxBytes, Value v = V::Blank, const char16_t *fixed = u"")
{
    return {QString::fromUtf16(header), maxBytes, v, QString::fromUtf16(fixed)};
}

// B2クラウド, 外部データ取込 in its basic layout ("送り状発行データレイアウト 入出力用"): a header
// row, then one row per line; 発行枚数 prints the line's labels from one row. Widths are the
// layout's character counts in bytes (全角32文字 = 64). The issued-data file B2 writes has the
// same columns with 伝票番号 filled in.
CarrierCsvFormat b2Cloud()
{
    CarrierCsvFormat f;
    f.software = QStringLiteral("B2クラウド");
    f.carrier = Takkyubin;
    f.fileName = QStringLiteral("B2クラウド取込.csv");
    f.countColumn = true;
    f.dateFormat = QStringLiteral("yyyy/MM/dd");
    f.timeCodes = {QStringLiteral("0812"), QStringLiteral("1214"), QStringLiteral("1416"),
                   QStringLiteral("1618"), QStringLiteral("1820"), QStringLiteral("2021")};
    f.coolCodes = {QString(), QStringLiteral("2"), QStringLiteral("1")};   // 1 冷凍, 2 冷蔵
    f.plainKind = QStringLiteral("0");   // 発払
    f.codKind = QStringLiteral("2");     // コレクト
    f.referenceHeader = QStringLiteral("お客様管理番号");
    f.trackingHeaders = {QStringLiteral("伝票番号"), QStringLiteral("送り状番号"), QStringLiteral("お問い合わせ番号")};
    f.columns = {
        col(u"お客様管理番号", 20, V::Reference),
        col(u"送り状種類", 1, V::KindCode),
        col(u"クール区分", 1, V::CoolCode),
        col(u"伝票番号", 12),
        col(u"出荷予定日", 10, V::ShipDate),
        col(u"お届け予定（指定）日", 10),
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
        col(u"品名２", 50),
        col(u"荷扱い１", 20),
        col(u"荷扱い２", 20),
        col(u"記事", 44, V::SlipReference),
        col(u"コレクト代金引換額（税込）", 7, V::CodAmount),
        col(u"コレクト内消費税額等", 7),
        col(u"営業所止置き", 1),
        col(u"営業所コード", 6),
        col(u"発行枚数", 2, V::Copies),
        col(u"個数口枠の印字", 1),
        // The shop's B2 contract: customer code (normally its telephone number without
        // hyphens) and freight management number (normally 01).
        col(u"ご請求先顧客コード", 12, V::CompanyPhoneDigits),
        col(u"ご請求先分類コード", 3),
        col(u"運賃管理番号", 2, V::Fixed, u"01"),
    };
    return f;
}

// ゆうプリR reads external files through an import filter the user registers; this is the
// "発送予定データ" item layout with a header row the filter maps by name, one row per label.
CarrierCsvFormat yuPrintR()
{
    CarrierCsvFormat f;
    f.software = QStringLiteral("ゆうプリR");
    f.carrier = YuPack;
    f.fileName = QStringLiteral("ゆうプリR取込.csv");
    f.countColumn = false;
    f.dateFormat = QStringLiteral("yyyyMMdd");
    f.timeCodes = {QStringLiteral("51"), QStringLiteral("52"), QStringLiteral("53"),
                   QStringLiteral("54"), QStringLiteral("55"), QStringLiteral("56")};
    f.coolCodes = {QString(), QStringLiteral("1"), QStringLiteral("2")};   // 1 チルド, 2 冷凍 (0 なし: left blank)
    f.plainKind = QStringLiteral("0");   // 元払い
    f.codKind = QStringLiteral("2");     // 代引き
    f.referenceHeader = QStringLiteral("お客様側管理番号");
    f.trackingHeaders = {QStringLiteral("お問い合わせ番号"), QStringLiteral("お問合せ番号"), QStringLiteral("問合せ番号"),
                         QStringLiteral("送り状番号")};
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
        col(u"お届け先電話番号", 20, V::RecipientPhone),
        col(u"ご依頼主郵便番号", 8, V::SenderPostal),
        col(u"ご依頼主住所1", 50, V::SenderAddress),
        col(u"ご依頼主住所2", 50, V::SenderAddress),
        col(u"ご依頼主住所3", 50, V::SenderAddress),
        col(u"ご依頼主名称1", 50, V::SenderName),
        col(u"ご依頼主電話番号", 20, V::SenderPhone),
        col(u"品名", 50, V::Item),
        col(u"記事", 60, V::SlipReference),
        col(u"配達希望日", 8),
        col(u"配達希望時間帯", 2, V::TimeCode),
        col(u"代引金額", 7, V::CodAmount),
    };
    return f;
}

// e飛伝 出荷データ, standard pattern with a header row: three address fields of 全角16文字,
// 出荷個数 carries the line's labels in one row.
CarrierCsvFormat eHiden()
{
    CarrierCsvFormat f;
    f.software = QStringLiteral("e飛伝");
    f.carrier = Sagawa;
    f.fileName = QStringLiteral("e飛伝取込.csv");
    f.countColumn = true;
    f.dateFormat = QStringLiteral("yyyyMMdd");
    f.timeCodes = {QStringLiteral("01"), QStringLiteral("12"), QStringLiteral("14"),
                   QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("19")};
    f.coolCodes = {QString(), QStringLiteral("002"), QStringLiteral("003")};   // 便種(商品): 冷蔵, 冷凍
    f.plainKind = QStringLiteral("1");   // 元着区分: 元払 (cash on delivery is 元払 with 代引金額)
    f.codKind = QStringLiteral("1");
    f.referenceHeader = QStringLiteral("お客様管理ナンバー");
    f.trackingHeaders = {QStringLiteral("お問合せ送り状No"), QStringLiteral("お問合せ送り状番号"), QStringLiteral("送り状番号"),
                         QStringLiteral("お問い合わせ送り状No")};
    f.columns = {
        col(u"住所録コード", 12),
        col(u"お届け先電話番号", 14, V::RecipientPhone),
        col(u"お届け先郵便番号", 8, V::RecipientPostal),
        col(u"お届け先住所1", 32, V::RecipientAddress),
        col(u"お届け先住所2", 32, V::RecipientAddress),
        col(u"お届け先住所3", 32, V::RecipientAddress),
        col(u"お届け先名称1", 32, V::RecipientName),
        col(u"お届け先名称2", 32),
        col(u"お客様管理ナンバー", 16, V::Reference),
        col(u"お客様コード", 12),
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
        col(u"品名2", 32, V::SlipReference),
        col(u"品名3", 32),
        col(u"品名4", 32),
        col(u"品名5", 32),
        col(u"出荷個数", 3, V::Copies),
        col(u"便種(スピードで選択)", 3, V::Fixed, u"000"),
        col(u"便種(商品)", 3, V::CoolCode),
        col(u"配達日", 8),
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
        col(u"出荷日", 8, V::ShipDate),
    };
    return f;
}

} // namespace

QList<int> CarrierCsvFormat::addressWidths(Value which) const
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
