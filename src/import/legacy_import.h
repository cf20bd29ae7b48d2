#pragma once
// Taking over all data of the other mail-order program (ハーベスター) from its dBASE tables in
// one folder: company settings, customers, products, order slips, order lines and the number
// counters, in six steps. The current version keeps order slips ("djutden.dbf"/"djutmei.dbf"),
// the old one sales slips ("duriden.dbf"/"durimei.dbf"). Every step copies the columns whose
// names match this system's and then sets the columns that differ or are derived.
//
// All six steps run in one transaction: a missing file, an unreadable file, a value of the
// wrong type or an engine error undoes the whole import, and the data stays as it was. A
// source table without rows leaves that table as it was; its notice is given and the import
// goes on.
#include "store/database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace import {

enum class LegacyVersion { Current, Old };

class LegacyImportError : public std::runtime_error {
public:
    explicit LegacyImportError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

struct LegacyProgress {
    std::function<void(const QString &status, int step)> step;     // "1/6 自社マスター　処理中", 1..6
    std::function<void(int done, int total)> rows;                  // rows of the current step
    std::function<void(const QString &text)> notice;                // a step's message (empty source)
};

struct LegacyImportResult {
    int customers = 0;
    int products = 0;
    int slips = 0;
    int lines = 0;
    QStringList notices;
};

// Throws LegacyImportError (nothing changed) or store::SqlError (nothing changed).
LegacyImportResult importLegacyData(store::Database &db, LegacyVersion version, const QString &folder,
                                    const LegacyProgress &progress = {});

// The step captions, 1..6.
QString legacyStepCaption(int step);

} // namespace import
