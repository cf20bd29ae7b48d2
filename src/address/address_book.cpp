/*
 * Builds the in-memory postal book from the mtyoiki table and keeps one shared copy of it for the
 * session. The constructor reads every row in code order. index() then groups the rows: one
 * Prefecture per 県CODE, and one Locality per prefecture, city and town code triple. Each row is
 * filed under its locality as a catch-all, a numbered-area row, or an area keyed by its folded
 * name. current() rebuilds the shared book only when the dictionary file's path, modification time
 * or size changes.
 */
#include "address_book.h"

#include "address_text.h"
#include "postal_dictionary.h"
#include "postal_entry.h"
#include "town_area.h"
#include "store/session.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <mutex>

namespace address {

namespace {

// Files value under key once, with no duplicates, and records the key's length once. An empty key
// is dropped, so a name that folds to nothing is never reachable through the map. For example,
// keys 千代田区 and 港区 leave lengths {4, 2}.
void addKey(QHash<QString, QVector<int>> &map, QVector<int> &lengths, const QString &key, int value)
{
    if (key.isEmpty())
        return;
    QVector<int> &v = map[key];
    if (!v.contains(value))
        v.append(value);
    if (!lengths.contains(static_cast<int>(key.size())))
        lengths.append(static_cast<int>(key.size()));
}

// Sorts the lengths in descending order, so a caller walking them tries the longest key first.
void longestFirst(QVector<int> &lengths) { std::sort(lengths.begin(), lengths.end(), std::greater<int>()); }

} // namespace

AddressBook::AddressBook(store::Database &postal, const ReadingRules &rules) : rules_(rules)
{
    store::Statement st = postal.prepare(QStringLiteral(
        "SELECT rowid, 県CODE, 市区CODE, 町村CODE, 町域CODE, 県名, 市区名, 町村名, 町域名, 郵便番号 FROM mtyoiki "
        "ORDER BY 県CODE, 市区CODE, 町村CODE, 町域CODE"));
    // A NULL column becomes an empty QString rather than the text of a null variant.
    auto text = [&st](int i) { return st.isNull(i) ? QString() : st.value(i).toString(); };
    while (st.step()) {
        AreaRow r;
        r.rowid = st.int64(0);
        r.prefCode = text(1);
        r.cityCode = text(2);
        r.townCode = text(3);
        r.areaCode = text(4);
        r.pref = text(5);
        r.city = text(6);
        r.town = text(7);
        r.area = text(8);
        r.code = text(9);
        rows_.push_back(std::move(r));
    }
    // Must run only after every row is in rows_, because it stores indexes into that vector.
    index();
}

void AddressBook::index()
{
    // These two maps live only while indexing. They map codes to positions in prefs_ and
    // localities_.
    QHash<QString, int> prefIndex;
    QHash<QString, int> localityIndex;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        AreaRow &r = rows_[static_cast<size_t>(i)];
        int p = prefIndex.value(r.prefCode, -1);
        if (p < 0) {
            Prefecture pr;
            pr.code = r.prefCode;
            pr.name = r.pref;
            pr.folded = folded(r.pref, rules_.fold);
            // The short form drops a final 県, 府 or 都, so 東京都 gives 東京. A name ending otherwise,
            // such as 北海道, keeps an empty shortFolded. The size check leaves at least two
            // characters.
            if (rules_.shortPrefecture && pr.folded.size() > 2 && (pr.folded.endsWith(u'県') || pr.folded.endsWith(u'府') || pr.folded.endsWith(u'都')))
                pr.shortFolded = pr.folded.left(pr.folded.size() - 1);
            p = static_cast<int>(prefs_.size());
            prefs_.push_back(pr);
            prefIndex.insert(r.prefCode, p);
        }
        // The \x1f separator keeps code triples apart that would otherwise concatenate alike, such
        // as city "1" with town "23" and city "12" with town "3".
        const QString lkey = r.prefCode + u'\x1f' + r.cityCode + u'\x1f' + r.townCode;
        int l = localityIndex.value(lkey, -1);
        if (l < 0) {
            Locality loc;
            loc.pref = p;
            loc.cityCode = r.cityCode;
            loc.townCode = r.townCode;
            loc.city = r.city;
            loc.town = r.town;
            l = static_cast<int>(localities_.size());
            localities_.push_back(loc);
            localityIndex.insert(lkey, l);
            prefs_[static_cast<size_t>(p)].localities.append(l);
            addKey(byLocalityName_, localityLengths_, folded(r.city + r.town, rules_.fold), l);
            // A district's town is written without its district as often as with it.
            if (!r.town.isEmpty() && rules_.districtOptional)
                addKey(byLocalityName_, localityLengths_, folded(r.town, rules_.fold), l);
        }
        r.locality = l;
        Locality &loc = localities_[static_cast<size_t>(l)];
        loc.rows.append(i);
        byCode_[r.code].append(i);
        // Rows equal to kCatchAllTown or containing 一円 stand for the whole locality, and 番地 rows
        // go to numberRows. Neither kind gets a key, so only the remaining rows are found by area
        // name.
        if (r.area == kCatchAllTown || r.area.contains(QStringLiteral("一円")))
            loc.wholeRows.append(i);
        else if (r.area.contains(QStringLiteral("の次に番地がくる場合")))
            loc.numberRows.append(i);
        else {
            r.key = folded(cleanTownArea(r.area), rules_.fold);
            addKey(loc.byArea, loc.areaLengths, r.key, i);
        }
    }
    // Sorting happens once, after the loop, when every key and its length has been added.
    longestFirst(localityLengths_);
    for (Locality &loc : localities_)
        longestFirst(loc.areaLengths);
}

bool AddressBook::hasPrefecture(const QString &prefCode) const
{
    return std::any_of(prefs_.begin(), prefs_.end(), [&](const Prefecture &p) { return p.code == prefCode; });
}

// The three statics are guarded by one mutex, so concurrent callers share a single book. The stamp
// joins path, modification time in milliseconds and size. The old book is released before the
// rebuild. If construction throws, book stays null, so the next call tries again. The book is
// built with default ReadingRules.
std::shared_ptr<const AddressBook> AddressBook::current()
{
    static std::mutex lock;
    static std::shared_ptr<const AddressBook> book;
    static QString stamp;
    const std::lock_guard<std::mutex> guard(lock);
    const QString path = store::Session::postalPath();
    const QFileInfo info(path);
    const QString now = path + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|' +
                        QString::number(info.size());
    if (book && stamp == now)
        return book;
    book.reset();
    store::Database &db = postalDatabase();
    book = std::make_shared<const AddressBook>(db);
    stamp = now;
    return book;
}

} // namespace address
