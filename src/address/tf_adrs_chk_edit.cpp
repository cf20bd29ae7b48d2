/*
 * Correction screen for one customer's address. Run loads the customer named by ChkCode into the
 * read-only 修正前 fields. Only a customer marked for checking switches the screen to editing. That
 * opens the two grids on the postal dictionary (top: rows of the stored postal code; bottom: the
 * search planCorrection chose) and fills 修正後 with the planned candidate. The user may then pick a
 * grid row, type a postal code, search by address or copy the old values. decide checks the 修正後
 * fields, stores them in NewYubinNo and NewAdrs1 to 3, and accepts, leaving the caller to write
 * them back.
 */
#include "tf_adrs_chk_edit.h"

#include "address_text.h"
#include "postal_dictionary.h"
#include "yubin_find.h"
#include "common/data_grid.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "store/dataset.h"
#include "store/session.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

using Col = store::DatasetModel::Column;

namespace {
QString text(store::Dataset &set, const QString &column)
{
    // A column missing from the result reads as an empty string instead of failing.
    store::Field *f = set.findField(column);
    return f ? f->asString() : QString();
}

// The old lines as the screen shows them: full-width digits and "－" in ASCII.
QString asciiDigits(QString s)
{
    // For example, "１－２３" becomes "1-23"; every other character, full-width letters included, is
    // kept.
    for (QChar &c : s) {
        if (c >= u'０' && c <= u'９')
            c = QChar(c.unicode() - u'０' + u'0');
        else if (c == u'－')
            c = u'-';
    }
    return s;
}

QList<Col> areaColumns()
{
    // The same six columns serve both grids.
    return {Col{QStringLiteral("郵便番号"), QStringLiteral("郵便番号"), 8}, Col{QStringLiteral("県名"), QStringLiteral("県名"), 8},
            Col{QStringLiteral("市区名"), QStringLiteral("市区名"), 14}, Col{QStringLiteral("町村名"), QStringLiteral("町村名"), 12},
            Col{QStringLiteral("町域名"), QStringLiteral("町域名"), 30}, Col{QStringLiteral("町域カナ"), QStringLiteral("町域カナ"), 20}};
}

address::AreaRow areaRowOf(store::Dataset &set)
{
    // Only these five fields are read from the current record.
    address::AreaRow r;
    r.pref = text(set, QStringLiteral("県名"));
    r.city = text(set, QStringLiteral("市区名"));
    r.town = text(set, QStringLiteral("町村名"));
    r.area = text(set, QStringLiteral("町域名"));
    r.code = text(set, QStringLiteral("郵便番号"));
    return r;
}
} // namespace

