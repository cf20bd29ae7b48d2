/*
 * Reads, moves and imports the tracking numbers kept in table dokurino under each line's key.
 * trackingNumbers and trackingNumberOf read them by a slip's key range; followRenumberedLines
 * rewrites the keys when a saved slip's lines were renumbered. An import runs in three calls, in
 * this order: readIssuedFile turns a carrier's file into kept, voided and skipped rows;
 * planTracking matches them against djumei and dokurino in one read and writes nothing;
 * storeTracking then writes that plan in one transaction. The TrackingPlan is the only state
 * passed from planning to storing.
 */
#include "tracking_numbers.h"

#include "store/order_columns.h"

#include "carrier_csv_format.h"
#include "store/csv_text.h"
#include "store/outside_text.h"
#include "store/sjis.h"

#include <QDate>
#include <algorithm>
#include <QSet>

namespace minori {

QHash<QString, QStringList> trackingNumbers(store::Database &db, const QString &slipNo)
{
    QHash<QString, QStringList> out;
    // The range is compared as text, so slip "0000000123" covers "000000012300" to "000000012399";
    // ORDER BY rowid keeps each line's numbers in the order they were inserted.
    store::Statement st = db.prepare(QStringLiteral(
        "SELECT 伝行No, 送り状番号 FROM dokurino WHERE 伝行No>=? AND 伝行No<=? ORDER BY 伝行No, rowid"));
    // 伝行No is 伝票No followed by the two-digit 行No.
    st.bind(0, slipNo + QStringLiteral("00"));
    st.bind(1, slipNo + QStringLiteral("99"));
    // Lines with no stored number get no entry, so callers test with contains or value.
    while (st.step())
        out[st.value(0).toString()] << st.value(1).toString();
    return out;
}

QString trackingNumberOf(store::Database &db, const QString &lineKey)
{
    // A key of two characters or fewer has no slip part to look up, so nothing is read.
    if (lineKey.size() <= 2)
        return {};
    // The line key is its slip's number followed by the two-digit line number.
    return trackingNumbers(db, lineKey.chopped(2)).value(lineKey).join(u' ');
}

// Keys missing from newKeyOf map to an empty string, which means the line left the slip and its
// numbers are deleted.
void followRenumberedLines(store::Database &db, const QString &oldSlipNo, const QHash<QString, QString> &newKeyOf)
{
    if (oldSlipNo.isEmpty())
        return;
    QStringList keys;
    {
        // The keys are collected first, in their own block, so the query is finished before any
        // row it walks is changed.
        store::Statement st = db.prepare(
            QStringLiteral("SELECT DISTINCT 伝行No FROM dokurino WHERE 伝行No BETWEEN ? AND ? ORDER BY 伝行No"));
        // Line numbers 0 and 99 bound every two-digit line of the old slip.
        st.bind(0, store::lineKey(oldSlipNo, 0));
        st.bind(1, store::lineKey(oldSlipNo, 99));
        while (st.step())
            keys << st.value(0).toString();
    }
    if (keys.isEmpty())
        return;
    // Through a marked key first, so that two lines trading places never meet on one key.
    const QString mark = QStringLiteral("~");
    for (const QString &key : keys) {
        const QString to = newKeyOf.value(key);
        if (to.isEmpty())
            db.execCached(QStringLiteral("DELETE FROM dokurino WHERE 伝行No=?"), {key});
        else if (to != key)
            db.execCached(QStringLiteral("UPDATE dokurino SET 伝行No=? WHERE 伝行No=?"), {mark + to, key});
    }
    // substr from position 2 drops the one-character mark from every marked key.
    db.execCached(QStringLiteral("UPDATE dokurino SET 伝行No=substr(伝行No, 2) WHERE 伝行No LIKE '~%'"), {});
}

namespace handoff {

namespace {

// A header as written by the carriers' programs and by hand: full-width letters and digits
// folded, blanks and brackets of either width alike.
QString headerKey(const QString &h)
{
    // NFKC folds full-width letters, digits and brackets to their ASCII forms; blanks and double
    // quotes are dropped and the result lowered. Example: "ＲＥＦ No" becomes "refno".
    QString k;
    for (QChar c : h.normalized(QString::NormalizationForm_KC))
        if (!c.isSpace() && c != u'"')
            k += c;
    return k.toLower();
}

int columnOf(const QStringList &keys, const QStringList &names)
{
    // Names are folded the same way as the header, and the first name in the list that is found
    // wins.
    for (const QString &n : names)
        if (const int i = int(keys.indexOf(headerKey(n))); i >= 0)
            return i;
    return -1;
}

// 削除区分: empty or 0 is a live row.
bool voidedMark(const QString &v)
{
    // Folding lets a full-width "０" count as live and a full-width "１" as voided.
    const QString t = v.normalized(QString::NormalizationForm_KC).trimmed();
    return !t.isEmpty() && t != u"0";
}

// Half-width first, then hyphens and blanks dropped: "1234-5678-9012" gives "123456789012".
QString normalNumber(const QString &text)
{
    QString n;
    for (QChar c : sjis::toHalfWidthAscii(text))
        if (c != u'-' && !c.isSpace())
            n += c;
    return n;
}

bool plainNumber(const QString &n)
{
    // Accepted only when 1 to 20 characters long, each a digit or an ASCII letter.
    if (n.isEmpty() || n.size() > 20)
        return false;
    for (QChar c : n)
        if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter())))
            return false;
    return true;
}

} // namespace

