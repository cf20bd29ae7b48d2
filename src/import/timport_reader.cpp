#include "timport_reader.h"

#include "customer_csv_split.h"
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

namespace {
// The first code a cached look-up gives, or empty; the statement is reset for its next use.
QString firstCode(store::Statement &st, const QVariantList &params)
{
    st.reset();
    st.bindAll(params);
    const QString code = st.step() ? st.value(0).toString() : QString();
    st.reset();
    return code;
}
const QString kByPhone = QStringLiteral("電話番号");
const QString kByNameAddress = QStringLiteral("名前・住所");

// The customers' telephone digits and names with addresses, read once for a whole file, each
// with the first customer code that has it: the look-ups of FindPossibleDuplicate without a
// query per line.
class KnownCustomers {
public:
    explicit KnownCustomers(store::Database &db)
    {
        const qsizetype customers = db.scalar(QStringLiteral("SELECT COUNT(*) FROM mtokui")).toLongLong();
        byPhone_.reserve(customers);
        byNameAddress_.reserve(customers);
        store::Statement st = db.prepare(
            QStringLiteral("SELECT 得意先CODE, 電話番号F, 得意先名, IFNULL(住所1,'')||IFNULL(住所2,'')||IFNULL(住所3,'') "
                           "FROM mtokui ORDER BY 得意先CODE"));
        while (st.step()) {
            const QString code = st.value(0).toString();
            const QVariant phone = st.value(1);
            if (!phone.isNull())
                keepFirst(byPhone_, phone.toString(), code);
            const QVariant name = st.value(2);
            if (!name.isNull())
                keepFirst(byNameAddress_, key(name.toString(), st.value(3).toString()), code);
        }
    }

    PossibleDuplicate find(const QString &phone, const QString &name, const QString &address) const
    {
        const QString digits = DigitsOnly(phone);
        if (!digits.isEmpty())
            if (const QString code = byPhone_.value(digits); !code.isEmpty())
                return {code, kByPhone};
        if (!name.isEmpty())
            if (const QString code = byNameAddress_.value(key(name, address)); !code.isEmpty())
                return {code, kByNameAddress};
        return {};
    }

private:
    static void keepFirst(QHash<QString, QString> &hash, const QString &k, const QString &code)
    {
        if (!hash.contains(k))
            hash.insert(k, code);
    }
    static QString key(const QString &name, const QString &address) { return name + QChar(0) + address; }
    QHash<QString, QString> byPhone_, byNameAddress_;
};
} // namespace

PossibleDuplicate FindPossibleDuplicate(store::Database &db, const QString &phone, const QString &name,
                                        const QString &address)
{
    const QString digits = DigitsOnly(phone);
    if (!digits.isEmpty()) {
        store::Statement &byPhone =
            db.cached(QStringLiteral("SELECT 得意先CODE FROM mtokui WHERE 電話番号F=? ORDER BY 得意先CODE LIMIT 1"));
        if (const QString code = firstCode(byPhone, {digits}); !code.isEmpty())
            return {code, kByPhone};
    }
    if (!name.isEmpty()) {
        store::Statement &byName = db.cached(
            QStringLiteral("SELECT 得意先CODE FROM mtokui WHERE 得意先名=? AND "
                           "IFNULL(住所1,'')||IFNULL(住所2,'')||IFNULL(住所3,'')=? ORDER BY 得意先CODE LIMIT 1"));
        if (const QString code = firstCode(byName, {name, address}); !code.isEmpty())
            return {code, kByNameAddress};
    }
    return {};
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
    QStringList lines = text.split(u'\n');
    // The line end of the last line makes no line of its own.
    if (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        r.error = QStringLiteral("ファイルにデータがありません");
        return r;
    }
    if (options.start)
        options.start(int(lines.size()));

    const PostalFiller postal;
    if (!postal.available())
        r.postalNotFilled = PostalDictionaryMissingMessage();

    // The lines are made into rows on a second thread while the customers already known are
    // read here and the rows made are stored.
    TimportLineMaker maker(lines, postal);
    store::Transaction tx(db);
    const KnownCustomers known(db);   // no line of the file is a customer yet
    int next = db.scalar(QStringLiteral("SELECT IFNULL(MAX(KNO), 0) FROM timport")).toInt() + 1;
    r.firstKno = next;
    store::Statement insert = db.prepare(TimportInsertSql());   // prepared once for the whole file
    const QString yes = s(u"○"), no = s(u"×");
    int i = 0;
    for (std::vector<MadeLine> batch = maker.nextBatch(); !batch.empty() && !r.stopped; batch = maker.nextBatch()) {
        for (MadeLine &made : batch) {
            if (!made.blank) {
                const TimportRow &row = made.row;
                if (made.postalFilled)
                    r.postalFilled << CsvReadResult::FilledPostal{next, row.cut.at(0), row.whole.at(3), row.cut.at(3)};
                // A line cut short by a missing quote is shown among the rows to look at.
                const bool good = row.fits && !made.unclosedQuote;
                const PossibleDuplicate dup =
                    known.find(row.cut.at(2), row.cut.at(0), row.cut.at(4) + row.cut.at(5) + row.cut.at(6));
                insert.reset();
                insert.bindAll(TimportInsertValues(next, row, good ? yes : no, dup));
                insert.step();
                if (made.unclosedQuote)
                    r.unclosedLines << i + 1;
                r.notFitting += good ? 0 : 1;
                r.duplicates += dup.code.isEmpty() ? 0 : 1;
                r.lastKno = next;
                ++next;
                ++r.rows;
            }
            ++i;
            if (options.step && !options.step(i)) {
                r.stopped = i < lines.size();
                break;
            }
        }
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
