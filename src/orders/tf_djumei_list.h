#pragma once
// "受注伝票　明細一覧": every line of the slip shown in one wide read-only grid, beside the
// slip screen (not modal). The grid is bound to the slip's own work lines, so it shows the
// same lines and the same current line; choosing a row makes it the slip's current line.
#include "app/common/data_grid.h"

#include <QDialog>
#include <QPointer>

class QMenu;

namespace minori {

class TfDJumeiList : public QDialog {
    Q_OBJECT
public:
    explicit TfDJumeiList(QWidget *parent = nullptr);

    // The grid's columns, one row each (caption, column, width in Shift-JIS bytes).
    struct ColumnRow {
        const char16_t *caption;
        const char16_t *column;
        int widthBytes;
        bool rightAligned = false;
    };
    static const QList<ColumnRow> &columnRows();
    static QList<store::DatasetModel::Column> columns();

    // Binds the grid to the slip's work lines, with the slip's line popup, and shows the window.
    void ShowFor(store::Dataset *lines, QMenu *linePopup);

    DataGrid *grid() const { return grid_; }     // null while the window is closed
    bool isBound() const { return grid_ != nullptr; }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void unbind();
    QPointer<DataGrid> grid_;
    QPointer<QMenu> popup_;
};

} // namespace minori
