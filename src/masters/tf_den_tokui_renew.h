#pragma once
// TfDenTokuiRenew "顧客更新": the slips and lines already entered are written again with the
// customers' current names, addresses and telephone numbers.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace minori {

class TfDenTokuiRenew : public QDialog {
    Q_OBJECT
public:
    explicit TfDenTokuiRenew(QWidget *parent = nullptr);

    void run();    // "実行"

    QPushButton *runButton() const { return run_; }
    QProgressBar *progressBar() const { return bar_; }

private:
    QPushButton *run_, *close_;
    QProgressBar *bar_;
};

} // namespace minori
