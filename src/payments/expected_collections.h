#pragma once
// The expected collections: every unpaid slip, their count and total, and the printed list.
#include "store/database.h"

#include <QString>

namespace minori {

class TfPrintDbList;

struct CollectionsSummary {
    int count = 0;
    qint64 total = 0;
    // "予定合計　件数=%d  合計金額= %s 円"
    QString text() const;
};

// The unpaid slips (blank 入金, null or empty) in slip-number order.
QString collectionsListSql();
CollectionsSummary readCollectionsSummary(store::Database &db);
// The heading of each printed page: title, summary, date and time to the minute, page / pages.
QString collectionsPageHeader(const QString &summary, const QString &now, int page, int pages);
// Sets the list printer up for the list ("A4横", 40 rows a page) with the summary in each heading.
void setUpCollectionsList(TfPrintDbList &printer, const QString &summary);

} // namespace minori
