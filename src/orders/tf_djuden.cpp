// The order slip: opening, moving between slips, and the slip commands.
#include "tf_djuden.h"
#include "tf_djuden_parts.h"


#include "common/common_routines.h"
#include "common/counter_routines.h"
#include "common/input_date.h"
#include "common/lookup.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "common/tf_list.h"
#include "masters/tf_msyohin_find.h"
#include "masters/tf_mtokui.h"
#include "masters/tf_mtokui_find.h"
#include "masters/tf_mtokui_sel_main.h"
#include "slip_line_peek.h"
#include "slip_save.h"
#include "store/company_settings.h"
#include "store/custom_number.h"
#include "store/counters.h"
#include "store/session.h"
#include "store/tables.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace minori {

using namespace slip_parts;
using orders::SlipWork;

// Static, so it outlives a closing. done sets it and openList uses it to reopen on that slip.
QString TfDJuden::RememberedSlipNo;

// work_ is bound to the session's SlipWork, so the screen and the session act on the same work
// table.
TfDJuden::TfDJuden(QWidget *parent)
    : RecordScreen(s(u"受注伝票"), kSlipsSql, parent), session_(store::Session::data()), work_(session_.work()),
      noshiNames_(store::Session::data())
{
    setObjectName(QStringLiteral("TfDJuden"));
    keepModeIn(session_.modeHolder());    // the session owns the slip's mode
    setOpensMaximized(true);
    setEscapeClosesWhileEditing(true);    // and asks first (reject)
    // The line view reads the work table through kLinesSql. The other two datasets are opened
    // later with their own SQL.
    qryIJumei_ = new store::Dataset(store::Session::data(), kLinesSql, this);
    qryIJumei_->setObjectName(QStringLiteral("qryIJumei"));
    qryOrdererSlips_ = new store::Dataset(store::Session::data(), this);
    qryOrdererSlips_->setObjectName(QStringLiteral("qryOrdererSlips"));
    qryScratch_ = new store::Dataset(store::Session::data(), this);
    lineBinder_ = new FieldBinder(qryIJumei_, this);
    addNavigator();
    buildHeader();
    buildLineArea();
    buildSide();
    buildCommands();
    buildPopups();
    // Every move or reopening of the slip query goes to slipShown, which decides for itself
    // whether to load lines.
    connect(&query(), &store::Dataset::currentChanged, this, [this] { slipShown(); });
    connect(&query(), &store::Dataset::reset, this, [this] { slipShown(); });
    connect(qryIJumei_, &store::Dataset::currentChanged, this, [this] {
        // Moves made while the view is reopened are not the user's and run nothing, so reloadLines
        // does not call back into upkeep.
        if (session_.refreshing())
            return;
        guarded([this] {
            const QString now = currentLineNo();
            // Saved before moveTo so the reopening after the totals puts the user back on the row
            // they moved to. recNo counts from 1.
            const int row = qryIJumei_->recNo() - 1;
            if (session_.moveTo(now)) {
                // Left a line: its amount ran, now the totals.
                recalcTotals();
                reloadLines(row);
            }
            // Uses the number after any reopening, since reloadLines may have put the view on
            // another record.
            session_.standOn(currentLineNo());
            // Records what each line field now shows as its entered value.
            for (QWidget *w : std::as_const(lineFields_))
                setEnteredValue(w, text(w));
            refreshPeek();
        });
    });
    connect(this, &RecordScreen::modeChanged, this, [this](int m) {
        // For each menu, every action not in its excepted set and not marked "blocked" is enabled
        // only outside browse mode.
        for (auto it = browseOnly_.cbegin(); it != browseOnly_.cend(); ++it)
            for (QMenu *menu = it.key(); QAction *a : menu->actions())
                if (!it.value().contains(a) && a->property("blocked").toBool() == false)
                    a->setEnabled(m != ModeBrowse);
    });
    installKeyPath();
    // Ctrl+Shift+F1 shows the hidden fields, with any failure handled by guarded.
    auto *hiddenKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), this);
    connect(hiddenKey, &QShortcut::activated, this, [this] { guarded([this] { ShowHiddenFields(); }); });
}

TfDJuden::~TfDJuden() = default;

