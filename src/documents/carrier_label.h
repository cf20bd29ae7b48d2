#pragma once
// A carrier's pre-printed label form: where on it every value of the label record goes.
// A layout is a table of positions (LabelItem) and a few rules of its own; every layout
// draws its table the same way (drawFormItems).
#include "okurijou_data.h"
#include "printed_form.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace minori {

class CarrierLabel;

// One entry of a label layout's table, with its texts taken from the layout (its record
// and its own marks).
using LabelItem = FormItem<CarrierLabel>;
using LabelText = LabelItem::Text;
using LabelWhen = LabelItem::When;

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
// The line's gift and delivery details as the forms print them; empty when not set.
QString coolText(const CarrierLabel &l);        // "クール冷蔵", "クール冷凍"
QString noshiText(const CarrierLabel &l);       // "のし:御歳暮 山田"
QString requestedText(const CarrierLabel &l);   // "お届け希望日:2026/12/24"
QString slotText(const CarrierLabel &l);        // "時間帯:18-20"

class CarrierLabel : public PrintedForm {
public:
    CarrierLabel(QString layoutName, std::vector<LabelItem> items);

    const std::vector<LabelItem> &items() const { return items_; }

    // Empties the record and the layout's own marks.
    void clear() override;
    OkurijouData &data() { return data_; }
    const OkurijouData &data() const { return data_; }
    void fill(const OkurijouData &d) { data_ = d; }

    void drawValues() const override;

protected:
    // Sets the layout's own marks for the test label.
    virtual void prepareTest() {}
    void loadTestValues() override;

private:
    std::vector<LabelItem> items_;
    OkurijouData data_;
};

template <QString OkurijouData::*M>
QString field(const CarrierLabel &l)
{
    return l.data().*M;
}

} // namespace minori
