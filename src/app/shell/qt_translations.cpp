/*
 * Loads Qt's Japanese catalogue, trying Qt's own translations folder before the program's, and
 * installs it for the whole application.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace minori {

bool loadQtTranslations()
{
    // Parented to the application so it lives while installed; it is freed at once when neither
    // folder has the catalogue.
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("qtbase_ja");
    const bool found = translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
                       translator->load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    if (!found) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace minori
