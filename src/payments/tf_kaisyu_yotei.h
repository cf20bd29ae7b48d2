#pragma once
// TfKaisyuYotei "入金予定確認": every unpaid slip with the count and total above, printed as a list.
#include "common/data_grid.h"
#include "expected_collections.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace minori {

class TfKaisyuYotei : public QDialog {
    Q_OBJECT
public:
    explicit TfKaisyuYotei(QWidget *parent = nullptr);

    // Commands, public so that tests can drive the screen.
    void FormActivate();
    void printList();              // "印刷"

    store::Dataset &query() const { return *qryDJuden_; }
    QLabel *summaryLabel() const { return summary_; }
    QPushButton *printButton() const { return print_; }
    DataGrid *grid() const { return grid_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    store::Dataset *qryDJuden_;
    QLabel *summary_;
    QPushButton *print_;
    QPushButton *close_;
    QToolButton *nav_[4];
    DataGrid *grid_;
};

} // namespace minori
