// The order slip: the orderer, the totals and the header fields.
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

// ------------------------------------------------------------------ orderer

void TfDJuden::setOrderer(const QVariantMap &c)
{
    // Copies the nine orderer columns from c. A column that c lacks gives an empty QVariant, and
    // that header field is set from it.
    for (const char16_t *col : {u"得意先CODE", u"電話番号", u"電話番号F", u"得意先名", u"フリガナ", u"郵便番号", u"住所1",
                                u"住所2", u"住所3"})
        setHeader(s(col), c.value(s(col)));
    // Must come after the setHeader calls, so that the values the program just filled are what
    // leaving these fields compares against.
    rememberOrdererFields();
    showOrdererSlips();
}

// Blanks the same nine columns as setOrderer and closes qryOrdererSlips_.
void TfDJuden::clearOrderer()
{
    for (const char16_t *col : {u"得意先CODE", u"電話番号", u"電話番号F", u"得意先名", u"フリガナ", u"郵便番号", u"住所1",
                                u"住所2", u"住所3"})
        setHeader(s(col), QString());
    rememberOrdererFields();
    qryOrdererSlips_->close();
}

// The program filled the orderer's fields: what they show now is what leaving them compares
// against (the focus may come back to them only when the window is active again).
void TfDJuden::rememberOrdererFields()
{
    // Only code, telephone and reading are remembered, the three fields whose leave handlers look
    // the orderer up.
    for (const char16_t *col : {u"得意先CODE", u"電話番号", u"フリガナ"})
        setEnteredValue(fields_.value(s(col)), text(fields_.value(s(col))));
}

// A blank code clears the orderer. On a miss the orderer is cleared, but the text as typed (not
// the formatted code) is put back so that the user can correct it.
void TfDJuden::ordererCodeLeft(const QString &typed)
{
    if (typed.trimmed().isEmpty()) {
        clearOrderer();
        return;
    }
    // The customer is read by the code CounterFormat makes for MTOKUI, not by the text as typed.
    const QString code = CounterFormat(QStringLiteral("MTOKUI"), typed.trimmed());
    if (const auto c = orders::readCustomer(work_.db(), code)) {
        setOrderer(*c);
    } else {
        clearOrderer();
        setHeader(s(u"得意先CODE"), typed);
        rememberOrdererFields();
    }
    showOrdererMemo();
}

// Clears first, so a new telephone number always drops the previous orderer even when nothing is
// chosen below. Only the typed number then remains.
void TfDJuden::ordererPhoneLeft(const QString &typed)
{
    clearOrderer();
    setHeader(s(u"電話番号"), typed);
    rememberOrdererFields();
    if (typed.trimmed().isEmpty())
        return;
    const QString code = TfMTokuiSelMain::instance().Run(typed);
    // An empty code from the selection is not looked up, and the orderer stays cleared.
    if (const auto c = code.isEmpty() ? std::nullopt : orders::readCustomer(work_.db(), code))
        setOrderer(*c);
    showOrdererMemo();
}

void TfDJuden::ordererReadingLeft(const QString &typed)
{
    // The reading is matched as a prefix and sorted by reading. ESCAPE '\\' makes a backslash in
    // the parameter mark a literal % or _.
    const LookupResult r = LookupOne(*qryScratch_, QStringLiteral("SELECT * FROM mtokui WHERE フリガナ LIKE ? ESCAPE '\\' "
                                                                  "ORDER BY フリガナ"),
                                     {likePrefix(typed)}, s(u"注文主検索"));
    if (r == LookupResult::Taken) {
        setOrderer(scratchRow());
    } else {
        clearOrderer();
        setHeader(s(u"フリガナ"), typed);
        rememberOrdererFields();
    }
    // The scratch query is closed only after setOrderer has read scratchRow(), the row it holds.
    qryScratch_->close();
    showOrdererMemo();
}

// In browse mode nothing happens. Only a code that reads a customer replaces the orderer;
// otherwise the fields are kept. The memo is shown again in either case.
void TfDJuden::OrdererSearch()
{
    if (mode() == ModeBrowse)
        return;
    TfMTokuiFind &find = TfMTokuiFind::instance();
    find.exec();
    if (const auto c = orders::readCustomer(work_.db(), find.ResultCode))
        setOrderer(*c);
    showOrdererMemo();
}

