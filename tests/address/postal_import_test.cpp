/*
 * Tests the building of the postal dictionary from KEN_ALL.CSV and from jpostal JSON files. It
 * covers the prefecture, city, district-town and town-area levels with their codes and readings,
 * and refusals that must leave the old dictionary, its date and no postal.db.new* file behind. It
 * also covers the separate checks of dates, fields and prefecture coverage, the splitting of
 * district names, and the exit codes of the postal command line. Most tests start from PostalHome,
 * whose dictionary holds the sample fixture's 31 areas dated 2025/09/30.
 */
#include "address/postal_checks.h"
#include "address/postal_command.h"
#include "address/postal_sources.h"
#include "ken_all_writer.h"
#include "postal_fixture.h"
#include "store/sjis.h"

#include <QFile>
#include <QFileInfo>

using namespace address;

namespace {
// Returns only the first result row as strings, with NULL shown as <null> so it differs from empty
// text; no row gives an empty list, so a missing code fails the comparison instead of crashing.
QStringList row(store::Database &db, const QString &sql, const QVariantList &params = {})
{
    store::Statement st = db.prepare(sql);
    st.bindAll(params);
    QStringList out;
    if (st.step())
        for (int i = 0; i < st.columnCount(); ++i)
            out << (st.isNull(i) ? QStringLiteral("<null>") : st.value(i).toString());
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(PostalImport, KenAllBuildsTheLevelsWithCodesAndWholeNames)
{
    // The counts come from the import PostalHome ran: 33 lines less the two continuation lines
    // give 31 areas.
    PostalHome home;
    // 33 lines, one town name continued over three lines.
    EXPECT_EQ(home.result.counts.areas, 31);
    EXPECT_EQ(home.result.counts.prefectures, 4);
    // 千代田区 台東区 西多摩郡 千歳市 札幌市中央区 伊達市 郡山市 伊達郡 伊達市 京都市上京区
    EXPECT_EQ(home.result.counts.cities, 10);
    EXPECT_EQ(home.result.counts.towns, 3);      // 奥多摩町 檜原村 川俣町
    store::Database &db = home.postal();

    const QString areaSql = QStringLiteral("SELECT 県CODE, 市区CODE, 町村CODE, 県名, 市区名, 町村名, 町域名, 町域カナ, 住所 "
                                           "FROM mtyoiki WHERE 郵便番号=?");
    // A city outside any district has no town level, so 町村CODE and 町村名 are NULL, and 住所 joins
    // prefecture, city and town area.
    EXPECT_EQ(row(db, areaSql, {QStringLiteral("100-0001")}),
              (QStringList{"13", "001", "<null>", "東京都", "千代田区", "<null>", "千代田", "ﾁﾖﾀﾞ", "東京都千代田区千代田"}));
    // A district's town: the district is the city-level unit, the town its own level.
    const QStringList hikawa = row(db, areaSql, {QStringLiteral("198-0212")});
    // mid(3) compares only the names; the codes are used below.
    EXPECT_EQ(hikawa.mid(3), (QStringList{"東京都", "西多摩郡", "奥多摩町", "氷川", "ﾋｶﾜ", "東京都西多摩郡奥多摩町氷川"}));
    EXPECT_EQ(row(db, QStringLiteral("SELECT 市区カナ FROM msiku WHERE 市区名='西多摩郡'")), QStringList{"ﾆｼﾀﾏｸﾞﾝ"});
    EXPECT_EQ(row(db, QStringLiteral("SELECT 町村カナ FROM mtyoson WHERE 町村名='奥多摩町'")), QStringList{"ｵｸﾀﾏﾏﾁ"});
    // The district's codes taken from the 氷川 row select its towns in mtyoson, so both towns of one
    // district share its city-level codes.
    EXPECT_EQ(row(db, QStringLiteral("SELECT count(*) FROM mtyoson WHERE 県CODE=? AND 市区CODE=?"), {hikawa.at(0), hikawa.at(1)}),
              QStringList{"2"});   // 奥多摩町 and 檜原村 under one 西多摩郡
    // 郡 inside a city's own name does not split it; a ward stays with its city.
    EXPECT_EQ(row(db, QStringLiteral("SELECT 市区名, 町村名 FROM mtyoiki WHERE 郵便番号='963-8001'")),
              (QStringList{"郡山市", "<null>"}));
    EXPECT_EQ(row(db, QStringLiteral("SELECT 県CODE, 市区名 FROM mtyoiki WHERE 郵便番号='064-0941'")),
              (QStringList{"01", "札幌市中央区"}));
    // The continued name is one row with its whole (uncut) text and one reading.
    const QStringList kyowa = row(db, QStringLiteral("SELECT 町域名, 町域カナ, 文字長 FROM mtyoiki WHERE 郵便番号='066-0005'"));
    EXPECT_EQ(kyowa.at(0), QStringLiteral("協和（８８－２、２７１－１０、３４３－２、４０４－１、４２７－３、４３１－１２、４４３－６、"
                                          "６０８－２、６４１－８、８１４、８４２－５、１１３７－３、１３９２、１６５７、１７５２番地）"));
    EXPECT_EQ(kyowa.at(1), QStringLiteral("ｷｮｳﾜ"));
    // 文字長 holds the town name's length in Shift-JIS bytes, not in characters.
    EXPECT_EQ(kyowa.at(2).toInt(), sjis::byteLength(kyowa.at(0)));
    EXPECT_EQ(row(db, QStringLiteral("SELECT count(*) FROM mtyoiki WHERE 郵便番号='066-0005'")), QStringList{"1"});
    // The catch-all row keeps its name; town areas keep the file's order within their city.
    EXPECT_EQ(row(db, QStringLiteral("SELECT 町域名, 町域CODE FROM mtyoiki WHERE 郵便番号='100-0000'")),
              (QStringList{"以下に掲載がない場合", "0001"}));
    // 100-0000 gets 町域CODE 0001 as the first of 千代田区's lines, and 台東区's codes rise in file order
    // even where the names would sort otherwise.
    EXPECT_EQ(row(db, QStringLiteral("SELECT group_concat(町域名, ',') FROM (SELECT 町域名 FROM mtyoiki WHERE 市区名='台東区' "
                                     "ORDER BY 町域CODE)")),
              QStringList{"以下に掲載がない場合,上野,上野公園,池之端"});
    // mdate's one column holds the date passed to importKenAll.
    EXPECT_EQ(row(db, QStringLiteral("SELECT * FROM mdate")), QStringList{"2025/09/30"});
    EXPECT_EQ(row(db, QStringLiteral("SELECT 県名, 県カナ FROM mken WHERE 県CODE='07'")), (QStringList{"福島県", "ﾌｸｼﾏｹﾝ"}));
}

TEST(PostalImport, RefusedDataLeaveTheOldDictionary)
{
    PostalHome home;
    const QString target = store::Session::postalPath();
    const QByteArray good = kenAllLine(QStringLiteral("1000001"), QStringLiteral("東京都"), QStringLiteral("千代田区"),
                                       QStringLiteral("千代田"));
    // A town name continued over many lines, each of them short.
    QByteArray endless = kenAllLine(QStringLiteral("0660005"), QStringLiteral("北海道"), QStringLiteral("千歳市"),
                                    QStringLiteral("協和（１番地、"));
    // One opening line plus 200 continuation lines of ten characters make a town name over 2000
    // characters long, while every line on its own is short.
    for (int i = 0; i < 200; ++i)
        endless += kenAllLine(QStringLiteral("0660005"), QStringLiteral("北海道"), QStringLiteral("千歳市"),
                              QStringLiteral("１２３４５６７番地、"));
    struct Case {
        const char *what;
        QByteArray bytes;
        bool partial;
        const char *date;
        const char *message;
    };
    const QList<Case> cases = {
        {"empty file", QByteArray(), true, "2025/01/01", "データがありません"},
        {"blank lines only", QByteArray("\r\n\r\n"), true, "2025/01/01", "データがありません"},
        {"14 columns", sjis::encode(QStringLiteral("13101,\"100  \",\"1000001\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ﾁﾖﾀﾞ\",\"東京都\",\"千代田区\",\"千代田\",0,0,0,0,0\r\n")),
         true, "2025/01/01", "15 列"},
        {"valid rows, then a bad one", good + QByteArray("a,b,c\r\n"), true, "2025/01/01", "2 行目"},
        {"not Shift-JIS", good + QByteArray("\x81\x20\x81\r\n"), true, "2025/01/01", "Shift-JIS"},
        {"not postal codes", sjis::encode(QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o\r\n")), true, "2025/01/01", "郵便番号"},
        {"one line for the whole country", good, false, "2025/01/01", "都道府県がそろっていません"},
        {"one line of 25 million characters", good + QByteArray(25'000'000, 'x') + "\r\n", true, "2025/01/01",
         "2行目が長すぎます"},
        {"a town name without end", endless, true, "2025/01/01", "町域名が長すぎます"},
        {"a month that does not exist", good, true, "2026/13/01", "日付が正しくありません"},
        {"a date not written yyyy/mm/dd", good, true, "2026-01-01", "日付が正しくありません"},
        {"a date to come", good, true, "2099/01/01", "今日までの日付"},
    };
    // Each refusal must keep the fixture's date and 31 areas and leave no postal.db.new* file
    // beside the target.
    for (const Case &c : cases) {
        const QString file = home.file(QStringLiteral("bad.csv"));
        ASSERT_TRUE(writeBytes(file, c.bytes));
        const ImportResult r = importKenAll(file, target, QString::fromUtf8(c.date), {.partial = c.partial});
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.message))) << c.what << ": " << r.error.toStdString();
        EXPECT_EQ(PostalDataDate(), QStringLiteral("2025/09/30")) << c.what;
        EXPECT_EQ(home.postal().scalar(QStringLiteral("SELECT count(*) FROM mtyoiki")).toInt(), 31) << c.what;
        EXPECT_TRUE(QDir(QFileInfo(target).path()).entryList({QStringLiteral("postal.db.new*")}).isEmpty()) << c.what;
    }
    // A path with no file behind it is refused as well.
    EXPECT_FALSE(importKenAll(home.file(QStringLiteral("missing.csv")), target, QStringLiteral("2025/01/01")).ok);
    // A good file replaces the dictionary: a partial one when it says so, a national one always.
    const QString file = home.file(QStringLiteral("good.csv"));
    ASSERT_TRUE(writeBytes(file, good));
    // The partial flag lets a one-line file through, replacing the 31 areas with 1 and the date
    // with 2025/01/01.
    ImportResult r = importKenAll(file, target, QStringLiteral("2025/01/01"), {.partial = true});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(PostalDataDate(), QStringLiteral("2025/01/01"));
    EXPECT_EQ(home.postal().scalar(QStringLiteral("SELECT count(*) FROM mtyoiki")).toInt(), 1);
    // A national file needs no flag: 47 prefectures with 2 areas each give 94 rows.
    ASSERT_TRUE(writeBytes(file, nationalKenAll(2)));
    r = importKenAll(file, target, QStringLiteral("2025/02/01"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.counts.prefectures, 47);
    EXPECT_EQ(home.postal().scalar(QStringLiteral("SELECT count(*) FROM mtyoiki")).toInt(), 94);
}

TEST(PostalImport, ChecksOfDatesFieldsAndPrefectures)
{
    // A fixed today makes the future-date limit testable: 2026/12/12 passes and the next day
    // fails; 1998/01/01 is the earliest date accepted.
    const QDate today(2026, 12, 12);
    struct DateCase {
        const char *text;
        bool ok;
    };
    // Dates must be exactly yyyy/mm/dd, zero-padded, with nothing around them, and must exist:
    // 2025/02/29 fails while the leap day 2024/02/29 passes.
    const DateCase dates[] = {{"2025/09/30", true}, {"2026/12/12", true}, {"1998/01/01", true},
                              {"2026/12/13", false}, {"1997/12/31", false}, {"2025/02/29", false},
                              {"2024/02/29", true}, {"2025/9/30", false}, {"20250930", false},
                              {"", false}, {"2025/09/30 ", false}};
    for (const DateCase &d : dates)
        EXPECT_EQ(checkIssueDate(QString::fromUtf8(d.text), today).isEmpty(), d.ok) << d.text;

    const PostalEntry ok{QStringLiteral("1000001"), QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("千代田"),
                         QStringLiteral("ﾄｳｷｮｳﾄ"), QStringLiteral("ﾁﾖﾀﾞｸ"), QStringLiteral("ﾁﾖﾀﾞ")};
    // checkEntry returns an empty string for a valid entry, otherwise a message that starts with
    // the line label it was given.
    EXPECT_EQ(checkEntry(ok, QStringLiteral("1 行目")), QString());
    struct FieldCase {
        const char *what;
        PostalEntry entry;
        const char *message;
    };
    // with copies the valid entry and applies one change, so each case breaks exactly one field.
    auto with = [&](auto change) {
        PostalEntry e = ok;
        change(e);
        return e;
    };
    const FieldCase fields[] = {
        {"six digits", with([](PostalEntry &e) { e.code = QStringLiteral("100001"); }), "7 桁"},
        {"not a prefecture", with([](PostalEntry &e) { e.pref = QStringLiteral("東京"); }), "都道府県名ではありません"},
        {"no city", with([](PostalEntry &e) { e.city.clear(); }), "市区町村名がありません"},
        {"long city", with([](PostalEntry &e) { e.city = QString(kMaxNameChars + 1, u'市'); }), "市区町村名が長すぎます"},
        {"long town", with([](PostalEntry &e) { e.town = QString(kMaxAreaChars + 1, u'町'); }), "町域名が長すぎます"},
        {"long reading", with([](PostalEntry &e) { e.townKana = QString(kMaxAreaChars + 1, u'ｱ'); }), "町域名カナが長すぎます"},
    };
    for (const FieldCase &f : fields) {
        const QString problem = checkEntry(f.entry, QStringLiteral("7 行目"));
        EXPECT_TRUE(problem.startsWith(QStringLiteral("7 行目"))) << f.what << ": " << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(f.message))) << f.what << ": " << problem.toStdString();
    }
    // The longest names of the real data pass.
    EXPECT_EQ(checkEntry(with([](PostalEntry &e) { e.town = QString(kMaxAreaChars, u'町'); }), QString()), QString());

