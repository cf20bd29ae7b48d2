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
        bar->setRange(0, qMax(0, total));
        bar->setValue(qMin(done, qMax(0, total)));
    }
    static QElapsedTimer since;
    if (!since.isValid() || since.elapsed() > 50 || done == 0 || done == total) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        since.restart();
    }
}

} // namespace upkeep
