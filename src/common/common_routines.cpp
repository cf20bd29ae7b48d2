#include "common_routines.h"

#include "field_entry.h"
#include "file_save.h"

#include "prompter.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

namespace minori {

QString NowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")); }

QString DateText(const QDate &date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

QString DateTextDashed(const QDate &date) { return DateText(date).replace(u'/', u'-'); }

QString ProgramFilePath(const QString &name) { return store::Session::programFile(name); }

QString ProgramRelativePath(const QString &name)
{
    QString n = name;
    n.replace(u'\\', u'/');
    if (!n.contains(u'/'))
        return ProgramFilePath(n);
    return name;
}

QString DataEtcFilePath(const QString &name) { return ProgramFilePath(QStringLiteral("DataEtc/") + name); }

QString DataFolderPath() { return ProgramRelativePath(QStringLiteral("data")); }

bool AppendToFile(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text)) {
        ShowInfo(QStringLiteral("出力ファイルを開けません\n"));
        return false;
    }
    f.write(text.toUtf8());
    return true;
}

QString SettingsFilePath() { return ProgramFilePath(QStringLiteral("minori.ini")); }

namespace {
QString registryKey(const QString &section, const QString &name)
{
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (program.isEmpty())
        program = QStringLiteral("minori");
    return QStringLiteral("Software/Kazeworks/%1/%2/%3").arg(program, section, name);
}


// The settings file as it will be with one more value, made in the temporary folder: QSettings
// writes its file itself and, on a full disk, leaves one cut short in place of the old one
// without reporting it. The copy it wrote is read back under another name (QSettings keeps
// the files it knows in memory) and must hold every key and the new value.
QByteArray settingsWithValue(const QString &path, const QString &key, const QString &value, QString *failure)
{
    QByteArray old;
    QFile current(path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly)) {
            *failure = current.errorString();
            return {};
        }
        old = current.readAll();
    }
    QTemporaryDir work;
    const QString made = work.filePath(QStringLiteral("settings.ini"));
    const QString check = work.filePath(QStringLiteral("check.ini"));
    if (!work.isValid()) {
        *failure = work.errorString();
        return {};
    }
    if (const FileSaveResult copied = SaveWholeFile(made, old); !copied) {
        *failure = copied.error;
        return {};
    }
    int keys = 0;
    {
        QSettings s(made, QSettings::IniFormat);
        keys = s.allKeys().size() + (s.contains(key) ? 0 : 1);
        s.setValue(key, value);
        s.sync();
        if (s.status() != QSettings::NoError) {
            *failure = QStringLiteral("一時ファイルに書き込めません");
            return {};
        }
    }
    QFile madeFile(made);
    if (!madeFile.open(QIODevice::ReadOnly)) {
        *failure = madeFile.errorString();
        return {};
    }
    const QByteArray bytes = madeFile.readAll();
    if (const FileSaveResult copied = SaveWholeFile(check, bytes); !copied) {
        *failure = copied.error;
        return {};
    }
    const QSettings readBack(check, QSettings::IniFormat);
    if (readBack.status() != QSettings::NoError || readBack.allKeys().size() != keys ||
        readBack.value(key).toString() != value) {
        *failure = QStringLiteral("一時フォルダーの空きが足りません");
        return {};
    }
    return bytes;
}
} // namespace

bool WriteRegistryText(const QString &section, const QString &name, const QString &value)
{
    const QString path = SettingsFilePath();
    QString failure;
    const QByteArray updated = settingsWithValue(path, registryKey(section, name), value, &failure);
    if (failure.isEmpty()) {
        if (const FileSaveResult saved = SaveWholeFile(path, updated); !saved)
            failure = saved.error;
    }
    if (failure.isEmpty())
        return true;
    // The old file stays as it was.
    ShowError(QStringLiteral("設定を保存できません\r%1\r%2").arg(QDir::toNativeSeparators(path), failure));
    return false;
}

QString ReadRegistryText(const QString &section, const QString &name, const QString &defaultValue)
{
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    const QVariant v = s.value(registryKey(section, name));
    return v.isValid() ? v.toString() : defaultValue;
}

bool OpenSql(store::Dataset &query, const QString &sql, const QVariantList &params)
{
    query.close();
    query.setSql(sql, params);
    query.open();
    query.first();
    return !query.isEmpty();
}

void ExecSqlOn(store::Dataset &query, const QString &sql, const QVariantList &params)
{
    query.close();
    query.setSql(sql, params);
    query.database().exec(sql, params);
}

void ExecSql(const QString &sql, const QVariantList &params) { store::Session::data().exec(sql, params); }

bool LocateExact(store::Dataset &set, const QString &column, const QVariant &value)
{
    return set.locateExact(column, value);
}

bool LocatePrefix(store::Dataset &set, const QString &column, const QString &value)
{
    return set.locatePrefix(column, value);
}

void CopyFieldsByName(store::Dataset &target, store::Dataset &source)
{
    for (int i = 0; i < source.fieldCount(); ++i) {
        store::Field &from = source.field(i);
        store::Field *to = target.findField(from.name());
        if (!to || !to->canModify())
            continue;
        if (to->type() == store::ColType::Text && !from.isNull())
            FillText(*to, from.asString());    // a longer column or an older row: what is left out is told
        else
            to->setValue(from.value());
    }
}

void PostIfEditing(store::Dataset &query)
{
    if (query.isEditing())
        query.post();
}

void EnsureEditing(store::Dataset &set)
{
    if (!set.isEditing())
        set.edit();
}

void RefreshKeepPosition(store::Dataset &set) { set.refresh(); }

void BindToData(QObject *screen)
{
    for (store::Dataset *q : screen->findChildren<store::Dataset *>())
        q->setDatabase(store::Session::data());
}

void CloseAllQueries(QObject *screen)
{
    for (store::Dataset *q : screen->findChildren<store::Dataset *>())
        q->close();
}

bool PackTable(const QString &table, bool showOk, bool showFailure)
{
    const QString path = DataFolderPath() + u'/' + table;
    try {
        store::Database &db = store::Session::data();
        if (!db.tableExists(table)) {
            ShowError(QStringLiteral("テーブルが存在しません\r") + path);
            return false;
        }
        // Free pages left by deleted rows go back to the file system.
        db.exec(QStringLiteral("PRAGMA incremental_vacuum"));
        if (showOk)
            ShowInfo(QStringLiteral("最適化OK\r") + path);
        return true;
    } catch (const store::SqlError &) {
        if (showFailure)
            ShowError(QStringLiteral("最適化失敗\r") + path);
        return false;
    }
}

} // namespace minori
