/*
 * A dialog that prints every document for one slip: labels, then the transfer form, then the
 * statement, each behind its own checkbox. Run stores the slip and calls exec. The show that exec
 * triggers passes the slip to activate, which checks every document, selects the default carrier,
 * sets today's dates and lists the message texts of dtusinbun. The text in use is the one whose 選択
 * holds ○. print validates the date only when labels are wanted, then calls the steps callbacks
 * set in the constructor, each of which opens the matching single-document screen, and accepts.
 */
#include "tf_prn_auto.h"

#include "carrier_layouts.h"
#include "common/common_routines.h"
#include "common/data_grid.h"
#include "common/input_date.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "label_dispatch.h"
#include "meisai_print.h"
#include "store/company_settings.h"
#include "store/session.h"
#include "tf_prn_furikomi.h"
#include "tf_prn_okurijou.h"
#include "tf_tusinbun.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// The mark in dtusinbun.選択 for the message text in use: chooseText writes it and listTexts
// positions the grid on it.
const QString kMaru = QStringLiteral("○");
} // namespace

TfPrnAuto::TfPrnAuto(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfPrnAuto"));
    setWindowTitle(QStringLiteral("全印刷"));
    // print reaches the three documents only through these callables. Each step builds its screen
    // on the stack, so the screen exists only for that one call.
    steps.labels = [](QWidget *p, const QString &slip, bool printDate, int carrier, const QString &date) {
        TfPrnOkurijou screen(p);
        screen.printAll(slip, printDate, carrier, date);
    };
    steps.transferForm = [](QWidget *p, const QString &slip, const QString &billingDate) {
        TfPrnFurikomi screen(p);
        screen.printAll(slip, billingDate);
    };
    // The statement step returns MeisaiPrint's result, which print ignores.
    steps.statement = [](const QString &slip) { return MeisaiPrint(slip, true); };
    // Reads the session database; listTexts opens it and done closes it.
    texts_ = new store::Dataset(store::Session::data(), this);
    texts_->setObjectName(QStringLiteral("qryDTusinBun"));

    auto *outer = new QVBoxLayout(this);
    // Labels.
    labels_ = new QCheckBox(QStringLiteral("送状を印刷"), this);
    outer->addWidget(labels_);
    labelsPanel_ = new QGroupBox(QStringLiteral("送状種別"), this);
    auto *lp = new QVBoxLayout(labelsPanel_);
    auto *carriers = new QHBoxLayout;
    carrier_ = new QButtonGroup(this);
    // The button ids are the carrier constants, so checkedId passes the chosen carrier straight to
    // the labels step, and activate can look up the default carrier by id.
    const QList<QPair<int, QString>> kinds{{Takkyubin, QStringLiteral("宅急便")},
                                           {Sagawa, QStringLiteral("佐川急便")},
                                           {Pelican, QStringLiteral("ペリカン便")},
                                           {YuPack, QStringLiteral("ゆうパック")},
                                           {YamatoBin, QStringLiteral("ヤマト便")}};
    for (const auto &[id, caption] : kinds) {
        auto *b = new QRadioButton(caption, labelsPanel_);
        carrier_->addButton(b, id);
        carriers->addWidget(b);
    }
    carriers->addStretch();
    lp->addLayout(carriers);
    auto *dateRow = new QHBoxLayout;
    date_ = new QLineEdit(labelsPanel_);
    date_->setObjectName(QStringLiteral("発送日"));
    date_->setMaximumWidth(120);
    auto *drop = new QToolButton(labelsPanel_);
    drop->setArrowType(Qt::DownArrow);
    drop->setToolTip(QStringLiteral("日付入力 (F4)"));
    drop->setFocusPolicy(Qt::NoFocus);
    printDate_ = new QCheckBox(QStringLiteral("発送日を印刷する"), labelsPanel_);
    dateRow->addWidget(new QLabel(QStringLiteral("発送日"), labelsPanel_));
    dateRow->addWidget(date_);
    dateRow->addWidget(drop);
    dateRow->addWidget(printDate_);
    dateRow->addStretch();
    lp->addLayout(dateRow);
    outer->addWidget(labelsPanel_);
    // Transfer form: the billing date is today, not shown.
    transfer_ = new QCheckBox(QStringLiteral("振込用紙を印刷する"), this);
    outer->addWidget(transfer_);
    // Statement and its message text.
    statement_ = new QCheckBox(QStringLiteral("明細を印刷"), this);
    outer->addWidget(statement_);
    statementPanel_ = new QGroupBox(QStringLiteral("通信文"), this);
    auto *sp = new QVBoxLayout(statementPanel_);
    grid_ = new DataGrid(texts_, statementPanel_);
    grid_->setObjectName(QStringLiteral("GridDTusinBun"));
    grid_->setColumns(store::DatasetModel::namedColumns({u"文番号", u"選択", u"タイトル"}, {u"文番号"}));
    grid_->setTabKeyNavigation(false);
    sp->addWidget(grid_, 1);
    auto *textButtons = new QHBoxLayout;
    choose_ = plainButton(QStringLiteral("選択"), statementPanel_);
    release_ = plainButton(QStringLiteral("解除"), statementPanel_);
    create_ = plainButton(QStringLiteral("作成"), statementPanel_);
    textButtons->addWidget(choose_);
    textButtons->addWidget(release_);
    textButtons->addWidget(create_);
    textButtons->addStretch();
    sp->addLayout(textButtons);
    outer->addWidget(statementPanel_, 1);

    auto *buttons = new QHBoxLayout;
    print_ = plainButton(QStringLiteral("印刷"), this);
    print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print_->setToolTip(QStringLiteral("印刷 (Ctrl+P)"));
    close_ = plainButton(QStringLiteral("閉じる"), this);
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    outer->addLayout(buttons);
    resize(640, 560);

    // Each panel follows its checkbox: unchecking hides the panel, while print reads only the
    // checkboxes.
    connect(labels_, &QCheckBox::toggled, labelsPanel_, &QWidget::setVisible);
    connect(statement_, &QCheckBox::toggled, statementPanel_, &QWidget::setVisible);
    connect(drop, &QToolButton::clicked, this, [this] { runGuardedVoid([this] { pickDate(); }); });
    connect(choose_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { chooseText(); }); });
    connect(release_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { releaseText(); }); });
    connect(create_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { createText(); }); });
    // Activating a grid row chooses that text, exactly as the 選択 button does.
    connect(grid_, &DataGrid::activatedRow, this, [this](int) { runGuardedVoid([this] { chooseText(); }); });
    connect(print_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { print(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Lets eventFilter open the date picker on F4 or Alt+Down and check the date when the field
    // loses focus.
    date_->installEventFilter(this);
}

// The slip is stored before exec because activate runs from showEvent, which happens inside exec.
void TfPrnAuto::Run(const QString &slipNo)
{
    handed_ = slipNo;
    exec();
}

void TfPrnAuto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show sent by the window system, such as a restore, keeps the user's choices; only the show
    // that exec itself causes resets them.
    if (event->spontaneous())
        return;
    const QString slip = handed_;
    // Cleared once taken, so the handed slip is used by a single show.
    handed_.clear();
    runGuardedVoid([this, slip] { activate(slip); });
}

void TfPrnAuto::activate(const QString &slipNo)
{
    slip_ = slipNo;
    // setVisible is called directly as well, because toggled fires only on a change, and a box
    // that was already checked would leave its hidden panel hidden.
    for (QCheckBox *b : {labels_, transfer_, statement_})
        b->setChecked(true);
    labelsPanel_->setVisible(true);
    statementPanel_->setVisible(true);
    // A stored default with no matching button falls back to Takkyubin; without this, button()
    // would return null for the setChecked call below.
    int carrier = store::defaultCarrier(store::Session::data());
    if (!carrier_->button(carrier))
        carrier = Takkyubin;
    carrier_->button(carrier)->setChecked(true);
    // The shipping date can be edited; the billing date is fixed to today when the dialog opens
    // and is never shown.
    date_->setText(DateText(QDate::currentDate()));
    billingDate_ = DateText(QDate::currentDate());
    listTexts();
    print_->setFocus();
}

void TfPrnAuto::listTexts()
{
    texts_->open(QStringLiteral("SELECT * FROM dtusinbun ORDER BY 文番号"));
    texts_->locateExact(QStringLiteral("選択"), kMaru);
}

void TfPrnAuto::chooseText()
{
    if (!texts_->isOpen() || texts_->isEmpty()) {
        ShowInfo(QStringLiteral("通信文がありません"));
        return;
    }
    const QString title = texts_->field(QStringLiteral("タイトル")).asString();
    if (!AskConfirm(QStringLiteral("%1 を通信文にします").arg(title)))
        return;
    // The row number is saved because refresh may move the cursor; the cursor is restored by
    // position, not by 文番号.
    const int row = texts_->recNo();
    store::Database &db = texts_->database();
    store::Transaction tx(db);
    // Within one transaction every mark is cleared, then only the current text's 文番号 gets ○, so
    // the texts never show a mix of old and new choices.
    db.exec(QStringLiteral("UPDATE dtusinbun SET 選択=''"));
    db.exec(QStringLiteral("UPDATE dtusinbun SET 選択=? WHERE 文番号=?"), {kMaru, texts_->field(QStringLiteral("文番号")).value()});
    tx.commit();
    texts_->refresh();
    texts_->setRecNo(row);
}

void TfPrnAuto::releaseText()
{
    if (!AskConfirm(QStringLiteral("通信文の印刷を解除します")))
        return;
    // When the list is closed no cursor position exists, so the database is still cleared but
    // there is nothing to refresh.
    const int row = texts_->isOpen() ? texts_->recNo() : 0;
    texts_->database().exec(QStringLiteral("UPDATE dtusinbun SET 選択=''"));
    if (texts_->isOpen()) {
        texts_->refresh();
        texts_->setRecNo(row);
    }
}

void TfPrnAuto::createText()
{
    {
        // The braces destroy the editor screen before the list is read again, so newly made texts
        // appear.
        TfTusinBun screen(this);
        screen.Run(0);   // the statements' texts
    }
    listTexts();
}

bool TfPrnAuto::checkDate()
{
    // An invalid date is reported and focus goes back to the field. A valid one is rewritten in
    // DateText form, so the labels step always receives normalized text.
    const QDate d = parseLabelDate(date_->text());
    if (!d.isValid()) {
        ShowError(QStringLiteral("日付が不正です"));
        date_->setFocus();
        return false;
    }
    date_->setText(DateText(d));
    return true;
}

void TfPrnAuto::pickDate()
{
    TfInputDate dlg(this);
    dlg.setPreset(parseLabelDate(date_->text()));
    if (dlg.exec() == QDialog::Accepted)
        date_->setText(dlg.dateText());
}

bool TfPrnAuto::print()
{
    // The date is checked only when labels will be printed; a bad date stops the dialog before any
    // document is printed.
    if (labels_->isChecked() && !checkDate())
        return false;
    if (labels_->isChecked())
        steps.labels(this, slip_, printDate_->isChecked(), carrier_->checkedId(), date_->text());
    if (transfer_->isChecked())
        steps.transferForm(this, slip_, billingDate_);
    if (statement_->isChecked())
        steps.statement(slip_);
    // Accepting closes the dialog only after all three steps have returned; the handler ignores
    // the result.
    accept();
    return true;
}

// Closes texts_ whether the dialog is accepted (after print) or rejected (the 閉じる button).
void TfPrnAuto::done(int r)
{
    texts_->close();
    QDialog::done(r);
}

bool TfPrnAuto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == date_) {
        // The check on focus-out runs only when labels are to be printed, the dialog is visible,
        // and the field is non-empty and unparseable; an empty field is left to the check in
        // print.
        if (event->type() == QEvent::FocusOut && labels_->isChecked() && isVisible() && !date_->text().isEmpty() &&
            !parseLabelDate(date_->text()).isValid()) {
            runGuardedVoid([this] { checkDate(); });
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
                runGuardedVoid([this] { pickDate(); });
                // Returning true consumes the key, so the line edit does not also act on it.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace minori
