/*
 * Dialog of billed totals per customer class and of the slips of the chosen class. FormActivate
 * runs on each opening from show or exec and opens the summary, which joins customers, classes and
 * slips and groups them by class. Each move of the summary's current row reopens the detail with
 * that class code bound as a parameter. done closes every query, so the next opening reads fresh
 * data.
 */
#include "tf_sum_bunrui.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "store/session.h"
#include "store/text_literal.h"
#include "sum_columns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

using namespace sums;

TfSumBunrui::TfSumBunrui(QWidget *parent)
    : QDialog(parent), qrySummary_(new store::Dataset(store::Session::data(), this)),
      qryDetail_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfSumBunrui"));
    setWindowTitle(s(u"顧客分類集計"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qrySummary_->setObjectName(QStringLiteral("qryZentai"));
    qryDetail_->setObjectName(QStringLiteral("qryMeisai"));
    auto *close = plainButton(s(u"閉じる"), this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(close);
    summaryGrid_ = new DataGrid(qrySummary_, this);
    summaryGrid_->setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    // Widths are in bytes. The slip count and the amount are computed columns because they come
    // from the summary statement's aggregate expressions.
    summaryGrid_->setColumns({textColumn(s(u"分類code"), s(u"CODE"), 4), textColumn(s(u"分類名"), s(u"分類名"), 20),
                              amountColumn(qrySummary_, s(u"伝票数"), s(u"伝票数"), 6),
                              amountColumn(qrySummary_, s(u"請求金額"), s(u"請求金額"), 12)});
    detailGrid_ = new DataGrid(qryDetail_, this);
    detailGrid_->setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    detailGrid_->setColumns({textColumn(s(u"伝票No"), s(u"伝票No"), 8), shownDateColumn(qryDetail_, s(u"日付"), s(u"日付")),
                             amountColumn(qryDetail_, s(u"請求金額"), s(u"請求金額"), 10),
                             textColumn(s(u"得意先code"), s(u"得意先CODE"), 8),
                             textColumn(s(u"得意先名"), s(u"得意先名"), 24)});
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(s(u"全体"), this));
    left->addWidget(summaryGrid_);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(s(u"明細"), this));
    right->addWidget(detailGrid_);
    auto *grids = new QHBoxLayout;
    grids->addLayout(left, 1);
    // The summary and the detail take equal widths.
    grids->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    resize(1000, 600);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Every change of the summary's current row reloads the slips of that class.
    connect(qrySummary_, &store::Dataset::currentChanged, this, [this] { runGuardedVoid([this] { openDetail(); }); });
}

void TfSumBunrui::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuardedVoid([this] { FormActivate(); });
}

void TfSumBunrui::FormActivate()
{
    ApplyScreenColors(this, false);
    // The joins are inner: a slip whose customer has no matching class is not counted, and a class
    // with no slips gets no row. COUNT(*) counts the joined rows of each class.
    OpenSql(*qrySummary_, s(u"SELECT mbunrui.分類code,mbunrui.分類名,COUNT(*) AS 伝票数,SUM(djuden.請求金額) AS 請求金額 "
                            u"FROM mtokui,mbunrui,djuden WHERE mtokui.分類code=mbunrui.分類code AND "
                            u"djuden.得意先CODE=mtokui.得意先CODE GROUP BY mbunrui.分類code,mbunrui.分類名"));
    // There is no move here: the detail loads for whatever row the open left current.
    openDetail();
    summaryGrid_->setFocus();
}

void TfSumBunrui::openDetail()
{
    // Before the first open, a row change has nothing to follow.
    if (!qrySummary_->isOpen())
        return;
    if (qrySummary_->isEmpty()) {
        // With no classes, the detail is closed so it shows no slips from an earlier opening.
        qryDetail_->close();
        return;
    }
    // The detail repeats the summary's joins, narrowed to one class code, so its slips are the
    // ones the chosen row counted.
    OpenSql(*qryDetail_,
            s(u"SELECT 伝票No,日付,djuden.請求金額,mtokui.得意先code,mtokui.得意先名 FROM mtokui,mbunrui,djuden "
              u"WHERE mbunrui.分類code=? AND mtokui.分類code=mbunrui.分類code AND djuden.得意先CODE=mtokui.得意先CODE "
              u"ORDER BY 伝票No"),
            {qrySummary_->field(s(u"分類code")).asString()});
}

void TfSumBunrui::done(int result)
{
    // Queries are closed before the dialog ends, so the next opening reopens them in FormActivate.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
