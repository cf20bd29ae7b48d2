#pragma once
// "発送待": the lines that wait for shipment, all of them (view A), per product (B) or per
// product classification and product (C), with the totals above and the shown lines printed.
#include "common/data_grid.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace minori {

class TfPackingList;

class TfHassouMachi : public QDialog {
    Q_OBJECT
public:
    enum View { AllLines = 0, ByProduct = 1, ByClass = 2 };
    explicit TfHassouMachi(QWidget *parent = nullptr);

    // Commands, public so that tests can drive the screen.
    void FormActivate();
    void showView(View view);
    void printList();              // "印刷": the lines shown last
    void openPackingList();        // "梱包リスト": the lines of a shipping date grouped for packing

    store::Dataset &classQuery() const { return *qryClass_; }
    store::Dataset &productQuery() const { return *qryProduct_; }
    store::Dataset &lineQuery() const { return *qryLines_; }
    const QString &linesSql() const { return linesSql_; }
    QLabel *totalsLabel() const { return totals_; }
    QRadioButton *viewButton(View v) const { return views_[v]; }
    QWidget *classPanel() const { return classPanel_; }
    QWidget *productPanel() const { return productPanel_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openProducts();
    void openLines();
    void openLinesSql(const QString &sql);

    store::Dataset *qryClass_, *qryProduct_, *qryLines_;
    QLabel *totals_;
    QRadioButton *views_[3];
    QButtonGroup *viewGroup_;
    QWidget *classPanel_, *productPanel_;
    DataGrid *classGrid_, *productGrid_, *lineGrid_;
    View view_ = AllLines;
    QString linesSql_;
    TfPackingList *packing_ = nullptr;
    bool opening_ = false;
};

} // namespace minori
