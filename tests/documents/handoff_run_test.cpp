// "CSV出力" and "送り状番号取込" on the label screen's logic: the picked lines written for each
// carrier's software and marked once the user confirms, the tracking numbers read back from
// the issued-data file, and what bad files and unfitting lines leave behind.
#include "dispatch_fixture.h"
#include "documents/carrier_layouts.h"
#include "documents/label_handoff.h"
#include "documents/tracking_numbers.h"
#include "store/custom_number.h"
#include "store/csv_text.h"
#include "store/sjis.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::handoff;
using test::DispatchFixture;

namespace {

QString u(const char16_t *s) { return QString::fromUtf16(s); }

struct Handoff : DispatchFixture {
    LabelDispatch d{db()};
    LabelHandoff h{db(), d};
    QString out = home.file("labels.csv");
    QString in = home.file("issued.csv");

    Handoff()
    {
        customer("00000001", u(u"山田太郎"));
        customer("00000002", u(u"鈴木花子"));
        customer("00000003", u(u"佐藤一郎"));
        d.dateText = QStringLiteral("2026/12/24");
        h.chooseSaveFile = [this](const QString &) { return out; };
        h.chooseOpenFile = [this] { return in; };
    }
    // Three lines of two slips, the first with two labels, all picked.
    void threeLinesPicked()
    {
        line("00000010", "01", "00000001", "00000002", 2);
        line("00000010", "02", "00000001", "00000003", 1);
        line("00000011", "01", "00000002", "00000001", 1);
        d.listFor(LabelMenu::Print);
        for (const char *k : {"0000001001", "0000001002", "0000001101"})
            pick(d, k);
    }
    QList<QStringList> written()
    {
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString text;
        EXPECT_TRUE(sjis::decodeStrict(f.readAll(), &text));
        return csv::parse(text);
    }
    void writeIssued(const QByteArray &bytes)
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A small issued-data file: the format's reference and tracking columns.
    QByteArray issued(const CarrierCsvFormat &f, const QList<std::pair<QString, QString>> &rows)
    {
        QString text = csvRow({f.referenceHeader, f.trackingHeaders.first()});
        for (const auto &[ref, number] : rows)
            text += csvRow({ref, number});
        return sjis::encode(text);
    }
    int stored() { return db().scalar("SELECT COUNT(*) FROM dokurino").toInt(); }
};

} // namespace

TEST(LabelHandoff, ExportWritesThePickedLinesAndMarksThemOnceConfirmed)
{
    Handoff f;
    f.threeLinesPicked();
    f.line("00000011", "02", "00000002", "00000003", 1);   // not picked
    f.d.carrier = Takkyubin;
    const LabelHandoff::ExportResult r = f.h.exportPicked();
    EXPECT_EQ(r.status, LabelHandoff::ExportResult::Marked);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.rows, 3);   // B2 prints the two labels of a line from one row
    const QList<QStringList> rows = f.written();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1][0], QStringLiteral("0000001001"));
    EXPECT_EQ(rows[1][37], QStringLiteral("2"));
    EXPECT_EQ(rows[1][15], u(u"鈴木花子"));
    EXPECT_EQ(rows[1][24], u(u"山田太郎"));
    EXPECT_EQ(rows[1][32], QStringLiteral("10-01"));
    EXPECT_EQ(rows[3][0], QStringLiteral("0000001101"));
    EXPECT_TRUE(f.prompts.lastText().startsWith(u(u"labels.csv を書き出しました（3行、明細3件）")));
    for (const char *k : {"0000001001", "0000001002", "0000001101"}) {
        EXPECT_EQ(f.col(k, "印刷"), QStringLiteral("○")) << k;
        EXPECT_EQ(f.col(k, "発送日"), QStringLiteral("2026-12-24")) << k;
    }
    EXPECT_EQ(f.col("0000001102", "印刷"), QString());
    // Listed as the lines of a print run, without picks.
    EXPECT_EQ(f.d.lines().recordCount(), 3);
    EXPECT_EQ(f.d.pickedCount(), 0);
}

TEST(LabelHandoff, NothingIsMarkedUntilTheUserConfirmsTheFileWasWritten)
{
    Handoff f;
    f.threeLinesPicked();
    f.d.carrier = YuPack;
    f.prompts.answer(false);   // "…を書き出しました" answered Cancel
    const LabelHandoff::ExportResult r = f.h.exportPicked();
    EXPECT_EQ(r.status, LabelHandoff::ExportResult::Written);
    EXPECT_EQ(r.rows, 4);   // ゆうプリR: one row per label
    EXPECT_EQ(f.written().size(), 5);
    EXPECT_EQ(f.col("0000001001", "印刷"), QString());
    EXPECT_EQ(f.d.pickedCount(), 3);

    // Customisation 1: marked, the shipping date left alone.
    f.db().exec("UPDATE mcustom SET カスタムNO=1");
    store::ForgetCustomNumber();
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Marked);
    EXPECT_EQ(f.col("0000001001", "印刷"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001001", "発送日"), QString());
    store::ForgetCustomNumber();
}

TEST(LabelHandoff, ExportRefusesWhatItCannotDo)
{
    Handoff f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.d.listFor(LabelMenu::Print);
    f.d.carrier = Sagawa;
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::NothingPicked);
    EXPECT_EQ(f.prompts.lastText(), u(u"CSV出力する送り状が選択されていません"));
    f.pick(f.d, "0000001001");
    f.d.carrier = Pelican;
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::NoFormat);
    EXPECT_TRUE(f.prompts.lastText().startsWith(u(u"CSV出力できるのは")));
    // No file chosen: nothing written, nothing marked.
    f.d.carrier = Sagawa;
    f.h.chooseSaveFile = [](const QString &) { return QString(); };
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Cancelled);
    EXPECT_FALSE(QFile::exists(f.out));
    EXPECT_EQ(f.col("0000001001", "印刷"), QString());
}

