/*
 * Matches an address text against the postal dictionary and judges a customer's postal code
 * against it. read folds the address and tries each place the city may begin: after a full
 * prefecture name, after a short one, or at the start when inference is allowed. It then takes the
 * first locality name length that matches, and the town-area name after it. The exact lookup,
 * exactPostalCode and judgeAddress all build on that Reading, while the fuzzy lookup searches row
 * keys for the text between the city and the house number. AdrsToYubinNo and AdrsToYubinAimai
 * clear and refill the shared result fields CandidateSql, MatchedTyoikiCode and MatchedRow.
 * AnalyzeAddress and rebuildLines cut an address into three lines, each limited to 30 bytes as
 * counted by sjis::byteLength.
 */
#include "address_lookup.h"

#include "address_text.h"
#include "town_area.h"
#include "store/sjis.h"

#include <QSet>

namespace address {

const QString kMarkOk = QStringLiteral("○");
const QString kMarkCheck = QStringLiteral("？");
const QString kMarkEmpty = QStringLiteral("－");

namespace {

// Each full-width character counts two bytes in code page 932, so a line holds at most 15 kanji; a
// 16-kanji line fails fits.
constexpr int kLineBytes = 30;
// Caps the rowid list of the candidate query: hits past the 500th are left out of CandidateSql,
// but they still count in the fuzzy lookup's one-code test.
constexpr int kMaxListedRows = 500;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A postal code written at the front of the address ("〒100-0001東京都…") is not part of it.
int skipLeadingCode(const QString &t)
{
    int i = 0;
    if (t.startsWith(u'〒'))
        ++i;
    int digits = 0;
    int j = i;
    while (j < t.size() && (isDigit(t.at(j)) || t.at(j) == u'-')) {
        if (isDigit(t.at(j)))
            ++digits;
        ++j;
    }
    // Only a run with exactly seven digits counts as a code. For "〒100-0001東京都", i is 1 and j ends
    // at 9, so the city search starts at 東. With six digits, i is returned, so only the 〒 is
    // skipped and the digits stay as address text.
    return digits == 7 ? j : i;
}

// Appends the city code, and the town code when there is one, to params in the order of the
// placeholders it returns. A locality with an empty town code matches rows whose 町村code is NULL or
// empty.
QString localityCondition(const Locality &loc, QVariantList &params)
{
    params << loc.cityCode;
    if (loc.townCode.isEmpty())
        return QStringLiteral("市区code=? AND (町村code IS NULL OR 町村code='')");
    params << loc.townCode;
    return QStringLiteral("市区code=? AND 町村code=?");
}

// Each listed row adds one placeholder and its rowid to params, in the same order. The ORDER BY
// sorts the result by code, not by the order of the hits.
Query rowsQuery(const AddressBook &book, const QVector<int> &rows)
{
    Query q;
    QStringList marks;
    for (int i = 0; i < rows.size() && i < kMaxListedRows; ++i) {
        marks << QStringLiteral("?");
        q.params << book.row(rows.at(i)).rowid;
    }
    q.sql = QStringLiteral("SELECT * FROM mtyoiki WHERE rowid IN (%1) ORDER BY 県code, 市区code, 町村code, 町域code")
                .arg(marks.join(u','));
    return q;
}

// Town-area rows of a locality that the rest of the address begins with, the longest name
// winning; the locality's own code when it has no town areas to tell apart.
QVector<int> areaRows(const AddressBook &book, const Locality &loc, const QString &rest, int *length)
{
    *length = 0;
    for (int n : loc.areaLengths) {
        // Skipping lengths longer than rest matters: rest.left(n) would return all of rest, which
        // could equal a shorter name and set *length past the end of the text.
        if (n > rest.size())
            continue;
        const auto it = loc.byArea.constFind(rest.left(n));
        if (it != loc.byArea.constEnd()) {
            *length = n;
            return it.value();
        }
    }
    // "…の次に番地がくる場合": the block number follows the town's name directly.
    if (!loc.numberRows.isEmpty() && (rest.isEmpty() || isDigit(rest.at(0))))
        return {loc.numberRows.first()};
    // A town whose every area has one code ("…一円", or a single catch-all row).
    QSet<QString> codes;
    for (int r : loc.rows)
        codes.insert(book.row(r).code);
    // The single-row fallback needs three things: every row of the locality shares one code, there
    // is a whole-town row, and there are no named areas. Two different codes give no rows.
    if (codes.size() == 1 && !loc.wholeRows.isEmpty() && loc.byArea.isEmpty())
        return {loc.wholeRows.first()};
    // The locality was read but no town area was found; judgeAddress reports this case as the town
    // area missing from the dictionary.
    return {};
}

QString describeRow(const AreaRow &r)
{
    const QString area = cleanTownArea(r.area);
    return QStringLiteral("%1 %2%3").arg(r.code, r.line1(), area);
}

// Lists at most three distinct descriptions, in row order, joined by " / ". Rows whose code, line1
// and cleaned area are equal count once.
QString describeRows(const AddressBook &book, const QVector<int> &rows)
{
    QStringList parts;
    QSet<QString> seen;
    for (int r : rows) {
        const QString d = describeRow(book.row(r));
        if (!seen.contains(d)) {
            seen.insert(d);
            parts << d;
        }
        if (parts.size() == 3)
            break;
    }
    return parts.join(QStringLiteral(" / "));
}

} // namespace

AddressLookup::AddressLookup() : book_(AddressBook::current()) {}

AddressLookup::AddressLookup(std::shared_ptr<const AddressBook> book) : book_(std::move(book)) {}

Reading AddressLookup::read(const QString &address, const QVector<int> &within) const
{
    const AddressBook &b = *book_;
    Reading r;
    // f.from maps each folded character back to its index in address. originalEnd is used below to
    // compare two readings folded in different ways, in terms of the typed text.
    const FoldedText f = foldAddress(address, b.rules().fold);
    const QString &t = f.text;
    const int start = skipLeadingCode(t);

    // Where the city may begin: after the prefecture's name, after its short name, or at once.
    struct Start {
        int pref;
        int at;
    };
    // Full-name starts are prepended and short-name starts appended, so full names are tried
    // first. The -1 entry is added last and lets a locality of any prefecture match at the start.
    QVector<Start> starts;
    for (int p = 0; p < static_cast<int>(b.prefectures().size()); ++p) {
        const Prefecture &pr = b.prefectures()[static_cast<size_t>(p)];
        if (t.mid(start).startsWith(pr.folded))
            starts.prepend({p, start + static_cast<int>(pr.folded.size())});
        else if (!pr.shortFolded.isEmpty() && t.mid(start).startsWith(pr.shortFolded))
            starts.append({p, start + static_cast<int>(pr.shortFolded.size())});
    }
    if (b.rules().inferPrefecture)
        starts.append({-1, start});

    for (const Start &s : starts) {
        QVector<int> found;
        int length = 0;
        // The first length in localityNameLengths that yields any locality decides. Every locality
        // of that name that passes the prefecture and within filters is kept, so a name shared
        // across prefectures yields several.
        for (int n : b.localityNameLengths()) {
            if (s.at + n > t.size())
                continue;
            for (int l : b.localitiesNamed(t.mid(s.at, n))) {
                if (s.pref >= 0 && b.locality(l).pref != s.pref)
                    continue;
                if (!within.isEmpty() && !within.contains(l))
                    continue;
                found.append(l);
            }
            if (!found.isEmpty()) {
                length = n;
                break;
            }
        }
        // No locality follows this start, so the next start is tried.
        if (found.isEmpty())
            continue;
        r.localities = found;
        r.localityEnd = s.at + length;
        r.foldedEnd = r.localityEnd;
        // A city name found in several prefectures (or a town in two districts) is no reading.
        if (found.size() > 1)
            return r;
        r.locality = found.first();
        const Locality &loc = b.locality(r.locality);
        int areaLength = 0;
        // The town area is matched on the folded text after the locality, and foldedEnd then also
        // covers the area name.
        r.rows = areaRows(b, loc, t.mid(r.localityEnd), &areaLength);
        r.foldedEnd = r.localityEnd + areaLength;
        // A town-area name may end in a kanji numeral (北弥六, 古豊千) that the typed block
        // number continues ("北弥六三丁目"): read the rest once more with the numerals as typed,
        // and keep the reading that takes more of the address.
        if (b.rules().fold.numerals) {
            FoldSteps asTyped = b.rules().fold;
            asTyped.numerals = false;
            const FoldedText g = foldAddress(address, asTyped);
            // from is the index in the typed text where the locality ended. j advances to the
            // first character of g that comes from at or after that point, so both readings resume
            // at the same place.
            const int from = f.originalEnd(r.localityEnd);
            int j = 0;
            while (j < g.text.size() && g.from.at(j) < from)
                ++j;
            int otherLength = 0;
            const QVector<int> other = areaRows(b, loc, g.text.mid(j), &otherLength);
            // Example: with numerals folded, 北弥六三丁目 becomes 北弥63-, and 北弥六 cannot match. The typed
            // reading does match it, ending later in the original text, so its rows win.
            if (otherLength > 0 && g.originalEnd(j + otherLength) > f.originalEnd(r.foldedEnd)) {
                r.rows = other;
                r.foldedEnd = r.localityEnd;   // in the other reading; only the rows count
            }
        }
        return r;
    }
    return r;
}

QString AddressLookup::exactPostalCode(const QString &address) const
{
    const Reading r = read(address);
    QSet<QString> codes;
    for (int i : r.rows)
        codes.insert(book_->row(i).code);
    // Several rows that share one code still count as sure. No rows, or two codes, give an empty
    // string.
    return codes.size() == 1 ? *codes.begin() : QString();
}

// When a locality is read, CandidateSql lists all its rows even if the function returns false. It
// returns true only when the matched rows share one code, and MatchedRow is then the first of
// them.
bool AddressLookup::AdrsToYubinNo(const QString &address)
{
    CandidateSql = {};
    MatchedTyoikiCode.clear();
    MatchedRow = -1;
    const Reading r = read(address);
    if (r.locality < 0)
        return false;
    const Locality &loc = book_->locality(r.locality);
    // The prefecture code goes first, ahead of the codes localityCondition appends, matching the
    // placeholder order of the SQL.
    QVariantList params{book_->prefectures()[static_cast<size_t>(loc.pref)].code};
    const QString cond = localityCondition(loc, params);
    CandidateSql = {QStringLiteral("SELECT * FROM mtyoiki WHERE 県code=? AND %1 ORDER BY 町域code").arg(cond), params};
    QSet<QString> codes;
    for (int i : r.rows)
        codes.insert(book_->row(i).code);
    if (codes.size() != 1)
        return false;
    MatchedRow = r.rows.first();
    MatchedTyoikiCode = book_->row(MatchedRow).areaCode;
    return true;
}

bool AddressLookup::AdrsToYubinAimai(const QString &address)
{
    CandidateSql = {};
    MatchedTyoikiCode.clear();
    MatchedRow = -1;
    const AddressBook &b = *book_;
    // t is folded with the same rule steps that read uses, and r.localityEnd is taken as an index
    // into it.
    const QString t = folded(address, b.rules().fold);
    const Reading r = read(address);
    QString part;
    QVector<int> scope;   // localities searched
    if (r.locality >= 0) {
        part = t.mid(r.localityEnd);
        scope = {r.locality};
    } else {
        int pref = -1;
        int at = 0;
        const int start = skipLeadingCode(t);
        // Only full prefecture names are tried here, and the first match ends the loop through the
        // pref < 0 test.
        for (int p = 0; p < static_cast<int>(b.prefectures().size()) && pref < 0; ++p)
            if (t.mid(start).startsWith(b.prefectures()[static_cast<size_t>(p)].folded)) {
                pref = p;
                at = start + static_cast<int>(b.prefectures()[static_cast<size_t>(p)].folded.size());
            }
        if (pref < 0)
            return false;
        const QString rest = t.mid(at);
        // The units are tried in this fixed order, not by position. A unit that ends the text is
        // passed over for the next one. After 北海道, 札幌市中央区北一条 is cut after 市, leaving 中央区北一条 as the
        // search text.
        for (QChar unit : {u'市', u'区', u'町', u'村'}) {
            const qsizetype i = rest.indexOf(unit);
            if (i >= 0 && i + 1 < rest.size()) {
                part = rest.mid(i + 1);
                break;
            }
        }
        scope = b.prefectures()[static_cast<size_t>(pref)].localities;
    }
    // Cut at the house number: 本町3-1 searches for 本町. A text that begins with a digit or hyphen
    // leaves nothing, and the lookup fails.
    for (int i = 0; i < part.size(); ++i)
        if (isDigit(part.at(i)) || part.at(i) == u'-') {
            part.truncate(i);
            break;
        }
    if (part.isEmpty())
        return false;
    QVector<int> hits;
    for (int l : scope)
        for (int row : b.locality(l).rows)
            if (!b.row(row).key.isEmpty() && b.row(row).key.contains(part))
                hits.append(row);
    if (hits.isEmpty())
        return false;
    CandidateSql = rowsQuery(b, hits);
    QSet<QString> codes;
    for (int i : hits)
        codes.insert(b.row(i).code);
    // CandidateSql keeps the hits even when their codes differ; MatchedRow is set only when every
    // hit shares one code.
    if (codes.size() != 1)
        return false;
    MatchedRow = hits.first();
    return true;
}

namespace {

// The street part of a line: the house number from the first ASCII digit on, and what follows.
void splitLine2(QString &line2, QString &line3)
{
    int d = -1;
    for (int i = 0; i < line2.size(); ++i)
        if (isDigit(line2.at(i))) {
            d = i;
            break;
        }
    // A single digit at the very end leaves line2 unchanged, without the hyphen replacement below.
    if (d >= 0 && d == line2.size() - 1)
        return;
    if (d >= 0) {
        // The number run covers digits, hyphens, the long-vowel marks typed for hyphens, and 丁 and
        // 目. For example, 本町3-1-2ハイツ101 splits into 本町3-1-2 and ハイツ101.
        static const QString set = QStringLiteral("0123456789-丁目ーｰ");
        int i = d + 1;
        while (i < line2.size() && set.contains(line2.at(i)))
            ++i;
        // When the run reaches the end, line3 is left as it was; AnalyzeAddress has cleared it.
        if (i < line2.size()) {
            line3 = line2.mid(i);
            line2.truncate(i);
        }
    }
    line2.replace(u'ー', u'-');
    line2.replace(u'ｰ', u'-');
}

bool fits(const QString &a, const QString &b, const QString &c)
{
    return sjis::byteLength(a) <= kLineBytes && sjis::byteLength(b) <= kLineBytes && sjis::byteLength(c) <= kLineBytes;
}

struct Street {
    QString head, number, building;
};

// head: before the first ASCII digit; number: digits, hyphens and the units 丁目, 番地, 番, 号;
// building: the rest.
Street splitStreet(const QString &s)
{
    Street st;
    int d = -1;
    for (int i = 0; i < s.size(); ++i)
        if (isDigit(s.at(i))) {
            d = i;
            break;
        }
    if (d < 0) {
        st.head = s.trimmed();
        return st;
    }
    st.head = s.left(d).trimmed();
    int i = d;
    while (i < s.size()) {
        if (s.mid(i, 2) == u"丁目" || s.mid(i, 2) == u"番地") {
            i += 2;
            continue;
        }
        const QChar c = s.at(i);
        if (isDigit(c) || c == u'-' || c == u'ー' || c == u'ｰ' || c == u'番' || c == u'号') {
            ++i;
            continue;
        }
        break;
    }
    st.number = s.mid(d, i - d);
    st.number.replace(u'ー', u'-');
    st.number.replace(u'ｰ', u'-');
    st.building = s.mid(i).trimmed();
    return st;
}

} // namespace

// line1 is found in one of two ways. If the postal code's rows all lie in one locality and the
// folded address starts with that row's folded line1, line1 is that row's line1. Otherwise line1
// runs up to the first 市, or failing that 区, 町 or 村. It returns false when neither way cuts the
// address, or when a line exceeds 30 bytes.
bool AddressLookup::AnalyzeAddress(const QString &postalCode, const QString &address, QString &line1, QString &line2,
                                   QString &line3) const
{
    const QString a = tidyAddressText(address);
    line1.clear();
    line2.clear();
    line3.clear();
    bool placed = false;
    const QVector<int> rows = book_->rowsOfCode(tidyPostalCode(postalCode));
    if (!rows.isEmpty()) {
        QSet<int> localities;
        for (int r : rows)
            localities.insert(book_->row(r).locality);
        const QString head = book_->row(rows.first()).line1();
        const FoldedText f = foldAddress(a);
        const QString fh = folded(head);
        // When the code's rows fall in more than one locality, no single line1 is sure, and the
        // unit cut is used instead.
        if (localities.size() == 1 && !fh.isEmpty() && f.text.startsWith(fh)) {
            line1 = head;
            // originalEnd turns the folded length of the head into a position in a, so blanks
            // dropped by folding still count toward the cut.
            line2 = a.mid(f.originalEnd(static_cast<int>(fh.size()))).trimmed();
            placed = true;
        }
    }
    if (!placed) {
        line1 = a;
        // The cut keeps the unit in line1. The units are tried in this order, not by where they
        // occur in the text.
        for (QChar unit : {u'市', u'区', u'町', u'村'}) {
            const qsizetype i = a.indexOf(unit);
            if (i >= 0) {
                line1 = a.left(i + 1);
                line2 = a.mid(i + 1).trimmed();
                placed = true;
                break;
            }
        }
        if (!placed)
            return false;
    }
    splitLine2(line2, line3);
    line2 = line2.trimmed();
    line3 = line3.trimmed();
    return fits(line1, line2, line3);
}

// Two layouts are tried first: names on line1 with the area on line2, then the area moved up to
// line1. If neither fits, the pieces are packed in order across three lines, and fits is false
// when one does not go in.
AddressLines rebuildLines(const AreaRow &row, const QString &oldAddress)
{
    const QString a = tidyAddressText(oldAddress);
    const FoldedText f = foldAddress(a);
    QString area = row.area;
    area.replace(u'（', u'(');
    // The area is cut at its first parenthesis, full- or half-width, so a note in parentheses in
    // the dictionary's area text is not written into the lines.
    if (const qsizetype p = area.indexOf(u'('); p >= 0)
        area.truncate(p);
    // A row whose cleaned area is empty stands for the whole town. No area name is written, and
    // the town-area text comes from the old address.
    const bool wholeTown = cleanTownArea(row.area).isEmpty();
    if (wholeTown)
        area.clear();

    // Where the city's name ends in the old address, and where the town area's name ends.
    auto after = [&](int foldedIndex) { return a.mid(f.originalEnd(foldedIndex)); };
    int cityEnd = -1;
    // City plus town is searched first, then the town alone. cityEnd is the folded index just past
    // the first hit, or -1 when neither appears.
    for (const QString &name : {folded(row.city + row.town), folded(row.town)}) {
        if (name.isEmpty())
            continue;
        const qsizetype i = f.text.indexOf(name);
        if (i >= 0) {
            cityEnd = static_cast<int>(i + name.size());
            break;
        }
    }
    Street st;
    if (wholeTown) {
        // The town area of an address the dictionary does not list is the customer's own text.
        st = splitStreet(cityEnd >= 0 ? after(cityEnd) : a);
        // Without the city in the old text, the whole text was split, so its head is dropped
        // rather than repeated after the row's names.
        if (cityEnd < 0)
            st.head.clear();
    } else {
        const QString fa = folded(area);
        // The search starts at cityEnd so that an area name that also occurs inside the city name
        // is not found there.
        const qsizetype i = fa.isEmpty() ? -1 : f.text.indexOf(fa, cityEnd < 0 ? 0 : cityEnd);
        if (i >= 0) {
            st = splitStreet(after(static_cast<int>(i + fa.size())));
        } else {
            st = splitStreet(cityEnd >= 0 ? after(cityEnd) : a);
            // The area name was not found, so the row's area replaces whatever head the old text
            // had.
            st.head.clear();
        }
    }

    AddressLines out;
    const QString head1 = row.pref + row.city + row.town;
    out.line1 = head1;
    out.line2 = area + st.head + st.number;
    out.line3 = st.building;
    if (fits(out.line1, out.line2, out.line3))
        return out;
    out.line1 = head1 + area;
    out.line2 = st.head + st.number;
    out.line3 = st.building;
    if (fits(out.line1, out.line2, out.line3))
        return out;
    // Packing: each piece joins the current line while it fits, else starts the next one.
    QString lines[3];
    int at = 0;
    for (const QString &piece : {row.pref, row.city, row.town, area, st.head, st.number, st.building}) {
        if (piece.isEmpty())
            continue;
        // A piece that does not fit moves to the next line and never splits. A piece that fits no
        // remaining line stops the packing, and the lines keep what was placed before it.
        while (at < 3 && sjis::byteLength(lines[at] + piece) > kLineBytes)
            ++at;
        if (at >= 3) {
            out.fits = false;
            break;
        }
        lines[at] += piece;
    }
    out.line1 = lines[0];
    out.line2 = lines[1];
    out.line3 = lines[2];
    return out;
}

// A blank code together with a blank address gives －; every other path starts as ？. An empty
// address, a blank code, or a code missing from the dictionary each get a reason. After that, the
// code settles two readings, an exact reading is compared with the code, and finally the address
// is read again only within the code's localities.
Verdict judgeAddress(const AddressLookup &lookup, const QString &postalCode, const QString &address)
{
    const AddressBook &b = lookup.book();
    Verdict v;
    const QString addr = address.trimmed();
    const bool codeBlank = postalCode.trimmed().isEmpty();
    if (codeBlank && addr.isEmpty()) {
        v.mark = kMarkEmpty;
        return v;
    }
    v.mark = kMarkCheck;
    const Reading r = lookup.read(addr);
    // Distinct codes are kept in row order, so codes.first() and r.rows.first() describe the same
    // reading when only one code is found.
    QStringList codes;
    for (int i : r.rows)
        if (!codes.contains(b.row(i).code))
            codes << b.row(i).code;
    if (codes.size() == 1) {
        v.foundCode = codes.first();
        v.row = r.rows.first();
    } else if (codes.size() > 1) {
        v.readings = r.rows;
    } else if (r.localities.size() > 1) {
        // A city name found in several places: the first row of each locality stands for that
        // reading.
        for (int l : r.localities)
            v.readings << b.locality(l).rows.first();
    }
    // The address part of a reason is built only on the ？ paths, from v as it is at the time of
    // the call.
    auto fromAddress = [&]() -> QString {
        if (v.row >= 0)
            return QStringLiteral("住所からは %1").arg(describeRow(b.row(v.row)));
        if (codes.size() > 1)
            return QStringLiteral("住所に合う地域が二つ以上あります: %1").arg(describeRows(b, v.readings));
        if (r.localities.size() > 1) {
            QStringList names;
            for (int l : r.localities)
                names << b.prefectures()[static_cast<size_t>(b.locality(l).pref)].name + b.locality(l).city + b.locality(l).town;
            return QStringLiteral("市区町村名が二つ以上の都道府県にあります: %1").arg(names.mid(0, 3).join(QStringLiteral(" / ")));
        }
        if (r.locality >= 0)
            return QStringLiteral("住所の町域が辞書にありません");
        return QStringLiteral("住所から地域が見つかりません");
    };
    if (addr.isEmpty()) {
        v.reason = QStringLiteral("住所がありません");
        return v;
    }
    if (codeBlank) {
        v.reason = QStringLiteral("郵便番号がありません。") + fromAddress();
        return v;
    }
    const QString code = tidyPostalCode(postalCode);
    const QVector<int> codeRows = b.rowsOfCode(code);
    if (codeRows.isEmpty()) {
        v.reason = QStringLiteral("郵便番号が辞書にありません。") + fromAddress();
        return v;
    }
    // Two readings of the address, one of them the code's: the code tells them apart.
    if (codes.size() > 1 && codes.contains(code)) {
        v.mark = kMarkOk;
        v.foundCode = code;
        v.readings.clear();
        for (int i : r.rows)
            if (b.row(i).code == code) {
                v.row = i;
                break;
            }
        return v;
    }
    if (!v.foundCode.isEmpty()) {
        if (v.foundCode == code) {
            v.mark = kMarkOk;
            return v;
        }
        v.reason = QStringLiteral("住所が郵便番号の地域（%1）と合いません。%2").arg(describeRows(b, codeRows), fromAddress());
        return v;
    }
    // The address alone is not sure: read it again within the cities of the code.
    QVector<int> within;
    for (int i : codeRows)
        if (!within.contains(b.row(i).locality))
            within << b.row(i).locality;
    const Reading near = lookup.read(addr, within);
    if (near.locality >= 0) {
        QStringList nearCodes;
        for (int i : near.rows)
            if (!nearCodes.contains(b.row(i).code))
                nearCodes << b.row(i).code;
        const Locality &loc = b.locality(near.locality);
        bool wholeTownCode = false;
        for (int i : loc.wholeRows)
            wholeTownCode = wholeTownCode || b.row(i).code == code;
        // The code is accepted when the restricted reading gives exactly that code. It is also
        // accepted when no town area was read in either reading but the locality has a whole-town
        // row carrying this code; v.row is then the code's first row.
        if ((nearCodes.size() == 1 && nearCodes.first() == code) || (nearCodes.isEmpty() && wholeTownCode && codes.isEmpty())) {
            v.mark = kMarkOk;
            v.row = nearCodes.isEmpty() ? codeRows.first() : near.rows.first();
            v.readings.clear();
            v.foundCode = code;
            return v;
        }
        // Otherwise, the restricted reading's one code is reported as foundCode, unless the first
        // reading already left several readings.
        if (nearCodes.size() == 1 && v.readings.isEmpty()) {
            v.foundCode = nearCodes.first();
            v.row = near.rows.first();
        }
    }
    v.reason = QStringLiteral("住所が郵便番号の地域（%1）と合いません。%2").arg(describeRows(b, codeRows), fromAddress());
    return v;
}

} // namespace address
