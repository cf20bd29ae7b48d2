#pragma once
// "履歴コピー": the orderer's past lines, rebuilt into `tjumeihist` when the window opens
// (with a progress bar; window events keep running), from which the user ticks the lines to
// take into the slip being entered. "重複を隠す" shows only the latest line per recipient.
#include "common/data_grid.h"
#include "common/list_dialog.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace minori {

class TfDjudenHistSel : public ListDialog {
    Q_OBJECT
public:
    explicit TfDjudenHistSel(QWidget *parent = nullptr);

    QString ParamCode;       // the orderer
    int FilledLines = 0;     // lines of the slip already filled in: the ticks may add 99 minus these

    // Shows the window modally for the orderer; true when it closed with OK.
    bool Run(const QString &ordererCode, int filledLines);

    // Builds the history and shows it (run when the window is shown).
    void FormActivate();
    // "重複を隠す".
    void setHideDuplicates(bool hide);
    // Ticks or unticks the current row; step moves the cursor afterwards (Enter 1, Shift+↑ -1).
    void toggleCurrent(int step = 0);
    void choose();           // "OK"

    store::Dataset &rows() const { return *qryHist_; }
    DataGrid *grid() const { return grid_; }
    QCheckBox *hideDuplicates() const { return hide_; }
    QProgressBar *progressBar() const { return progress_; }
    QLabel *waitingText() const { return waiting_; }
    bool building() const { return building_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openRows();
    void setBusy(bool busy);

    store::Dataset *qryHist_;
    DataGrid *grid_;
    QCheckBox *hide_;
    QLabel *waiting_;
    QProgressBar *progress_;
    QPushButton *ok_, *close_;
    bool building_ = false;
    bool closeAsked_ = false;
};

} // namespace minori