    // Forty-seven entries, one per prefecture code 01 to 47, leave nothing missing.
    QList<PostalEntry> all;
    for (int p = 1; p <= 47; ++p)
        all.append(with([&](PostalEntry &e) { e.pref = prefectureName(QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'))); }));
    EXPECT_TRUE(missingPrefectures(all).isEmpty());
    // Index 46 is removed first, while the list still has 47 items; removing index 0 first would
    // shift the last item to 45 and leave 46 out of range. The gaps come back in code order, 01
    // before 47.
    all.removeAt(46);
    all.removeAt(0);
    EXPECT_EQ(missingPrefectures(all), (QStringList{"北海道", "沖縄県"}));
}

TEST(PostalImport, JpostalJsonLeavesOutOfficesAndNamesTheCatchAll)
{
    // The json folder holds one JSONP file per first three digits of the code, each array wrapped
    // in a jQuery callback.
    TempHome home;
    QDir().mkpath(home.file(QStringLiteral("json")));
    // The package's JSONP files, as \u escapes like the real ones.
    writeFile(home.file(QStringLiteral("json/100.json")),
              "jQuery_jpostal_callback(\n[[\"_1000000\",\"\\u6771\\u4eac\\u90fd\",\"\\u5343\\u4ee3\\u7530\\u533a\",\"\",\"\",\"\","
              "\"\\uff84\\uff73\\uff77\\uff6e\\uff73\\uff84\",\"\\uff81\\uff96\\uff80\\uff9e\\uff78\",\"\"],"
              "[\"_1000001\",\"\\u6771\\u4eac\\u90fd\",\"\\u5343\\u4ee3\\u7530\\u533a\",\"\\u5343\\u4ee3\\u7530\",\"\",\"\","
              "\"\\uff84\\uff73\\uff77\\uff6e\\uff73\\uff84\",\"\\uff81\\uff96\\uff80\\uff9e\\uff78\",\"\\uff81\\uff96\\uff80\\uff9e\"],"
              "[\"_1008799\",\"\\u6771\\u4eac\\u90fd\",\"\\u5343\\u4ee3\\u7530\\u533a\",\"\\u5343\\u4ee3\\u7530\",\"1-1\",\"\\u4f1a\\u793e\","
              "\"\\uff84\\uff73\\uff77\\uff6e\\uff73\\uff84\",\"\\uff81\\uff96\\uff80\\uff9e\\uff78\",\"\"],"
              "[\"_100\",\"\\u6771\\u4eac\\u90fd\",\"\\u5343\\u4ee3\\u7530\\u533a\",\"\",\"\",\"\",\"\",\"\",\"\"]]\n);\n");
    writeFile(home.file(QStringLiteral("json/198.json")),
              "jQuery_jpostal_callback(\n[[\"_1980212\",\"\\u6771\\u4eac\\u90fd\",\"\\u897f\\u591a\\u6469\\u90e1\\u5965\\u591a\\u6469\\u753a\","
              "\"\\u6c37\\u5ddd\",\"\",\"\",\"\\uff84\\uff73\\uff77\\uff6e\\uff73\\uff84\","
              "\"\\uff86\\uff7c\\uff80\\uff8f\\uff78\\uff9e\\uff9d\\uff75\\uff78\\uff80\\uff8f\\uff8f\\uff81\",\"\\uff8b\\uff76\\uff9c\"]]\n);\n");
    // Of the four rows in 100.json and one in 198.json, three areas are kept: 100-0000, 100-0001
    // and 198-0212.
    const ImportResult r =
        importJpostal(home.file(QStringLiteral("json")), store::Session::postalPath(), QStringLiteral("2025/09/30"), {.partial = true});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.counts.areas, 3);
    store::Database &db = postalDatabase();
    // The catch-all row, whose town field is empty in the JSON, gets the catch-all name and its
    // reading.
    EXPECT_EQ(row(db, QStringLiteral("SELECT 町域名, 町域カナ FROM mtyoiki WHERE 郵便番号='100-0000'")),
              (QStringList{"以下に掲載がない場合", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ"}));
    // The single city field of 198-0212 is split into district and town.
    EXPECT_EQ(row(db, QStringLiteral("SELECT 市区名, 町村名, 町域名 FROM mtyoiki WHERE 郵便番号='198-0212'")),
              (QStringList{"西多摩郡", "奥多摩町", "氷川"}));
    // 100-8799, whose fifth and sixth fields are filled, is the row left out.
    EXPECT_EQ(row(db, QStringLiteral("SELECT count(*) FROM mtyoiki WHERE 郵便番号='100-8799'")), QStringList{"0"});
    // Closed before the next import, which points at a folder with no json files and is refused.
    closePostalDatabase();

    // A folder without the json files is refused.
    EXPECT_FALSE(importJpostal(home.file(QStringLiteral("data")), store::Session::postalPath(), QString()).ok);
}

TEST(PostalImport, CitySplitKeepsCitiesWhole)
{
    struct Case {
        const char *name, *kana, *city, *cityKana, *town, *townKana;
    };
    const Case cases[] = {
        {"西多摩郡奥多摩町", "ﾆｼﾀﾏｸﾞﾝｵｸﾀﾏﾏﾁ", "西多摩郡", "ﾆｼﾀﾏｸﾞﾝ", "奥多摩町", "ｵｸﾀﾏﾏﾁ"},
        {"余市郡赤井川村", "ﾖｲﾁｸﾞﾝｱｶｲｶﾞﾜﾑﾗ", "余市郡", "ﾖｲﾁｸﾞﾝ", "赤井川村", "ｱｶｲｶﾞﾜﾑﾗ"},
        {"郡山市", "ｺｵﾘﾔﾏｼ", "郡山市", "ｺｵﾘﾔﾏｼ", "", ""},
        {"大和郡山市", "ﾔﾏﾄｺｵﾘﾔﾏｼ", "大和郡山市", "ﾔﾏﾄｺｵﾘﾔﾏｼ", "", ""},
        {"蒲郡市", "ｶﾞﾏｺﾞｵﾘｼ", "蒲郡市", "ｶﾞﾏｺﾞｵﾘｼ", "", ""},
        {"札幌市中央区", "ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ", "札幌市中央区", "ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ", "", ""},
    };
    // A name is split only at a 郡 that closes a district before a town or village; 郡 inside a city
    // name (郡山市, 大和郡山市, 蒲郡市) and a ward after its city leave the name whole with empty town
    // fields, and the reading is cut at the same place.
    for (const Case &c : cases) {
        const CitySplit s = splitCity(QString::fromUtf8(c.name), QString::fromUtf8(c.kana));
        EXPECT_EQ(s.city, QString::fromUtf8(c.city)) << c.name;
        EXPECT_EQ(s.cityKana, QString::fromUtf8(c.cityKana)) << c.name;
        EXPECT_EQ(s.town, QString::fromUtf8(c.town)) << c.name;
        EXPECT_EQ(s.townKana, QString::fromUtf8(c.townKana)) << c.name;
    }
}

TEST(PostalImport, CommandLineReportsAndRefuses)
{
    TempHome home;
    closePostalDatabase();
    const QString csv = fixturePath(QStringLiteral("KEN_ALL_sample.csv"));
    // runPostalCommand takes the arguments from the subcommand on and the program folder; 0 means
    // the data were imported.
    EXPECT_EQ(runPostalCommand({"postal", "import", csv, "2025/09/30", "partial"}, home.path()), 0);
    EXPECT_EQ(PostalDataDate(), QStringLiteral("2025/09/30"));
    writeFile(home.file(QStringLiteral("utf8.csv")), QStringLiteral("東京都,千代田区\n").toUtf8());
    // A UTF-8 file that is not KEN_ALL is refused with 1.
    EXPECT_EQ(runPostalCommand({"postal", "import", home.file(QStringLiteral("utf8.csv"))}, home.path()), 1);
    // A missing path and an unknown subcommand both give 2.
    EXPECT_EQ(runPostalCommand({"postal", "import"}, home.path()), 2);
    EXPECT_EQ(runPostalCommand({"postal", "export", csv}, home.path()), 2);
    // After the refusals the 31 areas of the first import are still there.
    EXPECT_EQ(postalDatabase().scalar(QStringLiteral("SELECT count(*) FROM mtyoiki")).toInt(), 31);
    closePostalDatabase();
}
