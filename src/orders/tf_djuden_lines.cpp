// The order slip: the lines, their fields and their commands.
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
#include "store/columns.h"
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

// ------------------------------------------------------------------ lines

bool TfDJuden::GoToLine(int row)
{
    // row is zero-based and the record number one-based, so row 0 goes to record 1; a row outside
    // the lines leaves the cursor where it was.
    if (row < 0 || row >= qryIJumei_->recordCount())
        return false;
    qryIJumei_->setRecNo(row + 1);
    return true;
}

bool TfDJuden::AppendAndGo()
{
    // Returns false without adding anything in browse mode, or when AppendLine yields no line
    // number, which is shown as the append-limit message.
    if (mode() == ModeBrowse)
        return false;
    const auto no = work_.AppendLine();
    if (!no) {
        ShowInfo(orders::msgAppendLimit());
        return false;
    }
    // The present row is taken before the reload, so the lines reopen at the same place before the
    // new line is located.
    const int row = qryIJumei_->recNo() - 1;
    // The line being left is finished first; totals are recalculated only when finishing reports a
    // change.
    if (session_.finishCurrentLine())
        recalcTotals();
    reloadLines(row);
    {
        // The quiet scope from refresh lasts only until the closing brace, covering just the
        // locate.
        const auto quiet = session_.refresh();
        qryIJumei_->locateExact(s(u"行No"), *no);
    }
    session_.standOn(*no);
    // Each line field's shown text becomes its entered value, so the new line's fields start out
    // matching what they show.
    for (QWidget *w : std::as_const(lineFields_))
        setEnteredValue(w, text(w));
    refreshPeek();
    return true;
}

void TfDJuden::AppendLineCommand()
{
    if (mode() == ModeBrowse)
        return;
    // The result is dropped here; the limit message has already been shown inside.
    AppendAndGo();
}

void TfDJuden::InsertLineCommand()
{
    if (mode() == ModeBrowse)
        return;
    const QString c = currentLineNo();
    // The limit compares the highest line number, not the count of lines, with orders::kMaxLines.
    if (work_.lastLineNo().toInt() >= orders::kMaxLines) {
        ShowInfo(orders::msgInsertLimit());
        return;
    }
    if (!AskConfirm(s(u"明細を挿入します(行No=%1)").arg(c)))
        return;
    // Upkeep stays paused until the function returns, across the insert, the totals and the
    // reload.
    const auto paused = session_.pauseUpkeep();
    work_.InsertLine(c);
    recalcTotals();
    reloadLines();
}

void TfDJuden::DeleteLineCommand()
{
    if (mode() == ModeBrowse)
        return;
    const QString c = currentLineNo();
    if (!AskConfirm(s(u"★☆★明細を削除します(行No=%1)★☆★").arg(c)))
        return;
    const auto paused = session_.pauseUpkeep();
    // DeleteLine returns the line number to stand on next; the lines reopen at row 0 and the
    // cursor is then moved to that line.
    const QString now = work_.DeleteLine(c);
    recalcTotals();
    reloadLines(0);
    {
        const auto quiet = session_.refresh();
        qryIJumei_->locateExact(s(u"行No"), now);
    }
    // Read after the locate, so the session stands on whichever line the cursor actually reached.
    session_.standOn(currentLineNo());
    lineBinder_->load();
    refreshPeek();
}

void TfDJuden::setSender(const QString &code)
{
    work_.SetSender(currentLineNo(), code);
    reloadLines();
}

void TfDJuden::setRecipient(const QString &code)
{
    work_.SetRecipient(currentLineNo(), code, TakeAwayCustomerCode());
    reloadLines();
}

void TfDJuden::customerForLine(bool sender, const QString &code, bool backToField)
{
    // An empty code, as from a window left without a choice, changes nothing, and focus is not
    // moved.
    if (code.isEmpty())
        return;
    if (sender)
        setSender(code);
    else
        setRecipient(code);
    if (!backToField)
        return;
    // Back in the field the command came from, once the window the user chose in has gone.
    QPointer<QWidget> f = lineFields_.value(sender ? s(u"送元CODE") : s(u"送先CODE"));
    // A zero timer runs after the current events are handled; the QPointer becomes null if the
    // field is destroyed first, so nothing is focused.
    QTimer::singleShot(0, this, [f] {
        if (f)
            f->setFocus(Qt::OtherFocusReason);
    });
}

