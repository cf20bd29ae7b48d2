#pragma once
// "注文履歴印刷": one orderer's order lines, picked by hand or by a period, printed as his
// order history. Opened from the main window (no customer) and, handed a customer code, from
// the customer bulk screen and the orderer extraction.
#include "order_history.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace minori {

class DataGrid;

class TfTyumonHistory : public QDialog {
    Q_OBJECT
public:
    explicit TfTyumonHistory(QWidget *parent = nullptr);

    // Shows the screen modally; with a code, that customer's lines listed.
    void Run(const QString &customerCode = QString());

    // What showing the screen does (public for tests, which do not run the modal loop).
    void activate(const QString &customerCode = QString());
    // Enter in the code field, or a customer chosen in the search.
    void enterCode();
    void searchCustomer();
    void autoPick();      // "自動選択"
    void unpickAll();     // "全解除"
    void togglePick();    // double click, Enter, Shift+Up/Down
    bool print();         // "印刷"

    OrderHistory &history() { return *history_; }
    QLineEdit *codeEdit() const { return code_; }
    QLineEdit *nameEdit() const { return name_; }
    QLineEdit *phoneEdit() const { return phone_; }
    QLineEdit *fromEdit() const { return from_; }
    QLineEdit *toEdit() const { return to_; }
    DataGrid *grid() const { return grid_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCustomer();
    void savePeriod();

    OrderHistory *history_;
    QLineEdit *code_, *name_, *phone_, *from_, *to_;
    DataGrid *grid_;
    QPushButton *autoPick_, *unpick_, *print_, *close_;
    QString handed_;
    bool thirdIsShipped_ = false;
};

} // namespace minori
