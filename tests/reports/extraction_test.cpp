// The orderer extraction: who is picked for a period (mail addresses, bounds, chosen products
// with any code), their totals and last order dates, the ticks by keys and in bulk kept across
// a restart, the messages of its commands, the printed list, the CSV file, and the customer
// documents reached through their hooks.
#include "../print/print_fixture.h"
#include "common/customer_documents.h"
#include "common/not_built.h"
#include "common/prompter.h"
#include "common/tf_list.h"
#include "modal_script.h"
#include "print/print_db_list.h"
#include "reports/orderer_extraction.h"
#include "reports/tf_tyumonnusi_sel.h"
#include "reports/tf_tyumonnusi_sel_syohin.h"
#include "store/sjis.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }
QVariant null() { return QVariant(); }

// Customers C1 to C4 (C2 with a mail address, C3 with an empty one), slips in and around the
// period 2026-01-01 to 2026-06-30, lines of the products A'1 (a quote in its code) and B2.
void seed(store::Database &db)
{
    db.exec(u8("INSERT INTO mbunrui (分類CODE, 分類名) VALUES ('01', '個人'), ('02', '法人')"));
    struct Customer {
        const char *code, *name, *reading;
        QVariant mail, cls;
    };
    const Customer customers[] = {
        {"00000001", "山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", null(), u8("01")},
        {"00000002", "佐藤　花子", "ｻﾄｳ ﾊﾅｺ", u8("hanako@example.jp"), u8("01")},
        {"00000003", "鈴木　一郎", "ｽｽﾞｷ ｲﾁﾛｳ", u8(""), null()},
        {"00000004", "\"青空\"商店", "ｱｵｿﾞﾗｼｮｳﾃﾝ", null(), u8("")},
    };
    for (const Customer &c : customers)
        db.exec(u8("INSERT INTO mtokui (得意先CODE, 得意先名, フリガナ, E_MAIL, 分類CODE, 分類名, 敬称, 電話番号, 郵便番号, 住所1, "
                   "住所2, 住所3) VALUES (?, ?, ?, ?, ?, ?, '様', '03-1111-2222', '100-0001', '東京都千代田区', '千代田1-1', ?)"),
                {u8(c.code), u8(c.name), u8(c.reading), c.mail, c.cls, c.cls.toString() == u8("01") ? u8("個人") : QString(),
                 QString::fromUtf8(c.code) == u8("00000001") ? QVariant(u8("ハイツ101")) : null()});
    struct Slip {
        const char *no, *customer, *date;
        qint64 billed;
    };
    const Slip slips[] = {
        {"00000011", "00000001", "2026-01-01", 1000},   // on the first day
        {"00000012", "00000001", "2026-07-15", 5000},   // after the period: only its date counts
        {"00000013", "00000002", "2026-06-30", 2000},   // on the last day
        {"00000014", "00000003", "2025-12-31", 700},    // before the period
        {"00000015", "00000003", "2026-03-01", 300},
        {"00000016", "00000004", "2026-02-02", 400},
        {"00000017", "00000009", "2026-02-03", 900},    // an orderer no longer in the customers
    };
    for (const Slip &s : slips)
        db.exec(u8("INSERT INTO djuden (伝票No, 得意先CODE, 日付, 請求金額) VALUES (?, ?, ?, ?)"),
                {u8(s.no), u8(s.customer), u8(s.date), s.billed});
    struct Line {
        const char *slip, *product;
        qint64 amount;
    };
    const Line lines[] = {{"00000011", "A'1", 600}, {"00000011", "B2", 400}, {"00000012", "A'1", 5000},
                          {"00000013", "B2", 2000},  {"00000015", "B2", 300},  {"00000016", "A'1", 400},
                          {"00000014", "A'1", 700}};
    int n = 0;
    for (const Line &l : lines)
        db.exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 品番, 金額, 日付, 得意先CODE) "
                   "SELECT ?||'0'||?, 伝票No, ?, ?, ?, 日付, 得意先CODE FROM djuden WHERE 伝票No=?"),
                {u8(l.slip), ++n, n, u8(l.product), l.amount, u8(l.slip)});
    db.exec(u8("INSERT INTO msyohin (品番, 品名) VALUES ('A''1', '特選りんご'), ('B2', 'みかん')"));
}