void TfDJuden::lineCodeLeft(bool sender, const QString &typed)
{
    const QString t = typed.trimmed();
    // A blank entry clears the line's customer; any other entry goes through CounterFormat for the
    // MTOKUI counter before it is set.
    const QString code = t.isEmpty() ? QString() : CounterFormat(QStringLiteral("MTOKUI"), t);
    if (sender)
        setSender(code);
    else
        setRecipient(code);
}

void TfDJuden::linePhoneLeft(bool sender, const QString &typed)
{
    const QString line = currentLineNo();
    // A typed phone replaces the customer code with nothing first, so the line never keeps a code
    // that does not match the phone.
    if (sender)
        work_.SetSender(line, QString());
    else
        work_.SetRecipient(line, QString(), TakeAwayCustomerCode());
    work_.setValue(line, sender ? s(u"送元電話") : s(u"送先電話"), typed);
    reloadLines();
    if (typed.trimmed().isEmpty())
        return;
    // Typed on the keyboard path: the focus goes on along the path.
    customerForLine(sender, TfMTokuiSelMain::instance().Run(typed), false);
}

void TfDJuden::productLeft(const QString &typed)
{
    const QString line = currentLineNo();
    // An exact product read is tried first; only when it fails is a prefix search on 品番 offered.
    if (const auto p = orders::readProduct(work_.db(), typed)) {
        work_.SetProduct(line, p);
    } else {
        const LookupResult r = LookupOne(*qryScratch_, QStringLiteral("SELECT * FROM msyohin WHERE 品番 LIKE ? ESCAPE '\\' "
                                                                      "ORDER BY 品番"),
                                         {likePrefix(typed)}, s(u"商品マスター 検索"));
        if (r == LookupResult::Taken) {
            work_.SetProduct(line, scratchRow());
        } else {
            // With nothing taken, the product is cleared but the typed 品番 is kept, so the user's
            // entry stays in the line.
            work_.ClearProduct(line);
            work_.setValue(line, s(u"品番"), typed);
        }
        // Closed on both outcomes of the lookup.
        qryScratch_->close();
    }
    reloadLines();
}

void TfDJuden::lineTextLeft(const QString &column, const QString &typed)
{
    // Empty text is stored as null rather than as an empty string.
    work_.setValue(currentLineNo(), column, typed.isEmpty() ? QVariant() : QVariant(typed));
    reloadLines();
}

void TfDJuden::lineNumberLeft(QWidget *w, const QString &column, const QString &caption, const QString &typed)
{
    // 数量 and 印刷枚数 are parsed as quantities and every other column as money, with caption used in
    // the error message.
    const bool quantity = column == s(u"数量") || column == s(u"印刷枚数");
    const orders::ParsedNumber p =
        orders::parseWholeNumber(typed, quantity ? orders::NumberKind::Quantity : orders::NumberKind::Money, caption);
    if (!p.ok()) {
        refuse(w, p.error);
        return;
    }
    const QString line = currentLineNo();
    // 数量 goes through SetQuantity; other columns are stored directly, as null when the parse gave
    // no value.
    if (column == s(u"数量"))
        work_.SetQuantity(line, p.value);
    else
        work_.setValue(line, column, p.value ? QVariant::fromValue(*p.value) : QVariant());
    // When the line amount cannot be recalculated, the value just entered is stored as null again
    // before the field is refused.
    if (!work_.RecalcLineAmount(line)) {
        work_.setValue(line, column, QVariant());
        reloadLines();
        refuse(w, s(u"金額が大きすぎます。単価と数量を確かめてください。"));
        return;
    }
    reloadLines();
}

