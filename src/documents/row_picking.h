#pragma once
// What a screen that prints picked rows does, without its widgets: which rows of one table it
// lists (by their printed mark), the pick kept in the rows' 選択, and a run that prints each
// picked row's document and marks the row printed. Slips (statements, transfer forms) and
// order lines (labels) are picked this way; each kind says how one row is printed and marked.
#include "store/dataset.h"

#include <QObject>

namespace minori {

// What the button "印刷" does.
enum class LabelMenu { Print = 0, Reprint = 1, MarkPrinted = 2 };

// The table whose rows are picked.
struct PickedTable {
    QString table;        // djuden, djumei
    QString key;          // the key column: 伝票No, 伝行No
    QString mark;         // the column holding "○" once the row's document was printed
    QString listName;     // the object name of the listed rows
    QString nothingPicked;   // said when 印刷 is pressed without a pick
};

class RowPicking : public QObject {
    Q_OBJECT
public:
    RowPicking(store::Database &db, PickedTable table, QObject *parent = nullptr);

    // The listed rows.
    store::Dataset &rows() { return *rows_; }
    store::Database &database() { return db_; }

    // Lists the rows without a printed document (Print, MarkPrinted) or with one (Reprint), of
    // those listFilter lets through; picks cleared.
    void listFor(LabelMenu menu);
    // What a slip handed to the screen picks and lists.
    virtual void preselectSlip(const QString &slipNo) = 0;
    // Toggles the pick of the current row and saves it; false with "データがありません" on an
    // empty list.
    bool togglePick();
    // Picks (or unpicks) every listed row at once; the count follows.
    void pickAll(bool pick);
    // Picked rows, counted in the table (and remembered).
    int pickedCount();
    // The count as it stands after the last count and the picks toggled since: a pick need
    // not scan the whole table again.
    int picked() const { return picked_; }

    struct Result {
        enum Status { NothingPicked, Cancelled, Done, Stopped } status = NothingPicked;
        int picked = 0;
        int printed = 0;   // documents sent to the printer
        int marked = 0;    // rows marked printed
    };
    // The button "印刷": prints (or only marks) the picked rows, then lists the rows of the run.
    // Stopped: a job could not be opened or did not go out (the printer or the disk did not
    // take it): that row and the rows not reached keep their pick and stay unmarked; what
    // failed was told once.
    Result run(LabelMenu menu);

signals:
    // After each row of a run: rows done, rows in the run.
    void progressed(int done, int total);

protected:
    enum class RowOutcome { Printed, Skipped, Stop };
    // The question before marking without printing, with the picked count.
    virtual QString markOnlyQuestion(int count) const = 0;
    // A condition the listed rows must meet besides their mark (none when empty), with its values.
    virtual QString listFilter(QVariantList &params) const { return {}; }
    // Checks before anything is touched; false stops the run (the reason was shown) with
    // the status it set.
    virtual bool prepareRun(LabelMenu menu, Result &res) { return true; }
    // Prints the document of one row (the listed rows stand on it) and counts what it sent in
    // res.printed. Printed only when its jobs went out whole. Skipped: told why, the row stays
    // unmarked and the run goes on; Stop: the run ends here.
    virtual RowOutcome printRow(const QString &key, Result &res) = 0;
    // Marks one row printed and clears its pick.
    virtual void markRow(const QString &key);
    // Only the rows meeting pickWhere picked, and the rows of listSql listed (both with params).
    void preselect(const QString &pickWhere, const QString &listSql, const QVariantList &params);

    store::Database &db_;
    const PickedTable table_;

private:
    store::Dataset *rows_;
    int picked_ = 0;
};

} // namespace minori
