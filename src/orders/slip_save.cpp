/*
 * Saves and deletes slips. SaveSlip checks the work table through SlipWork before opening a
 * transaction, then, inside one, takes a number for a new slip, writes the header row from the
 * header columns the table has, deletes the slip's stored lines and inserts every work line again
 * numbered from 1, and hands the old-to-new line keys to followRenumberedLines before committing.
 * reach() reports each stage to the probe set by setSaveProbe. Table column lists are read once
 * per data folder and table, then reused.
 */
#include "slip_save.h"
#include "store/text_literal.h"

#include "documents/tracking_numbers.h"

#include "slip_work.h"
#include "store/counters.h"
#include "store/order_columns.h"
#include "store/schema.h"

#include <QDate>
#include <QHash>

namespace orders {

using store::Database;
using store::Statement;
using store::Transaction;

namespace {
SaveProbe &probe()
{
    // Empty until setSaveProbe is called, so reach() does nothing in normal runs.
    static SaveProbe p;
    return p;
}
void reach(SaveStage stage)
{
    if (probe())
        probe()(stage);
}

QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // A text is cut to its first ten characters with slashes turned to dashes; a text that does
    // not parse gives an invalid date, and 年月 and 年 are then stored as null.
    QString t = v.toString().left(10);
    t.replace(u'/', u'-');
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

// Column names of a table, read once per data folder (the tables do not change while it is open).
QStringList columnsOf(Database &db, const QString &table)
{
    static QHash<QString, QStringList> known;
    const QString key = db.path() + u'|' + table;
    auto it = known.constFind(key);
    if (it == known.constEnd())
        it = known.insert(key, db.columnNames(table));
    return *it;
}
} // namespace

void setSaveProbe(SaveProbe p) { probe() = std::move(p); }

// The header is taken by value, so the fields added below do not reach the caller's map.
SaveResult SaveSlip(Database &db, QVariantMap header, bool isNew)
{
    SlipWork work(db);
    const int filled = work.filledLineCount();
    // Both refusals come before the transaction, so nothing is written and no number is used up.
    if (filled > kMaxLines)
        throw SaveRefused(msgTooManyToSave().arg(filled));
    if (const auto unnamed = work.firstUnnamedMoneyLine())
        throw SaveRefused(msgUnnamedMoneyLine(*unnamed));

    SaveResult result;
    // Read before a new slip's 伝票No is replaced by the counter's; it names the rows to update and
    // delete.
    const QString oldNo = header.value(s(u"伝票No")).toString();
    const QDate date = dateOf(header.value(s(u"日付")));
    header.insert(s(u"年月"), date.isValid() ? QVariant(store::yearMonthText(date)) : QVariant());
    header.insert(s(u"年"), date.isValid() ? QVariant(store::yearText(date)) : QVariant());

    Transaction tx(db);
    if (isNew) {
        header.insert(s(u"伝票No"), store::CounterService(db).take(QStringLiteral("DJUDEN")));
        reach(SaveStage::NumberTaken);
    }
    const QString slipNo = header.value(s(u"伝票No")).toString();
    result.slipNo = slipNo;

    // The header row: every column of the table that the header names.
    const QStringList headerCols = columnsOf(db, QStringLiteral("djuden"));
    QStringList cols, marks, sets;
    QVariantList values;
    for (const QString &c : headerCols) {
        auto it = header.constFind(c);
        // An exact name is tried first, then a case-insensitive match; table columns the header
        // does not name are left out, so an update leaves them as stored.
        if (it == header.constEnd()) {
            for (auto j = header.constBegin(); j != header.constEnd(); ++j)
                if (j.key().compare(c, Qt::CaseInsensitive) == 0) {
                    it = j;
                    break;
                }
        }
        if (it == header.constEnd())
            continue;
        cols << store::quoteIdent(c);
        marks << QStringLiteral("?");
        sets << store::quoteIdent(c) + QStringLiteral("=?");
        values << it.value();
    }
    if (isNew) {
        db.execCached(QStringLiteral("INSERT INTO djuden (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')), values);
    } else {
        // The old number goes last to fill the WHERE's placeholder after all the SET values.
        values << oldNo;
        db.execCached(QStringLiteral("UPDATE djuden SET %1 WHERE 伝票No=?").arg(sets.join(u',')), values);
    }
    reach(SaveStage::HeaderStored);

    // The lines: rewritten as a whole from the work table, numbered 01, 02, ... in order.
    db.execCached(QStringLiteral("DELETE FROM djumei WHERE 伝票No=?"), {oldNo.isEmpty() ? slipNo : oldNo});
    // When an existing slip is given another number, lines already stored under that number are
    // cleared too, so they do not mix with the rewritten ones.
    if (!isNew && oldNo != slipNo)
        db.execCached(QStringLiteral("DELETE FROM djumei WHERE 伝票No=?"), {slipNo});
    work.RemoveEmptyLines();
    const QStringList lineCols = columnsOf(db, QStringLiteral("djumei"));
    const QStringList workCols = columnsOf(db, QStringLiteral("ijumei"));
    QStringList copied;    // work columns stored as they are
    // 行No is left out and compared case-insensitively because the line number is regenerated from
    // n below.
    for (const QString &c : workCols)
        if (lineCols.contains(c, Qt::CaseInsensitive) && c.compare(s(u"行No"), Qt::CaseInsensitive) != 0)
            copied << c;
    QStringList insertCols;
    for (const QString &c : copied)
        insertCols << store::quoteIdent(c);
    // These eight columns follow the copied ones; the values at the insert are appended in the
    // same order.
    const QStringList fromHeader{s(u"伝行No"), s(u"伝票No"), s(u"行No"), s(u"得意先CODE"), s(u"得意先名"),
                                 s(u"日付"),   s(u"年月"),   s(u"年")};
    for (const QString &c : fromHeader)
        insertCols << store::quoteIdent(c);
    QStringList qm;
    for (int i = 0; i < insertCols.size(); ++i)
        qm << QStringLiteral("?");
    const QString insertSql =
        QStringLiteral("INSERT INTO djumei (%1) VALUES (%2)").arg(insertCols.join(u','), qm.join(u','));
    QStringList selectCols;
    for (const QString &c : copied)
        selectCols << store::quoteIdent(c);
    Statement rows =
        db.prepare(QStringLiteral("SELECT %1, 元伝行No FROM ijumei ORDER BY 行No, rowid").arg(selectCols.join(u',')));
    QHash<QString, QString> newKeyOf;    // stored line key -> its key now
    const int total = work.lineCount();
    int n = 0;
    while (rows.step()) {
        ++n;
        QVariantList v;
        v.reserve(insertCols.size());
        for (int i = 0; i < copied.size(); ++i)
            v << rows.value(i);
        const QString lineNo = LineNoText(n);
        const QString loadedFrom = rows.value(copied.size()).toString();
        // Only a line loaded from a stored slip has 元伝行No; its old key is mapped to the key it
        // gets under this slip now.
        if (!loadedFrom.isEmpty())
            newKeyOf.insert(loadedFrom, store::lineKey(slipNo, n));
        v << store::lineKey(slipNo, n) << slipNo << lineNo << header.value(s(u"得意先CODE"))
          << header.value(s(u"得意先名")) << header.value(s(u"日付")) << header.value(s(u"年月"))
          << header.value(s(u"年"));
        db.execCached(insertSql, v);
        // With 5 lines the probe fires after the third ((5 + 1) / 2 = 3); with none it never
        // fires.
        if (n == (total + 1) / 2)
            reach(SaveStage::LinesHalfway);
    }
    result.lines = n;
    if (!isNew)
        minori::followRenumberedLines(db, oldNo.isEmpty() ? slipNo : oldNo, newKeyOf);
    reach(SaveStage::BeforeCommit);
    // An exception thrown before this point leaves the transaction uncommitted.
    tx.commit();
    return result;
}

void DeleteSlip(Database &db, const QString &slipNo)
{
    Transaction tx(db);
    // The slip's tracking numbers go with it: a later slip given the same number (after the
    // counter was set back) must not show them.
    minori::followRenumberedLines(db, slipNo, {});
    // Lines are deleted before the header, matching the order stated for DeleteSlip.
    db.exec(QStringLiteral("DELETE FROM djumei WHERE 伝票No=?"), {slipNo});
    db.exec(QStringLiteral("DELETE FROM djuden WHERE 伝票No=?"), {slipNo});
    tx.commit();
}

} // namespace orders
