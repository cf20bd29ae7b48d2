#pragma once
// Tracking numbers (送り状番号 / お問い合わせ番号) of order lines, issued by the carriers' label
// software and read back from the issued-data file it writes. Stored in table dokurino by the
// line key 伝行No; the functions below are the one way to read them.
#include "carrier_csv_format.h"
#include "store/database.h"

#include <QHash>

namespace minori {

// The numbers of each line of a slip that has any, by 伝行No, in the order they came.
QHash<QString, QStringList> trackingNumbers(store::Database &db, const QString &slipNo);
// The numbers of one line, separated by blanks; empty when it has none.
QString trackingNumberOf(store::Database &db, const QString &lineKey);
// A stored slip was saved again with its lines renumbered: the numbers of each of its lines
// move to the line's new key (newKeyOf: old key -> new key), and those of lines no longer on
// the slip go with them. Runs inside the caller's transaction.
void followRenumberedLines(store::Database &db, const QString &oldSlipNo, const QHash<QString, QString> &newKeyOf);

namespace handoff {

struct IssuedRow {
    int rowNo = 0;        // line of the file, 1 = the header
    QString reference;    // as written by us: 伝行No
    QString number;       // digits (and letters) only
};

// An issued-data file as read: its format told by its header row (written in full-width
// letters, or with the older column names, as well).
struct IssuedFile {
    const CarrierCsvFormat *format = nullptr;
    QString error;             // the whole file refused (wrong code page, not such a file)
    QList<IssuedRow> rows;
    QList<IssuedRow> voided;   // rows the carrier marks deleted (e飛伝's 削除区分): never stored
    QStringList skipped;       // rows without a tracking number or reference
};
// From the file's bytes (code page 932 or UTF-8, with or without a byte-order mark).
IssuedFile readIssuedFile(const QByteArray &bytes);
// From the file itself: one over 100 MB or with a line over 64 KB is refused at once.
IssuedFile readIssuedFile(const QString &path);

// What an import would store: the numbers of every matched line, and what did not match.
struct TrackingPlan {
    QHash<QString, QStringList> numbers;
    QList<std::pair<QString, QString>> voided;   // line, number: taken off the line if it has it
    QStringList lineOrder;     // matched lines in file order
    QStringList notMatched;    // one text per row left out
    int rows = 0;              // data rows read
};
TrackingPlan planTracking(store::Database &db, const IssuedFile &file);
// Stores the plan in one transaction: each matched line's numbers replace those it had, and a
// voided number is taken off its line. Lines whose numbers are already the same are left
// alone. Returns the lines changed.
int storeTracking(store::Database &db, const TrackingPlan &plan, const QString &software);

} // namespace handoff
} // namespace minori
