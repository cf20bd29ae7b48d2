/*
 * Shows the dates on which regular purchases fall, with a head count for each, then the customers
 * of the chosen date (or every customer with such a date), the chosen customer's memo and that
 * customer's slips. Refresh reloads the dates and customers from chosen_, and showCustomer then
 * reloads the memo and slips. refreshing_ makes the customers dataset's currentChanged signal do
 * nothing while datasets are reopened, so the slips load once at the end. The date commands change
 * chosen_ and call Refresh. The slip commands set request fields on the slip screen, Run it, and
 * then reload the slips. chosen_ is read from the system settings in the constructor and written
 * back in done().
 */
#include "tf_teiki.h"

#include "common/common_routines.h"
#include "common/input_date.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "masters/tf_mtokui.h"
#include "store/company_settings.h"
#include "store/session.h"
#include "tf_djuden.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
// The system column that carries the last chosen date from one run to the next; the constructor
// reads it and done() writes it.
constexpr store::SystemColumn kSetting = store::col::system::regularCheckDate;

// Puts a caption label above content; the content gets stretch 1, so it takes all the height the
// caption does not need.
QWidget *titled(QWidget *parent, const QString &caption, QWidget *content)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(caption, w));
    v->addWidget(content, 1);
    return w;
}

// Only the first 10 characters are read, so a stored value with a time after the date still
// parses; dashed text is tried first, then slashed. Any other text gives an invalid QDate, which
// this screen treats as no date chosen.
QDate storedDate(const QVariant &v)
{
    const QString text = v.toString().left(10);
    QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    return d;
}
} // namespace