TEST(LabelHandoff, LinesThatDoNotFitAreListedAndNoFileIsWrittenUntilTheUserDecides)
{
    Handoff f;
    // An address longer than e飛伝's three fields, as an older data folder may hold, and a
    // recipient missing from the customer master.
    f.db().exec("UPDATE mtokui SET 住所1=?, 住所2=?, 住所3=? WHERE 得意先CODE='00000003'",
                {QString(16, QChar(u'森')), QString(16, QChar(u'林')), QString(17, QChar(u'木'))});
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.line("00000010", "02", "00000001", "00000003", 1);
    f.line("00000010", "03", "00000001", "00000009", 1);
    f.d.listFor(LabelMenu::Print);
    for (const char *k : {"0000001001", "0000001002", "0000001003"})
        f.pick(f.d, k);
    f.d.carrier = Sagawa;

    f.prompts.answer(false);
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Cancelled);
    const QString shown = f.prompts.lastText();
    EXPECT_TRUE(shown.startsWith(u(u"次の2件はe飛伝のCSVに出力できません"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u(u"伝票No 10-02: お届け先住所がe飛伝の住所欄に収まりません")));
    EXPECT_TRUE(shown.contains(u(u"伝票No 10-03: 顧客マスターが見つかりません（顧客番号=00000009）")));
    EXPECT_EQ(f.prompts.shown().size(), 1u);   // no error box per line
    EXPECT_FALSE(QFile::exists(f.out));

    // Going on writes the line that fits and marks only it; the others stay picked.
    const LabelHandoff::ExportResult r = f.h.exportPicked();
    EXPECT_EQ(r.status, LabelHandoff::ExportResult::Marked);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(f.written().size(), 2);
    EXPECT_EQ(f.col("0000001001", "印刷"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001002", "印刷"), QString());
    EXPECT_EQ(f.col("0000001002", "選択"), QStringLiteral("○"));
}

TEST(LabelHandoff, RoundTripGivesEveryLineItsTrackingNumberAndASecondImportChangesNothing)
{
    for (const int carrier : {Takkyubin, YuPack, Sagawa}) {
        Handoff f;
        const CarrierCsvFormat &fmt = *csvFormatFor(carrier);
        SCOPED_TRACE(fmt.software.toStdString());
        f.threeLinesPicked();
        f.d.carrier = carrier;
        ASSERT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Marked);

        // The issued-data file: the rows as written, each with its number. B2 fills its own
        // 伝票番号 column; the others get the number in a column of its own.
        QList<QStringList> rows = f.written();
        int numberCol = rows[0].indexOf(fmt.trackingHeaders.first());
        if (numberCol < 0) {
            rows[0] << fmt.trackingHeaders.first();
            numberCol = rows[0].size() - 1;
            for (int i = 1; i < rows.size(); ++i)
                rows[i] << QString();
        }
        QString text = csvRow(rows[0]);
        for (int i = 1; i < rows.size(); ++i) {
            rows[i][numberCol] = QStringLiteral("4000-1234-%1").arg(i, 4, 10, QChar(u'0'));
            text += csvRow(rows[i]);
        }
        f.writeIssued(sjis::encode(text));

        const LabelHandoff::ImportResult r = f.h.importNumbers();
        EXPECT_EQ(r.status, LabelHandoff::ImportResult::Stored);
        EXPECT_EQ(r.lines, 3);
        EXPECT_EQ(r.changed, 3);
        EXPECT_EQ(r.notMatched, 0);
        for (const char *k : {"0000001001", "0000001002", "0000001101"})
            EXPECT_FALSE(trackingNumberOf(f.db(), k).isEmpty()) << k;
        // A line of two labels has two numbers where the file has a row per label.
        EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"),
                  fmt.countColumn ? QStringLiteral("400012340001") : QStringLiteral("400012340001 400012340002"));
        const QHash<QString, QStringList> slip = trackingNumbers(f.db(), "00000010");
        EXPECT_EQ(slip.size(), 2);
        EXPECT_TRUE(trackingNumbers(f.db(), "00000011").contains("0000001101"));

        const int before = f.stored();
        const LabelHandoff::ImportResult again = f.h.importNumbers();
        EXPECT_EQ(again.status, LabelHandoff::ImportResult::Stored);
        EXPECT_EQ(again.changed, 0);
        EXPECT_EQ(f.stored(), before);
    }
}