std::function<bool(const QUrl &)> &TfAdrsChkEdit::urlOpener()
{
    // Returned by reference so the way a URL is opened can be replaced; by default the desktop
    // opens it.
    static std::function<bool(const QUrl &)> opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QUrl TfAdrsChkEdit::postalSearchUrl() { return QUrl(QStringLiteral("https://www.post.japanpost.jp/zipcode/")); }
QUrl TfAdrsChkEdit::mergerUrl() { return QUrl(QStringLiteral("https://www.post.japanpost.jp/zipcode/merge/")); }

TfAdrsChkEdit::TfAdrsChkEdit(QWidget *parent)
    : QDialog(parent), unbound_(std::make_unique<store::Database>(QStringLiteral(":memory:"), true))
{
    setObjectName(QStringLiteral("TfAdrsChkEdit"));
    setWindowTitle(QStringLiteral("顧客住所確認修正"));
    qryTop_ = new store::Dataset(*unbound_, this);
    qryTop_->setObjectName(QStringLiteral("qryTop"));
    qryBottom_ = new store::Dataset(*unbound_, this);
    qryBottom_->setObjectName(QStringLiteral("qryBottom"));

    auto *menus = new QMenuBar(this);
    QMenu *file = menus->addMenu(QStringLiteral("ファイル(&F)"));
    QAction *decideAction = file->addAction(QStringLiteral("決定"));
    decideAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *cancelAction = menus->addAction(QStringLiteral("ｷｬﾝｾﾙ(閉じる)"));
    cancelAction->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(decideAction);

    auto *v = new QVBoxLayout(this);
    v->setMenuBar(menus);
    v->addWidget(new QLabel(QStringLiteral("郵便辞書検索結果（上段：修正前郵便番号から検索　　下段：住所から検索）"), this));
    topGrid_ = new DataGrid(qryTop_, this);
    topGrid_->setObjectName(QStringLiteral("GridTop"));
    topGrid_->setColumns(areaColumns());
    bottomGrid_ = new DataGrid(qryBottom_, this);
    bottomGrid_->setObjectName(QStringLiteral("GridBottom"));
    bottomGrid_->setColumns(areaColumns());
    for (DataGrid *g : {topGrid_, bottomGrid_}) {
        g->setToolTip(QStringLiteral("ダブルクリック又はEnterでこの郵便辞書データを使う"));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setMinimumHeight(110);
        g->setStretchColumn(QStringLiteral("町域名"));
        v->addWidget(g);
    }
    reason_ = new QLabel(this);
    reason_->setObjectName(QStringLiteral("LabelReason"));
    reason_->setWordWrap(true);
    v->addWidget(reason_);

    auto *info = new QHBoxLayout;
    const char16_t *infoCaptions[] = {u"得意先CODE", u"得意先名", u"電話番号", u"住所確認"};
    for (int i = 0; i < 4; ++i) {
        info->addWidget(new QLabel(QString::fromUtf16(infoCaptions[i]), this));
        info_[i] = new QLabel(this);
        info_[i]->setFrameShape(QFrame::StyledPanel);
        info_[i]->setMinimumWidth(i == 1 ? 200 : 70);
        info->addWidget(info_[i]);
    }
    mode_ = new QLabel(this);
    mode_->setObjectName(QStringLiteral("LabelMode"));
    info->addStretch();
    info->addWidget(mode_);
    v->addLayout(info);

    auto *fields = new QGridLayout;
    auto *beforeBox = new QGroupBox(QStringLiteral("修正前"), this);
    auto *afterBox = new QGroupBox(QStringLiteral("修正後"), this);
    auto *bl = new QGridLayout(beforeBox);
    auto *al = new QGridLayout(afterBox);
    const char16_t *captions[] = {u"郵便番号", u"住所1", u"住所2", u"住所3"};
    for (int i = 0; i < 4; ++i) {
        before_[i] = new QLineEdit(beforeBox);
        before_[i]->setReadOnly(true);
        before_[i]->setFocusPolicy(Qt::NoFocus);
        before_[i]->setObjectName(QStringLiteral("EditBefore%1").arg(i));
        bl->addWidget(new QLabel(QString::fromUtf16(captions[i]), beforeBox), i, 0);
        bl->addWidget(before_[i], i, 1);
        after_[i] = new QLineEdit(afterBox);
        after_[i]->setObjectName(QStringLiteral("EditAfter%1").arg(i));
        al->addWidget(new QLabel(QString::fromUtf16(captions[i]), afterBox), i, 0);
        al->addWidget(after_[i], i, 1);
    }
    // Eight characters leave room for a code with its hyphen, as in "100-0001".
    after_[0]->setMaxLength(8);
    drop_ = new QPushButton(QStringLiteral("▼"), afterBox);
    drop_->setObjectName(QStringLiteral("ButtonDropDown"));
    drop_->setToolTip(QStringLiteral("プルダウンで郵便辞書検索画面へ（F4）"));
    drop_->setFocusPolicy(Qt::NoFocus);
    al->addWidget(drop_, 0, 2);
    copy_ = plainButton(QStringLiteral("→"), this);
    copy_->setObjectName(QStringLiteral("ButtonCopy"));
    copy_->setToolTip(QStringLiteral("修正前を修正後へコピー"));
    fields->addWidget(beforeBox, 0, 0);
    fields->addWidget(copy_, 0, 1, Qt::AlignVCenter);
    fields->addWidget(afterBox, 0, 2);
    v->addLayout(fields);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("LabelResult"));
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("LabelPrompt"));
    v->addWidget(result_);
    v->addWidget(prompt_);

    auto *buttons = new QHBoxLayout;
    auto *web = plainButton(QStringLiteral("Web郵便検索"), this);
    web->setToolTip(QStringLiteral("郵便局ホームページ検索を表示"));
    auto *merger = plainButton(QStringLiteral("Web合併情報"), this);
    merger->setToolTip(QStringLiteral("郵便局ホームページ合併情報を表示"));
    decide_ = plainButton(QStringLiteral("決定"), this);
    decide_->setObjectName(QStringLiteral("ButtonDecide"));
    cancel_ = plainButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel_->setObjectName(QStringLiteral("ButtonCancel"));
    cancel_->setToolTip(QStringLiteral("変更データをキャンセルして閉じる"));
    buttons->addWidget(web);
    buttons->addWidget(merger);
    buttons->addStretch();
    buttons->addWidget(decide_);
    buttons->addWidget(cancel_);
    v->addLayout(buttons);

    // Turns a member function pointer into a slot that runs it through runGuardedVoid.
    auto guarded = [this](auto f) { return [this, f] { runGuardedVoid([this, f] { (this->*f)(); }); }; };
    connect(decideAction, &QAction::triggered, this, [this] { runGuardedVoid([this] { decide(); }); });
    connect(decide_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { decide(); }); });
    connect(cancelAction, &QAction::triggered, this, &QDialog::reject);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(copy_, &QPushButton::clicked, this, guarded(&TfAdrsChkEdit::copyBefore));
    connect(drop_, &QPushButton::clicked, this, guarded(&TfAdrsChkEdit::dropDown));
    // Leaving the 修正後 postal code field looks the code up.
    connect(after_[0], &QLineEdit::editingFinished, this, guarded(&TfAdrsChkEdit::codeLeft));
    connect(topGrid_, &DataGrid::activatedRow, this, [this] { runGuardedVoid([this] { adoptCurrent(*qryTop_); }); });
    connect(bottomGrid_, &DataGrid::activatedRow, this, [this] { runGuardedVoid([this] { adoptCurrent(*qryBottom_); }); });
    // A browser that cannot be started is reported together with the address instead of failing
    // silently.
    auto open = [](const QUrl &url) {
        runGuardedVoid([url] {
            if (!urlOpener()(url))
                ShowError(QStringLiteral("ブラウザーでページを開けませんでした。\r%1").arg(url.toString()));
        });
    };
    connect(web, &QPushButton::clicked, this, [open] { open(postalSearchUrl()); });
    connect(merger, &QPushButton::clicked, this, [open] { open(mergerUrl()); });
    // Lets eventFilter catch F4 and Alt+Down in the postal code field.
    after_[0]->installEventFilter(this);
    installKeyNavigation(this);
    resize(900, 700);
}