// The three datasets share the session database and are children of the dialog, so they are
// deleted with it.
TfTeiki::TfTeiki(QWidget *parent)
    : QDialog(parent), qryDates_(new store::Dataset(store::Session::data(), this)),
      qryMTokui_(new store::Dataset(store::Session::data(), this)),
      qryDJuden_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfTeiki"));
    setWindowTitle(QStringLiteral("定期購入者"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryDates_->setObjectName(QStringLiteral("qryTeikiDate"));
    qryMTokui_->setObjectName(QStringLiteral("qryMTokui"));
    qryDJuden_->setObjectName(QStringLiteral("qryDJuden"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("指定日"), this));
    dateField_ = new QLineEdit(this);
    dateField_->setObjectName(QStringLiteral("EditShiteibi"));
    dateField_->setReadOnly(true);
    dateField_->setProperty("alwaysReadOnly", true);
    dateField_->setFocusPolicy(Qt::NoFocus);
    dateField_->setMaximumWidth(120);
    bar->addWidget(dateField_);
    // Each call makes a button, appends it to the bar and connects its click to the given command,
    // so the order of the calls is the left-to-right order on screen. The captions are also the
    // keys that button() looks up.
    auto add = [this, bar](const char16_t *caption, void (TfTeiki::*f)()) {
        QPushButton *b = plainButton(QString::fromUtf16(caption), this);
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, f);
    };
    add(u"▼", &TfTeiki::PickDate);
    add(u"絞込", &TfTeiki::NarrowToCurrentDate);
    add(u"解除", &TfTeiki::ClearDate);
    bar->addSpacing(20);
    add(u"顧客マスター参照", &TfTeiki::EditCustomer);
    add(u"伝票参照", &TfTeiki::OpenSlip);
    add(u"伝票新規", &TfTeiki::NewSlip);
    add(u"伝票複写", &TfTeiki::CopySlip);
    bar->addStretch();
    today_ = new QLabel(this);
    count_ = new QLabel(this);
    bar->addWidget(today_);
    bar->addSpacing(20);
    bar->addWidget(count_);
    bar->addSpacing(20);
    QPushButton *close = plainButton(QStringLiteral("閉じる"), this);
    bar->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    datesGrid_ = new DataGrid(qryDates_, this);
    datesGrid_->setObjectName(QStringLiteral("GridTeikiDate"));
    datesGrid_->setColumns(store::DatasetModel::namedColumns({u"定期購入日", u"人数"}, {u"人数"}));
    datesGrid_->setMinimumWidth(230);
    customersGrid_ = new DataGrid(qryMTokui_, this);
    customersGrid_->setObjectName(QStringLiteral("GridMTokui"));
    customersGrid_->setColumns(store::DatasetModel::namedColumns({u"定期購入日", u"得意先CODE", u"得意先名", u"フリガナ", u"電話番号", u"住所1",
                                        u"住所2", u"住所3"}));
    slipsGrid_ = new DataGrid(qryDJuden_, this);
    slipsGrid_->setObjectName(QStringLiteral("GridDJuden"));
    slipsGrid_->setColumns(store::DatasetModel::namedColumns({u"伝票No", u"日付", u"入金", u"得意先CODE", u"得意先名", u"フリガナ", u"郵便番号",
                                    u"住所1", u"住所2", u"住所3", u"電話番号", u"本体価格", u"送料", u"消費税率",
                                    u"消費税", u"合計金額", u"値引金額", u"内金", u"請求金額", u"請求日", u"印刷",
                                    u"明細印刷", u"送状印刷"},
                                   {u"本体価格", u"送料", u"消費税率", u"消費税", u"合計金額", u"値引金額", u"内金",
                                    u"請求金額"}));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("MemoMTokui"));
    memo_->setReadOnly(true);
    memo_->setProperty("alwaysReadOnly", true);

    auto *upper = new QHBoxLayout;
    upper->addWidget(titled(this, QStringLiteral("定期購入日"), datesGrid_), 1);
    upper->addWidget(titled(this, QStringLiteral("定期購入者"), customersGrid_), 4);
    upper->addWidget(titled(this, QStringLiteral("顧客マスターメモ"), memo_), 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(upper, 3);
    layout->addWidget(titled(this, QStringLiteral("伝票"), slipsGrid_), 2);
    resize(1200, 750);
    setWindowState(Qt::WindowMaximized);

    // Activating a date row narrows to that date, and activating a customer row opens that
    // customer for editing.
    connect(datesGrid_, &DataGrid::activatedRow, this, [this] { NarrowToCurrentDate(); });
    connect(customersGrid_, &DataGrid::activatedRow, this, [this] { EditCustomer(); });
    // Double-click opens the slip; Enter in the slips grid is left to the grid.
    connect(slipsGrid_, &QAbstractItemView::doubleClicked, this, [this] { OpenSlip(); });
    // Outside a reload, moving to another customer reloads the memo and the slips; during a reload
    // the signal is ignored and Refresh calls showCustomer itself once.
    connect(qryMTokui_, &store::Dataset::currentChanged, this, [this] {
        if (!refreshing_)
            showCustomer();
    });

    // The date looked at last; blank when it cannot be read.
    try {
        // This runs before the first show, so the first Refresh already uses the stored date. A
        // read failure leaves no date, which lists every customer who has a purchase date.
        chosen_ = storedDate(store::systemValue(store::Session::data(), kSetting));
    } catch (const std::exception &) {
        chosen_ = QDate();
    }
}

// Searches every child push button and returns the first whose text equals caption, or nullptr
// when none matches; the close button "閉じる" is found this way too.
QPushButton *TfTeiki::button(const QString &caption) const
{
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// A screen given through setSlipScreen wins; otherwise the program-wide instance is used.
TfDJuden &TfTeiki::slipScreen() { return slipScreen_ ? *slipScreen_ : TfDJuden::instance(); }

void TfTeiki::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for reload the lists; spontaneous show events from the window
    // system leave them as they are.
    if (!event->spontaneous())
        Refresh();
}

