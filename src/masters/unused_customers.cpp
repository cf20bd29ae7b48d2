/*
 * Finds, lists and deletes customers in mtokui that no slip refers to, working directly in SQL on
 * the given database. SearchUnusedCustomers rewrites 未使用 for every row in one transaction.
 * MarkUnusedView copies either that mark or the 選択 mark into 表示mk for the list. The count and the
 * delete both build their condition with deletableWhere, so they test the same rows and recheck
 * the slips at the moment of the call.
 */
#include "unused_customers.h"

#include "customer_selection.h"
#include "store/text_literal.h"

namespace minori {

namespace {

// A customer's code appears on a slip as orderer, or on a line as orderer, sender or recipient.
const char16_t kOnSomeSlip[] = u"(EXISTS (SELECT 1 FROM djuden d WHERE d.得意先CODE=mtokui.得意先CODE) "
                               u"OR EXISTS (SELECT 1 FROM djumei l WHERE l.送元CODE=mtokui.得意先CODE) "
                               u"OR EXISTS (SELECT 1 FROM djumei r WHERE r.送先CODE=mtokui.得意先CODE))";

// Customers are worked through in ranges of row ids, so that the bar moves and the window answers.
constexpr qint64 kRowsPerStep = 4000;

} // namespace

int SearchUnusedCustomers(store::Database &db, const RunProgress &progress)
{
    const QStringList takeAway = TakeAwayCodes(db);
    store::Transaction tx(db);
    const qint64 low = db.scalar(QStringLiteral("SELECT IFNULL(MIN(_rowid_), 0) FROM mtokui")).toLongLong();
    const qint64 high = db.scalar(QStringLiteral("SELECT IFNULL(MAX(_rowid_), -1) FROM mtokui")).toLongLong();
    // An empty table gives low 0 and high -1, so steps is 0 and nothing is updated. Row ids 1 to
    // 9000 give (9000-1)/4000+1 = 3 steps: [1,4001), [4001,8001) and [8001,12001).
    const int steps = high < low ? 0 : static_cast<int>((high - low) / kRowsPerStep + 1);
    if (progress.start)
        progress.start(steps);
    // One "?" for each take-away code; the codes themselves are the first parameters of each step.
    QString inTakeAway;
    for (int i = 0; i < takeAway.size(); ++i)
        inTakeAway += (i ? QStringLiteral(",?") : QStringLiteral("?"));
    const QString sql = QStringLiteral("UPDATE mtokui SET 未使用=CASE WHEN 得意先CODE IN (%1) OR %2 THEN '' ELSE ? END "
                                       "WHERE _rowid_>=? AND _rowid_<?")
                            .arg(inTakeAway, QString::fromUtf16(kOnSomeSlip));
    for (int i = 0; i < steps; ++i) {
        QVariantList params;
        for (const QString &c : takeAway)
            params << c;
        // The parameters follow the placeholders: the take-away codes, then the "○" of the ELSE,
        // then the half-open range of row ids.
        params << s(u"○") << low + i * kRowsPerStep << low + (i + 1) * kRowsPerStep;
        db.execCached(sql, params);
        if (progress.step)
            progress.step(i + 1);
    }
    tx.commit();
    return UnusedCustomerCount(db);
}

int UnusedCustomerCount(store::Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM mtokui WHERE 未使用=?"), {s(u"○")}).toInt();
}

void MarkUnusedView(store::Database &db, UnusedView view)
{
    store::Transaction tx(db);
    // Every earlier '*' is cleared first, so the list shows only the chosen view and nothing left
    // over from the previous one.
    db.exec(QStringLiteral("UPDATE mtokui SET 表示mk='' WHERE 表示mk='*'"));
    if (view == UnusedView::Unused)
        db.exec(QStringLiteral("UPDATE mtokui SET 表示mk='*' WHERE 未使用=?"), {s(u"○")});
    else
        db.exec(QStringLiteral("UPDATE mtokui SET 表示mk='*' WHERE 選択=?"), {s(u"○")});
    tx.commit();
}

QString UnusedViewSql() { return QStringLiteral("SELECT * FROM mtokui WHERE 表示mk='*' ORDER BY 得意先code"); }

void SelectUnusedCustomers(store::Database &db)
{
    // Only unused rows change; a row already selected but not unused stays selected.
    db.exec(QStringLiteral("UPDATE mtokui SET 選択=? WHERE 未使用=?"), {s(u"○"), s(u"○")});
}

namespace {
// Appends to params in placeholder order: "○" for 選択, then each take-away code. The caller
// therefore passes an empty list.
QString deletableWhere(const QStringList &takeAway, QVariantList &params)
{
    params << s(u"○");
    QString marks;
    for (const QString &c : takeAway) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << c;
    }
    return QStringLiteral("選択=? AND 得意先CODE NOT IN (%1) AND NOT %2").arg(marks, QString::fromUtf16(kOnSomeSlip));
}
} // namespace

int DeletableSelectedCount(store::Database &db)
{
    QVariantList params;
    const QString where = deletableWhere(TakeAwayCodes(db), params);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM mtokui WHERE ") + where, params).toInt();
}

int DeleteSelectedUnusedCustomers(store::Database &db)
{
    QVariantList params;
    const QString where = deletableWhere(TakeAwayCodes(db), params);
    store::Transaction tx(db);
    const int n = db.exec(QStringLiteral("DELETE FROM mtokui WHERE ") + where, params);
    tx.commit();
    return n;
}

} // namespace minori
