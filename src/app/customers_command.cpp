/*
 * Carries out "customers import" and "customers export" from the command line. Import checks the
 * file, takes the program's lock file and opens the data. In one transaction it reads the CSV into
 * timport and transfers this run's clear rows into customers. It then reports filled postal codes,
 * unclosed quotes and the rows left behind with their reasons. Export opens the data without the
 * lock and writes every customer. Each path returns one of the program's exit codes.
 */
#include "customers_command.h"

#include "app/shell/data_start.h"
#include "app/shell/process_lock.h"
#include "import/customer_csv_split.h"
#include "import/timport_reader.h"
#include "import/timport_transfer.h"
#include "masters/customer_csv_export.h"
#include "store/counters.h"
#include "store/session.h"
#include "store/sql_error.h"
#include "store/text_literal.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace minori {

namespace {

// Both turn CR into LF and add a newline; err writes to standard error and out to standard output.
void err(const QString &text) { std::fprintf(stderr, "%s\n", QString(text).replace(u'\r', u'\n').toLocal8Bit().constData()); }
void out(const QString &text) { std::fprintf(stdout, "%s\n", QString(text).replace(u'\r', u'\n').toLocal8Bit().constData()); }

int usage()
{
    err(QStringLiteral("usage: minori [--home DIR] customers import FILE.csv\n"
                       "       minori [--home DIR] customers export FILE.csv"));
    return ExitUsage;
}

// The database path is fixed as data/minori.db under the home folder, and nothing is opened when
// it is absent. An open failure is described by startFailureMessage, with its text and details on
// two lines.
bool openData(const QString &home)
{
    const QString path = QDir(home).filePath(QStringLiteral("data/minori.db"));
    if (!QFileInfo::exists(path)) {
        err(QStringLiteral("データがありません: %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    try {
        store::Session::openExisting(home);
    } catch (const std::exception &e) {
        const StartMessage m = startFailureMessage(e, path);
        err(m.text + u'\n' + m.details);
        return false;
    }
    return true;
}

// The reasons a row of this run stayed in timport.
void listLeftRows(store::Database &db, int first, int last)
{
    // One group for each TimportValues entry, in the same order; the selected columns follow that
    // order, so the indexes below depend on it.
    QStringList groups;
    for (const TimportValue &v : TimportValues())
        groups << s(v.column);
    QString select = QStringLiteral("SELECT KNO, 結果, 重複, 重複先, 重複理由, 得意先名L");
    // Each group adds two columns, <name>L and <name>KC. For example, with groups A and B, columns
    // 0–5 are the fixed ones, A's KC is at 7 and B's KC at 9, which is 7 + 2 × i.
    for (const QString &g : groups)
        select += QStringLiteral(", %1L, %1KC").arg(g);
    store::Statement st = db.prepare(select + QStringLiteral(" FROM timport WHERE KNO>=? AND KNO<=? ORDER BY KNO"));
    st.bind(0, first);
    st.bind(1, last);
    while (st.step()) {
        QStringList reasons;
        // A row whose 結果 is not ○ gets one reason for each group whose KC is not ○, with its byte
        // width from TimportValues; when no group failed, the plain result is given instead.
        if (st.value(1).toString() != u"○") {
            for (int i = 0; i < groups.size(); ++i) {
                if (st.value(7 + 2 * i).toString() == u"○")
                    continue;
                const TimportValue &v = TimportValues()[i];
                reasons << QStringLiteral("%1が長すぎるか、使えない文字があります（%2バイトまで）").arg(groups.at(i)).arg(v.width);
            }
            if (reasons.isEmpty())
                reasons << QStringLiteral("結果が×です");
        }
        // A possible duplicate is reported whatever the result, naming the matching column and the
        // customer it matched.
        if (!st.value(2).toString().isEmpty())
            reasons << QStringLiteral("重複の可能性: %1が顧客 %2 と同じ").arg(st.value(4).toString(), st.value(3).toString());
        out(QStringLiteral("KNO %1 %2: %3").arg(st.int64(0)).arg(st.value(5).toString(), reasons.join(QStringLiteral("; "))));
    }
}

int importCustomers(const QString &file, const QString &home)
{
    if (!QFileInfo(file).isFile()) {
        err(CsvCannotOpenMessage(file));
        return ExitUsage;
    }
    ProcessLock lock;
    // The lock file Haita.txt in the home folder is taken before the data is opened. A lock held
    // elsewhere gives ExitInUse, and any other failure is reported as a read-only program folder.
    if (!lock.acquire(QDir(home).filePath(QStringLiteral("Haita.txt")))) {
        if (lock.failure() == ProcessLock::Failure::HeldByOther) {
            err(QStringLiteral("起動できません\r他で使用中か確認してください"));
            return ExitInUse;
        }
        err(programFolderReadOnlyMessage(home));
        return ExitDataUnavailable;
    }
    if (!openData(home))
        return ExitDataUnavailable;
    store::Database &db = store::Session::data();
    try {
        // Both stages in one transaction: a failure or a kill leaves timport and the customers
        // as they were.
        store::Transaction tx(db);
        // A failed read returns before commit, leaving the transaction uncommitted, so timport
        // keeps nothing of this run.
        const CsvReadResult read = ReadCustomerCsv(db, file);
        if (!read.ok) {
            err(read.error);
            return ExitDataUnavailable;
        }
        TransferOptions options;
        const ImportClass cls = ReadImportClass(db);
        options.classCode = cls.code;
        options.className = cls.name;
        // Only rows firstKno..lastKno, the ones this read added, are offered for transfer, so rows
        // already in timport stay as they are.
        options.firstKno = read.firstKno;
        options.lastKno = read.lastKno;
        options.onlyClearRows = true;
        options.removeTaken = true;
        const TransferResult taken = TransferTimportToCustomers(db, options);
        // The report is printed only after the commit, so nothing is listed as imported that was
        // not kept.
        tx.commit();
        if (!read.postalNotFilled.isEmpty())
            out(read.postalNotFilled);
        for (const CsvReadResult::FilledPostal &f : read.postalFilled)
            out(QStringLiteral("KNO %1 %2: 郵便番号を住所から補完しました（%3 → %4）")
                    .arg(f.kno)
                    .arg(f.name, f.asRead.isEmpty() ? QStringLiteral("なし") : f.asRead, f.filled));
        for (int line : read.unclosedLines)
            out(QStringLiteral("%1行目: %2").arg(line).arg(UnclosedQuoteMessage()));
        listLeftRows(db, read.firstKno, read.lastKno);
        // Rows of this run that were not taken; for example, 10 rows read and 7 customers taken
        // leave 3 in timport.
        const int left = read.rows - taken.customers;
        out(taken.customers > 0
                ? QStringLiteral("顧客 %1件を取り込みました（%2〜%3）%4").arg(taken.customers).arg(taken.firstCode, taken.lastCode,
                                                                                      ImportClassText(cls))
                : QStringLiteral("取り込んだ顧客はありません"));
        if (left > 0)
            out(QStringLiteral("%1件は中間ファイルに残しました（インポート顧客データCSVで確かめてください）").arg(left));
    } catch (const store::CounterError &e) {
        err(e.message() + QStringLiteral("\r何も取り込んでいません。"));
        return ExitDataUnavailable;
    } catch (const store::SqlError &e) {
        err(QStringLiteral("取り込めませんでした。何も取り込んでいません。\r") + QString::fromUtf8(e.what()));
        return ExitDataUnavailable;
    }
    store::Session::close();
    return ExitOk;
}

int exportCustomers(const QString &file, const QString &home)
{
    if (!openData(home))
        return ExitDataUnavailable;
    int rows = 0;
    // rows receives the number of customers written; the session is closed before the result is
    // checked.
    const FileSaveResult saved = ExportCustomerCsv(store::Session::data(), file, ExportedCustomers::All, &rows);
    store::Session::close();
    if (!saved) {
        err(s(u"ファイルをオープンできません") + u'\r' + FileSaveFailureText(file, saved.error));
        return ExitDataUnavailable;
    }
    out(QStringLiteral("%1: 顧客 %2件").arg(QDir::toNativeSeparators(file)).arg(rows));
    return ExitOk;
}

} // namespace

bool isCustomersCommand(const QStringList &command) { return !command.isEmpty() && command.first() == u"customers"; }

// Exactly three words are needed: customers, then import or export, then the file. Anything else
// prints the usage and returns ExitUsage.
int runCustomersCommand(const QStringList &command, const QString &home)
{
    if (command.size() != 3)
        return usage();
    if (command.at(1) == u"import")
        return importCustomers(command.at(2), home);
    if (command.at(1) == u"export")
        return exportCustomers(command.at(2), home);
    return usage();
}

} // namespace minori