void TfTeiki::Refresh()
{
    today_->setText(QStringLiteral("今日：") + DateText(QDate::currentDate()));
    dateField_->setText(chosen_.isValid() ? DateText(chosen_) : QString());
    // Set before either dataset is reopened and cleared on both the failure path and the success
    // path, so it is never left set after Refresh returns.
    refreshing_ = true;
    try {
        // Only rows with a purchase date after the cutoff count, so customers without a date are
        // left out of the date list.
        OpenSql(*qryDates_, QStringLiteral("SELECT 定期購入日,COUNT(*) AS 人数 FROM mtokui WHERE 定期購入日>'1900-1-1' "
                                           "GROUP BY 定期購入日 ORDER BY 定期購入日"));
        if (chosen_.isValid()) {
            // The dates come back as the stored text; find the chosen one among them.
            const int column = qryDates_->field(0).index();
            const int n = qryDates_->recordCount();
            int found = -1;
            for (int r = 0; r < n && found < 0; ++r)
                if (storedDate(qryDates_->value(r, column)) == chosen_)
                    found = r;
            // found is a 0-based row while setRecNo takes a 1-based record number: the third row
            // gives found = 2 and setRecNo(3). When the date is not listed, the current row stays
            // where the reopen left it.
            if (found >= 0)
                qryDates_->setRecNo(found + 1);
        }
        // With a date, the customers of that date alone are read, passing the date as dashed text;
        // without one, every customer with a purchase date after the cutoff is read.
        if (chosen_.isValid())
            OpenSql(*qryMTokui_, QStringLiteral("SELECT * FROM mtokui WHERE 定期購入日=? ORDER BY 定期購入日"),
                    {DateTextDashed(chosen_)});
        else
            OpenSql(*qryMTokui_, QStringLiteral("SELECT * FROM mtokui WHERE 定期購入日>'1900-01-01' ORDER BY 定期購入日"));
    } catch (const std::exception &e) {
        // On failure the error is shown and the count, memo and slips keep their previous
        // contents.
        refreshing_ = false;
        ShowException(e);
        return;
    }
    refreshing_ = false;
    ApplyScreenColors(this, false);
    count_->setText(QStringLiteral("人数 %1").arg(qryMTokui_->recordCount()));
    // Called here because the currentChanged signals of the reopen were ignored.
    showCustomer();
    // The notice is shown only when a date was chosen and no customer has it; an empty list
    // without a date gives no notice.
    if (chosen_.isValid() && qryMTokui_->isEmpty())
        ShowInfo(QStringLiteral("その指定日の定期購入はありません。"));
}

void TfTeiki::showCustomer()
{
    // The memo is blanked when the customer list is closed or empty.
    memo_->setPlainText(qryMTokui_->isOpen() && !qryMTokui_->isEmpty()
                            ? qryMTokui_->field(QStringLiteral("メモ")).asString()
                            : QString());
    ShowSlips();
}

