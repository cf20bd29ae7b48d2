/*
 * Lets the user renumber the lines of the slip being entered, using a grid over ijumei. Showing
 * the window calls FormActivate, which starts the LineSort and opens the lines. Each double-click
 * or Enter hands the current 行No to LineSort::Number, and "やり直し" calls Undo. After either, the
 * dataset is reopened so the grid shows the stored sort numbers. OK closes the dataset before
 * LineSort::Apply, and the dialog is accepted only if that succeeds.
 */
#include "tf_djumei_sort.h"
#include "store/text_literal.h"

#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "store/session.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
const QString kLinesSql = QStringLiteral("SELECT * FROM ijumei ORDER BY 行No");
} // namespace

TfDJumeiSort::TfDJumeiSort(QWidget *parent)
    : ListDialog(QStringLiteral("TfDJumeiSort"), s(u"明細並べ替え"), parent),
      qryIJumei_(new store::Dataset(store::Session::data(), this)), sort_(store::Session::data())
{
    qryIJumei_->setObjectName(QStringLiteral("qryIJumei"));

    auto *again = plainButton(s(u"やり直し"), this);
    again->setToolTip(s(u"最後に付けた並べ替え番号を取り消しします。"));
    addToTop(again);
    auto *ok = addButton(QStringLiteral("OK"));
    ok->setToolTip(s(u"並べ替えを決定します。(Ctrl+O)"));
    ok->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    auto *cancel = addButton(s(u"ｷｬﾝｾﾙ"));
    cancel->setToolTip(s(u"並べ替えを中止します。"));
    auto *close = addButton(s(u"閉じる"));

    grid_ = new DataGrid(qryIJumei_, this);
    grid_->setObjectName(QStringLiteral("GridSort"));
    grid_->setToolTip(s(u"Enterキーまたはダブルクリックで並べ替え番号を付ける"));
    grid_->setColumns(store::DatasetModel::namedColumns(
        {u"並替", u"行No", u"送先CODE", u"発送先名", u"送先電話", u"住所1", u"住所2", u"住所3"}));
    grid_->installEventFilter(this);
    connect(grid_, &DataGrid::activatedRow, this, [this] { numberCurrent(); });

    setList(grid_);

    connect(again, &QPushButton::clicked, this, &TfDJumeiSort::undo);
    connect(ok, &QPushButton::clicked, this, &TfDJumeiSort::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfDJumeiSort::Run() { return exec() == QDialog::Accepted; }

void TfDJumeiSort::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program starts a new sort; one the window system sends does not.
    if (event->spontaneous())
        return;
    FillScreen(this);
    FormActivate();
}

void TfDJumeiSort::FormActivate()
{
    try {
        // A failing Begin is reported, but the lines are still opened below.
        sort_.Begin();
    } catch (const std::exception &e) {
        ShowException(e);
    }
    reopen(0);
    grid_->setFocus(Qt::OtherFocusReason);
}

// Reads the lines again and puts the cursor on zero-based row, clamped to the records; e.g. row 5
// with 5 records gives record 5, the last one. Display updates stay off while this happens.
void TfDJumeiSort::reopen(int row)
{
    qryIJumei_->disableControls();
    qryIJumei_->close();
    qryIJumei_->open(kLinesSql);
    const int count = qryIJumei_->recordCount();
    if (count > 0)
        qryIJumei_->setRecNo(qBound(1, row + 1, count));
    qryIJumei_->enableControls();
}

void TfDJumeiSort::numberCurrent(bool moveOn)
{
    // A closed or empty list has no line to number.
    if (!qryIJumei_->isOpen() || qryIJumei_->isEmpty())
        return;
    const int row = qryIJumei_->recNo() - 1;
    try {
        sort_.Number(qryIJumei_->field(s(u"行No")).asString());
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    // With moveOn, the cursor goes to the next row, so pressing Enter repeatedly numbers the lines
    // top to bottom; past the last line it stays on the last.
    reopen(moveOn ? row + 1 : row);
}

void TfDJumeiSort::undo()
{
    if (!qryIJumei_->isOpen())
        return;
    const int row = qryIJumei_->recNo() - 1;
    try {
        // When Undo reports nothing to take back, the list is not reopened.
        if (!sort_.Undo())
            return;
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    reopen(row);
}

void TfDJumeiSort::choose()
{
    try {
        // The dataset is closed before Apply changes the line numbers under it; on failure it is
        // opened again at the top and the dialog stays open.
        qryIJumei_->close();
        sort_.Apply();
    } catch (const std::exception &e) {
        ShowException(e);
        reopen(0);
        return;
    }
    accept();
}

void TfDJumeiSort::done(int result)
{
    // Closed however the dialog ends, including through Cancel, Close or Escape.
    qryIJumei_->close();
    QDialog::done(result);
}

bool TfDJumeiSort::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only plain Return or Enter numbers a line and is consumed here; other keys, such as
        // Ctrl+O for OK, go on to the dialog.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            numberCurrent(true);
            return true;
        }
    }
    return ListDialog::eventFilter(watched, event);
}

} // namespace minori
