/*
 * Runs the product master screen over msyohin, listed in 品番 or classification order. The
 * classification code is checked against msyobun when its box is left, and the default のし kind is
 * checked against the のし master. The class box tracks its own focus through an event filter with
 * rememberedClass_, inClassBox_, returningToClassBox_ and posting_: a lookup runs only when the
 * code differs from the one remembered on entry, and a failed check gives the box the focus back
 * once. doPost runs a check still pending before it posts. The のし name is refreshed from the
 * query's reset, row and current signals, and again after the picker and the のし master dialog.
 */
#include "tf_master_msyohin.h"

#include "common/common_routines.h"
#include "common/gift_details.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/tf_list.h"
#include "product_drop_down_box.h"
#include "product_list_prints.h"
#include "store/gift_columns.h"
#include "store/session.h"
#include "tf_master_mnoshi.h"
#include "tf_msyohin_find.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace minori {

namespace {
const QString kClassCode = QStringLiteral("分類CODE");
const QString kClassName = QStringLiteral("分類名");
using Col = store::DatasetModel::Column;
} // namespace

// openList chooses between these two texts by the order box's index: 0 gives 品番順 and 1 gives
// 分類CODE順.
QString TfMasterMSyohin::sqlByNumber() { return QStringLiteral("SELECT * FROM msyohin ORDER BY 品番"); }
QString TfMasterMSyohin::sqlByClass() { return QStringLiteral("SELECT * FROM msyohin ORDER BY 分類CODE,品番"); }

