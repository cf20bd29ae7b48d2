#pragma once
// "注文主抽出　商品選択": the products whose buyers the orderer extraction picks, ticked in
// msyohin.顧客抽出 by keys (Enter, Shift+Up/Down), double-click or all at once.
#include "common/data_grid.h"

#include <QDialog>

class QLabel;
class QRadioButton;

namespace minori {

class TfTyumonnusiSelSyohin : public QDialog {
    Q_OBJECT
public:
    explicit TfTyumonnusiSelSyohin(QWidget *parent = nullptr);

    void FormActivate();
    // Ticks or unticks the current product; false with "データがありません" on an empty list.
    bool toggleCurrent();
    void tickAll(bool tick);   // "全選択" / "全解除", each after asking
    void showTickedOnly(bool only);

    store::Dataset &products() const { return *qryProducts_; }
    QLabel *countLabel() const { return count_; }
    DataGrid *grid() const { return grid_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void recount();
    store::Dataset *qryProducts_;
    DataGrid *grid_;
    QLabel *count_;
    QRadioButton *all_, *ticked_;
};

} // namespace minori
