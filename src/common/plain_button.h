#pragma once
// The push button of every screen. It is never the dialog's default button, so Enter typed in
// a field, a grid or a list stays theirs (they move on or act on it themselves); Enter on the
// button itself, when it has the focus, presses it as Space does.
#include <QString>

class QPushButton;
class QWidget;

namespace minori {

QPushButton *plainButton(const QString &caption, QWidget *parent);

} // namespace minori
