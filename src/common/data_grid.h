#pragma once
// A grid over a Dataset: its current row follows the set's and moving in the grid moves
// the set. Double-click and Enter are signalled for the screens that act on them.
//
// Every grid shows its cells as the screens do (numbers with thousands separators, dates as
// yyyy/mm/dd) and sizes its columns to their content: the widest text column (an address, a
// name) takes the width left over, and gives width up first when the grid is too narrow, so
// that short columns (counts, marks, amounts) stay in sight.
#include "store/dataset_model.h"

#include <QTableView>

namespace minori {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(store::Dataset *set, QWidget *parent = nullptr);
    // widthBytes of a column is the width it keeps while the grid has no rows.
    void setColumns(const QList<store::DatasetModel::Column> &columns);
    store::DatasetModel *datasetModel() const { return model_; }
    store::Dataset *dataset() const { return set_; }

    // The text a cell shows.
    QString shownText(int row, int column) const;
    // The column that takes the spare width: the one named here, or else the text column
    // with the widest content.
    void setStretchColumn(const QString &field) { stretchField_ = field; fitColumns(); }
    // Sizes the columns to the header and the rows in sight; done on its own when the rows
    // or the grid's width change.
    void fitColumns();
    // The width a column's header and content need.
    int contentWidth(int column) const;

signals:
    void activatedRow(int row);      // double-click or Enter on a row

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;    // a new text size: row heights and widths follow

private:
    void syncFromSet(int row);
    void fitLater();
    store::Dataset *set_;
    store::DatasetModel *model_;
    QString stretchField_;
    bool syncing_ = false;
    bool fitPending_ = false;
};

} // namespace minori
