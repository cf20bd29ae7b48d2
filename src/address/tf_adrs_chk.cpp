/*
 * Customer list screen for the address check. The radio buttons pick a CheckView, and reload asks
 * customerListQuery for the matching SQL and reopens qryTokui_, which the grid shows. The
 * automatic-check and correction screens are created on first use and kept as children. After
 * either one runs, the list is reloaded so the marks and addresses shown are current.
 */
#include "tf_adrs_chk.h"

#include "tf_adrs_chk_auto.h"
#include "tf_adrs_chk_edit.h"
#include "common/data_grid.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "store/dataset.h"
#include "store/session.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace minori {

using Col = store::DatasetModel::Column;

TfAdrsChk::TfAdrsChk(QWidget *parent) : ListDialog(QStringLiteral("TfAdrsChk"), QStringLiteral("顧客住所確認"), parent)
{
    qryTokui_ = new store::Dataset(store::Session::data(), this);
    qryTokui_->setObjectName(QStringLiteral("qryTokui"));

    auto *box = new QGroupBox(QStringLiteral("表示切替"), this);
    auto *h = new QHBoxLayout(box);
    views_ = new QButtonGroup(this);
    int id = 0;
    // Button ids follow this order starting from 0. view and setView cast between id and
    // CheckView, so the captions must stay in the order of CheckView's values.
    for (const char16_t *caption : {u"全て", u"○（ＯＫ）", u"？（確認要）", u"－（未入力）"}) {
        auto *b = new QRadioButton(QString::fromUtf16(caption), box);
        views_->addButton(b, id++);
        h->addWidget(b);
    }
    // The list opens on the customers that need checking.
    views_->button(static_cast<int>(address::CheckView::ToCheck))->setChecked(true);
    addToTop(box);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("LabelCount"));
    addToTop(count_);
    addWalkButtons([this] { return qryTokui_; });
    QPushButton *autoButton = addButton(QStringLiteral("自動確認"));
    QPushButton *fix = addButton(QStringLiteral("修正"));
    QPushButton *close = addButton(QStringLiteral("閉じる"));

    grid_ = new DataGrid(qryTokui_, this);
    grid_->setColumns({Col{QStringLiteral("住所確認"), QStringLiteral("住所確認"), 4},
                       Col{QStringLiteral("得意先CODE"), QStringLiteral("得意先CODE"), 8},
                       Col{QStringLiteral("得意先名"), QStringLiteral("得意先名"), 20},
                       Col{QStringLiteral("郵便番号"), QStringLiteral("郵便番号"), 8},
                       Col{QStringLiteral("住所1"), QStringLiteral("住所1"), 24},
                       Col{QStringLiteral("住所2"), QStringLiteral("住所2"), 20},
                       Col{QStringLiteral("住所3"), QStringLiteral("住所3"), 16}});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setList(grid_);

    // Any click on a view button reloads the list; the chosen id is read back through view().
    connect(views_, &QButtonGroup::idClicked, this, [this] { runGuardedVoid([this] { reload(); }); });
    connect(autoButton, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { autoCheck(); }); });
    connect(fix, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { correct(); }); });
    // Double-click or Enter on a row opens the correction, just as the 修正 button does.
    connect(grid_, &DataGrid::activatedRow, this, [this] { runGuardedVoid([this] { correct(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 600);
}

TfAdrsChkEdit &TfAdrsChk::editor()
{
    // Created once, with this screen as parent, and reused for every customer.
    if (!editor_)
        editor_ = new TfAdrsChkEdit(this);
    return *editor_;
}

TfAdrsChkAuto &TfAdrsChk::autoWindow()
{
    if (!auto_)
        auto_ = new TfAdrsChkAuto(this);
    return *auto_;
}

address::CheckView TfAdrsChk::view() const { return static_cast<address::CheckView>(views_->checkedId()); }

void TfAdrsChk::setView(address::CheckView v)
{
    views_->button(static_cast<int>(v))->setChecked(true);
    reload();
}

void TfAdrsChk::reload()
{
    // The record number is kept across the reload and clamped to the new count. On record 40 of a
    // list that now has 35, the cursor lands on 35. When the dataset was closed, it stays on the
    // first record.
    const int keep = qryTokui_->isOpen() ? qryTokui_->recNo() : 0;
    const address::Query q = address::customerListQuery(view());
    qryTokui_->close();
    qryTokui_->setSql(q.sql, q.params);
    qryTokui_->open();
    const int n = qryTokui_->recordCount();
    count_->setText(QStringLiteral("件数=%1").arg(n));
    if (keep > 0 && n > 0)
        qryTokui_->setRecNo(std::min(keep, n));
    grid_->setFocus();
}

void TfAdrsChk::showEvent(QShowEvent *event)
{
    ListDialog::showEvent(event);
    // Reloads each time the screen is shown, so marks changed elsewhere appear.
    runGuardedVoid([this] { reload(); });
}

void TfAdrsChk::autoCheck()
{
    if (!AskConfirm(QStringLiteral("全住所を再確認します。\rこの処理には時間がかかります。")))
        return;
    // The list stays behind the progress window: hiding a screen that runs modally would end it.
    qryTokui_->close();
    autoWindow().Run();
    // Afterwards the list switches to the customers still marked for checking.
    setView(address::CheckView::ToCheck);
}

void TfAdrsChk::correct()
{
    // Nothing to correct on a closed or empty list.
    if (!qryTokui_->isOpen() || qryTokui_->isEmpty())
        return;
    const QString code = qryTokui_->field(QStringLiteral("得意先CODE")).asString();
    TfAdrsChkEdit &edit = editor();
    edit.ChkCode = code;
    // A cancelled correction changes nothing, and the list is left as it is.
    if (edit.Run() != QDialog::Accepted)
        return;
    address::WriteBack w;
    try {
        // edit.seen() is the customer as the editor read it. It is passed along so that an address
        // changed in the meantime can come back as Changed, as the message below tells.
        w = address::writeBackCorrection(store::Session::data(), edit.seen(), edit.NewYubinNo, edit.NewAdrs1,
                                         edit.NewAdrs2, edit.NewAdrs3);
    } catch (const std::exception &e) {
        // A thrown error is reported with the customer code, and the list is still reloaded.
        ShowError(QStringLiteral("住所を書き込めませんでした。顧客・伝票・明細は元のままです。\r%1").arg(code),
                  QString::fromUtf8(e.what()));
        reload();
        return;
    }
    if (w.outcome == address::WriteBack::Missing)
        ShowError(QStringLiteral("得意先codeが存在しません\r") + code);
    else if (w.outcome == address::WriteBack::Changed)
        ShowError(QStringLiteral("修正画面を開いている間に、この顧客の住所が他で変更されました。\r"
                                 "書き込みませんでした。もう一度「修正」で確認してください。\r%1")
                      .arg(code));
    // Reloaded after every outcome, written or not, so the grid shows what is stored.
    reload();
}

} // namespace minori
