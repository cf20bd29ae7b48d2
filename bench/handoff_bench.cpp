// The hand-off to the carriers' label software on 10,000 picked order lines: "CSV出力" (lines
// read, label records assembled, B2クラウド file built in code page 932 and written) and
// "送り状番号取込" of 10,000 tracking numbers (file read and decoded, rows matched to lines,
// numbers stored in one transaction), each beside a plain program doing the same through the
// SQLite C API: one SELECT joining the lines to their customers, slips and のし kinds, the B2
// rows put together field by field; the issued file split and stored with prepared statements.
#include "common/prompter.h"
#include "documents/carrier_layouts.h"
#include "documents/label_dispatch.h"
#include "documents/label_handoff.h"
#include "common/file_save.h"
#include "common/text_routines.h"
#include "store/carrier_codes.h"
#include "store/columns.h"
#include "store/csv_text.h"
#include "store/gift_columns.h"
#include "store/session.h"
#include "store/sjis.h"
#include "support/bench_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>

using namespace minori;

namespace {

// Built once on first use of home(): 500 customers, 10,000 picked lines, the dispatch and hand-off
// objects, one export kept as `written`, and an issued-data file made from that export for the two
// import benchmarks.
struct Home {
    // Each benchmark checks its row or number count against this, so every fixture line has to
    // pass the export's filters.
    static constexpr int kLines = 10000;
    QTemporaryDir dir;
    RecordingPrompter prompter;
    std::unique_ptr<LabelDispatch> dispatch;
    std::unique_ptr<LabelHandoff> handoff;
    // These initialisers call `dir`, which works only because `dir` is declared above them;
    // members are built in declaration order.
    QString out = dir.filePath("b2.csv"), issued = dir.filePath("issued.csv"), rawOut = dir.filePath("raw.csv");
    // `written` is the export's file, which the raw export's output is compared with;
    // `issuedBytes` is the file the imports read.
    QByteArray written, issuedBytes;

    Home()
    {
        // Installed before the session opens, so every question asked from here on goes to the
        // recording prompter.
        setPrompter(&prompter);
        store::Session::open(dir.path());
        store::Database &db = store::Session::data();
        {
            store::Transaction tx(db);
            // Codes run 00000001 to 00000500: eight digits, zero-padded.
            for (int c = 1; c <= 500; ++c)
                db.execCached(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 郵便番号, 電話番号, 住所1, 住所2, 住所3) "
                                             "VALUES (?, ?, '399-0001', '0263-11-2222', ?, ?, ?)"),
                              {QStringLiteral("%1").arg(c, 8, 10, QLatin1Char('0')), QStringLiteral("山田太郎%1").arg(c),
                               QStringLiteral("長野県松本市宮田%1").arg(c), QStringLiteral("%1-2-3").arg(c),
                               QStringLiteral("松本ハイツ%1号").arg(c)});
            for (int i = 0; i < kLines; ++i) {
                const QString slip = QStringLiteral("%1").arg(i / 2 + 1, 8, 10, QLatin1Char('0'));
                const QString no = QStringLiteral("%1").arg(i % 2 + 1, 2, 10, QLatin1Char('0'));
                // Recipient (7i+1)%500+1 could equal sender i%500+1 only if 6i+1 were a multiple
                // of 500, and 6i+1 is odd.
                db.execCached(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 送元CODE, 送先CODE, 品名, 数量, 印刷枚数, 選択) "
                                             "VALUES (?, ?, ?, ?, ?, '林檎５ｋｇ', 1, 1, '○')"),
                              {slip + no, slip, no, QStringLiteral("%1").arg(i % 500 + 1, 8, 10, QLatin1Char('0')),
                               // never the sender himself (that label would carry the company)
                               QStringLiteral("%1").arg((i * 7 + 1) % 500 + 1, 8, 10, QLatin1Char('0'))});
            }
            // B2 wants the shop's contract codes.
            db.exec(QStringLiteral("UPDATE system SET %1='0263123456', %2='01'")
                        .arg(store::carrier_codes::kB2CustomerCode, store::carrier_codes::kB2FreightNumber));
            // All 10,500 inserts are committed at once; nothing is visible to the hand-off before
            // this.
            tx.commit();
        }
        dispatch = std::make_unique<LabelDispatch>(db);
        // Takkyubin selects the B2 layout, the same one the raw benchmarks fetch with
        // csvFormatFor(Takkyubin).
        dispatch->carrier = Takkyubin;
        handoff = std::make_unique<LabelHandoff>(db, *dispatch);
        // The file choosers return fixed paths, so export and import never show a dialog.
        handoff->chooseSaveFile = [this](const QString &) { return out; };
        handoff->chooseOpenFile = [this] { return issued; };
        // One export to have the bytes for the baseline and the issued-data file.
        prompter.answer(false);
        handoff->exportPicked();
        QFile f(out);
        f.open(QIODevice::ReadOnly);
        written = f.readAll();
        QString text;
        // Decoded back from code page 932 so the rows can be edited as text.
        sjis::decodeStrict(written, &text);
        QList<QStringList> rows = csv::parse(text);
        // The header row is kept as it was written, so the import finds its columns by the same
        // names.
        QString back = handoff::csvRow(rows[0]);
        for (int i = 1; i < rows.size(); ++i) {
            // Row i gets "4" plus i in eleven zero-padded digits, e.g. row 1 → 400000000001, so no
            // two lines share a number.
            rows[i][3] = QStringLiteral("4%1").arg(i, 11, 10, QLatin1Char('0'));   // 伝票番号
            back += handoff::csvRow(rows[i]);
        }
        // Re-encoded to code page 932 and saved where chooseOpenFile points, so importNumbers
        // reads this file.
        issuedBytes = sjis::encode(back);
        QFile g(issued);
        g.open(QIODevice::WriteOnly);
        g.write(issuedBytes);
    }
};

