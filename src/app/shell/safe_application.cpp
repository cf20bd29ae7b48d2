#include "safe_application.h"

namespace minori {

bool SafeApplication::notify(QObject *receiver, QEvent *event)
{
    return runGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace minori
