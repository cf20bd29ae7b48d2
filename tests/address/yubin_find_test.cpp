/*
 * Tests TfYubinFind, the postal-code lookup dialog, against a small fixture dictionary that
 * PostalHome sets up: the direct YubinNoToAdrs lookup and its Rslt fields, the error shown when
 * the dictionary file is missing or damaged, and the three tabs (code search, an address walk
 * through prefecture, city, town and area levels, and a word search). A ScopedRecordingPrompter
 * records every message the dialog would show, so title, text and details can be checked without a
 * modal box. Tests drive the dialog through its widget accessors with QTest keys and the retype
 * and typeText helpers. address::closePostalDatabase is called before the file is changed on disk,
 * so the next access opens the changed file.
 */
#include "address/yubin_find.h"
#include "common/prompter.h"
#include "ken_all_writer.h"
#include "postal_fixture.h"
#include "store/company_settings.h"
#include "typing.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <QRadioButton>
#include <QTabWidget>

using namespace minori;
using Level = TfYubinFind::Level;

namespace {
// Reads the named column of the dataset's current record, so a test can check which row a list is
// positioned on after a seek or a walk.
QString current(store::Dataset &d, const char *column) { return d.field(QString::fromUtf8(column)).asString(); }

// Reads every record by row number through value(), so the whole list is compared in its display
// order.
QStringList names(store::Dataset &d, const char *column)
{
    QStringList out;
    for (int r = 0; r < d.recordCount(); ++r)
        out << d.value(r, d.field(QString::fromUtf8(column)).index()).toString();
    return out;
}

// Sends one press and release of the key to the widget, as a user would.
void key(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }
} // namespace

// Before each case RsltYubinNo is set to a sentinel, so an expected empty result proves the lookup
// cleared it and did not keep an older value.
TEST(YubinFind, YubinNoToAdrsTakesOnlyASingleMatch)
{
    PostalHome home;
    ScopedRecordingPrompter p;
    TfYubinFind f;
    // One lookup: the text typed, the number of matching rows expected, and the three results
    // expected when exactly one row matches.
    struct Case {
        const char *code;
        int count;
        const char *adrs1, *adrs2, *no;
    };
    const Case cases[] = {
        {"100-0001", 1, "東京都千代田区", "千代田", "100-0001"},
        // 住所2 takes the town area as an address: no catch-all name, no bracketed note.
        {"1000000", 1, "東京都千代田区", "", "100-0000"},
        {"066-0005", 1, "北海道千歳市", "協和", "066-0005"},
        {"1980212", 1, "東京都西多摩郡奥多摩町", "氷川", "198-0212"},   // typed without hyphen
        {"１９８０２１２", 1, "東京都西多摩郡奥多摩町", "氷川", "198-0212"},   // in full-width digits
        {"963-8002", 2, "", "", ""},                                       // one code, two town areas
        {"999-9999", 0, "", "", ""},
        {"100", 3, "", "", ""},                                            // a partial code lists them all
        {"", 0, "", "", ""},
    };
    for (const Case &c : cases) {
        f.RsltYubinNo = QStringLiteral("stale");
        // The return value is the number of matching rows. The results are filled only for a count
        // of 1; for example "100" matches three rows, so all three results stay empty.
        EXPECT_EQ(f.YubinNoToAdrs(QString::fromUtf8(c.code)), c.count) << c.code;
        EXPECT_EQ(f.RsltYubinNo, QString::fromUtf8(c.no)) << c.code;
        EXPECT_EQ(f.RsltAdrs1, QString::fromUtf8(c.adrs1)) << c.code;
        EXPECT_EQ(f.RsltAdrs2, QString::fromUtf8(c.adrs2)) << c.code;
        // A lookup leaves the code tab's query closed, whatever the count.
        EXPECT_FALSE(f.codeQuery().isOpen());
    }
    // The result's SQL finds the row again.
    ASSERT_EQ(f.YubinNoToAdrs(QStringLiteral("198-0212")), 1);
    // RsltSql is SQL text that is run here on a fresh Dataset over the postal database; it has to
    // select the one matched row again.
    store::Dataset again(home.postal());
    again.open(f.RsltSql);
    ASSERT_EQ(again.recordCount(), 1);
    EXPECT_EQ(current(again, "町域名"), QStringLiteral("氷川"));
    // The data date is read from the fixture dictionary and returned in slash form.
    EXPECT_EQ(TfYubinFind::PostalDataDate(), QStringLiteral("2025/09/30"));
}

