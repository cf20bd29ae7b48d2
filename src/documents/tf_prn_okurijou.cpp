/*
 * Label screen on the shared picking screen. It lists order lines rather than slips, and it adds
 * the carrier, the shipping date, a planned-date filter, pick-all buttons and the CSV hand-off.
 * The carrier radios, the print-date box and the date field write straight into the LabelDispatch,
 * and checkDate() normalizes the date there before a run or an export. The planned-date combo and
 * its day field set the dispatch's filter and relist through the base's listMenu(), so the print
 * menu and the filter act together. Handed-over work comes as a slip number or a line key, and the
 * slip wins when both are set.
 */
#include "tf_prn_okurijou.h"

#include "common/data_grid.h"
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
// Button ids are the caption indices (0, 1, 2 …), so a checkedId() can be read as an index into
// the captions.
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

// Each entry gives a caption, a field name and a width; only the two count columns are
// right-aligned.
QList<store::DatasetModel::Column> lineColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    return {{QStringLiteral("選択"), QStringLiteral("選択"), 4},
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
            {QStringLiteral("印刷枚数"), QStringLiteral("印刷枚数"), 8, right}};
}
} // namespace

TfPrnOkurijou::TfPrnOkurijou(QWidget *parent)
    : TfPrnPicked(QStringLiteral("TfPrnOkurijou"), QStringLiteral("送り状　印刷"),
                  new LabelDispatch(store::Session::data()), QStringLiteral("GridDJumei"), lineColumns(), parent)
{
    // The dispatch was reparented to this dialog by the base constructor, which is why findChild
    // can recover it here.
    dispatch_ = findChild<LabelDispatch *>();
    gridWhenHandedOver_ = true;
    // The hand-off shares the dispatch, so it sees the same carrier, date and picks as a print
    // run.
    handoff_ = std::make_unique<LabelHandoff>(store::Session::data(), *dispatch_);
    handoff_->chooseSaveFile = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("CSV出力"), QDir::home().filePath(suggested),
                                            QStringLiteral("CSV (*.csv)"));
    };
    handoff_->chooseOpenFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("送り状番号取込"), QDir::homePath(),
                                            QStringLiteral("CSV (*.csv *.txt);;すべて (*)"));
    };

    // Which lines are listed also depends on their planned shipping date; the filter sits with
    // the menu, and is enabled and disabled with it.
    {
        // The base built the menu box's layout as a QHBoxLayout ending in a stretch, so the cast
        // holds and count()-1 inserts before that stretch.
        auto *l = static_cast<QHBoxLayout *>(menuBox()->layout());
        auto *caption = new QLabel(QStringLiteral("発送予定日"), menuBox());
        planned_ = new QComboBox(menuBox());
        planned_->setObjectName(QStringLiteral("ComboPlanned"));
        // The item order is read back as PlannedFilter values (int casts both ways), so it must
        // follow the enum's order.
        planned_->addItems({QStringLiteral("全て"), QStringLiteral("今日まで"), QStringLiteral("指定日")});
        planned_->setCurrentIndex(int(PlannedFilter::UpToToday));
        caption->setBuddy(planned_);
        plannedDay_ = new QLineEdit(menuBox());
        plannedDay_->setObjectName(QStringLiteral("EditPlannedDay"));
        plannedDay_->setMaxLength(10);
        // Sized to a full date text plus a 16 px margin for the frame.
        plannedDay_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 16);
        // Enabled only while 指定日 is chosen; see plannedChosen().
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
    // Greyed out during a run, like the menu, and reopened only when the run did not finish.
    addRunChoice(carrierBox_);
    // The top row holds the menu and the carrier side by side; the count moves to the date row.
    while (topRow_->count() > 1)
        delete topRow_->takeAt(1);
    // Only layout items were deleted above (the stretch and the count's item), so the count label
    // lives on and is re-added to the date row; the menu box stays at index 0.
    topRow_->addWidget(carrierBox_);

    auto *dateRow = new QHBoxLayout;
    printDate_ = new QCheckBox(QStringLiteral("発送日を印刷する"), this);
    // Starts from whatever date the dispatch already holds.
    date_ = new QLineEdit(dispatch_->dateText, this);
    date_->setObjectName(QStringLiteral("EditDate"));
    date_->setMaxLength(10);
    date_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 16);
    dateDrop_ = new QToolButton(this);
    dateDrop_->setText(QStringLiteral("▼"));
    dateDrop_->setFocusPolicy(Qt::NoFocus);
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
    dateRow->addWidget(countLabel());
    // Index 1 puts the date row between the top row and the list.
    outer_->insertLayout(1, dateRow);

    csv_ = plainButton(QStringLiteral("CSV出力"), this);
    csv_->setObjectName(QStringLiteral("ButtonCsv"));
    tracking_ = plainButton(QStringLiteral("送り状番号取込"), this);
    tracking_->setObjectName(QStringLiteral("ButtonTracking"));
    // The tracking import goes to the far left, before the row's stretch; CSV出力 sits just before
    // 閉じる, so after 印刷.
    buttonRow_->insertWidget(0, tracking_);
    buttonRow_->insertWidget(buttonRow_->indexOf(closeButton()), csv_);

    // A switch fires once for the old button (off) and once for the new one (on); only the latter
    // is stored.
    connect(carrier_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            dispatch_->carrier = id;
    });
    connect(printDate_, &QCheckBox::toggled, this, [this](bool on) { dispatch_->printDate = on; });
    // activated fires only on a user choice, so setCurrentIndex() in listOpening() does not
    // relist.
    connect(planned_, &QComboBox::activated, this, [this] { plannedChosen(); });
    connect(pickAll_, &QPushButton::clicked, this, [this] { pickAll(true); });
    connect(unpickAll_, &QPushButton::clicked, this, [this] { pickAll(false); });
    connect(dateDrop_, &QToolButton::clicked, this, [this] { pickDate(); });
    connect(csv_, &QPushButton::clicked, this, [this] { buttonCsvClick(); });
    connect(tracking_, &QPushButton::clicked, this, [this] { buttonTrackingClick(); });
    // Both fields check and normalize their text when focus leaves; see eventFilter().
    date_->installEventFilter(this);
    plannedDay_->installEventFilter(this);
    // Tab goes through the controls in the order they stand: the menu and its filter, the
    // carrier, the date, the selection buttons, the list and the buttons below it.
    QList<QWidget *> chain = {menuGroup()->buttons().last(), planned_, plannedDay_};
    for (QAbstractButton *b : carrier_->buttons())
        chain << b;
    chain << date_ << printDate_ << pickAll_ << unpickAll_ << grid() << okButton() << csv_ << closeButton()
          << tracking_;
    // Each pair sets one hop, so the chain follows the list order exactly, from the menu's last
    // radio to the tracking button.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// The key makes handedOver() true, so showing the screen picks that line instead of listing
