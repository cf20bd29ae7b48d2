#pragma once
// "受注伝票　明細一覧": every line of the slip shown in one wide read-only grid, beside the
// slip screen (not modal). The grid is bound to the slip's own work lines, so it shows the
// same lines and the same current line; choosing a row makes it the slip's current line.
#include "common/data_grid.h"
#include "common/list_dialog.h"

#include <QHash>
#include <functional>
#include <QPointer>

class QMenu;

namespace minori {

class TfDJumeiList : public ListDialog {
    Q_OBJECT
public:
    explicit TfDJumeiList(QWidget *parent = nullptr);

    // The grid's columns, one row each (caption, column, width in Shift-JIS bytes).
    struct ColumnRow {
        const char16_t *caption;
        const char16_t *column;
        int widthBytes;
        bool rightAligned = false;
        bool tracking = false;    // the carrier's tracking numbers, kept beside the lines
        bool gift = false;        // the gift and delivery details in short
    };
    static const QList<ColumnRow> &columnRows();
    // The columns; the tracking-number column reads through trackingText, the gift details'
    // through giftText (each empty without it).
    static QList<store::DatasetModel::Column> columns(std::function<QString(int row)> trackingText = {},
                                                      std::function<QString(int row)> giftText = {});
    // The gift details of a row of the lines in short, as the slip shows them.
    void setGiftText(std::function<QString(int row)> giftText) { giftText_ = std::move(giftText); }

    // The stored slip whose lines are shown (blank for a slip not stored yet) and its data
    // folder, for the tracking numbers of its lines.
    void setSlip(store::Database *db, std::function<QString()> slipNo);

    // Binds the grid to the slip's work lines, with the slip's line popup, and shows the window.
    void ShowFor(store::Dataset *lines, QMenu *linePopup);

    DataGrid *grid() const { return grid_; }     // null while the window is closed
    bool isBound() const { return grid_ != nullptr; }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void unbind();
    QString trackingText(int row);
    QPointer<DataGrid> grid_;
    store::Database *db_ = nullptr;
    std::function<QString()> slipNo_;
    std::function<QString(int row)> giftText_;
    QString trackedSlip_;                          // the slip trackingNumbers_ belongs to
    QHash<QString, QStringList> trackingNumbers_;  // by 伝行No
    QPointer<QMenu> popup_;
};

} // namespace minori
