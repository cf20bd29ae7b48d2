#pragma once
// "印刷待一覧": the slips still waiting for a transfer form, a statement or a shipping label.
// Callers show it modally with exec() and, after OK, read RsltDenNo, the chosen slip number.
#include "common/data_grid.h"

#include <QDialog>

class QPushButton;

namespace minori {

class TfPrintWaiting : public QDialog {
    Q_OBJECT
public:
    explicit TfPrintWaiting(QWidget *parent = nullptr);

    QString RsltDenNo;

    // Commands, public so that tests can drive the screen.
    void FormActivate();       // recomputes the label marks, then lists the waiting slips
    void choose();             // "OK", double-click or Enter on a row

    store::Dataset &query() const { return *qryDJuden_; }
    DataGrid *grid() const { return grid_; }
    QPushButton *okButton() const { return ok_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    store::Dataset *qryDJuden_;
    DataGrid *grid_;
    QPushButton *ok_;
    QPushButton *close_;
};

} // namespace minori
