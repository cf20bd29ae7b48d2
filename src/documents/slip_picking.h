#pragma once
// What a screen that prints one document per order slip does, without its widgets: which
// slips it lists (by the slip's printed mark), the pick kept in djuden.選択, and a run that
// prints each picked slip's document and marks the slip printed. The transfer forms and the
// statements are built on it; each says how one slip is printed and marked.
#include "label_dispatch.h"
#include "store/dataset.h"

#include <QObject>

namespace minori {

class SlipPicking : public QObject {
    Q_OBJECT
public:
    // markColumn: the djuden column holding "○" once the document was printed.
    SlipPicking(store::Database &db, const QString &markColumn, QObject *parent = nullptr);

    // The listed slips (qryDJuden).
    store::Dataset &slips() { return *slips_; }
    store::Database &database() { return db_; }

    // Lists the slips without a printed document (Print, MarkPrinted) or with one (Reprint); picks cleared.
    void listFor(LabelMenu menu);
    // Only the slip listed, and picked.
    void preselectSlip(const QString &slipNo);
    // Toggles the pick of the current slip; false with "データがありません" on an empty list.
    bool togglePick();
    int pickedCount();

    struct Result {
        enum Status { NothingPicked, Cancelled, Done, Stopped } status = NothingPicked;
        int picked = 0;
        int printed = 0;   // documents sent to the printer
        int marked = 0;    // slips marked printed
    };
    // The button "印刷": prints (or only marks) the picked slips, then lists the slips of the run.
    // Stopped: a job could not be opened or did not go out (the printer or the disk did not
    // take it): that slip and the slips not reached keep their pick and stay unmarked.
    Result run(LabelMenu menu);

signals:
    // After each slip of a run: slips done, slips in the run.
    void progressed(int done, int total);

protected:
    enum class SlipOutcome { Printed, Skipped, Stop };
    // The question before marking without printing, with the picked count.
    virtual QString markOnlyQuestion(int count) const = 0;
    // Checks before anything is touched; false stops the run (the reason was shown) with
    // the status it set.
    virtual bool prepareRun(LabelMenu menu, Result &res) { return true; }
    // Prints the document of one slip. Printed only when its job went out whole. Skipped: told
    // why, the slip stays unmarked and the run goes on; Stop: the run ends here.
    virtual SlipOutcome printSlip(const QString &slipNo) = 0;
    // Marks one slip printed and clears its pick.
    virtual void markSlip(const QString &slipNo);

    store::Database &db_;
    const QString mark_;

private:
    store::Dataset *slips_;
};

} // namespace minori
