/*
 * Order-slip search dialog. A combo picks the item to search. Each text change then moves to the
 * first row whose column starts with the typed value, in either the slip-header dataset or the
 * line dataset, depending on which one the item belongs to; only that dataset's grid is shown. One
 * shared instance serves every caller: Choose sets ParamSlipNo, runs the dialog modally and
 * returns ResultSlipNo, which is empty when nothing was chosen. The activating_ flag keeps the
 * widgets' own signals from searching or reopening while the code sets those widgets itself.
 */
#include "tf_djuden_find.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "store/session.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

// Both datasets use the session's data connection and are owned by the dialog.
TfDJudenFind::TfDJudenFind(QWidget *parent)
    : ListDialog(QStringLiteral("TfDJudenFind"), QStringLiteral("受注伝票　検索"), parent),
      qryDJuden_(new store::Dataset(store::Session::data(), this)),
      qryDJumei_(new store::Dataset(store::Session::data(), this))
{
    qryDJuden_->setObjectName(QStringLiteral("qryDJuden"));
    qryDJumei_->setObjectName(QStringLiteral("qryDJumei"));

    items_ = new QComboBox(this);
    items_->setObjectName(QStringLiteral("ComboItem"));
    for (const orders::SlipFindItem &i : orders::slipFindItems())
        items_->addItem(i.text);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("EditFind"));
    auto *find = plainButton(QStringLiteral("検索"), this);
    addToTop(items_);
    addToTop(text_, 1);
    addToTop(find);
    // The walk buttons get a lambda, so they always step through whichever dataset is shown at
    // that moment.
    addWalkButtons([this] { return &shownSet(); });
    auto *ok = addButton(QStringLiteral("OK"));
    ok->setToolTip(QStringLiteral("選択した得意先のマスター画面へ移動します"));
    auto *close = addButton(QStringLiteral("閉じる"));
    auto *orderBox = new QGroupBox(QStringLiteral("伝票No並指定"), this);
    auto *orderLayout = new QHBoxLayout(orderBox);
    ascending_ = new QRadioButton(QStringLiteral("昇順"), orderBox);
    descending_ = new QRadioButton(QStringLiteral("降順"), orderBox);
    orderLayout->addWidget(ascending_);
    orderLayout->addWidget(descending_);
    auto *orderGroup = new QButtonGroup(this);
    orderGroup->addButton(ascending_);
    orderGroup->addButton(descending_);
    descending_->setChecked(true);
    addToTop(orderBox);

    // The slip headers or the lines, whichever the chosen column belongs to.
    auto *lists = new QWidget(this);
    auto *listsLayout = new QVBoxLayout(lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    headerGrid_ = new DataGrid(qryDJuden_, lists);
    headerGrid_->setObjectName(QStringLiteral("GridDJuden"));
    headerGrid_->setColumns(store::DatasetModel::namedColumns({u"伝票No", u"得意先CODE", u"得意先名", u"フリガナ", u"電話番号", u"日付", u"住所1",
                                     u"住所2", u"住所3", u"請求金額", u"入金", u"印刷", u"請求日"},
                                    {u"請求金額"}));
    lineGrid_ = new DataGrid(qryDJumei_, lists);
    lineGrid_->setObjectName(QStringLiteral("GridDJumei"));
    lineGrid_->setColumns(store::DatasetModel::namedColumns({u"伝票No", u"行No", u"得意先CODE", u"得意先名", u"送元電話", u"送元CODE", u"送元名",
                                   u"送先CODE", u"発送先名", u"送先電話", u"発送日", u"発送予定日", u"印刷",
                                   u"お届け希望日", u"配達時間帯", u"クール区分"}));
    // The line grid starts hidden; openShown decides which grid is visible.
    lineGrid_->hide();
    listsLayout->addWidget(headerGrid_, 1);
    listsLayout->addWidget(lineGrid_, 1);
    setList(lists);
    resize(1200, 700);
    setWindowState(Qt::WindowMaximized);

    items_->installEventFilter(this);
    text_->installEventFilter(this);
    connect(items_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!activating_ && i >= 0)
            chooseItem(i);
    });
    // Searching happens on every keystroke, not only when the button is pressed.
    connect(text_, &QLineEdit::textChanged, this, [this] {
        if (!activating_)
            Search();
    });
    connect(find, &QPushButton::clicked, this, &TfDJudenFind::Search);
    connect(ok, &QPushButton::clicked, this, &TfDJudenFind::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Only descending_ is watched, because checking ascending turns descending off and arrives
    // here with on false. The comparison with descendingOrder_ avoids reopening in the order
    // already in use.
    connect(descending_, &QRadioButton::toggled, this, [this](bool on) {
        if (!activating_ && on != descendingOrder_)
            setDescending(on);
    });
    // Activating a row in either grid chooses it, the same as OK.
    for (DataGrid *g : {headerGrid_, lineGrid_})
        connect(g, &DataGrid::activatedRow, this, [this] { choose(); });
}

