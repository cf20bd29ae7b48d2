// The address lookups over the fixture dictionary of typed_fixture.h: every town area typed the
// ways telephone orders are typed, the families of names that a wrong rule confuses, and the
// edge cases of the three services.
#include "address/address_lookup.h"
#include "address/address_text.h"
#include "store/dataset.h"
#include "store/sjis.h"
#include "typed_fixture.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace address;

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }

struct Split {
    QString pref, district, town, area;   // town: the city, or the district's town
};

Split split(const FixtureArea &a)
{
    Split s{u8(a.pref), QString(), u8(a.city), u8(a.area)};
    const qsizetype gun = s.town.indexOf(u'郡');
    if (gun > 0 && gun + 1 < s.town.size() && s.town != u"郡山市") {
        s.district = s.town.left(gun + 1);
        s.town = s.town.mid(gun + 1);
    }
    return s;
}

bool typeable(const FixtureArea &a)
{
    const QString area = u8(a.area);
    return area != u"以下に掲載がない場合" && !area.contains(u"一円") && !area.contains(u'（');
}

// A city name that is in one prefecture only (the prefecture may then be left out).
bool uniqueCity(const Split &s)
{
    QSet<QString> prefs;
    for (const FixtureArea &a : fixtureAreas()) {
        const Split o = split(a);
        if (o.town == s.town)
            prefs.insert(o.pref);
    }
    return prefs.size() == 1;
}

QString swapKe(QString s)
{
    if (s.contains(u'ヶ'))
        return s.replace(u'ヶ', u'ケ');
    if (s.contains(u'ケ'))
        return s.replace(u'ケ', u'ヶ');
    if (s.contains(u'が'))
        return s.replace(u'が', u'ヶ');
    return {};
}

QString fullWidth(QString s)
{
    for (QChar &c : s) {
        if (c >= u'0' && c <= u'9')
            c = QChar(c.unicode() - u'0' + u'０');
        else if (c == u'-')
            c = u'－';
    }
    return s;
}

struct Typed {
    QString address, code;
};

// Every typeable town area of the fixture in the ways of typing, with three house numbers.
QList<Typed> typedAddresses()
{
    QList<Typed> out;
    const QStringList numbers = {u8("1-2-3"), u8("25"), u8("3丁目4番5号")};
    for (const FixtureArea &a : fixtureAreas()) {
        if (!typeable(a))
            continue;
        const Split s = split(a);
        const QString city = s.district + s.town;
        const QString code = fixtureCode(a.code);
        const bool unique = uniqueCity(s);
        const QString shortPref = s.pref == u"北海道" ? QString() : s.pref.left(s.pref.size() - 1);
        for (const QString &n : numbers) {
            QStringList forms;
            forms << s.pref + city + s.area + n;                                             // as written
            forms << s.pref + city + s.area + fullWidth(n);                                   // full-width digits
            forms << s.pref + u' ' + city + u8("　") + s.area + u' ' + n;                     // spaces
            forms << s.pref + city + u8("大字") + s.area + n;                                 // 大字
            forms << s.pref + city + u8("字") + s.area + n;                                   // 字
            forms << s.pref + city + s.area + QString(n).replace(u'-', u'ー');                // ー for -
            forms << s.pref + city + u8("\r\n") + s.area + n;                                 // a line break
            forms << s.pref + city + s.area + n + u8("　サンハイツ２０１");                  // a building
            forms << s.pref + city + s.area + u8("三丁目四番五号");                          // kanji numerals
            forms << u8("〒") + code + u' ' + s.pref + city + s.area + n;                     // the code in front
            if (unique)
                forms << city + s.area + n << city + s.area + fullWidth(n) + u8(" ビル");     // no prefecture
            if (!s.district.isEmpty())
                forms << s.pref + s.town + s.area + n;                                        // no district
            if (!shortPref.isEmpty())
                forms << shortPref + city + s.area + n;                                       // 東京 for 東京都
            if (const QString k = swapKe(s.area); !k.isEmpty())
                forms << s.pref + city + k + n;                                               // ケ / ヶ / が
            if (const QString k = swapKe(city); !k.isEmpty())
                forms << s.pref + k + s.area + n;
            if (unique && !s.district.isEmpty())
                forms << s.town + u' ' + s.area + fullWidth(n);                               // town alone
            for (const QString &f : forms)
                out << Typed{f, code};
        }
    }
    return out;
}
} // namespace