// everything.
void TfPrnOkurijou::runForLine(const QString &key)
{
    lineKey = key;
    exec();
}

// A carrier id with no button leaves the current choice, and prepareOpening() then keeps or
// defaults it. The date is also checked again by beforeRun(): a text that does not parse stops at
// the error and leaves the screen open.
void TfPrnOkurijou::printAll(const QString &slip, bool printDate, int carrier, const QString &date)
{
    slipNo = slip;
    printDate_->setChecked(printDate);
    date_->setText(date);
    dispatch_->dateText = date;
    // button() returns null for an id that has no radio, so an unknown carrier is skipped rather
    // than dereferenced.
    if (QAbstractButton *b = carrier_->button(carrier))
        b->setChecked(true);
    // Shown first (which picks the slip's lines), then printed at once.
    QTimer::singleShot(0, this, [this] { buttonOkClick(); });
    exec();
}

// Runs on every opening; a carrier already checked (by printAll() or an earlier opening) is kept.
void TfPrnOkurijou::prepareOpening()
{
    if (carrier_->checkedId() < 0)
        if (QAbstractButton *b = carrier_->button(store::defaultCarrier(store::Session::data())))
            b->setChecked(true);
    // The company default may name no radio here, in which case Takkyubin is used.
    if (carrier_->checkedId() < 0)
        carrier_->button(Takkyubin)->setChecked(true);
    // Set directly because a button already checked emits no toggle.
    dispatch_->carrier = carrier_->checkedId();
}

