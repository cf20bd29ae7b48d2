/*
 * Runs the product picker for extraction by product. A product counts as chosen when its 顧客抽出
 * field in msyohin holds '○'. Double-click or pick keys toggle the current row, and 全選択 / 全解除
 * write every row at once. Each change reopens the list or recounts, and the count always covers
 * the whole table, whatever view is shown.
 */
#include "tf_tyumonnusi_sel_syohin.h"

#include "common/common_routines.h"
#include "common/pick_keys.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "store/session.h"
#include "store/text_literal.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

TfTyumonnusiSelSyohin::TfTyumonnusiSelSyohin(QWidget *parent)
    : QDialog(parent), qryProducts_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfTyumonnusiSelSyohin"));
    setWindowTitle(s(u"注文主抽出　商品選択"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryProducts_->setObjectName(QStringLiteral("qryMSyohin"));
    auto *view = new QGroupBox(s(u"表示切替"), this);
    all_ = new QRadioButton(s(u"全表示"), view);
    ticked_ = new QRadioButton(s(u"選択のみ表示"), view);
    auto *vl = new QHBoxLayout(view);
    vl->addWidget(all_);
    vl->addWidget(ticked_);
    all_->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(all_, 0);
    group->addButton(ticked_, 1);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("LabelCount"));
    auto *tickAllButton = plainButton(s(u"全選択"), this);
    auto *untickAllButton = plainButton(s(u"全解除"), this);
    auto *close = plainButton(s(u"閉じる"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(view);
    top->addWidget(count_);
    top->addStretch();
    top->addWidget(tickAllButton);
    top->addWidget(untickAllButton);
    top->addWidget(close);
    grid_ = new DataGrid(qryProducts_, this);
    grid_->setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    grid_->setColumns(store::DatasetModel::namedColumns({u"顧客抽出", u"品番", u"品名", u"定価", u"仕様", u"送状印刷"}, {u"定価"}));
    grid_->installEventFilter(this);
    auto *hint = new QLabel(s(u"選択、解除はダブルクリック、エンター、Shiftキーを押しながら↑↓"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(hint);
    resize(900, 600);
    // Id 1 is "選択のみ表示", so only that button restricts the list to ticked products.
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { runGuardedVoid([this, id] { showTickedOnly(id == 1); }); });
    connect(tickAllButton, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { tickAll(true); }); });
    connect(untickAllButton, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { tickAll(false); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &DataGrid::doubleClicked, this, [this] { runGuardedVoid([this] { toggleCurrent(); }); });
}

void TfTyumonnusiSelSyohin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuardedVoid([this] { FormActivate(); });
}

// Each opening returns to the full view, whatever was shown last time.
void TfTyumonnusiSelSyohin::FormActivate()
{
    ApplyScreenColors(this, false);
    all_->setChecked(true);
    showTickedOnly(false);
    grid_->setFocus();
}

void TfTyumonnusiSelSyohin::recount()
{
    // Counts ticked products across the whole table, not only the rows shown.
    const int n = store::Session::data().scalar(s(u"SELECT COUNT(*) AS 選択中件数 FROM msyohin WHERE 顧客抽出='○'")).toInt();
    count_->setText(s(u"選択件数=%1").arg(n));
}

void TfTyumonnusiSelSyohin::showTickedOnly(bool only)
{
    OpenSql(*qryProducts_, only ? s(u"SELECT * FROM msyohin WHERE 顧客抽出='○' ORDER BY 品番")
                                : s(u"SELECT * FROM msyohin ORDER BY 品番"));
    recount();
}

bool TfTyumonnusiSelSyohin::toggleCurrent()
{
    if (ToggleRowPickOrSay(*qryProducts_, s(u"顧客抽出")) == PickToggle::NoRows)
        return false;
    recount();
    return true;
}

void TfTyumonnusiSelSyohin::tickAll(bool tick)
{
    if (!AskConfirm(tick ? s(u"全データを選択") : s(u"全データの選択を解除")))
        return;
    // Writes '○', or an empty value, to every product, then switches back to the full view so the
    // change is visible.
    store::Session::data().exec(s(u"UPDATE msyohin SET 顧客抽出=?"), {tick ? s(u"○") : QString()});
    all_->setChecked(true);
    showTickedOnly(false);
}

bool TfTyumonnusiSelSyohin::eventFilter(QObject *watched, QEvent *event)
{
    // Only the grid's own events are checked for pick keys, and a handled key is swallowed.
    if (watched == grid_ && HandlePickKeyEvent(event, *qryProducts_, [this] { toggleCurrent(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfTyumonnusiSelSyohin::done(int result)
{
    // Closes the product query on every way out of the dialog.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
