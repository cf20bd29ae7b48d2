/*
 * Runs a list print job. A setup call stores the layout, SQL, column text and table geometry, and
 * parses the columns. prepare counts the query's rows to get the page count and resets the window.
 * printChosen reads the all-pages or page-range choice and hands it to printPages, which steps
 * through the query and starts a new ruled table every rowsPerPage rows, filling one table row per
 * result row through the shared print tool. Setup must come before prepare, and prepare before
 * printing, since the row and page counts come from it.
 */
#include "print_db_list.h"

#include "common/prompter.h"
#include "common/screen_state.h"
#include "print_tool.h"
#include "printer_setting.h"
#include "store/session.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace minori {

TfPrintDbList &printDbList()
{
    // Built on the first call; having no parent, it shows as a top-level window.
    static TfPrintDbList *list = new TfPrintDbList;   // lives until the process ends
    return *list;
}

TfPrintDbList::TfPrintDbList(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("印刷設定"));
    auto *top = new QVBoxLayout(this);
    progress_ = new QProgressBar(this);
    top->addWidget(progress_);
    auto *choice = new QGroupBox(QStringLiteral("印刷方法"), this);
    auto *cl = new QVBoxLayout(choice);
    all_ = new QRadioButton(QStringLiteral("全頁(0)"), choice);
    range_ = new QRadioButton(QStringLiteral("頁指定"), choice);
    cl->addWidget(all_);
    cl->addWidget(range_);
    top->addWidget(choice);
    rangeBox_ = new QGroupBox(QStringLiteral("印刷範囲"), this);
    auto *rl = new QHBoxLayout(rangeBox_);
    from_ = new QSpinBox(rangeBox_);
    to_ = new QSpinBox(rangeBox_);
    // Zero is allowed in both boxes so printChosen can detect an unset start or end and refuse it.
    for (QSpinBox *s : {from_, to_})
        s->setRange(0, 99999);
    rl->addWidget(from_);
    rl->addWidget(new QLabel(QStringLiteral("～"), rangeBox_));
    rl->addWidget(to_);
    top->addWidget(rangeBox_);
    print_ = new QPushButton(QStringLiteral("印刷"), this);
    top->addWidget(print_);
    // Toggling either radio button flips all_, so this one connection keeps the range box shown
    // exactly while 頁指定 is chosen.
    connect(all_, &QRadioButton::toggled, this, &TfPrintDbList::updateRangeVisible);
    connect(print_, &QPushButton::clicked, this, [this] {
        // The window closes only after a print that went out whole; on any failure it stays open
        // for another try.
        if (printChosen())
            accept();
    });
    all_->setChecked(true);
    updateRangeVisible();
}

TfPrintDbList::~TfPrintDbList() = default;

void TfPrintDbList::updateRangeVisible() { rangeBox_->setVisible(range_->isChecked()); }

void TfPrintDbList::_ListSetup(const QString &layoutName, int startPage, PageHeader header, const QString &columns,
                               const QString &sql, const QString &dataFolder, int rowsPerPage, double fontRatio,
                               double rowHeight, double charWidth, double top, double left, int endPage)
{
    // The short form fixes corner 0, text position 0.5 and padding 0, and turns the character
    // width into a ratio of the row height: 2.3 mm over 5 mm rows gives 0.46. A zero row height
    // gives ratio 0 rather than a division by zero.
    _ListSetupFull(layoutName, startPage, endPage, std::move(header), columns, sql, dataFolder, rowsPerPage, 0, 0.5,
                   0, fontRatio, rowHeight, rowHeight != 0 ? charWidth / rowHeight : 0, top, left);
}

void TfPrintDbList::_ListSetupFull(const QString &layoutName, int startPage, int endPage, PageHeader header,
                                   const QString &columns, const QString &sql, const QString &dataFolder,
                                   int rowsPerPage, double cornerRatio, double textPosRatio, double paddingRatio,
                                   double fontRatio, double rowHeight, double charWidthRatio, double top,
                                   double left)
{
    // Params are cleared here, so setParams must follow the setup. A rowsPerPage of zero or less
    // becomes 1, which keeps the page arithmetic in prepare and printPages from dividing by zero.
    job_ = Job{layoutName, startPage, endPage, std::move(header), columns, sql, dataFolder, {},
               rowsPerPage > 0 ? rowsPerPage : 1, cornerRatio, textPosRatio, paddingRatio, fontRatio, rowHeight,
               charWidthRatio, top, left};
    // The trailing page of the previous job is dropped, so setTrailingPage must come after the
    // setup.
    trailer_ = {};
    QString error;
    // A bad column text is reported now and blocks prepare and printing until the next setup.
    columnsOk_ = parseListColumns(columns, &columns_, &error);
    if (!columnsOk_)
        ShowError(error);
}

store::Database &TfPrintDbList::database()
{
    const QString folder = job_.folder;
    // An empty folder, a closed session or a folder naming the session's own data folder (compared
    // as absolute paths) all use the session database.
    if (folder.isEmpty() || !store::Session::isOpen() ||
        QDir(folder).absolutePath() == QDir(store::Session::dataFolder()).absolutePath())
        return store::Session::data();
    // The separate database is kept across runs and reopened only when the folder's minori.db path
    // changes.
    if (!ownDb_ || ownDb_->path() != QDir(folder).filePath(QStringLiteral("minori.db")))
        ownDb_ = std::make_unique<store::Database>(QDir(folder).filePath(QStringLiteral("minori.db")), true);
    return *ownDb_;
}

