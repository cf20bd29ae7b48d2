#pragma once
// What the transfer form screen does, without its widgets: which slips it lists, the pick
// kept in djuden.選択, and a run that prints each picked slip's form and marks the slip
// printed (印刷) with its billing date (請求日).
#include "furikomi_data.h"
#include "label_dispatch.h"
#include "store/dataset.h"

#include <QObject>
#include <functional>

namespace minori {

class FurikomiDispatch : public QObject {
    Q_OBJECT
public:
    explicit FurikomiDispatch(store::Database &db, QObject *parent = nullptr);

    // The listed slips (qryDJuden).
    store::Dataset &slips() { return *slips_; }

    // Lists the slips without a printed form (Print, MarkPrinted) or with one (Reprint); picks cleared.
    void listFor(LabelMenu menu);
    // Only the slip listed, and picked.
    void preselectSlip(const QString &slipNo);
    // Toggles the pick of the current slip; false with "データがありません" on an empty list.
    bool togglePick();
    int pickedCount();

    QString billingDate;   // "yyyy/mm/dd", today unless handed over

    struct Result {
        enum Status { NothingPicked, Cancelled, Done, Stopped } status = NothingPicked;
        int picked = 0;
        int printed = 0;   // forms sent to the printer
        int marked = 0;    // slips marked printed
    };
    // The button "印刷": prints (or only marks) the picked slips, then lists the slips of the run.
    // Stopped: no form version is set, or a job could not be opened; slips not reached keep
    // their pick and stay unmarked.
    Result run(LabelMenu menu);

    // Prints one form; false when nothing was printed. Replaceable for tests.
    std::function<bool(const FurikomiData &)> printOne;

private:
    store::Database &db_;
    store::Dataset *slips_;
};

} // namespace minori
