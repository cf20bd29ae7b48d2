#pragma once
// TfImport "インポート顧客データCSV": customers from a CSV file in two stages through the
// intermediate table timport. The file's lines become rows of timport (each value beside its
// full form as read and whether it fits); the user reviews them (all rows, the rows that do not
// fit, the possible duplicates of customers already there), corrects them, sets their result
// by hand or deletes them; then every row becomes a new customer.
#include "common/record_screen.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace minori {

class TfImport : public RecordScreen {
    Q_OBJECT
public:
    enum View { AllRows = 0, NotFitting = 1, Duplicates = 2 };

    explicit TfImport(QWidget *parent = nullptr);

    // Commands, public so that tests drive the screen.
    void clearTimport();          // "中間ファイル初期化"
    void readCsv();               // "CSVを中間ファイルへ取込"
    void transferToMaster();      // "中間ファイルからマスターへ取込"
    void setResult(bool fits);    // "○" / "×" while editing
    void requestStop();           // "停止"
    void showView(View view);     // "表示切替"
    void setImportClass();        // "分類指定"
    void clearImportClass();      // "分類解除"
    void postalSearch();          // "郵便検索"

    // The open dialog (tests put their own): the chosen path, empty for cancel.
    std::function<QString()> chooseCsvFile;
    // Called after each line read, before the stop is looked at (tests press "停止" here).
    std::function<void(int done)> afterLineRead;

    View view() const { return view_; }
    QLabel *countLabel() const { return counts_; }
    QLabel *classLabel() const { return class_; }
    QProgressBar *progressBar() const { return bar_; }
    QPushButton *stopButton() const { return stop_; }
    QRadioButton *viewButton(View v) const { return views_[v]; }
    bool reading() const { return reading_; }

protected:
    void openList() override;
    QString deleteQuestion() const override;
    void beforePostRow() override;
    void afterPosted() override;
    void afterDeleted() override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void reopen(bool toLast);
    void refreshCounts();
    void refreshClass();
    QList<QWidget *> controls() const;
    QList<QAction *> commands() const;

    QLabel *counts_, *class_;
    QProgressBar *bar_;
    QPushButton *stop_;
    QRadioButton *views_[3];
    QButtonGroup *viewGroup_;
    QList<QPushButton *> classButtons_;
    QPushButton *postal_;
    View view_ = AllRows;
    bool reading_ = false;        // set only by the reading's scoped guard
    bool stopRequested_ = false;
    store::Dataset *qryClass_;
};

} // namespace minori
