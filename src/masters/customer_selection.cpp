/*
 * Marks customers in mtokui as selected by writing ○ into 選択, and lists the codes of the take-away
 * customer.
 */
#include "customer_selection.h"

#include "store/counters.h"
#include "store/text_literal.h"

namespace minori {

int SelectedCustomerCount(store::Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) AS 選択中件数 FROM mtokui WHERE 選択=?"), {s(u"○")}).toInt();
}

void SelectAllCustomers(store::Database &db) { db.exec(QStringLiteral("UPDATE mtokui SET 選択=?"), {s(u"○")}); }

void DeselectAllCustomers(store::Database &db)
{
    // Only rows marked ○ are cleared; other values stay.
    db.exec(QStringLiteral("UPDATE mtokui SET 選択='' WHERE 選択=?"), {s(u"○")});
}

void SelectCustomersOfClass(store::Database &db, const QString &classCode)
{
    // Adds to the current selection; customers of other classes keep their marks.
    db.exec(QStringLiteral("UPDATE mtokui SET 選択=? WHERE 分類code=?"), {s(u"○"), classCode});
}

void SelectCustomersWithoutClass(store::Database &db)
{
    db.exec(QStringLiteral("UPDATE mtokui SET 選択=? WHERE IFNULL(分類code,'')=''"), {s(u"○")});
}

QStringList TakeAwayCodes(store::Database &db)
{
    // "000000" is always in the list. The counter's form of 0 is added only when it differs, and a
    // missing counter adds "00000000" instead.
    QStringList codes{QStringLiteral("000000")};
    try {
        const QString own = store::CounterService(db).format(QStringLiteral("MTOKUI"), QStringLiteral("0"));
        if (!codes.contains(own))
            codes << own;
    } catch (const store::CounterError &) {
        codes << QStringLiteral("00000000");   // the form the delivered counter row gives
    }
    return codes;
}

} // namespace minori