// The function-local static builds the fixture on the first call, which each benchmark makes
// before its timed loop, so setup stays untimed.
Home &home()
{
    static Home h;
    return h;
}

// Times the whole "CSV出力": each round rewrites `out` with all picked lines.
void BM_HandoffExport(benchmark::State &state)
{
    Home &h = home();
    for (auto _ : state) {
        h.prompter.answer(false);   // lines stay picked for the next round
        const LabelHandoff::ExportResult r = h.handoff->exportPicked();
        // A short count means some line was filtered out or not picked.
        if (r.rows != Home::kLines)
            state.SkipWithError("not every line was written");
    }
    // Reported as a plain count of labels per round.
    state.counters["labels"] = Home::kLines;
}

// Text of a result column, blanks around it dropped ("" for null).
QString textAt(sqlite3_stmt *st, int i)
{
    // The text is fetched before the byte count, the order SQLite asks for, so the count matches
    // the converted text.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    // A null column gives a null pointer here, which becomes an empty string.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, i)).trimmed() : QString();
}

// A stored date ("yyyy-mm-dd") as B2 writes it; "" for none.
QString slashedDate(const QString &stored)
{
    // Only the first ten characters are parsed, so a value with a time after the date still gives
    // its date; a malformed one gives "".
    const QDate d = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// The same B2 file as a plain program writes it: one SELECT of the picked lines with their
// sender, recipient, slip and のし kind; each row's fields put in their places (the address
// lines 1 and 2 in the address field, line 3 in the apartment field; the item over 品名１ and
// 品名２; the のし after the slip reference in 記事, else in a free 品名２), every written value
// checked against its width and B2's characters, the rows quoted, encoded and saved.
void BM_HandoffExport_Raw(benchmark::State &state)
{
    Home &h = home();
    sqlite3 *db = store::Session::data().handle();
    // The layout supplies the header names and each column's byte width used below.
    const handoff::CarrierCsvFormat &b2 = *handoff::csvFormatFor(Takkyubin);
    namespace line = store::col::line;
    namespace sys = store::col::system;
    // The first six columns are postal code, phone, address 1-3 and name, in the same order as the
    // s[] and r[] blocks, so company[i] can replace s[i] directly.
    const QByteArray settingsSql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM system")
            .arg(sys::postal.name(), sys::phone.name(), sys::address1.name(), sys::address2.name(),
                 sys::address3.name(), sys::companyName.name(), sys::senderToHimselfIsCompany.name(),
                 store::carrier_codes::kB2CustomerCode, store::carrier_codes::kB2FreightNumber)
            .toUtf8();
    // LEFT JOINs keep lines whose sender or recipient is missing, with NULL codes that the loop
    // skips; rows come in key order, which the final byte comparison relies on.
    const QByteArray linesSql =
        QStringLiteral("SELECT j.伝行No, j.伝票No, j.行No, j.送元CODE, j.送先CODE, j.品名, j.印刷枚数, j.発送予定日, "
                       "j.%1, j.%2, j.%3, j.%4, j.%5, "
                       "s.得意先CODE, s.郵便番号, s.電話番号, s.住所1, s.住所2, s.住所3, s.得意先名, "
                       "r.得意先CODE, r.郵便番号, r.電話番号, r.住所1, r.住所2, r.住所3, r.得意先名, "
                       "d.入金種別名, d.請求金額, d.消費税, n.%6 "
                       "FROM djumei j LEFT JOIN mtokui s ON s.得意先CODE=j.送元CODE "
                       "LEFT JOIN mtokui r ON r.得意先CODE=j.送先CODE LEFT JOIN djuden d ON d.伝票No=j.伝票No "
                       "LEFT JOIN mnoshi n ON n.%7=j.%1 WHERE j.選択='○' ORDER BY j.伝行No")
            .arg(line::noshiKind.name(), line::noshiName.name(), line::deliveryDate.name(), line::timeSlot.name(),
                 line::coolKind.name(), store::col::mnoshi::name.name(), store::col::mnoshi::code.name())
            .toUtf8();
    // Prepared once, reset after each use, and finalized only after the timed loop.
    sqlite3_stmt *settings = nullptr, *lines = nullptr, *parcels = nullptr;
    sqlite3_prepare_v2(db, settingsSql.constData(), -1, &settings, nullptr);
    sqlite3_prepare_v2(db, linesSql.constData(), -1, &lines, nullptr);
    // Counts a slip's lines that print at least one label; used only for cash-on-delivery slips.
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM djumei WHERE 伝票No=? AND 印刷枚数>0", -1, &parcels, nullptr);
    // Lines without a planned date take the date shown on the label screen as their ship date.
    const QString screenDate = parseLabelDate(h.dispatch->dateText).toString(QStringLiteral("yyyy/MM/dd"));
    // Stored time slots with their B2 codes; a non-empty slot that is not listed drops the line.
    const QList<std::pair<QString, QString>> slotCodes = {
        {QStringLiteral("午前中"), QStringLiteral("0812")}, {QStringLiteral("14-16"), QStringLiteral("1416")},
        {QStringLiteral("16-18"), QStringLiteral("1618")}, {QStringLiteral("18-20"), QStringLiteral("1820")},
        {QStringLiteral("19-21"), QStringLiteral("1921")}};
    // Indexes into linesSql's columns: 0-12 are the line's own fields; 13 and 20 are the sender's
    // and recipient's codes, each followed by six fields (14-19, 21-26); 27-30 are the payment
    // kind, amount, tax and のし kind name.
    enum { Key, Slip, LineNo, SenderCode, RecipientCode, Item, Copies, Planned, NoshiKind, NoshiName, Requested,
           Slot, Cool, Sender = 13, Recipient = 20, PayKind = 27, Amount, Tax, NoshiKindName };
    int rows = 0;
    for (auto _ : state) {
        // The single settings row is read again every round and reset so it can be stepped next
        // round.
        sqlite3_step(settings);
        QString company[6];
        for (int i = 0; i < 6; ++i)
            company[i] = textAt(settings, i);
        // When set, a line whose sender and recipient codes match gets the company's address block
        // as its sender.
        const bool companyForHimself = sqlite3_column_int64(settings, 6) != 0;
        const QString customerCode = textAt(settings, 7), freightNumber = textAt(settings, 8);
        sqlite3_reset(settings);
        // Filled lazily and emptied each round, so each cash-on-delivery slip is counted at most
        // once per round.
        QHash<QString, int> parcelsOf;   // of slips paid on delivery
        QStringList header;
        for (const handoff::CsvColumn &c : b2.columns)
            header << c.header;
        QString text = handoff::csvRow(header);
        rows = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            // A NULL code means no customer row matched.
            if (sqlite3_column_type(lines, Sender) == SQLITE_NULL || sqlite3_column_type(lines, Recipient) == SQLITE_NULL)
                continue;
            // postal, phone, address 1-3, name
            QString s[6], r[6];
            for (int i = 0; i < 6; ++i) {
                s[i] = textAt(lines, Sender + 1 + i);
                r[i] = textAt(lines, Recipient + 1 + i);
            }
            if (companyForHimself && textAt(lines, SenderCode) == textAt(lines, RecipientCode))
                for (int i = 0; i < 6; ++i)
                    s[i] = company[i];
            const QString slip = textAt(lines, Slip);
            const int copies = sqlite3_column_int(lines, Copies);
            const bool cod = isCashOnDeliveryKind(textAt(lines, PayKind));
            // Tax is capped at the amount: amount 1,000 with tax 1,200 writes 1,000.
            const qint64 amount = std::llround(sqlite3_column_double(lines, Amount));
            const qint64 tax = std::min(std::llround(sqlite3_column_double(lines, Tax)), amount);
            if (cod) {
                if (!parcelsOf.contains(slip)) {
                    const QByteArray slip8 = slip.toUtf8();
                    sqlite3_bind_text(parcels, 1, slip8.constData(), int(slip8.size()), SQLITE_STATIC);
                    sqlite3_step(parcels);
                    parcelsOf.insert(slip, sqlite3_column_int(parcels, 0));
                    sqlite3_reset(parcels);
                }
                // A cash-on-delivery line is dropped when its slip prints more than one line, when
                // it prints more than one copy, or when there is nothing to collect.
                if (parcelsOf.value(slip) > 1 || copies > 1 || amount <= 0)
                    continue;
            }
            if (copies <= 0)
                continue;
            // Only blank, 常温, 冷蔵 and 冷凍 are accepted; any other cool kind drops the line.
            QString cool = textAt(lines, Cool);
            if (cool.isEmpty() || cool == QStringLiteral("常温"))
                cool.clear();
            else if (cool == QStringLiteral("冷蔵"))
                cool = QStringLiteral("2");
            else if (cool == QStringLiteral("冷凍"))
                cool = QStringLiteral("1");
            else
                continue;
            const QString slotText = textAt(lines, Slot);
            QString slot;
            // Without a break, the last matching entry wins, but the stored texts are all
            // distinct.
            for (const auto &[stored, code] : slotCodes)
                if (stored == slotText)
                    slot = code;
            if (!slotText.isEmpty() && slot.isEmpty())
                continue;
            const QString planned = textAt(lines, Planned);
            // A planned date that does not parse gives "", which later fails the required-field
            // check.
            const QString shipDate = planned.isEmpty() ? screenDate : slashedDate(planned);
            const QString requested = slashedDate(textAt(lines, Requested));
            // Zero-padded yyyy/MM/dd strings sort like dates: "2026/03/01" < "2026/03/05", so a
            // requested date before shipping drops the line.
            if (!requested.isEmpty() && requested < shipDate)
                continue;
            const QString item = textAt(lines, Item);
            // item1 takes characters up to 50 bytes in code page 932 and item2 gets the rest: 30
            // full-width characters (60 bytes) split into 25 and 5.
            const QString item1 = sjis::leftBytes(item, 50);
            QString item2 = item.mid(item1.size());
            QString article = StripLeadingZeros(slip) + u'-' + textAt(lines, LineNo);
            const QString noshiCode = textAt(lines, NoshiKind), noshiName = textAt(lines, NoshiName);
            // Falls back to the stored のし code when the master has no name for it.
            QString kind = textAt(lines, NoshiKindName);
            if (kind.isEmpty())
                kind = noshiCode;
            // The note joins kind and name with a space only when both are present; if it does not
            // fit within 44 bytes after the reference, it goes to 品名２ when that is free, or is
            // dropped.
            if (!kind.isEmpty() || !noshiName.isEmpty()) {
                const QString note = QStringLiteral("のし:") +
                                     (kind.isEmpty() || noshiName.isEmpty() ? kind + noshiName : kind + u' ' + noshiName);
                if (sjis::byteLength(article) + 1 + sjis::byteLength(note) <= 44)
                    article += u' ' + note;
                else if (item2.isEmpty())
                    item2 = note;
            }
            // Fields start empty and stay empty unless set below; the indexes are positions in the
            // B2 layout.
            QStringList f(b2.columns.size());
            f[0] = textAt(lines, Key);
            f[1] = cod ? QStringLiteral("2") : QStringLiteral("0");
            f[2] = cool;
            f[4] = shipDate;
            f[5] = requested;
            f[6] = slot;
            f[8] = r[1];
            f[10] = r[0];
            f[11] = r[2] + r[3];
            f[12] = r[4];
            f[15] = r[5];
            f[19] = s[1];
            f[21] = s[0];
            f[22] = s[2] + s[3];
            f[23] = s[4];
            f[24] = s[5];
            f[27] = item1;
            f[29] = item2;
            f[32] = article;
            // Amount and tax are written only for cash-on-delivery rows.
            if (cod) {
                f[33] = QString::number(amount);
                f[34] = QString::number(tax);
            }
            f[37] = QString::number(copies);
            f[39] = customerCode;
            f[41] = freightNumber;
            bool fits = true;
            // Any of these fields empty drops the whole row.
            for (int i : {0, 4, 8, 10, 11, 15, 19, 21, 22, 24, 27, 39, 41})
                fits = fits && !f[i].isEmpty();
            // Every non-empty field must fit its byte width, be encodable in code page 932 and lie
            // within JIS X 0208; a field that fails drops the row instead of being cut.
            for (int i = 0; i < f.size() && fits; ++i)
                fits = f[i].isEmpty() || (sjis::byteLength(f[i]) <= b2.columns[i].maxBytes && sjis::encodable(f[i]) &&
                                          sjis::firstOutsideJisX0208(f[i]).isEmpty());
            if (!fits)
                continue;
            text += handoff::csvRow(f);
            ++rows;
        }
        // Reset so the next round runs the query again from the start.
        sqlite3_reset(lines);
        // Writing the file is inside the timing, as it is for "CSV出力".
        if (!SaveWholeFile(h.rawOut, sjis::encode(text)))
            state.SkipWithError("the file was not written");
        if (rows != Home::kLines)
            state.SkipWithError("not every line was written");
    }
    sqlite3_finalize(settings);
    sqlite3_finalize(lines);
    sqlite3_finalize(parcels);
    // Outside the timing: the plain program's file against the one "CSV出力" wrote.
    QFile f(h.rawOut);
    f.open(QIODevice::ReadOnly);
    // 1 only when the two files are identical, byte for byte.
    state.counters["same_bytes"] = f.readAll() == h.written ? 1 : 0;
}