// Each case builds a fresh home and damages the dictionary in a different way. It then checks that
// both the direct lookup and opening the screen report one error. That error starts with the
// expected message, names the file with native separators and the import command, keeps the
// engine's text out of the visible text but in the details, and never says "not found".
TEST(YubinFind, AMissingOrDamagedDictionaryIsSaidSoNamingTheFile)
{
    struct Case {
        const char *what;
        // Receives the dictionary path and damages the file there.
        std::function<void(const QString &path)> spoil;
        const char *message;
        const char *engineText;   // in the details, never in the text
    };
    const Case cases[] = {
        {"missing", [](const QString &path) { QFile::remove(path); }, "郵便辞書がありません。", ""},
        {"empty file", [](const QString &path) { writeBytes(path, QByteArray()); }, "郵便辞書が壊れているため読めません。",
         "mtyoiki"},
        {"not a database", [](const QString &path) { writeBytes(path, QByteArray(8192, 'x')); },
         "郵便辞書が壊れているため読めません。", "not a database"},
        {"another database", [](const QString &path) {
             QFile::remove(path);
             // Opening a Database on the removed path makes a new, valid database holding only an
             // unrelated table, so it opens but has no dictionary table. That is why the details
             // carry "mtyoiki".
             store::Database other(path);
             other.exec(QStringLiteral("CREATE TABLE customers (name TEXT)"));
             other.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
         },
         "郵便辞書が壊れているため読めません。", "mtyoiki"},
    };
    for (const Case &c : cases) {
        PostalHome home;
        // Resolved after PostalHome is set up, so the path points inside this case's home.
        const QString path = store::Session::postalPath();
        ScopedRecordingPrompter p;
        TfYubinFind f;
        // Drops any connection the dialog's constructor opened, so the next access opens the
        // damaged file.
        address::closePostalDatabase();
        c.spoil(path);
        // Expects exactly one recorded message and clears the prompter afterwards, so the screen
        // step counts its own message from zero.
        auto expectTheMessage = [&](const char *where) {
            ASSERT_EQ(p.shown().size(), 1u) << c.what << where;
            const auto &shown = p.shown().front();
            EXPECT_EQ(shown.title, QStringLiteral("エラー")) << c.what << where;
            EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(c.message))) << c.what << where << shown.text.toStdString();
            EXPECT_TRUE(shown.text.contains(QDir::toNativeSeparators(path))) << c.what << where;
            EXPECT_TRUE(shown.text.contains(QStringLiteral("minori postal import KEN_ALL.CSV"))) << c.what << where;
            EXPECT_FALSE(shown.text.contains(QStringLiteral("SQL"))) << c.what << where;
            EXPECT_TRUE(shown.details.contains(QString::fromUtf8(c.engineText))) << c.what << where << shown.details.toStdString();
            EXPECT_FALSE(shown.text.contains(QStringLiteral("みつかりません"))) << c.what << where;
            p.clear();
        };
        // Leaving a postal-code field: -1, not "not found" (0), and nothing taken.
        f.RsltAdrs1 = QStringLiteral("stale");
        // -1 keeps a failure apart from 0 (no match), so a postal-code field can tell the two
        // apart.
        EXPECT_EQ(f.YubinNoToAdrs(QStringLiteral("100-0001")), -1) << c.what;
        EXPECT_TRUE(f.RsltAdrs1.isEmpty()) << c.what;
        expectTheMessage(" (lookup)");
        // An unreadable dictionary gives the fixed placeholder text instead of a date.
        EXPECT_EQ(TfYubinFind::PostalDataDate(), QStringLiteral("不明")) << c.what;
        // The screen says it once and closes.
        f.show();
        expectTheMessage(" (screen)");
        // The close is checked only after processEvents, so a close that goes through the event
        // loop has run by then.
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.isVisible()) << c.what;
    }
}

