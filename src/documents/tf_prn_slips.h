#pragma once
// The screen shared by the documents printed per order slip (transfer forms, statements): the
// print menu, the count of picked slips, the list of slips and the button "印刷" over a
// SlipPicking. Picking: double click, Enter (then the next slip), Shift with Up or Down
// (before the move).
//
// Ways in: the main window (all unprinted slips; stays open after printing) and a slip
// (that slip picked; closes after printing).
#include "slip_picking.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace minori {

class DataGrid;

class TfPrnSlips : public QDialog {
    Q_OBJECT
public:
    TfPrnSlips(const QString &objectName, const QString &title, SlipPicking *picking, QWidget *parent = nullptr);

    // Handed over by the caller before the screen is shown; forgotten once used.
    QString slipNo;

    void runFromMainWindow();
    void runForSlip(const QString &slip);

    // What showing the screen does (public for tests, which do not run the modal loop).
    void activate();
    void buttonOkClick();
    void togglePick();

    DataGrid *grid() const { return grid_; }
    QButtonGroup *menuGroup() const { return menu_; }
    QLabel *countLabel() const { return count_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    LabelMenu menu() const;
    // A screen opened only from the main window stays open after printing whoever opened it.
    bool staysOpenAfterPrinting_ = false;

private:
    void refreshCount();
    SlipPicking *picking_;
    QGroupBox *menuBox_;
    QButtonGroup *menu_;
    QLabel *count_;
    DataGrid *grid_;
    QPushButton *ok_, *close_;
    bool fromMain_ = false;
    bool listing_ = false;
};

} // namespace minori
