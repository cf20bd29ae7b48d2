#pragma once
// "送り状　印刷": lists the order lines waiting for labels (or printed ones, to print again),
// lets the user pick lines and prints their labels on the chosen carrier's form.
//
// Stands on the picking screen (TfPrnPicked) with the carrier, the shipping date, the planned-date
// filter, 全選択/全解除 and the carriers' hand-off (CSV出力, 送り状番号取込).
//
// Ways in: the main window (all unprinted lines; stays open after printing), a slip (set
// slipNo before showing: its unprinted lines picked; closes after printing), one line (set
// lineKey: that line picked, printed or not; closes after printing), and printAll().
#include "label_dispatch.h"
#include "label_handoff.h"
#include "tf_prn_picked.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace minori {

class TfPrnOkurijou : public TfPrnPicked {
    Q_OBJECT
public:
    explicit TfPrnOkurijou(QWidget *parent = nullptr);

    // Handed over by the caller before the screen is shown; forgotten once used.
    QString lineKey;

    // From one line: shows the screen modally.
    void runForLine(const QString &key);
    // The print-all routine: the slip's unprinted lines printed at once, then the screen closes.
    void printAll(const QString &slip, bool printDate, int carrier, const QString &date);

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
    QButtonGroup *carrierGroup() const { return carrier_; }
    QCheckBox *printDateBox() const { return printDate_; }
    QLineEdit *dateEdit() const { return date_; }
    QGroupBox *carrierBox() const { return carrierBox_; }
    // The planned-date filter of the lists: "全て", "今日まで", "指定日" and the day of the last.
    QComboBox *plannedBox() const { return planned_; }
    QLineEdit *plannedDayEdit() const { return plannedDay_; }
    QPushButton *pickAllButton() const { return pickAll_; }
    QPushButton *unpickAllButton() const { return unpickAll_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void prepareOpening() override;
    bool handedOver() const override;
    void pickHandedOver() override;
    void listOpening() override;
    bool beforeRun() override { return checkDate(); }

private:
    void plannedChosen();   // a choice of the filter
    void listPlanned();     // lists the lines of the filter and its day
    bool checkDate();
    void pickDate();

    LabelDispatch *dispatch_;
    std::unique_ptr<LabelHandoff> handoff_;
    QGroupBox *carrierBox_;
    QButtonGroup *carrier_;
    QCheckBox *printDate_;
    QLineEdit *date_;
    QToolButton *dateDrop_;
    QPushButton *csv_, *tracking_;
    QComboBox *planned_;
    QLineEdit *plannedDay_;
    QPushButton *pickAll_, *unpickAll_;
};

} // namespace minori
