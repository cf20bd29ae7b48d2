#include "customer_renew.h"

#include "store/text_literal.h"

namespace minori {

namespace {

constexpr qint64 kRowsPerStep = 20000;

struct Range {
    qint64 low = 0, high = -1;
    int steps() const { return high < low ? 0 : static_cast<int>((high - low) / kRowsPerStep + 1); }
};

Range rowRange(store::Database &db, const QString &table)
{
    Range r;
    r.low = db.scalar(QStringLiteral("SELECT IFNULL(MIN(_rowid_), 0) FROM %1").arg(table)).toLongLong();
    r.high = db.scalar(QStringLiteral("SELECT IFNULL(MAX(_rowid_), -1) FROM %1").arg(table)).toLongLong();
    return r;
}

} // namespace

// Only rows whose copied values differ are written: a second run, or one after a few changed
// customers, writes little.
RenewCounts RenewSlipsFromCustomers(store::Database &db, const RunProgress &progress)
{
    static const QString slips = QStringLiteral(
        "UPDATE djuden SET 得意先名=m.得意先名, フリガナ=m.フリガナ, 郵便番号=m.郵便番号, 住所1=m.住所1, 住所2=m.住所2, "
        "住所3=m.住所3, 電話番号=m.電話番号, 電話番号F=m.電話番号F FROM mtokui m "
        "WHERE m.得意先CODE=djuden.得意先CODE AND djuden._rowid_>=? AND djuden._rowid_<?"
        " AND (djuden.得意先名 IS NOT m.得意先名 OR djuden.フリガナ IS NOT m.フリガナ OR djuden.郵便番号 IS NOT m.郵便番号 OR djuden.住所1 IS NOT m.住所1 OR djuden.住所2 IS NOT m.住所2 OR djuden.住所3 IS NOT m.住所3 OR djuden.電話番号 IS NOT m.電話番号 OR djuden.電話番号F IS NOT m.電話番号F)");
    static const QString orderers = QStringLiteral(
        "UPDATE djumei SET 得意先名=m.得意先名 FROM mtokui m "
        "WHERE m.得意先CODE=djumei.得意先CODE AND djumei._rowid_>=? AND djumei._rowid_<?"
        " AND (djumei.得意先名 IS NOT m.得意先名)");
    static const QString senders = QStringLiteral(
        "UPDATE djumei SET 送元名=m.得意先名, 送元電話=m.電話番号, 送元電話F=m.電話番号F FROM mtokui m "
        "WHERE m.得意先CODE=djumei.送元CODE AND djumei._rowid_>=? AND djumei._rowid_<?"
        " AND (djumei.送元名 IS NOT m.得意先名 OR djumei.送元電話 IS NOT m.電話番号 OR djumei.送元電話F IS NOT m.電話番号F)");
    static const QString recipients = QStringLiteral(
        "UPDATE djumei SET 発送先名=m.得意先名, 送先郵便番号=m.郵便番号, 住所1=m.住所1, 住所2=m.住所2, 住所3=m.住所3, "
        "送先電話=m.電話番号, 送先電話F=m.電話番号F FROM mtokui m "
        "WHERE m.得意先CODE=djumei.送先CODE AND djumei._rowid_>=? AND djumei._rowid_<?"
        " AND (djumei.発送先名 IS NOT m.得意先名 OR djumei.送先郵便番号 IS NOT m.郵便番号 OR djumei.住所1 IS NOT m.住所1 OR djumei.住所2 IS NOT m.住所2 OR djumei.住所3 IS NOT m.住所3 OR djumei.送先電話 IS NOT m.電話番号 OR djumei.送先電話F IS NOT m.電話番号F)");

    store::Transaction tx(db);
    const Range slipRows = rowRange(db, QStringLiteral("djuden"));
    const Range lineRows = rowRange(db, QStringLiteral("djumei"));
    if (progress.start)
        progress.start(slipRows.steps() + lineRows.steps());
    RenewCounts counts;
    int done = 0;
    for (int i = 0; i < slipRows.steps(); ++i) {
        counts.slips += db.execCached(slips, {slipRows.low + i * kRowsPerStep, slipRows.low + (i + 1) * kRowsPerStep});
        if (progress.step)
            progress.step(++done);
    }
    for (int i = 0; i < lineRows.steps(); ++i) {
        const QVariantList range{lineRows.low + i * kRowsPerStep, lineRows.low + (i + 1) * kRowsPerStep};
        counts.lines += db.execCached(orderers, range);
        db.execCached(senders, range);
        db.execCached(recipients, range);
        if (progress.step)
            progress.step(++done);
    }
    tx.commit();
    return counts;
}

int SetBlankHonorifics(store::Database &db)
{
    return db.exec(QStringLiteral("UPDATE mtokui SET 敬称=? WHERE IFNULL(敬称,'')=''"), {s(u"様")});
}

} // namespace minori