TfMasterMSyohin::TfMasterMSyohin(QWidget *parent)
    : RecordScreen(QStringLiteral("商品マスター"), sqlByNumber(), parent),
      qryMSyoBun_(new store::Dataset(store::Session::data(), this)),
      qryMNoshi_(new store::Dataset(store::Session::data(), this))
{
    qryMSyoBun_->setObjectName(QStringLiteral("qryMSyoBun"));
    qryMNoshi_->setObjectName(QStringLiteral("qryMNoshi"));
    setOpensMaximized(true);

    addLineField(QStringLiteral("品番"), QStringLiteral("品番"), ImeMode::Off);
    addLineField(QStringLiteral("品名"), QStringLiteral("品名"), ImeMode::Hiragana);
    addLineField(QStringLiteral("仕様"), QStringLiteral("仕様"), ImeMode::Hiragana);
    QLineEdit *price = addLineField(QStringLiteral("定価"), QStringLiteral("定価"), ImeMode::Off);
    price->setAlignment(Qt::AlignRight);
    // Only what the money column can hold: a typed letter would fail only at posting.
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,12}")), price));
    label_ = addComboField(QStringLiteral("送状印刷"), QStringLiteral("送状印刷"),
                           {QStringLiteral("○"), QStringLiteral("－")}, false);

    // The classification box is built by hand as a DropDownBox. placeField and bind tie it to
    // 分類CODE like the other fields, and the event filter installed below sees its focus changes.
    classCode_ = new DropDownBox(this);
    classCode_->setObjectName(kClassCode);
    setImeMode(classCode_, ImeMode::Off);
    placeField(kClassCode, classCode_, -1, 0);
    binder().bind(classCode_, kClassCode);
    classCode_->installEventFilter(this);
    // The drop-down opens pickClass, which itself does nothing outside an edit.
    connect(classCode_, &DropDownBox::dropDownRequested, this, &TfMasterMSyohin::pickClass);
    // The name is display only; it is filled by classBoxLeft or by pickClass.
    className_ = addDisplayField(kClassName, kClassName);

    // What a new order line of the product starts with, and the product's tax rate (blank: the
    // company's).
    namespace product = store::col::product;
    cool_ = addComboField(product::coolKind.name(), product::coolKind.name(), gift::coolKindValues(), false);
    noshi_ = new DropDownBox(this);
    noshi_->setObjectName(product::noshiKind.name());
    setImeMode(noshi_, ImeMode::Off);
    noshi_->setToolTip(QStringLiteral("F4キーでのし種別の一覧"));
    placeField(product::noshiKind.name(), noshi_, -1, 0);
    binder().bind(noshi_, product::noshiKind.name());
    noshi_->installEventFilter(this);
    // F4 or the drop-down opens the のし picker.
    connect(noshi_, &DropDownBox::dropDownRequested, this, [this] { runGuardedVoid([this] { pickNoshi(); }); });
    // Leaving the box hands the text it holds to noshiLeft.
    watchExit(noshi_, [this](const QString &, const QString &after) { noshiLeft(after); });
    // The のし name cannot take the focus and stays read-only; showNoshiName fills it from the row's
    // code.
    noshiName_ = new QLineEdit(this);
    noshiName_->setObjectName(QStringLiteral("のし種別名"));
    noshiName_->setFocusPolicy(Qt::NoFocus);
    noshiName_->setProperty("alwaysReadOnly", true);
    noshiName_->setReadOnly(true);
    placeField(QStringLiteral("のし種別名"), noshiName_, -1, 0);
    taxRate_ = addComboField(product::taxRate.name(), product::taxRate.name(),
                             {QString(), QStringLiteral("8"), QStringLiteral("10")}, false);
    taxRate_->setToolTip(QStringLiteral("8 または 10（空白は自社マスターの消費税率）"));
    // Reopening, moving to another row and changing a row all refresh the name, so it always
    // belongs to the current row's code.
    connect(&query(), &store::Dataset::reset, this, [this] { runGuardedVoid([this] { showNoshiName(); }); });
    connect(&query(), &store::Dataset::rowChanged, this, [this] { runGuardedVoid([this] { showNoshiName(); }); });
    connect(&query(), &store::Dataset::currentChanged, this, [this] { runGuardedVoid([this] { showNoshiName(); }); });
    addCommand(QStringLiteral("マスター&M"), QStringLiteral("のし種別マスター"), QKeySequence(), InBrowse,
               [this] { runGuardedVoid([this] { openNoshiMaster(); }); }, false);

    // The order box takes the focus only by a click, so tabbing through the form passes it by.
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("表示切替"));
    order_->addItems({QStringLiteral("品番順"), QStringLiteral("分類CODE順")});
    order_->setFocusPolicy(Qt::ClickFocus);
    placeField(QStringLiteral("表示切替"), order_, 0, 1);
    formLayout()->setColumnStretch(4, 1);
    // The list is reopened only while browsing; in other modes the box is disabled by the mode
    // handler below.
    connect(order_, &QComboBox::currentIndexChanged, this, [this] {
        if (mode() == ModeBrowse)
            openList();
    });
    connect(this, &RecordScreen::modeChanged, this, [this](int m) {
        order_->setEnabled(m == ModeBrowse);
        // After this, entering an edit and posting without touching the box does no lookup,
        // because the box still holds the remembered code.
        rememberedClass_ = classCode_->currentText();   // a new row clears it in afterAppend
        // A return to the box still pending from the previous mode is dropped.
        returningToClassBox_ = false;
    });

    for (const MasterListPrint &list : masterListPrints(QStringLiteral("msyohin")))
        addCommand(QStringLiteral("印刷&P"), list.command, QKeySequence(), InBrowse, [list] { showMasterList(list); },
                   false);

    addGrid({Col{QStringLiteral("品番"), QStringLiteral("品番"), 13}, Col{QStringLiteral("品名"), QStringLiteral("品名"), 20},
             Col{QStringLiteral("仕様"), QStringLiteral("仕様"), 20},
             Col{QStringLiteral("定価"), QStringLiteral("定価"), 9, Qt::AlignRight | Qt::AlignVCenter},
             Col{QStringLiteral("送状印刷"), QStringLiteral("送状印刷"), 8}, Col{kClassCode, kClassCode, 8},
             Col{kClassName, kClassName, 20}, Col{product::coolKind.name(), QStringLiteral("クール"), 4},
             Col{product::noshiKind.name(), QStringLiteral("のし"), 4},
             Col{product::taxRate.name(), product::taxRate.name(), 4, Qt::AlignRight | Qt::AlignVCenter}});
}

