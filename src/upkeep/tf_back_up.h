#pragma once
// TfBackUp "バックアップ": the destination and generation count of the company settings, shown
// read-only; "開始" takes a backup, "設定" opens the company settings, "復元" the restore screen.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace upkeep {

class TfBackUp : public QDialog {
    Q_OBJECT
public:
    explicit TfBackUp(QWidget *parent = nullptr);

    // What "設定" opens (the company master, registered by the program at start).
    void setSettingsOpener(std::function<void(QWidget *)> opener) { openSettings_ = std::move(opener); }

    bool start();          // "開始": true when a backup was made
    void settings();       // "設定"
    void restore();        // "復元"
    void reread();

    QLineEdit *destinationEdit() const { return destination_; }
    QLineEdit *countEdit() const { return count_; }
    QPushButton *startButton() const { return start_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *destination_;
    QLineEdit *count_;
    QLabel *status_;
    QLabel *file_;
    QProgressBar *bar_;
    QPushButton *start_;
    QPushButton *settings_;
    QPushButton *restore_;
    QPushButton *close_;
    std::function<void(QWidget *)> openSettings_;
};

} // namespace upkeep