namespace {

IssuedFile parseIssued(const store::OutsideText &decoded)
{
    IssuedFile f;
    // A decoding failure keeps the decoder's message and yields no rows and no format.
    if (!decoded.ok) {
        f.error = decoded.error;
        return f;
    }
    // Of the rows after the header only the reference, the number and the void mark are kept.
    csv::RecordReader rows(decoded.text);
    QStringList header, keys;
    rows.next(&header);
    for (const QString &h : header)
        keys << headerKey(h);
    int refCol = -1, numCol = -1, voidCol = -1;
    // The first format in csvFormats whose reference header (or an alias) and a tracking header
    // are both present is taken; the void column is -1 when the format has none or the file lacks
    // it.
    for (const CarrierCsvFormat *fmt : csvFormats()) {
        const int r = columnOf(keys, QStringList{fmt->referenceHeader} + fmt->referenceAliases);
        const int n = columnOf(keys, fmt->trackingHeaders);
        if (r >= 0 && n >= 0) {
            f.format = fmt;
            refCol = r;
            numCol = n;
            voidCol = fmt->voidHeader.isEmpty() ? -1 : columnOf(keys, {fmt->voidHeader});
            break;
        }
    }
    // No format matched: the message names, for each format, its software, reference header and
    // first tracking header, one per line.
    if (!f.format) {
        QStringList expected;
        for (const CarrierCsvFormat *fmt : csvFormats())
            expected << QStringLiteral("%1：「%2」と「%3」").arg(fmt->software, fmt->referenceHeader, fmt->trackingHeaders.first());
        f.error = QStringLiteral("送り状番号のファイルではありません\r1行目の見出しに次の項目が必要です\r") +
                  expected.join(u'\r');
        return f;
    }
    enum { Ref, Num, Void };
    const QList<int> wanted{refCol, numCol, voidCol};
    QStringList r;
    for (int i = 1; rows.next(&r, wanted); ++i) {
        const QString ref = r[Ref].trimmed();
        const QString num = normalNumber(r[Num]);
        // Rows blank in both columns are dropped silently and not counted anywhere.
        if (ref.isEmpty() && num.isEmpty())
            continue;
        if (ref.isEmpty()) {
            f.skipped << QStringLiteral("%1行目: %2がありません").arg(i + 1).arg(f.format->referenceHeader);
            continue;
        }
        // An empty or malformed number is reported with the raw text as written in the file.
        if (!plainNumber(num)) {
            f.skipped << QStringLiteral("%1行目: %2 の送り状番号がありません（%3）")
                             .arg(i + 1)
                             .arg(store::QuotedValue(ref), store::QuotedValue(r[Num]));
            continue;
        }
        // A row counts as voided only after its reference and number passed the checks above.
        if (voidCol >= 0 && voidedMark(r[Void])) {
            f.voided.append({i + 1, ref, num});
            continue;
        }
        f.rows.append({i + 1, ref, num});
    }
    return f;
}

} // namespace

// Both overloads end in the same parse; only the decoding differs.
IssuedFile readIssuedFile(const QByteArray &bytes) { return parseIssued(store::DecodeOutsideText(bytes)); }

IssuedFile readIssuedFile(const QString &path) { return parseIssued(store::ReadOutsideFile(path)); }

