/*
 * Lists every unpaid slip under a summary of their count and total, both read again each time the
 * program shows the dialog. The arrow buttons move the current row, the print button hands the
 * summary as shown on the label to the list printer, and done() closes the dataset.
 */
#include "tf_kaisyu_yotei.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "print/print_db_list.h"
#include "store/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace minori {

namespace {
using Col = store::DatasetModel::Column;

// Each column gives its field, caption and width; the amount is the only column given right
// alignment.
QList<Col> listColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {Col{QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
            Col{QStringLiteral("日付"), QStringLiteral("日付"), 10},
            Col{QStringLiteral("入金種別名"), QStringLiteral("入金種別名"), 12},
            Col{QStringLiteral("請求金額"), QStringLiteral("請求金額"), 9, right},
            Col{QStringLiteral("得意先CODE"), QStringLiteral("得意先CODE"), 8},
            Col{QStringLiteral("得意先名"), QStringLiteral("得意先名"), 24},
            Col{QStringLiteral("フリガナ"), QStringLiteral("フリガナ"), 20},
            Col{QStringLiteral("メモ"), QStringLiteral("メモ"), 12},
            Col{QStringLiteral("電話番号"), QStringLiteral("電話番号"), 13},
            Col{QStringLiteral("郵便番号"), QStringLiteral("郵便番号"), 8},
            Col{QStringLiteral("住所1"), QStringLiteral("住所1"), 24},
            Col{QStringLiteral("住所2"), QStringLiteral("住所2"), 24},
            Col{QStringLiteral("住所3"), QStringLiteral("住所3"), 24}};
}
} // namespace

TfKaisyuYotei::TfKaisyuYotei(QWidget *parent)
    : QDialog(parent), qryDJuden_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfKaisyuYotei"));
    setWindowTitle(QStringLiteral("入金予定確認"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryDJuden_->setObjectName(QStringLiteral("qryDJuden"));

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("LabelSum"));
    print_ = plainButton(QStringLiteral("印刷"), this);
    close_ = plainButton(QStringLiteral("閉じる"), this);
    auto *top = new QHBoxLayout;
    const QString arrows[] = {QStringLiteral("|◀"), QStringLiteral("◀"), QStringLiteral("▶"), QStringLiteral("▶|")};
    for (int i = 0; i < 4; ++i) {
        nav_[i] = new QToolButton(this);
        nav_[i]->setText(arrows[i]);
        // The arrows take no focus, so clicking them leaves keyboard focus on the grid.
        nav_[i]->setFocusPolicy(Qt::NoFocus);
        top->addWidget(nav_[i]);
    }
    top->addSpacing(16);
    top->addWidget(summary_);
    top->addStretch();
    top->addWidget(print_);
    top->addWidget(close_);
    grid_ = new DataGrid(qryDJuden_, this);
    grid_->setColumns(listColumns());
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    resize(1100, 650);

    connect(print_, &QPushButton::clicked, this, &TfKaisyuYotei::printList);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Each arrow does nothing while the list is not open, for example after a failed open.
    connect(nav_[0], &QToolButton::clicked, this, [this] { if (qryDJuden_->isOpen()) qryDJuden_->first(); });
    connect(nav_[1], &QToolButton::clicked, this, [this] { if (qryDJuden_->isOpen()) qryDJuden_->prior(); });
    connect(nav_[2], &QToolButton::clicked, this, [this] { if (qryDJuden_->isOpen()) qryDJuden_->next(); });
    connect(nav_[3], &QToolButton::clicked, this, [this] { if (qryDJuden_->isOpen()) qryDJuden_->last(); });
}

void TfKaisyuYotei::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfKaisyuYotei::FormActivate()
{
    ApplyMaximizeSetting(this);
    ApplyScreenColors(this, false);
    try {
        // The summary and the list are separate reads; when the summary fails, the list is not
        // reopened either, because both share one try.
        summary_->setText(readCollectionsSummary(store::Session::data()).text());
        OpenSql(*qryDJuden_, collectionsListSql());
    } catch (const std::exception &e) {
        ShowException(e);
    }
    // Focus goes to the grid even when loading failed.
    grid_->setFocus();
}

void TfKaisyuYotei::printList()
{
    TfPrintDbList &printer = printDbList();
    // The printed heading uses the label's text, so it shows the figures from the last time the
    // screen was loaded.
    setUpCollectionsList(printer, summary_->text());
    // The print dialog opens only when the printer accepts the column setup.
    if (printer.columnsOk())
        printer.exec();
}

void TfKaisyuYotei::done(int result)
{
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