TfDJuden &TfDJuden::instance()
{
    // One screen per process, created on first use.
    static TfDJuden *screen = new TfDJuden;
    return *screen;
}

void TfDJuden::Run() { exec(); }

// ------------------------------------------------------------------ moving between slips

void TfDJuden::showEvent(QShowEvent *event)
{
    // Only a show made by the program, and not one the window system sends, reloads the のし names
    // and fills the screen.
    if (!event->spontaneous())
        runGuardedVoid([this] { noshiNames_.reload(); });    // the のし master may have changed since
    RecordScreen::showEvent(event);
    if (!event->spontaneous())
        FillScreen(this);
}

void TfDJuden::openList()
{
    // The request is read and reset before anything can fail, so it is not left over for the next
    // opening.
    const int request = OpenRequest;
    OpenRequest = OpenNormal;
    guarded([this, request] {
        {
            // Suspended so the reset and move signals load no lines while the query reopens. Lines
            // are loaded once afterwards.
            const auto quiet = session_.suspend();
            query().close();
            query().open();
        }
        if (request == OpenNewForCustomer) {
            NewSlipForCustomer(RequestCode);
        } else if (request == OpenCopySlip) {
            CopySlip(RequestSlipNo);
        } else {
            {
                const auto quiet = session_.suspend();
                // Falls back to the last slip when none is remembered or the remembered one is
                // gone.
                if (RememberedSlipNo.isEmpty() || !query().locateExact(s(u"伝票No"), RememberedSlipNo))
                    query().last();
            }
            slipShown();
        }
    });
}

void TfDJuden::slipShown()
{
    // Does nothing while suspended, outside browse mode, with the query closed, or while the
    // header is being edited.
    if (!session_.loadsLinesOnShow() || !query().isOpen() || query().isEditing())
        return;
    // The lines shown are this slip's or none: until they are read in full the work table is
    // in doubt, and a slip whose lines could not be read stays read-only.
    session_.doubtLines();
    const bool loaded = runGuardedVoid([this] {
        // An empty slip list shows the two blank lines.
        if (query().isEmpty())
            work_.ClearLines();
        else
            work_.LoadLines(header(s(u"伝票No")));
        reloadLines(0);
    });
    if (!loaded) {
        showNoLines();
        return;
    }
    session_.linesSettled();
    // Guarded separately, so a failure here does not put the lines in doubt.
    runGuardedVoid([this] {
        showOrdererSlips();
        showOrdererMemo();
    });
}

// After a failure the lines of the work table cannot be trusted: none is shown, and the work
// table is emptied when the engine lets it.
void TfDJuden::showNoLines()
{
    session_.doubtLines();
    {
        // Closed under refresh so the view's move signal starts nothing.
        const auto quiet = session_.refresh();
        qryIJumei_->close();
    }
    session_.standOn({});
    // A failure here was already reported, so it is dropped and the view stays closed.
    try {
        work_.ClearLines();
    } catch (const std::exception &) {
        // Told once already; the view stays closed.
    }
    peekBefore_->showLines({});
    peekAfter_->showLines({});
}

bool TfDJuden::guarded(const std::function<void()> &f)
{
    if (runGuardedVoid(f))
        return true;
    // Unlike a bare runGuardedVoid, a failure here also puts the screen right according to the
    // session's state.
    afterError();
    return false;
}

void TfDJuden::watchGuarded(QWidget *w, std::function<void(const QString &, const QString &)> check)
{
    // The check runs inside guarded when the field is left, given its text before and after.
    watchExit(w, [this, check](const QString &before, const QString &after) { guarded([&] { check(before, after); }); });
}

void TfDJuden::afterError()
{
    switch (session_.recoveryAfterError()) {
    case orders::SlipSession::Recovery::Nothing:
        break;
    case orders::SlipSession::Recovery::ShowNoLines:
        showNoLines();
        break;
    case orders::SlipSession::Recovery::GiveUpSlip:
        doCancel();
        break;
    }
}

bool TfDJuden::linesReadable()
{
    if (!session_.linesInDoubt())
        return true;
    ShowError(msgLinesUnreadable());
    return false;
}

