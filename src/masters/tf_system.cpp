/*
 * Edits the company's own settings row on five tabs, with each box bound to one field of the row
 * through bindField. The postal code box looks up the address when it is left with a changed code
 * or when its drop-down is requested. doPost makes that lookup happen before writing even when no
 * focus-out arrived. checkBeforePost checks the invoice number and the carrier contract codes and
 * writes their cleaned forms. The company name and telephone number are read-only here and change
 * only through a dialog command in browse mode.
 */
#include "tf_system.h"
#include "store/text_literal.h"

#include "address/yubin_find.h"
#include "common/field_entry.h"
#include "common/prompter.h"
#include "company_name_check.h"
#include "company_name_dialog.h"
#include "invoice_number_check.h"
#include "product_drop_down_box.h"
#include "store/carrier_codes.h"
#include "store/columns.h"
#include "store/gift_columns.h"
#include "store/session.h"
#include "store/sjis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace minori {

namespace {

// Turns UTF-16 literals into QStrings for the combo box items.
QStringList choices(std::initializer_list<const char16_t *> items)
{
    QStringList out;
    for (const char16_t *i : items)
        out << s(i);
    return out;
}
} // namespace

TfSystem::TfSystem(QWidget *parent) : SystemRowScreen(QStringLiteral("自社マスター"), parent)
{
    setObjectName(QStringLiteral("TfSystem"));
    tabs_ = new QTabWidget(this);
    bodyLayout()->addWidget(tabs_, 1);

    // 社名
    QWidget *page = newPage(QStringLiteral("社名"));
    int row = 0;
    // Shown only: the name and the telephone number change through the レコード command, which checks
    // them first.
    addShownOnly(page, QStringLiteral("自社名"), QStringLiteral("自社名"), row++);
    addText(page, QStringLiteral("代表者"), QStringLiteral("代表者"), row++);
    postal_ = new DropDownBox(page);
    setImeMode(postal_, ImeMode::Off);
    // Eight characters hold a seven-digit code with one hyphen, such as 123-4567.
    postal_->lineEdit()->setMaxLength(8);
    postal_->setMinimumWidth(120);
    bindField(postal_, QStringLiteral("郵便番号"));
    static_cast<QGridLayout *>(page->layout())->addWidget(new QLabel(QStringLiteral("郵便番号"), page), row, 0);
    static_cast<QGridLayout *>(page->layout())->addWidget(postal_, row++, 1, Qt::AlignLeft);
    // Requesting the drop-down opens the address search instead of a list.
    connect(postal_, &DropDownBox::dropDownRequested, this, &TfSystem::postalDropDown);
    for (const char16_t *c : {u"住所1", u"住所2", u"住所3"})
        addText(page, s(c), s(c), row++)->setMinimumWidth(320);
    addShownOnly(page, QStringLiteral("電話番号"), QStringLiteral("電話番号"), row++);
    addText(page, QStringLiteral("ＦＡＸ"), QStringLiteral("ＦＡＸ"), row++);
    addText(page, QStringLiteral("E_MAIL"), QStringLiteral("E_MAIL"), row++)->setMinimumWidth(320);
    addText(page, QStringLiteral("URL"), QStringLiteral("URL"), row++)->setMinimumWidth(320);
    {
        QLineEdit *invoice = addText(page, QStringLiteral("登録番号(インボイス)"), QStringLiteral("適格請求書登録番号"), row++);
        invoice->setPlaceholderText(QStringLiteral("T+13桁（未登録は空欄）"));
        setImeMode(invoice, ImeMode::Off);
    }
    {
        auto *grid = static_cast<QGridLayout *>(page->layout());
        auto *h = new QHBoxLayout;
        QLineEdit *rate = boxOnly(page, QStringLiteral("消費税率"), 6);
        rate->setAlignment(Qt::AlignRight);
        // Up to three digits, with an optional point and up to three decimals: 10, 8 and 10.5
        // pass, but 1000 does not.
        rate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}(\\.[0-9]{0,3})?")), rate));
        h->addWidget(rate);
        h->addWidget(new QLabel(QStringLiteral("％"), page));
        h->addStretch();
        grid->addWidget(new QLabel(QStringLiteral("消費税率"), page), row, 0);
        grid->addLayout(h, row++, 1);
    }
    {
        // How the shipping fee is taxed: by the stored number behind each caption.
        auto *fee = new QComboBox(page);
        const struct {
            const char16_t *caption;
            int value;
        } rules[] = {{u"課税しない（送料は税の対象外）", 0}, {u"10%を加算（送料は税抜）", 1}, {u"10%込み（送料は税込）", 2}};
        for (const auto &r : rules)
            fee->addItem(s(r.caption), r.value);
        // The column name comes from the shared column definitions rather than from a literal.
        bindField(fee, store::col::system::shippingFeeTax.name());
        auto *grid = static_cast<QGridLayout *>(page->layout());
        grid->addWidget(new QLabel(QStringLiteral("送料の消費税"), page), row, 0);
        grid->addWidget(fee, row++, 1, Qt::AlignLeft);
    }

    // 口座
    page = newPage(QStringLiteral("口座"));
    row = 0;
    for (const char16_t *c : {u"銀行1", u"口座1", u"名義1", u"銀行2", u"口座2", u"名義2"})
        addText(page, s(c), s(c), row++);
    {
        auto *grid = static_cast<QGridLayout *>(page->layout());
        auto *h = new QHBoxLayout;
        h->addWidget(boxOnly(page, QStringLiteral("郵便支店1"), 5));
        h->addWidget(new QLabel(QStringLiteral("-"), page));
        h->addWidget(boxOnly(page, QStringLiteral("郵便支店2"), 1));
        h->addWidget(new QLabel(QStringLiteral("-"), page));
        h->addWidget(boxOnly(page, QStringLiteral("郵便口座"), 7));
        h->addStretch();
        grid->addWidget(new QLabel(QStringLiteral("郵便局"), page), row, 0);
        grid->addLayout(h, row++, 1);
    }
    addText(page, QStringLiteral("加入者名"), QStringLiteral("郵便加入者"), row++);

    // 宅配
    page = newPage(QStringLiteral("宅配"));
    row = 0;
    {
        auto *grid = static_cast<QGridLayout *>(page->layout());
        auto *h = new QHBoxLayout;
        h->addWidget(boxOnly(page, QStringLiteral("ﾔﾏﾄ発店1"), 3));
        h->addWidget(new QLabel(QStringLiteral("-"), page));
        h->addWidget(boxOnly(page, QStringLiteral("ﾔﾏﾄ発店2"), 3));
        h->addStretch();
        grid->addWidget(new QLabel(QStringLiteral("ﾔﾏﾄ発店"), page), row, 0);
        grid->addLayout(h, row++, 1);
    }
    addList(page, QStringLiteral("通常使う送り状"), QStringLiteral("通常送状"),
            choices({u"00 宅急便", u"01 佐川急便　", u"02 ペリカン便", u"03 ゆうパック"}), row++);
    addList(page, QStringLiteral("ゆうパック"), QStringLiteral("版数NOゆうパック"),
            choices({u"00 ゆうパック", u"01 ゆうパック2004年版", u"02 ゆうパック2010年版", u"03 ゆうパック2011年版生"}), row++);
    addCheck(page, QStringLiteral("ゆうパック取扱店名欄にも商品名を印刷"), QStringLiteral("ゆうパック欄外商品印刷"), row++);
    addList(page, QStringLiteral("ペリカン便"), QStringLiteral("版数NOペリカン便"),
            choices({u"00 ペリカン便", u"01 ペリカン便2005年版", u"02 ペリカン便2009年版"}), row++);
    addCheck(page, QStringLiteral("送り元と送り先同一時に送り元に自社情報を印刷"), QStringLiteral("送状送元送先同一時自社"), row++);
    addList(page, QStringLiteral("佐川急便"), QStringLiteral("版数NO佐川急便"), choices({u"00 佐川急便", u"01 佐川急便2010年版"}),
            row++);
    // The contract codes the carriers' label software wants in its import files (CSV出力).
    for (const store::carrier_codes::CodeSetting &c : store::carrier_codes::codeSettings()) {
        QLineEdit *code = addText(page, c.caption, *c.column, row++);
        code->setMaxLength(c.maxDigits + 4);   // room for hyphens typed between the digits
        code->setMinimumWidth(140);
        code->setMaximumWidth(160);
        setImeMode(code, ImeMode::Off);
    }

    // オプション
    page = newPage(QStringLiteral("オプション"));
    row = 0;
    addCheck(page, QStringLiteral("起動時受注画面"), QStringLiteral("起動時受注画面"), row++);
    addCheck(page, QStringLiteral("全画面最大化"), QStringLiteral("全画面最大化"), row++);
    {
        auto *grid = static_cast<QGridLayout *>(page->layout());
        auto *h = new QHBoxLayout;
        QLineEdit *mark = boxOnly(page, QStringLiteral("自社マーク"), 30);
        mark->setMinimumWidth(240);
        h->addWidget(mark);
        markBrowse_ = new QPushButton(QStringLiteral("参照"), page);
        markBrowse_->setObjectName(QStringLiteral("ButtonMarkBrowse"));
        // NoFocus keeps the browse buttons out of the tab order between the boxes.
        markBrowse_->setFocusPolicy(Qt::NoFocus);
        h->addWidget(markBrowse_);
        h->addStretch();
        grid->addWidget(new QLabel(QStringLiteral("自社マーク"), page), row, 0);
        grid->addLayout(h, row++, 1);
        connect(markBrowse_, &QPushButton::clicked, this, &TfSystem::chooseCompanyMark);
    }
    addList(page, QStringLiteral("振込用紙"), QStringLiteral("振込用紙"),
            choices({u"2002年版", u"2003年版", u"2007年版", u"2007年版2", u""}), row++);
    addCheck(page, QStringLiteral("高度な入金処理(入金日、入金種別も管理する)"), QStringLiteral("高度な入金処理"), row++);
    addCheck(page, QStringLiteral("振込用紙に明細1行印刷"), QStringLiteral("振込用紙に明細1行印刷"), row++);
    addCheck(page, QStringLiteral("振込用紙通信欄活用メッセージ印刷"), QStringLiteral("振込用紙通信欄活用"), row++);
    addCheck(page, QStringLiteral("お客様Noに分類をCODE付加して印刷（明細書、振込用紙）"),
             QStringLiteral("お客様Noに分類CODE付加"), row++);

    // バックアップ
    page = newPage(QStringLiteral("バックアップ"));
    row = 0;
    {
        auto *grid = static_cast<QGridLayout *>(page->layout());
        auto *h = new QHBoxLayout;
        QLineEdit *folder = boxOnly(page, QStringLiteral("バックアップ先フォルダ"), 250);
        folder->setMinimumWidth(360);
        h->addWidget(folder);
        backupBrowse_ = new QPushButton(QStringLiteral("参照"), page);
        backupBrowse_->setObjectName(QStringLiteral("ButtonBackupBrowse"));
        backupBrowse_->setFocusPolicy(Qt::NoFocus);
        h->addWidget(backupBrowse_);
        h->addStretch();
        grid->addWidget(new QLabel(QStringLiteral("バックアップ先フォルダ"), page), row, 0);
        grid->addLayout(h, row++, 1);
        connect(backupBrowse_, &QPushButton::clicked, this, &TfSystem::chooseBackupFolder);
    }
    QLineEdit *generations = addText(page, QStringLiteral("バックアップ数"), QStringLiteral("バックアップ数"), row++);
    generations->setMaximumWidth(60);
    // Only up to four digits are accepted, so the count stays a whole number.
    generations->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), generations));

    // The command is offered only in browse mode, and changeNameAndPhoneCommand checks the mode
    // again.
    addCommand(QStringLiteral("レコード&R"), QStringLiteral("自社名・電話番号の変更"), QKeySequence(), InBrowse,
               [this] { changeNameAndPhoneCommand(); });

    // The 参照 buttons are hidden in browse mode, since their handlers act only while the row is
    // being edited.
    auto applyMode = [this](int m) {
        const bool editing = m != ModeBrowse;
        backupBrowse_->setVisible(editing);
        markBrowse_->setVisible(editing);
        // The code shown when the mode changes becomes the one to compare with, so entering or
        // leaving edit mode never counts as a change of postal code.
        rememberedPostal_ = postal_->currentText();
    };
    connect(this, &RecordScreen::modeChanged, this, applyMode);
    // The starting mode is applied once here, because modeChanged arrives only for later changes.
    applyMode(mode());
    // The first tab when the program has started; afterwards the screen keeps the last one.
    tabs_->setCurrentIndex(0);
}

