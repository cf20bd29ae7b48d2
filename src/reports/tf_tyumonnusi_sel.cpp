/*
 * Runs the orderer-extraction dialog. The period and options go to extraction::extract, and
 * rebuildList then reopens qryList_ through extraction::listSql with the chosen view and order.
 * Ticks are stored in the database and counted by extraction::tickedCount, so toggling a row, bulk
 * ticking and every output go through extraction's calls and then rebuild or recount. Most outputs
 * first pass readyToOutput, then grey the controls with setControlsEnabled and let a scope guard
 * restore them on any return. Document buttons follow which customerDocuments hooks are set.
 */
#include "tf_tyumonnusi_sel.h"

#include "common/common_routines.h"
#include "common/customer_documents.h"
#include "common/file_save.h"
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
#include "tf_tyumonnusi_sel_syohin.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

using extraction::Order;

namespace {
// The session database, handed to every extraction call below.
store::Database &db() { return store::Session::data(); }
} // namespace

// Both datasets are parented to the dialog, so they are destroyed with it.
TfTyumonnusiSel::TfTyumonnusiSel(QWidget *parent)
    : QDialog(parent), qryList_(new store::Dataset(store::Session::data(), this)),
      qryClass_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfTyumonnusiSel"));
    setWindowTitle(s(u"注文主抽出"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryList_->setObjectName(QStringLiteral("qryTTyumonSum"));
    qryClass_->setObjectName(QStringLiteral("qryMBunrui"));

    // The period and options.
    auto *periodBox = new QGroupBox(s(u"注文集計期間"), this);
    from_ = new QDateEdit(periodBox);
    to_ = new QDateEdit(periodBox);
    // Both dates start at today; FormActivate replaces them with the stored period when that is
    // valid.
    for (QDateEdit *d : {from_, to_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setDate(QDate::currentDate());
    }
    noMail_ = new QCheckBox(s(u"メールを除く"), periodBox);
    byProduct_ = new QCheckBox(s(u"商品指定"), periodBox);
    chooseProducts_ = plainButton(s(u"商品選択"), periodBox);
    auto *pl = new QHBoxLayout(periodBox);
    pl->addWidget(from_);
    pl->addWidget(new QLabel(s(u"～"), periodBox));
    pl->addWidget(to_);
    pl->addWidget(noMail_);
    pl->addWidget(byProduct_);
    pl->addWidget(chooseProducts_);

    // What the list shows, and in which order.
    auto *viewBox = new QGroupBox(s(u"表示切替"), this);
    showAll_ = new QRadioButton(s(u"全て"), viewBox);
    showTicked_ = new QRadioButton(s(u"選択のみ"), viewBox);
    auto *vl = new QHBoxLayout(viewBox);
    vl->addWidget(showAll_);
    vl->addWidget(showTicked_);
    showAll_->setChecked(true);
    // The ids are never read: rebuildList asks showTicked_ directly.
    auto *viewGroup = new QButtonGroup(this);
    viewGroup->addButton(showAll_, 0);
    viewGroup->addButton(showTicked_, 1);
    auto *orderBox = new QGroupBox(s(u"並べ替え"), this);
    auto *ol = new QHBoxLayout(orderBox);
    auto *orderGroup = new QButtonGroup(this);
    const char16_t *orderNames[] = {u"金額順", u"CODE順", u"フリガナ順"};
    // order() casts the checked index straight to extraction::Order, so these captions must stay
    // in that enum's order, with index 0 (金額順) matching Order::Amount.
    for (int i = 0; i < 3; ++i) {
        orders_[i] = new QRadioButton(s(orderNames[i]), orderBox);
        ol->addWidget(orders_[i]);
        orderGroup->addButton(orders_[i], i);
    }
    orders_[0]->setChecked(true);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("LabelCount"));
    ticked_ = new QLabel(this);
    ticked_->setObjectName(QStringLiteral("LabelSelected"));
    progress_ = new QProgressBar(this);

    auto *top = new QHBoxLayout;
    top->addWidget(periodBox);
    top->addWidget(viewBox);
    top->addWidget(orderBox);
    top->addStretch();

    auto *buttons = new QGridLayout;
    // Each entry becomes a button through addCommand. The bool results of the output methods are
    // dropped here.
    const QList<std::pair<const char16_t *, std::function<void()>>> commands = {
        {u"集計", [this] { extract(); }},
        {u"集計消去", [this] { clearExtraction(); }},
        {u"全選択", [this] { tickAll(true); }},
        {u"全解除", [this] { tickAll(false); }},
        {u"分類選択", [this] { tickClass(); }},
        {u"分類なし", [this] { tickWithoutClass(); }},
        {u"一覧表印刷", [this] { printList(); }},
        {u"エクスポート", [this] { exportCsv(); }},
        {u"葉書印刷", [this] { printPostcards(); }},
        {u"宛名印刷", [this] { printAddressLabels(); }},
        {u"窓封筒宛名1", [this] { printCoverLetters(true); }},
        {u"窓封筒宛名2", [this] { printCoverLetters(false); }},
        {u"注文履歴", [this] { openHistory(); }},
        {u"履歴自動", [this] { openHistoryAuto(); }},
    };
    // Buttons fill two rows, column by column: row i % 2, column i / 2. For example, the 14th
    // command (i = 13) lands in row 1, column 6.
    int i = 0;
    for (const auto &[caption, run] : commands) {
        QPushButton *b = addCommand(s(caption), run);
        buttons->addWidget(b, i % 2, i / 2);
        ++i;
    }
    auto *close = plainButton(s(u"閉じる"), this);
    // After the loop i is 14, so 閉じる goes to row 0, column 8.
    buttons->addWidget(close, 0, i / 2 + 1);

    grid_ = new DataGrid(qryList_, this);
    grid_->setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    grid_->setColumns(store::DatasetModel::namedColumns({u"選択", u"分類CODE", u"分類名", u"得意先CODE", u"得意先名", u"フリガナ",
                                                         u"最終注文日", u"期間注文合計", u"住所1", u"住所2", u"住所3"},
                                                        {u"期間注文合計"}));
    // The filter sits on both the grid and its viewport. Pick keys arrive at the grid, while a
    // context menu can reach either one.
    grid_->installEventFilter(this);
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    grid_->viewport()->installEventFilter(this);

    auto *counts = new QHBoxLayout;
    counts->addWidget(new QLabel(s(u"選択、解除はダブルクリック、エンター、Shiftキーを押しながら↑↓"), this));
    counts->addStretch();
    counts->addWidget(count_);
    counts->addSpacing(20);
    counts->addWidget(ticked_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addLayout(counts);
    layout->addWidget(grid_, 1);
    layout->addWidget(progress_);
    resize(1200, 720);

    // This keeps 商品選択 in step with the check box. FormActivate and setControlsEnabled also set it
    // directly, because setChecked with an unchanged value emits no toggled.
    connect(byProduct_, &QCheckBox::toggled, chooseProducts_, &QWidget::setEnabled);
    connect(chooseProducts_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { chooseProducts(); }); });
    connect(viewGroup, &QButtonGroup::idClicked, this, [this] { runGuardedVoid([this] { rebuildList(); }); });
    connect(orderGroup, &QButtonGroup::idClicked, this, [this] { runGuardedVoid([this] { rebuildList(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &DataGrid::doubleClicked, this, [this] { runGuardedVoid([this] { toggleCurrent(); }); });
}

// The lambda copies run, which it must: the constructor's command list is gone once construction
// ends.
QPushButton *TfTyumonnusiSel::addCommand(const QString &caption, const std::function<void()> &run)
{
    QPushButton *b = plainButton(caption, this);
    commands_ << b;
    connect(b, &QPushButton::clicked, this, [run] { runGuardedVoid(run); });
    return b;
}

// Searches every descendant push button by caption and returns the first match, or nullptr when
// none matches.
QPushButton *TfTyumonnusiSel::button(const QString &caption) const
{
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void TfTyumonnusiSel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only application-driven shows rerun FormActivate, so each opening refreshes, but a restore
    // by the window system does not.
    if (!event->spontaneous())
        runGuardedVoid([this] { FormActivate(); });
}

// An unset hook greys its button through SetCommandBuilt. Both window-envelope buttons depend on
// the single coverLetter hook.
void TfTyumonnusiSel::refreshCommands()
{
    const CustomerDocuments &docs = customerDocuments();
    SetCommandBuilt(button(s(u"葉書印刷")), bool(docs.postcard), s(u"葉書印刷"));
    SetCommandBuilt(button(s(u"宛名印刷")), bool(docs.addressLabels), s(u"宛名印刷"));
    SetCommandBuilt(button(s(u"窓封筒宛名1")), bool(docs.coverLetter), s(u"窓封筒宛名1"));
    SetCommandBuilt(button(s(u"窓封筒宛名2")), bool(docs.coverLetter), s(u"窓封筒宛名2"));
    SetCommandBuilt(button(s(u"注文履歴")), bool(docs.historyScreen), s(u"注文履歴"));
    SetCommandBuilt(button(s(u"履歴自動")), bool(docs.historyAutoPrint), s(u"履歴自動"));
}

void TfTyumonnusiSel::FormActivate()
{
    ApplyMaximizeSetting(this);
    ApplyScreenColors(this, false);
    refreshCommands();
    // The list is reopened before the stored settings are read, because listSql takes only the
    // view and the order, not the dates.
    rebuildList();
    const extraction::Settings st = extraction::readSettings(db());
    if (st.from.isValid())
        from_->setDate(st.from);
    if (st.to.isValid())
        to_->setDate(st.to);
    noMail_->setChecked(st.noMail);
    byProduct_->setChecked(st.byProduct);
    chooseProducts_->setEnabled(st.byProduct);
    grid_->setFocus();
}

Order TfTyumonnusiSel::order() const
{
    for (int i = 0; i < 3; ++i)
        if (orders_[i]->isChecked())
            return static_cast<Order>(i);
    // Falls back to amount order if no button is checked.
    return Order::Amount;
}

extraction::Settings TfTyumonnusiSel::shownSettings() const
{
    return {from_->date(), to_->date(), noMail_->isChecked(), byProduct_->isChecked()};
}

void TfTyumonnusiSel::rebuildList()
{
    OpenSql(*qryList_, extraction::listSql(showTicked_->isChecked(), order()));
    recount();
}

void TfTyumonnusiSel::recount()
{
    // A closed list, as during an extraction, counts as 0. The ticked count comes from the
    // database rather than from the shown rows, so under "全て" the two labels usually differ.
    count_->setText(s(u"件数=%1").arg(qryList_->isOpen() ? qryList_->recordCount() : 0));
    ticked_->setText(s(u"選択件数=%1").arg(extraction::tickedCount(db())));
}

// Walks every descendant widget but touches only buttons, check boxes, radio buttons, date edits
// and the grid.
void TfTyumonnusiSel::setControlsEnabled(bool enabled)
{
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
            qobject_cast<QDateEdit *>(w) || w == grid_)
            w->setEnabled(enabled);
    // A blanket enable would light 商品選択 and any unbuilt document button, so both are corrected
    // right after it.
    if (enabled) {
        chooseProducts_->setEnabled(byProduct_->isChecked());
        refreshCommands();
    }
}

bool TfTyumonnusiSel::extract()
{
    const extraction::Settings st = shownSettings();
    if (st.from > st.to) {
        // A period that ends before it begins would empty the list without a word.
        ShowError(s(u"注文集計期間の終わりが始めより前です"));
        return false;
    }
    // The confirmation text depends on whether 商品指定 is ticked. The check for chosen products comes
    // only after the user agrees.
    if (!AskConfirm(st.byProduct ? s(u"集計開始\r特定の商品を購入した注文主") : s(u"集計開始\r全ての商品を購入した注文主")))
        return false;
    if (st.byProduct && extraction::chosenProductCount(db()) == 0) {
        ShowError(s(u"商品が選択されていません"));
        return false;
    }
    extraction::storeSettings(db(), st);
    // The list is closed before the extraction and stays closed until the guard reopens it.
    qryList_->close();
    setControlsEnabled(false);
    // The guard runs on every exit after this point, including an exception thrown from
    // extraction::extract, and re-enables the controls and rebuilds the list.
    const auto enableAgain = qScopeGuard([this] {
        setControlsEnabled(true);
        rebuildList();
    });
    ResetProgress(progress_, 1);
    extraction::extract(db(), st, [this](int done, int total) {
        // With total 0 the range becomes 0..1 rather than 0..0, which QProgressBar would show as a
        // busy indicator.
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(done);
        // Repaints the progress but leaves clicks and keys unprocessed while the extraction runs.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    ShowInfo(s(u"OK"));
    // setChecked emits no idClicked. The list still shows everything, because the guard's
    // rebuildList runs after this and reads showTicked_ as false.
    showAll_->setChecked(true);
    grid_->setFocus();
    return true;
}

bool TfTyumonnusiSel::toggleCurrent()
{
    // Flips the 選択 field of the current row. On an empty list the helper has already told the
    // user, so only the labels are skipped.
    if (ToggleRowPickOrSay(*qryList_, s(u"選択")) == PickToggle::NoRows)
        return false;
    recount();
    return true;
}

void TfTyumonnusiSel::tickAll(bool tick)
{
    if (!AskConfirm(tick ? s(u"注文主の全データを選択") : s(u"注文主の全データの選択を解除")))
        return;
    // The whole list is reopened, since every row's tick may have changed.
    extraction::tickAll(db(), tick);
    rebuildList();
}

void TfTyumonnusiSel::tickClass()
{
    TfList &picker = TfList::instance();
    picker.PrepareList(*qryClass_, s(u"SELECT * FROM mbunrui ORDER BY 分類CODE"), s(u"分類選択"));
    // A pick counts only if the picker returned OK and the dataset is open and not empty.
    const bool chosen = picker.ShowModal() == TfList::OK && qryClass_->isOpen() && !qryClass_->isEmpty();
    // Code and name are read before the close below, which runs on both paths so the picker's
    // query is not left open.
    const QString code = chosen ? qryClass_->field(s(u"分類CODE")).asString() : QString();
    const QString name = chosen ? qryClass_->field(s(u"分類名")).asString() : QString();
    qryClass_->close();
    if (!chosen)
        return;
    // An empty code or name is shown as a single space.
    if (!AskConfirm(s(u"分類=%1(%2) の顧客を追加選択します").arg(code.isEmpty() ? s(u" ") : code,
                                                                   name.isEmpty() ? s(u" ") : name)))
        return;
    extraction::tickClass(db(), code);
    rebuildList();
}

void TfTyumonnusiSel::tickWithoutClass()
{
    if (!AskConfirm(s(u"分類なし の顧客を追加選択します")))
        return;
    extraction::tickWithoutClass(db());
    rebuildList();
}

void TfTyumonnusiSel::clearExtraction()
{
    if (!AskConfirm(s(u"注文主抽出結果を消去します")))
        return;
    // The list is closed before the extraction results are cleared and is reopened afterwards.
    qryList_->close();
    extraction::clear(db());
    rebuildList();
}

bool TfTyumonnusiSel::readyToOutput(const QString &question)
{
    const int n = extraction::tickedCount(db());
    if (n == 0) {
        ShowInfo(s(u"データが選択されていません"));
        return false;
    }
    return question.isEmpty() || AskConfirm(question.arg(n));
}

bool TfTyumonnusiSel::printList()
{
    if (!readyToOutput(s(u"選択中の　%1件 を印刷します")))
        return false;
    setControlsEnabled(false);
    const auto enableAgain = qScopeGuard([this] { setControlsEnabled(true); });
    const QString from = DateText(from_->date()), to = DateText(to_->date());
    const QString today = DateText(QDate::currentDate());
    // The dates are captured as text, so every page shows the period as it stood when printing
    // began. The list printer calls this for each page with its page number and page count.
    auto header = [from, to, today](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(4);
        tool._TextXY(0, 0, s(u"注文主抽出   注文集計期間 %1～%2    印刷日 %3   %4/%5").arg(from, to, today).arg(page).arg(pages));
    };
    TfPrintDbList &list = printDbList();
    list._ListSetup(s(u"A4横"), 0, header,
                    s(u"得意先CODE:顧客番号:8,得意先名:顧客名:30,フリガナ::24,最終注文日::10,期間注文合計::12:F,住所::60"),
                    extraction::printSql(order()), DataFolderPath(), 40, 0.7, 4, 1.5, 10, 0, 0);
    // The print stops if the list printer rejects the column definitions.
    if (!list.columnsOk())
        return false;
    list._ListPrint();
    return list.printed();
}

bool TfTyumonnusiSel::exportCsv()
{
    if (!readyToOutput(s(u"選択中の　%1件 をエクスポートします")))
        return false;
    // The file dialog's own overwrite check is turned off because ".csv" may be appended
    // afterwards. The check is made below against the final name.
    const QString path = QFileDialog::getSaveFileName(this, s(u"エクスポート"), QString(), s(u"csv (*.csv)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return false;
    QString file = path;
    // For example, "orders" becomes "orders.csv", while "orders.txt" is kept as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    if (QFileInfo::exists(file) && !AskConfirm(s(u"上書きしますか?\r%1").arg(file)))
        return false;
    return exportCsvTo(file);
}

bool TfTyumonnusiSel::exportCsvTo(const QString &path)
{
    setControlsEnabled(false);
    const auto enableAgain = qScopeGuard([this] { setControlsEnabled(true); });
    QStringList unwritable;
    // The bytes come out in the chosen order, and customers whose text could not be written as
    // given are collected in unwritable.
    const QByteArray bytes = extraction::csvBytes(db(), order(), nullptr, &unwritable);
    // Written beside the chosen name and renamed over it only when whole.
    const FileSaveResult saved = SaveWholeFile(path, bytes);
    if (!saved) {
        ShowError(s(u"ファイルをオープンできません\r%1").arg(FileSaveFailureText(path, saved.error)));
        return false;
    }
    if (unwritable.isEmpty()) {
        ShowInfo(s(u"OK"));
    } else {
        // Said once, with the first customers: a character the file's code page lacks went as "？".
        const QString shown = unwritable.mid(0, 10).join(s(u"、")) + (unwritable.size() > 10 ? s(u" ほか") : QString());
        ShowInfo(s(u"OK\rシフトJISにない文字を「？」として書き出した顧客が %1 件あります\r%2").arg(unwritable.size()).arg(shown));
    }
    return true;
}

bool TfTyumonnusiSel::printPostcards()
{
    const auto &postcard = customerDocuments().postcard;
    // The hook is checked first, so an unbuilt postcard never asks its question.
    if (!postcard || !readyToOutput(s(u"選択中の　%1件 の葉書を印刷します")))
        return false;
    setControlsEnabled(false);
    const auto enableAgain = qScopeGuard([this] { setControlsEnabled(true); });
    // Codes follow the chosen order, and the progress bar moves one step per customer.
    const QStringList codes = extraction::tickedCodes(db(), order());
    ResetProgress(progress_, codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        if (!postcard(this, codes[i]))
            return false;   // the postcard said what failed; the rest are not printed
        progress_->setValue(i + 1);
    }
    ShowInfo(s(u"OK"));
    return true;
}

bool TfTyumonnusiSel::printAddressLabels()
{
    const auto &labels = customerDocuments().addressLabels;
    // No confirmation here: the empty question skips it, and every ticked code goes to the hook in
    // one call.
    if (!labels || !readyToOutput(QString()))
        return false;
    setControlsEnabled(false);
    const auto enableAgain = qScopeGuard([this] { setControlsEnabled(true); });
    return labels(this, extraction::tickedCodes(db(), order()));
}

bool TfTyumonnusiSel::printCoverLetters(bool withMessage)
{
    const auto &letter = customerDocuments().coverLetter;
    if (!letter || !readyToOutput(withMessage ? s(u"選択中の　%1件 の窓付封筒用の宛名を印刷します(通信文付)")
                                               : s(u"選択中の　%1件 の窓付封筒用の宛名を印刷します(通信文なし)")))
        return false;
    setControlsEnabled(false);
    const auto enableAgain = qScopeGuard([this] { setControlsEnabled(true); });
    const QStringList codes = extraction::tickedCodes(db(), order());
    ResetProgress(progress_, codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        // withMessage selects between 窓封筒宛名1 and 窓封筒宛名2 for each customer. The first failure stops
        // the run.
        if (!letter(this, codes[i], withMessage))
            return false;
        progress_->setValue(i + 1);
    }
    ShowInfo(s(u"OK"));
    return true;
}

void TfTyumonnusiSel::openHistory()
{
    const auto &history = customerDocuments().historyScreen;
    if (!history)
        return;
    if (!qryList_->isOpen() || qryList_->isEmpty()) {
        ShowInfo(s(u"データがありません"));
        return;
    }
    // Takes the customer of the row the grid stands on.
    const QString code = qryList_->field(s(u"得意先CODE")).asString();
    // The guard is held for the length of the history call.
    HiddenWhileOpen hidden(this, true);
    history(this, code);
}

void TfTyumonnusiSel::openHistoryAuto()
{
    const auto &automatic = customerDocuments().historyAutoPrint;
    if (!automatic)
        return;
    HiddenWhileOpen hidden(this, true);
    automatic(this);
}

TfTyumonnusiSelSyohin &TfTyumonnusiSel::productChoice()
{
    // Created once on first use, parented to this dialog, and reused afterwards.
    if (!productChoice_)
        productChoice_ = new TfTyumonnusiSelSyohin(this);
    return *productChoice_;
}

void TfTyumonnusiSel::chooseProducts() { productChoice().exec(); }

bool TfTyumonnusiSel::eventFilter(QObject *watched, QEvent *event)
{
    // Pick keys are handled only on the grid itself, and a handled key is not passed on.
    if (watched == grid_ && HandlePickKeyEvent(event, *qryList_, [this] { toggleCurrent(); }))
        return true;
    if ((watched == grid_ || watched == grid_->viewport()) && event->type() == QEvent::ContextMenu) {
        // The grid's menu: "注文履歴" (also reached by the menu key).
        QMenu menu(this);
        QAction *history = menu.addAction(s(u"注文履歴"));
        // The menu entry is greyed under the same rule as the 注文履歴 button.
        SetCommandBuilt(history, bool(customerDocuments().historyScreen), s(u"注文履歴"));
        ShowEntryTooltips(&menu);
        const QPoint at = static_cast<QContextMenuEvent *>(event)->globalPos();
        if (menu.exec(at) == history)
            runGuardedVoid([this] { openHistory(); });
        // Returning true keeps the grid's own context menu from appearing.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfTyumonnusiSel::done(int result)
{
    // Queries are closed on every way out, whether accept, reject or a close.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