void TfDJuden::reloadLines(int keepRow)
{
    const auto quiet = session_.refresh();
    // A negative keepRow means the row the view is on now. recNo counts from 1 and row from 0.
    const int row = keepRow >= 0 ? keepRow : qryIJumei_->recNo() - 1;
    {
        // One redraw of the line fields and grid for the whole reopening.
        const QuietControls one(*qryIJumei_);
        qryIJumei_->close();
        qryIJumei_->open();
        const int count = qryIJumei_->recordCount();
        // For example, row 5 with 3 lines lands on record 3. An empty table is left with no
        // record.
        if (count > 0)
            qryIJumei_->setRecNo(qBound(1, row + 1, count));
    }
    // A reopening is not a move, so standOn is used and no amount is run.
    session_.standOn(currentLineNo());
    for (QWidget *w : std::as_const(lineFields_))
        setEnteredValue(w, text(w));
    refreshPeek();
}

void TfDJuden::refreshPeek()
{
    // Each line in the window is read from the work table one by one.
    const orders::SlipSession::Window w = session_.window();
    auto rows = [this](const QStringList &nos) {
        QList<QVariantMap> out;
        for (const QString &no : nos)
            out << work_.line(no);
        return out;
    };
    peekBefore_->showLines(rows(w.before));
    peekAfter_->showLines(rows(w.after));
    showGiftSummary();
}

void TfDJuden::showOrdererSlips()
{
    const QString code = header(s(u"得意先CODE"));
    // With no orderer code the list is closed.
    if (code.isEmpty()) {
        qryOrdererSlips_->close();
        return;
    }
    const QuietControls one(*qryOrdererSlips_);
    qryOrdererSlips_->open(kOrdererSlipsSql, {code});
    const QString no = header(s(u"伝票No"));
    // Stands on the shown slip in the orderer's list, or on the last slip when it is not found.
    if (no.isEmpty() || !qryOrdererSlips_->locateExact(s(u"伝票No"), no))
        qryOrdererSlips_->last();
}

void TfDJuden::showOrdererMemo()
{
    const QString code = header(s(u"得意先CODE"));
    const auto c = orders::readCustomer(work_.db(), code);
    // An orderer who is not found clears the memo.
    ordererMemo_->setPlainText(c ? c->value(s(u"メモ")).toString() : QString());
}

QString TfDJuden::currentLineNo()
{
    // Empty while the view is closed or empty, for example after showNoLines.
    if (!qryIJumei_->isOpen() || qryIJumei_->isEmpty())
        return {};
    return qryIJumei_->field(s(u"行No")).asString();
}

QString TfDJuden::header(const QString &column)
{
    // A new record being appended counts as readable even though the query is empty.
    if (!query().isOpen() || (query().isEmpty() && !query().isEditing()))
        return {};
    return query().field(column).asString();
}

void TfDJuden::setHeader(const QString &column, const QVariant &value) { query().field(column).setValue(value); }

QVariantMap TfDJuden::scratchRow()
{
    QVariantMap m;
    for (const QString &n : qryScratch_->fieldNames())
        m.insert(n, qryScratch_->field(n).value());
    return m;
}

// ------------------------------------------------------------------ commands

void TfDJuden::doNew()
{
    if (mode() != ModeBrowse)
        return;
    RecordScreen::doNew();
    fields_.value(s(u"得意先CODE"))->setFocus(Qt::OtherFocusReason);
}

void TfDJuden::afterAppend()
{
    try {
        // A failure is shown and the rest goes on with the slip number unset.
        setHeader(s(u"伝票No"), CounterPeek(QStringLiteral("DJUDEN")));
    } catch (const std::exception &e) {
        ShowException(e);
    }
    setHeader(s(u"日付"), QDate::currentDate());
    // If the clear or the reload throws, linesSettled is never reached and the lines stay in
    // doubt.
    session_.doubtLines();
    work_.ClearLines();
    reloadLines(0);
    session_.linesSettled();
    setHeader(s(u"消費税率"), store::systemValue(work_.db(), store::col::system::taxRate));
    qryOrdererSlips_->close();
    ordererMemo_->clear();
}

void TfDJuden::NewForShownOrderer()
{
    if (mode() != ModeBrowse)
        return;
    NewSlipForCustomer(header(s(u"得意先CODE")));
}