void TfTeiki::ShowSlips()
{
    // Errors are shown here and not passed on, so callers carry on after a failed slip read.
    try {
        // A customer's slips, the newest current; nothing when no customer is listed.
        OpenSql(*qryDJuden_, QStringLiteral("SELECT * FROM djuden WHERE 得意先code=? ORDER BY 伝票no"),
                {customerCode().isEmpty() ? QStringLiteral("\x01") : customerCode()});
        qryDJuden_->last();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

// Empty when the customer list is closed or empty; every caller takes an empty code to mean there
// is no customer.
QString TfTeiki::customerCode() const
{
    return qryMTokui_->isOpen() && !qryMTokui_->isEmpty() ? qryMTokui_->field(QStringLiteral("得意先code")).asString()
                                                          : QString();
}

// Empty when the slip list is closed or empty, which OpenSlip and CopySlip take to mean there is
// no slip.
QString TfTeiki::slipNo() const
{
    return qryDJuden_->isOpen() && !qryDJuden_->isEmpty() ? qryDJuden_->field(QStringLiteral("伝票no")).asString()
                                                          : QString();
}

void TfTeiki::NarrowToCurrentDate()
{
    // When the date list is closed or empty, chosen_ stays as it was and the screen is only
    // reloaded.
    if (qryDates_->isOpen() && !qryDates_->isEmpty())
        chosen_ = storedDate(qryDates_->field(0).value());
    Refresh();
}

void TfTeiki::PickDate()
{
    TfInputDate dialog(this);
    dialog.setPreset(chosen_);
    // Cancelling keeps the previous date, but the screen is reloaded either way.
    if (dialog.exec() == QDialog::Accepted)
        chosen_ = dialog.date();
    Refresh();
}

void TfTeiki::ClearDate()
{
    // An invalid date means no date, so Refresh lists every customer with a purchase date.
    chosen_ = QDate();
    Refresh();
}

void TfTeiki::EditCustomer()
{
    const QString code = customerCode();
    if (code.isEmpty())
        return;
    // The customer editor set through setCustomerEditor takes precedence over the customer screen;
    // an empty result means nothing was saved, and then nothing is reloaded.
    const QString saved = customerEditor_ ? customerEditor_(code)
                                          : TfMTokui::instance().Run(TfMTokui::EditOne, code, QString());
    if (saved.isEmpty())
        return;
    // Refresh may leave another customer current, so the saved code is then located with
    // currentChanged suppressed, and the memo and slips are loaded once afterwards.
    Refresh();
    try {
        refreshing_ = true;
        LocateExact(*qryMTokui_, QStringLiteral("得意先code"), saved);
        refreshing_ = false;
        showCustomer();
    } catch (const std::exception &e) {
        refreshing_ = false;
        ShowException(e);
    }
}

void TfTeiki::OpenSlip()
{
    const QString no = slipNo();
    if (no.isEmpty())
        return;
    // The slip number to open is handed over through this shared field, so it must be set before
    // Run.
    TfDJuden::RememberedSlipNo = no;
    TfDJuden &d = slipScreen();
    d.OpenRequest = TfDJuden::OpenNormal;
    d.Run();
    // ShowSlips makes the last slip current; locating the opened number afterwards makes it
    // current again.
    ShowSlips();
    LocateExact(*qryDJuden_, QStringLiteral("伝票no"), no);
}

void TfTeiki::NewSlip()
{
    const QString code = customerCode();
    if (code.isEmpty()) {
        ShowError(QStringLiteral("顧客Noがありません"));
        return;
    }
    // The name is taken from the current customer only for the confirmation text, in which \r
    // separates the lines.
    const QString name = qryMTokui_->field(QStringLiteral("得意先名")).asString();
    if (!AskConfirm(QStringLiteral("顧客No=%1\r顧客名=%2\r新規伝票を作成しますか？").arg(code, name)))
        return;
    TfDJuden &d = slipScreen();
    // The request kind and the customer code are set on the slip screen before Run, which reads
    // them.
    d.OpenRequest = TfDJuden::OpenNewForCustomer;
    d.RequestCode = code;
    d.Run();
    ShowSlips();
}

void TfTeiki::CopySlip()
{
    const QString no = slipNo();
    if (no.isEmpty()) {
        ShowError(QStringLiteral("データがありません。\r複写する伝票を選択してください。"));
        return;
    }
    if (!AskConfirm(QStringLiteral("伝票No=%1\r複写しますか？").arg(no)))
        return;
    TfDJuden &d = slipScreen();
    d.OpenRequest = TfDJuden::OpenCopySlip;
    d.RequestSlipNo = no;
    d.Run();
    // A saved copy is listed as the customer's newest slip.
    ShowSlips();
}

void TfTeiki::done(int result)
{
    try {
        // An invalid date is stored as a null value, so the next start begins with no date. A
        // failed write is shown, but the dialog still closes.
        store::setSystemValue(store::Session::data(), kSetting, chosen_.isValid() ? QVariant(chosen_) : QVariant());
    } catch (const std::exception &e) {
        ShowException(e);
    }
    // done() runs for both accept and reject, so the setting is written and the datasets are
    // closed however the dialog ends.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
