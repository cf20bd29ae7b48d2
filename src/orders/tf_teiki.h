#pragma once
// "定期購入者": the dates on which regular purchases fall, the customers of a chosen date and
// each customer's past slips; from here a new slip for the customer, a copy of one of the
// slips, or the slip itself is opened on the order slip screen. The chosen date is kept in
// the company settings (定期購入確認日) and offered again at the next start.
#include "common/data_grid.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace minori {

class TfDJuden;

class TfTeiki : public QDialog {
    Q_OBJECT
public:
    explicit TfTeiki(QWidget *parent = nullptr);

    // Commands, public so that tests drive the screen as the user does.
    void Refresh();
    void NarrowToCurrentDate();     // "絞込", double-click or Enter on a date
    void PickDate();                // "▼"
    void ClearDate();               // "解除"
    void EditCustomer();            // "顧客マスター参照", double-click or Enter on a customer
    void OpenSlip();                // "伝票参照", double-click on a slip
    void NewSlip();                 // "伝票新規"
    void CopySlip();                // "伝票複写"

    QDate chosenDate() const { return chosen_; }
    void setChosenDate(const QDate &date) { chosen_ = date; }
    store::Dataset &dates() const { return *qryDates_; }
    store::Dataset &customers() const { return *qryMTokui_; }
    store::Dataset &slips() const { return *qryDJuden_; }
    DataGrid *datesGrid() const { return datesGrid_; }
    DataGrid *customersGrid() const { return customersGrid_; }
    DataGrid *slipsGrid() const { return slipsGrid_; }
    QLineEdit *dateField() const { return dateField_; }
    QLabel *countLabel() const { return count_; }
    QLabel *todayLabel() const { return today_; }
    QPlainTextEdit *memo() const { return memo_; }
    QPushButton *button(const QString &caption) const;

    // The order slip screen the commands open (the program's one by default; tests set their own).
    void setSlipScreen(TfDJuden *screen) { slipScreen_ = screen; }
    // The customer screen in edit mode on a code; returns the saved code or nothing.
    using CustomerEditor = std::function<QString(const QString &code)>;
    void setCustomerEditor(CustomerEditor editor) { customerEditor_ = std::move(editor); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowSlips();
    void showCustomer();
    QString customerCode() const;
    QString slipNo() const;
    TfDJuden &slipScreen();

    store::Dataset *qryDates_, *qryMTokui_, *qryDJuden_;
    DataGrid *datesGrid_, *customersGrid_, *slipsGrid_;
    QLineEdit *dateField_;
    QLabel *today_, *count_;
    QPlainTextEdit *memo_;
    QDate chosen_;
    TfDJuden *slipScreen_ = nullptr;
    CustomerEditor customerEditor_;
    bool refreshing_ = false;
};

} // namespace minori