void TfDJuden::NewSlipForCustomer(const QString &code)
{
    doNew();
    // doNew does nothing outside browse mode, so the mode is checked before filling in.
    if (mode() != ModeNew)
        return;
    setHeader(s(u"得意先CODE"), code);
    // Runs what leaving the orderer code field would run.
    ordererCodeLeft(code);
    showOrdererMemo();
    fields_.value(s(u"メモ"))->setFocus(Qt::OtherFocusReason);
}

void TfDJuden::CopySlip(const QString &slipNo)
{
    // The source header is read before doNew changes the slip query.
    store::Statement st = work_.db().prepare(QStringLiteral("SELECT 得意先CODE, メモ, 値引金額 FROM djuden WHERE 伝票no=?"));
    st.bind(0, slipNo);
    const bool found = st.step();
    const QString code = found ? st.value(0).toString() : QString();
    const QVariant memo = found ? st.value(1) : QVariant(), discount = found ? st.value(2) : QVariant();
    doNew();
    if (mode() != ModeNew)
        return;
    if (found) {
        setHeader(s(u"得意先CODE"), code);
        setHeader(s(u"メモ"), memo);
        setHeader(s(u"値引金額"), discount);
        ordererCodeLeft(code);
        showOrdererMemo();
        // Upkeep stays paused until the end of this block, while the lines are copied and
        // reopened.
        const auto paused = session_.pauseUpkeep();
        session_.doubtLines();
        // Requested dates before the new slip's date are dropped.
        work_.CopyLinesFrom(slipNo, query().field(s(u"日付")).asDate());
        reloadLines(0);
        session_.linesSettled();
    }
    // Runs whether or not the source slip was found.
    recalcTotals();
    fields_.value(s(u"電話番号"))->setFocus(Qt::OtherFocusReason);
}

void TfDJuden::doEdit()
{
    if (mode() != ModeBrowse || query().isEmpty() || !linesReadable())
        return;
    RecordScreen::doEdit();
    if (mode() != ModeEdit)
        return;
    fields_.value(s(u"得意先CODE"))->setFocus(Qt::OtherFocusReason);
    // A slip stored without a tax rate is offered the system's rate.
    if (query().field(s(u"消費税率")).isNull()) {
        const QVariant rate = store::systemValue(work_.db(), store::col::system::taxRate);
        if (AskConfirm(s(u"この伝票は消費税率がセットされていません。\r消費税率をセットしますか"))) {
            setHeader(s(u"消費税率"), rate);
            recalcTotals();
        }
    }
}

void TfDJuden::doDelete()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    if (!AskConfirm(s(u"★☆★この受注伝票を削除★☆★")))
        return;
    // After the reopening the screen stands on the same position, or on the last slip when the
    // deleted one was last.
    const int row = query().recNo();
    try {
        orders::DeleteSlip(work_.db(), header(s(u"伝票No")));
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    {
        const auto quiet = session_.suspend();
        query().close();
        query().open();
        if (!query().isEmpty())
            query().setRecNo(qMin(row, query().recordCount()));
    }
    slipShown();
}

void TfDJuden::doCancel()
{
    if (mode() == ModeBrowse)
        return;
    closeLineList();
    {
        // Cancelled under suspend, then slipShown reloads the stored slip's lines over the work
        // table's edits.
        const auto quiet = session_.suspend();
        RecordScreen::doCancel();
    }
    slipShown();
}

void TfDJuden::beforePostRow()
{
    closeLineList();
    const orders::SlipSession::SaveCheck check = session_.checkBeforeSave(currentLineNo());
    if (check.problem == check.LinesInDoubt) {
        ShowError(msgLinesUnreadable());
        // The message is shown first, and the Abort stops the save.
        throw store::Abort();
    }
    if (check.problem == check.AmountTooLarge) {
        ShowError(s(u"金額が大きすぎます。単価と数量を確かめてください。"));
        throw store::Abort();
    }
    if (check.problem == check.UnnamedMoneyLine) {
        ShowError(orders::msgUnnamedMoneyLine(check.line));
        // GoToLine takes the line's position counting from 0.
        GoToLine(work_.lineNumbers().indexOf(check.line));
        QPointer<QWidget> name = lineFields_.value(s(u"品名"));
        // Focus is set now and again when the event loop next runs. QPointer guards against the
        // field being deleted in between.
        QTimer::singleShot(0, this, [name] {
            if (name)
                name->setFocus(Qt::OtherFocusReason);
        });
        if (name)
            name->setFocus(Qt::OtherFocusReason);
        throw store::Abort();
    }
    if (!recalcTotals())    // a sum that does not fit: told already, nothing is stored
        throw store::Abort();
}

