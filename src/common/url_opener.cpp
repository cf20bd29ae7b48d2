/*
 * Keeps one replaceable opener in a static; OpenUrl uses it when set and the desktop services
 * otherwise.
 */
#include "url_opener.h"

#include <QDesktopServices>

namespace minori {

namespace {
UrlOpener &current()
{
    static UrlOpener opener;
    return opener;
}
} // namespace

bool OpenUrl(const QUrl &url)
{
    if (current())
        return current()(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    UrlOpener old = std::move(current());
    current() = std::move(opener);
    return old;
}

ScopedUrlRecorder::ScopedUrlRecorder()
    : previous_(setUrlOpener([this](const QUrl &url) {
          opened << url;
          return handled;
      }))
{
}

ScopedUrlRecorder::~ScopedUrlRecorder() { setUrlOpener(std::move(previous_)); }

} // namespace minori