bool TfPrintDbList::prepare()
{
    printed_ = false;
    rows_ = 0;
    pages_ = 0;
    if (columnsOk_) {
        // Counting over the setup's SQL as a subquery gives the row total without fetching the
        // rows, with the same params that are bound at print time.
        rows_ = database().scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(job_.sql), job_.params).toInt();
        // Rounds up: 101 rows at 50 per page give 2 + 1 = 3 pages, while 100 rows give 2.
        pages_ = rows_ / job_.rowsPerPage + (rows_ % job_.rowsPerPage ? 1 : 0);
    }
    all_->setText(QStringLiteral("全頁(%1)").arg(pages_));
    // Both ends start at page 1 rather than at the spin boxes' 0.
    from_->setValue(1);
    to_->setValue(1);
    all_->setChecked(true);
    updateRangeVisible();
    // The bar's maximum is the row count, matching the line number that printPages reports for
    // each row.
    ResetProgress(progress_, rows_);
    return columnsOk_;
}

void TfPrintDbList::chooseAll() { all_->setChecked(true); }

void TfPrintDbList::chooseRange(int from, int to)
{
    range_->setChecked(true);
    from_->setValue(from);
    to_->setValue(to);
}

int TfPrintDbList::exec()
{
    // The window opens even when prepare fails; its print button then does nothing, because
    // printChosen checks columnsOk_.
    prepare();
    return QDialog::exec();
}

void TfPrintDbList::_ListPrint()
{
    prepare();
    // prepare has just chosen all pages, so this always prints everything.
    printChosen();
}

bool TfPrintDbList::printChosen()
{
    int from = 0, to = 0;
    // With all pages chosen, from and to stay 0, which printPages reads as every page.
    if (range_->isChecked()) {
        from = from_->value();
        to = to_->value();
        if (from == 0) {
            ShowError(QStringLiteral("印刷開始を指定してください"));
            return false;
        }
        if (to == 0) {
            ShowError(QStringLiteral("印刷終了を指定してください"));
            return false;
        }
    }
    if (!columnsOk_)
        return false;
    // The controls are disabled for the run because printPages calls processEvents, which would
    // otherwise let a second click start a nested print.
    const QList<QWidget *> controls = {all_, range_, rangeBox_, print_};
    for (QWidget *w : controls)
        w->setEnabled(false);
    // Enabled again however printing ends, an engine error included.
    const auto enableAgain = qScopeGuard([&controls] {
        for (QWidget *w : controls)
            w->setEnabled(true);
    });
    return printPages(from, to);
}

bool TfPrintDbList::printPages(int from, int to)
{
    const PrintRun run;
    if (!_PrnStart(job_.layout))
        return false;
    TfPrintTool &tool = printTool();
    // The column widths and flags in the form _HyoSet takes, passed to it for each page.
    const QString tableColumns = tableColumnList(columns_);
    store::Statement st = database().prepare(job_.sql);
    st.bindAll(job_.params);
    // Where each column's value sits in the result (-1: not a column of the query).
    QList<int> index;
    for (const ListColumn &c : columns_) {
        int found = -1;
        for (int i = 0; i < st.columnCount() && found < 0; ++i)
            if (st.columnName(i).compare(c.source, Qt::CaseInsensitive) == 0)
                found = i;
        index << found;
    }
    // A range with to below from prints no rows: no page satisfies both bounds, and the loop stops
    // once page passes to.
    const bool all = from == 0 && to == 0;
    tool._DocBegin();
    // page counts pages of the result, r is the row within the current page, and lno is the
    // running result-row number, which feeds the progress bar and listCellText.
    int page = 1, r = 0, lno = 0;
    bool anyPage = false;
    while (st.step()) {
        ++lno;
        if (all || (from <= page && page <= to)) {
            // The first row of each page starts a fresh table: a page break (not before the first
            // printed page), the caller's header, then the cyan-shaded heading row, the ruling and
            // the column headings.
            if (r == 0) {
                if (anyPage)
                    tool._NewPage();
                anyPage = true;
                if (job_.header)
                    job_.header(page, pages_);
                tool.setBrushColor(kLightCyan);
                // The table has rowsPerPage + 1 rows because row 0 holds the headings and data
                // rows are drawn at r + 1.
                tool._HyoSet(job_.left, job_.top, job_.charRatio, job_.rowHeight, job_.font, job_.padding,
                             job_.textPos, job_.corner, job_.rowsPerPage + 1, tableColumns);
                tool._HyoRowFill(0);
                tool._HyoWaku();
                for (int c = 0; c < columns_.size(); ++c)
                    tool._HyoText(0, c, columns_[c].heading);
            }
            for (int c = 0; c < columns_.size(); ++c) {
                const ListColumn &col = columns_[c];
                QString text;
                // Columns whose source starts with $ take no query value; the others print err
                // when the query has no column of that name.
                if (col.source.startsWith(u'$'))
                    text = listCellText(col, QVariant(), lno);
                else if (index[c] < 0)
                    text = QStringLiteral("err");
                else
                    text = listCellText(col, st.isNull(index[c]) ? QVariant() : st.value(index[c]), lno);
                tool._HyoText(r + 1, c, text);
            }
        } else if (!all && page > to) {
            break;
        }
        progress_->setValue(lno);
        // Every 64 rows the event loop runs so the progress bar repaints during a long query.
        if (lno % 64 == 0)
            QApplication::processEvents();
        // The row counter also wraps on skipped pages, so page advances every rowsPerPage rows.
        if (++r == job_.rowsPerPage) {
            r = 0;
            ++page;
        }
    }
    // The trailing page is drawn only when all pages are printed, and goes on a page of its own
    // when any rows were printed.
    if (all && trailer_) {
        if (anyPage)
            tool._NewPage();
        trailer_();
    }
    // Printed only when the whole list reached the printer or the disk.
    printed_ = tool._DocEnd();
    return printed_;
}

} // namespace minori
