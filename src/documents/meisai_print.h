#pragma once
// The statement of purchase (お買上明細書) on layout "明細書": the orderer's address placed for a
// window envelope, the company block and logo, the slip's summary and amounts, a message text
// and the slip's lines. Up to 10 lines fit on one page under the cover (type A); a longer slip
// gets a cover with a larger message box (type B) and a line list of 50 lines a page.
//
// When the company has a qualified-invoice registration number, the statement also names it
// under the company name, states the net total and the tax of the slip's rate, and marks the
// goods of the reduced rate (8%). A slip of two rates states each rate's taxable amount and
// tax, the shipping fee in its rate, how the discount was divided between the rates, and marks
// its reduced-rate lines, with or without a registration number. These lines stand under the
// summary table, left of the amount table and above the label of the line table (type A).
#include "meisai_data.h"

#include <QStringList>

namespace store {
class Database;
}

namespace minori {

// Lines that still fit under the cover; a longer slip gets its own line list.
constexpr int kMeisaiCoverLines = 10;
// Lines on each page of the separate line list.
constexpr int kMeisaiListLines = 50;

enum class MeisaiCover { WithLines, Separate };   // type A, type B

// What every statement of a run shares, read once.
struct MeisaiRun {
    MeisaiCompany company;
    QStringList message;    // the lines of the message text marked "○", none when no text is marked
    bool frames = false;    // outline every area (the developers' frame drawing)

    // Reads the company, checks its logo (an unreadable picture is said once and left out)
    // and the message text.
    static MeisaiRun read(store::Database &db);
};

// Step A, the top of the cover: fold marks, the address window, the logo, the company block.
void drawMeisaiHeader(const MeisaiData &d, const MeisaiRun &run);
// Step B, the body: the title, the summary and amount tables, the tax lines of a qualified
// invoice, the message box.
void drawMeisaiBody(const MeisaiData &d, const MeisaiRun &run, MeisaiCover type);
// The message box at y of the current area: a tinted heading row "通信欄" with rounded top
// corners, the outline of the whole box of `rows` rows of 5 mm and the message lines in it.
void drawMeisaiMessageBox(double y, int rows, const QStringList &message);

// The rate line of a qualified invoice ("10%対象 …"); empty without a registration number.
QString meisaiRateLine(const MeisaiData &d);
// Every line of the tax block: the rate line (a slip of one rate, with a registration number)
// or the two rate rows, then the shipping fee in its rate, the division of the discount and the
// reduced-rate mark's legend, as they apply; empty when there is none.
QStringList meisaiRateLines(const MeisaiData &d);
// Where the block stands in the body's area: its top, pitch, line spacing and type size (mm).
struct MeisaiRateBlock {
    double top, pitch, spacing, fontSize;
};
MeisaiRateBlock meisaiRateBlock(const MeisaiData &d);
// The reduced rate whose goods carry the mark.
constexpr double kReducedTaxRate = 8;
bool meisaiMarksReducedGoods(const MeisaiData &d);

enum class MeisaiOutcome {
    Printed,      // the line list was printed, the slip is marked 明細印刷
    Skipped,      // the slip cannot have a statement (told why): missing slip or customer, no lines
    NotPrinted,   // no job opened, a job the printer or the disk did not take, or the list
                  // window closed without printing
};
// Prints the statement of one slip and marks the slip when its line list was printed. With
// printAtOnce false the list printer's window is shown for the line list. A caller that marks
// the slip itself (with its other marks, in one write) passes markSlip false.
MeisaiOutcome printMeisai(store::Database &db, const QString &slipNo, bool printAtOnce, const MeisaiRun &run,
                          bool markSlip = true);
// The same on the session's data, with the run read for this one slip.
bool MeisaiPrint(const QString &slipNo, bool printAtOnce);

// The developers' test print: the cover with sample values and every area outlined; false
// when it did not go out.
bool testPrintMeisai();

} // namespace minori