void TfMasterMSyohin::openList()
{
    // The query is closed, given the SQL for the chosen order, and reopened.
    query().close();
    query().setSql(order_->currentIndex() == 1 ? sqlByClass() : sqlByNumber());
    query().open();
}

void TfMasterMSyohin::afterAppend()
{
    // New products start with 送状印刷 ○ and クール 常温.
    query().field(QStringLiteral("送状印刷")).setString(QStringLiteral("○"));
    query().field(store::col::product::coolKind.name()).setString(QStringLiteral("常温"));
    // With an empty remembered code, any non-empty classification typed in the new row differs
    // from it and is looked up.
    rememberedClass_.clear();
}

void TfMasterMSyohin::doFind()
{
    if (mode() != ModeBrowse)
        return;
    TfMSyohinFind &find = TfMSyohinFind::instance();
    // An empty 品番, or any result other than Accepted, leaves the query where it is.
    if (find.exec() == QDialog::Accepted && !find.RsltHinban.isEmpty())
        LocateExact(query(), QStringLiteral("品番"), find.RsltHinban);
}

bool TfMasterMSyohin::doPost()
{
    // The focus may still be in the classification box without a focus-out having arrived.
    posting_ = true;
    // While editing with the box focused, the check runs now; inClassBox_ is cleared first so the
    // focus-out that follows does not run it a second time.
    if (mode() != ModeBrowse && (inClassBox_ || classCode_->hasFocus())) {
        inClassBox_ = false;
        classBoxLeft();
    }
    inClassBox_ = false;
    const bool posted = RecordScreen::doPost();
    posting_ = false;
    return posted;
}

bool TfMasterMSyohin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == classCode_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Another window taking the focus for a while (a message, the picker) is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The focus is going to or coming from another window or a popup.
        const bool windowSwitch = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // A focus-in from such a switch while already inside the box is not a new entry, so the
        // remembered code stays; every other focus-in starts one.
        if (event->type() == QEvent::FocusIn && !(windowSwitch && inClassBox_)) {
            inClassBox_ = true;
            classBoxEntered();
        } else if (event->type() == QEvent::FocusOut && inClassBox_ && !windowSwitch) {
            inClassBox_ = false;
            classBoxLeft();
        }
    }
    return RecordScreen::eventFilter(watched, event);
}

void TfMasterMSyohin::classBoxEntered()
{
    // The focus given back after a failed check keeps the remembered code, so that the
    // check runs again when the box is left again.
    if (returningToClassBox_) {
        returningToClassBox_ = false;
        return;
    }
    // For example, entering with 05 remembers 05; leaving with 05 does nothing, while leaving with
    // 07 looks 07 up.
    rememberedClass_ = classCode_->currentText();
}

void TfMasterMSyohin::classBoxLeft()
{
    // Outside an edit there is no row to check.
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    const QString code = classCode_->currentText();
    // An unchanged code brings no lookup and no message.
    if (code == rememberedClass_)
        return;
    // The typed fields are stored to the row first and loaded back after the name is set, so
    // neither the typed code nor the new name is lost.
    binder().store();
    OpenSql(*qryMSyoBun_, QStringLiteral("SELECT * FROM msyobun WHERE 分類code=?"), {code});
    // An empty code counts as not found, so blanking the code clears the name and shows the error.
    const bool found = !code.isEmpty() && !qryMSyoBun_->isEmpty();
    query().field(kClassName).setString(found ? qryMSyoBun_->field(kClassName).asString() : QString());
    qryMSyoBun_->close();
    binder().load();
    if (!found) {
        ShowError(QStringLiteral("分類CODEが登録されていません。"));
        // "決定" posts the row with the typed code all the same.
        if (posting_ || classCode_->hasFocus())
            return;
        // This is set before setFocus, so the focus-in it causes skips the remembering and the old
        // code stays; leaving again with the same wrong code checks it once more.
        returningToClassBox_ = true;
        classCode_->setFocus(Qt::OtherFocusReason);
        if (!classCode_->hasFocus())
            returningToClassBox_ = false;   // no focus-in will come (inactive window)
    }
}

