/*
 * Runs data fixes that must happen once per data folder, keyed by marks stored in that folder.
 * Each fill updates its tables and writes its mark inside one transaction, so the data and the
 * mark commit together. runOnceTasks checks each mark and runs only the fills whose mark is
 * missing.
 */
#include "startup_upgrade.h"

#include "store/upgrade_marks.h"

namespace upkeep {

QString postalCodesMark() { return QStringLiteral("伝票明細郵便番号付与"); }
QString yearMonthMark() { return QStringLiteral("伝票集計用日付セット"); }

int fillRecipientPostalCodes(store::Database &db)
{
    store::Transaction tx(db);
    // The EXISTS clause limits the update to lines whose 送先CODE matches a customer; without it the
    // subquery would write NULL into every other line's postal code. n is the value db.exec
    // returns for this UPDATE.
    const int n = db.exec(QStringLiteral(
        "UPDATE djumei SET 送先郵便番号=(SELECT m.郵便番号 FROM mtokui m WHERE m.得意先CODE=djumei.送先CODE) "
        "WHERE EXISTS (SELECT 1 FROM mtokui m WHERE m.得意先CODE=djumei.送先CODE)"));
    store::setUpgradeMark(db, postalCodesMark());
    tx.commit();
    return n;
}

void fillYearAndMonth(store::Database &db)
{
    // The slips are filled first because the second UPDATE copies 年 and 年月 from them. A CASE with
    // no ELSE gives NULL for short dates: "2023-04-15" gives 年 "2023" and 年月 "2023/04", while
    // "2023" gives NULL for both.
    store::Transaction tx(db);
    // Dates are stored "yyyy-mm-dd"; the grouping columns are "yyyy" and "yyyy/mm".
    db.exec(QStringLiteral("UPDATE djuden SET "
                           "年=CASE WHEN length(日付)>=7 THEN substr(日付,1,4) END, "
                           "年月=CASE WHEN length(日付)>=7 THEN substr(日付,1,4)||'/'||substr(日付,6,2) END"));
    db.exec(QStringLiteral("UPDATE djumei SET (日付, 年, 年月)="
                           "(SELECT d.日付, d.年, d.年月 FROM djuden d WHERE d.伝票No=djumei.伝票No)"));
    store::setUpgradeMark(db, yearMonthMark());
    tx.commit();
}

// The postal-code fill runs first and then the year-month fill; the two are checked separately, so
// one done mark never stops the other.
bool runOnceTasks(store::Database &db)
{
    bool ran = false;
    if (!store::upgradeMarkDone(db, postalCodesMark())) {
        fillRecipientPostalCodes(db);
        ran = true;
    }
    if (!store::upgradeMarkDone(db, yearMonthMark())) {
        fillYearAndMonth(db);
        ran = true;
    }
    return ran;
}

} // namespace upkeep
