/*
 * Builds the 印刷待一覧 dialog, which lists slips from printWaitingSql and hands the chosen slip number
 * back in RsltDenNo. Each show by the program first clears RsltDenNo and runs markLabelsPrinted in
 * its own transaction, committing it before the list opens. OK or an activation in the grid stores
 * the current slip's 伝票No and accepts. Any other ending leaves RsltDenNo empty.
 */
#include "tf_print_waiting.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "print_waiting.h"
#include "store/session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
using Col = store::DatasetModel::Column;
}

TfPrintWaiting::TfPrintWaiting(QWidget *parent)
    : QDialog(parent), qryDJuden_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfPrintWaiting"));
    setWindowTitle(QStringLiteral("印刷待一覧"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryDJuden_->setObjectName(QStringLiteral("qryDJuden"));
    ok_ = plainButton(QStringLiteral("OK"), this);
    close_ = plainButton(QStringLiteral("閉じる"), this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(ok_);
    top->addWidget(close_);
    grid_ = new DataGrid(qryDJuden_, this);
    grid_->setColumns({Col{QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
                       Col{QStringLiteral("送状印刷"), QStringLiteral("送状印刷"), 8},
                       Col{QStringLiteral("印刷"), QStringLiteral("振込印刷"), 8},
                       Col{QStringLiteral("明細印刷"), QStringLiteral("明細印刷"), 8},
                       Col{QStringLiteral("日付"), QStringLiteral("日付"), 10},
                       Col{QStringLiteral("得意先CODE"), QStringLiteral("得意先CODE"), 8},
                       Col{QStringLiteral("得意先名"), QStringLiteral("得意先名"), 24},
                       Col{QStringLiteral("フリガナ"), QStringLiteral("フリガナ"), 20}});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    resize(900, 600);
    connect(ok_, &QPushButton::clicked, this, &TfPrintWaiting::choose);
    connect(grid_, &DataGrid::activatedRow, this, &TfPrintWaiting::choose);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfPrintWaiting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfPrintWaiting::FormActivate()
{
    // Cleared first, so a slip chosen in an earlier opening never stays as this opening's result.
    RsltDenNo.clear();
    ApplyScreenColors(this, false);
    try {
        store::Database &db = store::Session::data();
        // commit is reached only when markLabelsPrinted returns. An exception skips the commit and
        // the opening of the list, and is then shown.
        store::Transaction tx(db);
        markLabelsPrinted(db);
        tx.commit();
        OpenSql(*qryDJuden_, printWaitingSql());
    } catch (const std::exception &e) {
        ShowException(e);
    }
    // Focus goes to the grid even after an error, so Enter and the arrow keys work at once.
    grid_->setFocus();
}

void TfPrintWaiting::choose()
{
    // With no slip listed, nothing is chosen and the dialog stays open.
    if (!qryDJuden_->isOpen() || qryDJuden_->isEmpty())
        return;
    RsltDenNo = qryDJuden_->field(QStringLiteral("伝票No")).asString();
    accept();
}

void TfPrintWaiting::done(int result)
{
    // Close, Escape and any other ending that is not an accept clear the result, so callers only
    // see a slip on Accepted.
    if (result != QDialog::Accepted)
        RsltDenNo.clear();
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
