// The order slip: the gift and delivery details of a line — its stop on the key path, the
// dialog behind it, and the details in short in the compact grid and the line list.
#include "tf_djuden.h"
#include "tf_djuden_parts.h"

#include "gift_details_dialog.h"
#include "store/text_literal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace minori {

QLineEdit *TfDJuden::buildGiftStop(QGroupBox *lineArea)
{
    auto *grid = static_cast<QGridLayout *>(lineArea->layout());
    auto *e = new QLineEdit(lineArea);
    e->setObjectName(QStringLiteral("line_") + orders::giftStopCaption());
    e->setReadOnly(true);    // set in its dialog (Space or F4)
    e->setFocusPolicy(Qt::StrongFocus);
    e->setPlaceholderText(s(u"Space/F4で入力"));
    e->setToolTip(s(u"のし・包装・お届け希望日・配達時間帯・クール区分\rSpaceまたはF4で入力します"));
    auto *l = new QLabel(orders::giftStopCaption(), lineArea);
    l->setBuddy(e);
    // Under the planned date, as wide as the rest of the line.
    grid->addWidget(l, 4, 2);
    grid->addWidget(e, 4, 3, 1, 7);
    e->installEventFilter(this);
    lineFields_.insert(orders::giftStopCaption(), e);
    giftStop_ = e;
    return e;
}

void TfDJuden::showGiftSummary()
{
    if (!giftStop_)
        return;
    if (currentLineNo().isEmpty()) {
        giftStop_->clear();
        return;
    }
    store::Dataset *lines = qryIJumei_;
    giftStop_->setText(noshiNames_.summaryOf(orders::giftDetailsOf([lines](const QString &column) {
        store::Field *f = lines->findField(column);
        return f ? f->value() : QVariant();
    })));
    giftStop_->setCursorPosition(0);
}

std::function<QString(int row)> TfDJuden::giftSummaryColumn(store::Dataset *lines)
{
    return [this, lines](int row) {
        return noshiNames_.summaryOf(orders::giftDetailsOf([lines, row](const QString &column) {
            store::Field *f = lines->findField(column);
            return f ? lines->value(row, f->index()) : QVariant();
        }));
    };
}

void TfDJuden::GiftDetails()
{
    const QString line = currentLineNo();
    if (mode() == ModeBrowse || line.isEmpty() || !linesReadable())
        return;
    store::Database &db = work_.db();
    const orders::GiftContext context = orders::giftContextFor(db, query().field(s(u"日付")).asDate());
    GiftDetailsDialog dialog(orders::readNoshiKinds(db), context, orders::giftDetailsOfLine(work_.line(line)), this);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
        work_.setValues(line, orders::giftColumnValues(dialog.details()));
        noshiNames_.reload();
        reloadLines();
    }
    giftStop_->setFocus(Qt::OtherFocusReason);
}

} // namespace minori
