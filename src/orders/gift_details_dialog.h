#pragma once
// "ギフト・配送": the gift and delivery details of one order line in a small dialog, opened
// from the slip's stop of that name. Six fields, each by keys: のし種別 (the のし master, F4
// drops the list down), のし名入れ, 包装, お届け希望日 (typed, or F4 for the date dialog),
// 配達時間帯 and クール区分. Enter checks the field and goes on to the next; Enter on the last
// one is OK. A problem is told at its field (through the Prompter) and the focus stays there;
// OK stores nothing until every field is right.
#include "line_gift.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace minori {

class GiftDetailsDialog : public QDialog {
    Q_OBJECT
public:
    GiftDetailsDialog(const QList<orders::NoshiKind> &kinds, const orders::GiftContext &context,
                      const gift::Details &initial, QWidget *parent = nullptr);

    // The details to store, once accepted.
    const gift::Details &details() const { return details_; }

    QWidget *field(orders::GiftField f) const;
    QComboBox *noshiKind() const { return noshiKind_; }
    QLineEdit *noshiName() const { return noshiName_; }
    QComboBox *wrapping() const { return wrapping_; }
    QLineEdit *deliveryDate() const { return deliveryDate_; }
    QComboBox *timeSlot() const { return timeSlot_; }
    QComboBox *coolKind() const { return coolKind_; }

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    orders::GiftEntry entry() const;
    bool checkField(orders::GiftField f);   // false after telling the problem
    void pickDate();

    orders::GiftContext context_;
    gift::Details details_;
    QComboBox *noshiKind_;
    QLineEdit *noshiName_;
    QComboBox *wrapping_;
    QLineEdit *deliveryDate_;
    QComboBox *timeSlot_;
    QComboBox *coolKind_;
    QList<QWidget *> order_;
};

} // namespace minori
