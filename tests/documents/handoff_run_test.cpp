// "CSV出力" and "送り状番号取込" on the label screen's logic: the picked lines written for each
// carrier's software and marked once the user confirms, the tracking numbers read back from
// the issued-data file, and what bad files and unfitting lines leave behind.
#include "dispatch_fixture.h"
#include "documents/carrier_layouts.h"
#include "documents/label_handoff.h"
#include "documents/tracking_numbers.h"
#include "store/carrier_codes.h"
#include "store/custom_number.h"
#include "store/gift_columns.h"
#include "store/csv_text.h"
#include "store/sjis.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <csignal>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace minori;
using namespace minori::handoff;
using test::DispatchFixture;

namespace {

// Builds a QString from a UTF-16 literal, so the Japanese names and messages below compare
// character for character with what the code under test produces.
QString u(const char16_t *s) { return QString::fromUtf16(s); }

// Wires a LabelDispatch and a LabelHandoff to the same database. Both file dialogs are replaced by
// lambdas that return fixed paths in the home folder, so an export or import runs without any user
// interaction. Members are built in declaration order, so d exists before h takes a reference to
// it.
struct Handoff : DispatchFixture {
    LabelDispatch d{db()};
    LabelHandoff h{db(), d};
    // The save dialog returns this path when it is called, not when it is set up, so a test can
    // assign another path to out before exporting.
    QString out = home.file("labels.csv");
    QString in = home.file("issued.csv");

    Handoff()
    {
        // Only customers 00000001 to 00000003 exist. Lines that name 00000009 therefore find no
        // customer master.
        customer("00000001", u(u"山田太郎"));
        customer("00000002", u(u"鈴木花子"));
        customer("00000003", u(u"佐藤一郎"));
        // Given in slash form. The marked lines get 発送日 stored as 2026-12-24, and lines with no
        // planned date of their own write it out as 2026/12/24.
        d.dateText = QStringLiteral("2026/12/24");
        // Non-empty contract codes let B2クラウド and e飛伝 exports pass their settings check. The
        // missing-settings test clears all three again.
        setCodes(QStringLiteral("026312345601"), QStringLiteral("01"), QStringLiteral("123456789012"));
        // Captures this, so each call reads the current value of out.
        h.chooseSaveFile = [this](const QString &) { return out; };
        h.chooseOpenFile = [this] { return in; };
    }
    // Three lines of two slips, the first with two labels, all picked.
    void threeLinesPicked()
    {
        // Arguments are slip, row, sender, recipient and label count. The line key is slip plus
        // row, so slip 00000010 row 01 becomes 0000001001. This line has two labels; the other two
        // have one.
        line("00000010", "01", "00000001", "00000002", 2);
        line("00000010", "02", "00000001", "00000003", 1);
        line("00000011", "01", "00000002", "00000001", 1);
        // The lines are listed for printing first, and then the keys are picked from that list.
        d.listFor(LabelMenu::Print);
        for (const char *k : {"0000001001", "0000001002", "0000001101"})
            pick(d, k);
    }
    // Reads the export back. The file must decode as strict Shift_JIS, otherwise the check fails.
    // Row 0 is the header.
    QList<QStringList> written()
    {
        QFile f(out);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString text;
        EXPECT_TRUE(sjis::decodeStrict(f.readAll(), &text));
        return csv::parse(text);
    }
    void writeIssued(const QByteArray &bytes)
    {
        QFile f(in);
        // Truncate makes a shorter file fully replace the previous case's bytes when the fixture
        // is reused.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A small issued-data file: the format's reference and tracking columns.
    QByteArray issued(const CarrierCsvFormat &f, const QList<std::pair<QString, QString>> &rows)
    {
        // Only two columns are written: the format's reference header and its first tracking
        // header. That is the least an import has to recognise.
        QString text = csvRow({f.referenceHeader, f.trackingHeaders.first()});
        for (const auto &[ref, number] : rows)
            text += csvRow({ref, number});
        return sjis::encode(text);
    }
    // Counts the stored tracking-number rows. Refused or cancelled imports must leave this at 0,
    // and importing the same file again must not raise it.
    int stored() { return db().scalar("SELECT COUNT(*) FROM dokurino").toInt(); }
    void setCodes(const QString &b2Customer, const QString &b2Freight, const QString &hiden)
    {
        // Column names come from the carrier-code constants. The values are bound as parameters,
        // so empty strings are stored as given.
        db().exec(QStringLiteral("UPDATE system SET %1=?, %2=?, %3=?")
                      .arg(store::carrier_codes::kB2CustomerCode, store::carrier_codes::kB2FreightNumber,
                           store::carrier_codes::kHidenCustomerCode),
                  {b2Customer, b2Freight, hiden});
    }
    // Lists the lines waiting for labels and picks these.
    void pickLines(std::initializer_list<const char *> keys)
    {
        d.listFor(LabelMenu::Print);
        for (const char *k : keys)
            pick(d, k);
    }
    // The slip's header, paid by the kind given.
    void slip(const QString &no, const QString &orderer, const QString &kind, int billed, int tax)
    {
        // Every slip gets 入金種別code 4, whatever kind it is. So only 入金種別名 and the amounts tell a
        // 代金引換 slip from a 郵便振替 one.
        db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 請求金額, 消費税, 入金種別code, 入金種別名) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {no, orderer, billed, tax, QStringLiteral("4"), kind});
    }
};

} // namespace