QWidget *TfSystem::newPage(const QString &title)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // Column 2 takes the spare width and row 30 the spare height, so the caption and box columns
    // stay packed at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(30, 1);
    tabs_->addTab(page, title);
    return page;
}

QLineEdit *TfSystem::boxOnly(QWidget *page, const QString &field, int maxChars)
{
    auto *e = new QLineEdit(page);
    e->setMaxLength(maxChars);
    setImeMode(e, ImeMode::Off);
    // Short boxes get a width from their length: 12 pixels a character plus 12, at least 24. A
    // length of 1 gives 24, 3 gives 48, 5 gives 72 and 7 gives 96. Longer boxes keep their default
    // width.
    if (maxChars <= 7)
        e->setMaximumWidth(qMax(24, maxChars * 12 + 12));
    bindField(e, field);
    return e;
}

QLineEdit *TfSystem::addText(QWidget *page, const QString &caption, const QString &field, int row)
{
    auto *e = new QLineEdit(page);
    e->setMinimumWidth(200);
    bindField(e, field);
    auto *grid = static_cast<QGridLayout *>(page->layout());
    grid->addWidget(new QLabel(caption, page), row, 0);
    grid->addWidget(e, row, 1, Qt::AlignLeft);
    return e;
}

QLineEdit *TfSystem::addShownOnly(QWidget *page, const QString &caption, const QString &field, int row)
{
    QLineEdit *e = addText(page, caption, field, row);
    // With no focus and read-only in every mode, the box only shows the field.
    e->setFocusPolicy(Qt::NoFocus);
    e->setProperty("alwaysReadOnly", true);
    e->setReadOnly(true);
    return e;
}

