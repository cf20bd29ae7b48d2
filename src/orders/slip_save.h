#pragma once
// Saving a slip: the header into `djuden` and the work table's lines into `djumei`, all in
// one transaction. A new slip takes its number from the counter "DJUDEN" inside that
// transaction, so a save that does not commit uses no number up; a crash at any point leaves
// the slip wholly as it was or wholly as saved.
#include "store/database.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

namespace orders {

// A save refused before anything was written (more than 99 lines, a line with money but no
// product); message() is for the user.
class SaveRefused : public std::runtime_error {
public:
    explicit SaveRefused(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// Points inside the save at which tests may stop the process.
enum class SaveStage { NumberTaken, HeaderStored, LinesHalfway, BeforeCommit };
using SaveProbe = std::function<void(SaveStage)>;
void setSaveProbe(SaveProbe probe);

struct SaveResult {
    QString slipNo;     // the number stored (taken for a new slip)
    int lines = 0;      // lines stored
};

// header: the header's columns by name in their stored form. For a new slip its 伝票No is
// ignored and taken from the counter; for an existing one it names the row to rewrite.
// Throws SaveRefused (nothing written), store::CounterError or store::SqlError (rolled back).
SaveResult SaveSlip(store::Database &db, QVariantMap header, bool isNew);

// Deletes a slip: its tracking numbers, its lines, then the header, in one transaction.
void DeleteSlip(store::Database &db, const QString &slipNo);

} // namespace orders