TEST(LabelHandoff, ExportWritesThePickedLinesAndMarksThemOnceConfirmed)
{
    Handoff f;
    f.threeLinesPicked();
    // Added after the list was made and never picked, so the export must leave it unmarked.
    f.line("00000011", "02", "00000002", "00000003", 1);   // not picked
    f.d.carrier = Takkyubin;
    // With no answer queued, the confirmation after writing goes ahead, so the picked lines are
    // marked.
    const LabelHandoff::ExportResult r = f.h.exportPicked();
    EXPECT_EQ(r.status, LabelHandoff::ExportResult::Marked);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.rows, 3);   // B2 prints the two labels of a line from one row
    const QList<QStringList> rows = f.written();
    // Four rows: the header plus one per line.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1][0], QStringLiteral("0000001001"));
    // Column 37 is the label count, 15 the recipient, 24 the sender (customer 00000001). Column 32
    // writes slip 00000010 row 01 as 10-01.
    EXPECT_EQ(rows[1][37], QStringLiteral("2"));
    EXPECT_EQ(rows[1][15], u(u"鈴木花子"));
    EXPECT_EQ(rows[1][24], u(u"山田太郎"));
    EXPECT_EQ(rows[1][32], QStringLiteral("10-01"));
    EXPECT_EQ(rows[3][0], QStringLiteral("0000001101"));
    // The message counts 3 lines and 3 rows, in that order.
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

