#pragma once
// What the label screen does, without its widgets: the picking of RowPicking over the order
// lines (djumei, marked in 印刷), filtered by their planned shipping date; the label record of
// a line; a run that prints each picked line's labels and marks the line printed.
#include "carrier_layouts.h"
#include "okurijou_data.h"
#include "row_picking.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <optional>

namespace minori {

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

// A customer as a label shows the sender or the recipient.
struct LabelParty {
    QString postal, phone, address1, address2, address3, name;
};

// What a run of label records over many lines reads again and again: the fields of the result
// set over the lines, by name, and the customers, by code. Each is looked up once; valid while
// the set stays open, for one run (the customer master is not changed meanwhile).
class LabelReads {
public:
    explicit LabelReads(store::Dataset &line) : line_(line) {}
    store::Dataset &line() { return line_; }
    store::Field &field(const QString &name);
    // The customer of the code; nothing when the master has none.
    const std::optional<LabelParty> &customer(store::Database &db, const QString &code);

private:
    store::Dataset &line_;
    QList<std::pair<QString, store::Field *>> fields_;   // a few: found faster than hashed
    QHash<QString, std::optional<LabelParty>> customers_;
};

class LabelDispatch : public RowPicking {
    Q_OBJECT
public:
    explicit LabelDispatch(store::Database &db, QObject *parent = nullptr);

    // The listed lines (qryDJumei).
    store::Dataset &lines() { return rows(); }

    // listFor lists the lines of the planned shipping dates the filter lets through.
    PlannedFilter plannedFilter = PlannedFilter::All;   // the screen opens on UpToToday
    QDate plannedDay;   // the day of OnDay
    QDate today;        // the day UpToToday counts to (today's date unless a test sets it)
    // The slip's unprinted lines picked, the slip's lines listed.
    void preselectSlip(const QString &slipNo) override;
    // One line picked (printed or not) and listed.
    void preselectLine(const QString &lineKey);

    // Settings of a run.
    int carrier = Takkyubin;
    bool printDate = false;        // "発送日を印刷する"
    QString dateText;              // the date field, "yyyy/mm/dd"

    // The label record of the current line of a result set over djumei, its gift and delivery
    // details included; false (after the
    // error) when its sender or recipient is not in the customer master. With missingCode the
    // error is not shown: the missing customer's code is handed back instead.
    bool assemble(store::Dataset &line, const CompanyForLabels &company, OkurijouData &out,
                  QString *missingCode = nullptr);
    // The columns of the order lines assemble() reads, for a result set listing only those.
    static QStringList assembledColumns();
    // The same, for a run over many lines reading through one LabelReads.
    bool assemble(LabelReads &reads, const CompanyForLabels &company, OkurijouData &out,
                  QString *missingCode = nullptr);

    // Marks the lines handed to a carrier's label software as a print run would (印刷 "○",
    // 発送日 by the same rule), all in one transaction, and lists them as the lines of the run.
    void markHandedOver(const QStringList &lineKeys);

    // Prints one label (one job): false when nothing was printed. Replaceable for tests.
    std::function<LabelOutcome(CarrierLabel &layout, const OkurijouData &data)> printOne;

protected:
    QString markOnlyQuestion(int count) const override;
    QString listFilter(QVariantList &params) const override;
    // The date field checked; the carrier's layout, the company and the shipping-date rule read
    // once for the run.
    bool prepareRun(LabelMenu menu, Result &res) override;
    // Each of the line's copies printed, one job each; a line without copies prints nothing.
    RowOutcome printRow(const QString &lineKey, Result &res) override;
    // The printed mark and the shipping date of one line, together.
    void markRow(const QString &lineKey) override;

private:
    CarrierLabel *layout_ = nullptr;
    CompanyForLabels company_;
    bool setShippingDate_ = true;
};

} // namespace minori