void TfMasterMSyohin::showNoshiName()
{
    // A closed or empty query passes an empty code.
    const QString code = query().isOpen() && !query().isEmpty()
                             ? query().field(store::col::product::noshiKind.name()).asString()
                             : QString();
    noshiName_->setText(gift::noshiNameOf(store::Session::data(), code));
}

void TfMasterMSyohin::noshiLeft(const QString &code)
{
    // Outside an edit nothing is checked.
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    // The typed code is stored first, because showNoshiName reads it from the row.
    binder().store();
    showNoshiName();
    // An empty code is accepted, and so is a code whose name was found; a non-empty code with an
    // empty name is refused.
    if (code.isEmpty() || !noshiName_->text().isEmpty())
        return;
    ShowError(QStringLiteral("のし種別CODEが登録されていません。"));
    // Posting is held and the box is marked to be checked again when it is left. The focus returns
    // on the next event-loop turn, once the current focus change is over, and only if the box
    // still exists.
    holdPost();
    setExitPending(noshi_);
    QPointer<QWidget> box = noshi_;
    QTimer::singleShot(0, this, [box] {
        if (box)
            box->setFocus(Qt::OtherFocusReason);
    });
}

void TfMasterMSyohin::pickNoshi()
{
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    namespace noshi = store::col::mnoshi;
    TfList &list = TfList::instance();
    list.PrepareList(*qryMNoshi_, QStringLiteral("SELECT * FROM mnoshi ORDER BY %1").arg(noshi::code.name()),
                     QStringLiteral("のし種別セット"));
    if (list.ShowModal() == TfList::OK && !qryMNoshi_->isEmpty()) {
        // The fields are stored before the code is set and loaded after it, so other typed values
        // are kept.
        binder().store();
        const QString code = qryMNoshi_->field(noshi::code.name()).asString();
        query().field(store::col::product::noshiKind.name()).setString(code);
        binder().load();
        setEnteredValue(noshi_, code);
        showNoshiName();
    }
    // The picker's dataset is closed whether or not a kind was picked.
    qryMNoshi_->close();
}

void TfMasterMSyohin::openNoshiMaster()
{
    // The dialog is made on first use and kept as a child of this screen for later openings.
    if (!noshiMaster_)
        noshiMaster_ = new TfMasterMNoshi(this);
    noshiMaster_->exec();
    // Names may have changed in the master, so the current row's name is shown again.
    showNoshiName();
}

void TfMasterMSyohin::pickClass()
{
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    TfList &list = TfList::instance();
    list.PrepareList(*qryMSyoBun_, QStringLiteral("SELECT * FROM msyobun ORDER BY 分類CODE"), QStringLiteral("分類セット"));
    if (list.ShowModal() == TfList::OK && !qryMSyoBun_->isEmpty()) {
        binder().store();
        // The picked code becomes the remembered one, so leaving the box afterwards does not look
        // it up again.
        rememberedClass_ = qryMSyoBun_->field(kClassCode).asString();
        query().field(kClassCode).setString(rememberedClass_);
        query().field(kClassName).setString(qryMSyoBun_->field(kClassName).asString());
        binder().load();
    }
    // Closed whether or not a classification was picked.
    qryMSyoBun_->close();
}

} // namespace minori
