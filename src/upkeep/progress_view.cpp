#include "progress_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

namespace upkeep {

void showProgress(QLabel *status, QLabel *file, QProgressBar *bar, const QString &statusText, const QString &fileText,
                  int done, int total)
{
    if (status)
        status->setText(statusText);
    if (file)
        file->setText(fileText);
    if (bar) {
        // No total: an empty bar (a range of 0 to 0 would show the busy animation).
        bar->setRange(0, qMax(1, total));
        bar->setValue(total > 0 ? qMin(done, total) : 0);
    }
    static QElapsedTimer since;
    if (!since.isValid() || since.elapsed() > 50 || done == 0 || done == total) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        since.restart();
    }
}

} // namespace upkeep