QComboBox *TfSystem::addList(QWidget *page, const QString &caption, const QString &field, const QStringList &items,
                             int row)
{
    auto *c = new QComboBox(page);
    c->addItems(items);
    c->setMinimumWidth(200);
    bindField(c, field);
    auto *grid = static_cast<QGridLayout *>(page->layout());
    grid->addWidget(new QLabel(caption, page), row, 0);
    grid->addWidget(c, row, 1, Qt::AlignLeft);
    return c;
}

QCheckBox *TfSystem::addCheck(QWidget *page, const QString &caption, const QString &field, int row)
{
    auto *c = new QCheckBox(caption, page);
    bindField(c, field);
    // A check box carries its own caption, so it spans all three columns instead of using the
    // caption column.
    static_cast<QGridLayout *>(page->layout())->addWidget(c, row, 0, 1, 3);
    return c;
}

// --- Postal code box ------------------------------------------------------------------------

bool TfSystem::eventFilter(QObject *watched, QEvent *event)
{
    // inPostalBox_ records that the user is really in the postal box. Focus moving to another
    // window or a popup and back is therefore not taken as leaving and entering again.
    if (watched == postal_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool windowSwitch = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // A real entry, or any entry while no visit is open, starts a visit. In edit mode the
        // value at that moment is remembered, so leaving can tell whether it changed.
        if (event->type() == QEvent::FocusIn && !(windowSwitch && inPostalBox_)) {
            inPostalBox_ = true;
            if (mode() != ModeBrowse)
                rememberedPostal_ = postal_->currentText();
        } else if (event->type() == QEvent::FocusOut && inPostalBox_ && !windowSwitch) {
            inPostalBox_ = false;
            postalBoxLeft();
        }
    }
    return SystemRowScreen::eventFilter(watched, event);
}

