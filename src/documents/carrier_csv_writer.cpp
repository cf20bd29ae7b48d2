#include "carrier_csv_writer.h"

#include "label_dispatch.h"
#include "store/sjis.h"

namespace minori::handoff {

namespace {

QString codeOf(const QStringList &codes, int index)
{
    return index >= 0 && index < codes.size() ? codes[index] : QString();
}

// What every label needs; the software refuses a row without it. Of an address only its first
// field (ra, sa: the address fields taken so far).
bool required(Value v, int ra, int sa)
{
    switch (v) {
    case Value::Reference:
    case Value::ShipDate:
    case Value::RecipientPhone:
    case Value::RecipientPostal:
    case Value::RecipientName:
    case Value::SenderPhone:
    case Value::SenderPostal:
    case Value::SenderName:
    case Value::Item: return true;
    case Value::RecipientAddress: return ra == 1;
    case Value::SenderAddress: return sa == 1;
    default: return false;
    }
}

QString describe(const CsvColumn &c)
{
    return QStringLiteral("%1（%2バイトまで）").arg(c.header).arg(c.maxBytes);
}

} // namespace

QStringList csvFields(const CarrierCsvFormat &f, const HandoffRecord &r, QString *problem)
{
    const OkurijouData &d = r.label;
    QStringList recipient, sender;
    if (!splitAddress({d.recipientAddress1, d.recipientAddress2, d.recipientAddress3},
                      f.addressWidths(Value::RecipientAddress), &recipient)) {
        *problem = QStringLiteral("お届け先住所が%1の住所欄に収まりません").arg(f.software);
        return {};
    }
    if (!splitAddress({d.senderAddress1, d.senderAddress2, d.senderAddress3}, f.addressWidths(Value::SenderAddress),
                      &sender)) {
        *problem = QStringLiteral("ご依頼主住所が%1の住所欄に収まりません").arg(f.software);
        return {};
    }
    if (r.copies <= 0) {
        *problem = QStringLiteral("印刷枚数が0です");
        return {};
    }
    if (d.timeSlot < 0 || d.timeSlot > f.timeCodes.size()) {
        *problem = QStringLiteral("時間帯の指定が範囲外です");
        return {};
    }
    if (r.coolKind < 0 || r.coolKind >= f.coolCodes.size()) {
        *problem = QStringLiteral("クール区分の指定が範囲外です");
        return {};
    }
    const QDate ship = parseLabelDate(r.shipDate);
    QStringList out;
    out.reserve(f.columns.size());
    int ra = 0, sa = 0;
    for (const CsvColumn &c : f.columns) {
        QString v;
        switch (c.value) {
        case Value::Blank: break;
        case Value::Fixed: v = c.fixed; break;
        case Value::Reference: v = r.lineKey; break;
        case Value::SlipReference: v = d.slipReference; break;
        case Value::KindCode: v = d.amount > 0 ? f.codKind : f.plainKind; break;
        case Value::CoolCode: v = codeOf(f.coolCodes, r.coolKind); break;
        case Value::TimeCode: v = d.timeSlot > 0 ? codeOf(f.timeCodes, d.timeSlot - 1) : QString(); break;
        case Value::ShipDate: v = ship.isValid() ? ship.toString(f.dateFormat) : QString(); break;
        case Value::Copies: v = QString::number(r.copies); break;
        case Value::RecipientPhone: v = d.recipientPhone; break;
        case Value::RecipientPostal: v = d.recipientPostal; break;
        case Value::RecipientAddress: v = recipient.value(ra++); break;
        case Value::RecipientName: v = d.recipientName; break;
        case Value::SenderPhone: v = d.senderPhone; break;
        case Value::SenderPostal: v = d.senderPostal; break;
        case Value::SenderAddress: v = sender.value(sa++); break;
        case Value::SenderName: v = d.senderName; break;
        case Value::Item: v = d.itemName; break;
        case Value::CodAmount: v = d.amount > 0 ? QString::number(d.amount) : QString(); break;
        case Value::CompanyPhoneDigits: v = d.companyPhoneDigits; break;
        }
        v = v.trimmed();
        if (v.isEmpty() && required(c.value, ra, sa)) {
            *problem = QStringLiteral("%1がありません").arg(c.header);
            return {};
        }
        if (!sjis::encodable(v)) {
            *problem = QStringLiteral("%1にShift-JISで書けない文字があります（%2）").arg(c.header, v);
            return {};
        }
        if (sjis::byteLength(v) > c.maxBytes) {
            *problem = QStringLiteral("%1に収まりません（%2）").arg(describe(c), v);
            return {};
        }
        out << v;
    }
    return out;
}

QString csvRow(const QStringList &fields)
{
    QString line;
    for (int i = 0; i < fields.size(); ++i) {
        if (i)
            line += u',';
        QString v = fields[i];
        v.replace(u'"', QStringLiteral("\"\""));
        line += u'"' + v + u'"';
    }
    line += QStringLiteral("\r\n");
    return line;
}

CsvOutput buildCarrierCsv(const CarrierCsvFormat &f, const QList<HandoffRecord> &records)
{
    CsvOutput out;
    QStringList header;
    for (const CsvColumn &c : f.columns)
        header << c.header;
    QString text = csvRow(header);
    for (const HandoffRecord &r : records) {
        QString problem;
        const QStringList fields = csvFields(f, r, &problem);
        if (fields.isEmpty()) {
            out.problems.append({r.lineKey, r.label.slipReference, problem});
            continue;
        }
        const QString row = csvRow(fields);
        const int rows = f.countColumn ? 1 : r.copies;
        for (int i = 0; i < rows; ++i)
            text += row;
        out.rows += rows;
        out.lineKeys << r.lineKey;
    }
    out.bytes = sjis::encode(text);
    return out;
}

} // namespace minori::handoff
