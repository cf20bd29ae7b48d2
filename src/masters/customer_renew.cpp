/*
 * Copies current customer data from mtokui into the slips (djuden) and lines (djumei) in one
 * transaction. The work runs in rowid ranges of kRowsPerStep rows, so progress can move between
 * statements. Both tables are split by rowRange. Slips are done first, then lines, and the step
 * count given to start() is the sum of both. SetBlankHonorifics is a separate, single update of
 * mtokui.
 */
#include "customer_renew.h"

#include "store/text_literal.h"

namespace minori {

namespace {

constexpr qint64 kRowsPerStep = 20000;

struct Range {
    qint64 low = 0, high = -1;
    // Example: rowids 1..45000 give 44999/20000+1 = 3 steps, covering [1,20001), [20001,40001) and
    // [40001,60001). An empty table's range 0..-1 gives 0 steps.
    int steps() const { return high < low ? 0 : static_cast<int>((high - low) / kRowsPerStep + 1); }
};

Range rowRange(store::Database &db, const QString &table)
{
    Range r;
    // Rowids may have gaps; a range holding no rows costs one statement and updates nothing.
    r.low = db.scalar(QStringLiteral("SELECT IFNULL(MIN(_rowid_), 0) FROM %1").arg(table)).toLongLong();
    r.high = db.scalar(QStringLiteral("SELECT IFNULL(MAX(_rowid_), -1) FROM %1").arg(table)).toLongLong();
    return r;
}

} // namespace

// Only rows whose copied values differ are written: a second run, or one after a few changed
// customers, writes little.
RenewCounts RenewSlipsFromCustomers(store::Database &db, const RunProgress &progress)
{
    // IS NOT compares nulls safely: a null on one side and a value on the other differ, two nulls
    // do not. So a slip already matching its customer, nulls included, is not written again.
    static const QString slips = QStringLiteral(
        "UPDATE djuden SET 得意先名=m.得意先名, フリガナ=m.フリガナ, 郵便番号=m.郵便番号, 住所1=m.住所1, 住所2=m.住所2, "
        "住所3=m.住所3, 電話番号=m.電話番号, 電話番号F=m.電話番号F FROM mtokui m "
        "WHERE m.得意先CODE=djuden.得意先CODE AND djuden._rowid_>=? AND djuden._rowid_<?"
        " AND (djuden.得意先名 IS NOT m.得意先名 OR djuden.フリガナ IS NOT m.フリガナ OR djuden.郵便番号 IS NOT m.郵便番号 OR djuden.住所1 IS NOT m.住所1 OR djuden.住所2 IS NOT m.住所2 OR djuden.住所3 IS NOT m.住所3 OR djuden.電話番号 IS NOT m.電話番号 OR djuden.電話番号F IS NOT m.電話番号F)");
    // The lines in one pass: each line's orderer, sender and recipient looked up together, and
    // a line written once with all that changed (a code that is no customer keeps its columns).
    static const QString lines = QStringLiteral(
        "UPDATE djumei SET "
        "得意先名=CASE WHEN x.oc IS NULL THEN djumei.得意先名 ELSE x.o名 END, "
        "送元名=CASE WHEN x.sc IS NULL THEN djumei.送元名 ELSE x.s名 END, "
        "送元電話=CASE WHEN x.sc IS NULL THEN djumei.送元電話 ELSE x.s電話 END, "
        "送元電話F=CASE WHEN x.sc IS NULL THEN djumei.送元電話F ELSE x.s電話F END, "
        "発送先名=CASE WHEN x.rc IS NULL THEN djumei.発送先名 ELSE x.r名 END, "
        "送先郵便番号=CASE WHEN x.rc IS NULL THEN djumei.送先郵便番号 ELSE x.r郵便 END, "
        "住所1=CASE WHEN x.rc IS NULL THEN djumei.住所1 ELSE x.r住所1 END, "
        "住所2=CASE WHEN x.rc IS NULL THEN djumei.住所2 ELSE x.r住所2 END, "
        "住所3=CASE WHEN x.rc IS NULL THEN djumei.住所3 ELSE x.r住所3 END, "
        "送先電話=CASE WHEN x.rc IS NULL THEN djumei.送先電話 ELSE x.r電話 END, "
        "送先電話F=CASE WHEN x.rc IS NULL THEN djumei.送先電話F ELSE x.r電話F END "
        "FROM (SELECT l._rowid_ AS rid, o.得意先CODE AS oc, o.得意先名 AS o名, "
        "s.得意先CODE AS sc, s.得意先名 AS s名, s.電話番号 AS s電話, s.電話番号F AS s電話F, "
        "r.得意先CODE AS rc, r.得意先名 AS r名, r.郵便番号 AS r郵便, r.住所1 AS r住所1, r.住所2 AS r住所2, "
        "r.住所3 AS r住所3, r.電話番号 AS r電話, r.電話番号F AS r電話F "
        "FROM djumei l LEFT JOIN mtokui o ON o.得意先CODE=l.得意先CODE "
        "LEFT JOIN mtokui s ON s.得意先CODE=l.送元CODE LEFT JOIN mtokui r ON r.得意先CODE=l.送先CODE "
        "WHERE l._rowid_>=? AND l._rowid_<? AND ("
        "(o.得意先CODE IS NOT NULL AND l.得意先名 IS NOT o.得意先名) OR "
        "(s.得意先CODE IS NOT NULL AND (l.送元名 IS NOT s.得意先名 OR l.送元電話 IS NOT s.電話番号 OR l.送元電話F IS NOT s.電話番号F)) OR "
        "(r.得意先CODE IS NOT NULL AND (l.発送先名 IS NOT r.得意先名 OR l.送先郵便番号 IS NOT r.郵便番号 OR l.住所1 IS NOT r.住所1 OR "
        "l.住所2 IS NOT r.住所2 OR l.住所3 IS NOT r.住所3 OR l.送先電話 IS NOT r.電話番号 OR l.送先電話F IS NOT r.電話番号F)))) AS x "
        "WHERE djumei._rowid_=x.rid");

    // The ranges are read inside the transaction, so they and the updates see the same rows.
    store::Transaction tx(db);
    const Range slipRows = rowRange(db, QStringLiteral("djuden"));
    const Range lineRows = rowRange(db, QStringLiteral("djumei"));
    if (progress.start)
        progress.start(slipRows.steps() + lineRows.steps());
    RenewCounts counts;
    int done = 0;
    for (int i = 0; i < slipRows.steps(); ++i) {
        // Because kRowsPerStep is qint64, the bounds are computed in 64 bits. The upper bound is
        // exclusive, matching the "<?" in both statements.
        counts.slips += db.execCached(slips, {slipRows.low + i * kRowsPerStep, slipRows.low + (i + 1) * kRowsPerStep});
        if (progress.step)
            progress.step(++done);
    }
    for (int i = 0; i < lineRows.steps(); ++i) {
        const QVariantList range{lineRows.low + i * kRowsPerStep, lineRows.low + (i + 1) * kRowsPerStep};
        counts.lines += db.execCached(lines, range);
        if (progress.step)
            progress.step(++done);
    }
    tx.commit();
    return counts;
}

int SetBlankHonorifics(store::Database &db)
{
    // IFNULL treats null and empty alike; customers with any honorific keep it.
    return db.exec(QStringLiteral("UPDATE mtokui SET 敬称=? WHERE IFNULL(敬称,'')=''"), {s(u"様")});
}

} // namespace minori
