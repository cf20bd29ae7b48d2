/*
 * Shows up to two read-only rows of work-table lines in a grid of framed labels, one label per
 * entry of kColumns. showLines fills the cells, keeps the line numbers it showed in shown_, and
 * hides unused rows, or the whole widget when given no lines. A mouse press on any cell reaches
 * eventFilter, which finds the row through the label's peekRow property and emits lineClicked with
 * that row's line number from shown_.
 */
#include "slip_line_peek.h"

#include "common/shown_values.h"

#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace minori {

namespace {
// The columns of a shown line, as the editable panel names them.
struct PeekColumn {
    const char16_t *column;
    bool number;
};
// The order here is the grid column index, so the stretch indices in the constructor and the
// lookup in cellText depend on it; number columns are right-aligned and shown with grouped digits.
const PeekColumn kColumns[] = {
    {u"行No", false},   {u"送元名", false}, {u"発送先名", false}, {u"品名", false},       {u"数量", true},
    {u"単価", true},    {u"金額", true},    {u"送料", true},     {u"発送予定日", false}, {u"印刷", false},
};

// Null or invalid gives blank; a number column shows the value as a 64-bit integer with grouped
// digits; a QDate is shown as yyyy/MM/dd; any other value goes through DateShown as text.
QString cellValue(const QVariant &v, bool number)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (number)
        return GroupedDigits(QString::number(v.toLongLong()));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    return DateShown(v.toString());
}
} // namespace

// Both rows are built once here and only shown, hidden or retexted later; the widget starts hidden
// until showLines gets a line.
SlipLinePeek::SlipLinePeek(QWidget *parent) : QWidget(parent), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(8, 0, 8, 0);
    grid_->setVerticalSpacing(2);
    for (int r = 0; r < 2; ++r) {
        QList<QLabel *> cells;
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            auto *l = new QLabel(this);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setMinimumHeight(22);
            if (kColumns[c].number)
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The filter on each label, not on the widget, is what lets a press on a cell be seen;
            // peekRow tells eventFilter which row it was.
            l->installEventFilter(this);
            l->setProperty("peekRow", r);
            grid_->addWidget(l, r, c);
            cells << l;
        }
        rows_ << cells;
    }
    // Names and the product get the room; numbers and marks stay narrow.
    for (int c : {1, 2, 3})
        grid_->setColumnStretch(c, 3);
    for (int c : {4, 5, 6, 7, 8})
        grid_->setColumnStretch(c, 1);
    hide();
}

void SlipLinePeek::showLines(const QList<QVariantMap> &lines)
{
    // Only what changed is touched: a shown or hidden cell relays out the whole screen.
    shown_.clear();
    for (int r = 0; r < rows_.size(); ++r) {
        const bool used = r < lines.size();
        for (int c = 0; c < rows_[r].size(); ++c) {
            QLabel *l = rows_[r][c];
            // Equal means the cell's state is wrong, so setVisible is called only when it must
            // change.
            if (l->isHidden() == used)
                l->setVisible(used);
            const QString t =
                used ? cellValue(lines[r].value(QString::fromUtf16(kColumns[c].column)), kColumns[c].number) : QString();
            if (l->text() != t)
                l->setText(t);
        }
        // A line beyond the two rows gets no cells and no entry, so shown_ always matches the
        // visible rows.
        if (used)
            shown_ << lines[r].value(QStringLiteral("行No")).toString();
    }
    if (isHidden() == !lines.isEmpty())
        setVisible(!lines.isEmpty());
}

int SlipLinePeek::rowsHeight(int n) const
{
    // With a minimum of 22 and spacing 2, two rows give 2 × 22 + 1 × 2 = 46; zero rows give 0.
    const int row = qMax(rows_[0][0]->minimumHeight(), rows_[0][0]->sizeHint().height());
    return n * row + qMax(0, n - 1) * grid_->verticalSpacing();
}

QString SlipLinePeek::cellText(int row, const QString &column) const
{
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        if (QString::fromUtf16(kColumns[c].column) == column && row >= 0 && row < rows_.size())
            return rows_[row][c]->text();
    return QString();
}

bool SlipLinePeek::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int r = watched->property("peekRow").toInt();
        if (r >= 0 && r < shown_.size())
            emit lineClicked(shown_[r]);
        // The press is swallowed even on a row with no line, where nothing is emitted.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace minori
