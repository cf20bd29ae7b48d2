#pragma once
// A pre-printed form (a carrier's label, a postal transfer form): a table of positions
// (FormItem) whose texts come from the form's own record, drawn the same way for every form,
// and the print job around it (PrintedForm). The table is typed over the form that owns the
// record, so a form reads its values directly.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace minori {

// Where and how one entry of a form is drawn, in mm inside the layout's print frame.
struct FormPlace {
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
};

// Draws one entry with its texts (one text, or one per line of a Block) on the print tool's
// current page. With test set, fitted texts show their boxes.
void drawPlaced(const FormPlace &place, const QStringList &texts, bool test);

// One entry of a form's table: its place and the texts it takes from the form.
template <class Form>
struct FormItem : FormPlace {
    using Text = QString (*)(const Form &);
    using When = bool (*)(const Form &);
    std::vector<Text> texts;
    When when = nullptr;   // drawn only when it holds

    FormItem only(When condition) const
    {
        FormItem i = *this;
        i.when = condition;
        return i;
    }
};

// Builders for the tables of one kind of form.
template <class Form>
struct FormItems {
    using Item = FormItem<Form>;
    using Text = typename Item::Text;

    static Item make(FormPlace::Kind kind, double font, double x, double y, double pitch, Text text)
    {
        Item i;
        i.kind = kind;
        i.font = font;
        i.x = x;
        i.y = y;
        i.pitch = pitch;
        i.texts = {text};
        return i;
    }
    static Item pitchAt(double font, double x, double y, double pitch, Text text)
    {
        return make(FormPlace::Kind::Pitch, font, x, y, pitch, text);
    }
    static Item postalAt(double font, double x, double x2, double y, double pitch, Text text)
    {
        Item i = make(FormPlace::Kind::Postal, font, x, y, pitch, text);
        i.x2 = x2;
        return i;
    }
    static Item dateAt(double font, double pitch, double x, double x2, double x3, double y, Text text)
    {
        Item i = make(FormPlace::Kind::Date, font, x, y, pitch, text);
        i.x2 = x2;
        i.x3 = x3;
        return i;
    }
    static Item monthDayAt(double font, double pitch, double x2, double x3, double y, Text text)
    {
        Item i = dateAt(font, pitch, 0, x2, x3, y, text);
        i.kind = FormPlace::Kind::MonthDay;
        return i;
    }
    static Item block(double font, double x, double y, double pitch, double spacing, std::initializer_list<Text> lines)
    {
        Item i = make(FormPlace::Kind::Block, font, x, y, pitch, nullptr);
        i.spacing = spacing;
        i.texts.assign(lines.begin(), lines.end());
        return i;
    }
    static Item fitLeft(double x, double y, double w, double h, Text text)
    {
        Item i = make(FormPlace::Kind::Fit, 0, x, y, 0, text);
        i.w = w;
        i.h = h;
        i.align = -1;
        return i;
    }
    static Item fitCentre(double x, double y, double w, double h, Text text)
    {
        Item i = fitLeft(x, y, w, h, text);
        i.align = 0;
        return i;
    }
    static Item textAt(double font, double x, double y, Text text) { return make(FormPlace::Kind::XY, font, x, y, 0, text); }
};

// Draws a form's table with the form's values.
template <class Form>
void drawFormItems(const std::vector<FormItem<Form>> &items, const Form &form, bool test)
{
    for (const FormItem<Form> &i : items) {
        if (i.when && !i.when(form))
            continue;
        QStringList texts;
        for (typename FormItem<Form>::Text t : i.texts)
            texts << (t ? t(form) : QString());
        drawPlaced(i, texts, test);
    }
}

// How a print ended: the job went out whole; no job opened (no layout row, dialog cancelled);
// the record was refused before a job opened; or the job was drawn but the printer or the disk
// did not take it (told once per print run).
enum class LabelOutcome { Printed, NotOpened, Refused, Failed };

// The print job of a form: one form per job on its layout's printer and paper.
class PrintedForm {
public:
    explicit PrintedForm(QString layoutName) : layoutName_(std::move(layoutName)) {}
    virtual ~PrintedForm() = default;

    const QString &layoutName() const { return layoutName_; }
    // Empties the record.
    virtual void clear() = 0;
    bool testFlag() const { return test_; }

    // One form as one job: false when it did not go out (no job, the data refused, the job
    // not taken by the printer or the disk).
    bool print() { return printLabel() == LabelOutcome::Printed; }
    LabelOutcome printLabel();
    // The test form: frame, sample values and the boxes of fitted texts; false when it did
    // not go out.
    bool testPrint();
    // Draws the values on the page the print tool has begun (within its current area).
    virtual void drawValues() const = 0;

protected:
    // Checks and prepares the record before the job opens; false (after a message) refuses it.
    virtual bool validate() { return true; }
    // Fills the record with the sample values of the test form.
    virtual void loadTestValues() = 0;
    LabelOutcome printAs(const QString &layoutName);
    bool testPrintAs(const QString &layoutName);
    // Sample values loaded and the test flag set, as for the test form.
    void beginTest();
    void endTest() { test_ = false; }

private:
    QString layoutName_;
    bool test_ = false;
};

} // namespace minori
