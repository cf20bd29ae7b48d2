#pragma once
// Screen-state conventions: the colour scheme, the mode box, edit colours of the controls,
// keyboard navigation (Enter / Down / Up), maximised windows and progress bars.
#include <QColor>
#include <QObject>

class QLabel;
class QProgressBar;
class QWidget;

namespace minori {

// The process-wide colour scheme: pairs of background and text colours (color_scheme.h loads
// it from the colour-scheme table; until then it holds the default colours).
struct ColorScheme {
    QColor editable, editableText;
    QColor readOnly, readOnlyText;
    QColor browse, browseText;
    QColor editMode, editModeText;
    QColor newMode, newModeText;
    QColor surface, surfaceText;
    QColor lineSelection;
};
ColorScheme &colorScheme();

enum ScreenMode { ModeBrowse = 0, ModeNew = 1, ModeEdit = 2 };

// Where a screen's mode is kept: in the screen itself, or in the object without widgets that
// holds the screen's logic (the order slip's session), which the screen then reads and writes
// instead, so that the mode has one owner.
class ModeHolder {
public:
    int value() const { return mode_; }
    bool browsing() const { return mode_ == ModeBrowse; }
    void set(int mode) { mode_ = mode; }

private:
    int mode_ = ModeBrowse;
};

// Mode box: 0 "参照", 1 "新規", 2 "修正" in the mode's colours; other values change nothing.
void ShowModeLabel(QLabel *label, int mode);
// Colours and writability of the screen's controls for browse (false) or edit (true) mode.
// Controls out of the tab order (focusPolicy NoFocus) stay read-only; a control with the
// property "alwaysReadOnly" set stays read-only too.
// A control with the property "ownColors" keeps the colours its screen gives it.
void ApplyScreenColors(QWidget *screen, bool editMode, const ColorScheme &scheme = colorScheme());
// The colours alone, from what each control allows now: the surface, boxes that can be typed
// in and those that cannot, grids and their selected line. Writability is left as it is.
void PaintWithScheme(QWidget *screen, const ColorScheme &scheme = colorScheme());
// Maximises the screen when system.全画面最大化 is set.
void ApplyMaximizeSetting(QWidget *screen);
// For a screen that always opens maximised: takes the whole available screen unless the window
// is maximised already (without a window manager the maximised state alone is not carried out).
void FillScreen(QWidget *screen);

// Keeps a window out of sight while a screen it opened runs, and shows it again when that
// screen ends, also when it ends with an exception. With hide false it does nothing.
class HiddenWhileOpen {
public:
    HiddenWhileOpen(QWidget *window, bool hide);
    ~HiddenWhileOpen();
    HiddenWhileOpen(const HiddenWhileOpen &) = delete;
    HiddenWhileOpen &operator=(const HiddenWhileOpen &) = delete;

private:
    QWidget *window_;
};
// True while a popup menu, a menu of the menu bar or an open drop-down list is up, or the
// menu bar is being walked with the keys: the keys are theirs, not the fields'.
bool KeysBelongToOpenMenu();
// False when nothing has the focus, or the focus is in a memo, a grid or an open list or menu.
bool IsPlainInputFocused(QWidget *screen);
void ResetProgress(QProgressBar *bar, int n);

// Enter and Down move to the next control, Up to the previous one, when a plain input has
// the focus. Install on a screen with installKeyNavigation(screen).
class KeyNavigation : public QObject {
    Q_OBJECT
public:
    explicit KeyNavigation(QWidget *screen);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *screen_;
};
KeyNavigation *installKeyNavigation(QWidget *screen);

} // namespace minori
