#pragma once
// "振込用紙　印刷": lists the slips whose transfer form is not printed yet (or printed ones, to
// print again), lets the user pick slips and prints their forms.
//
// Ways in: the main window (all unprinted slips; stays open after printing), a slip (that
// slip picked; closes after printing), and printAll() (prints with a handed billing date and closes).
#include "furikomi_dispatch.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace minori {

class DataGrid;

class TfPrnFurikomi : public QDialog {
    Q_OBJECT
public:
    explicit TfPrnFurikomi(QWidget *parent = nullptr);

    // Handed over by the caller before the screen is shown; forgotten once used.
    QString slipNo;

    void runFromMainWindow();
    void runForSlip(const QString &slip);
    void printAll(const QString &slip, const QString &billingDate);

    // What showing the screen does (public for tests, which do not run the modal loop).
    void activate();
    void buttonOkClick();
    void togglePick();

    FurikomiDispatch &dispatch() { return *dispatch_; }
    DataGrid *grid() const { return grid_; }
    QButtonGroup *menuGroup() const { return menu_; }
    QLabel *countLabel() const { return count_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshCount();
    LabelMenu menu() const;
    FurikomiDispatch *dispatch_;
    QGroupBox *menuBox_;
    QButtonGroup *menu_;
    QLabel *count_;
    DataGrid *grid_;
    QPushButton *ok_, *close_;
    bool fromMain_ = false;
    bool listing_ = false;
};

} // namespace minori
