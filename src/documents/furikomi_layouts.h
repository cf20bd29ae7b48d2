#pragma once
// The post office's transfer forms (払込取扱票) in their four versions. Each version is a table
// of positions over the form record, drawn the way every pre-printed form is drawn
// (PrintedForm); the versions differ only in where the values go (FurikomiGeometry).
#include "furikomi_data.h"
#include "printed_form.h"

#include <vector>

namespace minori {

// Where a version puts each value, in mm inside its print frame. The payer's slip on the
// left, the receipt on the right.
struct FurikomiGeometry {
    // Payer: the account's symbols and number and the amount, one character per box.
    double symbol1X = 1, symbol2X = 29, accountX = 37, boxesY = 10.5, boxPitch = 5.13;
    double amountX = 78, amountPitch = 5;
    double subscriberX = 10, subscriberY = 20;
    double referenceX = 10, referenceY = 32, referenceSpacing = 3;
    double detailX = 50, detailY = 32, detailSpacing = 3;
    double postalFont = 3, postalX = 29, postalY = 64;
    double addressFont = 3, addressX = 18, addressY = 67, addressSpacing = 2.8;
    double nameFont = 4, nameX = 16, nameY = 76;
    double phoneFont = 3, phoneX = 41, phoneY = 80, phonePitch = 0;   // pitch 0: in one piece
    // Receipt.
    double rSymbol1X = 134, rSymbol2X = 162, rSymbolY = 10, rSymbolPitch = 5.13;
    double rAccountX = 139, rAccountY = 21, rAccountPitch = 5.13;
    double rSubscriberX = 134, rSubscriberY = 31;
    double rAmountX = 134, rAmountY = 42, rAmountPitch = 5;
    double rNameX = 134, rNameY = 55;
};

// The company setting 振込用紙 and the print layout of its version.
struct FurikomiVersion {
    QString setting;      // "2002年版" …
    QString layoutName;   // "郵便振込2002年版" …
    FurikomiGeometry geometry;
};
const std::vector<FurikomiVersion> &furikomiVersions();
// The version of a setting; nullptr for any other value (an empty one too).
const FurikomiVersion *furikomiVersion(const QString &setting);

// Lines of the detail text printed under one another (the longest detail has nine).
constexpr int kFurikomiDetailLines = 10;

class FurikomiForm : public PrintedForm {
public:
    explicit FurikomiForm(const FurikomiVersion &version);

    const std::vector<FormItem<FurikomiForm>> &items() const { return items_; }
    void clear() override;
    FurikomiData &form() { return form_; }
    const FurikomiData &form() const { return form_; }
    void fillForm(const FurikomiData &d) { form_ = d; }
    // Line i of the detail text, empty past its end.
    QString detailLine(int i) const;
    int detailLineCount() const;

    void drawValues() const override;
    // The sample values drawn on the page already begun, as the test form has them.
    void drawSample();

protected:
    void loadTestValues() override;

private:
    std::vector<FormItem<FurikomiForm>> items_;
    FurikomiData form_;
};

// Prints one form on the version the company settings name: false when the setting names
// no version, or the job did not open.
bool FurikomiPrint(const FurikomiData &form);
// The developers' test form of one version: frame and sample values.
void testPrintFurikomi(const QString &setting);

} // namespace minori