void TfSystem::takePostalResult()
{
    TfYubinFind &f = TfYubinFind::instance();
    // The boxes are stored first, so that values typed elsewhere on the screen are in the fields
    // before load rewrites every box.
    binder().store();
    query().field(QStringLiteral("郵便番号")).setString(f.RsltYubinNo);
    FillText(query().field(QStringLiteral("住所1")), f.RsltAdrs1);
    FillText(query().field(QStringLiteral("住所2")), f.RsltAdrs2);
    binder().load();
    // The code now shown is remembered, so leaving the box afterwards does not look it up again.
    rememberedPostal_ = postal_->currentText();
}

void TfSystem::postalDropDown()
{
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    binder().store();
    TfYubinFind &f = TfYubinFind::instance();
    // The search screen starts from the address entered so far, with its three lines joined.
    f.FindAdrs = query().field(QStringLiteral("住所1")).asString() + query().field(QStringLiteral("住所2")).asString() +
                 query().field(QStringLiteral("住所3")).asString();
    f.exec();
    if (!f.RsltYubinNo.isEmpty())
        takePostalResult();
    postal_->update();
}

void TfSystem::postalBoxLeft()
{
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    const QString code = postal_->currentText();
    // An unchanged code is never looked up, so tabbing through the box does nothing.
    if (code == rememberedPostal_)
        return;
    TfYubinFind &f = TfYubinFind::instance();
    // n is the number of addresses found for the code, and negative when the lookup could not run.
    const int n = f.YubinNoToAdrs(code);
    if (n < 0)
        return;   // the dictionary is missing or damaged: already said
    if (n == 0) {
        ShowInfo(QStringLiteral("郵便番号がみつかりません"));
    } else if (n == 1) {
        // A single address is taken without asking; several open the search screen on the code so
        // the user can choose one.
        takePostalResult();
    } else {
        f.FindYubinNo = code;
        f.exec();
        if (!f.RsltYubinNo.isEmpty())
            takePostalResult();
    }
}

