/*
 * A bulk-handling dialog over every customer row of mtokui: a grid shows either all customers or
 * only those whose 選択 column holds ○, and the buttons, double-click, pick keys and context menu
 * change that mark, the class columns or print and export the marked set. Each database-wide
 * change is followed by reopen(), which reloads qry_ and the two counters so the grid and the
 * labels agree. qryClass_ is shared by the class picker of 分類選択 and 分類セット, and its current row is
 * the picked class. Postcard, label and history commands depend on hooks from customerDocuments(),
 * so their state is recomputed at construction and on every show.
 */
#include "tf_mtokui_all.h"

#include "customer_csv_export.h"
#include "customer_selection.h"
#include "common/shown_values.h"
#include "common/common_routines.h"
#include "common/controls_disabled.h"
#include "common/customer_documents.h"
#include "common/not_built.h"
#include "common/pick_keys.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "common/tf_list.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "store/session.h"
#include "store/text_literal.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// reopen() compares qry_->sql() with these exact strings to choose between refresh and OpenSql, so
// the text must stay identical.
const QString kAllSql = QStringLiteral("SELECT * FROM mtokui ORDER BY 得意先code");
const QString kSelectedSql = QStringLiteral("SELECT * FROM mtokui WHERE 選択='○' ORDER BY 得意先code");
// One list for both class pickers; the picked class is whatever row qryClass_ is left on.
const QString kClassSql = QStringLiteral("SELECT * FROM mbunrui ORDER BY 分類CODE");

// Every button, menu action and double-click is routed through this so its body runs inside
// runGuardedVoid when the slot fires.
std::function<void()> guarded(std::function<void()> f)
{
    return [f] { runGuardedVoid(f); };
}

} // namespace

TfMTokuiAll::TfMTokuiAll(QWidget *parent)
    : QDialog(parent), qry_(new store::Dataset(store::Session::data(), this)),
      qryClass_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfMTokuiAll"));
    setWindowTitle(s(u"顧客一括処理   <注意>注文主、送り元、送り先の全顧客が対象です"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qry_->setObjectName(QStringLiteral("qryMTokui"));
    qryClass_->setObjectName(QStringLiteral("qryMBunrui"));

    auto *viewBox = new QGroupBox(s(u"表示切替"), this);
    auto *viewLayout = new QHBoxLayout(viewBox);
    all_ = new QRadioButton(s(u"全て"), viewBox);
    onlySelected_ = new QRadioButton(s(u"選択のみ"), viewBox);
    all_->setChecked(true);
    viewLayout->addWidget(all_);
    viewLayout->addWidget(onlySelected_);
    auto *views = new QButtonGroup(this);
    views->addButton(all_, 0);
    views->addButton(onlySelected_, 1);
    // Id 1 is onlySelected_, as registered just above.
    connect(views, &QButtonGroup::idClicked, this, [this](int id) { runGuardedVoid([this, id] { showSelectedOnly(id == 1); }); });

    count_ = new QLabel(this);
    selected_ = new QLabel(this);
    auto *counts = new QVBoxLayout;
    counts->addWidget(count_);
    counts->addWidget(selected_);

    auto *top = new QHBoxLayout;
    top->addWidget(viewBox);
    top->addLayout(counts);
    // Each button is named "Button" plus its caption and kept in buttons_, which button() searches
    // by caption and the print commands disable while busy; captions must therefore be unique.
    auto addButton = [this, top](const char16_t *caption, std::function<void()> f) {
        QPushButton *b = plainButton(s(caption), this);
        b->setObjectName(QStringLiteral("Button") + s(caption));
        connect(b, &QPushButton::clicked, this, guarded(std::move(f)));
        top->addWidget(b);
        buttons_ << b;
        return b;
    };
    addButton(u"全選択", [this] { selectAll(); });
    addButton(u"全解除", [this] { deselectAll(); });
    addButton(u"分類選択", [this] { selectClass(); });
    addButton(u"分類なし", [this] { selectWithoutClass(); });
    addButton(u"一覧表印刷", [this] { printList(); });
    addButton(u"エクスポート", [this] { exportCsv(); });
    addButton(u"葉書印刷", [this] { printPostcards(); });
    addButton(u"宛名印刷", [this] { printLabels(); });
    top->addStretch();
    // Added after the stretch, so it sits at the right end, yet it is still in buttons_ and is
    // disabled with the others.
    addButton(u"閉じる", [this] { reject(); });

    grid_ = new DataGrid(qry_, this);
    grid_->setColumns(store::DatasetModel::namedColumns(
        {u"選択", u"分類CODE", u"分類名", u"得意先CODE", u"得意先名", u"フリガナ", u"住所1", u"住所2", u"住所3", u"E_MAIL"}));
    grid_->setToolTip(s(u"選択、解除はダブルクリック、エンター、Shiftキーを押しながら↑↓"));
    grid_->setStretchColumn(s(u"得意先名"));
    // Lets eventFilter turn the pick keys named in the tooltip into toggles of the current row.
    grid_->installEventFilter(this);
    connect(grid_, &QAbstractItemView::doubleClicked, this, guarded([this] { toggleCurrent(); }));

    // The context menu, also by the menu key or Shift+F10.
    menu_ = new QMenu(this);
    historyAction_ = menu_->addAction(s(u"注文履歴"), this, guarded([this] { openHistory(); }));
    menu_->addAction(s(u"分類セット"), this, guarded([this] { setClass(); }));
    menu_->addAction(s(u"分類クリア"), this, guarded([this] { clearClass(); }));
    ShowEntryTooltips(menu_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menu_->exec(grid_->viewport()->mapToGlobal(p)); });

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(grid_, 1);
    resize(1100, 640);
    // Also repeated in showEvent, so the hooked commands reflect the hooks each time the dialog
    // opens.
    updateHookedCommands();
}

