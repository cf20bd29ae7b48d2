#include "tf_prn_okurijou.h"

#include "common/data_grid.h"
#include "common/pick_keys.h"
#include "common/input_date.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "common/common_routines.h"
#include "common/plain_button.h"
#include "store/company_settings.h"
#include "store/session.h"
#include "store/sql_error.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace minori {

namespace {
QButtonGroup *radios(QGroupBox *box, const QStringList &captions, QObject *owner)
{
    auto *group = new QButtonGroup(owner);
    auto *l = new QHBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = new QRadioButton(captions[i], box);
        group->addButton(r, i);
        l->addWidget(r);
    }
    l->addStretch();
    return group;
}
} // namespace

TfPrnOkurijou::TfPrnOkurijou(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfPrnOkurijou"));
    setWindowTitle(QStringLiteral("送り状　印刷"));
    dispatch_ = new LabelDispatch(store::Session::data(), this);
    handoff_ = std::make_unique<LabelHandoff>(store::Session::data(), *dispatch_);
    handoff_->chooseSaveFile = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("CSV出力"), QDir::home().filePath(suggested),
                                            QStringLiteral("CSV (*.csv)"));
    };
    handoff_->chooseOpenFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("送り状番号取込"), QDir::homePath(),
                                            QStringLiteral("CSV (*.csv *.txt);;すべて (*)"));
    };

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    menuBox_ = new QGroupBox(QStringLiteral("印刷メニュー"), this);
    menu_ = radios(menuBox_, {QStringLiteral("印刷"), QStringLiteral("再印刷"), QStringLiteral("印刷済化")}, this);
    // Which lines are listed also depends on their planned shipping date; the filter sits with
    // the menu, and is enabled and disabled with it.
    {
        auto *l = static_cast<QHBoxLayout *>(menuBox_->layout());
        auto *caption = new QLabel(QStringLiteral("発送予定日"), menuBox_);
        planned_ = new QComboBox(menuBox_);
        planned_->setObjectName(QStringLiteral("ComboPlanned"));
        planned_->addItems({QStringLiteral("全て"), QStringLiteral("今日まで"), QStringLiteral("指定日")});
        planned_->setCurrentIndex(int(PlannedFilter::UpToToday));
        caption->setBuddy(planned_);
        plannedDay_ = new QLineEdit(menuBox_);
        plannedDay_->setObjectName(QStringLiteral("EditPlannedDay"));
        plannedDay_->setMaxLength(10);
        plannedDay_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 16);
        plannedDay_->setEnabled(false);
        l->insertWidget(l->count() - 1, caption);
        l->insertWidget(l->count() - 1, planned_);
        l->insertWidget(l->count() - 1, plannedDay_);
    }
    carrierBox_ = new QGroupBox(QStringLiteral("宅配便選択"), this);
    carrier_ = radios(carrierBox_,
                      {QStringLiteral("宅急便"), QStringLiteral("佐川急便"), QStringLiteral("ペリカン便"),
                       QStringLiteral("ゆうパック"), QStringLiteral("ヤマト便")},
                      this);
    top->addWidget(menuBox_);
    top->addWidget(carrierBox_);
    outer->addLayout(top);

    auto *dateRow = new QHBoxLayout;
    printDate_ = new QCheckBox(QStringLiteral("発送日を印刷する"), this);
    date_ = new QLineEdit(dispatch_->dateText, this);
    date_->setObjectName(QStringLiteral("EditDate"));
    date_->setMaxLength(10);
    date_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 16);
    dateDrop_ = new QToolButton(this);
    dateDrop_->setText(QStringLiteral("▼"));
    dateDrop_->setFocusPolicy(Qt::NoFocus);
    count_ = new QLabel(this);
    dateRow->addWidget(new QLabel(QStringLiteral("発送日"), this));
    dateRow->addWidget(date_);
    dateRow->addWidget(dateDrop_);
    dateRow->addWidget(printDate_);
    dateRow->addStretch();
    pickAll_ = plainButton(QStringLiteral("全選択"), this);
    pickAll_->setObjectName(QStringLiteral("ButtonPickAll"));
    unpickAll_ = plainButton(QStringLiteral("全解除"), this);
    unpickAll_->setObjectName(QStringLiteral("ButtonUnpickAll"));
    dateRow->addWidget(pickAll_);
    dateRow->addWidget(unpickAll_);
    dateRow->addWidget(count_);
    outer->addLayout(dateRow);

    grid_ = new DataGrid(&dispatch_->lines(), this);
    grid_->setObjectName(QStringLiteral("GridDJumei"));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    grid_->setColumns({{QStringLiteral("選択"), QStringLiteral("選択"), 4},
                       {QStringLiteral("印刷"), QStringLiteral("印刷"), 4},
                       {QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
                       {QStringLiteral("行No"), QStringLiteral("行No"), 4},
                       {QStringLiteral("得意先CODE"), QStringLiteral("得意先CODE"), 10},
                       {QStringLiteral("得意先名"), QStringLiteral("得意先名"), 20},
                       {QStringLiteral("送元CODE"), QStringLiteral("送元CODE"), 8},
                       {QStringLiteral("送元名"), QStringLiteral("送元名"), 20},
                       {QStringLiteral("送先CODE"), QStringLiteral("送先CODE"), 8},
                       {QStringLiteral("発送先名"), QStringLiteral("発送先名"), 20},
                       {QStringLiteral("発送日"), QStringLiteral("発送日"), 10},
                       {QStringLiteral("発送予定日"), QStringLiteral("発送予定日"), 10},
                       {QStringLiteral("品名"), QStringLiteral("品名"), 20},
                       {QStringLiteral("数量"), QStringLiteral("数量"), 4, right},
                       {QStringLiteral("印刷枚数"), QStringLiteral("印刷枚数"), 8, right}});
    outer->addWidget(grid_, 1);
    // Tab leaves the list for the buttons below it; the arrows move within it.
    grid_->setTabKeyNavigation(false);

    auto *buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("印刷"), this);
    ok_->setObjectName(QStringLiteral("ButtonOk"));
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    csv_ = new QPushButton(QStringLiteral("CSV出力"), this);
    csv_->setObjectName(QStringLiteral("ButtonCsv"));
    tracking_ = new QPushButton(QStringLiteral("送り状番号取込"), this);
    tracking_->setObjectName(QStringLiteral("ButtonTracking"));
    ok_->setAutoDefault(false);
    close_->setAutoDefault(false);
    csv_->setAutoDefault(false);
    tracking_->setAutoDefault(false);
    buttons->addWidget(tracking_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(csv_);
    buttons->addWidget(close_);
    outer->addLayout(buttons);
    resize(1000, 600);

    connect(menu_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on && !listing_)
            menuChanged();
    });
    connect(carrier_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            dispatch_->carrier = id;
    });
    connect(printDate_, &QCheckBox::toggled, this, [this](bool on) { dispatch_->printDate = on; });
    connect(planned_, &QComboBox::activated, this, [this] { plannedChosen(); });
    connect(pickAll_, &QPushButton::clicked, this, [this] { pickAll(true); });
    connect(unpickAll_, &QPushButton::clicked, this, [this] { pickAll(false); });
    connect(dateDrop_, &QToolButton::clicked, this, [this] { pickDate(); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { togglePick(); });
    connect(ok_, &QPushButton::clicked, this, [this] { buttonOkClick(); });
    connect(csv_, &QPushButton::clicked, this, [this] { buttonCsvClick(); });
    connect(tracking_, &QPushButton::clicked, this, [this] { buttonTrackingClick(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    grid_->installEventFilter(this);
    date_->installEventFilter(this);
    plannedDay_->installEventFilter(this);
    // Tab goes through the controls in the order they stand: the menu and its filter, the
    // carrier, the date, the selection buttons, the list and the buttons below it.
    setTabOrder(planned_, plannedDay_);
    setTabOrder(printDate_, pickAll_);
    setTabOrder(pickAll_, unpickAll_);
    setTabOrder(unpickAll_, grid_);
}

void TfPrnOkurijou::runFromMainWindow()
{
    fromMain_ = true;
    exec();
}

void TfPrnOkurijou::runForSlip(const QString &slip)
{
    slipNo = slip;
    exec();
}

void TfPrnOkurijou::runForLine(const QString &key)
{
    lineKey = key;
    exec();
}

void TfPrnOkurijou::printAll(const QString &slip, bool printDate, int carrier, const QString &date)
{
    slipNo = slip;
    printDate_->setChecked(printDate);
    date_->setText(date);
    dispatch_->dateText = date;
    if (QAbstractButton *b = carrier_->button(carrier))
        b->setChecked(true);
    // Shown first (which picks the slip's lines), then printed at once.
    QTimer::singleShot(0, this, [this] { buttonOkClick(); });
    exec();
}

LabelMenu TfPrnOkurijou::menu() const { return static_cast<LabelMenu>(std::max(0, menu_->checkedId())); }

void TfPrnOkurijou::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ApplyMaximizeSetting(this);
    activate();
}

void TfPrnOkurijou::activate()
{
    try {
        if (carrier_->checkedId() < 0)
            if (QAbstractButton *b = carrier_->button(store::defaultCarrier(store::Session::data())))
                b->setChecked(true);
        if (carrier_->checkedId() < 0)
            carrier_->button(Takkyubin)->setChecked(true);
        dispatch_->carrier = carrier_->checkedId();
        listing_ = true;
        menu_->button(static_cast<int>(LabelMenu::Print))->setChecked(true);
        listing_ = false;
        grid_->setEnabled(true);
        carrierBox_->setEnabled(true);
        if (slipNo.isEmpty() && lineKey.isEmpty()) {
            menuBox_->setEnabled(true);
            // Each opening starts from the lines due up to today, overdue ones included.
            planned_->setCurrentIndex(int(PlannedFilter::UpToToday));
            plannedDay_->setEnabled(false);
            dispatch_->plannedFilter = PlannedFilter::UpToToday;
            dispatch_->today = QDate::currentDate();
            dispatch_->listFor(LabelMenu::Print);
        } else {
            menuBox_->setEnabled(false);
            if (!slipNo.isEmpty())
                dispatch_->preselectSlip(slipNo);
            else
                dispatch_->preselectLine(lineKey);
            slipNo.clear();
            lineKey.clear();
        }
        refreshCount();
    } catch (const std::exception &e) {
        ShowException(e);
    }
    ok_->setFocus();
}

void TfPrnOkurijou::menuChanged()
{
    try {
        dispatch_->listFor(menu());
        refreshCount();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfPrnOkurijou::plannedChosen()
{
    const bool onDay = planned_->currentIndex() == int(PlannedFilter::OnDay);
    plannedDay_->setEnabled(onDay);
    if (onDay) {
        // The day is typed next; today's lines are listed meanwhile.
        if (!parseLabelDate(plannedDay_->text()).isValid())
            plannedDay_->setText(DateText(QDate::currentDate()));
        plannedDay_->setFocus();
        plannedDay_->selectAll();
    }
    listPlanned();
}

void TfPrnOkurijou::listPlanned()
{
    const auto filter = static_cast<PlannedFilter>(std::max(0, planned_->currentIndex()));
    if (filter == PlannedFilter::OnDay) {
        const QDate day = parseLabelDate(plannedDay_->text());
        if (!day.isValid()) {
            ShowError(QStringLiteral("日付が不正です"));
            plannedDay_->setFocus();
            return;
        }
        plannedDay_->setText(DateText(day));
        dispatch_->plannedDay = day;
    }
    dispatch_->plannedFilter = filter;
    dispatch_->today = QDate::currentDate();
    menuChanged();
}

void TfPrnOkurijou::pickAll(bool pick)
{
    try {
        dispatch_->pickAll(pick);
        refreshCount();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfPrnOkurijou::refreshCount()
{
    count_->setText(QStringLiteral("選択件数=%1").arg(dispatch_->pickedCount()));
}

void TfPrnOkurijou::togglePick()
{
    try {
        if (dispatch_->togglePick())
            count_->setText(QStringLiteral("選択件数=%1").arg(dispatch_->picked()));
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

bool TfPrnOkurijou::checkDate()
{
    if (!parseLabelDate(date_->text()).isValid()) {
        ShowError(QStringLiteral("日付が不正です"));
        date_->setFocus();
        return false;
    }
    dispatch_->dateText = parseLabelDate(date_->text()).toString(QStringLiteral("yyyy/MM/dd"));
    date_->setText(dispatch_->dateText);
    return true;
}

void TfPrnOkurijou::pickDate()
{
    TfInputDate dlg(this);
    dlg.setPreset(parseLabelDate(date_->text()));
    if (dlg.exec() == QDialog::Accepted) {
        date_->setText(dlg.dateText());
        dispatch_->dateText = dlg.dateText();
    }
}

void TfPrnOkurijou::buttonOkClick()
{
    if (!checkDate())
        return;
    const LabelMenu m = menu();
    const bool menuOn = menuBox_->isEnabled(), carrierOn = carrierBox_->isEnabled();
    menuBox_->setEnabled(false);
    carrierBox_->setEnabled(false);
    grid_->setEnabled(false);
    LabelDispatch::Result r;
    try {
        r = dispatch_->run(m);
    } catch (const std::exception &e) {
        ShowException(e);
        r.status = LabelDispatch::Result::Stopped;
    }
    grid_->setEnabled(true);
    if (r.status != LabelDispatch::Result::Done) {
        // Nothing picked, cancelled, or stopped by a job that did not go out (told once, no
        // "OK"): the user may fix the cause, change the menu or the carrier and print the rest.
        menuBox_->setEnabled(menuOn);
        carrierBox_->setEnabled(carrierOn);
        if (r.status == LabelDispatch::Result::Stopped)
            refreshCount();
        return;
    }
    refreshCount();
    if (m == LabelMenu::MarkPrinted) {
        ShowInfo(QStringLiteral("印刷済化OK"));
        accept();
        return;
    }
    if (fromMain_)
        ShowInfo(QStringLiteral("OK\r印刷不良があれば再度選択して印刷できます"));
    else
        accept();
}

void TfPrnOkurijou::buttonCsvClick()
{
    if (!checkDate())
        return;
    LabelHandoff::ExportResult r;
    try {
        r = handoff_->exportPicked();
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    refreshCount();
    // Handed over counts as printed: from a slip the screen closes as after printing.
    if (r.status == LabelHandoff::ExportResult::Marked && !fromMain_)
        accept();
}

void TfPrnOkurijou::buttonTrackingClick()
{
    try {
        handoff_->importNumbers();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfPrnOkurijou::done(int r)
{
    fromMain_ = false;
    dispatch_->lines().close();
    QDialog::done(r);
}

bool TfPrnOkurijou::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        HandlePickKey(static_cast<QKeyEvent *>(event), dispatch_->lines(), [this] { togglePick(); }))
        return true;
    if (watched == plannedDay_ && event->type() == QEvent::KeyPress && plannedDay_->isEnabled()) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            listPlanned();   // Enter lists the day typed, and the user stays in the field
            return true;
        }
    }
    if (watched == plannedDay_ && event->type() == QEvent::FocusOut && isVisible() && plannedDay_->isEnabled()) {
        // Leaving another day lists its lines; a text that is not a date brings the user back.
        const QDate day = parseLabelDate(plannedDay_->text());
        if (!day.isValid())
            QTimer::singleShot(0, this, [this] { listPlanned(); });
        else if (day != dispatch_->plannedDay || dispatch_->plannedFilter != PlannedFilter::OnDay)
            listPlanned();
    }
    if (watched == date_ && event->type() == QEvent::FocusOut && isVisible()) {
        // Leaving the field with a text that is not a date brings the user back to it.
        if (!parseLabelDate(date_->text()).isValid())
            QTimer::singleShot(0, this, [this] { checkDate(); });
        else
            checkDate();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace minori