// The dictionary is readable when the screen opens (no message) and is damaged afterwards. The
// search started by Return must then report the damage once, with the engine text only in the
// details.
TEST(YubinFind, TheSearchButtonOnADictionaryDamagedSinceOpeningSaysSo)
{
    PostalHome home;
    ScopedRecordingPrompter p;
    TfYubinFind f;
    f.show();
    ASSERT_TRUE(p.shown().empty());
    address::closePostalDatabase();
    writeBytes(store::Session::postalPath(), QByteArray(8192, 'x'));
    // retype replaces the whole field; Return in the code field runs the search.
    retype(f.codeEdit(), QStringLiteral("1000001"));
    key(f.codeEdit(), Qt::Key_Return);
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_TRUE(p.shown().front().text.startsWith(QStringLiteral("郵便辞書が壊れているため読めません。")));
    EXPECT_FALSE(p.shown().front().text.contains(QStringLiteral("not a database")));
    EXPECT_TRUE(p.shown().front().details.contains(QStringLiteral("not a database")));
    // Closes the dialog without taking a row.
    f.reject();
}

TEST(YubinFind, LookingUpACodeMakesNoFolderInTheWorkingFolder)
{
    // The screen's unbound result sets once made a folder ":" wherever the program ran.
    PostalHome home;
    // A scratch folder is used as the working folder, so anything created through a relative path
    // would show up in it.
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    {
        // The dialog lives in its own scope, so it is destroyed, with its result sets, before the
        // working folder is restored and listed.
        TfYubinFind f;
        EXPECT_EQ(f.YubinNoToAdrs(QStringLiteral("1000001")), 1);
    }
    QDir::setCurrent(before);
    // Hidden entries are listed too, so even a dot-named folder would fail the test.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST(YubinFind, CodeTabInsertsTheHyphenAndTakesTheChosenRow)
{
    PostalHome home;
    ScopedRecordingPrompter p;
    TfYubinFind f;
    // A code set before show opens the code tab, puts the hyphenated code in the field, runs the
    // search and then clears FindYubinNo.
    f.FindYubinNo = QStringLiteral("1980212");
    f.show();
    EXPECT_TRUE(f.FindYubinNo.isEmpty());
    EXPECT_EQ(f.tabs()->tabText(f.tabs()->currentIndex()), QStringLiteral("郵便番号で検索"));
    EXPECT_EQ(f.codeEdit()->text(), QStringLiteral("198-0212"));
    EXPECT_EQ(f.codeQuery().recordCount(), 1);

    // Three digits list every code of the area.
    retype(f.codeEdit(), QStringLiteral("101"));
    key(f.codeEdit(), Qt::Key_Return);
    // Three digits match by prefix; the rows come out in this order.
    EXPECT_EQ(names(f.codeQuery(), "町域名"), (QStringList{"外神田", "神田佐久間町", "神田佐久間河岸"}));
    retype(f.codeEdit(), QStringLiteral("1010025"));
    key(f.codeEdit(), Qt::Key_Return);
    // A seven-digit code gets its hyphen back in the field after the search.
    EXPECT_EQ(f.codeEdit()->text(), QStringLiteral("101-0025"));
    ASSERT_EQ(f.codeQuery().recordCount(), 1);
    // Return on the result grid accepts the dialog with the current row.
    key(f.codeGrid(), Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.RsltYubinNo, QStringLiteral("101-0025"));
    EXPECT_EQ(f.RsltAdrs1, QStringLiteral("東京都千代田区"));
    EXPECT_EQ(f.RsltAdrs2, QStringLiteral("神田佐久間町"));
    // No message was shown along the way.
    EXPECT_TRUE(p.shown().empty());
}

TEST(YubinFind, WalkingDownWithAndWithoutTownLevelAndGoingUp)
{
    PostalHome home;
    ScopedRecordingPrompter p;
    TfYubinFind f;
    f.show();
    // With nothing preset the dialog opens on the address tab at the prefecture level.
    EXPECT_EQ(f.tabs()->tabText(f.tabs()->currentIndex()), QStringLiteral("住所で検索"));
    EXPECT_EQ(f.level(), Level::Prefecture);
    // The sort-order group is shown only at the prefecture level; the walk below hides it.
    EXPECT_TRUE(f.orderGroup()->isVisible());
    // Kana order by default: ｷｮｳﾄﾌ ﾄｳｷｮｳﾄ ﾌｸｼﾏｹﾝ ﾎｯｶｲﾄﾞｳ.
    EXPECT_EQ(names(f.levelQuery(Level::Prefecture), "県名"), (QStringList{"京都府", "東京都", "福島県", "北海道"}));

    // Kana seek moves the list; Enter goes down.
    typeText(f.kanaEdit(), QStringLiteral("ﾄｳ"));
    EXPECT_EQ(current(f.levelQuery(Level::Prefecture), "県名"), QStringLiteral("東京都"));
    // Return in the kana box goes down one level, clears the kana box and shows the path so far in
    // the selection field.
    key(f.kanaEdit(), Qt::Key_Return);
    EXPECT_EQ(f.level(), Level::City);
    EXPECT_FALSE(f.orderGroup()->isVisible());
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("東京都"));
    EXPECT_TRUE(f.kanaEdit()->text().isEmpty());
    EXPECT_EQ(names(f.levelQuery(Level::City), "市区名"), (QStringList{"台東区", "千代田区", "西多摩郡"}));

    // A city without towns and villages goes straight to its town areas; やり直し returns to the city list.
    typeText(f.kanaEdit(), QStringLiteral("ﾀ"));
    // ﾀ seeks 台東区. It has no town level, so Return goes straight from City to Area.
    key(f.kanaEdit(), Qt::Key_Return);
    EXPECT_EQ(f.level(), Level::Area);
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("東京都台東区"));
    EXPECT_EQ(names(f.levelQuery(Level::Area), "町域名"), (QStringList{"以下に掲載がない場合", "上野", "上野公園", "池之端"}));
    // GoUp goes from Area back to City, because no town level was passed on the way down.
    f.GoUp();
    EXPECT_EQ(f.level(), Level::City);
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("東京都"));

    // A district has its own town/village level; Up/Down in the kana box move the list.
    typeText(f.kanaEdit(), QStringLiteral("ﾆ"));
    key(f.kanaEdit(), Qt::Key_Return);
    EXPECT_EQ(f.level(), Level::Town);
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("東京都西多摩郡"));
    EXPECT_EQ(current(f.levelQuery(Level::Town), "町村名"), QStringLiteral("奥多摩町"));
    // Down and Up pressed in the kana box move the current row of the visible list; the kana box
    // keeps the focus.
    key(f.kanaEdit(), Qt::Key_Down);
    EXPECT_EQ(current(f.levelQuery(Level::Town), "町村名"), QStringLiteral("檜原村"));
    key(f.kanaEdit(), Qt::Key_Up);
    EXPECT_EQ(current(f.levelQuery(Level::Town), "町村名"), QStringLiteral("奥多摩町"));
    key(f.kanaEdit(), Qt::Key_Return);
    EXPECT_EQ(f.level(), Level::Area);
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("東京都西多摩郡奥多摩町"));
    // Backspace in the empty kana box goes up to the towns, Escape on the list to the cities.
    key(f.kanaEdit(), Qt::Key_Backspace);
    EXPECT_EQ(f.level(), Level::Town);
    // Escape on the list goes up one level and does not close the dialog, as the visibility check
    // after it shows.
    key(f.levelGrid(Level::Town), Qt::Key_Escape);
    EXPECT_EQ(f.level(), Level::City);
    EXPECT_TRUE(f.isVisible());
    // At the prefecture level the selection field is empty and the order group shows again.
    f.GoUp();
    EXPECT_EQ(f.level(), Level::Prefecture);
    EXPECT_TRUE(f.orderGroup()->isVisible());
    EXPECT_TRUE(f.selectionEdit()->text().isEmpty());

    // Down to a town area and take it; kana typed as hiragana still seeks.
    f.GoDown();   // 東京都 is still current
    typeText(f.kanaEdit(), QStringLiteral("に"));
    // The first Return goes to the towns of 西多摩郡, and the second takes the first town, 奥多摩町, down
    // to its areas.
    key(f.kanaEdit(), Qt::Key_Return);
    key(f.kanaEdit(), Qt::Key_Return);
    typeText(f.kanaEdit(), QStringLiteral("ひか"));
    // At the Area level Return takes the current row and closes the dialog with its code and
    // address.
    key(f.kanaEdit(), Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.RsltYubinNo, QStringLiteral("198-0212"));
    EXPECT_EQ(f.RsltAdrs1, QStringLiteral("東京都西多摩郡奥多摩町"));
    EXPECT_EQ(f.RsltAdrs2, QStringLiteral("氷川"));
    EXPECT_TRUE(p.shown().empty());
}

