/*
 * Runs a callable and turns any exception it throws into false, showing an error box for every
 * kind except store::Abort. SafeApplication routes all event delivery through it.
 */
#include "safe_application.h"

#include "common/prompter.h"
#include "store/sql_error.h"

namespace minori {

bool runGuarded(const std::function<bool()> &f)
{
    try {
        return f();
    } catch (const store::Abort &) {
        // A handler stopped its operation after saying why.
    } catch (const store::SqlError &e) {
        ShowException(e);
    } catch (const std::exception &e) {
        ShowException(e);
    } catch (...) {
        ShowError(QStringLiteral("不明なエラー"));
    }
    return false;
}

bool SafeApplication::notify(QObject *receiver, QEvent *event)
{
    // A throwing handler makes this event count as not handled, and the event loop carries on.
    return runGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace minori
