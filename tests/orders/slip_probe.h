/*
 * SlipProbe holds a reference to an order slip dialog and passes each call straight to it. Through
 * it, tests can run the dialog's commands and read its grids, fields, peek panels, popups and
 * session mode without clicking through the screen. It owns nothing and keeps no state of its own,
 * so the dialog must outlive it. Tests therefore make a fresh probe for each use, as in
 * SlipProbe(d).field(...).
 */
#pragma once
// The order slip's own commands and views, reached by the tests as its buttons, popups, keys
// and fields reach them; other screens use only what TfDJuden shows them.
#include "orders/tf_djuden.h"

#include <QPlainTextEdit>

namespace minori {

class SlipProbe {
public:
    // Keeps only the reference, so every probe on one dialog sees the same state.
    explicit SlipProbe(TfDJuden &d) : d_(d) {}

    // Commands.
    void NewForShownOrderer() { d_.NewForShownOrderer(); }
    void OrdererSearch() { d_.OrdererSearch(); }
    void AppendLineCommand() { d_.AppendLineCommand(); }
    void InsertLineCommand() { d_.InsertLineCommand(); }
    void DeleteLineCommand() { d_.DeleteLineCommand(); }
    void SenderHistory() { d_.SenderHistory(); }
    void RecipientHistory() { d_.RecipientHistory(); }
    void RecipientEdit() { d_.RecipientEdit(); }
    void RecipientTakeAway() { d_.RecipientTakeAway(); }
    void ProductSearch() { d_.ProductSearch(); }
    void ProductHistory() { d_.ProductHistory(); }
    void PlannedDateCalendar() { d_.PlannedDateCalendar(); }
    void ToggleTransferPrinted() { d_.ToggleTransferPrinted(); }
    void ToggleStatementPrinted() { d_.ToggleStatementPrinted(); }
    void ShowHiddenFields() { d_.ShowHiddenFields(); }
    void PaymentMark() { d_.PaymentMark(); }
    void EditMessageTexts() { d_.EditMessageTexts(); }
    void CopyFromHistory() { d_.CopyFromHistory(); }
    void SortLines() { d_.SortLines(); }
    void JumpToSlip(const QString &slipNo) { d_.JumpToSlip(slipNo); }
    void CopySlip(const QString &slipNo) { d_.CopySlip(slipNo); }
    void LabelMark(int mark) { d_.LabelMark(mark); }
    void Discount(int below) { d_.Discount(below); }
    // Passes back the dialog's own result for moving to a row, which tests check before reading
    // the peek panels.
    bool GoToLine(int row) { return d_.GoToLine(row); }

    // The slip's logic without its widgets.
    int SessionMode() const { return d_.session_.mode(); }

    // Views.
    orders::SlipWork &work() { return d_.work(); }
    store::Dataset &lines() { return d_.lines(); }
    store::Dataset &ordererSlips() { return d_.ordererSlips(); }
    QWidget *field(const QString &name) { return d_.field(name); }
    QWidget *totalsField(const QString &name) { return d_.totalsField(name); }
    QPlainTextEdit *ordererMemo() { return d_.ordererMemo(); }
    DataGrid *lineGrid() { return d_.lineGrid(); }
    SlipLinePeek *linesBefore() { return d_.linesBefore(); }
    SlipLinePeek *linesAfter() { return d_.linesAfter(); }
    QMenu *popupFor(QWidget *w) { return d_.popupFor(w); }
    QString currentLineNo() { return d_.currentLineNo(); }
    bool lineUpkeep() { return d_.lineUpkeep(); }
    bool linesInDoubt() { return d_.linesInDoubt(); }

private:
    TfDJuden &d_;
};

} // namespace minori
