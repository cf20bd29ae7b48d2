#pragma once
// "中間ファイルからマスターへ取込": rows of timport become new customers, in number order, each
// with the next code of the counter "MTOKUI", 敬称 "様", the import classification and today
// as its registration date. One transaction: a failure or a kill leaves the customers and the
// counter as they were, and no code is given twice.
#include "store/database.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace minori {

struct TransferOptions {
    QString classCode, className;   // the import classification (may be empty)
    QDate today = QDate::currentDate();
    // Only the rows numbered firstKno..lastKno (0, 0: every row).
    int firstKno = 0, lastKno = 0;
    // Only rows with 結果 "○" that are not marked as possible duplicates.
    bool onlyClearRows = false;
    // The rows taken in are removed from timport (in the same transaction).
    bool removeTaken = false;
    std::function<void(int total)> start;
    std::function<void(int done)> step;
};

struct TransferResult {
    int customers = 0;
    QString firstCode, lastCode;
};

// Throws store::SqlError or store::CounterError (a missing or exhausted counter); then nothing
// has changed.
TransferResult TransferTimportToCustomers(store::Database &db, const TransferOptions &options);

// The import classification kept in the company settings.
struct ImportClass {
    QString code, name;
};
ImportClass ReadImportClass(store::Database &db);
// The question before the transfer: "(分類CODEの指定なし)" or "(分類CODE=%s 分類名=%s)".
QString ImportClassText(const ImportClass &c);

} // namespace minori
