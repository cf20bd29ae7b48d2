#pragma once
// TfNyukinInput "入金変更": the payment of one slip in advanced payment handling, with its
// payment kind (a code of mnyukin, typed or picked) and its payment date. Given the payment
// screen's current slip, it changes nothing itself: on OK the caller reads result().
#include "payment_entry.h"
#include "store/dataset.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace minori {

class DropDownBox;

class TfNyukinInput : public QDialog {
    Q_OBJECT
public:
    explicit TfNyukinInput(QWidget *parent = nullptr);

    // Shows the slip's values; the date starts at its payment date, or today.
    void load(store::Dataset &slip);
    // The four results of OK.
    PaymentChange result() const { return result_; }

    // Commands, public so that tests can drive the dialog.
    void markPaid();           // "○"
    void markUnpaid();         // "－"
    void clearKind();          // "消去"
    void kindEntered();        // the kind code box takes the focus
    bool kindLeft();           // ... and loses it: a changed code is looked up; false when not found
    void dropDownKind();       // the picker of payment kinds
    void accept() override;    // "OK"

    QString mark() const { return mark_; }
    QString kindCode() const;
    QString kindName() const { return kindName_; }
    DropDownBox *kindBox() const { return kindBox_; }
    QDateEdit *dateEdit() const { return date_; }
    QLabel *dateLabel() const { return dateLabel_; }
    QLineEdit *markEdit() const { return markEdit_; }
    QLineEdit *kindNameEdit() const { return kindNameEdit_; }

    // Runs the dialog on a slip; the change on OK, nothing on Cancel.
    static std::optional<PaymentChange> Ask(store::Dataset &slip, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();
    void setKind(const QString &code, const QString &name);

    store::Dataset *qryMNyukin_;
    QLineEdit *slipNo_, *customerCode_, *customerName_, *amount_, *markEdit_, *kindNameEdit_;
    DropDownBox *kindBox_;
    QLabel *dateLabel_;
    QDateEdit *date_;
    QString mark_, kindName_;
    QString enteredCode_;
    PaymentChange result_;
};

} // namespace minori