TEST(LabelHandoff, ALinesPlannedShippingDateGoesOutAndOneWithoutTakesTheScreensDate)
{
    Handoff f;
    // The extra arguments leave one field empty and give this line a planned shipping date of its
    // own.
    f.line("00000010", "01", "00000001", "00000002", 1, {}, QStringLiteral("2026-12-26"));
    f.line("00000010", "02", "00000001", "00000003", 1);
    f.pickLines({"0000001001", "0000001002"});
    f.d.carrier = Takkyubin;
    // Declining the confirmation makes the status Written and leaves both lines unmarked. Only the
    // file's contents are checked here.
    f.prompts.answer(false);
    ASSERT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Written);
    const QList<QStringList> rows = f.written();
    ASSERT_EQ(rows.size(), 3);
    // Column 4 writes dates with slashes: the line's own date as 2026/12/26, the other falls back
    // to the screen's 2026/12/24.
    EXPECT_EQ(rows[1][4], QStringLiteral("2026/12/26"));   // 出荷予定日
    EXPECT_EQ(rows[2][4], QStringLiteral("2026/12/24"));
    // The sender of both lines read once, the same on both.
    EXPECT_EQ(rows[1][24], u(u"山田太郎"));
    EXPECT_EQ(rows[2][24], u(u"山田太郎"));
    EXPECT_EQ(rows[2][15], u(u"佐藤一郎"));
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
    // The file exists, but a cancelled confirmation leaves 印刷 blank and all three picks in place
    // for another try.
    EXPECT_EQ(f.col("0000001001", "印刷"), QString());
    EXPECT_EQ(f.d.pickedCount(), 3);

    // Customisation 1: marked, the shipping date left alone.
    f.db().exec("UPDATE mcustom SET カスタムNO=1");
    // Called after changing mcustom so that the next export reads customisation 1. It is called
    // again at the end so no later test sees it.
    store::ForgetCustomNumber();
    // The same picks are exported again, and this time the run ends Marked, yet 発送日 stays empty
    // under customisation 1.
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
    // Checked first: with nothing picked, the carrier is never looked at.
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::NothingPicked);
    EXPECT_EQ(f.prompts.lastText(), u(u"CSV出力する送り状が選択されていません"));
    f.pick(f.d, "0000001001");
    // Pelican has no CSV format, so a picked line still gets NoFormat and a message naming the
    // carriers that can be exported.
    f.d.carrier = Pelican;
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::NoFormat);
    EXPECT_TRUE(f.prompts.lastText().startsWith(u(u"CSV出力できるのは")));
    // No file chosen: nothing written, nothing marked.
    f.d.carrier = Sagawa;
    // An empty path stands for a dismissed dialog. The export ends Cancelled before any file is
    // written or any line is marked.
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
                {QString(40, QChar(u'森')), QString(40, QChar(u'林')), QString(40, QChar(u'木'))});
    // 10-01 fits. 10-02 goes to customer 00000003, whose three 40-character address fields are too
    // long for e飛伝. 10-03 goes to a customer who does not exist.
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.line("00000010", "02", "00000001", "00000003", 1);
    f.line("00000010", "03", "00000001", "00000009", 1);
    f.d.listFor(LabelMenu::Print);
    for (const char *k : {"0000001001", "0000001002", "0000001003"})
        f.pick(f.d, k);
    f.d.carrier = Sagawa;

    // The list of lines that cannot be exported is shown as one question before the save dialog.
    // Answering no cancels the whole export.
    f.prompts.answer(false);
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Cancelled);
    const QString shown = f.prompts.lastText();
    EXPECT_TRUE(shown.startsWith(u(u"次の2件はe飛伝のCSVに出力できません"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u(u"伝票No 10-02: お届け先住所がe飛伝の住所欄に収まりません")));
    EXPECT_TRUE(shown.contains(u(u"伝票No 10-03: 顧客マスターが見つかりません（顧客番号=00000009）")));
    // Both problems share that one prompt; there is no error box per line.
    EXPECT_EQ(f.prompts.shown().size(), 1u);   // no error box per line
    EXPECT_FALSE(QFile::exists(f.out));

    // Going on writes the line that fits and marks only it; the others stay picked.
    const LabelHandoff::ExportResult r = f.h.exportPicked();
    EXPECT_EQ(r.status, LabelHandoff::ExportResult::Marked);
    // left counts the two lines that could not be written. They keep 選択 ○ and stay unmarked, so
    // they can be fixed and exported again.
    EXPECT_EQ(r.left, 2);
    // Header plus the single fitting line.
    EXPECT_EQ(f.written().size(), 2);
    EXPECT_EQ(f.col("0000001001", "印刷"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001002", "印刷"), QString());
    EXPECT_EQ(f.col("0000001002", "選択"), QStringLiteral("○"));
}

TEST(LabelHandoff, RoundTripGivesEveryLineItsTrackingNumberAndASecondImportChangesNothing)
{
    // A fresh fixture is built for each carrier, so each export and import starts from an empty
    // tracking table.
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
        // B2's tracking column is already among its export columns. For the other formats it is
        // missing, so a new last column is added and every data row gets an empty cell for it.
        int numberCol = rows[0].indexOf(fmt.trackingHeaders.first());
        if (numberCol < 0) {
            rows[0] << fmt.trackingHeaders.first();
            numberCol = rows[0].size() - 1;
            for (int i = 1; i < rows.size(); ++i)
                rows[i] << QString();
        }
        QString text = csvRow(rows[0]);
        for (int i = 1; i < rows.size(); ++i) {
            // Pads the row index to four digits, so row 3 gets 4000-1234-0003. Stored numbers keep
            // only the digits.
            rows[i][numberCol] = QStringLiteral("4000-1234-%1").arg(i, 4, 10, QChar(u'0'));
            text += csvRow(rows[i]);
        }
        f.writeIssued(sjis::encode(text));

        // changed counts lines whose stored numbers changed, which is 3 on this first import.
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
        // Importing the identical file again is reported as Stored, but nothing changes and no
        // rows are added.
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
    // Each case gives the bytes of an issued file and the start of the error it must produce: a
    // UTF-16 file with a byte-order mark, a customer-master CSV without tracking headers, bytes
    // the reader cannot decode, a second line of 70000 bytes against a 65536-byte limit, a
    // reference with no matching line (the message names the carrier and the row), and a matching
    // line with an empty number.
    const Case cases[] = {
        {QByteArray("\xFF\xFE", 2) + QByteArray("a\0b\0", 4), u"UTF-16（Unicode）のファイルは読めません"},
        {sjis::encode(u(u"得意先CODE,得意先名\r\n00000001,山田\r\n")), u"送り状番号のファイルではありません"},
        {QByteArray("\x82\xA0\x82", 3), u"文字コードが分かりません"},
        {sjis::encode(csvRow({b2.referenceHeader, b2.trackingHeaders.first()})) + QByteArray(70000, '9') + "\r\n",
         u"2行目が長すぎます（1行は65536バイトまでです）"},
        {f.issued(b2, {{"0000009901", "400012340001"}}), u"取り込める送り状番号がありません（B2クラウド）\r2行目: 0000009901 に当たる明細がありません"},
        {f.issued(b2, {{"0000001001", ""}}), u"取り込める送り状番号がありません"},
    };
    for (const Case &c : cases) {
        // The same fixture and database are reused, so prompts are cleared and the file is
        // truncated for each case.
        f.prompts.clear();
        f.writeIssued(c.bytes);
        EXPECT_EQ(f.h.importNumbers().status, LabelHandoff::ImportResult::Refused);
        // Either form is accepted, because some of these reasons follow a heading rather than
        // opening the message.
        EXPECT_TRUE(f.prompts.lastText().startsWith(u(c.start)) || f.prompts.lastText().contains(u(c.start)))
            << f.prompts.lastText().toStdString();
        EXPECT_EQ(f.prompts.shown().back().title, u(u"エラー"));
        // Every refusal leaves the tracking table empty. None of the cases stores part of a file.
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
    // The unmatched rows are listed and the user is asked whether to import the rest. Cancelling
    // stores nothing at all.
    f.prompts.answer(false);
    EXPECT_EQ(f.h.importNumbers().status, LabelHandoff::ImportResult::Cancelled);
    const QString shown = f.prompts.lastText();
    // Rows 3, 4 and 5 are refused. The last row's 1002 still matches 0000001002 despite the lost
    // zeros, so two lines remain.
    EXPECT_TRUE(shown.startsWith(u(u"次の3行は明細と照合できないため取り込みません"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u(u"3行目: 0000009901 に当たる明細がありません")));
    EXPECT_TRUE(shown.contains(u(u"4行目: 0000001001 の送り状番号 111122223333 が重複しています")));
    // A number already claimed by 0000001001 is refused for 0000001002, even though 0000001002
    // exists.
    EXPECT_TRUE(shown.contains(u(u"5行目: 送り状番号 111122223333 は別の明細 0000001001 のものです")));
    EXPECT_TRUE(shown.endsWith(u(u"照合できた明細2件の送り状番号を取り込みますか")));
    EXPECT_EQ(f.stored(), 0);

    const LabelHandoff::ImportResult r = f.h.importNumbers();
    EXPECT_EQ(r.status, LabelHandoff::ImportResult::Stored);
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QStringLiteral("111122223333"));
    // The hyphens of 5555-6666-7777 are dropped when stored.
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001002"), QStringLiteral("555566667777"));
    EXPECT_EQ(f.stored(), 2);
}

TEST(LabelHandoff, ANewFileForALineReplacesItsNumbers)
{
    Handoff f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    const CarrierCsvFormat &sg = *csvFormatFor(Sagawa);
    f.writeIssued(f.issued(sg, {{"0000001001", "111122223333"}}));
    // The first import for the line counts as one change.
    EXPECT_EQ(f.h.importNumbers().changed, 1);
    // The label was issued again under a new number.
    f.writeIssued(f.issued(sg, {{"0000001001", "999988887777"}}));
    // A different number for the same line replaces the old one rather than being added next to
    // it: the line still has one stored row.
    EXPECT_EQ(f.h.importNumbers().changed, 1);
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QStringLiteral("999988887777"));
    EXPECT_EQ(f.stored(), 1);
}

TEST(LabelHandoff, ADataFolderFromBeforeTrackingNumbersOpensWithEveryRowAndGetsTheTable)
{
    // A bare DispatchFixture without tracking setup, with three customers all under the same name.
    DispatchFixture f;
    for (const char *c : {"00000001", "00000002", "00000003"})
        f.customer(c, u(u"山田太郎"));
    f.line("00000010", "01", "00000001", "00000002", 1);
    // Removing dokurino and reopening the folder with openExisting checks that the table is
    // created again without losing existing slips or customers.
    f.db().exec("DROP TABLE dokurino");   // as an earlier build made it
    const int customers = f.db().scalar("SELECT COUNT(*) FROM mtokui").toInt();
    // The session must be closed before the same folder can be opened again.
    store::Session::close();
    store::Session::openExisting(f.home.path());
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM djumei").toInt(), 1);
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM mtokui").toInt(), customers);
    EXPECT_TRUE(f.db().tableExists("dokurino"));
    // A recreated table holds no numbers, so the line reads back empty rather than failing.
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QString());
}

TEST(LabelHandoff, ASlipPaidOnDeliveryGoesToEachCarrierAsCashOnDeliveryColumnByColumn)
{
    struct Case {
        int carrier;
        QMap<QString, QString> cod;   // the columns a cash-on-delivery line fills
    };
    // For each carrier, the columns a cash-on-delivery line must fill and their values. 12800 and
    // 880 are the slip's billed amount and tax. Only B2 takes the tax.
    const Case cases[] = {
        {Takkyubin,
         {{u(u"送り状種類"), "2"}, {u(u"コレクト代金引換額（税込）"), "12800"}, {u(u"コレクト内消費税額等"), "880"}}},
        {YuPack, {{u(u"元/着払/代引"), "2"}, {u(u"代引金額"), "12800"}}},
        {Sagawa, {{u(u"元着区分"), "1"}, {u(u"代引金額"), "12800"}}},
    };
    for (const Case &c : cases) {
        Handoff f;
        SCOPED_TRACE(csvFormatFor(c.carrier)->software.toStdString());
        // Slip 10 is cash on delivery. Slip 11 is paid another way, with other amounts.
        f.slip("00000010", "00000001", u(u"代金引換"), 12800, 880);
        f.slip("00000011", "00000002", u(u"郵便振替"), 5000, 400);
        f.line("00000010", "01", "00000002", "00000001", 1);
        f.line("00000011", "01", "00000003", "00000001", 1);
        f.pickLines({"0000001001", "0000001101"});
        f.d.carrier = c.carrier;
        ASSERT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Marked) << f.prompts.lastText().toStdString();
        const QList<QStringList> rows = f.written();
        ASSERT_EQ(rows.size(), 3);
        // The cash-on-delivery row differs from the prepaid one in these columns, and the
        // prepaid slip's row has none of them: read back column by column.
        const QStringList &header = rows[0], &cod = rows[1], &plain = rows[2];
        // Both rows have the header's width, so index i names the same column in each.
        ASSERT_EQ(cod.size(), header.size());
        for (int i = 0; i < header.size(); ++i) {
            SCOPED_TRACE(header[i].toStdString());
            if (c.cod.contains(header[i]))
                EXPECT_EQ(cod[i], c.cod.value(header[i]));
            const bool kind = header[i] == u(u"送り状種類") || header[i] == u(u"元/着払/代引") || header[i] == u(u"元着区分");
            // The payment-kind column is 0 on the prepaid row for B2クラウド and ゆうプリR, but 1 for e飛伝.
            if (kind)
                EXPECT_EQ(plain[i], c.carrier == Sagawa ? QStringLiteral("1") : QStringLiteral("0"));
            else if (c.cod.contains(header[i]))
                EXPECT_EQ(plain[i], QString());
            else if (!header[i].contains(u(u"管理")) && header[i] != u(u"記事") && !header[i].startsWith(u(u"品名")) &&
                     !header[i].startsWith(u(u"お届け先")) && !header[i].startsWith(u(u"ご依頼主")))
                EXPECT_EQ(cod[i], plain[i]);   // dates, codes, counts alike
        }
    }
}