TEST(YubinFind, PrefectureOrderIsStoredInSystem)
{
    PostalHome home;
    ScopedRecordingPrompter p;
    TfYubinFind f;
    f.show();
    EXPECT_TRUE(f.kanaOrderButton()->isChecked());
    // Clicking region order re-sorts the open prefecture list at once.
    f.regionOrderButton()->click();
    EXPECT_EQ(names(f.levelQuery(Level::Prefecture), "県名"), (QStringList{"北海道", "福島県", "東京都", "京都府"}));
    f.reject();
    // Closing the dialog writes the chosen order as 2 under this system setting of the company
    // database.
    EXPECT_EQ(store::systemValueByName(home.db(), QStringLiteral("住所検索県ソート種別")).toInt(), 2);
    f.show();
    EXPECT_TRUE(f.regionOrderButton()->isChecked());
    // On the next show the stored order is read back, and the list starts on its first row in that
    // order.
    EXPECT_EQ(current(f.levelQuery(Level::Prefecture), "県名"), QStringLiteral("北海道"));
    f.reject();
}

TEST(YubinFind, CitySearch)
{
    PostalHome home;
    ScopedRecordingPrompter p;
    TfYubinFind f;
    f.show();
    // Typed without 市: found, and the walk goes on to its town areas.
    retype(f.cityEdit(), QStringLiteral("郡山"));
    key(f.cityEdit(), Qt::Key_Return);
    // The message names the city with 市 added to the typed text.
    EXPECT_EQ(p.lastText(), QStringLiteral("郡山市 発見"));
    EXPECT_EQ(f.level(), Level::Area);
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("福島県郡山市"));
    f.GoUp();
    EXPECT_EQ(f.level(), Level::City);
    // The prefecture list was moved to the found city's prefecture, so going up shows that
    // prefecture's cities.
    EXPECT_EQ(current(f.levelQuery(Level::Prefecture), "県名"), QStringLiteral("福島県"));
    // With 市 typed it is not doubled; a ward's city is not a city of the dictionary.
    retype(f.cityEdit(), QStringLiteral("千歳市"));
    f.SearchCity();
    EXPECT_EQ(p.lastText(), QStringLiteral("千歳市 発見"));
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("北海道千歳市"));
    // A name two prefectures share: both are listed and each goes down in its own prefecture.
    retype(f.cityEdit(), QStringLiteral("伊達"));
    f.SearchCity();
    EXPECT_EQ(p.lastText(), QStringLiteral("伊達市 発見"));
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("北海道伊達市"));
    // Of the two matches, the one in 北海道 comes first and is the one taken down.
    EXPECT_EQ(current(f.levelQuery(Level::Area), "郵便番号"), QStringLiteral("052-0000"));
    f.GoUp();
    // Going up shows a city list of just the two matches, one from each prefecture.
    EXPECT_EQ(f.levelQuery(Level::City).recordCount(), 2);
    key(f.kanaEdit(), Qt::Key_Down);
    key(f.kanaEdit(), Qt::Key_Return);
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("福島県伊達市"));
    EXPECT_EQ(current(f.levelQuery(Level::Area), "郵便番号"), QStringLiteral("960-0400"));
    // Both names fail: 札幌 is not a city of the fixture dictionary, and 千代田区 gets 市 appended. Each
    // failure returns the walk to the prefecture level.
    for (const char *name : {"札幌", "千代田区"}) {
        retype(f.cityEdit(), QString::fromUtf8(name));
        f.SearchCity();
        EXPECT_TRUE(p.lastText().endsWith(QStringLiteral(" 見つかりません"))) << name;
        EXPECT_EQ(f.level(), Level::Prefecture);
    }
    // Shows the appended 市: it is added whenever the typed name does not end with 市.
    EXPECT_EQ(p.lastText(), QStringLiteral("千代田区市 見つかりません"));
    f.reject();
}

