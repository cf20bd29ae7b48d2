#pragma once
// "日計明細確認リスト": the order lines per order date, the lines of the chosen date, and their
// printed check list.
#include "common/data_grid.h"

#include <QDialog>

namespace minori {

class TfMeisaiList : public QDialog {
    Q_OBJECT
public:
    explicit TfMeisaiList(QWidget *parent = nullptr);

    void FormActivate();
    // "印刷": asks, then prints the lines of the chosen date. False when nothing went out.
    bool printList();

    store::Dataset &summaryQuery() const { return *qrySummary_; }
    store::Dataset &detailQuery() const { return *qryDetail_; }
    // The statement of the shown lines as the list printer reads it.
    const QString &printSql() const { return printSql_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openDetail();
    QString currentDate() const;   // "yyyy-mm-dd", empty for the lines without a date
    store::Dataset *qrySummary_, *qryDetail_;
    DataGrid *summaryGrid_, *detailGrid_;
    QString printSql_;
};

} // namespace minori
