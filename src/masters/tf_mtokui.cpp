/*
 * Runs the customer master (mtokui) screen, either browsing all customers or called through Run to
 * edit one, to create one for a phone number or to copy one, with the posted code handed back in
 * ResultCode. Fields are checked through watchExit handlers as they are left. The phone and the
 * reading search for other customers with the same value and can jump to one of them; the postal
 * code fills the address through the postal dictionary; the classification is looked up; and the
 * regular purchase date is parsed. A refused field gets the focus back through backTo on the next
 * event-loop turn, with posting held. g_visible counts the shown screens for anyVisible and is
 * kept by show, hide and the destructor.
 */
#include "tf_mtokui.h"

#include "address/yubin_find.h"
#include "common/common_routines.h"
#include "common/counter_routines.h"
#include "common/customer_documents.h"
#include "common/field_entry.h"
#include "common/input_date.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/text_routines.h"
#include "common/tf_list.h"
#include "customer_reading.h"
#include "customer_rules.h"
#include "store/session.h"
#include "tf_mtokui_find.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

namespace minori {

namespace {
const QString kCode = QStringLiteral("得意先CODE");
const QString kName = QStringLiteral("得意先名");
const QString kReading = QStringLiteral("フリガナ");
const QString kPhone = QStringLiteral("電話番号");
const QString kPhoneKey = QStringLiteral("電話番号F");
const QString kPostal = QStringLiteral("郵便番号");
const QString kAdrs1 = QStringLiteral("住所1");
const QString kAdrs2 = QStringLiteral("住所2");
const QString kAdrs3 = QStringLiteral("住所3");
const QString kTitle = QStringLiteral("敬称");
const QString kClassCode = QStringLiteral("分類CODE");
const QString kClassName = QStringLiteral("分類名");
const QString kRegistered = QStringLiteral("登録日");
const QString kRegularDate = QStringLiteral("定期購入日");
const QString kMemo = QStringLiteral("メモ");
const QString kMr = QStringLiteral("様");

// Number of these screens shown now. It rises on each show made by the program and falls on hide,
// or on destruction while visible, and never goes below zero.
int g_visible = 0;

// A drop-down button inside a field; Alt+Down and F4 open it too.
void addDropDown(QLineEdit *field, std::function<void()> open)
{
    // The arrow sits at the trailing end of the field; connecting with the field as context ties
    // the slot's lifetime to the field.
    QAction *a = field->addAction(field->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    a->setToolTip(QStringLiteral("一覧"));
    QObject::connect(a, &QAction::triggered, field, [open] { open(); });
    field->setProperty("dropDown", true);
}

QDate parseTypedDate(const QString &text)
{
    // Dashes become slashes, so input with dashes is read by the slash formats.
    QString t = text.trimmed();
    t.replace(u'-', u'/');
    // The formats are tried in order and the first valid date wins; anything none of them reads
    // gives an invalid QDate.
    for (const char *format : {"yyyy/MM/dd", "yyyy/M/d", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}
} // namespace

TfMTokui::TfMTokui(QWidget *parent) : RecordScreen(QStringLiteral("顧客マスター"), customer::kListSql, parent)
{
    setObjectName(QStringLiteral("TfMTokui"));
    query().setObjectName(QStringLiteral("qryMTokui"));
    // One scratch dataset serves every lookup on this screen: copies, the same-phone and
    // same-reading lists, and classifications.
    qryScratch_ = new store::Dataset(store::Session::data(), this);
    qryScratch_->setObjectName(QStringLiteral("qryScratch"));

    code_ = addDisplayField(QStringLiteral("得意先CODE"), kCode, 0, 0);
    phone_ = addLineField(QStringLiteral("電話番号"), kPhone, ImeMode::Off, 1, 0);
    // The phone search key sits in a hidden display field; Ctrl+Shift+F1 shows or hides it.
    phoneKey_ = addDisplayField(QString(), kPhoneKey, 1, 1);
    phoneKey_->setVisible(false);
    name_ = addLineField(QStringLiteral("得意先名"), kName, ImeMode::Hiragana, 2, 0);
    title_ = addComboField(QStringLiteral("敬称"), kTitle, {kMr, QStringLiteral("御中")}, true, 3, 0);
    reading_ = addLineField(QStringLiteral("半角フリガナ"), kReading, ImeMode::HalfKatakana, 4, 0);
    // Checked at the start, so the reading is filled from the name while editing.
    autoReading_ = new QCheckBox(QStringLiteral("フリガナ自動入力"), this);
    autoReading_->setChecked(true);
    autoReading_->setFocusPolicy(Qt::ClickFocus);
    placeField(QString(), autoReading_, 4, 1);
    postal_ = addLineField(QStringLiteral("郵便番号"), kPostal, ImeMode::Off, 5, 0);
    addDropDown(postal_, [this] { dropDownPostal(); });
    addLineField(QStringLiteral("住所1"), kAdrs1, ImeMode::Hiragana, 6, 0);
    addLineField(QStringLiteral("住所2"), kAdrs2, ImeMode::Hiragana, 7, 0);
    addLineField(QStringLiteral("住所3"), kAdrs3, ImeMode::Hiragana, 8, 0);
    addLineField(QStringLiteral("FAX番号"), QStringLiteral("FAX番号"), ImeMode::Off, 9, 0);
    addLineField(QStringLiteral("E_MAIL"), QStringLiteral("E_MAIL"), ImeMode::Off, 10, 0);
    class_ = addLineField(QStringLiteral("分類"), kClassCode, ImeMode::Off, 11, 0);
    addDropDown(class_, [this] { dropDownClass(); });
    addDisplayField(QString(), kClassName, 11, 1)->setMaximumWidth(240);

    // The date is stored when the field is left, so that a date half typed never reaches the row.
    regularDate_ = new QLineEdit(this);
    regularDate_->setObjectName(kRegularDate);
    // The date column is written only by regularDateLeft and shown again by showRegularDate.
    regularDate_->setProperty("bound", true);
    regularDate_->setPlaceholderText(QStringLiteral("yyyy/mm/dd"));
    setImeMode(regularDate_, ImeMode::Off);
    placeField(QStringLiteral("定期購入日"), regularDate_, 12, 0);
    addDropDown(regularDate_, [this] { dropDownRegularDate(); });
    regularDate_->installEventFilter(this);

    memo_ = addMemoField(QStringLiteral("顧客マスターメモ欄"), kMemo, 13, 0);
    dateButton_ = new QPushButton(QStringLiteral("日付"), this);
    dateButton_->setAutoDefault(false);
    // NoFocus leaves the focus in the memo while the date is stamped into it.
    dateButton_->setFocusPolicy(Qt::NoFocus);
    formLayout()->addWidget(dateButton_, 13, 2, Qt::AlignTop);
    for (QLineEdit *e : {phone_, name_, reading_, postal_, class_})
        e->setMinimumWidth(220);
    // The columns keep their widths whether "日付" is shown or not.
    formLayout()->setColumnMinimumWidth(2, dateButton_->sizeHint().width());
    formLayout()->setColumnStretch(1, 2);
    formLayout()->setColumnStretch(3, 1);

    addNavigator();
    const QString rec = QStringLiteral("レコード&R");
    addCommand(rec, QStringLiteral("複写"), QKeySequence(Qt::CTRL | Qt::Key_K), InBrowse, [this] { doCopy(); });
    QAction *date = addCommand(QStringLiteral("編集中&H"), QStringLiteral("日付"), QKeySequence(), InEdit,
                               [this] { stampMemoDate(); }, false);
    // The button triggers the 日付 command's action, so both run stampMemoDate, which does nothing
    // while browsing.
    connect(dateButton_, &QPushButton::clicked, date, &QAction::trigger);
    // Documents and contact: operations of the documents floor, reached through their hooks
    // (greyed out while a hook is empty).
    auto document = [this](const QString &menu, const QString &caption, std::function<void(const QString &)> run) {
        // Each document command runs only with a current customer code; a closed or empty list
        // does nothing.
        addCommand(menu, caption, QKeySequence(), InBrowse, [this, run] {
            runGuardedVoid([this, run] {
                const QString code = current(kCode);
                if (!code.isEmpty())
                    run(code);
            });
        });
    };
    document(QStringLiteral("印刷&P"), QStringLiteral("宛名ラベル"),
             [this](const QString &code) { customerDocuments().addressLabels(this, {code}); });
    document(QStringLiteral("印刷&P"), QStringLiteral("葉書"), [this](const QString &code) {
        // The postcard is printed only after the confirmation is answered yes.
        if (AskConfirm(QStringLiteral("葉書の宛名を印刷します。")))
            customerDocuments().postcard(this, code);
    });
    document(QStringLiteral("連絡"), QStringLiteral("メール作成"),
             [this](const QString &code) { customerDocuments().mailTo(this, code); });
    document(QStringLiteral("連絡"), QStringLiteral("電話をかける"),
             [this](const QString &code) { customerDocuments().callTo(this, code); });
    // Commands whose hook is empty are greyed out here and again each time the screen is shown.
    blockMissingDocuments();
    connect(this, &RecordScreen::modeChanged, this, [this](int mode) { dateButton_->setVisible(mode != ModeBrowse); });
    // The button stays hidden until the mode becomes one other than browsing.
    dateButton_->setVisible(false);

    auto *showKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), this);
    connect(showKey, &QShortcut::activated, this, [this] { phoneKey_->setVisible(!phoneKey_->isVisible()); });

    watchExit(phone_, [this](const QString &, const QString &after) { phoneLeft(after); });
    watchExit(reading_, [this](const QString &, const QString &) { readingLeft(); });
    watchExit(postal_, [this](const QString &, const QString &after) { postalLeft(after); });
    watchExit(class_, [this](const QString &, const QString &after) { classLeft(after); });
    watchExit(regularDate_, [this](const QString &, const QString &after) { regularDateLeft(after); });

    // The capture watches the name field and acts only while editing with フリガナ自動入力 checked.
    auto *capture = new customer::ReadingCapture(
        name_, [this] { return mode() != ModeBrowse && autoReading_->isChecked(); }, this);
    connect(capture, &customer::ReadingCapture::readingCommitted, this, &TfMTokui::readingTyped);

    // Any reset, move or row change shows the current row's date in the unbound date field.
    connect(&query(), &store::Dataset::reset, this, &TfMTokui::showRegularDate);
    connect(&query(), &store::Dataset::currentChanged, this, &TfMTokui::showRegularDate);
    connect(&query(), &store::Dataset::rowChanged, this, &TfMTokui::showRegularDate);
    resize(760, 640);
}

void TfMTokui::blockMissingDocuments()
{
    const CustomerDocuments &d = customerDocuments();
    setCommandBlocked(QStringLiteral("宛名ラベル"), !d.addressLabels);
    setCommandBlocked(QStringLiteral("葉書"), !d.postcard);
    setCommandBlocked(QStringLiteral("メール作成"), !d.mailTo);
    setCommandBlocked(QStringLiteral("電話をかける"), !d.callTo);
}

TfMTokui &TfMTokui::instance()
{
    // If the screen has been destroyed, the QPointer is null and the next call builds a new one.
    static QPointer<TfMTokui> screen;
    if (!screen)
        screen = new TfMTokui;
    return *screen;
}

bool TfMTokui::anyVisible() { return g_visible > 0; }

TfMTokui::~TfMTokui()
{
    // A screen that goes while it is shown is no longer in sight either.
    if (isVisible() && g_visible > 0)
        --g_visible;
}

void TfMTokui::showEvent(QShowEvent *event)
{
    // Only shows made by the program raise the count and rebind the data; a spontaneous show from
    // the window system does neither.
    if (!event->spontaneous()) {
        ++g_visible;
        BindToData(this);    // the data folder of this session
        blockMissingDocuments();
    }
    RecordScreen::showEvent(event);
}

void TfMTokui::hideEvent(QHideEvent *event)
{
    // Only hides made by the program lower the count, matching the shows that raised it.
    if (!event->spontaneous() && g_visible > 0)
        --g_visible;
    RecordScreen::hideEvent(event);
}

// Sets the mode and the parameters, runs the screen modally, and returns ResultCode: the posted
// code after a post in a called mode, and empty after a cancel.
QString TfMTokui::Run(int openMode, const QString &paramCode, const QString &paramTel)
{
    OpenMode = openMode;
    ParamCode = paramCode;
    ParamTel = paramTel;
    exec();
    return ResultCode;
}

QString TfMTokui::current(const QString &column)
{
    // A closed or empty query gives an empty string, which callers take as no customer.
    if (!query().isOpen() || query().isEmpty())
        return {};
    return query().field(column).asString();
}

void TfMTokui::setColumn(const QString &column, const QString &value)
{
    // The row is put into edit first, so a column can be set from any exit handler.
    EnsureEditing(query());
    FillText(query().field(column), value);   // what the column cannot hold is told, not cut silently
}

void TfMTokui::closeLater(int result)
{
    // done runs on the next event-loop turn, so the screen is not closed from inside the handler
    // that is still running.
    QTimer::singleShot(0, this, [this, result] { done(result); });
}

void TfMTokui::openList()
{
    // Every opening starts with no jump, no captured reading and no result.
    moved_ = filled_ = false;
    ResultCode.clear();
    RecordScreen::openList();
    switch (OpenMode) {
    case EditOne:
        // EditOne locates the customer by code and edits it. A missing code is reported and the
        // screen closes as rejected, which skips the focus steps below.
        if (LocateExact(query(), QStringLiteral("得意先code"), ParamCode)) {
            startEditing();
        } else {
            ShowError(QStringLiteral("顧客マスターがありません"));
            closeLater(Rejected);
            return;
        }
        break;
    // NewOne starts a new row with the caller's phone number and its search key.
    case NewOne:
        doNew();
        setColumn(kPhone, ParamTel);
        setColumn(kPhoneKey, customer::phoneSearchKey(ParamTel));
        break;
    case CopyOne:
        // CopyOne needs a source code; an empty or unknown code is reported and the screen stays
        // on the opened list.
        if (ParamCode.isEmpty()) {
            ShowError(QStringLiteral("複写元を指定してください。"));
            break;
        }
        if (!OpenSql(*qryScratch_, customer::kOneSql, {ParamCode})) {
            ShowError(QStringLiteral("顧客番号が見つかりません。") + ParamCode);
            break;
        }
        startCopyOf(*qryScratch_);
        break;
    default:
        // Any other mode browses from the last customer.
        query().last();
        break;
    }
    rememberShownValues();
    phone_->setFocus();
}

void TfMTokui::afterAppend()
{
    store::Dataset &q = query();
    q.field(kCode).setString(CounterPeek(QStringLiteral("MTOKUI")));   // shown only; taken at posting
    q.field(kRegistered).setDate(QDate::currentDate());
    q.field(kTitle).setString(kMr);
    phone_->setFocus();
}

void TfMTokui::startEditing()
{
    query().edit();
    setMode(ModeEdit);
}

void TfMTokui::startCopyOf(store::Dataset &source)
{
    doNew();
    CopyFieldsByName(query(), source);
    // The source's code is replaced by the next counter value, so the copy does not carry its
    // source's code.
    query().field(kCode).setString(CounterPeek(QStringLiteral("MTOKUI")));
    // The bound fields are loaded from the row, and the unbound date field is shown separately.
    binder().load();
    showRegularDate();
}

bool TfMTokui::canEdit()
{
    // The take-away customer is refused both here and in canDelete.
    if (customer::isTakeAway(current(kCode))) {
        ShowInfo(QStringLiteral("「お持ち帰り」は修正できません"));
        return false;
    }
    return true;
}

bool TfMTokui::canDelete()
{
    if (customer::isTakeAway(current(kCode))) {
        ShowInfo(QStringLiteral("「お持ち帰り」は削除できません"));
        return false;
    }
    return true;
}

void TfMTokui::beforePostRow()
{
    store::Dataset &q = query();
    if (mode() == ModeNew) {
        // The number is taken only when a new row is posted; an empty result aborts the post.
        const QString code = CounterTake(QStringLiteral("MTOKUI"));
        if (code.isEmpty())
            throw store::Abort();    // the counter's message has been shown
        q.field(kCode).setString(code);
    }
    // A blank 敬称 becomes 様 here as well, for example when it was cleared during an edit.
    if (q.field(kTitle).isBlank())
        q.field(kTitle).setString(kMr);
}

void TfMTokui::afterPosted()
{
    const QString code = current(kCode);
    // In a called mode the posted code is handed back and the screen closes at once.
    if (OpenMode != BrowseAll) {
        ResultCode = code;
        done(Accepted);
        return;
    }
    // The new code may sort anywhere: stay on the customer just posted.
    RefreshKeepPosition(query());
    LocateExact(query(), kCode, code);
}

void TfMTokui::afterCancelled()
{
    // A cancel in a called mode closes the screen, except when jumpTo cancelled to move to another
    // customer; moved_ is reset in both cases.
    if (OpenMode != BrowseAll && !moved_) {
        ResultCode.clear();
        closeLater(Rejected);
    }
    moved_ = false;
}

void TfMTokui::afterDeleted() { RefreshKeepPosition(query()); }

void TfMTokui::doFind()
{
    if (mode() != ModeBrowse)
        return;
    TfMTokuiFind &find = TfMTokuiFind::instance();
    find.exec();
    // With no code chosen, the list stays where it was.
    if (!find.ResultCode.isEmpty())
        LocatePrefix(query(), kCode, find.ResultCode);
}

void TfMTokui::doCopy()
{
    // Copying works only while browsing a non-empty list.
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    if (!AskConfirm(customer::kCopyQuestion))
        return;
    // The source row is read again from mtokui by its code, rather than copied from the list
    // query.
    if (!OpenSql(*qryScratch_, QStringLiteral("SELECT * FROM mtokui WHERE 得意先CODE=?"), {current(kCode)}))
        return;
    startCopyOf(*qryScratch_);
    rememberShownValues();
    name_->setFocus();
}

void TfMTokui::stampMemoDate()
{
    if (mode() == ModeBrowse)
        return;
    binder().store();
    // The memo as typed is stored first, so the date is added to what is on screen.
    setColumn(kMemo, customer::memoWithDate(current(kMemo), NowText()));
}

void TfMTokui::jumpTo(const QString &code)
{
    // Setting moved_ before doCancel keeps afterCancelled from closing a called screen.
    moved_ = true;
    doCancel();                      // the entry in progress is discarded; the screen stays
    if (!LocateExact(query(), QStringLiteral("得意先code"), code))
        return;
    // The take-away customer is shown but not put into edit.
    if (customer::isTakeAway(code)) {
        ShowInfo(QStringLiteral("「お持ち帰り」は修正できません"));
        return;
    }
    startEditing();
    // The focus goes to the phone field of the customer now being edited.
    backTo(phone_);
}

void TfMTokui::backTo(QWidget *field, bool checkAgain)
{
    holdPost();
    if (checkAgain)
        setExitPending(field);    // a value refused is checked again when the field is left
    // The field is being left right now; the focus goes back once that is over.
    QPointer<QWidget> f = field;
    QTimer::singleShot(0, this, [f] {
        // If the field is gone by then, nothing happens.
        if (f)
            f->setFocus(Qt::OtherFocusReason);
    });
}

void TfMTokui::phoneLeft(const QString &after)
{
    // The key is stored even for an empty number, so the old key is cleared.
    const QString key = customer::phoneSearchKey(after);
    setColumn(kPhoneKey, key);
    if (after.isEmpty())
        return;
    // The key and the current customer's code are both passed to the same-phone SQL; when OpenSql
    // returns false, the check ends silently.
    const QVariantList params{key, current(kCode)};
    if (!OpenSql(*qryScratch_, customer::kSamePhoneSql, params))
        return;
    ShowInfo(QStringLiteral("同じ電話番号があります確認して下さい"));
    TfList &picker = TfList::instance();
    picker.PrepareList(*qryScratch_, customer::kSamePhoneSql, customer::kSamePhoneCaption, params);
    // Choosing a customer drops this entry and edits that one; otherwise the focus goes back to
    // the phone field.
    if (picker.ShowModal() == TfList::OK && !qryScratch_->isEmpty())
        jumpTo(qryScratch_->field(QStringLiteral("得意先code")).asString());
    else
        backTo(phone_);
}

void TfMTokui::readingLeft()
{
    // Leaving the reading ends the captured fill.
    filled_ = false;
    const QVariantList params{current(kReading), current(kCode)};
    if (!OpenSql(*qryScratch_, customer::kSameReadingSql, params))
        return;
    ShowInfo(QStringLiteral("同名があります確認してください"));
    TfList &picker = TfList::instance();
    picker.PrepareList(*qryScratch_, customer::kSameReadingSql, customer::kSameReadingCaption, params);
    if (picker.ShowModal() == TfList::OK && !qryScratch_->isEmpty())
        jumpTo(qryScratch_->field(QStringLiteral("得意先code")).asString());
    else
        backTo(reading_);
}

void TfMTokui::readingTyped(const QString &reading)
{
    EnsureEditing(query());
    // The captured reading is appended to what the field already holds.
    FillText(query().field(kReading), current(kReading) + reading, this);   // what does not fit is told, not cut silently
    filled_ = true;
    // The reading field is marked so that leaving it runs readingLeft, even though its text came
    // from the capture.
    setExitPending(reading_);
}

void TfMTokui::takePostalResult()
{
    const TfYubinFind &f = TfYubinFind::instance();
    setColumn(kPostal, f.RsltYubinNo);
    setColumn(kAdrs1, f.RsltAdrs1);
    setColumn(kAdrs2, f.RsltAdrs2);
    setEnteredValue(postal_, postal_->text());
}

void TfMTokui::postalLeft(const QString &after)
{
    if (after.trimmed().isEmpty())
        return;    // a code taken away looks nothing up
    TfYubinFind &f = TfYubinFind::instance();
    // n counts the addresses found for the code. Below zero is an error already reported, zero is
    // none, one is taken at once, and more than one opens the dictionary screen on that code.
    const int n = f.YubinNoToAdrs(after);
    if (n < 0)
        return;   // the dictionary is missing or damaged: already said
    if (n == 0) {
        ShowInfo(QStringLiteral("郵便番号がみつかりません"));
    } else if (n == 1) {
        takePostalResult();
    } else {
        f.FindYubinNo = after;
        f.exec();
        if (!f.RsltYubinNo.isEmpty())
            takePostalResult();
    }
}

void TfMTokui::dropDownPostal()
{
    if (mode() == ModeBrowse)
        return;
    binder().store();
    TfYubinFind &f = TfYubinFind::instance();
    // The drop-down searches the other way round: the three address lines, joined, are given to
    // the dictionary screen.
    f.FindAdrs = current(kAdrs1) + current(kAdrs2) + current(kAdrs3);
    f.exec();
    if (!f.RsltYubinNo.isEmpty())
        takePostalResult();
}

void TfMTokui::classLeft(const QString &after)
{
    // An emptied classification clears its name without a lookup.
    if (after.isEmpty()) {
        setColumn(kClassName, QString());
        return;
    }
    if (OpenSql(*qryScratch_, customer::kClassOneSql, {after})) {
        setColumn(kClassName, qryScratch_->field(kClassName).asString());
        return;
    }
    setColumn(kClassName, QString());
    ShowError(QStringLiteral("顧客分類マスターに未登録"));
    // The refused code stays in the field and is checked again when the field is left.
    backTo(class_, true);
}

void TfMTokui::dropDownClass()
{
    if (mode() == ModeBrowse)
        return;
    TfList &picker = TfList::instance();
    picker.PrepareList(*qryScratch_, customer::kClassListSql, QStringLiteral("分類セット"));
    if (picker.ShowModal() != TfList::OK || qryScratch_->isEmpty())
        return;
    // Both the code and the name are taken from the picked row.
    setColumn(kClassCode, qryScratch_->field(QStringLiteral("分類code")).asString());
    setColumn(kClassName, qryScratch_->field(kClassName).asString());
    setEnteredValue(class_, class_->text());
}

void TfMTokui::showRegularDate()
{
    const QString text = current(kRegularDate);
    if (regularDate_->text() != text)
        regularDate_->setText(text);
    setEnteredValue(regularDate_, text);
}

void TfMTokui::regularDateLeft(const QString &after)
{
    // An emptied field clears the date column.
    if (after.trimmed().isEmpty()) {
        setColumn(kRegularDate, QString());
        return;
    }
    const QDate d = parseTypedDate(after);
    // An unreadable date is refused and checked again when the field is left, and the column keeps
    // its old value.
    if (!d.isValid()) {
        ShowError(QStringLiteral("日付を yyyy/mm/dd の形で入力してください。"));
        backTo(regularDate_, true);
        return;
    }
    EnsureEditing(query());
    query().field(kRegularDate).setDate(d);
    // A valid date moves the focus on to 決定 when that button exists.
    if (QPushButton *post = commandButton(QStringLiteral("決定")))
        post->setFocus(Qt::OtherFocusReason);
}

void TfMTokui::dropDownRegularDate()
{
    if (mode() == ModeBrowse)
        return;
    // The column is named on the field before PickDateForCombo runs.
    regularDate_->setProperty("boundField", kRegularDate);
    // After a pick, the column's value is shown in the field again.
    if (PickDateForCombo(regularDate_, query()))
        showRegularDate();
}

} // namespace minori