TEST(YubinFind, WalkFromAnAddressTakesTheLongestNames)
{
    PostalHome home;
    ScopedRecordingPrompter p;
    TfYubinFind f;
    struct Case {
        const char *address;
        Level level;
        const char *selection;
        const char *currentName;    // of the visible list
    };
    const Case cases[] = {
        {"東京都西多摩郡奥多摩町川井野１２３", Level::Area, "東京都西多摩郡奥多摩町", "川井野"},
        {"東京都西多摩郡奥多摩町川井１２３", Level::Area, "東京都西多摩郡奥多摩町", "川井"},
        {"東京都台東区上野公園７－２０", Level::Area, "東京都台東区", "上野公園"},
        {"東京都西多摩郡日の出町", Level::Town, "東京都西多摩郡", "奥多摩町"},   // no such town: stays on the towns
        {"東京都新宿区", Level::City, "東京都", "台東区"},                      // no such city: stays on the cities
        {"大阪府大阪市", Level::Prefecture, "", "京都府"},                      // no prefecture: the first row
    };
    // Indexed by the Level value, so this order has to follow the Level enum values from
    // Prefecture to Area.
    const char *column[] = {"県名", "市区名", "町村名", "町域名"};
    for (const Case &c : cases) {
        // An address set before show walks the address tab as far as its names match and then
        // clears FindAdrs.
        f.FindAdrs = QString::fromUtf8(c.address);
        f.show();
        EXPECT_TRUE(f.FindAdrs.isEmpty());
        // Index 1 is the address tab.
        EXPECT_EQ(f.tabs()->currentIndex(), 1);
        EXPECT_EQ(f.level(), c.level) << c.address;
        EXPECT_EQ(f.selectionEdit()->text(), QString::fromUtf8(c.selection)) << c.address;
        EXPECT_EQ(current(f.levelQuery(c.level), column[static_cast<int>(c.level)]), QString::fromUtf8(c.currentName))
            << c.address;
        f.reject();
    }
    EXPECT_TRUE(p.shown().empty());
}