void TfDJuden::OrdererNew()
{
    if (mode() == ModeBrowse)
        return;
    // The customer form in NewOne mode returns the new code, and that customer becomes the
    // orderer.
    const QString code = TfMTokui::instance().Run(TfMTokui::NewOne, {}, {});
    if (const auto c = orders::readCustomer(work_.db(), code))
        setOrderer(*c);
    showOrdererMemo();
}

void TfDJuden::OrdererEdit()
{
    if (mode() == ModeBrowse)
        return;
    // Re-reads the edited customer, so that changes made in the form show on the slip.
    const QString code = TfMTokui::instance().Run(TfMTokui::EditOne, header(s(u"得意先CODE")), {});
    if (const auto c = orders::readCustomer(work_.db(), code))
        setOrderer(*c);
    showOrdererMemo();
}

void TfDJuden::OrdererCopy()
{
    if (mode() == ModeBrowse)
        return;
    const QString code = CopyCustomer(text(fields_.value(s(u"得意先CODE"))));
    if (const auto c = orders::readCustomer(work_.db(), code))
        setOrderer(*c);
    showOrdererMemo();
}

// Returns the new customer's code, or blank when the source is not found or the user declines. The
// source code is formatted the same way as in ordererCodeLeft.
QString TfDJuden::CopyCustomer(const QString &typed)
{
    const QString code = CounterFormat(QStringLiteral("MTOKUI"), typed.trimmed());
    const auto c = orders::readCustomer(work_.db(), code);
    if (!c) {
        ShowError(s(u"指定の顧客マスターがみつかりません\r得意先code=%1").arg(code));
        return {};
    }
    if (!AskConfirm(s(u"既存の顧客データを複写して新たな顧客データを作成します。\r同一住所に住む家族などの場合は複写後に氏名、"
                      u"フリガナなどを修正してください。\r複写元の顧客名: %1\r複写元のCODE:%2")
                        .arg(c->value(s(u"得意先名")).toString(), code)))
        return {};
    return TfMTokui::instance().Run(TfMTokui::CopyOne, code, {});
}

// ------------------------------------------------------------------ totals and header fields

bool TfDJuden::recalcTotals()
{
    // Browse mode returns true without recomputing, so callers such as Discount carry on. A null
    // tax rate counts as 0.
    if (mode() == ModeBrowse)
        return true;
    store::Dataset &q = query();
    const double rate = q.field(s(u"消費税率")).isNull() ? 0.0 : q.field(s(u"消費税率")).asFloat();
    const auto t = work_.RecalcTotals(rate, orders::moneyOf(q.field(s(u"値引金額")).value()),
                                      orders::moneyOf(q.field(s(u"内金")).value()));
    // The lines are reloaded before the result is checked, so the grid shows the line amounts even
    // when the totals fail.
    reloadLines();
    if (!t) {
        ShowError(s(u"金額が大きすぎて合計できません。単価と数量を確かめてください。"));
        return false;
    }
    // A slip may carry at most two tax rates. A third is reported, and the header amounts keep
    // their previous values.
    if (t->rates.size() > 2) {
        ShowError(orders::msgTooManyRates(*t));
        return false;
    }
    setHeader(s(u"本体価格"), QVariant::fromValue(t->body));
    setHeader(s(u"消費税"), QVariant::fromValue(t->tax));
    for (const auto &[column, value] : orders::rateColumns(*t))
        setHeader(column, value);
    setHeader(s(u"送料"), QVariant::fromValue(t->shipping));
    setHeader(s(u"合計金額"), QVariant::fromValue(t->total));
    setHeader(s(u"請求金額"), QVariant::fromValue(t->billed));
    return true;
}

// Shows the message, holds the post and marks the field for leaving again. The focus is put back
// on the next turn of the event loop, after the current focus change has finished. QPointer skips
// a widget destroyed in the meantime.
void TfDJuden::refuse(QWidget *w, const QString &message)
{
    ShowError(message);
    holdPost();
    setExitPending(w);
    session_.refuse();
    QPointer<QWidget> f = w;
    QTimer::singleShot(0, this, [f] {
        if (f)
            f->setFocus(Qt::OtherFocusReason);
    });
}