TfAdrsChkEdit::~TfAdrsChkEdit() = default;

int TfAdrsChkEdit::Run()
{
    // A missing customer is reported by load, and the dialog is never shown.
    if (!load())
        return QDialog::Rejected;
    return exec();
}

void TfAdrsChkEdit::setEditing(bool on)
{
    // In browse mode the 修正後 fields are read-only, and 決定, → and ▼ cannot be used, so nothing can
    // be decided.
    editing_ = on;
    for (QLineEdit *e : after_)
        e->setReadOnly(!on);
    decide_->setVisible(on);
    copy_->setEnabled(on);
    drop_->setEnabled(on);
    ShowModeLabel(mode_, on ? ModeEdit : ModeBrowse);
}

void TfAdrsChkEdit::showResult(const QString &t, bool ok)
{
    result_->setText(t);
    // Blue for a usable result, red when the user has to act.
    result_->setStyleSheet(ok ? QStringLiteral("color: blue;") : QStringLiteral("color: red;"));
}

// Built from the displayed lines, so the search and the rebuild see the ASCII digits that
// asciiDigits produced.
QString TfAdrsChkEdit::oldAddress() const { return before_[1]->text() + before_[2]->text() + before_[3]->text(); }

bool TfAdrsChkEdit::load()
{
    result_->clear();
    prompt_->clear();
    reason_->clear();
    // Off while loading, so filling the postal code cannot start a lookup in codeLeft; it is
    // switched on at the end.
    codeCheck_ = false;
    setEditing(false);
    qryTop_->close();
    qryBottom_->close();
    // Cleared so a cancelled or failed run never leaves a previous customer's values for the
    // caller.
    NewYubinNo.clear();
    NewAdrs1.clear();
    NewAdrs2.clear();
    NewAdrs3.clear();
    for (QLineEdit *e : after_)
        e->clear();
    const auto c = address::readCustomerAddress(store::Session::data(), ChkCode);
    if (!c) {
        ShowError(QStringLiteral("得意先codeが存在しません\r") + ChkCode);
        return false;
    }
    seen_ = *c;
    before_[0]->setText(c->postal);
    before_[1]->setText(asciiDigits(c->line1));
    before_[2]->setText(asciiDigits(c->line2));
    before_[3]->setText(asciiDigits(c->line3));
    info_[0]->setText(c->code);
    info_[1]->setText(c->name);
    info_[2]->setText(c->phone);
    info_[3]->setText(c->mark);
    // Any other mark opens the screen for viewing only.
    if (c->mark != address::kMarkCheck)
        return true;

    setEditing(true);
    prompt_->setText(QStringLiteral("検索結果で該当があれば選択してください。"));
    std::unique_ptr<address::AddressLookup> lookup;
    try {
        lookup = std::make_unique<address::AddressLookup>();
        qryTop_->setDatabase(address::postalDatabase());
        qryBottom_->setDatabase(address::postalDatabase());
    } catch (const std::exception &e) {
        ShowDictionaryProblem(e);
        return true;   // the user can still correct by hand
    }
    // The plan gives the reason for the check, the bottom search and the candidate to adopt.
    const address::CorrectionPlan plan = address::planCorrection(*lookup, c->postal, oldAddress());
    reason_->setText(plan.verdict.reason.isEmpty() ? QString() : QStringLiteral("確認の理由: ") + plan.verdict.reason);
    // The top grid is filled only for an eight-character stored code such as "100-0001", which is
    // queried as it is stored; any other form leaves the grid closed.
    if (c->postal.size() == 8) {
        qryTop_->setSql(QStringLiteral("SELECT * FROM mtyoiki WHERE 郵便番号=?"), {c->postal});
        qryTop_->open();
    }
    if (!plan.bottom.sql.isEmpty()) {
        qryBottom_->setSql(plan.bottom.sql, plan.bottom.params);
        qryBottom_->open();
        // The bottom cursor is moved to the planned row by matching postal code, area code and
        // city code. When no record matches, it goes back to the first.
        if (plan.bottomCurrent >= 0) {
            const address::AreaRow &want = lookup->book().row(plan.bottomCurrent);
            for (qryBottom_->first(); !qryBottom_->eof(); qryBottom_->next())
                if (text(*qryBottom_, QStringLiteral("郵便番号")) == want.code &&
                    text(*qryBottom_, QStringLiteral("町域CODE")) == want.areaCode &&
                    text(*qryBottom_, QStringLiteral("市区CODE")) == want.cityCode)
                    break;
            if (qryBottom_->eof())
                qryBottom_->first();
        }
    }
    // A candidate from the plan is adopted at once, filling 修正後 for the user to confirm.
    if (plan.adoption.row >= 0)
        adopt(lookup->book().row(plan.adoption.row), plan.adoption.rule);
    // Taken after any adoption, so leaving the code field unchanged does not look the code up
    // again.
    codeOnEntry_ = after_[0]->text();
    codeCheck_ = true;
    after_[0]->setFocus();
    return true;
}