TEST(YubinFind, FuzzySearchDecideAndNeighbourhood)
{
    PostalHome home;
    ScopedRecordingPrompter p;
    TfYubinFind f;
    f.show();
    // Index 2 is the word search tab.
    f.tabs()->setCurrentIndex(2);
    // No words, nothing chosen.
    retype(f.fuzzyEdit(), QStringLiteral("　 "));
    key(f.fuzzyEdit(), Qt::Key_Return);
    EXPECT_EQ(p.lastText(), QStringLiteral("検索する部分住所を入力してください。"));
    // With no result rows, both deciding and showing the neighbourhood say that nothing is chosen.
    f.DecideFuzzy();
    EXPECT_EQ(p.lastText(), QStringLiteral("データが選択されていません"));
    f.ShowNeighbourhood();
    EXPECT_EQ(p.lastText(), QStringLiteral("データが選択されていません"));

    // Two short words separated by a full-width blank: only areas holding both.
    retype(f.fuzzyEdit(), QStringLiteral("上野　東京"));
    key(f.fuzzyEdit(), Qt::Key_Return);
    // Every word must appear in the stored address, so only the two 上野 areas of 東京都 remain.
    EXPECT_EQ(names(f.fuzzyQuery(), "町域名"), (QStringList{"上野", "上野公園"}));
    // Moves to the last row, so the neighbourhood walk below goes to 上野公園.
    f.fuzzyQuery().last();
    // The screenshot is always saved inside the home; MINORI_SHOTS, when set, names a folder for
    // an extra copy.
    f.grab().save(home.file(QStringLiteral("yubin-fuzzy.png")));
    if (qEnvironmentVariableIsSet("MINORI_SHOTS"))
        f.grab().save(qEnvironmentVariable("MINORI_SHOTS") + QStringLiteral("/yubin-fuzzy.png"));

    // 付近を参照 walks the address tab down to the chosen area.
    f.ShowNeighbourhood();
    EXPECT_EQ(f.tabs()->currentIndex(), 1);
    EXPECT_EQ(f.level(), Level::Area);
    EXPECT_EQ(f.selectionEdit()->text(), QStringLiteral("東京都台東区"));
    EXPECT_EQ(current(f.levelQuery(Level::Area), "町域名"), QStringLiteral("上野公園"));
    if (qEnvironmentVariableIsSet("MINORI_SHOTS"))
        f.grab().save(qEnvironmentVariable("MINORI_SHOTS") + QStringLiteral("/yubin-walk.png"));

    f.tabs()->setCurrentIndex(2);
    retype(f.fuzzyEdit(), QStringLiteral("氷川"));
    f.SearchFuzzy();
    // Return on the word-search grid takes the current row and closes the dialog.
    key(f.fuzzyGrid(), Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.RsltYubinNo, QStringLiteral("198-0212"));
    // Three messages: the empty-words prompt and the two "nothing chosen" replies; the searches
    // and the taking of a row added none.
    EXPECT_EQ(p.shown().size(), 3u);
}