bool TfSystem::doPost()
{
    // The focus may still be in the postal box without a focus-out having arrived.
    if (mode() != ModeBrowse && (inPostalBox_ || postal_->hasFocus())) {
        inPostalBox_ = false;
        postalBoxLeft();
    }
    // The flag is cleared in every mode, so a stale visit does not carry over to the next edit.
    inPostalBox_ = false;
    return SystemRowScreen::doPost();
}

void TfSystem::focusField(const QString &field)
{
    if (QWidget *w = fieldWidget(field)) {
        // The page holding the box is shown first; otherwise the focus would land on a hidden tab.
        for (int i = 0; i < tabs_->count(); ++i)
            if (tabs_->widget(i)->isAncestorOf(w))
                tabs_->setCurrentIndex(i);
        w->setFocus();
    }
}

bool TfSystem::checkBeforePost()
{
    // A refused value stays in its box for the user to correct; nothing is written.
    store::Field &f = query().field(QStringLiteral("適格請求書登録番号"));
    const InvoiceNumberCheck c = checkInvoiceNumber(f.asString());
    if (!c.ok) {
        ShowError(c.message);
        focusField(QStringLiteral("適格請求書登録番号"));
        return false;
    }
    // Cleaned values are only collected until every check has passed, so a refused later code
    // leaves the earlier fields untouched as well.
    QList<std::pair<store::Field *, QString>> cleaned{{&f, c.value}};
    for (const store::carrier_codes::CodeSetting &setting : store::carrier_codes::codeSettings()) {
        store::Field &code = query().field(*setting.column);
        const store::carrier_codes::CodeCheck check = store::carrier_codes::checkCode(setting, code.asString());
        if (!check.ok) {
            ShowError(check.message);
            focusField(*setting.column);
            return false;
        }
        cleaned.append({&code, check.value});
    }
    bool changed = false;
    // Only fields whose cleaned form differs are written, and the boxes are reloaded only when one
    // of them was.
    for (auto &[field, value] : cleaned)
        if (value != field->asString()) {
            field->setString(value);
            changed = true;
        }
    if (changed)
        binder().load();
    return true;
}

