#pragma once
// While a long run works, the screen's buttons, grid, choices and commands are disabled (the
// window still answers, so that a stop button can be pressed); they come back as they were when
// the guard ends, also when the run ends with an exception.
#include <QAction>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace minori {

class ControlsDisabled {
public:
    explicit ControlsDisabled(const QList<QWidget *> &controls, const QList<QAction *> &commands = {})
    {
        for (QWidget *w : controls)
            if (w) {
                widgets_.append({w, w->isEnabled()});
                w->setEnabled(false);
            }
        // Commands keep their keys while their menu is disabled: they are disabled themselves.
        for (QAction *a : commands)
            if (a) {
                actions_.append({a, a->isEnabled()});
                a->setEnabled(false);
            }
    }
    ~ControlsDisabled()
    {
        for (const auto &[w, enabled] : widgets_)
            if (w)
                w->setEnabled(enabled);
        for (const auto &[a, enabled] : actions_)
            if (a)
                a->setEnabled(enabled);
    }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    QList<std::pair<QPointer<QWidget>, bool>> widgets_;
    QList<std::pair<QPointer<QAction>, bool>> actions_;
};

} // namespace minori
