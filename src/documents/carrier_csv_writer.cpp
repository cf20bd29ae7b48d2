#include "carrier_csv_writer.h"

#include "label_dispatch.h"
#include "store/outside_text.h"
#include "store/sjis.h"

namespace minori::handoff {

namespace {

QString codeOf(const QStringList &codes, int index)
{
    return index >= 0 && index < codes.size() ? codes[index] : QString();
}

// What every label needs; the software refuses a row without it. Of an address and an item
// only the first field (ra, sa, it: the fields taken so far).
bool required(Value v, int ra, int sa, int it)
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
    case Value::B2CustomerCode:
    case Value::B2FreightNumber:
    case Value::HidenCustomerCode: return true;
    case Value::Item: return it == 1;
    case Value::RecipientAddress: return ra == 1;
    case Value::SenderAddress: return sa == 1;
    default: return false;
    }
}

QString describe(const CsvColumn &c)
{
    return QStringLiteral("%1（%2バイトまで）").arg(c.header).arg(c.maxBytes);
}

// The item name over the item fields, cut at character boundaries; with referenceAfterItem the
// slip reference in the field after the item. False when they do not fit.
bool splitItem(const CarrierCsvFormat &f, const HandoffRecord &r, QStringList *fields)
{
    const QList<int> widths = f.widthsOf(Value::Item);
    QStringList out(widths.size());
    QString rest = r.label.itemName.trimmed();
    int i = 0;
    while (!rest.isEmpty() && i < widths.size()) {
        out[i] = sjis::leftBytes(rest, widths[i]);
        rest = rest.mid(out[i].size());
        ++i;
    }
    if (!rest.isEmpty())
        return false;
    if (f.referenceAfterItem && i > 0) {   // without an item the row is refused for it
        const QString ref = r.label.slipReference.trimmed();
        if (i >= widths.size() || sjis::byteLength(ref) > widths[i])
            return false;
        out[i] = ref;
    }
    *fields = out;
    return true;
}

QString codeOfSlot(const CarrierCsvFormat &f, int box, QString *problem)
{
    if (box == 0)
        return {};
    if (box < 0 || box > 6) {
        *problem = QStringLiteral("時間帯の指定が範囲外です");
        return {};
    }
    const TimeSlot slot = slotOfLabelBox(box);
    for (const TimeSlotCodes &t : timeSlotTable())
        if (t.slot == slot) {
            const QString code = t.*(f.timeCode);
            if (code.isEmpty())
                *problem = QStringLiteral("%1は時間帯「%2」を指定できません").arg(f.software, t.caption);
            return code;
        }
    *problem = QStringLiteral("時間帯の指定が範囲外です");
    return {};
}

} // namespace

QStringList missingCodes(const CarrierCsvFormat &f, const store::carrier_codes::Codes &codes)
{
    using namespace store::carrier_codes;
    QStringList missing;
    for (const CodeSetting &s : codeSettings()) {
        if (!f.requiredCodes.contains(s.column))
            continue;
        const QString &v = s.column == &kB2CustomerCode    ? codes.b2Customer
                           : s.column == &kB2FreightNumber ? codes.b2Freight
                                                           : codes.hidenCustomer;
        if (v.isEmpty() || !checkCode(s, v).ok)
            missing << s.caption;
    }
    return missing;
}