TEST(LabelHandoff, CashOnDeliveryThatCannotBeWrittenIsListedAndLeftPicked)
{
    Handoff f;
    f.slip("00000010", "00000001", u(u"代金引換"), 0, 0);          // nothing to collect
    f.slip("00000011", "00000001", u(u"代金引換"), 9000, 666);     // two parcels
    f.slip("00000012", "00000001", u(u"代金引換"), 3000, 222);
    f.line("00000010", "01", "00000002", "00000001", 1);
    f.line("00000011", "01", "00000002", "00000001", 1);
    f.line("00000011", "02", "00000002", "00000003", 1);
    f.line("00000012", "01", "00000002", "00000001", 1);
    f.pickLines({"0000001001", "0000001101", "0000001201"});
    f.d.carrier = Takkyubin;
    // The default answer goes on past the list, so slip 12 is written and marked.
    const LabelHandoff::ExportResult r = f.h.exportPicked();
    EXPECT_EQ(r.status, LabelHandoff::ExportResult::Marked);
    // The first prompt is the list of refused lines, shown before the file is written.
    const QString asked = f.prompts.shown().front().text;
    EXPECT_TRUE(asked.startsWith(u(u"次の2件はB2クラウドのCSVに出力できません"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(u(u"伝票No 10-01: 代金引換の伝票ですが請求金額が0円です")));
    EXPECT_TRUE(asked.contains(u(u"伝票No 11-01: 代金引換の伝票に荷物が2個あります")));
    const QList<QStringList> rows = f.written();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][0], QStringLiteral("0000001201"));
    // Column 1 is B2's 送り状種類 and column 33 the amount collected, the slip's billed 3000.
    EXPECT_EQ(rows[1][1], QStringLiteral("2"));
    EXPECT_EQ(rows[1][33], QStringLiteral("3000"));
    EXPECT_EQ(f.col("0000001001", "印刷"), QString());
    // Refused lines are not marked and keep their picks.
    EXPECT_EQ(f.col("0000001001", "選択"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001101", "選択"), QStringLiteral("○"));
}

TEST(LabelHandoff, AnExportWithoutTheShopsContractCodesSaysWhichSettingIsMissing)
{
    struct Case {
        int carrier;
        const char16_t *message;
    };
    // Each missing setting is named on its own line after the heading, in the order shown.
    const Case cases[] = {
        {Takkyubin, u"B2クラウドのCSVには自社マスターの「宅配」に次の設定が必要です\rB2クラウドの請求先顧客コード\rB2クラウドの運賃管理番号"},
        {Sagawa, u"e飛伝のCSVには自社マスターの「宅配」に次の設定が必要です\re飛伝のお客様コード"},
    };
    for (const Case &c : cases) {
        Handoff f;
        // All three contract codes are cleared, so the export stops before the save dialog and
        // leaves no file.
        f.setCodes({}, {}, {});
        f.line("00000010", "01", "00000001", "00000002", 1);
        f.pickLines({"0000001001"});
        f.d.carrier = c.carrier;
        EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::MissingSettings);
        EXPECT_EQ(f.prompts.lastText(), u(c.message));
        EXPECT_FALSE(QFile::exists(f.out));
        EXPECT_EQ(f.col("0000001001", "印刷"), QString());
    }
    // ゆうプリR needs none.
    Handoff f;
    f.setCodes({}, {}, {});
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.pickLines({"0000001001"});
    f.d.carrier = YuPack;
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Marked);
}

