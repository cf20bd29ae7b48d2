#pragma once
// "送り状　印刷": lists the order lines waiting for labels (or printed ones, to print again),
// lets the user pick lines and prints their labels on the chosen carrier's form.
//
// Ways in: the main window (all unprinted lines; stays open after printing), a slip (set
// slipNo before showing: its unprinted lines picked; closes after printing), one line (set
// lineKey: that line picked, printed or not; closes after printing), and printAll().
#include "label_dispatch.h"
#include "label_handoff.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
class QToolButton;

namespace minori {

class DataGrid;

class TfPrnOkurijou : public QDialog {
    Q_OBJECT
public:
    explicit TfPrnOkurijou(QWidget *parent = nullptr);

    // Handed over by the caller before the screen is shown; forgotten once used.
    QString slipNo;
    QString lineKey;

    // From the main window: all unprinted lines, the screen stays open after printing.
    void runFromMainWindow();
    // From a slip or one of its lines: shows the screen modally.
    void runForSlip(const QString &slip);
    void runForLine(const QString &key);
    // The print-all routine: the slip's unprinted lines printed at once, then the screen closes.
    void printAll(const QString &slip, bool printDate, int carrier, const QString &date);

    // What showing the screen does (public for tests, which do not run the modal loop).
    void activate();
    // The button "印刷".
    void buttonOkClick();
    // Pick or unpick the current line (double click, Enter, Shift+Up/Down).
    void togglePick();
    // "全選択" / "全解除": every listed line picked or unpicked.
    void pickAll(bool pick);
    // "CSV出力": the picked lines as the import file of the carrier's label software.
    void buttonCsvClick();
    // "送り状番号取込": tracking numbers from the file the label software wrote.
    void buttonTrackingClick();

    LabelDispatch &dispatch() { return *dispatch_; }
    LabelHandoff &handoff() { return *handoff_; }
    QPushButton *csvButton() const { return csv_; }
    QPushButton *trackingButton() const { return tracking_; }
    DataGrid *grid() const { return grid_; }
    QButtonGroup *menuGroup() const { return menu_; }
    QButtonGroup *carrierGroup() const { return carrier_; }
    QCheckBox *printDateBox() const { return printDate_; }
    QLineEdit *dateEdit() const { return date_; }
    QLabel *countLabel() const { return count_; }
    QPushButton *okButton() const { return ok_; }
    QGroupBox *menuBox() const { return menuBox_; }
    QGroupBox *carrierBox() const { return carrierBox_; }
    // The planned-date filter of the lists: "全て", "今日まで", "指定日" and the day of the last.
    QComboBox *plannedBox() const { return planned_; }
    QLineEdit *plannedDayEdit() const { return plannedDay_; }
    QPushButton *pickAllButton() const { return pickAll_; }
    QPushButton *unpickAllButton() const { return unpickAll_; }
    bool openedFromMainWindow() const { return fromMain_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshCount();
    void menuChanged();
    void plannedChosen();   // a choice of the filter
    void listPlanned();     // lists the lines of the filter and its day
    bool checkDate();
    void pickDate();
    LabelMenu menu() const;

    LabelDispatch *dispatch_;
    std::unique_ptr<LabelHandoff> handoff_;
    QGroupBox *menuBox_, *carrierBox_;
    QButtonGroup *menu_, *carrier_;
    QCheckBox *printDate_;
    QLineEdit *date_;
    QToolButton *dateDrop_;
    QLabel *count_;
    DataGrid *grid_;
    QPushButton *ok_, *close_, *csv_, *tracking_;
    QComboBox *planned_;
    QLineEdit *plannedDay_;
    QPushButton *pickAll_, *unpickAll_;
    bool fromMain_ = false;
    bool listing_ = false;   // a menu choice made by the screen itself
};

} // namespace minori