QStringList csvFields(const CarrierCsvFormat &f, const HandoffRecord &r, const store::carrier_codes::Codes &codes,
                      QString *problem)
{
    const OkurijouData &d = r.label;
    if (!r.refusal.isEmpty()) {
        *problem = r.refusal;
        return {};
    }
    QStringList recipient, sender, items;
    if (!splitAddress({d.recipientAddress1, d.recipientAddress2, d.recipientAddress3},
                      f.widthsOf(Value::RecipientAddress), &recipient)) {
        *problem = QStringLiteral("お届け先住所が%1の住所欄に収まりません").arg(f.software);
        return {};
    }
    if (!splitAddress({d.senderAddress1, d.senderAddress2, d.senderAddress3}, f.widthsOf(Value::SenderAddress),
                      &sender)) {
        *problem = QStringLiteral("ご依頼主住所が%1の住所欄に収まりません").arg(f.software);
        return {};
    }
    if (!splitItem(f, r, &items)) {
        *problem = QStringLiteral("品名が%1の品名欄に収まりません（%2）").arg(f.software, store::QuotedValue(d.itemName));
        return {};
    }
    if (r.copies <= 0) {
        *problem = QStringLiteral("印刷枚数が0です");
        return {};
    }
    QString slotProblem;
    const QString timeCode = codeOfSlot(f, d.timeSlot, &slotProblem);
    if (!slotProblem.isEmpty()) {
        *problem = slotProblem;
        return {};
    }
    if (r.coolKind < 0 || r.coolKind >= f.coolCodes.size()) {
        *problem = QStringLiteral("クール区分の指定が範囲外です");
        return {};
    }
    if (r.cashOnDelivery && r.copies > 1) {
        *problem = QStringLiteral("代金引換の送り状は1枚にしてください（印刷枚数%1：枚数分の代金を受け取ることになります）").arg(r.copies);
        return {};
    }
    if (r.cashOnDelivery && r.codAmount <= 0) {
        *problem = QStringLiteral("代金引換の伝票ですが請求金額が%1円です").arg(r.codAmount);
        return {};
    }
    if (r.cashOnDelivery && (r.codTax < 0 || r.codTax > r.codAmount)) {
        *problem = QStringLiteral("代金引換の内消費税額（%1円）が請求金額（%2円）に合いません").arg(r.codTax).arg(r.codAmount);
        return {};
    }
    const QDate ship = parseLabelDate(r.shipDate);
    QStringList out;
    out.reserve(f.columns.size());
    int ra = 0, sa = 0, it = 0;
    for (const CsvColumn &c : f.columns) {
        QString v;
        switch (c.value) {
        case Value::Blank: break;
        case Value::Fixed: v = c.fixed; break;
        case Value::Reference: v = r.lineKey; break;
        case Value::SlipReference: v = d.slipReference; break;
        case Value::KindCode: v = r.cashOnDelivery ? f.codKind : f.plainKind; break;
        case Value::CoolCode: v = codeOf(f.coolCodes, r.coolKind); break;
        case Value::TimeCode: v = timeCode; break;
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
        case Value::Item: v = items.value(it++); break;
        case Value::CodAmount: v = r.cashOnDelivery ? QString::number(r.codAmount) : QString(); break;
        case Value::CodTax: v = r.cashOnDelivery ? QString::number(r.codTax) : QString(); break;
        case Value::B2CustomerCode: v = codes.b2Customer; break;
        case Value::B2FreightNumber: v = codes.b2Freight; break;
        case Value::HidenCustomerCode: v = codes.hidenCustomer; break;
        }
        v = v.trimmed();
        if (v.isEmpty() && required(c.value, ra, sa, it)) {
            *problem = QStringLiteral("%1がありません").arg(c.header);
            return {};
        }
        if (!sjis::encodable(v)) {
            *problem = QStringLiteral("%1にShift-JISで書けない文字があります（%2）").arg(c.header, store::QuotedValue(v));
            return {};
        }
        if (f.jisX0208Only) {
            const QString bad = sjis::firstOutsideJisX0208(v);
            if (!bad.isEmpty()) {
                *problem = QStringLiteral("%1の「%2」は%3で使えない文字です（JIS第1・第2水準の文字のみ）：%4")
                               .arg(c.header, bad, f.software, store::QuotedValue(v));
                return {};
            }
        }
        if (sjis::byteLength(v) > c.maxBytes) {
            *problem = QStringLiteral("%1に収まりません（%2）").arg(describe(c), store::QuotedValue(v));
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

CsvOutput buildCarrierCsv(const CarrierCsvFormat &f, const QList<HandoffRecord> &records,
                          const store::carrier_codes::Codes &codes)
{
    CsvOutput out;
    QStringList header;
    for (const CsvColumn &c : f.columns)
        header << c.header;
    QString text = csvRow(header);
    for (const HandoffRecord &r : records) {
        QString problem;
        const QStringList fields = csvFields(f, r, codes, &problem);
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
