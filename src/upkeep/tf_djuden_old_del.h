#pragma once
// TfDJudenOLdDel "旧受注伝票削除": the slips counted by month; choosing a month sets the
// cutoff (its last day), and "削除確認" deletes every slip dated up to it with its lines and
// their tracking numbers, after an automatic backup.
#include "common/list_dialog.h"

#include <QDate>
#include <optional>

class QLabel;
class QPushButton;

namespace store {
class Dataset;
}

namespace minori {
class DataGrid;
}

namespace upkeep {

class TfDJudenOldDel : public minori::ListDialog {
    Q_OBJECT
public:
    explicit TfDJudenOldDel(QWidget *parent = nullptr);

    void monthChanged();      // on every row change of the month grid
    bool confirmDelete();     // "削除確認"
    void showSlips();         // "伝票参照"
    void explain();           // "説明"

    store::Dataset *months() const { return qryMonths_; }
    minori::DataGrid *grid() const { return grid_; }
    QLabel *resultLabel() const { return result_; }
    QPushButton *deleteButton() const { return delete_; }
    std::optional<QDate> cutoff() const { return cutoff_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    store::Dataset *qryMonths_;
    store::Dataset *qrySlips_;
    minori::DataGrid *grid_;
    QLabel *result_;
    QPushButton *delete_;
    QPushButton *slips_;
    QPushButton *explain_;
    QPushButton *close_;
    std::optional<QDate> cutoff_;
};

} // namespace upkeep
