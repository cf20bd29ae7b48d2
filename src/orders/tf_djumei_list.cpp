/*
 * Shows every line of the slip in a wide, read-only grid in a window that is not modal. The grid
 * is only created in ShowFor, bound to the dataset passed there. It is torn down by unbind when
 * the window is done or closed, or when ShowFor is given a different dataset. The tracking-number
 * column is filled row by row through trackingText, which reads the numbers once per slip number
 * and keeps them until setSlip clears them. The gift column calls whatever setGiftText last
 * stored.
 */
#include "tf_djumei_list.h"

#include "documents/tracking_numbers.h"
#include "store/order_columns.h"

#include "common/plain_button.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace minori {

const QList<TfDJumeiList::ColumnRow> &TfDJumeiList::columnRows()
{
    // Built once on first call; the three trailing flags follow their defaults, so only the
    // numeric, tracking and gift rows spell them out.
    static const QList<ColumnRow> rows{
        {u"行No", u"行No", 3},
        {u"送元名", u"送元名", 16},
        {u"送元電話", u"送元電話", 13},
        {u"発送先名", u"発送先名", 16},
        {u"送先電話", u"送先電話", 13},
        {u"住所1", u"住所1", 20},
        {u"住所2", u"住所2", 16},
        {u"住所3", u"住所3", 14},
        {u"品名", u"品名", 16},
        {u"仕様", u"仕様", 10},
        {u"単価", u"単価", 7, true},
        {u"数量", u"数量", 4, true},
        {u"金額", u"金額", 8, true},
        {u"送料", u"送料", 6, true},
        {u"発送予定日", u"発送予定日", 10},
        {u"発送日", u"発送日", 10},
        {u"送り状番号", u"送り状番号", 14, false, true},
        {u"ギフト・配送", u"ギフト・配送", 30, false, false, true},
    };
    return rows;
}

QList<store::DatasetModel::Column> TfDJumeiList::columns(std::function<QString(int row)> trackingText,
                                                         std::function<QString(int row)> giftText)
{
    QList<store::DatasetModel::Column> out;
    // Each row becomes one column; a computed column with no callback is given one that returns
    // empty text, so the grid never calls an empty std::function.
    for (const ColumnRow &r : columnRows()) {
        store::DatasetModel::Column c;
        c.field = QString::fromUtf16(r.column);
        c.caption = QString::fromUtf16(r.caption);
        c.widthBytes = r.widthBytes;
        if (r.rightAligned)
            c.align = Qt::AlignRight | Qt::AlignVCenter;
        if (r.tracking)
            c.compute = trackingText ? trackingText : [](int) { return QString(); };
        if (r.gift)
            c.compute = giftText ? giftText : [](int) { return QString(); };
        out << c;
    }
    return out;
}

TfDJumeiList::TfDJumeiList(QWidget *parent)
    : ListDialog(QStringLiteral("TfDJumeiList"), QStringLiteral("受注伝票　明細一覧"), parent)
{
    setModal(false);
    auto *close = addButton(QStringLiteral("閉じる"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TfDJumeiList::ShowFor(store::Dataset *lines, QMenu *linePopup)
{
    // A grid bound to another dataset is discarded first, so the block below builds a fresh one
    // for the new lines.
    if (grid_ && grid_->dataset() != lines)
        unbind();
    popup_ = linePopup;
    if (!grid_) {
        grid_ = new DataGrid(lines, this);
        grid_->setObjectName(QStringLiteral("GridLines"));
        // The gift lambda reads giftText_ when each cell is drawn, so a later setGiftText takes
        // effect without rebuilding the columns.
        grid_->setColumns(columns([this](int row) { return trackingText(row); },
                                  [this](int row) { return giftText_ ? giftText_(row) : QString(); }));
        grid_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
            if (popup_ && grid_)
                popup_->popup(grid_->viewport()->mapToGlobal(p));
        });
        // Double-click or Enter: done, the slip stays on the chosen line.
        connect(grid_, &DataGrid::activatedRow, this, [this] { accept(); });
        setList(grid_);
    }
    // Placed only when hidden, so a window already showing keeps where it is; e.g. an available
    // height of 1000 puts its top 550 below the screen's top and makes it 450 tall.
    if (!isVisible()) {
        // Beside the slip: the lower part of the screen, under the slip's header and lines.
        if (QScreen *sc = parentWidget() ? parentWidget()->screen() : screen()) {
            const QRect a = sc->availableGeometry();
            setGeometry(a.x(), a.y() + a.height() * 11 / 20, a.width(), a.height() * 9 / 20);
        }
    }
    show();
    raise();
    grid_->setFocus(Qt::OtherFocusReason);
}

void TfDJumeiList::setSlip(store::Database *db, std::function<QString()> slipNo)
{
    db_ = db;
    slipNo_ = std::move(slipNo);
    trackedSlip_.clear();    // read again: numbers may have come in since
    trackingNumbers_.clear();
}

QString TfDJumeiList::trackingText(int row)
{
    // Nothing is shown until setSlip has given a database and slip number and the grid exists; a
    // blank slip number also shows nothing.
    if (!db_ || !slipNo_ || !grid_)
        return {};
    const QString slipNo = slipNo_();
    if (slipNo.isEmpty())
        return {};
    // The numbers are read again only when the slip number changes, not once per row.
    if (slipNo != trackedSlip_) {
        trackingNumbers_ = trackingNumbers(*db_, slipNo);
        trackedSlip_ = slipNo;
    }
    if (trackingNumbers_.isEmpty())
        return {};
    // The work lines keep the numbers they were stored under until the slip is saved again.
    store::Field *lineNoField = grid_->dataset()->findField(QStringLiteral("行No"));
    if (!lineNoField)
        return {};
    const QVariant lineNo = grid_->dataset()->value(row, lineNoField->index());
    // Several numbers for one line are joined with spaces; a line with none gives empty text.
    return trackingNumbers_.value(store::lineKey(slipNo, lineNo.toInt())).join(u' ');
}

void TfDJumeiList::unbind()
{
    if (!grid_)
        return;
    // Disconnected before deletion so that no grid signal reaches this window while the deferred
    // delete is pending.
    grid_->disconnect(this);
    grid_->hide();
    grid_->deleteLater();    // may be the sender of the double-click that closes the window
    grid_ = nullptr;
}

void TfDJumeiList::done(int result)
{
    unbind();
    QDialog::done(result);
}

void TfDJumeiList::closeEvent(QCloseEvent *event)
{
    unbind();
    QDialog::closeEvent(event);
}

} // namespace minori