void TfDJuden::postRow()
{
    QVariantMap values;
    store::Dataset &q = query();
    for (int i = 0; i < q.fieldCount(); ++i) {
        store::Field &f = q.field(i);
        // Each header value is converted to its storage form.
        values.insert(f.name(), f.toStorage(f.value()));
    }
    // 選択 is cleared on every save.
    values.insert(s(u"選択"), QString());
    const bool isNew = mode() == ModeNew;
    try {
        savedNo_ = orders::SaveSlip(work_.db(), values, isNew).slipNo;
    } catch (const orders::SaveRefused &e) {
        ShowError(e.message());
        throw store::Abort();
    } catch (const store::CounterError &e) {
        ShowError(e.message());
        throw store::Abort();
    } catch (...) {
        // Any other failure reopens the line view and passes the error on.
        reloadLines();
        throw;
    }
    const auto quiet = session_.suspend();
    // The edit buffer is discarded without loading lines. afterPosted reopens on the saved number.
    q.cancel();
}

void TfDJuden::afterPosted()
{
    {
        const auto quiet = session_.suspend();
        query().close();
        query().open();
        query().locateExact(s(u"伝票No"), savedNo_);
    }
    // The suspend ended with the block above, so this loads the saved slip's lines.
    slipShown();
}

void TfDJuden::reject()
{
    // Browsing, or a hidden screen, closes with no questions.
    if (mode() == ModeBrowse || !isVisible()) {
        RecordScreen::reject();
        return;
    }
    // A telephone order is never dropped without a word: save, discard, or back to the slip.
    QPointer<QWidget> back = focusWidget();
    if (AskConfirm(msgCloseSave())) {
        // If doPost refuses, the screen stays open.
        if (!doPost())
            return;    // refused: the slip stays open where the message sent the user
    } else if (!AskConfirm(msgCloseDiscard())) {
        // Back to the slip in its mode, in the field the user was in (not a new entry into it:
        // what was typed there is still checked when the field is left).
        if (back)
            back->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    RecordScreen::reject();
}

void TfDJuden::done(int result)
{
    // The shown slip, or one being edited, is remembered. A new slip is not.
    if (query().isOpen() && !query().isEmpty() && !query().isEditing())
        RememberedSlipNo = header(s(u"伝票No"));
    else if (query().isEditing() && mode() == ModeEdit)
        RememberedSlipNo = header(s(u"伝票No"));
    closeLineList();
    {
        // Both switches are on, so closing the queries loads no lines and runs no upkeep.
        const auto quiet = session_.suspend();
        const auto still = session_.refresh();
        if (query().isEditing())
            query().cancel();
        // Back to browse mode, so the next opening starts by browsing.
        setMode(ModeBrowse);
        qryIJumei_->close();
        qryOrdererSlips_->close();
        qryScratch_->close();
        OpenRequest = OpenNormal;
    }
    setHiddenFieldsShown(false);
    RecordScreen::done(result);
}

void TfDJuden::JumpToSlip(const QString &slipNo)
{
    // The same slip while browsing or editing gets only a message.
    if (slipNo == header(s(u"伝票No")) && mode() != ModeNew) {
        ShowInfo(s(u"現在表示中の伝票です。"));
        return;
    }
    if (mode() == ModeBrowse) {
        if (!AskConfirm(s(u"指定の伝票へ移動します")))
            return;
    } else {
        if (!AskConfirm(s(u"指定の伝票へ移動します\r編集中のデータはキャンセルされます")))
            return;
        // Edits are cancelled before the move.
        doCancel();
    }
    // The move fires currentChanged, and slipShown then loads the new slip's lines.
    query().locateExact(s(u"伝票No"), slipNo);
}

} // namespace minori
