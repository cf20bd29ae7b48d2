#pragma once
// "顧客分類集計": billed amounts per customer classification, and the slips of the chosen one.
#include "common/data_grid.h"

#include <QDialog>

namespace minori {

class TfSumBunrui : public QDialog {
    Q_OBJECT
public:
    explicit TfSumBunrui(QWidget *parent = nullptr);

    void FormActivate();
    store::Dataset &summaryQuery() const { return *qrySummary_; }
    store::Dataset &detailQuery() const { return *qryDetail_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openDetail();
    store::Dataset *qrySummary_, *qryDetail_;
    DataGrid *summaryGrid_, *detailGrid_;
};

} // namespace minori
