/*
 * Turns the two postal sources into PostalEntry lists for the dictionary build. readKenAll reads
 * Japan Post's CSV row by row, joins town names that run over several rows, and stops at the first
 * bad row. readJpostal walks the numbered json files in name order and skips rows that are not
 * town areas. Each row goes through checkEntry as it is made. Either reader writes to *out only
 * when the whole source was read without error, so a failed read leaves the caller's list as it
 * was.
 */
#include "postal_sources.h"

#include "postal_checks.h"
#include "store/csv_text.h"
#include "store/outside_text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace address {

namespace {
// Accepts exactly seven ASCII digits and nothing else: "1000001" passes, while "100-0001" and
// "100001" fail.
bool isPostalCode(const QString &s)
{
    // Built once on first use and shared by every later call.
    static const QRegularExpression re(QStringLiteral("^[0-9]{7}$"));
    return re.match(s).hasMatch();
}

// True while a town name has more full-width opening than closing parentheses. For example,
// "XX（A、B" has one opening and none closing, which means the next row carries on the name.
bool openParen(const QString &town) { return town.count(u'（') > town.count(u'）'); }
} // namespace

bool readKenAll(const QString &path, QList<PostalEntry> *out, QString *error)
{
    // Japan Post's file is code page 932; a UTF-8 copy of it reads the same. A file that is not
    // KEN_ALL.CSV may be one huge line: refused before it is split.
    const store::OutsideText decoded = store::ReadOutsideFile(path, store::kMaxOutsideFileBytes, kMaxSourceLineBytes);
    if (!decoded.ok) {
        *error = QStringLiteral("KEN_ALL.CSV を読めません（%1）: %2").arg(decoded.error, path);
        return false;
    }
    QList<PostalEntry> rows;
    QString continuedKana;       // reading of the first row of a continued town name
    bool continuing = false;
    const QStringList lines = decoded.text.split(u'\n');
    // n is the 1-based physical line number, blank lines included, so the messages point at the
    // right line of the file.
    for (int n = 1; n <= lines.size(); ++n) {
        QString line = lines[n - 1];
        // Drops the carriage return that CRLF line ends leave behind after the text is split on
        // LF.
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList c = csv::splitLine(line);
        // A row with any other column count ends the read, because the file is then taken not to
        // be KEN_ALL.CSV at all.
        if (c.size() != 15) {
            *error = QStringLiteral("KEN_ALL.CSV の形式ではありません（%1 行目の列数 %2、15 列のはずです）").arg(n).arg(c.size());
            return false;
        }
        const QString code = c.at(2).trimmed();
        if (!isPostalCode(code) || prefectureCode(c.at(6)).isEmpty()) {
            *error = QStringLiteral("KEN_ALL.CSV の形式ではありません（%1 行目の郵便番号または都道府県名が正しくありません）").arg(n);
            return false;
        }
        const QString where = QStringLiteral("%1 行目").arg(n);
        // A continuation row has the same postal code and follows a row that left a parenthesis
        // open; its town part is appended. For example, rows "XX（A、B" and then "C）" become
        // "XX（A、BC）". openParen then finds the parentheses balanced, and joining stops.
        if (continuing && !rows.isEmpty() && rows.last().code == code) {
            PostalEntry &e = rows.last();
            e.town += c.at(8);
            // The reading is appended only when it differs from the first row's reading, so a
            // reading repeated on each continuation row is kept only once.
            if (c.at(5) != continuedKana)
                e.townKana += c.at(5);
            // Checked again as joined, since the joined name can break a limit that each part kept
            // on its own.
            const QString problem = checkEntry(e, where);
            if (!problem.isEmpty()) {
                *error = problem;
                return false;
            }
            continuing = openParen(e.town);
            continue;
        }
        // PostalEntry order: code, prefecture, city, town, then the three readings from columns 3
        // to 5.
        rows.append(PostalEntry{code, c.at(6), c.at(7), c.at(8), c.at(3), c.at(4), c.at(5)});
        const QString problem = checkEntry(rows.last(), where);
        if (!problem.isEmpty()) {
            *error = problem;
            return false;
        }
        // Remembered so the readings of continuation rows can be compared with it.
        continuedKana = c.at(5);
        continuing = openParen(c.at(8));
    }
    if (rows.isEmpty()) {
        *error = QStringLiteral("郵便番号のデータがありません: %1").arg(path);
        return false;
    }
    *out = rows;
    return true;
}

bool readJpostal(const QString &folder, QList<PostalEntry> *out, QString *error)
{
    // Only names of three digits plus .json are taken, sorted by name, so rows come in file-number
    // order; other files in the folder are ignored.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("[0-9][0-9][0-9].json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("json ファイルがありません: %1").arg(folder);
        return false;
    }
    QList<PostalEntry> rows;
    for (const QString &name : files) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("ファイルを開けません: %1").arg(f.fileName());
            return false;
        }
        QByteArray data = f.readAll();
        // The files are JSONP: jQuery_jpostal_callback( [...] );
        const qsizetype from = data.indexOf('[');
        // The array runs from the first '[' to the last ']', so the callback wrapper around it is
        // dropped whatever its name is.
        const qsizetype to = data.lastIndexOf(']');
        if (from < 0 || to < from) {
            *error = QStringLiteral("郵便番号データの形式ではありません: %1").arg(f.fileName());
            return false;
        }
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(data.mid(from, to - from + 1), &pe);
        if (pe.error != QJsonParseError::NoError || !doc.isArray()) {
            *error = QStringLiteral("郵便番号データの形式ではありません: %1 (%2)").arg(f.fileName(), pe.errorString());
            return false;
        }
        for (const QJsonValue &v : doc.array()) {
            const QJsonArray a = v.toArray();
            // Rows with fewer than nine fields are skipped rather than refused.
            if (a.size() < 9)
                continue;
            QString code = a.at(0).toString();
            // A leading underscore is removed before the seven-digit check.
            if (code.startsWith(u'_'))
                code.remove(0, 1);
            // Entries of a three-digit area and business offices are not town areas.
            if (!isPostalCode(code) || !a.at(5).toString().isEmpty())
                continue;
            PostalEntry e{code,
                          a.at(1).toString(),
                          a.at(2).toString(),
                          a.at(3).toString(),
                          a.at(6).toString(),
                          a.at(7).toString(),
                          a.at(8).toString()};
            // Unlike KEN_ALL.CSV, a row with an unknown prefecture is skipped here instead of
            // ending the read.
            if (prefectureCode(e.pref).isEmpty())
                continue;
            // A row without a town stands for the whole city, so it gets the catch-all town name
            // and reading.
            if (e.town.isEmpty()) {
                e.town = kCatchAllTown;
                e.townKana = kCatchAllTownKana;
            }
            // The message names the file and the code, since these files give no line numbers.
            const QString problem = checkEntry(e, QStringLiteral("%1 の郵便番号 %2").arg(name, code));
            if (!problem.isEmpty()) {
                *error = problem;
                return false;
            }
            rows.append(e);
        }
    }
    if (rows.isEmpty()) {
        *error = QStringLiteral("郵便番号のデータがありません: %1").arg(folder);
        return false;
    }
    *out = rows;
    return true;
}

} // namespace address
