/*
 * Turns one customer CSV line into a TimportRow and then into the bound values of timport's
 * INSERT. MakeTimportRow pads and normalises the fields. For each of the seven values of
 * TimportValues, it keeps a cut copy, a whole copy, their ○/× marks and the byte length.
 * EncodeTimportRow turns that into UTF-8 once, and BindTimportRow binds it after the row number
 * and result and before the duplicate columns. TimportValues, TimportInsertSql and
 * EncodeTimportRow must all keep the same order of values, and the same order of the four columns
 * per value.
 */
#include "timport_row.h"

#include "store/sjis.h"
#include "store/text_literal.h"

namespace minori {

const TimportValue (&TimportValues())[7]
{
    // Built once, on the first call; every caller gets the same array.
    static const TimportValue values[7] = {
        {u"得意先名", 30, 50}, {u"フリガナ", 24, 50}, {u"電話番号", 13, 50}, {u"郵便番号", 8, 15},
        {u"住所1", 30, 50},    {u"住所2", 30, 50},    {u"住所3", 30, 50},
    };
    return values;
}

QString NormaliseImportedValue(const QString &value)
{
    QString out = value;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // The full-width digits run in the same order as the ASCII ones, so the offset carries
        // over: "７" is 7 past "０" and becomes '0'+7, that is '7'.
        if (u >= u'０' && u <= u'９')
            c = QChar(u'0' + (u - u'０'));
        else if (u == u'－' || u == u'−')
            c = QChar(u'-');
    }
    return out;
}

QString TimportRow::firstMisfit() const
{
    // Returns the first value whose mark is not ○. That includes a value with few enough bytes but
    // a character that cannot be encoded. The result is empty when all seven fit or the row was
    // never filled.
    for (int i = 0; i < cutFits.size(); ++i)
        if (cutFits.at(i) != u"○") {
            const TimportValue &v = TimportValues()[i];
            return QStringLiteral("%1 %2バイト（%3バイトまで）").arg(s(v.column)).arg(byteLengths.value(i)).arg(v.width);
        }
    return {};
}

TimportRow MakeTimportRow(const QStringList &fields)
{
    TimportRow row;
    QStringList values = fields;
    // Short lines get empty values so that every index below 7 exists; fields past the seventh are
    // ignored.
    while (values.size() < 7)
        values << QString();
    // Joined before normalising, so 全住所 keeps the address exactly as read, cut to 100 bytes.
    row.allAddress = sjis::leftBytes(values.at(4) + values.at(5) + values.at(6), 100);
    for (int i = 2; i < 7; ++i)
        values[i] = NormaliseImportedValue(values.at(i));
    // The reading loses both ASCII and ideographic spaces.
    values[1].remove(u' ').remove(u'　');
    const QString yes = s(u"○"), no = s(u"×");
    for (QStringList *list : {&row.cut, &row.whole, &row.cutFits, &row.wholeFits})
        list->reserve(7);
    row.byteLengths.reserve(7);
    for (int i = 0; i < 7; ++i) {
        const TimportValue &v = TimportValues()[i];
        const QString &value = values.at(i);
        const int bytes = sjis::byteLength(value);
        // Example: a 40-byte 住所1, against width 30 and long width 50, is cut to its first 30 bytes
        // and kept whole in the long column. It is marked × and ○, and it clears fits.
        const bool cutFits = bytes <= v.width && sjis::encodable(value);
        // Most values fit whole: cut only those that do not.
        row.cut << (bytes <= v.width ? value : sjis::leftBytes(value, v.width));
        row.whole << (bytes <= v.longWidth ? value : sjis::leftBytes(value, v.longWidth));
        row.cutFits << (cutFits ? yes : no);
        row.wholeFits << (bytes <= v.longWidth ? yes : no);
        row.byteLengths << bytes;
        row.fits = row.fits && cutFits;
    }
    return row;
}

QString TimportInsertSql()
{
    // Each value gives the columns c, cL, cKC and cLC, in the order in which EncodeTimportRow puts
    // cut, whole and their two marks. With the two leading and five trailing columns, there are 35
    // placeholders.
    QStringList columns{QStringLiteral("KNO"), s(u"結果")};
    for (const TimportValue &v : TimportValues()) {
        const QString c = s(v.column);
        columns << c << c + QStringLiteral("L") << c + QStringLiteral("KC") << c + QStringLiteral("LC");
    }
    columns << s(u"全住所") << s(u"重複") << s(u"重複先") << s(u"重複理由") << s(u"郵便番号補完");
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO timport (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','));
}

EncodedTimportRow EncodeTimportRow(const TimportRow &row)
{
    static const QByteArray yes = s(u"○").toUtf8(), no = s(u"×").toUtf8();
    auto text = [](const QString &t) { return t.isEmpty() ? QByteArray() : t.toUtf8(); };
    auto mark = [](const QString &m) { return m == u"○" ? yes : no; };
    EncodedTimportRow e;
    // Four columns per value plus 全住所: 29 entries.
    e.values.reserve(7 * 4 + 1);
    for (int i = 0; i < 7; ++i) {
        const QByteArray cut = text(row.cut.at(i));
        // A value that fits is the same in both columns: encoded once.
        e.values << cut << (row.whole.at(i) == row.cut.at(i) ? cut : text(row.whole.at(i))) << mark(row.cutFits.at(i))
                 << mark(row.wholeFits.at(i));
    }
    e.values << text(row.allAddress);
    e.postalFilled = row.postalFilled;
    return e;
}

void BindTimportRow(store::Statement &insert, int kno, const QString &result, const EncodedTimportRow &row,
                    const PossibleDuplicate &dup)
{
    static const QByteArray yes = s(u"○").toUtf8();
    int i = 0;
    insert.bindInt64(i++, kno);
    insert.bind(i++, result);
    for (const QByteArray &v : row.values)
        insert.bindUtf8(i++, v);
    const bool isDuplicate = !dup.code.isEmpty();
    insert.bindUtf8(i++, isDuplicate ? yes : QByteArray());
    insert.bind(i++, dup.code.isEmpty() ? QVariant() : QVariant(dup.code));
    insert.bind(i++, dup.reason.isEmpty() ? QVariant() : QVariant(dup.reason));
    insert.bindUtf8(i++, row.postalFilled ? yes : QByteArray());
}

} // namespace minori
