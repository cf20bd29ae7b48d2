#pragma once
// While a long run works, the screen's buttons, grid and choices are disabled (the window still
// answers, so that a stop button can be pressed); they come back as they were when the guard
// ends, also when the run ends with an exception.
#include <QList>
#include <QPointer>
#include <QWidget>

namespace minori {

class ControlsDisabled {
public:
    explicit ControlsDisabled(const QList<QWidget *> &controls)
    {
        for (QWidget *w : controls)
            if (w) {
                saved_.append({w, w->isEnabled()});
                w->setEnabled(false);
            }
    }
    ~ControlsDisabled()
    {
        for (const auto &[w, enabled] : saved_)
            if (w)
                w->setEnabled(enabled);
    }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    QList<std::pair<QPointer<QWidget>, bool>> saved_;
};

} // namespace minori