TfDJudenFind &TfDJudenFind::instance()
{
    // The instance is made on first use, has no parent and is never deleted, so the chosen sort
    // order carries over between searches.
    static TfDJudenFind *screen = new TfDJudenFind;
    return *screen;
}

QString TfDJudenFind::Choose(const QString &shownSlipNo)
{
    // FormActivate reads ParamSlipNo when the dialog is shown. ResultSlipNo is set by choose and
    // cleared by done on any result other than Accepted.
    ParamSlipNo = shownSlipNo;
    exec();
    return ResultSlipNo;
}

void TfDJudenFind::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show requested by the program resets the dialog; a spontaneous show, such as one from
    // the window system, leaves it as it was.
    if (!event->spontaneous())
        FormActivate();
}

void TfDJudenFind::FormActivate()
{
    ApplyScreenColors(this, false);
    ResultSlipNo.clear();
    // Resetting the combo and the text under the flag keeps their handlers quiet, so chooseItem(0)
    // runs exactly once, here.
    activating_ = true;
    items_->setCurrentIndex(0);
    text_->clear();
    activating_ = false;
    chooseItem(0);
    try {
        // The caller's slip is located only when item 0 opened the header dataset; openShown
        // closes that dataset for a line item.
        if (!ParamSlipNo.isEmpty() && qryDJuden_->isOpen())
            LocateExact(*qryDJuden_, QStringLiteral("伝票No"), ParamSlipNo);
    } catch (const std::exception &e) {
        ShowException(e);
    }
    items_->setFocus();
}

void TfDJudenFind::chooseItem(int index)
{
    // A combo that is being emptied reports index -1, and the guard turns it away.
    if (index < 0 || index >= orders::slipFindItems().size())
        return;
    itemIndex_ = index;
    // When the code itself picks the item, the combo is brought into line under the flag so that
    // chooseItem is not entered again.
    if (items_->currentIndex() != index) {
        activating_ = true;
        items_->setCurrentIndex(index);
        activating_ = false;
    }
    setImeMode(text_, item().ime);
    openShown();
}

void TfDJudenFind::setDescending(bool descending)
{
    descendingOrder_ = descending;
    activating_ = true;
    (descending ? descending_ : ascending_)->setChecked(true);
    activating_ = false;
    // The dataset is reopened in the new order, and the current text is searched again so the
    // position follows it.
    openShown();
    Search();
}

void TfDJudenFind::openShown()
{
    // The other dataset is closed and its grid hidden. The shown grid appears even if opening its
    // SQL failed.
    const bool lines = item().searchesLines();
    store::Dataset &shown = lines ? *qryDJumei_ : *qryDJuden_;
    store::Dataset &other = lines ? *qryDJuden_ : *qryDJumei_;
    (lines ? headerGrid_ : lineGrid_)->hide();
    other.close();
    try {
        OpenSql(shown, orders::slipFindSql(item(), descendingOrder_));
    } catch (const std::exception &e) {
        ShowException(e);
    }
    (lines ? lineGrid_ : headerGrid_)->show();
}

void TfDJudenFind::Search()
{
    store::Dataset &set = shownSet();
    if (!set.isOpen())
        return;
    const QString value = orders::slipFindValue(item(), text_->text());
    try {
        // The value is compared as a range of bound texts: quotes, % and _ stand for themselves.
        LocatePrefix(set, item().column(), value);
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfDJudenFind::choose()
{
    store::Dataset &set = shownSet();
    // If the dataset is closed or empty, the dialog still accepts, but with an empty slip number.
    ResultSlipNo = set.isOpen() && !set.isEmpty() ? set.field(QStringLiteral("伝票No")).asString() : QString();
    accept();
}

bool TfDJudenFind::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter moves from the combo to the text, and from the text to the shown grid; the key
        // event stops here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == items_) {
                text_->setFocus();
                return true;
            }
            if (watched == text_) {
                (item().searchesLines() ? lineGrid_ : headerGrid_)->setFocus();
                return true;
            }
        }
    }
    return ListDialog::eventFilter(watched, event);
}

void TfDJudenFind::done(int result)
{
    if (result != QDialog::Accepted)
        ResultSlipNo.clear();
    // All queries are closed on every exit, so the next show reopens them through FormActivate.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