// --- "参照" ----------------------------------------------------------------------------------

void TfSystem::chooseBackupFolder()
{
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    // The boxes are stored first, so the chooser opens on a folder typed into the box.
    binder().store();
    const QString current = query().field(QStringLiteral("バックアップ先フォルダ")).asString();
    // The platform's folder chooser offers a new folder too.
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("バックアップ先フォルダ"), current);
    if (chosen.isEmpty())
        return;
    // The path is kept with the platform's separators.
    FillText(query().field(QStringLiteral("バックアップ先フォルダ")), QDir::toNativeSeparators(chosen));
    binder().load();
}

void TfSystem::chooseCompanyMark()
{
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    ShowInfo(QStringLiteral("自社マークはDataEtcフォルダーに置いてください"));
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("自社マーク"), store::Session::dataEtcFolder(),
                                                        QStringLiteral("画像(bmp jpg) (*.bmp *jpg)"));
    if (chosen.isEmpty())
        return;
    // The boxes are stored only after a file was chosen; on cancel nothing changes.
    binder().store();
    // Only the file name is kept, which is why the mark must lie in the DataEtc folder, as the
    // message says.
    FillText(query().field(QStringLiteral("自社マーク")), QFileInfo(chosen).fileName());
    binder().load();
}

// --- 自社名 and 電話番号 ------------------------------------------------------------------------

void TfSystem::changeNameAndPhoneCommand()
{
    // The command runs only in browse mode on an open, non-empty row, because changeNameAndPhone
    // does its own edit and post.
    if (mode() != ModeBrowse || !query().isOpen() || query().isEmpty())
        return;
    CompanyNameDialog dialog(this);
    dialog.setValues(query().field(QStringLiteral("自社名")).asString(), query().field(QStringLiteral("電話番号")).asString());
    if (dialog.exec() == QDialog::Accepted)
        changeNameAndPhone(dialog.name(), dialog.phone());
}

bool TfSystem::changeNameAndPhone(const QString &name, const QString &phone)
{
    if (mode() != ModeBrowse || !query().isOpen() || query().isEmpty())
        return false;
    // The check returns the forms to use, which the question shows and the row receives.
    const CompanyNameCheck check = checkCompanyNameAndPhone(name, phone);
    if (!check.ok) {
        ShowError(check.message);
        return false;
    }
    if (!AskConfirm(QStringLiteral("自社名を「%1」、電話番号を「%2」に変更します。よろしいですか？")
                        .arg(check.name, check.phone)))
        return false;
    try {
        query().edit();
        query().field(QStringLiteral("自社名")).setString(check.name);
        query().field(QStringLiteral("電話番号")).setString(check.phone);
        query().post();
    } catch (const store::SqlError &e) {
        // On a database error, an edit that is still open is cancelled, so the row keeps its old
        // name and number.
        if (query().isEditing())
            query().cancel();
        ShowException(e);
        return false;
    }
    // The boxes show the new values only after the post has succeeded.
    binder().load();
    ShowInfo(QStringLiteral("自社名と電話番号を変更しました。メイン画面の表題は次の起動から変わります。"));
    return true;
}

} // namespace minori
