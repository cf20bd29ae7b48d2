#include "timport_reader.h"

#include "customer_csv_split.h"
#include "known_customers.h"
#include "timport_line_maker.h"
#include "timport_postal.h"
#include "common/text_routines.h"
#include "store/text_literal.h"

#include <QDir>
#include <QHash>

namespace minori {

QString CsvCannotOpenMessage(const QString &path)
{
    return QStringLiteral("ファイルがオープンできません\r%1").arg(QDir::toNativeSeparators(path));
}

CsvReadResult ReadCustomerCsv(store::Database &db, const QString &path, const CsvReadOptions &options)
{
    const store::OutsideText file = store::ReadOutsideFile(path);
    if (!file.ok) {
        CsvReadResult refused;
        refused.error = CsvCannotOpenMessage(path) + u'\r' + file.error;
        return refused;
    }
    CsvReadResult r = ReadCustomerCsvText(db, file.text, options);
    r.encoding = file.encoding;
    return r;
}

CsvReadResult ReadCustomerCsvText(store::Database &db, const QString &text, const CsvReadOptions &options)
{
    CsvReadResult r;
    const qsizetype lines = TimportLineMaker::LineCount(text);
    if (lines == 0) {
        r.error = QStringLiteral("ファイルにデータがありません");
        return r;
    }
    if (options.start)
        options.start(int(lines));

    const PostalFiller postal;
    if (!postal.available())
        r.postalNotFilled = PostalDictionaryMissingMessage();

    // The lines are made into rows on a second thread while the customers already known are
    // read here, and then while the rows made are stored.
    TimportLineMaker maker(text, postal);
    store::Transaction tx(db);
    const KnownCustomers known(db);   // no line of the file is a customer yet
    maker.setKnown(known);
    int next = db.scalar(QStringLiteral("SELECT IFNULL(MAX(KNO), 0) FROM timport")).toInt() + 1;
    r.firstKno = next;
    store::Statement insert = db.prepare(TimportInsertSql());   // prepared once for the whole file
    const QString yes = s(u"○"), no = s(u"×");
    int i = 0;
    while (!r.stopped) {
        std::vector<MadeLine> batch = maker.nextBatch();
        if (batch.empty())
            break;
        for (const MadeLine &made : batch) {
            if (!made.blank) {
                if (made.postalFilled)
                    r.postalFilled << CsvReadResult::FilledPostal{next, made.name, made.asReadPostal, made.filledPostal};
                // A line cut short by a missing quote is shown among the rows to look at.
                const bool good = made.fits && !made.unclosedQuote;
                insert.reset();
                BindTimportRow(insert, next, good ? yes : no, made.encoded, made.duplicate);
                insert.step();
                if (made.unclosedQuote)
                    r.unclosedLines << i + 1;
                r.notFitting += good ? 0 : 1;
                r.duplicates += made.duplicate.code.isEmpty() ? 0 : 1;
                r.lastKno = next;
                ++next;
                ++r.rows;
            }
            ++i;
            if (options.step && !options.step(i)) {
                r.stopped = i < lines;
                break;
            }
        }
        maker.giveBack(std::move(batch));
    }
    if (r.rows == 0 && !r.stopped) {
        r.error = QStringLiteral("ファイルにデータがありません");
        return r;
    }
    tx.commit();
    r.ok = true;
    return r;
}

} // namespace minori