TrackingPlan planTracking(store::Database &db, const IssuedFile &file)
{
    TrackingPlan plan;
    // rows counts kept and skipped rows; voided and blank rows are not in it.
    plan.rows = file.rows.size() + file.skipped.size();
    // The skipped texts come first, before the texts of rows that did not match.
    plan.notMatched = file.skipped;
    // One read for the whole file: the same data throughout, and the database file locked
    // once rather than for every row.
    store::Transaction reading(db);
    // Both statements are prepared once and reset for every row.
    store::Statement line = db.prepare(QStringLiteral("SELECT 伝行No FROM djumei WHERE 伝行No=?"));
    store::Statement owner = db.prepare(QStringLiteral("SELECT 伝行No FROM dokurino WHERE 送り状番号=?"));
    QHash<QString, QString> numberOwner;   // number -> line, within the file
    QSet<QString> seen;                    // reference + number
    numberOwner.reserve(file.rows.size());
    seen.reserve(file.rows.size());
    plan.numbers.reserve(file.rows.size());
    for (const IssuedRow &r : file.rows) {
        // A reference a spreadsheet program turned into a number has lost its leading zeros.
        QString key = r.reference;
        line.reset();
        line.bind(0, key);
        bool found = line.step();
        // The padded retry is made only for an all-digit reference shorter than 10 that did not
        // match as written: "12345" is tried again as "0000012345", and that padded key is used
        // from here on.
        if (!found && key.size() < 10 && !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); })) {
            key = key.rightJustified(10, u'0');
            line.reset();
            line.bind(0, key);
            found = line.step();
        }
        if (!found) {
            plan.notMatched << QStringLiteral("%1行目: %2 に当たる明細がありません").arg(r.rowNo).arg(store::QuotedValue(r.reference));
            continue;
        }
        // The pair guards against the same number listed twice for the same line in the file.
        const QString pair = key + u'\t' + r.number;
        if (seen.contains(pair)) {
            plan.notMatched << QStringLiteral("%1行目: %2 の送り状番号 %3 が重複しています").arg(r.rowNo).arg(store::QuotedValue(r.reference), r.number);
            continue;
        }
        // A number is refused when an earlier row of this file gave it to another line, or when
        // dokurino already holds it on another line; only the first stored owner is read.
        const QString other = numberOwner.value(r.number);
        owner.reset();
        owner.bind(0, r.number);
        const QString stored = owner.step() ? owner.value(0).toString() : QString();
        if ((!other.isEmpty() && other != key) || (!stored.isEmpty() && stored != key)) {
            plan.notMatched << QStringLiteral("%1行目: 送り状番号 %2 は別の明細 %3 のものです")
                                   .arg(r.rowNo)
                                   .arg(r.number, other.isEmpty() ? stored : other);
            continue;
        }
        seen.insert(pair);
        numberOwner.insert(r.number, key);
        // lineOrder takes each line on its first accepted number; the numbers build up in file
        // order.
        QStringList &numbers = plan.numbers[key];
        if (numbers.isEmpty())
            plan.lineOrder << key;
        numbers << r.number;
    }
    // Both statements are released before the read transaction is committed.
    line = {};
    owner = {};
    reading.commit();
    // A voided row's number comes off its line, unless the file gives it to the line again.
    for (const IssuedRow &r : file.voided) {
        const QString key = r.reference;
        if (!plan.numbers.value(key).contains(r.number))
            plan.voided.append({key, r.number});
    }
    return plan;
}

int storeTracking(store::Database &db, const TrackingPlan &plan, const QString &software)
{
    // Each inserted row carries the import date as yyyy-MM-dd together with the software name.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    int changed = 0;
    store::Transaction tx(db);
    for (const QString &key : plan.lineOrder) {
        QStringList now;
        // The cached statement is reset before binding and again after reading, so it holds no
        // open read while the rows of this line are deleted and inserted.
        store::Statement &st = db.cached(QStringLiteral("SELECT 送り状番号 FROM dokurino WHERE 伝行No=? ORDER BY rowid"));
        st.reset();
        st.bind(0, key);
        while (st.step())
            now << st.value(0).toString();
        st.reset();
        const QStringList &numbers = plan.numbers[key];
        // The comparison follows order: the same numbers in another order still count as a change
        // and are rewritten.
        if (now == numbers)
            continue;
        if (!now.isEmpty())
            db.execCached(QStringLiteral("DELETE FROM dokurino WHERE 伝行No=?"), {key});
        for (const QString &n : numbers)
            db.execCached(QStringLiteral("INSERT INTO dokurino (伝行No, 送り状番号, 運送会社, 取込日) VALUES (?, ?, ?, ?)"),
                          {key, n, software, today});
        // The count is of lines, not of numbers inserted.
        ++changed;
    }
    for (const auto &[key, number] : plan.voided) {
        // Such a line now holds exactly the file's kept numbers, which planTracking already
        // checked against the voided ones.
        if (plan.numbers.contains(key))
            continue;   // the line's numbers were replaced above
        // Counted only when the delete actually removes a row.
        if (db.execCached(QStringLiteral("DELETE FROM dokurino WHERE 伝行No=? AND 送り状番号=?"), {key, number}) > 0)
            ++changed;
    }
    tx.commit();
    return changed;
}

} // namespace handoff
} // namespace minori