TEST(LabelHandoff, BadIssuedFilesAreRefusedWithTheirReasonAndStoreNothing)
{
    Handoff f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    const CarrierCsvFormat &b2 = *csvFormatFor(Takkyubin);
    struct Case {
        QByteArray bytes;
        const char16_t *start;
    };
    const Case cases[] = {
        {(csvRow({b2.referenceHeader, b2.trackingHeaders.first()}) + csvRow({"0000001001", "400012340001"})).toUtf8(),
         u"ファイルの文字コードがUTF-8です"},
        {sjis::encode(u(u"得意先CODE,得意先名\r\n00000001,山田\r\n")), u"送り状番号のファイルではありません"},
        {QByteArray("\x82\xA0\x82", 3), u"ファイルをShift-JIS（CP932）として読めません"},
        {f.issued(b2, {{"0000009901", "400012340001"}}), u"取り込める送り状番号がありません（B2クラウド）\r2行目: 0000009901 に当たる明細がありません"},
        {f.issued(b2, {{"0000001001", ""}}), u"取り込める送り状番号がありません"},
    };
    for (const Case &c : cases) {
        f.prompts.clear();
        f.writeIssued(c.bytes);
        EXPECT_EQ(f.h.importNumbers().status, LabelHandoff::ImportResult::Refused);
        EXPECT_TRUE(f.prompts.lastText().startsWith(u(c.start)) || f.prompts.lastText().contains(u(c.start)))
            << f.prompts.lastText().toStdString();
        EXPECT_EQ(f.prompts.shown().back().title, u(u"エラー"));
        EXPECT_EQ(f.stored(), 0);
    }
}

TEST(LabelHandoff, UnmatchedAndDuplicatedRowsAreListedAndTheUserDecides)
{
    Handoff f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.line("00000010", "02", "00000001", "00000003", 1);
    const CarrierCsvFormat &yu = *csvFormatFor(YuPack);
    f.writeIssued(f.issued(yu, {{"0000001001", "111122223333"},
                                {"0000009901", "111122224444"},   // no such line
                                {"0000001001", "111122223333"},   // the same row again
                                {"0000001002", "111122223333"},   // another line's number
                                {"1002", "5555-6666-7777"}}));    // leading zeros lost in a spreadsheet
    f.prompts.answer(false);
    EXPECT_EQ(f.h.importNumbers().status, LabelHandoff::ImportResult::Cancelled);
    const QString shown = f.prompts.lastText();
    EXPECT_TRUE(shown.startsWith(u(u"次の3行は明細と照合できないため取り込みません"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u(u"3行目: 0000009901 に当たる明細がありません")));
    EXPECT_TRUE(shown.contains(u(u"4行目: 0000001001 の送り状番号 111122223333 が重複しています")));
    EXPECT_TRUE(shown.contains(u(u"5行目: 送り状番号 111122223333 は別の明細 0000001001 のものです")));
    EXPECT_TRUE(shown.endsWith(u(u"照合できた明細2件の送り状番号を取り込みますか")));
    EXPECT_EQ(f.stored(), 0);

    const LabelHandoff::ImportResult r = f.h.importNumbers();
    EXPECT_EQ(r.status, LabelHandoff::ImportResult::Stored);
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QStringLiteral("111122223333"));
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001002"), QStringLiteral("555566667777"));
    EXPECT_EQ(f.stored(), 2);
}

TEST(LabelHandoff, ANewFileForALineReplacesItsNumbers)
{
    Handoff f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    const CarrierCsvFormat &sg = *csvFormatFor(Sagawa);
    f.writeIssued(f.issued(sg, {{"0000001001", "111122223333"}}));
    EXPECT_EQ(f.h.importNumbers().changed, 1);
    // The label was issued again under a new number.
    f.writeIssued(f.issued(sg, {{"0000001001", "999988887777"}}));
    EXPECT_EQ(f.h.importNumbers().changed, 1);
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QStringLiteral("999988887777"));
    EXPECT_EQ(f.stored(), 1);
}

TEST(LabelHandoff, ADataFolderFromBeforeTrackingNumbersOpensWithEveryRowAndGetsTheTable)
{
    DispatchFixture f;
    for (const char *c : {"00000001", "00000002", "00000003"})
        f.customer(c, u(u"山田太郎"));
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.db().exec("DROP TABLE dokurino");   // as an earlier build made it
    const int customers = f.db().scalar("SELECT COUNT(*) FROM mtokui").toInt();
    store::Session::close();
    store::Session::openExisting(f.home.path());
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM djumei").toInt(), 1);
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM mtokui").toInt(), customers);
    EXPECT_TRUE(f.db().tableExists("dokurino"));
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QString());
}
