/*
 * The settings are stored as system values between runs. extract sums each orderer's slips of the
 * period from djuden, or only the period's djumei lines of ticked products. It joins the customers
 * from mtokui, reads every row first and then replaces the contents of TTYUMONSUM, cutting text to
 * each column's byte width. The tick functions set 選択 to '○' or clear it. The list, print and CSV
 * statements read the ticked rows in the chosen order. The CSV statement joins mtokui again, so a
 * ticked code that is no longer among the customers is left out.
 */
#include "orderer_extraction.h"

#include "documents/carrier_csv_writer.h"
#include "store/blank_sql.h"
#include "store/columns.h"
#include "store/company_settings.h"
#include "store/sjis.h"
#include "store/text_literal.h"

#include <vector>

namespace minori::extraction {

namespace {
// This is the same mark that the statements below write and test as the literal '○'.
const QString kTicked = s(u"○");

QDate dateOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Only the first ten characters are parsed, so a stored value with a time after the date still
    // reads back; any other form gives an invalid date.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QString dashed(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
} // namespace

Settings readSettings(store::Database &db)
{
    namespace c = store::col::system;
    Settings st;
    st.from = dateOf(store::systemValue(db, c::periodFrom));
    st.to = dateOf(store::systemValue(db, c::periodTo));
    st.noMail = store::systemFlag(db, c::extractionNoMail);
    st.byProduct = store::systemFlag(db, c::extractionByProduct);
    return st;
}

void storeSettings(store::Database &db, const Settings &st)
{
    namespace c = store::col::system;
    store::Transaction tx(db);
    // An invalid date is stored as null, which readSettings gives back as invalid.
    store::setSystemValue(db, c::periodFrom, st.from.isValid() ? QVariant(dashed(st.from)) : QVariant());
    store::setSystemValue(db, c::periodTo, st.to.isValid() ? QVariant(dashed(st.to)) : QVariant());
    store::setSystemValue(db, c::extractionNoMail, st.noMail ? 1 : 0);
    store::setSystemValue(db, c::extractionByProduct, st.byProduct ? 1 : 0);
    tx.commit();
}

QString orderClause(Order order, const QString &table)
{
    // For example, table "ttyumonsum" with Order::Code gives "ORDER BY ttyumonsum.得意先code".
    const QString t = table.isEmpty() ? QString() : table + u'.';
    switch (order) {
    case Order::Code:
        return s(u"ORDER BY %1得意先code").arg(t);
    case Order::Reading:
        return s(u"ORDER BY %1フリガナ").arg(t);
    case Order::Amount:
        // Amount, and any value outside the enum, falls through to the descending total.
        break;
    }
    return s(u"ORDER BY %1期間注文合計 DESC").arg(t);
}

QString listSql(bool tickedOnly, Order order)
{
    return (tickedOnly ? s(u"SELECT * FROM TTYUMONSUM  WHERE 選択='○' ") : s(u"SELECT * FROM TTYUMONSUM ")) +
           orderClause(order);
}

QString printSql(Order order)
{
    // The three address lines joined as text (a null line is left out, not the whole address).
    return s(u"SELECT 得意先CODE,得意先名,フリガナ,最終注文日,期間注文合計,"
             u"IFNULL(住所1,'')||IFNULL(住所2,'')||IFNULL(住所3,'') AS 住所 FROM TTYUMONSUM WHERE 選択='○' ") +
           orderClause(order);
}

int rowCount(store::Database &db) { return db.scalar(s(u"SELECT COUNT(*) FROM TTYUMONSUM")).toInt(); }

int tickedCount(store::Database &db)
{
    return db.scalar(s(u"SELECT COUNT(*) AS 選択中件数 FROM ttyumonsum WHERE 選択='○'")).toInt();
}

int chosenProductCount(store::Database &db)
{
    return db.scalar(s(u"SELECT COUNT(*) FROM msyohin WHERE 顧客抽出='○'")).toInt();
}

int extract(store::Database &db, const Settings &st, const std::function<void(int, int)> &progress)
{
    // The orderers' totals of the period with the customers' own data, in code order. The
    // chosen products are joined through their tick, never written into the statement.
    const QString mail = st.noMail ? s(u" AND %1").arg(store::BlankSql(s(u"m.E_MAIL"))) : QString();
    QString sql;
    if (st.byProduct)
        sql = s(u"SELECT t.得意先CODE,m.得意先名,m.フリガナ,m.分類code,m.分類名,m.住所1,m.住所2,m.住所3,t.期間注文合計,"
                u"t.最終注文日 FROM (SELECT djumei.得意先CODE,SUM(djumei.金額) AS 期間注文合計,MAX(djumei.日付) AS 最終注文日 "
                u"FROM djumei WHERE djumei.品番 IN (SELECT 品番 FROM msyohin WHERE 顧客抽出='○' AND %1) "
                u"AND djumei.日付>=? AND djumei.日付<=? GROUP BY djumei.得意先CODE) AS t "
                u"JOIN mtokui AS m ON m.得意先CODE=t.得意先CODE%2 ORDER BY t.得意先CODE")
                  .arg(store::FilledSql(s(u"品番")), mail);
    else
        sql = s(u"SELECT t.得意先CODE,m.得意先名,m.フリガナ,m.分類code,m.分類名,m.住所1,m.住所2,m.住所3,t.期間注文合計,"
                u"(SELECT MAX(d.日付) FROM djuden AS d WHERE d.得意先CODE=t.得意先CODE) AS 最終注文日 "
                u"FROM (SELECT 得意先CODE,SUM(請求金額) AS 期間注文合計 FROM djuden WHERE 日付>=? AND 日付<=? "
                u"GROUP BY 得意先CODE) AS t JOIN mtokui AS m ON m.得意先CODE=t.得意先CODE%1 ORDER BY t.得意先CODE")
                  .arg(mail);
    // Both statements take the two bounds as yyyy-MM-dd text, in this order.
    const QVariantList period{dashed(st.from), dashed(st.to)};

    // The rows are read first (a few ten thousand at most), so that the progress knows its end.
    struct Found {
        QVariant values[10];
    };
    // The read statement lives in its own block, so it is finished before the delete and the
    // inserts begin.
    std::vector<Found> found;
    {
        store::Statement rows = db.prepare(sql);
        rows.bindAll(period);
        while (rows.step()) {
            Found f;
            for (int i = 0; i < 10; ++i)
                f.values[i] = rows.isNull(i) ? QVariant() : rows.value(i);
            found.push_back(std::move(f));
        }
    }
    const int total = static_cast<int>(found.size());
    store::Transaction tx(db);
    db.exec(s(u"DELETE FROM TTYUMONSUM"));
    // 選択 is written empty, so every extracted orderer starts unticked.
    store::Statement insert = db.prepare(
        s(u"INSERT INTO TTYUMONSUM (得意先CODE,選択,得意先名,フリガナ,分類CODE,分類名,住所1,住所2,住所3,期間注文合計,最終注文日) "
          u"VALUES (?,'',?,?,?,?,?,?,?,?,?)"));
    // The widths of the work table's text columns, in bytes.
    const int widths[] = {8, 24, 24, 4, 20, 30, 30, 30};
    int done = 0;
    for (const Found &f : found) {
        for (int i = 0; i < 8; ++i) {
            if (f.values[i].isNull()) {
                insert.bind(i, QVariant());
                continue;
            }
            // A text of at most half as many characters as its width fits as it is.
            const QString t = f.values[i].toString();
            // A Shift_JIS character takes at most two bytes, so a 12-character name fits a width
            // of 24 unchanged. A 13-character name goes through sjis::leftBytes with 24.
            insert.bind(i, t.size() * 2 <= widths[i] ? t : sjis::leftBytes(t, widths[i]));
        }
        // The total and the last date are bound as they were read, without any width check.
        insert.bind(8, f.values[8]);
        insert.bind(9, f.values[9]);
        insert.step();
        // The statement is reset so that it can be bound and run again for the next row.
        insert.reset();
        // With 2500 rows, progress is called at 1000 and 2000, and then with 2500 of 2500 after
        // the commit.
        if (++done % 1000 == 0 && progress)
            progress(done, total);
    }
    tx.commit();
    if (progress)
        progress(total, total);
    return done;
}

void tickAll(store::Database &db, bool tick)
{
    // Clearing writes empty text, not null.
    db.exec(s(u"UPDATE TTYUMONSUM SET 選択=?"), {tick ? kTicked : QString()});
}

void tickClass(store::Database &db, const QString &classCode)
{
    // Only adds ticks; rows ticked before stay ticked.
    db.exec(s(u"UPDATE TTYUMONSUM SET 選択='○' WHERE 分類code=?"), {classCode});
}

void tickWithoutClass(store::Database &db)
{
    // store::BlankSql decides which 分類code values count as no class.
    db.exec(s(u"UPDATE TTYUMONSUM SET 選択='○' WHERE %1").arg(store::BlankSql(s(u"分類code"))));
}

// It deletes the rows directly, without a transaction.
void clear(store::Database &db) { db.exec(s(u"DELETE FROM ttyumonsum")); }

namespace {
QString tickedCustomersSql(Order order)
{
    // The implicit join leaves out ticked codes missing from mtokui. The order still uses
    // TTYUMONSUM's columns through the qualified clause.
    return s(u"SELECT mtokui.得意先CODE,mtokui.分類CODE,mtokui.得意先名,mtokui.フリガナ,mtokui.敬称,mtokui.電話番号,"
             u"mtokui.郵便番号,mtokui.住所1,mtokui.住所2,mtokui.住所3 FROM ttyumonsum,mtokui "
             u"WHERE ttyumonsum.選択='○' AND ttyumonsum.得意先code=mtokui.得意先code ") +
           orderClause(order, s(u"ttyumonsum"));
}
} // namespace

QStringList tickedCodes(store::Database &db, Order order)
{
    QStringList out;
    store::Statement st = db.prepare(tickedCustomersSql(order));
    // A null code comes back as empty text.
    while (st.step())
        out << text(st.value(0));
    return out;
}

QByteArray csvBytes(store::Database &db, Order order, int *rows, QStringList *unwritable)
{
    QString out;
    int n = 0;
    store::Statement st = db.prepare(tickedCustomersSql(order));
    while (st.step()) {
        QStringList fields;
        for (int i = 0; i < 10; ++i)
            fields << text(st.value(i));
        // The eleventh field joins the three address lines; a null line counts as empty text
        // through text().
        fields << fields[7] + fields[8] + fields[9];
        const QString row = handoff::csvRow(fields);
        // Each row is checked on its own, so every customer with an unencodable character is
        // reported by code.
        if (unwritable && !sjis::encodable(row))
            *unwritable << fields[0];
        out += row;
        ++n;
    }
    if (rows)
        *rows = n;
    // The whole text is encoded once, at the end.
    return sjis::encode(out);
}

} // namespace minori::extraction
