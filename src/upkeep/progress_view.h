#pragma once
// The status line, file line and progress bar of the data screens, kept responsive while the
// work runs (events other than the user's input are let through).
#include <QString>

class QLabel;
class QProgressBar;

namespace upkeep {

void showProgress(QLabel *status, QLabel *file, QProgressBar *bar, const QString &statusText, const QString &fileText,
                  int done, int total);

} // namespace upkeep
