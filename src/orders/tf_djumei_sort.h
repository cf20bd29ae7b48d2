#pragma once
// "明細並べ替え": the user numbers the lines of the slip being entered by double-click or
// Enter in the order wanted; "OK" makes the numbers the new line numbers (the lines left
// unnumbered follow in their present order), "やり直し" takes back the last number.
#include "common/data_grid.h"
#include "common/list_dialog.h"
#include "line_sort.h"


class QPushButton;

namespace minori {

class TfDJumeiSort : public ListDialog {
    Q_OBJECT
public:
    explicit TfDJumeiSort(QWidget *parent = nullptr);

    // Shows the window modally; true when the new order was taken.
    bool Run();

    void FormActivate();     // on showing: every sort number cleared, the next is 01
    void numberCurrent(bool moveOn = false);   // double-click; Enter moves on to the next line
    void undo();             // "やり直し"
    void choose();           // "OK"

    store::Dataset &lines() const { return *qryIJumei_; }
    DataGrid *grid() const { return grid_; }
    int nextNumber() const { return sort_.next(); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reopen(int row);
    store::Dataset *qryIJumei_;
    DataGrid *grid_;
    orders::LineSort sort_;
};

} // namespace minori
