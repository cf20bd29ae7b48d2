#pragma once
// What the label screen does, without its widgets: which order lines it lists, the pick
// kept in 選択, the label record of a line, and a print run that prints each picked line's
// labels and marks the line printed.
#include "carrier_layouts.h"
#include "okurijou_data.h"
#include "store/dataset.h"

#include <QDate>
#include <QObject>
#include <functional>

namespace minori {

// What the button "印刷" does.
enum class LabelMenu { Print = 0, Reprint = 1, MarkPrinted = 2 };

// Which lines the lists show by their planned shipping date (発送予定日): every line; the lines
// planned up to today and those without a planned date (so that no overdue line is hidden);
// the lines planned on one day.
enum class PlannedFilter { All = 0, UpToToday = 1, OnDay = 2 };

// The company's values a label needs, read once per run.
struct CompanyForLabels {
    QString postal, phone, address1, address2, address3, name;
    QString office1, office2;
    bool yupackMarginItem = false;
    bool senderToHimselfIsCompany = false;   // 送状送元送先同一時自社
    static CompanyForLabels read(store::Database &db);
};

// "yyyy/mm/dd" (also without leading zeros) as a date; invalid otherwise.
QDate parseLabelDate(const QString &text);

class LabelDispatch : public QObject {
    Q_OBJECT
public:
    explicit LabelDispatch(store::Database &db, QObject *parent = nullptr);

    // The listed lines (qryDJumei).
    store::Dataset &lines() { return *lines_; }

    // Lists the unprinted lines (Print, MarkPrinted) or the printed ones (Reprint), of the
    // planned shipping dates the filter lets through; picks cleared.
    void listFor(LabelMenu menu);
    PlannedFilter plannedFilter = PlannedFilter::All;   // the screen opens on UpToToday
    QDate plannedDay;   // the day of OnDay
    QDate today;        // the day UpToToday counts to (today's date unless a test sets it)
    // Picks (or unpicks) every listed line at once; the count follows.
    void pickAll(bool pick);
    // The slip's unprinted lines picked, the slip's lines listed.
    void preselectSlip(const QString &slipNo);
    // One line picked (printed or not) and listed.
    void preselectLine(const QString &lineKey);
    // Toggles the pick of the current line and saves it; false with "データがありません" on an
    // empty list.
    bool togglePick();
    // Picked lines, counted in the table (and remembered).
    int pickedCount();
    // The count as it stands after the last count and the picks toggled since: a pick need
    // not scan the whole table again.
    int picked() const { return picked_; }

    // Settings of a run.
    int carrier = Takkyubin;
    bool printDate = false;        // "発送日を印刷する"
    QString dateText;              // the date field, "yyyy/mm/dd"

    struct Result {
        enum Status { NothingPicked, Cancelled, Done, Stopped } status = NothingPicked;
        int picked = 0;
        int labels = 0;    // labels sent to the printer
        int marked = 0;    // lines marked printed
    };
    // The button "印刷": prints (or only marks) the picked lines, then lists the lines of the run.
    // Stopped: a job could not be opened (no printer row, print dialog cancelled) or did not
    // go out (the printer or the disk did not take it): that line and the lines not reached
    // keep their pick and stay unmarked; what failed was told once.
    Result run(LabelMenu menu);

    // The label record of the current line of a result set over djumei; false (after the
    // error) when its sender or recipient is not in the customer master. With missingCode the
    // error is not shown: the missing customer's code is handed back instead.
    bool assemble(store::Dataset &line, const CompanyForLabels &company, OkurijouData &out,
                  QString *missingCode = nullptr);

    // Marks the lines handed to a carrier's label software as a print run would (印刷 "○",
    // 発送日 by the same rule), all in one transaction, and lists them as the lines of the run.
    void markHandedOver(const QStringList &lineKeys);

    // Prints one label (one job): false when nothing was printed. Replaceable for tests.
    std::function<LabelOutcome(CarrierLabel &layout, const OkurijouData &data)> printOne;

private:
    void markPrinted(const QString &lineKey, bool setShippingDate, const QString &date);
    store::Database &db_;
    store::Dataset *lines_;
    int picked_ = 0;
};

} // namespace minori