void TfAdrsChkEdit::adopt(const address::AreaRow &row, const QString &rule)
{
    result_->clear();
    // Lines are rebuilt from the dictionary row and the old address. When fits is false they are
    // still placed in 修正後, with a red request to set them by hand.
    const address::AddressLines lines = address::rebuildLines(row, oldAddress());
    if (lines.fits)
        showResult(QStringLiteral("修正候補を表示しています。確認してください。") +
                       (rule.isEmpty() ? QString() : QStringLiteral("（%1）").arg(rule)),
                   true);
    else
        showResult(QStringLiteral("修正候補を表示失敗。手動で設定してください。"), false);
    after_[1]->setText(lines.line1);
    after_[2]->setText(lines.line2);
    after_[3]->setText(lines.line3);
    after_[0]->setText(row.code);
    // Recorded as already looked up, so codeLeft leaves the adopted code alone.
    codeOnEntry_ = row.code;
}

void TfAdrsChkEdit::adoptCurrent(store::Dataset &set)
{
    // Rows can be picked only while editing, and only from an open, non-empty grid.
    if (!editing_ || !set.isOpen() || set.isEmpty())
        return;
    const address::AreaRow row = areaRowOf(set);
    // A record without a prefecture is not adopted.
    if (row.pref.isEmpty())
        return;
    adopt(row, QStringLiteral("一覧から選択"));
}