TEST(LabelHandoff, AFailedWriteSaysWhatFailedKeepsTheOldFileAndOffersNoMarking)
{
    Handoff f;
    f.threeLinesPicked();
    f.d.carrier = Takkyubin;
    // A folder that is not there.
    f.out = f.home.file("no such folder/labels.csv");
    EXPECT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Failed);
    EXPECT_TRUE(f.prompts.lastText().startsWith(u(u"ファイルを書き出せません\r"))) << f.prompts.lastText().toStdString();
    EXPECT_TRUE(f.prompts.lastText().contains(QStringLiteral("labels.csv")));
    EXPECT_EQ(f.prompts.shown().back().title, u(u"エラー"));
    // A failed write shows only the error. The written message and the marking question never
    // appear, and the three picks remain.
    EXPECT_EQ(f.prompts.shown().size(), 1u);   // no "書き出しました", no question to mark
    EXPECT_EQ(f.col("0000001001", "印刷"), QString());
    EXPECT_EQ(f.d.pickedCount(), 3);
#ifdef Q_OS_UNIX
    // A device that takes no more bytes: the process may write 1 KB per file. The old file
    // keeps its bytes, and the user is told once.
    f.prompts.clear();
    f.out = f.home.file("old.csv");
    {
        QFile old(f.out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents\r\n");
    }
    // RLIMIT_FSIZE is lowered to 1024 bytes, and SIGXFSZ is ignored so that writing past the limit
    // makes the write fail instead of ending the process.
    struct rlimit was {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = was;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const LabelHandoff::ExportResult r = f.h.exportPicked();
    // Restored right after the export, before any check, so a failing expectation cannot leave the
    // limit or the signal setting in place for later tests.
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.status, LabelHandoff::ExportResult::Failed);
    ASSERT_EQ(f.prompts.shown().size(), 1u);
    EXPECT_TRUE(f.prompts.lastText().startsWith(u(u"ファイルを書き出せません\r"))) << f.prompts.lastText().toStdString();
    QFile old(f.out);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The existing file keeps its exact bytes, even though the new export failed partway.
    EXPECT_EQ(old.readAll(), QByteArray("old contents\r\n"));
    // No file matching old.csv.*, hidden ones included, is left beside it.
    EXPECT_EQ(QDir(f.home.path()).entryList({QStringLiteral("old.csv.*")}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(f.col("0000001001", "印刷"), QString());
#endif
}

TEST(LabelHandoff, AnIssuedEHidenFileWithAVoidedRowStoresOnlyTheLiveNumbers)
{
    Handoff f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.line("00000010", "02", "00000001", "00000003", 1);
    f.line("00000010", "03", "00000001", "00000003", 1);
    // Line 03 was issued before; its label has since been voided in e飛伝.
    f.db().exec("INSERT INTO dokurino (伝行No, 送り状番号) VALUES ('0000001003', '333344445555')");
    // As e飛伝 writes it: header in its own words, 削除区分 1 on the voided rows.
    const QString text = csvRow({u(u"お客様管理ナンバー"), u(u"お問合せ送り状No"), u(u"削除区分"), u(u"お届け先名称1")}) +
                         csvRow({"0000001001", "1111-2222-3333", "0", u(u"鈴木花子")}) +
                         csvRow({"0000001002", "1111-2222-4444", "1", u(u"佐藤一郎")}) +   // voided, reissued below
                         csvRow({"0000001002", "1111-2222-5555", "", u(u"佐藤一郎")}) +
                         csvRow({"0000001003", "3333-4444-5555", "1", u(u"佐藤一郎")});
    f.writeIssued(sjis::encode(text));
    const LabelHandoff::ImportResult r = f.h.importNumbers();
    EXPECT_EQ(r.status, LabelHandoff::ImportResult::Stored);
    // Two rows are voided: 1002's first number and 1003's. 1002 gets its reissued number
    // 1111-2222-5555.
    EXPECT_EQ(r.voided, 2);
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QStringLiteral("111122223333"));
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001002"), QStringLiteral("111122225555"));
    // A voided row also removes a number the line held before, so 1003 ends with none and only two
    // rows are left.
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001003"), QString());
    EXPECT_EQ(f.stored(), 2);
    EXPECT_TRUE(f.prompts.lastText().endsWith(u(u"削除済みの送り状2行は取り込みませんでした"))) << f.prompts.lastText().toStdString();
}

TEST(LabelHandoff, IssuedFilesInUtf8FullWidthHeadersAndOlderColumnNamesAreRead)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const QString plain = csvRow({u(u"お客様管理番号"), u(u"伝票番号")}) + csvRow({"0000001001", "4000-1234-0001"});
    const Case cases[] = {
        {"utf-8", plain.toUtf8()},
        {"utf-8 with bom", QByteArray("\xEF\xBB\xBF") + plain.toUtf8()},
        {"cp932", sjis::encode(plain)},
        // A spreadsheet's header: full-width letters, blanks around the words.
        {"full-width header",
         sjis::encode(csvRow({u(u"お問合せ送り状Ｎｏ"), u(u" お客様管理ナンバー ")}) + csvRow({"4000-1234-0001", "0000001001"}))},
        // e飛伝's older name of our reference column.
        {"older name", sjis::encode(csvRow({u(u"お客様管理番号"), u(u"お問合せ送り状No")}) + csvRow({"0000001001", "400012340001"}))},
    };
    for (const Case &c : cases) {
        Handoff f;
        SCOPED_TRACE(c.name);
        f.line("00000010", "01", "00000001", "00000002", 1);
        f.writeIssued(c.bytes);
        EXPECT_EQ(f.h.importNumbers().status, LabelHandoff::ImportResult::Stored) << f.prompts.lastText().toStdString();
        EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QStringLiteral("400012340001"));
    }
}

