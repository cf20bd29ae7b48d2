// Every transfer form version's test print, drawn at 600 dpi on the recording surface: each
// value must land on the device units its millimetres give (truncated), one character per box
// for the account's symbols and number and for the amount.
#include "common/prompter.h"
#include "documents/furikomi_layouts.h"
#include "print/printer_setting.h"
#include "print_fixture.h"
#include "store/sjis.h"
#include "temp_home.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using namespace minori;

namespace {

// The recording surface is opened at 600 dpi below, so dev turns millimetres into device dots and
// truncates toward zero: 10 mm is 10 * 600 / 25.4 = 236.22, which gives 236.
constexpr double kDpi = 600;
int dev(double mm) { return static_cast<int>(std::trunc(mm * kDpi / 25.4)); }

// One expected value. Font and x, y are in millimetres from the layout's origin, and pitch is the
// spacing of the form's character boxes.
struct Want {
    QString text;
    double font = 0, x = 0, y = 0, pitch = 0;   // pitch 0: in one piece
};
using Wants = std::vector<Want>;
// P spreads a value one character per box at the given pitch, while XY expects it drawn as a
// single text op.
Want P(const QString &t, double font, double x, double y, double pitch) { return {t, font, x, y, pitch}; }
Want XY(const QString &t, double font, double x, double y) { return {t, font, x, y, 0}; }
// Line k lands at y + k * spacing, so references from 32 mm every 3 mm put the fourth line at 41
// mm. Empty strings keep their row here and are dropped later by expectedOps.
Wants Lines(double font, double x, double y, double spacing, const QStringList &lines)
{
    Wants out;
    for (int k = 0; k < lines.size(); ++k)
        out.push_back(XY(lines[k], font, x, y + k * spacing));
    return out;
}
// Both overloads take the left list by value and return it grown, so form() can chain lists and
// single values into one expression.
Wants operator+(Wants a, const Wants &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Wants operator+(Wants a, const Want &b)
{
    a.push_back(b);
    return a;
}

// The test values as printed: "12 345" goes into the seven boxes as two blanks and 12345,
// 12,345 yen into the eight as three blanks and 12345.
const QString sym1 = "01234", sym2 = "5", account = "  12345", amount = "   12345";
const QString subscriber = "加入者名－ABCD７８９０";
const QString postal = "123-4567", phone = "0123-45-6789";
const QString a1 = "住所１－ABCD９０１２３４＿", a2 = "住所２－ABCD９０１２３４＿", a3 = "住所３－ABCD９０１２３４＿";
const QString name = "氏名－ABCD７８９０";
// The third reference is empty: nothing is expected on its row, yet the two lines after it stay on
// rows four and five.
const QStringList references = {"お客様No:1234-A1", "伝  票No:5678", "", "お気付きの点が御座いま",
                                "したらお書き添え下さい。"};
const QStringList detail = {"01  :  1,000", "02  : 23,456"};

// The payer half of one version. The symbol, account and amount boxes share row y, and the detail
// lines, postal code, address block and name each carry their own font and place. Phone is a whole
// Want because one version draws it in one piece and the others boxed.
struct Payer {
    double s1x, s2x, accX, y, amtX, amtPitch, subX;
    double detY, detSpacing;
    double postalFont, postalX, postalY, addrFont, addrX, addrY, addrSpacing, nameFont, nameX, nameY;
    Want phone;
};
// The receipt half, where each boxed value has its own row and pitch and the subscriber and name
// are spread 1.3 mm apart.
struct Receipt {
    double s1x, s2x, sy, sPitch, accX, accY, accPitch, subX, subY, amtX, amtY, amtPitch, nameX, nameY;
};

// Only what differs between versions comes from p and r. The box font 6, the subscriber at y 20
// and the references from (10, 32) are the same for every version.
Wants form(const Payer &p, const Receipt &r)
{
    return Wants{P(sym1, 6, p.s1x, p.y, 5.13), P(sym2, 6, p.s2x, p.y, 5.13), P(account, 6, p.accX, p.y, 5.13),
                 P(amount, 6, p.amtX, p.y, p.amtPitch), XY(subscriber, 4, p.subX, 20)} +
           Lines(3, 10, 32, 3, references) + Lines(3, 50, p.detY, p.detSpacing, detail) +
           XY(postal, p.postalFont, p.postalX, p.postalY) + Lines(p.addrFont, p.addrX, p.addrY, p.addrSpacing, {a1, a2, a3}) +
           XY(name, p.nameFont, p.nameX, p.nameY) + p.phone +
           Wants{P(sym1, 6, r.s1x, r.sy, r.sPitch), P(sym2, 6, r.s2x, r.sy, r.sPitch),
                 P(account, 6, r.accX, r.accY, r.accPitch), P(subscriber, 3, r.subX, r.subY, 1.3),
                 P(amount, 6, r.amtX, r.amtY, r.amtPitch), P(name, 3, r.nameX, r.nameY, 1.3)};
}

// Fields follow Payer's order. For 2002, symbol 1 is at x 1, symbol 2 at 29 and the account at 37,
// all on y 10.5. The amount is at 78 with a 5 mm pitch, and the phone is at (41, 80) in one piece.
const Payer kPayer2002 = {1, 29, 37, 10.5, 78, 5, 10, 32, 3, 3, 29, 64, 3, 18, 67, 2.8, 4, 16, 76, XY(phone, 3, 41, 80)};
const Payer kPayer2007 = {1, 29, 37, 10.5, 78, 5.15, 10, 30, 2.8, 4, 14, 53, 3.5, 14, 58, 3.5, 4, 14, 74,
                          P(phone, 4, 23, 80, 3)};
const Payer kPayer2007b = {1, 28.5, 36.3, 9.5, 77.1, 5.11, 8, 28, 2.8, 4, 13, 51.9, 4, 13, 56, 4, 4, 13, 73,
                           P(phone, 4, 27.8, 78.8, 2.3)};

// Setting is the version name handed to testPrintFurikomi, and layout is the printer layout name
// its job must use.
struct VersionCase {
    const char *setting, *layout;
    Wants wants;
};

// 2003 reuses the 2002 payer and moves only the receipt's account, subscriber and amount rows up 2
// mm.
std::vector<VersionCase> versionCases()
{
    return {
        {"2002年版", "郵便振込2002年版",
         form(kPayer2002, {134, 162, 10, 5.13, 139, 21, 5.13, 134, 31, 134, 42, 5, 134, 55})},
        {"2003年版", "郵便振込2003年版",
         form(kPayer2002, {134, 162, 10, 5.13, 139, 19, 5.13, 134, 29, 134, 40, 5, 134, 55})},
        {"2007年版", "郵便振込2007年版",
         form(kPayer2007, {134, 162, 11, 5.13, 139, 21, 5.13, 134, 32, 134, 43, 5.1, 134, 60})},
        {"2007年版2", "郵便振込2007年版2",
         form(kPayer2007b, {131.3, 159.3, 11, 5.1, 136.3, 21, 5.1, 131, 32, 131.5, 43, 5.1, 131.5, 60})},
    };
}

// A drawn text in device units, with its font height.
using Op = std::tuple<int, int, QString, int>;

// Turns the millimetre list into sorted device-unit tuples, so it can be compared with the
// recording by set_difference.
std::vector<Op> expectedOps(const Wants &wants, double left, double top)
{
    std::vector<Op> out;
    for (const Want &w : wants) {
        // A blank value draws nothing: the empty reference line.
        if (w.text.isEmpty())
            continue;
        const int x0 = dev(left + w.x), y0 = dev(top + w.y), h = dev(w.font);
        if (w.pitch <= 0) {
            out.emplace_back(x0, y0, w.text, h);
            continue;
        }
        // Each box is placed from the already truncated start x0 plus a fractional step, truncated
        // once per character. With pitch 5.13 the step is 121.18 dots, so the third byte's box
        // lies at trunc(x0 + 242.36).
        const double pitchDev = w.pitch * kDpi / 25.4;
        // Boxes advance by Shift-JIS bytes, so a double-byte character takes two boxes.
        int bytes = 0;
        for (QChar c : w.text) {
            // Blanks are skipped yet still advance bytes. The account "  12345" therefore leaves
            // its first two boxes empty and starts 1 in the third.
            if (c != u' ')
                out.emplace_back(static_cast<int>(std::trunc(x0 + bytes * pitchDev)), y0, QString(c), h);
            bytes += sjis::byteLength(QString(c));
        }
    }
    // Duplicates are kept; std::set_difference treats both sorted lists as multisets.
    std::sort(out.begin(), out.end());
    return out;
}

// Text first, then x, y and font height in dots, for the failure messages.
QString describe(const Op &o)
{
    return QStringLiteral("%1 at (%2, %3) h %4").arg(std::get<2>(o)).arg(std::get<0>(o)).arg(std::get<1>(o)).arg(std::get<3>(o));
}

} // namespace

TEST(FurikomiPositions, EveryVersionsTestFormDrawsEachValueWhereItsMillimetresSay)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs(600);
    const std::vector<VersionCase> cases = versionCases();
    // A version added without a case here fails this count.
    ASSERT_EQ(cases.size(), furikomiVersions().size());
    for (const VersionCase &c : cases) {
        SCOPED_TRACE(c.setting);
        const QString layout = QString::fromUtf8(c.layout);
        // The job list is cleared per version, so the size check below sees only this print's job.
        jobs.specs.clear();
        // Its return value is not read: the job count below catches a print that opened nothing.
        testPrintFurikomi(QString::fromUtf8(c.setting));
        ASSERT_EQ(jobs.specs.size(), 1);
        EXPECT_EQ(jobs.specs.last().layoutName, layout);
        const Recording &r = *jobs.log;
        // Dereferenced unchecked, so the layout row must exist in the temporary home.
        const PrinterLayout row = *readPrinterLayout(layout);

        std::vector<Op> got;
        // Empty text ops are ignored to match expectedOps, which drops empty values.
        for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Text))
            if (!op.text.isEmpty())
                got.emplace_back(op.v[0], op.v[1], op.text, op.canvas.font.height);
        std::sort(got.begin(), got.end());
        // The origin is the layout's margin plus its adjustment, on both axes.
        const std::vector<Op> want = expectedOps(c.wants, row.left + row.leftAdjust, row.top + row.topAdjust);
        std::vector<Op> missing, extra;
        // A misplaced value is reported twice: missing where wanted and extra where drawn. A wrong
        // font height shows the same pair.
        std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
        std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
        for (const Op &o : missing)
            ADD_FAILURE() << "not drawn: " << describe(o).toStdString();
        for (const Op &o : extra)
            ADD_FAILURE() << "drawn but not expected: " << describe(o).toStdString();
        // The test form shows its frame, and is one document.
        EXPECT_EQ(r.ofKind(RecordedOp::Kind::Line).size(), 4);
        // The test form's recording must hold exactly one document begin and one end.
        EXPECT_EQ(r.ofKind(RecordedOp::Kind::BeginDoc).size(), 1);
        EXPECT_EQ(r.ofKind(RecordedOp::Kind::EndDoc).size(), 1);
    }
    // Every prompt of the run must be the no-printer-setting notice; the joined texts show any
    // other.
    EXPECT_EQ(prompts.texts().filter(QStringLiteral("プリンター設定なし")).size(), prompts.texts().size())
        << prompts.texts().join(" / ").toStdString();
}
