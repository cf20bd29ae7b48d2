/*
 * Parses the postal command line, checks the source path and issue date, then runs the matching
 * import into DataCom/postal.db under the home folder. Arguments begin with "postal", so the verb
 * is at index 1 and the source at index 2; a trailing "partial" or "--partial" is taken off first.
 * Progress lines go to standard error at each new tenth, and the final counts and elapsed seconds
 * go to standard output.
 */
#include "postal_command.h"

#include "postal_checks.h"
#include "postal_import.h"

#include <QDateTime>
#include <QDir>
#include <QThread>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace address {

namespace {
void err(const QString &s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); }

int usage()
{
    err(QStringLiteral("usage: minori [--home DIR] postal import KEN_ALL.CSV [yyyy/mm/dd] [partial]\n"
                       "       minori [--home DIR] postal import-jpostal JSON_FOLDER [yyyy/mm/dd] [partial]"));
    return 2;
}
} // namespace

bool isPostalCommand(const QStringList &command) { return !command.isEmpty() && command.first() == u"postal"; }

int runPostalCommand(const QStringList &arguments, const QString &home)
{
    QStringList command = arguments;
    ImportOptions options;
    // The size test keeps "partial" from being stripped when it stands where the source belongs.
    // [postal, import, KEN_ALL.CSV, partial] becomes three words, while [postal, import, partial]
    // stays as it is and names a source file called partial.
    if (command.size() > 3 && (command.last() == u"partial" || command.last() == u"--partial")) {
        options.partial = true;
        command.removeLast();
    }
    if (command.size() < 3 || command.size() > 4)
        return usage();
    const QString verb = command.at(1);
    const QString source = command.at(2);
    if (verb != u"import" && verb != u"import-jpostal")
        return usage();
    if (!QFileInfo::exists(source)) {
        err(QStringLiteral("郵便番号データがありません: %1").arg(QDir::toNativeSeparators(source)));
        return 2;
    }
    // Without a date argument the file's modification day is used, and it goes through the same
    // date check.
    const QString date = command.size() > 3 ? command.at(3)
                                            : QFileInfo(source).lastModified().date().toString(QStringLiteral("yyyy/MM/dd"));
    const QString badDate = checkIssueDate(date);
    if (!badDate.isEmpty()) {
        // Messages use \r between lines; on the console they become real line breaks.
        err(QString(badDate).replace(u'\r', u'\n'));
        return 2;
    }
    const QString target = QDir(home).filePath(QStringLiteral("DataCom/postal.db"));

    QElapsedTimer timer;
    timer.start();
    // Starting at -10 makes the first call print, since 0 / 10 is 0 and -10 / 10 is -1. After that
    // a line appears only when the tens digit changes: 9% stays silent after 0%, while 13% prints.
    int lastPercent = -10;
    options.progress = [&](int done, int total) {
        const int percent = total > 0 ? done * 100 / total : 100;
        if (percent / 10 != lastPercent / 10) {
            std::fprintf(stderr, "  %d%% (%d / %d)\n", percent, done, total);
            lastPercent = percent;
            // A test that stops an import part-way holds each progress line, so that the stop
            // lands while the rows are still being written, whatever the machine's load.
            if (const int hold = qEnvironmentVariableIntValue("MINORI_POSTAL_PROGRESS_HOLD_MS"); hold > 0)
                QThread::msleep(hold);
        }
    };
    err(QStringLiteral("郵便辞書を作成しています: %1").arg(source));
    const ImportResult r = verb == u"import" ? importKenAll(source, target, date, options)
                                             : importJpostal(source, target, date, options);
    if (!r.ok) {
        err(QStringLiteral("郵便辞書を作成できません。元の辞書はそのままです。\n%1").arg(QString(r.error).replace(u'\r', u'\n')));
        return 1;
    }
    std::printf("%s\n", QStringLiteral("%1: 都道府県 %2, 市区郡 %3, 町村 %4, 町域 %5 (データ日付 %6, %7 秒)")
                            .arg(target)
                            .arg(r.counts.prefectures)
                            .arg(r.counts.cities)
                            .arg(r.counts.towns)
                            .arg(r.counts.areas)
                            .arg(date)
                            .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                            .toLocal8Bit()
                            .constData());
    return 0;
}

} // namespace address
