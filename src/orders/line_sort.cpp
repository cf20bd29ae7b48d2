/*
 * Renumbers the slip's ijumei lines in the order the clerk picks them. Begin clears 並替 and resets
 * k_, the next number to give. Number gives a picked line that number, and Undo takes the last one
 * back. Apply numbers the unpicked lines after the picked ones in their current order, then copies
 * 並替 into 行No. The calls must come as Begin, then any Number or Undo, then Apply.
 */
#include "line_sort.h"

#include "slip_work.h"

namespace orders {

using store::Statement;
using store::Transaction;

void LineSort::Begin()
{
    k_ = 1;
    db_.exec(QStringLiteral("UPDATE ijumei SET 並替=''"));
}

bool LineSort::Number(const QString &lineNo)
{
    // An already numbered line or an unknown line number matches no row, so this returns false and
    // k_ stays the same.
    const int n = db_.exec(QStringLiteral("UPDATE ijumei SET 並替=? WHERE 行No=? AND IFNULL(並替,'')=''"),
                           {LineNoText(k_), lineNo});
    if (n == 0)
        return false;
    ++k_;
    return true;
}

bool LineSort::Undo()
{
    if (k_ <= 1)
        return false;
    --k_;
    // k_ − 1 is the number given last, so only that line is cleared.
    db_.exec(QStringLiteral("UPDATE ijumei SET 並替='' WHERE 並替=?"), {LineNoText(k_)});
    return true;
}

void LineSort::Apply()
{
    Transaction tx(db_);
    QList<qint64> rest;
    {
        // Unpicked lines keep their current order, with rowid breaking ties.
        Statement st = db_.prepare(QStringLiteral("SELECT rowid FROM ijumei WHERE IFNULL(並替,'')='' ORDER BY 行No, rowid"));
        while (st.step())
            rest << st.int64(0);
    }
    for (qint64 id : std::as_const(rest))
        db_.execCached(QStringLiteral("UPDATE ijumei SET 並替=? WHERE rowid=?"), {LineNoText(k_++), id});
    // Through a mark first, so that no new number meets an old one on the way.
    db_.exec(QStringLiteral("UPDATE ijumei SET 行No=行No || '*'"));
    db_.exec(QStringLiteral("UPDATE ijumei SET 行No=並替"));
    tx.commit();
}

} // namespace orders
