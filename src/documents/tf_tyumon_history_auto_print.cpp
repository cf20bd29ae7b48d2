/*
 * Prints order histories in bulk for every orderer in TTYUMONSUM marked 選択='○', the largest 期間注文合計
 * first. activate loads the stored period and cover flag into the fields and opens that list.
 * testPrint prints the current orderer only, and printAll prints all of them; both print through
 * printOne after saveSettings has written the fields back. While printAll runs, a Running guard
 * leaves only 一時停止 usable. stop_, set by pause or by a confirmed close, ends the loop between two
 * orderers.
 */
#include "tf_tyumon_history_auto_print.h"

#include "common/common_routines.h"
#include "common/data_grid.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "order_history.h"
#include "print/print_tool.h"
#include "store/columns.h"
#include "store/company_settings.h"
#include "store/session.h"
#include "tf_tusinbun.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

// A scope guard for a bulk run: while it lives, running_ is true and only the pause button is
// usable. Its destructor resets the progress bar and enables the other buttons again, however the
// scope is left.
class TfTyumonHistoryAutoPrint::Running {
public:
    explicit Running(TfTyumonHistoryAutoPrint &s) : s_(s)
    {
        s_.running_ = true;
        // stop_ is cleared so that a stop asked for in an earlier run does not end this one.
        s_.stop_ = false;
        s_.pause_->setEnabled(true);
        for (QPushButton *b : {s_.close_, s_.print_, s_.test_, s_.texts_})
            b->setEnabled(false);
    }
    ~Running()
    {
        s_.running_ = false;
        s_.progress_->reset();
        s_.pause_->setEnabled(false);
        for (QPushButton *b : {s_.close_, s_.print_, s_.test_, s_.texts_})
            b->setEnabled(true);
    }
    // The guard cannot be copied, so the buttons are restored exactly once.
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    TfTyumonHistoryAutoPrint &s_;
};

