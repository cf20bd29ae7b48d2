#pragma once
// "注文履歴自動印刷": the order histories of every orderer ticked in the orderer extraction
// (TTYUMONSUM), printed one after the other over the stored period, with pause and stop.
#include "store/dataset.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace minori {

class DataGrid;

class TfTyumonHistoryAutoPrint : public QDialog {
    Q_OBJECT
public:
    explicit TfTyumonHistoryAutoPrint(QWidget *parent = nullptr);

    // What showing the screen does (public for tests, which do not run the modal loop).
    void activate();
    // The commands.
    void messageTexts();     // "通信文"
    bool testPrint();        // "ﾃｽﾄ印刷"
    // "印刷": asks, then prints each listed orderer's history; the number printed.
    int printAll();
    void pause();            // "一時停止"
    bool isRunning() const { return running_; }

    // Prints one orderer's history; HistoryPrint unless a test replaces it.
    std::function<bool(const QString &customerCode)> printOne;

    store::Dataset &orderers() { return *orderers_; }
    DataGrid *grid() const { return grid_; }
    QLineEdit *fromEdit() const { return from_; }
    QLineEdit *toEdit() const { return to_; }
    QCheckBox *coverBox() const { return cover_; }
    QPushButton *printButton() const { return print_; }
    QPushButton *pauseButton() const { return pause_; }
    QPushButton *closeButton() const { return close_; }
    QProgressBar *progress() const { return progress_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    // Stores the period and the cover choice; false (said) when a date is not one.
    bool saveSettings();
    // The running state for the span of a run: pause on, closing off, and back.
    class Running;

    store::Dataset *orderers_;
    DataGrid *grid_;
    QLineEdit *from_, *to_;
    QCheckBox *cover_;
    QPushButton *texts_, *test_, *print_, *pause_, *close_;
    QProgressBar *progress_;
    bool running_ = false;
    bool stop_ = false;
};

} // namespace minori
