#pragma once
// Names of the settings and columns that code reads, typed so that a misspelt name cannot be
// written at a use: each table's names are constants of the table's own type, and the
// readers of that table take that type, never a bare string. A test checks every constant
// against the table's definition.
#include "database.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace store {

// A column of one table by its name; Table is a tag that only names the table, so that the
// name of one table's column cannot be handed to another table's reader.
template <class Table>
class TypedColumn {
public:
    constexpr explicit TypedColumn(const char16_t *name) : name_(name) {}
    QString name() const { return QString::fromUtf16(name_); }

private:
    const char16_t *name_;
};

struct SystemTable;    // the one-row company settings table `system`
struct CustomTable;    // the customisation table `mcustom`
using SystemColumn = TypedColumn<SystemTable>;
using CustomColumn = TypedColumn<CustomTable>;

namespace col::system {
inline constexpr SystemColumn taxRate{u"消費税率"};                  // percent, may have a fraction
inline constexpr SystemColumn advancedPayments{u"高度な入金処理"};   // payment date and kind kept
inline constexpr SystemColumn backupFolder{u"バックアップ先フォルダ"};  // where backups go
inline constexpr SystemColumn backupCount{u"バックアップ数"};          // generations kept (at least 3)
} // namespace col::system

namespace col::mcustom {
inline constexpr CustomColumn customNumber{u"カスタムNO"};
} // namespace col::mcustom

// Every name above, for the check against the tables.
QList<SystemColumn> systemColumnsRead();
QList<CustomColumn> customColumnsRead();

// Readers of the settings row by typed name (invalid / false when the row is missing).
QVariant systemValue(Database &db, SystemColumn column);
bool systemFlag(Database &db, SystemColumn column);    // null counts as false

} // namespace store
