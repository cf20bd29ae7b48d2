#pragma once
// "梱包リスト": the lines of one shipping date grouped for packing (cool kind, then carrier),
// with their のし, wrapping and requested delivery; printed on A4. Opened from "発送待".
#include "common/data_grid.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace minori {

class TfPackingList : public QDialog {
    Q_OBJECT
public:
    explicit TfPackingList(QWidget *parent = nullptr);

    // Commands, public so that tests can drive the screen.
    void showDate(const QDate &date);     // the lines of the date in the grid
    bool takeTypedDate();                 // the date field's text; false (told) when it is no date
    void pickDate();                      // F4 in the date field: the date dialog
    void printList();                     // "印刷"

    QDate date() const { return date_; }
    QLineEdit *dateEdit() const { return dateEdit_; }
    store::Dataset &lineQuery() const { return *qryLines_; }
    QLabel *countLabel() const { return count_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    store::Dataset *qryLines_;
    QLineEdit *dateEdit_;
    QLabel *count_;
    DataGrid *grid_;
    QPushButton *print_;
    QDate date_;
};

} // namespace minori
