/*
 * Moves rows of timport into the customer table mtokui inside one transaction. One filter is built
 * from the options. It is used both to read the rows and, when asked, to delete them afterwards,
 * so exactly the rows taken are the rows removed. Every row gets the counter's next free code,
 * found by nextCode through isTaken, and the counter is stored once after the last insert.
 * ReadImportClass and ImportClassText read the classification and word the question shown before
 * the transfer.
 */
#include "timport_transfer.h"

#include "common/text_routines.h"
#include "store/columns.h"
#include "store/counters.h"
#include "store/text_literal.h"

#include <QSet>

namespace minori {

ImportClass ReadImportClass(store::Database &db)
{
    auto text = [&db](store::SystemColumn c) {
        const QVariant v = store::systemValue(db, c);
        // A setting that is null reads as an empty string.
        return v.isNull() ? QString() : v.toString();
    };
    return {text(store::col::system::importClassCode), text(store::col::system::importClassName)};
}

QString ImportClassText(const ImportClass &c)
{
    // Without a code the name is not shown, whatever it holds.
    if (c.code.isEmpty())
        return s(u"(分類CODEの指定なし)");
    return QStringLiteral("(分類CODE=%1 分類名=%2)").arg(c.code, c.name);
}

TransferResult TransferTimportToCustomers(store::Database &db, const TransferOptions &options)
{
    QString where;
    QVariantList params;
    if (options.firstKno > 0 || options.lastKno > 0) {
        where += QStringLiteral(" AND KNO>=? AND KNO<=?");
        params << options.firstKno << options.lastKno;
    }
    if (options.onlyClearRows) {
        where += QStringLiteral(" AND 結果=? AND IFNULL(重複,'')=''");
        params << s(u"○");
    }
    // "WHERE 1=1" lets each condition start with AND; with no options there is no WHERE and every
    // row is taken.
    const QString rowsWhere = where.isEmpty() ? QString() : QStringLiteral(" WHERE 1=1") + where;

    store::Transaction tx(db);
    // The rows as stored, in UTF-8: they go back into the database as they came out.
    struct Row {
        QList<QByteArray> values;   // 得意先名 … 住所3
    };
    // All rows are read first, so start() gets the total before any step().
    QList<Row> rows;
    {
        store::Statement st = db.prepare(
            QStringLiteral("SELECT KNO, 得意先名, フリガナ, 電話番号, 郵便番号, 住所1, 住所2, 住所3 FROM timport%1 ORDER BY KNO")
                .arg(rowsWhere));
        st.bindAll(params);
        while (st.step()) {
            Row r;
            r.values.reserve(7);
            // Column 0 is KNO; columns 1..7 are the seven values, in the order of the INSERT
            // below.
            for (int i = 1; i < 8; ++i)
                r.values << st.utf8(i);
            rows << r;
        }
    }
    if (options.start)
        options.start(int(rows.size()));
    // The codes are the counter's next numbers; one that a customer already holds (typed by hand
    // at some time) is passed over. Zero-padded codes sort as their numbers: those held above the
    // counter are read at once; other codes are looked up one by one.
    store::CounterService counters(db);
    const store::CounterRow counter = counters.row(QStringLiteral("MTOKUI"));
    qint64 number = counter.counter;
    QSet<QString> heldAbove;
    if (counter.zeroPad) {
        store::Statement held = db.prepare(
            QStringLiteral("SELECT 得意先CODE FROM mtokui WHERE length(得意先CODE)=? AND 得意先CODE>?"));
        // Codes of the counter's width above its current code, compared as text: with equal
        // lengths and zero padding, "000120" > "000100" exactly as 120 > 100.
        held.bindAll({counter.width, store::counterNumber(number, counter.zeroPad, counter.width)});
        while (held.step())
            heldAbove.insert(held.value(0).toString());
    }
    store::Statement taken = db.prepare(QStringLiteral("SELECT 1 FROM mtokui WHERE 得意先CODE=?"));
    auto isTaken = [&](const QString &code) {
        // nextCode only makes codes above the counter, so in zero-padded mode the set holds every
        // taken code it can meet.
        if (counter.zeroPad)
            return heldAbove.contains(code);
        // Reset before binding and again after stepping, so the one prepared statement serves
        // every code checked.
        taken.reset();
        taken.bind(0, code);
        const bool used = taken.step();
        taken.reset();
        return used;
    };
    auto nextCode = [&]() {
        for (;;) {
            // Pre-increment: with the counter at 100, the first code tried is 101.
            ++number;
            const QString code = store::counterNumber(number, counter.zeroPad, counter.width);
            // Example: width 6 fails at 1000000, the first number with seven digits; the throw
            // leaves before tx.commit().
            if (counter.zeroPad && QString::number(number).size() > counter.width)
                throw store::CounterError(store::CounterError::Kind::Exhausted,
                                          QStringLiteral("顧客コードの番号がなくなりました（%1桁）").arg(counter.width));
            if (!isTaken(code))
                return code;
        }
    };
    // What every new customer gets alike, encoded once.
    const QByteArray classCode = options.classCode.isEmpty() ? QByteArray() : options.classCode.toUtf8();
    const QByteArray className = options.className.isEmpty() ? QByteArray() : options.className.toUtf8();
    const QByteArray today = store::Statement::storedText(options.today);
    const QByteArray honorific = s(u"様").toUtf8();
    store::Statement insert = db.prepare(
        QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, フリガナ, 電話番号, 郵便番号, 住所1, 住所2, 住所3, 電話番号F, "
                       "敬称, 分類CODE, 分類名, 登録日) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    TransferResult result;
    int done = 0;
    for (const Row &r : rows) {
        const QString code = nextCode();
        // The telephone's digits (ASCII digits are single bytes in UTF-8).
        QByteArray key;
        // In UTF-8 every byte of a multi-byte character is 0x80 or above, so only ASCII digits
        // pass: "03-1234-5678" gives "0312345678".
        for (char c : r.values.at(2))
            if (c >= '0' && c <= '9')
                key += c;
        insert.reset();
        int i = 0;
        insert.bind(i++, code);
        for (const QByteArray &v : r.values)
            insert.bindUtf8(i++, v);
        insert.bindUtf8(i++, key.isEmpty() ? QByteArray() : key);
        insert.bindUtf8(i++, honorific);
        insert.bindUtf8(i++, classCode);
        insert.bindUtf8(i++, className);
        insert.bindUtf8(i++, today);
        insert.step();
        insert.reset();
        if (result.firstCode.isEmpty())
            result.firstCode = code;
        result.lastCode = code;
        ++result.customers;
        if (options.step)
            options.step(++done);
    }
    // number is then the number of the last code inserted; with no rows the counter is left as it
    // was.
    if (result.customers > 0)
        counters.setCounter(QStringLiteral("MTOKUI"), number);
    if (options.removeTaken && !rows.isEmpty()) {
        QVariantList removeParams = params;
        // Same filter and parameters as the SELECT, inside the same transaction as the inserts.
        db.exec(QStringLiteral("DELETE FROM timport%1").arg(rowsWhere), removeParams);
    }
    tx.commit();
    return result;
}

} // namespace minori
