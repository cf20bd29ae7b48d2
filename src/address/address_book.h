#pragma once
// The postal dictionary as the address lookups read it: every town area once in memory, with
// its names in the compared form (address_text.h) and indexes by name and by postal code, so
// that one lookup costs microseconds and the check of a whole customer list seconds.
#include "address_text.h"
#include "store/database.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>

namespace address {

// One row of mtyoiki.
struct AreaRow {
    qint64 rowid = 0;
    QString prefCode, cityCode, townCode, areaCode;
    QString pref, city, town, area;   // 県名, 市区名, 町村名, 町域名 as stored
    QString code;                     // 郵便番号 "123-4567"
    QString key;                      // the town-area name in the compared form (empty for catch-alls)
    int locality = -1;
    QString line1() const { return pref + city + town; }
};

// A city, ward or district town (県 + 市区 + 町村) with its town areas.
struct Locality {
    int pref = -1;                        // index into prefectures()
    QString cityCode, townCode, city, town;
    QVector<int> rows;                    // every row, in 町域CODE order
    QHash<QString, QVector<int>> byArea;  // compared form of the town-area name → rows
    QVector<int> areaLengths;             // lengths of those keys, longest first
    QVector<int> wholeRows;               // "以下に掲載がない場合", "…一円": the city's own codes
    QVector<int> numberRows;              // "…の次に番地がくる場合"
};

struct Prefecture {
    QString code, name, folded, shortFolded;   // shortFolded: without 都/府/県 (empty for 北海道)
    QVector<int> localities;
};

// How addresses are read against the book. Everything is on for the program; the benchmark
// leaves out one at a time to measure what each adds.
struct ReadingRules {
    FoldSteps fold;
    bool districtOptional = true;    // a district's town found without its district (郡)
    bool inferPrefecture = true;     // a city name unique in the country stands for its prefecture
    bool shortPrefecture = true;     // 東京 for 東京都, 大阪 for 大阪府 …
};

class AddressBook {
public:
    // Reads the whole of mtyoiki from the dictionary.
    explicit AddressBook(store::Database &postal, const ReadingRules &rules = {});
    const ReadingRules &rules() const { return rules_; }
    // The book of the session's dictionary (DataCom/postal.db), read again when the file
    // changes. Throws what postalDatabase() throws when the dictionary cannot be used.
    static std::shared_ptr<const AddressBook> current();

    const std::vector<AreaRow> &rows() const { return rows_; }
    const AreaRow &row(int i) const { return rows_.at(static_cast<size_t>(i)); }
    const std::vector<Locality> &localities() const { return localities_; }
    const Locality &locality(int i) const { return localities_.at(static_cast<size_t>(i)); }
    const std::vector<Prefecture> &prefectures() const { return prefs_; }
    // Rows whose 郵便番号 is code exactly ("100-0001").
    QVector<int> rowsOfCode(const QString &code) const { return byCode_.value(code); }
    // Localities whose compared name (市区名+町村名, or 町村名 alone for a district's town)
    // is key.
    QVector<int> localitiesNamed(const QString &key) const { return byLocalityName_.value(key); }
    const QVector<int> &localityNameLengths() const { return localityLengths_; }
    bool hasPrefecture(const QString &prefCode) const;

private:
    void index();
    ReadingRules rules_;
    std::vector<AreaRow> rows_;
    std::vector<Locality> localities_;
    std::vector<Prefecture> prefs_;
    QHash<QString, QVector<int>> byCode_;
    QHash<QString, QVector<int>> byLocalityName_;
    QVector<int> localityLengths_;
};

} // namespace address