void BM_HandoffImport(benchmark::State &state)
{
    Home &h = home();
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied with the timer paused, so each round starts with no stored numbers and every row
        // of the file is a change.
        store::Session::data().exec(QStringLiteral("DELETE FROM dokurino"));
        state.ResumeTiming();
        // Reads the issued file through chooseOpenFile.
        const LabelHandoff::ImportResult r = h.handoff->importNumbers();
        if (r.changed != Home::kLines)
            state.SkipWithError("not every number was stored");
    }
    state.counters["numbers"] = Home::kLines;
}

// The same import as a plain program does it: the file read, decoded and split; in one
// transaction each row's line looked up by its reference, the number refused when another
// line has it, the line's stored numbers compared, replaced when they differ.
void BM_HandoffImport_Raw(benchmark::State &state)
{
    Home &h = home();
    sqlite3 *db = store::Session::data().handle();
    // The layout gives the reference and tracking-number headers and the software name stored with
    // each number.
    const handoff::CarrierCsvFormat &b2 = *handoff::csvFormatFor(Takkyubin);
    sqlite3_stmt *line = nullptr, *owner = nullptr, *stored = nullptr, *drop = nullptr, *add = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM djumei WHERE 伝行No=?", -1, &line, nullptr);
    sqlite3_prepare_v2(db, "SELECT 伝行No FROM dokurino WHERE 送り状番号=?", -1, &owner, nullptr);
    sqlite3_prepare_v2(db, "SELECT 送り状番号 FROM dokurino WHERE 伝行No=? ORDER BY rowid", -1, &stored, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM dokurino WHERE 伝行No=?", -1, &drop, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO dokurino (伝行No, 送り状番号, 運送会社, 取込日) VALUES (?, ?, ?, ?)", -1, &add,
                       nullptr);
    const QByteArray software = b2.software.toUtf8();
    // Every number inserted in this run gets the same import date.
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    // SQLITE_STATIC requires the bound bytes to outlive the step; ref and number live to the end
    // of the row, software and today to the end of the function.
    auto bind = [](sqlite3_stmt *st, int i, const QByteArray &v) {
        sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_STATIC);
    };
    for (auto _ : state) {
        state.PauseTiming();
        store::Session::data().exec(QStringLiteral("DELETE FROM dokurino"));
        state.ResumeTiming();
        QFile file(h.issued);
        file.open(QIODevice::ReadOnly);
        QString text;
        // A file that is not valid code page 932 stops the run with nothing stored.
        if (!sjis::decodeStrict(file.readAll(), &text)) {
            state.SkipWithError("not code page 932");
            break;
        }
        const QList<QStringList> rows = csv::parse(text);
        // Columns are found by header name; a missing header gives -1, value(-1) returns "", and
        // every row is then skipped.
        const int refCol = int(rows[0].indexOf(b2.referenceHeader)), numCol = int(rows[0].indexOf(b2.trackingHeaders[0]));
        int changed = 0;
        // One transaction for the whole file, committed after the last row.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i < rows.size(); ++i) {
            const QByteArray ref = rows[i].value(refCol).trimmed().toUtf8();
            const QByteArray number = rows[i].value(numCol).trimmed().toUtf8();
            if (ref.isEmpty() || number.isEmpty())
                continue;
            bind(line, 1, ref);
            const bool found = sqlite3_step(line) == SQLITE_ROW;
            sqlite3_reset(line);
            if (!found)
                continue;
            bind(owner, 1, number);
            // A number held by the same line is not refused; only another line's ownership counts.
            const bool others = sqlite3_step(owner) == SQLITE_ROW &&
                                ref != reinterpret_cast<const char *>(sqlite3_column_text(owner, 0));
            sqlite3_reset(owner);
            if (others)
                continue;
            bind(stored, 1, ref);
            int had = 0;
            bool same = true;
            // `same` stays true only for exactly one stored number equal to the new one; two
            // stored numbers give had=2 and same=false, so both are replaced by one.
            while (sqlite3_step(stored) == SQLITE_ROW)
                same = ++had == 1 && number == reinterpret_cast<const char *>(sqlite3_column_text(stored, 0));
            sqlite3_reset(stored);
            // Unchanged lines are neither rewritten nor counted.
            if (had == 1 && same)
                continue;
            // The line's old numbers are deleted before the one insert, so a line never keeps two.
            bind(drop, 1, ref);
            sqlite3_step(drop);
            sqlite3_reset(drop);
            bind(add, 1, ref);
            bind(add, 2, number);
            bind(add, 3, software);
            bind(add, 4, today);
            // Only an insert that completes counts as a change.
            if (sqlite3_step(add) == SQLITE_DONE)
                ++changed;
            sqlite3_reset(add);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("not stored");
        // With the table emptied first, all 10,000 rows must be inserted.
        if (changed != Home::kLines)
            state.SkipWithError("not every number was stored");
    }
    for (sqlite3_stmt *st : {line, owner, stored, drop, add})
        sqlite3_finalize(st);
}

} // namespace

// All four benchmarks report in milliseconds.
BENCHMARK(BM_HandoffExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandoffExport_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandoffImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandoffImport_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