void TfDJuden::headerNumberLeft(QWidget *w, const QString &column, const QString &caption, const QString &typed)
{
    // A blank tax rate is 0. For example, "8" gives 8.0, while "101" or "abc" is refused.
    if (column == s(u"消費税率")) {
        QString t = typed.trimmed();
        bool ok = true;
        const double rate = t.isEmpty() ? 0.0 : t.toDouble(&ok);
        if (!ok || rate < 0 || rate > 100) {
            refuse(w, s(u"消費税率には0から100までの数を入力してください。\r入力値: %1").arg(typed));
            return;
        }
        setHeader(column, rate);
    } else {
        const orders::ParsedNumber p = orders::parseWholeNumber(typed, orders::NumberKind::Money, caption);
        if (!p.ok()) {
            refuse(w, p.error);
            return;
        }
        // A blank amount parses to no value and stores a null field.
        setHeader(column, p.value ? QVariant::fromValue(*p.value) : QVariant());
    }
    recalcTotals();
}

void TfDJuden::headerDateLeft(QWidget *w, const QString &typed)
{
    // A blank date clears the field with no further checks.
    if (typed.trimmed().isEmpty()) {
        setHeader(s(u"日付"), QVariant());
        return;
    }
    const QDate d = typedDate(typed);
    if (!d.isValid()) {
        refuse(w, s(u"日付が正しくありません。yyyy/mm/dd の形で入力してください。\r入力値: %1").arg(typed));
        return;
    }
    setHeader(s(u"日付"), d);
    // Lines asked for a day before the slip's new date are told of, not changed.
    const QStringList early = orders::linesRequestedBefore(work_.db(), d);
    if (!early.isEmpty())
        ShowError(orders::msgLinesRequestedBefore(early, d));
}

// Each direction asks for confirmation; declining leaves the ○ mark as it was.
void TfDJuden::ToggleTransferPrinted()
{
    if (mode() == ModeBrowse)
        return;
    if (header(s(u"印刷")).isEmpty()) {
        if (AskConfirm(s(u"振込用紙を印刷済にしますか")))
            setHeader(s(u"印刷"), s(u"○"));
    } else if (AskConfirm(s(u"振込用紙の印刷済を取消しますか"))) {
        setHeader(s(u"印刷"), QString());
    }
}

void TfDJuden::ToggleStatementPrinted()
{
    if (mode() == ModeBrowse)
        return;
    if (header(s(u"明細印刷")).isEmpty()) {
        if (AskConfirm(s(u"明細書を印刷済にしますか")))
            setHeader(s(u"明細印刷"), s(u"○"));
    } else if (AskConfirm(s(u"明細書の印刷済を取消しますか"))) {
        setHeader(s(u"明細印刷"), QString());
    }
}

// The callback sets each trial discount and returns the resulting 合計金額. The chosen discount is
// then set and totalled once more, because the last trial need not be the chosen one.
void TfDJuden::Discount(int below)
{
    if (mode() == ModeBrowse)
        return;
    if (!recalcTotals())    // totals that cannot be made: told already
        return;
    // The total of what the lines hold now, for each discount tried (on a slip of two rates
    // the discount lowers the tax).
    const qint64 discount = orders::roundingDiscount(below, [this](qint64 d) {
        setHeader(s(u"値引金額"), QVariant::fromValue<qint64>(d));
        recalcTotals();
        return orders::moneyOf(query().field(s(u"合計金額")).value());
    });
    setHeader(s(u"値引金額"), QVariant::fromValue<qint64>(discount));
    recalcTotals();
}

void TfDJuden::ShowHiddenFields() { setHiddenFieldsShown(true); }

// The search keys and the recipient's postal code: shown on request until the screen closes.
void TfDJuden::setHiddenFieldsShown(bool on)
{
    // Each widget's label, found through its "lineLabel" property, follows it. The form's cell at
    // row 3, column 6 is toggled with them.
    for (QWidget *w : std::as_const(hidden_)) {
        w->setVisible(on);
        if (auto *l = qobject_cast<QLabel *>(w->property("lineLabel").value<QObject *>()))
            l->setVisible(on);
    }
    if (QLayoutItem *it = formLayout()->itemAtPosition(3, 6))
        if (it->widget())
            it->widget()->setVisible(on);
}

} // namespace minori
