/*
 * Reads and sets per-folder upgrade marks in dverup, keyed by task name.
 */
#include "upgrade_marks.h"

#include <QDateTime>

namespace store {

bool upgradeMarkDone(Database &db, const QString &name)
{
    return db.scalar(QStringLiteral("SELECT 値 FROM dverup WHERE 名称=?"), {name}).toString() == u"済";
}

void setUpgradeMark(Database &db, const QString &name)
{
    // An upsert: the first call inserts the row, and later calls overwrite the mark and time on
    // the same 名称 instead of failing on the primary key.
    db.exec(QStringLiteral("INSERT INTO dverup (名称, 値, 日時) VALUES (?, ?, ?) "
                           "ON CONFLICT(名称) DO UPDATE SET 値=excluded.値, 日時=excluded.日時"),
            {name, QStringLiteral("済"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

} // namespace store