// Overrides the base test so that a line key also counts as handed over.
bool TfPrnOkurijou::handedOver() const { return !slipNo.isEmpty() || !lineKey.isEmpty(); }

void TfPrnOkurijou::pickHandedOver()
{
    if (!slipNo.isEmpty())
        dispatch_->preselectSlip(slipNo);
    else
        dispatch_->preselectLine(lineKey);
    // Both are cleared so that the next opening, say from the main window, lists normally.
    slipNo.clear();
    lineKey.clear();
}

// Replaces the base listing to reset the filter first. The combo change does not relist, and today
// is taken fresh for each opening.
void TfPrnOkurijou::listOpening()
{
    // Each opening starts from the lines due up to today, overdue ones included.
    planned_->setCurrentIndex(int(PlannedFilter::UpToToday));
    plannedDay_->setEnabled(false);
    dispatch_->plannedFilter = PlannedFilter::UpToToday;
    dispatch_->today = QDate::currentDate();
    dispatch_->listFor(LabelMenu::Print);
}

// For 指定日 an unparsable day is replaced by today and selected, so the user's typing overwrites it.
// The other choices disable the day field and list at once.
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

// Shared by the combo, Enter in the day field and leaving that field.
void TfPrnOkurijou::listPlanned()
{
    // std::max maps -1 (no current item) to the first filter.
    const auto filter = static_cast<PlannedFilter>(std::max(0, planned_->currentIndex()));
    if (filter == PlannedFilter::OnDay) {
        const QDate day = parseLabelDate(plannedDay_->text());
        // A bad day lists nothing and leaves the dispatch's filter and day as they were.
        if (!day.isValid()) {
            ShowError(QStringLiteral("日付が不正です"));
            plannedDay_->setFocus();
            return;
        }
        // The typed text is rewritten in DateText's form, so the field always shows the day
        // actually listed.
        plannedDay_->setText(DateText(day));
        dispatch_->plannedDay = day;
    }
    dispatch_->plannedFilter = filter;
    dispatch_->today = QDate::currentDate();
    // Lists under the print menu chosen now, with the exceptions reported there.
    listMenu();
}

void TfPrnOkurijou::pickAll(bool pick)
{
    try {
        dispatch_->pickAll(pick);
        // The count is refreshed only when the whole pick succeeded.
        refreshCount();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

// The field's check before a run or an export, and on leaving it. On success the dispatch and the
// field both hold the yyyy/MM/dd form of the typed text.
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
    // An unparsable text gives an invalid QDate as the preset.
    dlg.setPreset(parseLabelDate(date_->text()));
    if (dlg.exec() == QDialog::Accepted) {
        date_->setText(dlg.dateText());
        // The dialog's text is taken as it is, without checkDate().
        dispatch_->dateText = dlg.dateText();
    }
}

void TfPrnOkurijou::buttonCsvClick()
{
    // Also stores the normalized date, so the export works on the date the field shows.
    if (!checkDate())
        return;
    LabelHandoff::ExportResult r;
    try {
        r = handoff_->exportPicked();
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    // Refreshed even when nothing was marked, since the export may have changed the picks.
    refreshCount();
    // Handed over counts as printed: from a slip the screen closes as after printing.
    if (r.status == LabelHandoff::ExportResult::Marked && !openedFromMainWindow())
        accept();
}

// Errors are shown and the count is left as it was.
void TfPrnOkurijou::buttonTrackingClick()
{
    try {
        handoff_->importNumbers();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

// The day field and the date field only; everything else goes on to the base's grid keys.
bool TfPrnOkurijou::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == plannedDay_ && event->type() == QEvent::KeyPress && plannedDay_->isEnabled()) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            listPlanned();   // Enter lists the day typed, and the user stays in the field
            // Returning true stops the key here, so it neither reaches the field nor presses a
            // dialog button.
            return true;
        }
    }
    // isVisible() skips focus losses while the dialog is being hidden.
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
    return TfPrnPicked::eventFilter(watched, event);
}

} // namespace minori
