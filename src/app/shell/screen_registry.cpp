/*
 * Keeps the caption-to-opener table and the postal date source in function-local statics, which
 * are built on first use, so registering from start-up code in any translation unit finds them
 * ready.
 */
#include "screen_registry.h"

#include <QHash>

namespace minori {

namespace {
QHash<QString, ScreenOpener> &screens()
{
    static QHash<QString, ScreenOpener> s;
    return s;
}
std::function<QString()> &postalSource()
{
    static std::function<QString()> f;
    return f;
}
} // namespace

// Registering a caption again replaces its opener, since QHash::insert overwrites.
void registerScreen(const QString &caption, ScreenOpener opener) { screens().insert(caption, std::move(opener)); }

bool hasScreen(const QString &caption) { return screens().contains(caption); }

QStringList registeredScreens()
{
    QStringList all = screens().keys();
    all.sort();
    return all;
}

bool openScreen(const QString &caption, QWidget *parent)
{
    auto it = screens().constFind(caption);
    if (it == screens().constEnd())
        return false;
    it.value()(parent);
    return true;
}

void clearScreens() { screens().clear(); }

void setPostalDateSource(std::function<QString()> source) { postalSource() = std::move(source); }

QString postalDataDateText()
{
    if (postalSource()) {
        const QString d = postalSource()();
        if (!d.isEmpty())
            return d;
    }
    // Reached both when no source is set and when the source returns an empty string.
    return QStringLiteral("不明");
}

} // namespace minori