TEST(LabelHandoff, ABadValueInAnIssuedFileIsQuotedWithAtMost40Characters)
{
    Handoff f;
    f.line("00000010", "01", "00000001", "00000002", 1);
    const CarrierCsvFormat &yu = *csvFormatFor(YuPack);
    // Row 3 holds a 500-character reference that matches no line.
    f.writeIssued(f.issued(yu, {{"0000001001", "111122223333"}, {QString(500, QChar(u'X')), "111122224444"}}));
    f.prompts.answer(false);
    EXPECT_EQ(f.h.importNumbers().status, LabelHandoff::ImportResult::Cancelled);
    // Only the first 40 characters are quoted, followed by …, and never 41.
    EXPECT_TRUE(f.prompts.lastText().contains(QStringLiteral("3行目: ") + QString(40, QChar(u'X')) + u(u"… に当たる明細がありません")))
        << f.prompts.lastText().toStdString();
    EXPECT_FALSE(f.prompts.lastText().contains(QString(41, QChar(u'X'))));
}

TEST(LabelHandoff, ALinesGiftDetailsReachTheFileAndALeftOutNoshiIsSaidBeforeWriting)
{
    namespace g = store::col::line;
    // Writes a line's のし kind and name, delivery date, time slot and cool type, using column names
    // from the store's definitions. A null QVariant leaves the date empty.
    auto setGift = [](Handoff &f, const QString &key, const QString &kind, const QString &name, const QVariant &date,
                      const QString &slot, const QString &cool) {
        f.db().exec(QStringLiteral("UPDATE djumei SET %1=?, %2=?, %3=?, %4=?, %5=? WHERE 伝行No=?")
                        .arg(g::noshiKind.name(), g::noshiName.name(), g::deliveryDate.name(), g::timeSlot.name(),
                             g::coolKind.name()),
                    {kind, name, date, slot, cool, key});
    };
    // Fifteen kanji, which is 30 bytes in Shift_JIS.
    const QString name30 = QString(15, QChar(u'橘'));
    // Looks up a header in row 0 and returns the first data row's cell. value() gives an empty
    // string if the header is missing.
    auto at = [](const QList<QStringList> &rows, const QString &header) { return rows[1].value(rows[0].indexOf(header)); };
    {
        // B2: read back column by column; the long のし went to 品名２.
        Handoff f;
        f.line("00000010", "01", "00000001", "00000002", 1);
        f.line("00000010", "02", "00000001", "00000003", 1);
        // Kind 03 is written as 御歳暮 and kind 02 as 御中元. 冷蔵 and 冷凍 become クール区分 2 and 1.
        setGift(f, "0000001001", "03", u(u"山田"), QStringLiteral("2026-12-26"), "18-20", u(u"冷蔵"));
        setGift(f, "0000001002", "02", name30, QVariant(), "", u(u"冷凍"));
        f.pickLines({"0000001001", "0000001002"});
        f.d.carrier = Takkyubin;
        ASSERT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Marked) << f.prompts.lastText().toStdString();
        // Even the long name goes into 品名２ without any warning, so the only prompt is the
        // confirmation after writing.
        EXPECT_EQ(f.prompts.shown().size(), 1u) << "only the question after writing";
        const QList<QStringList> rows = f.written();
        ASSERT_EQ(rows.size(), 3);
        const QMap<QString, QString> want1 = {{u(u"クール区分"), "2"},
                                              {u(u"お届け予定（指定）日"), "2026/12/26"},
                                              {u(u"配達時間帯"), "1820"},
                                              {u(u"記事"), u(u"10-01 のし:御歳暮 山田")},
                                              {u(u"品名２"), ""}};
        const QMap<QString, QString> want2 = {{u(u"クール区分"), "1"},
                                              {u(u"お届け予定（指定）日"), ""},
                                              {u(u"配達時間帯"), ""},
                                              {u(u"記事"), u(u"10-02")},
                                              {u(u"品名２"), u(u"のし:御中元 ") + name30}};
        for (int i = 0; i < rows[0].size(); ++i) {
            if (want1.contains(rows[0][i]))
                EXPECT_EQ(rows[1][i], want1.value(rows[0][i])) << rows[0][i].toStdString();
            if (want2.contains(rows[0][i]))
                EXPECT_EQ(rows[2][i], want2.value(rows[0][i])) << rows[0][i].toStdString();
        }
    }
    {
        // ゆうプリR has no room for a long kind with a long name: said once, before the file.
        Handoff f;
        // A made-up kind 09 with a 10-character name. Together with name30, it is too long for
        // ゆうプリR.
        f.db().exec(QStringLiteral("INSERT INTO mnoshi (%1, %2) VALUES ('09', ?)")
                        .arg(store::col::mnoshi::code.name(), store::col::mnoshi::name.name()),
                    {QString(10, QChar(u'祝'))});
        f.line("00000010", "01", "00000001", "00000002", 1);
        f.line("00000010", "02", "00000001", "00000003", 1);
        setGift(f, "0000001001", "03", u(u"山田"), QStringLiteral("2026-12-26"), "19-21", u(u"冷凍"));
        setGift(f, "0000001002", "09", name30, QVariant(), "", "");
        f.pickLines({"0000001001", "0000001002"});
        f.d.carrier = YuPack;
        bool wroteBeforeAsking = false;
        // Records whether any prompt had been shown by the time the save dialog opened. The check
        // expects one, so the dropped のし is reported before the file is chosen.
        f.h.chooseSaveFile = [&](const QString &) {
            wroteBeforeAsking = f.prompts.shown().empty();
            return f.out;
        };
        ASSERT_EQ(f.h.exportPicked().status, LabelHandoff::ExportResult::Marked);
        EXPECT_FALSE(wroteBeforeAsking);
        const QString asked = f.prompts.shown().front().text;
        // The message quotes the exact text dropped, kind and name joined by a space, and ends by
        // asking whether to export both lines.
        EXPECT_EQ(asked, u(u"次の1件はゆうプリRのCSVに入りきらない値を省いて出力します\r伝票No 10-02: "
                           u"ゆうプリRに入りきらないため「のし:") +
                             QString(10, QChar(u'祝')) + u' ' + name30 + u(u"」を省きます\r\r2件を出力しますか"));
        const QList<QStringList> rows = f.written();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(at(rows, u(u"保冷種別")), QStringLiteral("2"));
        // ゆうプリR writes the date without separators and slot 19-21 as 57. 冷凍 becomes 保冷種別 2.
        EXPECT_EQ(at(rows, u(u"配達希望日")), QStringLiteral("20261226"));
        EXPECT_EQ(at(rows, u(u"配達希望時間帯")), QStringLiteral("57"));
        EXPECT_EQ(at(rows, u(u"記事")), u(u"10-01 のし:御歳暮 山田"));
        EXPECT_EQ(rows[2][rows[0].indexOf(u(u"記事"))], QStringLiteral("10-02"));
        EXPECT_EQ(f.col("0000001002", "印刷"), QStringLiteral("○"));
    }
}
