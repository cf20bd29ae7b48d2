#pragma once
// The screen shared by the documents printed for picked rows (transfer forms and statements
// per slip, labels per order line): the print menu, the count of picked rows, the list and
// the buttons "印刷" and "閉じる" over a RowPicking. Picking: double click, Enter (then the next
// row), Shift with Up or Down (before the move).
//
// Every command has its key: Tab leaves the list for the buttons (the arrows move within it),
// Enter presses the focused button, Ctrl+P is 印刷 (its tip says so) and Esc closes.
//
// Ways in: the main window (all unprinted rows; stays open after printing) and a slip
// (what it picks; closes after printing).
#include "row_picking.h"

#include "store/dataset_model.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace minori {

class DataGrid;

class TfPrnPicked : public QDialog {
    Q_OBJECT
public:
    TfPrnPicked(const QString &objectName, const QString &title, RowPicking *picking, const QString &gridName,
                const QList<store::DatasetModel::Column> &columns, QWidget *parent = nullptr);

    // Handed over by the caller before the screen is shown; forgotten once used.
    QString slipNo;

    void runFromMainWindow();
    void runForSlip(const QString &slip);

    // What showing the screen does (public for tests, which do not run the modal loop).
    void activate();
    // The button "印刷".
    void buttonOkClick();
    // Pick or unpick the current row (double click, Enter, Shift+Up/Down).
    void togglePick();

    DataGrid *grid() const { return grid_; }
    QButtonGroup *menuGroup() const { return menu_; }
    QGroupBox *menuBox() const { return menuBox_; }
    QLabel *countLabel() const { return count_; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *closeButton() const { return close_; }
    bool openedFromMainWindow() const { return fromMain_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    LabelMenu menu() const;
    // Lists the rows of the menu chosen, and counts the picks.
    void listMenu();
    void refreshCount();

    // What a screen adds to the opening: its own settings set before anything is listed.
    virtual void prepareOpening() {}
    // Whether rows were handed over (slipNo here), and picking and listing them.
    virtual bool handedOver() const { return !slipNo.isEmpty(); }
    virtual void pickHandedOver();
    // Lists every row of the opening from the main window.
    virtual void listOpening();
    // Checks before a run (the fields a run reads); false leaves the screen as it stands.
    virtual bool beforeRun() { return true; }
    // A widget of choices (like the menu) closed during a run, opened again when the run did
    // not finish and closed for the run's rows otherwise.
    void addRunChoice(QWidget *w) { runChoices_ << w; }

    // A screen opened only from the main window stays open after printing whoever opened it.
    bool staysOpenAfterPrinting_ = false;
    // The list stays open to picks when rows were handed over.
    bool gridWhenHandedOver_ = false;
    // The rows of the screen: the menu box on the left of the top row, the count on its
    // right; the buttons row holds a stretch, 印刷 and 閉じる.
    QVBoxLayout *outer_;
    QHBoxLayout *topRow_, *buttonRow_;
    bool fromMain_ = false;

private:
    RowPicking *picking_;
    QGroupBox *menuBox_;
    QButtonGroup *menu_;
    QLabel *count_;
    DataGrid *grid_;
    QPushButton *ok_, *close_;
    QList<QWidget *> runChoices_;
    bool listing_ = false;   // a menu choice made by the screen itself
};

} // namespace minori