void TfDJuden::lineDateLeft(QWidget *w, const QString &typed)
{
    QVariant v;
    if (!typed.trimmed().isEmpty()) {
        const QDate d = typedDate(typed);
        if (!d.isValid()) {
            refuse(w, s(u"発送予定日が正しくありません。yyyy/mm/dd の形で入力してください。\r入力値: %1").arg(typed));
            return;
        }
        // An empty entry stores null; a valid date is stored as yyyy-MM-dd text, whichever of
        // typedDate's forms was typed.
        v = d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    work_.setValue(currentLineNo(), s(u"発送予定日"), v);
    reloadLines();
}

void TfDJuden::SenderSearch()
{
    if (mode() == ModeBrowse)
        return;
    TfMTokuiFind &find = TfMTokuiFind::instance();
    // exec's result is not checked; the line is set from ResultCode, and an empty code changes
    // nothing.
    find.exec();
    customerForLine(true, find.ResultCode);
}

void TfDJuden::RecipientSearch()
{
    if (mode() == ModeBrowse)
        return;
    TfMTokuiFind &find = TfMTokuiFind::instance();
    find.exec();
    customerForLine(false, find.ResultCode);
}

void TfDJuden::SenderNew()
{
    if (mode() != ModeBrowse)
        customerForLine(true, TfMTokui::instance().Run(TfMTokui::NewOne, {}, {}));
}

void TfDJuden::RecipientNew()
{
    if (mode() != ModeBrowse)
        customerForLine(false, TfMTokui::instance().Run(TfMTokui::NewOne, {}, {}));
}

void TfDJuden::SenderEdit()
{
    // The window opens on the code stored in the line, not the text in the field.
    if (mode() != ModeBrowse)
        customerForLine(true, TfMTokui::instance().Run(TfMTokui::EditOne, work_.value(currentLineNo(), s(u"送元CODE")).toString(), {}));
}

void TfDJuden::RecipientEdit()
{
    if (mode() == ModeBrowse)
        return;
    const QString code = work_.value(currentLineNo(), s(u"送先CODE")).toString();
    // A take-away recipient is refused here; only a non-empty code can match.
    if (!code.isEmpty() && code == TakeAwayCustomerCode()) {
        ShowInfo(kTakeAwayMessage);
        return;
    }
    customerForLine(false, TfMTokui::instance().Run(TfMTokui::EditOne, code, {}));
}

void TfDJuden::SenderCopy()
{
    // Copy starts from the code shown in the field.
    if (mode() != ModeBrowse)
        customerForLine(true, CopyCustomer(text(lineFields_.value(s(u"送元CODE")))));
}

void TfDJuden::RecipientCopy()
{
    if (mode() != ModeBrowse)
        customerForLine(false, CopyCustomer(text(lineFields_.value(s(u"送先CODE")))));
}

void TfDJuden::RecipientTakeAway()
{
    if (mode() == ModeBrowse)
        return;
    // The recipient becomes the take-away customer only after the user confirms.
    if (AskConfirm(s(u"「お持ち帰り」にします")))
        setRecipient(TakeAwayCustomerCode());
}

void TfDJuden::SenderHistory()
{
    if (mode() == ModeBrowse)
        return;
    // The sender history is keyed by the slip header's 得意先CODE, while the recipient history is
    // keyed by the line's 送元CODE.
    pickFromHistory(true, orders::senderHistoryCodes(work_.db(), header(s(u"得意先CODE"))),
                    QStringLiteral("SELECT フリガナ,得意先名 AS 送元名,電話番号,得意先code AS 送元CODE FROM mtokui "
                                   "WHERE 履歴MK='○' ORDER BY フリガナ"),
                    s(u"送り元履歴"), s(u"送元CODE"));
}

void TfDJuden::RecipientHistory()
{
    if (mode() == ModeBrowse)
        return;
    pickFromHistory(false,
                    orders::recipientHistoryCodes(work_.db(), work_.value(currentLineNo(), s(u"送元CODE")).toString()),
                    QStringLiteral("SELECT フリガナ,得意先名 AS 送先名,電話番号,得意先code AS 送先CODE,"
                                   "IFNULL(住所1,'')||IFNULL(住所2,'')||IFNULL(住所3,'') AS 住所 FROM mtokui "
                                   "WHERE 履歴MK='○' ORDER BY フリガナ"),
                    s(u"送り先履歴"), s(u"送先CODE"));
}

// The customers of a history ticked and offered in the picker; the one chosen goes into the line.
void TfDJuden::pickFromHistory(bool sender, const QStringList &codes, const QString &sql, const QString &caption,
                               const QString &codeColumn)
{
    // Without history codes, nothing is ticked and no list opens.
    if (codes.isEmpty()) {
        ShowInfo(s(u"履歴はありません"));
        return;
    }
    // The codes are ticked before the list opens, since its query selects only the customers whose
    // 履歴MK is ticked.
    orders::tickCustomers(work_.db(), codes);
    TfList &list = TfList::instance();
    list.PrepareFindList(*qryScratch_, sql, caption, QString(), s(u"フリガナ"));
    list.setFindImeMode(ImeMode::HalfKatakana);
    if (list.ShowModal() == TfList::OK && !qryScratch_->isEmpty())
        customerForLine(sender, qryScratch_->field(codeColumn).asString());
    // Closed whether or not a customer was chosen.
    qryScratch_->close();
}

void TfDJuden::ProductSearch()
{
    if (mode() == ModeBrowse)
        return;
    TfMSyohinFind &find = TfMSyohinFind::instance();
    // The line changes only when the window was accepted with a 品番 that can still be read.
    if (find.exec() == QDialog::Accepted && !find.RsltHinban.isEmpty()) {
        if (const auto p = orders::readProduct(work_.db(), find.RsltHinban)) {
            work_.SetProduct(currentLineNo(), p);
            reloadLines();
        }
    }
}

void TfDJuden::ProductHistory()
{
    if (mode() == ModeBrowse)
        return;
    const QVariantMap line = work_.line(currentLineNo());
    const QString recipient = line.value(s(u"送先CODE")).toString();
    // The history lists past lines with the same sender and recipient, so a recipient is needed
    // first.
    if (recipient.isEmpty()) {
        ShowInfo(s(u"送先を入力してから商品履歴を実行して下さい"));
        return;
    }
    TfList &list = TfList::instance();
    list.PrepareList(*qryScratch_,
                     QStringLiteral("SELECT 伝行No,発送日,発送先名,品番,品名,仕様 FROM djumei WHERE 送元CODE=? AND "
                                    "送先CODE=? AND 送先CODE<>'' ORDER BY 伝行No"),
                     s(u"商品注文履歴"), {line.value(s(u"送元CODE")).toString(), recipient});
    if (list.ShowModal() == TfList::OK && !qryScratch_->isEmpty()) {
        const QString no = qryScratch_->field(s(u"品番")).asString();
        const QString name = qryScratch_->field(s(u"品名")).asString();
        const auto p = orders::readProduct(work_.db(), no);
        // SetProduct is given the read result even when the product is missing, and the error
        // follows the reload.
        work_.SetProduct(currentLineNo(), p);
        reloadLines();
        if (!p)
            ShowError(s(u"商品マスターが見つかりません\r品番=%1  品名=%2").arg(no, name));
    }
    qryScratch_->close();
}

void TfDJuden::LabelMark(int mark)
{
    if (mode() == ModeBrowse)
        return;
    const auto m = static_cast<SlipWork::LabelMark>(mark);
    // Waiting and Printed have their own questions; any other mark asks about not printing.
    const QString question = m == SlipWork::LabelMark::Waiting   ? s(u"送り状を印刷待ちにしますか")
                             : m == SlipWork::LabelMark::Printed ? s(u"送り状を印刷済みにしますか")
                                                                 : s(u"送り状を印刷しない設定にしますか");
    if (!AskConfirm(question))
        return;
    // With customisation 1 the shipping date is entered on its own screen.
    const bool separately = store::CustomNumber() == 1;
    // Today's date goes with the mark.
    work_.SetLabelMark(currentLineNo(), m, QDate::currentDate(), separately);
    reloadLines();
}

void TfDJuden::PlannedDateCalendar()
{
    if (mode() == ModeBrowse)
        return;
    QWidget *w = lineFields_.value(s(u"発送予定日"));
    // The work line is posted and the lines reloaded only when a date was picked.
    if (PickDateForCombo(w, *qryIJumei_)) {
        qryIJumei_->post();
        reloadLines();
    }
}

} // namespace minori
