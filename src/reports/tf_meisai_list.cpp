/*
 * Dialog of order lines per date. The summary query counts the lines of each date, with all blank
 * dates folded into one row that sorts first. Each move in the summary reopens the detail query
 * for that date and keeps a literal statement of it for the list printer. FormActivate runs on
 * each opening and starts on the latest date. Printing asks first, then hands the kept statement
 * and a page header to the list printer. done closes every query.
 */
#include "tf_meisai_list.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "common/shown_values.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "store/blank_sql.h"
#include "store/schema.h"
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

namespace {
// Lines with a null date and lines with an empty one are the one blank date, listed first.
const char16_t kSummary[] =
    u"SELECT 日付,明細数 FROM (SELECT '' AS 日付,COUNT(*) AS 明細数 FROM djumei WHERE (日付 IS NULL OR 日付 = '')) "
    u"WHERE 明細数>0 UNION ALL SELECT 日付,COUNT(*) AS 明細数 FROM djumei WHERE 日付>'' GROUP BY 日付 ORDER BY 日付";
} // namespace

TfMeisaiList::TfMeisaiList(QWidget *parent)
    : QDialog(parent), qrySummary_(new store::Dataset(store::Session::data(), this)),
      qryDetail_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfMeisaiList"));
    setWindowTitle(s(u"日計明細確認リスト"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qrySummary_->setObjectName(QStringLiteral("qryZentai"));
    qryDetail_->setObjectName(QStringLiteral("qryDJumei"));
    auto *print = plainButton(s(u"印刷"), this);
    auto *close = plainButton(s(u"閉じる"), this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(print);
    top->addWidget(close);
    summaryGrid_ = new DataGrid(qrySummary_, this);
    summaryGrid_->setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    // The date goes through DateShown, so the blank-date row shows an empty cell. The count column
    // is right-aligned and 6 bytes wide.
    summaryGrid_->setColumns(
        {shownDateColumn(qrySummary_, s(u"日付"), s(u"日付")), amountColumn(qrySummary_, s(u"明細数"), s(u"明細数"), 6)});
    detailGrid_ = new DataGrid(qryDetail_, this);
    detailGrid_->setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    detailGrid_->setColumns(store::DatasetModel::namedColumns(
        {u"伝票No", u"行No", u"送元名", u"発送先名", u"品名", u"単価", u"数量", u"金額", u"送料"},
        {u"単価", u"数量", u"金額", u"送料"}));
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(s(u"全体"), this));
    left->addWidget(summaryGrid_);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(s(u"明細"), this));
    right->addWidget(detailGrid_);
    auto *grids = new QHBoxLayout;
    grids->addLayout(left, 1);
    // The stretch factors 1 and 4 give the detail grid four fifths of the width.
    grids->addLayout(right, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    resize(1100, 650);
    connect(print, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { printList(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Every change of the summary's current row reloads the detail. openDetail returns at once
    // while the summary is closed.
    connect(qrySummary_, &store::Dataset::currentChanged, this, [this] { runGuardedVoid([this] { openDetail(); }); });
}

void TfMeisaiList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows that come from show or exec reload the data. A show from the window system, such
    // as restoring a minimised window, does not.
    if (!event->spontaneous())
        runGuardedVoid([this] { FormActivate(); });
}

void TfMeisaiList::FormActivate()
{
    ApplyScreenColors(this, false);
    OpenSql(*qrySummary_, QString::fromUtf16(kSummary));
    // openDetail is also called directly, so the detail loads even when moving to the last row
    // signals no change.
    qrySummary_->last();   // the latest date
    openDetail();
    summaryGrid_->setFocus();
}

QString TfMeisaiList::currentDate() const
{
    // The blank-date row holds '', because the summary statement selects it as 日付.
    return qrySummary_->field(s(u"日付")).asString();
}

void TfMeisaiList::openDetail()
{
    if (!qrySummary_->isOpen())
        return;
    // With no dates, the detail is closed and printSql_ is cleared, so printList refuses to print.
    if (qrySummary_->isEmpty()) {
        qryDetail_->close();
        printSql_.clear();
        return;
    }
    const QString date = currentDate();
    if (date.isEmpty()) {
        // The '' row stands for both null and empty dates, so the statement uses the BlankSql
        // condition on 日付 instead of an equality.
        printSql_ = s(u"SELECT * FROM djumei WHERE %1 ORDER BY 伝行NO").arg(store::BlankSql(s(u"日付")));
        OpenSql(*qryDetail_, printSql_);
    } else {
        // The list printer takes only a statement string, so its copy has the date quoted into it
        // as a literal. The grid binds the same date as a parameter.
        printSql_ = s(u"SELECT * FROM djumei WHERE 日付=%1 ORDER BY 伝行NO").arg(store::quoteText(date));
        OpenSql(*qryDetail_, s(u"SELECT * FROM djumei WHERE 日付=? ORDER BY 伝行NO"), {date});
    }
}

bool TfMeisaiList::printList()
{
    // Nothing is printed without an open, non-empty summary and a kept statement.
    if (!qrySummary_->isOpen() || qrySummary_->isEmpty() || printSql_.isEmpty())
        return false;
    const QString shown = DateShown(currentDate());
    const int count = qrySummary_->field(s(u"明細数")).asInteger();
    if (!AskConfirm(s(u"%1 日分の %2 件 の明細を印刷します").arg(shown).arg(count)))
        return false;
    // The header keeps copies of the date and the count because the list printer calls it later,
    // once for each page, with the page number and the page total.
    auto header = [shown, count](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(4);
        tool._TextXY(0, 0,
                     s(u"日計明細確認リスト　        %1 日分              %2 件                      %3/%4")
                         .arg(shown)
                         .arg(count)
                         .arg(page)
                         .arg(pages));
    };
    TfPrintDbList &list = printDbList();
    list._ListSetup(s(u"A4横"), 0, header,
                    s(u"伝票No::8:S,行No::4:S,送元名::24:S,発送先名::24:S,送先電話::13:S,住所1::24:S,住所2::24:S,"
                      u"住所3::24:S,品名::20:S,単価::6:F,数量::4:F,金額::7:F,送料::5:F"),
                    printSql_, DataFolderPath(), 40, 0.7, 4, 1.4, 10, 0, 0);
    // The job stops here with false when columnsOk reports that the column list cannot be used.
    if (!list.columnsOk())
        return false;
    list._ListPrint();
    // printed tells the caller whether anything went out.
    return list.printed();
}

void TfMeisaiList::done(int result)
{
    // Queries are closed before the dialog ends, so the next opening starts from FormActivate on
    // fresh data.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