TfTyumonHistoryAutoPrint::TfTyumonHistoryAutoPrint(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfTyumonHistoryAutoPrint"));
    setWindowTitle(QStringLiteral("注文履歴自動印刷"));
    // By default each orderer is printed by HistoryPrint with that orderer's code.
    printOne = [](const QString &code) { return HistoryPrint(code); };
    orderers_ = new store::Dataset(store::Session::data(), this);
    orderers_->setObjectName(QStringLiteral("qryTTyumonSum"));

    auto *outer = new QVBoxLayout(this);
    auto *settings = new QHBoxLayout;
    from_ = new QLineEdit(this);
    to_ = new QLineEdit(this);
    for (QLineEdit *e : {from_, to_}) {
        e->setPlaceholderText(QStringLiteral("yyyy/mm/dd"));
        e->setMaximumWidth(120);
    }
    from_->setObjectName(QStringLiteral("集計期間1"));
    to_->setObjectName(QStringLiteral("集計期間2"));
    cover_ = new QCheckBox(QStringLiteral("表紙同時印刷"), this);
    settings->addWidget(new QLabel(QStringLiteral("履歴自動印刷期間"), this));
    settings->addWidget(from_);
    settings->addWidget(new QLabel(QStringLiteral("～"), this));
    settings->addWidget(to_);
    settings->addSpacing(20);
    settings->addWidget(cover_);
    settings->addStretch();
    outer->addLayout(settings);

    grid_ = new DataGrid(orderers_, this);
    grid_->setObjectName(QStringLiteral("GridTTyumonSum"));
    grid_->setColumns(store::DatasetModel::namedColumns({u"選択", u"得意先CODE", u"得意先名", u"最終注文日", u"期間注文合計"},
                                                        {u"期間注文合計"}));
    grid_->setTabKeyNavigation(false);
    outer->addWidget(grid_, 1);

    progress_ = new QProgressBar(this);
    progress_->setTextVisible(true);
    outer->addWidget(progress_);

    auto *buttons = new QHBoxLayout;
    texts_ = plainButton(QStringLiteral("通信文"), this);
    test_ = plainButton(QStringLiteral("ﾃｽﾄ印刷"), this);
    print_ = plainButton(QStringLiteral("印刷"), this);
    pause_ = plainButton(QStringLiteral("一時停止"), this);
    close_ = plainButton(QStringLiteral("閉じる"), this);
    pause_->setEnabled(false);
    buttons->addWidget(texts_);
    buttons->addWidget(test_);
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(pause_);
    buttons->addWidget(close_);
    outer->addLayout(buttons);
    resize(900, 600);

    connect(texts_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { messageTexts(); }); });
    connect(test_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { testPrint(); }); });
    connect(print_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { printAll(); }); });
    connect(pause_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { pause(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfTyumonHistoryAutoPrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows that Qt makes itself reload the settings and the list; window-system shows such
    // as restoring a minimised window leave them as they are.
    if (!event->spontaneous())
        runGuardedVoid([this] { activate(); });
}

void TfTyumonHistoryAutoPrint::activate()
{
    store::Database &db = store::Session::data();
    const HistoryPeriod p = HistoryPeriod::read(db);
    // An invalid stored date leaves its field blank.
    from_->setText(p.from.isValid() ? DateText(p.from) : QString());
    to_->setText(p.to.isValid() ? DateText(p.to) : QString());
    cover_->setChecked(store::systemFlag(db, store::col::system::historyWithCover));
    // Only orderers marked ○ are listed and printed, in the order shown.
    orderers_->open(QStringLiteral("SELECT * FROM TTYUMONSUM WHERE 選択='○' ORDER BY 期間注文合計 DESC"));
    print_->setFocus();
}

bool TfTyumonHistoryAutoPrint::saveSettings()
{
    const QDate from = historyDate(from_->text()), to = historyDate(to_->text());
    // A blank field passes this check. A field whose text historyDate cannot read is refused,
    // focus moves to it and nothing is written.
    for (const auto &[edit, date] : {std::pair{from_, from}, std::pair{to_, to}}) {
        if (!date.isValid() && !edit->text().trimmed().isEmpty()) {
            ShowError(QStringLiteral("日付が不正です"));
            edit->setFocus();
            return false;
        }
    }
    // The period and the cover box are written together.
    HistoryPeriod::write(store::Session::data(), from, to, cover_->isChecked());
    return true;
}

void TfTyumonHistoryAutoPrint::messageTexts()
{
    // The texts screen is opened in mode 1 and lives only for its modal run.
    TfTusinBun screen(this);
    screen.Run(1);   // the order histories' texts
}

bool TfTyumonHistoryAutoPrint::testPrint()
{
    if (!saveSettings())
        return false;
    // A closed or empty list has no current orderer to test.
    if (!orderers_->isOpen() || orderers_->isEmpty()) {
        ShowInfo(QStringLiteral("データがありません"));
        return false;
    }
    // The orderer on the current row is the one test-printed.
    const QString code = orderers_->field(QStringLiteral("得意先CODE")).asString();
    const QString name = orderers_->field(QStringLiteral("得意先名")).asString();
    if (!AskConfirm(name + QStringLiteral(" の注文履歴テスト印刷")))
        return false;
    return printOne(code);
}

int TfTyumonHistoryAutoPrint::printAll()
{
    // A second start during a run, or settings that fail to save, prints nothing and returns 0.
    if (running_ || !saveSettings())
        return 0;
    if (!AskConfirm(QStringLiteral("注文履歴の自動印刷を開始")))
        return 0;
    // The codes first: a history print re-reads the tables, the list must not move under us.
    QStringList codes;
    for (orderers_->first(); !orderers_->eof(); orderers_->next())
        codes << orderers_->field(QStringLiteral("得意先CODE")).asString();
    int printed = 0;
    bool closed = false;
    {
        const Running running(*this);
        // A printer not chosen or a job the disk refused is said once for the run, not per orderer.
        const PrintRun printRun;
        // The value is set to i+1 before each print, so with 3 orderers the bar reads 1, 2 and 3
        // as each one begins.
        progress_->setRange(0, int(codes.size()));
        progress_->setValue(0);
        for (int i = 0; i < codes.size(); ++i) {
            // The pause button and the closing question are answered between two orderers.
            QApplication::processEvents();
            if (stop_)
                break;
            progress_->setValue(i + 1);
            // The list follows the orderer being printed, counting records from 1 as the value i+1
            // does.
            orderers_->setRecNo(i + 1);
            // Only prints that report success are counted in the return value.
            if (printOne(codes[i]))
                ++printed;
        }
        // This is checked before Running restores the buttons. A dialog closed during the run,
        // which done allows after setting stop_, gets no final OK.
        closed = !isVisible();
    }
    if (!closed)
        ShowInfo(QStringLiteral("OK"));
    return printed;
}

void TfTyumonHistoryAutoPrint::pause()
{
    // Outside a run the button does nothing. Answering no to resuming sets stop_, which the loop
    // sees before the next orderer; yes carries on.
    if (!running_)
        return;
    if (!AskConfirm(QStringLiteral("印刷再開しますか いいえで中止します。")))
        stop_ = true;
}

void TfTyumonHistoryAutoPrint::done(int r)
{
    // During a run the close must be confirmed. A no keeps the dialog open and the run going, and
    // a yes stops the loop after the current orderer.
    if (running_) {
        if (!AskConfirm(QStringLiteral("印刷中です。終了しますか?")))
            return;
        stop_ = true;
    }
    runGuardedVoid([this] {
        // The settings are saved only when no run is going. A run already saved them when it
        // started.
        if (!running_)
            saveSettings();
    });
    // The orderer list is closed on every way out.
    orderers_->close();
    QDialog::done(r);
}

} // namespace minori
