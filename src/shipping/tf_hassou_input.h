#pragma once
// "発送入力": sets or clears the shipping date of single lines, found by the end of their line
// key (a slip number with its line number, or a line number alone). The work is done by
// ShippingInput.
#include "common/data_grid.h"
#include "shipping_input.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace minori {

class TfHassouInput : public QDialog {
    Q_OBJECT
public:
    explicit TfHassouInput(QWidget *parent = nullptr);

    // Commands, public so that tests can drive the screen.
    void FormActivate();
    void rebuildList();        // every change of the slip-number field, "未発送のみ表示"
    void toggleDate();         // "発送日 入力/取消", Enter or double-click

    store::Dataset &query() const { return *qryDJumei_; }
    QLineEdit *slipEdit() const { return slip_; }
    QDateEdit *dateEdit() const { return date_; }
    QCheckBox *unshippedOnlyBox() const { return unshippedOnly_; }
    DataGrid *grid() const { return grid_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    store::Dataset *qryDJumei_;
    ShippingInput input_;
    QLineEdit *slip_;
    QDateEdit *date_;
    QCheckBox *unshippedOnly_;
    DataGrid *grid_;
    QList<store::DatasetModel::Column> lineColumns_;
};

} // namespace minori
