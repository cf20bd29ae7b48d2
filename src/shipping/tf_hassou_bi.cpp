/*
 * Builds the 発送日一覧 dialog from two grids. The left grid holds the planned shipping dates, each
 * with its count of djumei lines. The right grid holds the lines of the date under the left grid's
 * cursor. Each time the program shows the dialog, FormActivate reopens the date list, puts its
 * cursor on the last row and opens that date's lines. After that, any cursor move in the date list
 * reopens the lines through openLines. printList asks first, then prints the lines of the current
 * date. done closes the dialog's queries before the dialog ends.
 */
#include "tf_hassou_bi.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "gift_short.h"
#include "shipping_day_list.h"
#include "store/company_settings.h"
#include "store/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
using Col = store::DatasetModel::Column;
// Alignment for the numeric columns (counts, prices, quantities) of both grids.
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The lines with their gift details in short (the added columns, after the line's own).
QString linesWhere(const QString &condition)
{
    // The condition is pasted after WHERE as raw SQL text, so callers put their ORDER BY inside
    // it. Both giftshort pieces get the same table and the same second argument, so the added
    // columns and the join match.
    return QStringLiteral("SELECT djumei.*, %1 FROM djumei %2 WHERE %3")
        .arg(giftshort::selectList(QStringLiteral("djumei"), QStringLiteral("n")),
             giftshort::noshiJoin(QStringLiteral("djumei"), QStringLiteral("n")), condition);
}
} // namespace

// Both datasets run on the session's data database and are children of the dialog, so they end
// with it.
TfHassouBi::TfHassouBi(QWidget *parent)
    : QDialog(parent), qryDates_(new store::Dataset(store::Session::data(), this)),
      qryLines_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfHassouBi"));
    setWindowTitle(QStringLiteral("発送日一覧"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryDates_->setObjectName(QStringLiteral("qryZentai"));
    qryLines_->setObjectName(QStringLiteral("qryDJumei"));
    auto *print = plainButton(QStringLiteral("印刷"), this);
    auto *close = plainButton(QStringLiteral("閉じる"), this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(print);
    top->addWidget(close);
    // The date grid only needs the grouped date and its count, both named as in FormActivate's
    // SELECT.
    dateGrid_ = new DataGrid(qryDates_, this);
    dateGrid_->setColumns({Col{QStringLiteral("発送予定日"), QStringLiteral("発送予定日"), 10},
                           Col{QStringLiteral("明細数"), QStringLiteral("明細数"), 6, kRight}});
    lineGrid_ = new DataGrid(qryLines_, this);
    // Besides the line's own fields, the last five columns come from the giftshort select list
    // added in linesWhere.
    lineGrid_->setColumns({Col{QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
                           Col{QStringLiteral("行No"), QStringLiteral("行No"), 4},
                           Col{QStringLiteral("送元名"), QStringLiteral("送元名"), 20},
                           Col{QStringLiteral("発送先名"), QStringLiteral("発送先名"), 20},
                           Col{QStringLiteral("品名"), QStringLiteral("品名"), 20},
                           Col{QStringLiteral("単価"), QStringLiteral("単価"), 8, kRight},
                           Col{QStringLiteral("数量"), QStringLiteral("数量"), 5, kRight},
                           Col{QStringLiteral("金額"), QStringLiteral("金額"), 8, kRight},
                           Col{QStringLiteral("送料"), QStringLiteral("送料"), 6, kRight},
                           Col{QStringLiteral("のし"), QStringLiteral("のし"), 6}, Col{QStringLiteral("包"), QStringLiteral("包"), 2},
                           Col{QStringLiteral("希望日"), QStringLiteral("希望日"), 5},
                           Col{QStringLiteral("時間"), QStringLiteral("時間"), 4},
                           Col{QStringLiteral("ｸｰﾙ"), QStringLiteral("ｸｰﾙ"), 4}});
    auto *grids = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("全体"), this));
    left->addWidget(dateGrid_);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("詳細"), this));
    right->addWidget(lineGrid_);
    grids->addLayout(left, 1);
    // Stretch 1 against 4 gives the line grid four fifths of the width.
    grids->addLayout(right, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    resize(1100, 650);
    connect(print, &QPushButton::clicked, this, &TfHassouBi::printList);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // This signal is the only link from the date list to the line list.
    connect(qryDates_, &store::Dataset::currentChanged, this, &TfHassouBi::openLines);
}

void TfHassouBi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore from minimized. Only
    // shows made by the program reload the data.
    if (!event->spontaneous())
        FormActivate();
}

void TfHassouBi::FormActivate()
{
    ApplyScreenColors(this, false);
    try {
        // Lines with no planned date are grouped into one row of their own, with their count.
        OpenSql(*qryDates_, QStringLiteral("SELECT 発送予定日,COUNT(*) AS 明細数 FROM djumei GROUP BY 発送予定日 "
                                           "ORDER BY 発送予定日"));
        qryDates_->last();   // the latest planned date
        // Called directly as well, so the lines are opened even if last() emits no cursor change.
        openLines();
    } catch (const std::exception &e) {
        // An error is shown, not rethrown, so the dialog still opens, possibly with empty grids.
        ShowException(e);
    }
}

void TfHassouBi::openLines()
{
    try {
        if (!qryDates_->isOpen() || qryDates_->isEmpty()) {
            // 0=1 matches no row but still opens the query with all its columns. The grid is then
            // emptied instead of keeping old lines.
            OpenSql(*qryLines_, linesWhere(QStringLiteral("0=1")));
            return;
        }
        // A date row whose field does not read as a date, such as the group with no date, takes
        // the IS NULL branch. = ? never matches NULL.
        const QDate d = qryDates_->field(QStringLiteral("発送予定日")).asDate();
        if (d.isValid())
            OpenSql(*qryLines_, linesWhere(QStringLiteral("djumei.発送予定日=? ORDER BY djumei.伝行NO")),
                    {DateTextDashed(d)});
        else
            OpenSql(*qryLines_, linesWhere(QStringLiteral("djumei.発送予定日 IS NULL ORDER BY djumei.伝行NO")));
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfHassouBi::printList()
{
    // With no date row there is nothing to print, and nothing is asked.
    if (!qryDates_->isOpen() || qryDates_->isEmpty())
        return;
    const QDate d = qryDates_->field(QStringLiteral("発送予定日")).asDate();
    // The field's own text is used both in the question and as the first argument of
    // printShippingDay.
    const QString shown = qryDates_->field(QStringLiteral("発送予定日")).asString();
    // The count in the question is the one already grouped in the date row, so the lines are not
    // counted again.
    const int count = qryDates_->field(QStringLiteral("明細数")).asInteger();
    if (!AskConfirm(QStringLiteral("%1 日分の %2 件 の明細を印刷します").arg(shown).arg(count)))
        return;
    try {
        store::Database &db = store::Session::data();
        // The lines to print are read again from the database for d. The rows in the line grid are
        // not reused.
        printShippingDay(shown, store::systemText(db, store::col::system::companyName), readShippingDayLines(db, d));
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfHassouBi::done(int result)
{
    // Runs for accept and reject alike, before the base class ends the dialog.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
