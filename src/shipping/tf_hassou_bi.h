#pragma once
// "発送日一覧": the planned shipping dates with their line counts, the lines of the chosen date,
// and their printed shipping list.
#include "common/data_grid.h"

#include <QDialog>

namespace minori {

class TfHassouBi : public QDialog {
    Q_OBJECT
public:
    explicit TfHassouBi(QWidget *parent = nullptr);

    // Commands, public so that tests can drive the screen.
    void FormActivate();
    void printList();          // "印刷": asks, then prints the lines of the chosen date

    store::Dataset &dateQuery() const { return *qryDates_; }
    store::Dataset &lineQuery() const { return *qryLines_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openLines();
    store::Dataset *qryDates_, *qryLines_;
    DataGrid *dateGrid_, *lineGrid_;
};

} // namespace minori