// Matches the visible text exactly, so callers pass the same s() caption used at creation; returns
// nullptr when nothing matches.
QPushButton *TfMTokuiAll::button(const QString &caption) const
{
    for (QPushButton *b : buttons_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

void TfMTokuiAll::updateHookedCommands()
{
    const CustomerDocuments &docs = customerDocuments();
    SetCommandBuilt(button(s(u"葉書印刷")), bool(docs.postcard), s(u"葉書印刷"));
    SetCommandBuilt(button(s(u"宛名印刷")), bool(docs.addressLabels), s(u"宛名印刷"));
    SetCommandBuilt(historyAction_, bool(docs.historyScreen), s(u"注文履歴"));
}

void TfMTokuiAll::showEvent(QShowEvent *event)
{
    // The base show runs first; the setup after it is guarded, ending with the grid reloaded and
    // focused.
    QDialog::showEvent(event);
    runGuardedVoid([this] {
        ApplyMaximizeSetting(this);
        updateHookedCommands();
        reopen();
        grid_->setFocus();
    });
}

bool TfMTokuiAll::eventFilter(QObject *watched, QEvent *event)
{
    // A true result means the key was handled as a pick and is swallowed.
    if (watched == grid_ && HandlePickKeyEvent(event, *qry_, [this] { toggleCurrent(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The radio button decides the SQL; switching views changes the text and forces OpenSql, while the
// same view only refreshes.
void TfMTokuiAll::reopen()
{
    const bool selectedOnly = onlySelected_->isChecked();
    const QString sql = selectedOnly ? kSelectedSql : kAllSql;
    if (qry_->isOpen() && qry_->sql() == sql)
        qry_->refresh();
    else
        OpenSql(*qry_, sql);
    refreshCounts();
}

void TfMTokuiAll::refreshCounts()
{
    // The two labels count differently: 件数 is the rows in the current view, 選択件数 is counted in the
    // database, so under 全て with 120 customers and 5 marked they read 件数=120 and 選択件数=5 before
    // grouping.
    count_->setText(QStringLiteral("件数=%1").arg(GroupedCount(qry_->recordCount())));
    selected_->setText(QStringLiteral("選択件数=%1").arg(GroupedCount(SelectedCustomerCount(store::Session::data()))));
}

void TfMTokuiAll::showSelectedOnly(bool on)
{
    (on ? onlySelected_ : all_)->setChecked(true);
    reopen();
}

void TfMTokuiAll::toggleCurrent()
{
    // Counters are left alone when the grid had no row to toggle.
    if (ToggleRowPickOrSay(*qry_, s(u"選択")) != PickToggle::NoRows)
        refreshCounts();
}

void TfMTokuiAll::selectAll()
{
    if (!AskConfirm(s(u"全データを選択")))
        return;
    SelectAllCustomers(store::Session::data());
    reopen();
}

void TfMTokuiAll::deselectAll()
{
    if (!AskConfirm(s(u"全データの選択を解除")))
        return;
    DeselectAllCustomers(store::Session::data());
    reopen();
}

void TfMTokuiAll::selectClass()
{
    TfList &picker = TfList::instance();
    picker.PrepareList(*qryClass_, kClassSql, s(u"分類選択"));
    // A cancelled picker or an empty class table ends without asking or changing anything.
    if (picker.ShowModal() != TfList::OK || qryClass_->isEmpty())
        return;
    const QString code = qryClass_->field(QStringLiteral("分類code")).asString();
    const QString name = qryClass_->field(s(u"分類名")).asString();
    if (!AskConfirm(QStringLiteral("分類=%1(%2) の顧客を追加選択します").arg(code, name)))
        return;
    // Nothing here clears the earlier selection, which matches the 追加選択 wording of the question.
    SelectCustomersOfClass(store::Session::data(), code);
    reopen();
}

void TfMTokuiAll::selectWithoutClass()
{
    if (!AskConfirm(s(u"分類なし の顧客を追加選択します")))
        return;
    SelectCustomersWithoutClass(store::Session::data());
    reopen();
}

// With no selection the user is told; otherwise the question with the count.
bool TfMTokuiAll::confirmSelection(const QString &question)
{
    const int n = SelectedCustomerCount(store::Session::data());
    if (n == 0) {
        ShowInfo(s(u"データが選択されていません"));
        return false;
    }
    return AskConfirm(QString(question).replace(QStringLiteral("%d"), QString::number(n)));
}

void TfMTokuiAll::printList()
{
    if (!confirmSelection(s(u"選択中の　%d件 を印刷します")))
        return;
    // The grid, both radios and every button stay disabled for the lifetime of busy, which covers
    // the print dialog.
    ControlsDisabled busy(QList<QWidget *>{grid_, all_, onlySelected_} + QList<QWidget *>(buttons_.begin(), buttons_.end()));
    TfPrintDbList &printer = printDbList();
    // Called per page with the page number and page total; the date text is the first ten
    // characters of NowText().
    const PageHeader header = [](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(4);
        tool._TextXY(0, 0, QStringLiteral("顧客一覧     印刷日 %1   %2/%3").arg(NowText().left(10)).arg(page).arg(pages));
    };
    // IFNULL keeps one empty address part from turning the whole SQL concatenation into NULL.
    printer._ListSetup(QStringLiteral("A4縦"), 0, header, s(u"得意先CODE:顧客番号:8,得意先名:顧客名:24,住所::80"),
                       QStringLiteral("SELECT 得意先code,得意先名,IFNULL(住所1,'')||IFNULL(住所2,'')||IFNULL(住所3,'') AS 住所 "
                                      "FROM mtokui WHERE 選択='○' ORDER BY 得意先code"),
                       DataFolderPath(), 60, 0.7, 4, 1.5, 10, 0, 0);
    if (printer.columnsOk())
        printer.exec();
}

void TfMTokuiAll::exportCsv()
{
    if (!confirmSelection(s(u"選択中の　%d件 をエクスポートします")))
        return;
    // A chooseExportFile hook, when set, replaces the dialog; the dialog skips its own overwrite
    // question because the check below is made on the final name.
    const QString path = chooseExportFile ? chooseExportFile()
                                          : QFileDialog::getSaveFileName(this, s(u"エクスポート"), QString(),
                                                                         QStringLiteral("csv (*.csv)"), nullptr,
                                                                         QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    QString file = path;
    // A name without suffix gets .csv, so list becomes list.csv while list.txt is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    // The question is asked only after the suffix is added, so it concerns the file actually
    // written.
    if (QFileInfo::exists(file) && !AskConfirm(QStringLiteral("上書きしますか?\r%1").arg(file)))
        return;
    // The result converts to false on failure and carries the error used in the message.
    const FileSaveResult saved = ExportCustomerCsv(store::Session::data(), file, ExportedCustomers::Selected);
    if (!saved) {
        ShowError(s(u"ファイルをオープンできません") + u'\r' + FileSaveFailureText(file, saved.error));
        return;
    }
    ShowInfo(QStringLiteral("OK"));
}

void TfMTokuiAll::printPostcards()
{
    const auto &postcard = customerDocuments().postcard;
    // Without a postcard hook the command quietly does nothing.
    if (!postcard || !confirmSelection(s(u"選択中の　%d件 の葉書を印刷します")))
        return;
    // Codes are read in full before any document runs, in code order.
    QStringList codes;
    store::Statement st = store::Session::data().prepare(
        QStringLiteral("SELECT 得意先code FROM mtokui WHERE 選択=? ORDER BY 得意先code"));
    st.bind(0, s(u"○"));
    while (st.step())
        codes << st.value(0).toString();
    ControlsDisabled busy(QList<QWidget *>{grid_, all_, onlySelected_} + QList<QWidget *>(buttons_.begin(), buttons_.end()));
    // The first failing postcard stops the run, so OK appears only when every code printed.
    for (const QString &code : codes)
        if (!postcard(this, code))
            return;   // the document has said why
    ShowInfo(QStringLiteral("OK"));
}

void TfMTokuiAll::printLabels()
{
    // Unlike postcards, labels get no count question and receive the whole code list in one call.
    const auto &labels = customerDocuments().addressLabels;
    if (!labels)
        return;
    if (SelectedCustomerCount(store::Session::data()) == 0) {
        ShowInfo(s(u"データが選択されていません"));
        return;
    }
    QStringList codes;
    store::Statement st = store::Session::data().prepare(
        QStringLiteral("SELECT 得意先code FROM mtokui WHERE 選択=? ORDER BY 得意先code"));
    st.bind(0, s(u"○"));
    while (st.step())
        codes << st.value(0).toString();
    labels(this, codes);
}

void TfMTokuiAll::setClass()
{
    // Works on the current grid row only; an unopened or empty grid is reported instead.
    if (!qry_->isOpen() || qry_->isEmpty()) {
        ShowInfo(s(u"データがありません"));
        return;
    }
    TfList &picker = TfList::instance();
    picker.PrepareList(*qryClass_, kClassSql, s(u"分類セット"));
    if (picker.ShowModal() != TfList::OK || qryClass_->isEmpty())
        return;
    // Code and name are both copied from the picked class row and posted together.
    qry_->edit();
    qry_->field(s(u"分類CODE")).setString(qryClass_->field(QStringLiteral("分類code")).asString());
    qry_->field(s(u"分類名")).setString(qryClass_->field(s(u"分類名")).asString());
    qry_->post();
}

void TfMTokuiAll::clearClass()
{
    if (!qry_->isOpen() || qry_->isEmpty()) {
        ShowInfo(s(u"データがありません"));
        return;
    }
    qry_->edit();
    qry_->field(s(u"分類CODE")).setString(QString());
    qry_->field(s(u"分類名")).setString(QString());
    qry_->post();
}

void TfMTokuiAll::openHistory()
{
    const auto &history = customerDocuments().historyScreen;
    if (!history)
        return;
    if (!qry_->isOpen() || qry_->isEmpty()) {
        ShowInfo(s(u"データがありません"));
        return;
    }
    // The code is read before the screen hides, while the current row is still the one the user
    // chose.
    const QString code = qry_->field(s(u"得意先CODE")).asString();
    {
        // The block scope limits the hiding to the history call; reopen() then reloads rows and
        // counts.
        HiddenWhileOpen hidden(this, true);
        history(this, code);
    }
    reopen();
}

} // namespace minori