TEST(AddressLookup, TypedAddressesFindTheirPostalCode)
{
    TypedHome home;
    const AddressLookup lookup;
    const QList<Typed> typed = typedAddresses();
    ASSERT_GE(typed.size(), 500);
    int right = 0;
    for (const Typed &t : typed) {
        const QString found = lookup.exactPostalCode(t.address);
        EXPECT_EQ(found, t.code) << t.address.toStdString();
        right += found == t.code;
        // The verdict without a code proposes the same code; with it, the address agrees.
        const Verdict v = judgeAddress(lookup, QString(), t.address);
        EXPECT_EQ(v.foundCode, t.code) << t.address.toStdString();
        EXPECT_EQ(judgeAddress(lookup, t.code, t.address).mark, kMarkOk) << t.address.toStdString();
    }
    RecordProperty("typed addresses", static_cast<int>(typed.size()));
    RecordProperty("right", right);
}

// Families of names where another rule gives another code, and inputs with no sure answer.
TEST(AddressLookup, LongestNameWinsAndTwoReadingsGiveNoCode)
{
    TypedHome home;
    const AddressLookup lookup;
    struct Case {
        const char *address;
        const char *code;   // "" = no code may be proposed
    };
    const Case cases[] = {
        // 本町 comes after 本町通 in code order: the last contained name would be 本町.
        {"愛知県岡崎市本町通3-1", "444-0051"},
        {"愛知県岡崎市本町3-1", "444-0052"},
        {"大阪府高槻市奈佐原元町5-1", "569-1043"},
        {"大阪府高槻市奈佐原5-1", "569-1041"},
        // 大町 is contained in 駅前大町 and comes later in code order.
        {"福島県郡山市駅前大町12-3", "963-8003"},
        {"福島県郡山市駅前1-1", "963-8002"},
        {"福島県郡山市大町1-1", "963-8001"},
        {"東京都台東区上野公園7", "110-0007"},
        // 本町 in two neighbouring cities.
        {"東京都府中市本町1-1", "183-0027"},
        {"東京都国分寺市本町1-1", "185-0012"},
        // 府中市 is in two prefectures: without one, no code.
        {"府中市本町1-1", ""},
        // 協和 has two codes told apart by the block number only.
        {"北海道千歳市協和88-2", ""},
        // A town of one code.
        {"東京都利島村248", "100-0301"},
        {"利島村248", "100-0301"},
        // Town areas the dictionary does not list: no code (the catch-all is not proposed).
        {"東京都千代田区大手町1-1", ""},
        {"東京都千代田区", ""},
        // A prefecture the dictionary has no town areas for, and a name that is nowhere.
        {"沖縄県那覇市泉崎1-1", ""},
        {"どこか町1-2", ""},
        {"", ""},
        // 京都 is a short prefecture name and the beginning of 京都市.
        {"京都市左京区吉田本町", "606-8317"},
        {"京都府京都市上京区一条殿町5", "602-8061"},
        {"東京都千代田区一番町5", "102-0082"},
        {"東京都千代田区1番町5", "102-0082"},
        // A name ending in a kanji numeral, followed by a block number in kanji.
        {"栃木県那須塩原市北弥六三丁目四番五号", "329-3132"},
        {"栃木県那須塩原市北弥三丁目四番五号", "329-3133"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lookup.exactPostalCode(u8(c.address)), u8(c.code)) << c.address;

    const Verdict two = judgeAddress(lookup, QString(), u8("北海道千歳市協和88-2"));
    EXPECT_EQ(two.mark, kMarkCheck);
    EXPECT_TRUE(two.foundCode.isEmpty());
    EXPECT_EQ(two.readings.size(), 2);
    EXPECT_TRUE(two.reason.contains(u8("066-0005")) && two.reason.contains(u8("066-0006"))) << two.reason.toStdString();
}

TEST(AddressLookup, VerdictsOnACodeAndAnAddress)
{
    TypedHome home;
    const AddressLookup lookup;
    struct Case {
        const char *code, *address;
        const char *mark, *found, *reasonPart;
    };
    const Case cases[] = {
        {"", "", "－", "", ""},
        {"100-0005", "", "？", "", "住所がありません"},
        {"", "東京都千代田区丸の内1-1", "？", "100-0005", "郵便番号がありません。住所からは 100-0005"},
        {"100-0005", "東京都千代田区丸の内1-1", "○", "100-0005", ""},
        {"１００００05", "東京都千代田区丸の内１－１", "○", "100-0005", ""},
        // A code that is not in the dictionary: the address's code is proposed with the reason.
        {"999-9999", "東京都千代田区丸の内1-1", "？", "100-0005", "郵便番号が辞書にありません。住所からは 100-0005"},
        // A code of another area: which area the address does match.
        {"569-1041", "大阪府高槻市奈佐原元町5", "？", "569-1043", "合いません"},
        // The code tells which 府中市 and 協和 are meant.
        {"183-0027", "府中市本町1-1", "○", "183-0027", ""},
        {"066-0006", "北海道千歳市協和500", "○", "066-0006", ""},
        // The catch-all code of the city agrees with an area the dictionary does not list.
        {"100-0000", "東京都千代田区大手町1-1", "○", "100-0000", ""},
        {"100-0000", "東京都千代田区丸の内1-1", "？", "100-0005", "合いません"},
        // An address of 200 characters, control characters, a character outside code page 932.
        {"", "東京都千代田区丸の内1-1\x01\x02\x7f", "？", "100-0005", ""},
        {"100-0005", "東京都千代田区丸の内1-1𠮷野ビル", "○", "100-0005", ""},
    };
    for (const Case &c : cases) {
        const Verdict v = judgeAddress(lookup, u8(c.code), u8(c.address));
        EXPECT_EQ(v.mark, u8(c.mark)) << c.code << " " << c.address << " " << v.reason.toStdString();
        EXPECT_EQ(v.foundCode, u8(c.found)) << c.code << " " << c.address;
        EXPECT_TRUE(v.reason.contains(u8(c.reasonPart))) << c.address << ": " << v.reason.toStdString();
    }
    const QString huge = u8("東京都千代田区丸の内") + QString(200, u'あ');
    EXPECT_EQ(judgeAddress(lookup, QString(), huge).foundCode, u8("100-0005"));
    EXPECT_EQ(judgeAddress(lookup, QString(), QString(200, u'X')).mark, kMarkCheck);
}

TEST(AddressLookup, ExactLookupSetsItsCandidatesAsThePartSays)
{
    TypedHome home;
    AddressLookup lookup;
    store::Database &postal = postalDatabase();
    auto count = [&](const Query &q) {
        store::Dataset d(postal);
        d.open(q.sql, q.params);
        return d.recordCount();
    };
    // Matched: the town area's code, and every town area of the city as candidates.
    ASSERT_TRUE(lookup.AdrsToYubinNo(u8("東京都台東区上野公園7-20")));
    EXPECT_EQ(lookup.book().row(lookup.MatchedRow).code, u8("110-0007"));
    EXPECT_FALSE(lookup.MatchedTyoikiCode.isEmpty());
    EXPECT_EQ(count(lookup.CandidateSql), 4);
    // A city without a matching town area: false, the city's town areas listed.
    EXPECT_FALSE(lookup.AdrsToYubinNo(u8("東京都西多摩郡奥多摩町日原1")));
    EXPECT_EQ(count(lookup.CandidateSql), 4);
    // A prefecture without a city: false, nothing listed.
    EXPECT_FALSE(lookup.AdrsToYubinNo(u8("東京都八王子市元本郷町1")));
    EXPECT_TRUE(lookup.CandidateSql.sql.isEmpty());
}

TEST(AddressLookup, FuzzyLookupListsTownAreasContainingTheTownPart)
{
    TypedHome home;
    AddressLookup lookup;
    store::Database &postal = postalDatabase();
    struct Case {
        const char *address;
        bool one;
        int listed;
    };
    const Case cases[] = {
        {"東京都台東区池之端1-1", true, 1},
        {"東京都台東区池之1-1", true, 1},          // a part of the name
        {"福島県郡山市駅前1-1", false, 2},         // 駅前 and 駅前大町
        {"東京都西多摩郡奥多摩町川井1", false, 2},  // 川井 and 川井野
        {"東京都台東区1-1", false, 0},              // nothing between the city and the number
        {"沖縄県那覇市泉崎1", false, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lookup.AdrsToYubinAimai(u8(c.address)), c.one) << c.address;
        int n = 0;
        if (!lookup.CandidateSql.sql.isEmpty()) {
            store::Dataset d(postal);
            d.open(lookup.CandidateSql.sql, lookup.CandidateSql.params);
            n = d.recordCount();
        }
        EXPECT_EQ(n, c.listed) << c.address;
    }
}

TEST(AddressLookup, SplitterCutsAddressesIntoThreeLines)
{
    TypedHome home;
    const AddressLookup lookup;
    struct Case {
        const char *code, *address;
        bool fits;
        const char *l1, *l2, *l3;
    };
    const Case cases[] = {
        // The postal code names the area the address begins with.
        {"198-0212", "東京都西多摩郡奥多摩町氷川２１５", true, "東京都西多摩郡奥多摩町", "氷川215", ""},
        // Without a code: cut after 市, else 区, 町, 村.
        {"", "東京都千代田区外神田１丁目２－３秋葉原ビル", true, "東京都千代田区", "外神田1丁目2-3", "秋葉原ビル"},
        {"", "北海道札幌市中央区旭ケ丘5ー6ー7コーポ", true, "北海道札幌市", "中央区旭ケ丘5-6-7", "コーポ"},
        // A digit at the end stays in line 2.
        {"", "福島県郡山市駅前大町1", true, "福島県郡山市", "駅前大町1", ""},
        // None of 市区町村: false, the whole address in line 1.
        {"", "丸の内一丁目", false, "丸の内1丁目", "", ""},
        {"999-9999", "大阪府高槻市奈佐原元町5-1", true, "大阪府高槻市", "奈佐原元町5-1", ""},
    };
    for (const Case &c : cases) {
        QString l1, l2, l3;
        EXPECT_EQ(lookup.AnalyzeAddress(u8(c.code), u8(c.address), l1, l2, l3), c.fits) << c.address;
        EXPECT_EQ(l1, u8(c.l1)) << c.address;
        EXPECT_EQ(l2, u8(c.l2)) << c.address;
        EXPECT_EQ(l3, u8(c.l3)) << c.address;
    }
}

TEST(AddressLookup, LinesAreRebuiltInThreeLayouts)
{
    auto row = [](const char *pref, const char *city, const char *town, const char *area) {
        AreaRow r;
        r.pref = u8(pref);
        r.city = u8(city);
        r.town = u8(town);
        r.area = u8(area);
        return r;
    };
    struct Case {
        AreaRow row;
        const char *old;
        bool fits;
        const char *l1, *l2, *l3;
    };
    const Case cases[] = {
        // First layout: the area, what stands before the number, and the number on line 2.
        {row("東京都", "千代田区", "", "丸の内"), "東京都千代田区丸の内１－２－３　丸の内ビル５Ｆ", true, "東京都千代田区",
         "丸の内1-2-3", "丸の内ビル5F"},
        {row("東京都", "西多摩郡", "奥多摩町", "氷川"), "奥多摩町大字氷川字本村２１５番地", true, "東京都西多摩郡奥多摩町",
         "氷川本村215番地", ""},
        // A bracketed note of the dictionary is not part of the line.
        {row("北海道", "千歳市", "", "協和（その他）"), "北海道千歳市協和500", true, "北海道千歳市", "協和500", ""},
        // The catch-all: the customer's own town area is kept.
        {row("東京都", "千代田区", "", "以下に掲載がない場合"), "東京都千代田区大手町1-1 大手ビル", true, "東京都千代田区",
         "大手町1-1", "大手ビル"},
        // An old address that does not name the area: only the number and the building.
        {row("大阪府", "高槻市", "", "奈佐原元町"), "高槻の奥5-1 山荘", true, "大阪府高槻市", "奈佐原元町5-1", "山荘"},
        // Second layout: line 2 would be 31 bytes, so the area goes to line 1.
        {row("東京都", "千代田区", "", "丸の内"), "東京都千代田区丸の内グランドメゾンの東側1-2-3", true, "東京都千代田区丸の内",
         "グランドメゾンの東側1-2-3", ""},
        // Packed: the pieces fill the lines in order; the building (36 bytes) fits nowhere.
        {row("北海道", "札幌市中央区", "", "大通西"), "北海道札幌市中央区大通西ファクトリー北側通用口前15-1-2 サッポロファクトリービルディング東館",
         false, "北海道札幌市中央区大通西", "ファクトリー北側通用口前15-1-2", ""},
        // The second layout again, with a long head and a building name.
        {row("北海道", "札幌市中央区", "", "大通西"), "北海道札幌市中央区大通西ファクトリー北側通用口前15-1-2 ファクトリー東館", true,
         "北海道札幌市中央区大通西", "ファクトリー北側通用口前15-1-2", "ファクトリー東館"},
    };
    for (const Case &c : cases) {
        const AddressLines l = rebuildLines(c.row, u8(c.old));
        EXPECT_EQ(l.fits, c.fits) << c.old;
        EXPECT_EQ(l.line1, u8(c.l1)) << c.old;
        EXPECT_EQ(l.line2, u8(c.l2)) << c.old;
        EXPECT_EQ(l.line3, u8(c.l3)) << c.old;
        for (const QString &line : {l.line1, l.line2, l.line3})
            EXPECT_LE(sjis::byteLength(line), 30) << c.old;
    }
}

TEST(AddressLookup, NoDictionaryIsToldNotCrashed)
{
    TempHome home;
    closePostalDatabase();
    EXPECT_THROW(AddressLookup(), std::exception);
}
