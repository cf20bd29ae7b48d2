#pragma once
// TfAdrsChkAuto "顧客住所自動確認": the progress window of the automatic check of every
// customer's postal code and address. "一時停止" asks whether to stop; the window cannot be
// closed while the check runs.
#include "address_check.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace minori {

class TfAdrsChkAuto : public QDialog {
    Q_OBJECT
public:
    explicit TfAdrsChkAuto(QWidget *parent = nullptr);

    // Marks every customer, showing the progress; "終了" when done, "顧客データがありません"
    // when there is no customer. Returns what was done.
    address::CheckCounts Run();
    void pause();                         // "一時停止"
    bool running() const { return !stopped_; }

    QPushButton *pauseButton() const { return pause_; }
    QProgressBar *progressBar() const { return bar_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool stopped_ = true;   // set by "一時停止" (after OK) and at the end of a run
    QLabel *text_;
    QProgressBar *bar_;
    QPushButton *pause_;
};

} // namespace minori
