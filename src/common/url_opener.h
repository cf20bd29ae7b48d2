#pragma once
// Every link the program hands to the desktop (an e-mail to write, a number to call) goes
// through one opener, so that tests record the link instead of starting another program.
#include <QList>
#include <QUrl>

#include <functional>

namespace minori {

// Opens a link with the desktop's handler for its scheme; true when a handler took it.
using UrlOpener = std::function<bool(const QUrl &url)>;

bool OpenUrl(const QUrl &url);
// Replaces the opener; returns the previous one. An empty opener restores the desktop's.
UrlOpener setUrlOpener(UrlOpener opener);

// Records every link instead of opening it, for the lifetime of this object (tests).
class ScopedUrlRecorder {
public:
    ScopedUrlRecorder();
    ~ScopedUrlRecorder();
    ScopedUrlRecorder(const ScopedUrlRecorder &) = delete;
    ScopedUrlRecorder &operator=(const ScopedUrlRecorder &) = delete;
    QList<QUrl> opened;
    bool handled = true;   // what the recorded opener answers

private:
    UrlOpener previous_;
};

} // namespace minori
