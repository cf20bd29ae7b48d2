#pragma once
// A carrier's pre-printed label form: where on it every value of the label record goes.
// A layout is a table of positions (LabelItem) and a few rules of its own; every layout
// draws its table the same way (CarrierLabel::draw).
#include "okurijou_data.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace minori {

class CarrierLabel;

// A text drawn on the label, taken from the layout (its record and its own marks).
using LabelText = QString (*)(const CarrierLabel &);
// A condition on the layout's values; an item with one is drawn only when it holds.
using LabelWhen = bool (*)(const CarrierLabel &);

// One entry of a layout's table. Positions in mm inside the layout's print frame.
struct LabelItem {
    enum class Kind {
        Pitch,    // the text at (x, y) with a fixed pitch per byte
        Postal,   // first three characters at x, last four at x2, same y and pitch
        Date,     // year at x, month at x2, day at x3, same y and pitch
        MonthDay, // month at x2, day at x3
        Block,    // one line per text: _Locate(x, y, pitch, spacing) and _Print each
        Fit,      // _TextFit into the box (x, y, w, h), shape 0.45, centred vertically
        XY,       // the text in one piece at (x, y)
    };
    Kind kind = Kind::Pitch;
    double font = 0;
    double x = 0, y = 0, pitch = 0, spacing = 0;
    double x2 = 0, x3 = 0;
    double w = 0, h = 0;
    int align = -1;   // Fit: -1 left, 0 centre
    std::vector<LabelText> texts;
    LabelWhen when = nullptr;

    LabelItem only(LabelWhen condition) const
    {
        LabelItem i = *this;
        i.when = condition;
        return i;
    }
};

// Builders for the layout tables.
LabelItem pitchAt(double font, double x, double y, double pitch, LabelText text);
LabelItem postalAt(double font, double x, double x2, double y, double pitch, LabelText text);
LabelItem dateAt(double font, double pitch, double x, double x2, double x3, double y, LabelText text);
LabelItem monthDayAt(double font, double pitch, double x2, double x3, double y, LabelText text);
LabelItem block(double font, double x, double y, double pitch, double spacing, std::initializer_list<LabelText> lines);
LabelItem fitLeft(double x, double y, double w, double h, LabelText text);
LabelItem fitCentre(double x, double y, double w, double h, LabelText text);
LabelItem textAt(double font, double x, double y, LabelText text);

// Texts taken from the record.
template <QString OkurijouData::*M>
QString field(const CarrierLabel &l);
QString slipNoText(const CarrierLabel &l);      // "伝票No:%s"
QString shipperText(const CarrierLabel &l);     // "発送主:%s  %s", company name and phone

// How a print ended.
enum class LabelOutcome { Printed, NotOpened, Refused };

class CarrierLabel {
public:
    CarrierLabel(QString layoutName, std::vector<LabelItem> items);
    virtual ~CarrierLabel() = default;

    const QString &layoutName() const { return layoutName_; }
    const std::vector<LabelItem> &items() const { return items_; }

    // Empties the record and the layout's own marks.
    virtual void clear();
    OkurijouData &data() { return data_; }
    const OkurijouData &data() const { return data_; }
    void fill(const OkurijouData &d) { data_ = d; }
    bool testFlag() const { return test_; }

    // One label as one job: false when nothing was printed (no job, or the data refused).
    bool print() { return printLabel() == LabelOutcome::Printed; }
    LabelOutcome printLabel();
    // The test label: frame, sample values and the boxes of fitted texts.
    void testPrint();

protected:
    // Checks and prepares the record before the job opens; false (after a message) refuses it.
    virtual bool validate() { return true; }
    // Sets the layout's own marks for the test label.
    virtual void prepareTest() {}
    LabelOutcome printAs(const QString &layoutName);
    void testPrintAs(const QString &layoutName);

private:
    void draw() const;
    QString layoutName_;
    std::vector<LabelItem> items_;
    OkurijouData data_;
    bool test_ = false;
};

template <QString OkurijouData::*M>
QString field(const CarrierLabel &l)
{
    return l.data().*M;
}

} // namespace minori
