/*
 * Turns handoff records into a carrier's import CSV. buildCarrierCsv writes a header row from the
 * format's columns, then asks csvFields to check each record and lay its values out column by
 * column. csvRow quotes the fields, and the finished text is encoded to Shift-JIS bytes in one go.
 * A refused record lands in problems with its reason and is left out of the file; a record whose
 * のし had no room is written but listed in notices. missingCodes tells which contract codes the
 * format needs that are unset or fail their check.
 */
#include "carrier_csv_writer.h"

#include "label_dispatch.h"
#include "store/outside_text.h"
#include "store/sjis.h"

namespace minori::handoff {

namespace {

// Any index outside the list gives an empty code, so a blank cool code comes out for a format
// without that entry.
QString codeOf(const QStringList &codes, int index)
{
    return index >= 0 && index < codes.size() ? codes[index] : QString();
}

// What every label needs; the software refuses a row without it. Of an address and an item
// only the first field (ra, sa, it: the fields taken so far).
bool required(Value v, int ra, int sa, int it)
{
    // ra, sa and it are counted after the column has taken its field, so the first address or item
    // column sees 1; in B2, お届け先住所 must be filled and its apartment column may stay blank.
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

// For example "記事（44バイトまで）", quoted in the too-long message.
QString describe(const CsvColumn &c)
{
    return QStringLiteral("%1（%2バイトまで）").arg(c.header).arg(c.maxBytes);
}

// The item name over the item fields, cut at character boundaries; with referenceAfterItem the
// slip reference in the field after the item. False when they do not fit.
bool splitItem(const CarrierCsvFormat &f, const HandoffRecord &r, QStringList *fields)
{
    // The item name is cut into the item fields in order; in B2 (two fields of 50 bytes), 60
    // full-width characters fill 25 + 25 and leave 10 over, so the item is refused.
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
    // For e飛伝 the reference must fit whole into the field right after the last item piece; an item
    // that fills all five 品名 fields leaves no room and is refused.
    if (f.referenceAfterItem && i > 0) {   // without an item the row is refused for it
        const QString ref = r.label.slipReference.trimmed();
        if (i >= widths.size() || sjis::byteLength(ref) > widths[i])
            return false;
        out[i] = ref;
    }
    *fields = out;
    return true;
}

// Spreads a text over the fields from the given one on, cut at character boundaries; false
// (the fields untouched) when it does not fit into the fields left.
bool spread(const QString &text, const QList<int> &widths, int from, QStringList *fields)
{
    // The work is done on a copy, so on failure the caller's fields keep what they held.
    QStringList out = *fields;
    QString rest = text;
    for (int i = from; i < widths.size() && !rest.isEmpty(); ++i) {
        out[i] = sjis::leftBytes(rest, widths[i]);
        rest = rest.mid(out[i].size());
    }
    if (!rest.isEmpty())
        return false;
    *fields = out;
    return true;
}

// The のし note in the article: after the slip reference in 記事 when it fits there, else in a
// free item field (B2's 品名２), or in the item fields after the reference (e飛伝). False when
// there is no room: it is left out.
bool placeNote(const CarrierCsvFormat &f, const QString &note, QString *article, QStringList *items)
{
    // No のし means nothing to place, which counts as placed.
    if (note.isEmpty())
        return true;
    const QList<int> itemWidths = f.widthsOf(Value::Item);
    // The first item field stays the item's: a line without one is refused for it.
    int free = int(items->size());
    while (free > 1 && items->at(free - 1).isEmpty())
        --free;
    if (!f.referenceAfterItem) {
        const QList<int> articleWidths = f.widthsOf(Value::SlipReference);
        // In 記事 the note follows the reference after a space and is only taken when the whole text
        // fits in the first article column.
        const QString joined = article->isEmpty() ? note : *article + u' ' + note;
        if (!articleWidths.isEmpty() && sjis::byteLength(joined) <= articleWidths.first()) {
            *article = joined;
            return true;
        }
        // The fallback takes the note whole into the first empty item field; it is never cut here.
        if (free < itemWidths.size() && sjis::byteLength(note) <= itemWidths[free]) {
            (*items)[free] = note;
            return true;
        }
        return false;
    }
    // With referenceAfterItem, free already counts the reference's field, so the note is spread
    // over the item fields after it.
    return spread(note, itemWidths, free, items);
}

// The line's time slot in the format's codes: the slot as stored, else a box set directly.
QString codeOfSlot(const CarrierCsvFormat &f, const OkurijouData &d, QString *problem)
{
    // A stored slot text wins over a box number. With neither, the code is empty and no problem is
    // set. Box 6 gives 20-21, which has no B2 code, so the B2 problem reads
    // "B2クラウドは時間帯「20～21時」を指定できません".
    std::optional<TimeSlot> slot;
    if (!d.deliverySlot.isEmpty()) {
        slot = slotOfStored(d.deliverySlot);
        if (!slot) {
            *problem = QStringLiteral("時間帯「%1」は指定できる時間帯ではありません").arg(d.deliverySlot);
            return {};
        }
    } else if (d.timeSlot != 0) {
        // The range is checked here because slotOfLabelBox would clamp 7 to box 6 instead of
        // refusing it.
        if (d.timeSlot < 0 || d.timeSlot > 6) {
            *problem = QStringLiteral("時間帯の指定が範囲外です");
            return {};
        }
        slot = slotOfLabelBox(d.timeSlot);
    } else {
        return {};
    }
    for (const TimeSlotCodes &t : timeSlotTable())
        if (t.slot == *slot) {
            // timeCode is a member pointer picking this format's column of the shared slot table.
            const QString code = t.*(f.timeCode);
            if (code.isEmpty())
                *problem = QStringLiteral("%1は時間帯「%2」を指定できません").arg(f.software, t.caption);
            return code;
        }
    *problem = QStringLiteral("時間帯の指定が範囲外です");
    return {};
}

// The place of a stored cool kind in the format's codes (none, 冷蔵, 冷凍); -1 for another text.
int coolIndex(const QString &kind)
{
    // 常温 and blank both mean no cool kind, index 0.
    if (kind.isEmpty() || kind == QStringLiteral("常温"))
        return 0;
    if (kind == QStringLiteral("冷蔵"))
        return 1;
    if (kind == QStringLiteral("冷凍"))
        return 2;
    return -1;
}

} // namespace

// Settings are reported in the order of codeSettings and only where the format lists that column;
// each value is chosen by comparing the column pointer, and any column other than the two B2 ones
// takes the 飛伝 customer code.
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

// Returns an empty list on refusal, with the reason in problem; since every format has columns, a
// list with fields means success. leftOut is written only when a pointer is passed.
QStringList csvFields(const CarrierCsvFormat &f, const HandoffRecord &r, const store::carrier_codes::Codes &codes,
                      QString *problem, QString *leftOut)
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
    // Zero or fewer copies is refused before anything is written, because the row count and the
    // count column both come from copies.
    if (r.copies <= 0) {
        *problem = QStringLiteral("印刷枚数が0です");
        return {};
    }
    QString slotProblem;
    const QString timeCode = codeOfSlot(f, d, &slotProblem);
    if (!slotProblem.isEmpty()) {
        *problem = slotProblem;
        return {};
    }
    const int cool = coolIndex(d.coolKind.trimmed());
    // The index must also have a non-empty code in this format, except none: B2's and e飛伝's none
    // is an empty code that leaves the column blank.
    if (cool < 0 || cool >= f.coolCodes.size() || (cool > 0 && f.coolCodes[cool].isEmpty())) {
        *problem = QStringLiteral("クール区分の指定が範囲外です（%1）").arg(d.coolKind);
        return {};
    }
    // A ship date that is blank or unreadable leaves ShipDate empty, and the required check then
    // refuses the row where the format has that column; e飛伝 has none.
    const QDate ship = parseLabelDate(r.shipDate);
    const QDate requested = parseLabelDate(d.date2);
    // A blank requested date is allowed; a text that is not a date is not.
    if (!d.date2.trimmed().isEmpty() && !requested.isValid()) {
        *problem = QStringLiteral("お届け希望日が日付ではありません（%1）").arg(d.date2);
        return {};
    }
    if (requested.isValid() && ship.isValid() && requested < ship) {
        *problem = QStringLiteral("お届け希望日（%1）が出荷予定日（%2）より前です")
                       .arg(requested.toString(QStringLiteral("yyyy/MM/dd")), ship.toString(QStringLiteral("yyyy/MM/dd")));
        return {};
    }
    QString article = d.slipReference.trimmed();
    // A のし with no room does not refuse the row: the row is written without it and the omission is
    // reported.
    if (const QString note = d.noshiNote(); !placeNote(f, note, &article, &items) && leftOut)
        *leftOut = QStringLiteral("%1に入りきらないため「%2」を省きます").arg(f.software, note);
    // Each label of a cash-on-delivery line would collect the amount again, so such a line must
    // print exactly one label.
    if (r.cashOnDelivery && r.copies > 1) {
        *problem = QStringLiteral("代金引換の送り状は1枚にしてください（印刷枚数%1：枚数分の代金を受け取ることになります）").arg(r.copies);
        return {};
    }
    if (r.cashOnDelivery && r.codAmount <= 0) {
        *problem = QStringLiteral("代金引換の伝票ですが請求金額が%1円です").arg(r.codAmount);
        return {};
    }
    // The tax inside the amount must lie between 0 and the amount itself.
    if (r.cashOnDelivery && (r.codTax < 0 || r.codTax > r.codAmount)) {
        *problem = QStringLiteral("代金引換の内消費税額（%1円）が請求金額（%2円）に合いません").arg(r.codTax).arg(r.codAmount);
        return {};
    }
    QStringList out;
    out.reserve(f.columns.size());
    // Each address or item column takes the next split field as it is met; value() yields empty
    // past the end, so extra columns stay blank.
    int ra = 0, sa = 0, it = 0;
    for (const CsvColumn &c : f.columns) {
        QString v;
        switch (c.value) {
        case Value::Blank: break;
        case Value::Fixed: v = c.fixed; break;
        case Value::Reference: v = r.lineKey; break;
        case Value::SlipReference: v = article; break;
        case Value::KindCode: v = r.cashOnDelivery ? f.codKind : f.plainKind; break;
        case Value::CoolCode: v = codeOf(f.coolCodes, cool); break;
        case Value::TimeCode: v = timeCode; break;
        case Value::ShipDate: v = ship.isValid() ? ship.toString(f.dateFormat) : QString(); break;
        case Value::DeliveryDate: v = requested.isValid() ? requested.toString(f.dateFormat) : QString(); break;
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
        // Every value is trimmed, then checked in order: required when empty, Shift-JIS encodable,
        // JIS level 1 and 2 when the format asks, and finally the byte width.
        v = v.trimmed();
        if (v.isEmpty()) {
            if (required(c.value, ra, sa, it)) {
                *problem = QStringLiteral("%1がありません").arg(c.header);
                return {};
            }
            // Empty fields are still appended, so a row always has as many fields as the header.
            out.emplaceBack();   // nothing to check in an empty field
            continue;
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
        // Width is counted in Shift-JIS bytes, two for a full-width character, against the
        // column's maximum.
        if (sjis::byteLength(v) > c.maxBytes) {
            *problem = QStringLiteral("%1に収まりません（%2）").arg(describe(c), store::QuotedValue(v));
            return {};
        }
        out << v;
    }
    return out;
}

// Every field is quoted and inner quotes are doubled, so a"b becomes "a""b"; the row ends in CRLF.
// The reserve counts 2 for CRLF and, per field, two quotes and a comma.
QString csvRow(const QStringList &fields)
{
    qsizetype size = 2;
    for (const QString &v : fields)
        size += v.size() + 3;
    QString line;
    line.reserve(size);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            line += u',';
        line += u'"';
        const QString &v = fields[i];
        if (v.contains(u'"'))
            line += QString(v).replace(u'"', QStringLiteral("\"\""));
        else
            line += v;
        line += u'"';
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
    // The header row is written even when every record is refused.
    QString text = csvRow(header);
    for (const HandoffRecord &r : records) {
        QString problem, leftOut;
        const QStringList fields = csvFields(f, r, codes, &problem, &leftOut);
        // An empty result is csvFields' sign of refusal; the record adds no rows and no line key.
        if (fields.isEmpty()) {
            out.problems.append({r.lineKey, r.label.slipReference, problem});
            continue;
        }
        if (!leftOut.isEmpty())
            out.notices.append({r.lineKey, r.label.slipReference, leftOut});
        const QString row = csvRow(fields);
        // Formats with a count column carry the copies in one row; the others repeat the same row
        // once per label.
        const int rows = f.countColumn ? 1 : r.copies;
        for (int i = 0; i < rows; ++i)
            text += row;
        out.rows += rows;
        // Only written records are listed here, so lineKeys names the lines whose tracking numbers
        // can come back.
        out.lineKeys << r.lineKey;
    }
    out.bytes = sjis::encode(text);
    return out;
}

} // namespace minori::handoff