TEST(YubinFind, FuzzySearchOnAnOldDictionaryFailsWithAMessage)
{
    PostalHome home;
    {
        // A dictionary of the old layout: no 住所 column and no index.
        store::Database db(store::Session::postalPath());
        // Removes the word-search table and the 住所 column, leaving the code and walk data intact.
        db.exec(QStringLiteral("DROP TABLE mtyoiki_fts"));
        db.exec(QStringLiteral("ALTER TABLE mtyoiki DROP COLUMN 住所"));
        db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    address::closePostalDatabase();
    ScopedRecordingPrompter p;
    TfYubinFind f;
    f.show();
    retype(f.fuzzyEdit(), QStringLiteral("上野"));
    f.SearchFuzzy();
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_EQ(p.shown().front().title, QStringLiteral("エラー"));
    // Only this one message appears, and it points to an old dictionary, not to damage.
    EXPECT_EQ(p.lastText(), QStringLiteral("検索できません。郵便辞書が古い可能性があります。"));
    // The screen stays usable.
    EXPECT_EQ(f.YubinNoToAdrs(QStringLiteral("100-0001")), 1);
    f.WalkFromAddress(QStringLiteral("東京都台東区上野"));
    EXPECT_EQ(f.level(), Level::Area);
    f.reject();
}