struct Row {
    QString code;
    qint64 total;
    QString last;
    bool operator==(const Row &o) const = default;
};
void PrintTo(const Row &r, std::ostream *os) { *os << r.code.toStdString() << " " << r.total << " " << r.last.toStdString(); }

QList<Row> rows(store::Database &db)
{
    QList<Row> out;
    store::Statement st = db.prepare(u8("SELECT 得意先CODE, 期間注文合計, 最終注文日 FROM TTYUMONSUM ORDER BY 得意先CODE"));
    while (st.step())
        out << Row{st.value(0).toString(), st.value(1).toLongLong(), st.value(2).toString()};
    return out;
}

QStringList listed(store::Dataset &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(u8("得意先CODE")).asString();
    return out;
}

extraction::Settings period(bool noMail, bool byProduct)
{
    return {QDate(2026, 1, 1), QDate(2026, 6, 30), noMail, byProduct};
}

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

// Keeps the hooks of the process as they were.
struct SavedHooks {
    CustomerDocuments saved = customerDocuments();
    ~SavedHooks() { customerDocuments() = saved; }
};

} // namespace

TEST(OrdererExtraction, PicksTheOrderersOfThePeriodWithTheirTotalsAndLastDates)
{
    TempHome home;
    seed(home.db());
    struct Case {
        const char *what;
        bool noMail, byProduct;
        QList<Row> expected;
    };
    const Case cases[] = {
        // All products: both ends of the period count, the last order date is of all slips.
        {"all", false, false,
         {{u8("00000001"), 1000, u8("2026-07-15")}, {u8("00000002"), 2000, u8("2026-06-30")},
          {u8("00000003"), 300, u8("2026-03-01")}, {u8("00000004"), 400, u8("2026-02-02")}}},
        // Without mail addresses: an empty address is no address.
        {"no mail", true, false,
         {{u8("00000001"), 1000, u8("2026-07-15")}, {u8("00000003"), 300, u8("2026-03-01")},
          {u8("00000004"), 400, u8("2026-02-02")}}},
        // The buyers of A'1 within the period, their last date within it.
        {"A'1", false, true, {{u8("00000001"), 600, u8("2026-01-01")}, {u8("00000004"), 400, u8("2026-02-02")}}},
    };
    home.db().exec(u8("UPDATE msyohin SET 顧客抽出='○' WHERE 品番='A''1'"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int n = extraction::extract(home.db(), period(c.noMail, c.byProduct));
        EXPECT_EQ(rows(home.db()), c.expected);
        EXPECT_EQ(n, c.expected.size());
    }
    // Both chosen products: every line of the period counts.
    home.db().exec(u8("UPDATE msyohin SET 顧客抽出='○'"));
    extraction::extract(home.db(), period(false, true));
    EXPECT_EQ(rows(home.db()), (QList<Row>{{u8("00000001"), 1000, u8("2026-01-01")},
                                           {u8("00000002"), 2000, u8("2026-06-30")},
                                           {u8("00000003"), 300, u8("2026-03-01")},
                                           {u8("00000004"), 400, u8("2026-02-02")}}));
}

TEST(OrdererExtraction, ScreenRunsTicksAndKeepsEverythingAcrossARestart)
{
    TempHome home;
    seed(home.db());
    ScopedRecordingPrompter prompts;
    {
        TfTyumonnusiSel screen;
        screen.show();
        screen.fromEdit()->setDate(QDate(2026, 1, 1));
        screen.toEdit()->setDate(QDate(2026, 6, 30));
        screen.noMailCheck()->setChecked(true);
        ASSERT_TRUE(screen.extract());
        EXPECT_EQ(prompts.texts(), QStringList({u8("集計開始\r全ての商品を購入した注文主"), u8("OK")}));
        // Amount order first.
        EXPECT_EQ(listed(screen.list()), QStringList({u8("00000001"), u8("00000004"), u8("00000003")}));
        EXPECT_EQ(screen.countLabel()->text(), u8("件数=3"));
        EXPECT_EQ(screen.tickedLabel()->text(), u8("選択件数=0"));
        // Enter ticks and moves on; Shift+Down ticks the row it leaves; Enter again unticks.
        screen.grid()->setFocus();
        screen.list().first();
        key(screen.grid(), Qt::Key_Return);
        EXPECT_EQ(screen.list().recNo(), 2);
        key(screen.grid(), Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(screen.list().recNo(), 3);
        EXPECT_EQ(screen.tickedLabel()->text(), u8("選択件数=2"));
        key(screen.grid(), Qt::Key_Up, Qt::ShiftModifier);   // ticks 00000003, moves up
        key(screen.grid(), Qt::Key_Return);                   // unticks 00000004
        EXPECT_EQ(screen.tickedLabel()->text(), u8("選択件数=2"));
        screen.showTickedChoice()->click();
        EXPECT_EQ(listed(screen.list()), QStringList({u8("00000001"), u8("00000003")}));
        screen.orderChoice(extraction::Order::Reading)->click();
        EXPECT_EQ(listed(screen.list()), QStringList({u8("00000003"), u8("00000001")}));   // ｽ before ﾔ
        screen.showAllChoice()->click();
        screen.orderChoice(extraction::Order::Code)->click();
        EXPECT_EQ(listed(screen.list()), QStringList({u8("00000001"), u8("00000003"), u8("00000004")}));
        screen.reject();
    }
    // A restart: the data folder closed and opened again.
    const QString folder = home.path();
    store::Session::close();
    store::Session::open(folder);
    {
        TfTyumonnusiSel screen;
        screen.show();
        EXPECT_EQ(screen.fromEdit()->date(), QDate(2026, 1, 1));
        EXPECT_EQ(screen.toEdit()->date(), QDate(2026, 6, 30));
        EXPECT_TRUE(screen.noMailCheck()->isChecked());
        EXPECT_FALSE(screen.byProductCheck()->isChecked());
        EXPECT_EQ(screen.countLabel()->text(), u8("件数=3"));
        EXPECT_EQ(screen.tickedLabel()->text(), u8("選択件数=2"));
        EXPECT_EQ(extraction::tickedCodes(home.db(), extraction::Order::Code),
                  QStringList({u8("00000001"), u8("00000003")}));
        screen.reject();
    }
}

TEST(OrdererExtraction, BulkTicksAddToThoseThereAndBlankClassesCountAsNone)
{
    TempHome home;
    seed(home.db());
    extraction::extract(home.db(), period(false, false));
    ScopedRecordingPrompter prompts;
    TfTyumonnusiSel screen;
    screen.show();
    screen.orderChoice(extraction::Order::Code)->click();
    screen.list().setRecNo(2);   // 00000002
    screen.toggleCurrent();
    // "分類なし": the null and the empty classification alike.
    screen.tickWithoutClass();
    EXPECT_EQ(extraction::tickedCodes(home.db(), extraction::Order::Code),
              QStringList({u8("00000002"), u8("00000003"), u8("00000004")}));
    // "分類選択" adds the customers of 01, picked in the record picker.
    auto script = ModalScript::answer("分類選択", ModalScript::dialogOf("minori::TfList"), [](QWidget *w) {
        static_cast<TfList *>(w)->query()->first();
        static_cast<TfList *>(w)->okButton()->click();
    });
    screen.tickClass();
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(prompts.lastText(), u8("分類=01(個人) の顧客を追加選択します"));
    EXPECT_EQ(screen.tickedLabel()->text(), u8("選択件数=4"));
    // "全解除" cancelled changes nothing; answered, it clears every tick.
    prompts.answer(false);
    screen.tickAll(false);
    EXPECT_EQ(extraction::tickedCount(home.db()), 4);
    screen.tickAll(false);
    EXPECT_EQ(prompts.lastText(), u8("注文主の全データの選択を解除"));
    EXPECT_EQ(screen.tickedLabel()->text(), u8("選択件数=0"));
    // Outputs with nothing ticked are told so and do nothing.
    prompts.clear();
    EXPECT_FALSE(screen.printList());
    EXPECT_FALSE(screen.exportCsv());
    EXPECT_EQ(prompts.texts(), QStringList({u8("データが選択されていません"), u8("データが選択されていません")}));
    // "集計消去" empties the list; ticking an empty list is told.
    screen.clearExtraction();
    EXPECT_EQ(screen.countLabel()->text(), u8("件数=0"));
    prompts.clear();
    EXPECT_FALSE(screen.toggleCurrent());
    EXPECT_EQ(prompts.lastText(), u8("データがありません"));
    screen.reject();
}

TEST(OrdererExtraction, ProductExtractionNeedsATickedProductAndKeepsTheOldListOtherwise)
{
    TempHome home;
    seed(home.db());
    extraction::extract(home.db(), period(false, false));
    ScopedRecordingPrompter prompts;
    extraction::storeSettings(home.db(), period(false, false));
    TfTyumonnusiSel screen;
    screen.show();
    screen.byProductCheck()->setChecked(true);
    EXPECT_FALSE(screen.extract());
    EXPECT_EQ(prompts.texts(), QStringList({u8("集計開始\r特定の商品を購入した注文主"), u8("商品が選択されていません")}));
    EXPECT_EQ(prompts.shown().back().kind, PromptKind::Error);
    EXPECT_EQ(extraction::rowCount(home.db()), 4);
    EXPECT_FALSE(extraction::readSettings(home.db()).byProduct);   // nothing stored either

    // A period ending before it begins is refused before anything is asked or changed.
    prompts.clear();
    screen.byProductCheck()->setChecked(false);
    screen.fromEdit()->setDate(QDate(2026, 7, 1));
    EXPECT_FALSE(screen.extract());
    EXPECT_EQ(prompts.texts(), QStringList({u8("注文集計期間の終わりが始めより前です")}));
    EXPECT_EQ(extraction::rowCount(home.db()), 4);
    screen.fromEdit()->setDate(QDate(2026, 1, 1));
    screen.byProductCheck()->setChecked(true);

    // The product choice: Enter ticks the current product, the count follows.
    TfTyumonnusiSelSyohin &choice = screen.productChoice();
    choice.show();
    EXPECT_EQ(choice.countLabel()->text(), u8("選択件数=0"));
    choice.products().first();   // A'1
    key(choice.grid(), Qt::Key_Return);
    EXPECT_EQ(choice.countLabel()->text(), u8("選択件数=1"));
    choice.reject();
    prompts.clear();
    ASSERT_TRUE(screen.extract());
    EXPECT_EQ(listed(screen.list()), QStringList({u8("00000001"), u8("00000004")}));
    EXPECT_TRUE(extraction::readSettings(home.db()).byProduct);
    screen.reject();
}

TEST(OrdererExtraction, CsvIsQuotedCodePage932WithCrLfAndNeverLeftHalfWritten)
{
    TempHome home;
    seed(home.db());
    extraction::extract(home.db(), period(false, false));
    home.db().exec(u8("UPDATE TTYUMONSUM SET 選択='○' WHERE 得意先CODE IN ('00000001', '00000004', '00000003')"));
    // A ticked customer deleted since the extraction is in no output.
    home.db().exec(u8("DELETE FROM mtokui WHERE 得意先CODE='00000003'"));
    ScopedRecordingPrompter prompts;
    TfTyumonnusiSel screen;
    screen.show();
    screen.orderChoice(extraction::Order::Code)->click();
    const QString path = home.file(u8("抽出.csv"));
    ASSERT_TRUE(screen.exportCsvTo(path));
    EXPECT_EQ(prompts.lastText(), u8("OK"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString expected =
        u8("\"00000001\",\"01\",\"山田　太郎\",\"ﾔﾏﾀﾞ ﾀﾛｳ\",\"様\",\"03-1111-2222\",\"100-0001\",\"東京都千代田区\",\"千代田1-1\","
           "\"ハイツ101\",\"東京都千代田区千代田1-1ハイツ101\"\r\n"
           "\"00000004\",\"\",\"\"\"青空\"\"商店\",\"ｱｵｿﾞﾗｼｮｳﾃﾝ\",\"様\",\"03-1111-2222\",\"100-0001\",\"東京都千代田区\","
           "\"千代田1-1\",\"\",\"東京都千代田区千代田1-1\"\r\n");
    EXPECT_EQ(bytes, sjis::encode(expected));
    EXPECT_EQ(sjis::decode(bytes), expected);
    EXPECT_EQ(bytes.count("\r\n"), 2);

    // A file that cannot be written: the message, and nothing under the name.
    prompts.clear();
    const QString missing = home.file(u8("no-such-folder/抽出.csv"));
    EXPECT_FALSE(screen.exportCsvTo(missing));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().kind, PromptKind::Error);
    EXPECT_TRUE(prompts.lastText().startsWith(u8("ファイルをオープンできません"))) << prompts.lastText().toStdString();
    EXPECT_FALSE(QFile::exists(missing));
    // Over an existing file that cannot be replaced (a folder of that name): it stays.
    QDir(home.path()).mkdir(u8("taken.csv"));
    EXPECT_FALSE(screen.exportCsvTo(home.file(u8("taken.csv"))));
    EXPECT_TRUE(QFileInfo(home.file(u8("taken.csv"))).isDir());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList({u8("抽出.csv")}));
    screen.reject();
}

TEST(OrdererExtraction, ListPrintShowsThePeriodAndWholeAddresses)
{
    TempHome home;
    seed(home.db());
    extraction::storeSettings(home.db(), period(false, false));
    extraction::extract(home.db(), period(false, false));
    home.db().exec(u8("UPDATE TTYUMONSUM SET 選択='○' WHERE 得意先CODE IN ('00000001', '00000002')"));
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    TfTyumonnusiSel screen;
    screen.show();
    ASSERT_TRUE(screen.printList());
    EXPECT_EQ(prompts.texts().first(), u8("選択中の　2件 を印刷します"));
    EXPECT_EQ(jobs.specs.last().layoutName, u8("A4横"));
    const auto pages = test::linesByPage(*jobs.log);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages[0].values();
    EXPECT_TRUE(lines.first().startsWith(u8("注文主抽出   注文集計期間 2026/01/01～2026/06/30    印刷日 "))) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().endsWith(u8("1/1")));
    const QString all = lines.join(u'|');
    // Amount order: 佐藤 (2,000) before 山田 (1,000); an address without its third line is whole.
    EXPECT_LT(all.indexOf(u8("佐藤")), all.indexOf(u8("山田")));
    EXPECT_TRUE(all.contains(u8("東京都千代田区千代田1-1ハイツ101"))) << all.toStdString();
    EXPECT_TRUE(all.contains(u8("東京都千代田区千代田1-1"))) << all.toStdString();
    screen.reject();
}

TEST(OrdererExtraction, DocumentsGoThroughTheirHooksAndStayGreyedWithoutThem)
{
    TempHome home;
    seed(home.db());
    extraction::extract(home.db(), period(false, false));
    SavedHooks keep;
    customerDocuments() = CustomerDocuments{};
    ScopedRecordingPrompter prompts;
    {
        TfTyumonnusiSel screen;
        screen.show();
        for (const char *c : {"葉書印刷", "宛名印刷", "窓封筒宛名1", "窓封筒宛名2", "注文履歴", "履歴自動"}) {
            EXPECT_FALSE(screen.button(u8(c))->isEnabled()) << c;
            EXPECT_EQ(screen.button(u8(c))->toolTip(), NotBuiltText(u8(c)));
        }
        EXPECT_FALSE(screen.printPostcards());
        EXPECT_TRUE(prompts.shown().empty());
        screen.reject();
    }
    QStringList calls;
    customerDocuments().postcard = [&](QWidget *, const QString &code) {
        calls << u8("postcard ") + code;
        return true;
    };
    customerDocuments().addressLabels = [&](QWidget *, const QStringList &codes) {
        calls << u8("labels ") + codes.join(u' ');
        return true;
    };
    customerDocuments().coverLetter = [&](QWidget *, const QString &code, bool withMessage) {
        calls << u8("letter ") + code + (withMessage ? u8(" +") : u8(" -"));
        return true;
    };
    customerDocuments().historyScreen = [&](QWidget *parent, const QString &code) {
        calls << u8("history ") + code + (parent->isVisible() ? u8(" shown") : u8(" hidden"));
    };
    customerDocuments().historyAutoPrint = [&](QWidget *) { calls << u8("auto"); };
    TfTyumonnusiSel screen;
    screen.show();
    for (const char *c : {"葉書印刷", "宛名印刷", "窓封筒宛名1", "窓封筒宛名2", "注文履歴", "履歴自動"})
        EXPECT_TRUE(screen.button(u8(c))->isEnabled()) << c;
    home.db().exec(u8("UPDATE TTYUMONSUM SET 選択='○' WHERE 得意先CODE IN ('00000001', '00000002')"));
    screen.rebuildList();   // amount order: 00000002 (2,000), 00000001 (1,000)
    EXPECT_TRUE(screen.printPostcards());
    EXPECT_TRUE(screen.printAddressLabels());
    EXPECT_TRUE(screen.printCoverLetters(true));
    EXPECT_TRUE(screen.printCoverLetters(false));
    screen.list().first();
    screen.openHistory();
    screen.openHistoryAuto();
    EXPECT_EQ(calls, QStringList({u8("postcard 00000002"), u8("postcard 00000001"), u8("labels 00000002 00000001"),
                                  u8("letter 00000002 +"), u8("letter 00000001 +"), u8("letter 00000002 -"),
                                  u8("letter 00000001 -"), u8("history 00000002 hidden"), u8("auto")}));
    EXPECT_EQ(prompts.texts(),
              QStringList({u8("選択中の　2件 の葉書を印刷します"), u8("OK"),
                           u8("選択中の　2件 の窓付封筒用の宛名を印刷します(通信文付)"), u8("OK"),
                           u8("選択中の　2件 の窓付封筒用の宛名を印刷します(通信文なし)"), u8("OK")}));
    EXPECT_TRUE(screen.isVisible());
    // A postcard that did not go out stops the run without "OK".
    prompts.clear();
    calls.clear();
    customerDocuments().postcard = [&](QWidget *, const QString &code) {
        calls << code;
        return false;
    };
    EXPECT_FALSE(screen.printPostcards());
    EXPECT_EQ(calls, QStringList({u8("00000002")}));
    EXPECT_EQ(prompts.texts(), QStringList({u8("選択中の　2件 の葉書を印刷します")}));
    screen.reject();
}

TEST(OrdererExtraction, AFailedRunLeavesTheLastExtractionAndLongTextsAreCutOnlyInTheList)
{
    TempHome home;
    seed(home.db());
    // A name of 15 full-width characters (30 bytes) and one with a character code page 932 lacks.
    home.db().exec(u8("UPDATE mtokui SET 得意先名='一二三四五六七八九十一二三四五' WHERE 得意先CODE='00000001'"));
    home.db().exec(u8("UPDATE mtokui SET 得意先名='𠮷野家' WHERE 得意先CODE='00000003'"));
    extraction::extract(home.db(), period(false, false));
    home.db().exec(u8("UPDATE TTYUMONSUM SET 選択='○'"));
    EXPECT_EQ(home.db().scalar(u8("SELECT 得意先名 FROM TTYUMONSUM WHERE 得意先CODE='00000001'")).toString(),
              u8("一二三四五六七八九十一二"));   // 24 bytes
    const QList<Row> before = rows(home.db());

    // A run that fails part-way (here on the fourth row written) changes nothing.
    home.db().exec(u8("CREATE TEMP TRIGGER refuse BEFORE INSERT ON TTYUMONSUM WHEN NEW.得意先CODE='00000004' "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(extraction::extract(home.db(), period(true, false)), std::exception);
    EXPECT_EQ(rows(home.db()), before);
    EXPECT_EQ(extraction::tickedCount(home.db()), 4);
    home.db().exec(u8("DROP TRIGGER refuse"));

    // The file has the whole name; the customer whose name went as "？" is named once.
    ScopedRecordingPrompter prompts;
    TfTyumonnusiSel screen;
    screen.show();
    screen.orderChoice(extraction::Order::Code)->click();
    const QString path = home.file(u8("all.csv"));
    ASSERT_TRUE(screen.exportCsvTo(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = sjis::decode(f.readAll());
    EXPECT_TRUE(text.contains(u8("\"一二三四五六七八九十一二三四五\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(u8("\"？野家\""))) << text.toStdString();
    EXPECT_EQ(prompts.lastText(), u8("OK\rシフトJISにない文字を「？」として書き出した顧客が 1 件あります\r00000003"));
    screen.reject();
}
