#include "data_grid.h"

#include "shown_values.h"
#include "store/sjis.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <climits>

namespace minori {

namespace {
// Rows measured for the widths: the first ones and those in sight, never the whole of a long list.
constexpr int kMeasuredRows = 200;
constexpr int kCellPadding = 14;

store::ColType columnType(const store::DatasetModel *model, int column)
{
    store::Dataset *set = model->dataset();
    if (!set || !set->isOpen())
        return store::ColType::Text;
    if (!model->columns().isEmpty()) {
        if (column >= model->columns().size() || model->columns().at(column).compute)
            return store::ColType::Memo;   // a value from elsewhere: shown as it comes
        const store::Field *f = set->findField(model->columns().at(column).field);
        return f ? f->type() : store::ColType::Memo;
    }
    return column < set->fieldCount() ? set->field(column).type() : store::ColType::Memo;
}

class ShownCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (auto *model = qobject_cast<const store::DatasetModel *>(index.model()))
            option->text = ShownCellText(columnType(model, index.column()), option->text);
    }
};
} // namespace

DataGrid::DataGrid(store::Dataset *set, QWidget *parent) : QTableView(parent), set_(set), model_(new store::DatasetModel(set, this))
{
    setModel(model_);
    setItemDelegate(new ShownCellDelegate(this));
    setProperty("boundGrid", true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    connect(model_, &store::DatasetModel::currentRowChanged, this, &DataGrid::syncFromSet);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        syncFromSet(set_->recNo() - 1);
        fitLater();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, &DataGrid::fitLater);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first) {
        if (first < kMeasuredRows)
            fitLater();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (syncing_ || !current.isValid() || !set_->isOpen())
            return;
        if (set_->recNo() - 1 != current.row())
            set_->setRecNo(current.row() + 1);
    });
    // Rows scrolled into sight beyond the first ones measured may be wider.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (rowAt(0) >= kMeasuredRows)
            fitLater();
    });
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        // A grid out of sight is fitted when it next shows its rows (its set may be closed now).
        if (isVisible())
            fitLater();
    }
}

void DataGrid::setColumns(const QList<store::DatasetModel::Column> &columns)
{
    model_->setColumns(columns);
    fitColumns();
    syncFromSet(set_->recNo() - 1);
}

QString DataGrid::shownText(int row, int column) const
{
    return ShownCellText(columnType(model_, column), model_->text(row, column));
}

int DataGrid::contentWidth(int column) const
{
    const QFontMetrics header = horizontalHeader()->fontMetrics();
    int width = header.horizontalAdvance(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + 2 * kCellPadding;
    const int rows = model_->rowCount();
    if (rows == 0) {
        const QList<store::DatasetModel::Column> &cols = model_->columns();
        if (column < cols.size() && cols.at(column).widthBytes > 0)
            width = qMax(width, cols.at(column).widthBytes * fontMetrics().horizontalAdvance(QLatin1Char('0')) + kCellPadding);
        return width;
    }
    const QFontMetrics cells = fontMetrics();
    auto measure = [&](int from, int to) {
        for (int r = qMax(0, from); r < qMin(rows, to); ++r)
            width = qMax(width, cells.horizontalAdvance(shownText(r, column)) + kCellPadding);
    };
    measure(0, kMeasuredRows);
    const int top = rowAt(0);
    if (top >= kMeasuredRows)
        measure(top, top + viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()) + 1);
    return width;
}

void DataGrid::fitColumns()
{
    fitPending_ = false;
    const int n = model_->columnCount();
    if (n == 0)
        return;
    QList<int> widths;
    int stretch = -1, widest = 0, total = 0;
    for (int c = 0; c < n; ++c) {
        widths << contentWidth(c);
        if (isColumnHidden(c))
            continue;
        total += widths.last();
        const bool named = !stretchField_.isEmpty() && c < model_->columns().size() &&
                           model_->columns().at(c).field.compare(stretchField_, Qt::CaseInsensitive) == 0;
        if (named) {
            stretch = c;
            widest = INT_MAX;
        } else if (widest != INT_MAX && columnType(model_, c) == store::ColType::Text && widths.last() > widest) {
            stretch = c;
            widest = widths.last();
        }
    }
    // The width inside the frame, less the vertical scroll bar when the rows need one.
    int room = width() - 2 * frameWidth() - (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        (verticalScrollBar()->isVisible() ||
         model_->rowCount() * verticalHeader()->defaultSectionSize() > height() - horizontalHeader()->height() - 2 * frameWidth()))
        room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (stretch >= 0 && room > 0) {
        const int others = total - widths.at(stretch);
        const int floor = horizontalHeader()->fontMetrics().horizontalAdvance(
                              model_->headerData(stretch, Qt::Horizontal, Qt::DisplayRole).toString()) + 2 * kCellPadding;
        // Spare width goes to it; when the grid is too narrow it gives up width, down to its header,
        // if that brings every column into sight (else nothing is gained: the grid scrolls anyway).
        if (others + floor <= room)
            widths[stretch] = qMax(floor, room - others);
    }
    for (int c = 0; c < n; ++c)
        if (columnWidth(c) != widths.at(c))
            setColumnWidth(c, widths.at(c));
}

void DataGrid::fitLater()
{
    if (fitPending_)
        return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (fitPending_)
            fitColumns();
    });
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitLater();
}

void DataGrid::syncFromSet(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    syncing_ = true;
    const QModelIndex i = model_->index(row, qMax(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
    syncing_ = false;
}

// The row under the pointer, taken before the press of the double-click moves the set: a screen
// that follows the set's current row (and reopens what it shows) may reset the model on that
// press, after which the view no longer reports the double-click itself.
void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && at.isValid())
        emit activatedRow(at.row());
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit activatedRow(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace minori