void TfAdrsChkEdit::adoptSql(const QString &sql)
{
    // A short-lived dataset on the postal dictionary; only its first record is adopted, and an
    // empty result does nothing.
    store::Dataset set(address::postalDatabase());
    set.open(sql);
    if (!set.isEmpty())
        adopt(areaRowOf(set), QStringLiteral("郵便番号から"));
}

void TfAdrsChkEdit::copyBefore()
{
    if (!editing_)
        return;
    showResult(QStringLiteral("修正前を修正後へコピーしました。"), true);
    // Copies the displayed values, so old full-width digits arrive as ASCII.
    for (int i = 0; i < 4; ++i)
        after_[i]->setText(before_[i]->text());
    codeOnEntry_ = after_[0]->text();
}

void TfAdrsChkEdit::codeLeft()
{
    const QString code = after_[0]->text().trimmed();
    // Looks up only while editing, after load has finished, and when the trimmed code differs from
    // the last one handled.
    if (!editing_ || !codeCheck_ || code == codeOnEntry_)
        return;
    // Recorded before the lookup, so a second exit with the same code, such as the one decide
    // makes, does not search again.
    codeOnEntry_ = code;
    if (code.isEmpty())
        return;
    TfYubinFind &find = TfYubinFind::instance();
    const int n = find.YubinNoToAdrs(code);
    // A negative count means the dictionary failed and the user has already been told.
    if (n < 0)
        return;   // the dictionary's problem has been told
    if (n == 0) {
        ShowInfo(QStringLiteral("郵便番号がみつかりません"));
        return;
    }
    // One match is adopted directly. Several matches open the search screen on the code, and the
    // user's pick is adopted; nothing is adopted when nothing is picked.
    if (n == 1) {
        adoptSql(find.RsltSql);
        return;
    }
    find.FindYubinNo = code;
    find.exec();
    if (!find.RsltYubinNo.isEmpty())
        adoptSql(find.RsltSql);
}

void TfAdrsChkEdit::dropDown()
{
    if (!editing_)
        return;
    TfYubinFind &find = TfYubinFind::instance();
    // Searches by the address now in 修正後, with the three lines joined without separators.
    find.FindAdrs = after_[1]->text() + after_[2]->text() + after_[3]->text();
    find.exec();
    if (!find.RsltYubinNo.isEmpty())
        adoptSql(find.RsltSql);
}

bool TfAdrsChkEdit::decide()
{
    // The postal code's exit check runs first, as when the focus leaves it.
    codeLeft();
    // The tidied code is used when tidyPostalCode returns one; otherwise the trimmed text as typed
    // is used, and correctionProblem then judges it.
    const QString code = address::tidyPostalCode(after_[0]->text()).isEmpty() ? after_[0]->text().trimmed()
                                                                                 : address::tidyPostalCode(after_[0]->text());
    if (code.isEmpty()) {
        ShowError(QStringLiteral("郵便番号が入力されていません"));
        return false;
    }
    // All three lines empty is refused; text in any one line is enough here.
    if ((after_[1]->text() + after_[2]->text() + after_[3]->text()).isEmpty()) {
        ShowError(QStringLiteral("住所が入力されていません"));
        return false;
    }
    const QString problem = address::correctionProblem(code, after_[1]->text(), after_[2]->text(), after_[3]->text());
    if (!problem.isEmpty()) {
        ShowError(problem);
        return false;
    }
    // Only a passed check sets the results the caller reads. Every refusal above keeps the dialog
    // open and returns false.
    NewYubinNo = code;
    NewAdrs1 = after_[1]->text();
    NewAdrs2 = after_[2]->text();
    NewAdrs3 = after_[3]->text();
    qryTop_->close();
    qryBottom_->close();
    accept();
    return true;
}

bool TfAdrsChkEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == after_[0] && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // F4 or Alt+Down opens the address search, and the key is consumed so the field never sees
        // it.
        if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
            runGuardedVoid([this] { dropDown(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace minori
