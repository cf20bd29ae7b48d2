// Every carrier layout's test label, drawn at 600 dpi on the recording surface: each value
// must land on the device units its millimetres give (truncated), and each fitted text must
// stay inside its box.
#include "common/prompter.h"
#include "documents/carrier_layouts.h"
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

constexpr double kDpi = 600;
// Turns millimetres into 600-dpi device units, truncating toward zero: 10 mm is 236.2, so 236, and
// -5 mm is -118.1, so -118, not -119.
int dev(double mm) { return static_cast<int>(std::trunc(mm * kDpi / 25.4)); }

// A text expected on the label, in the layout's millimetres.
struct Want {
    QString text;
    // With a pitch, each character is placed on its own at x plus its byte offset times the pitch.
    double font = 0, x = 0, y = 0, pitch = 0;   // pitch 0: drawn in one piece
    // When w is set, font is ignored; the height and pitch then come from fitOf, and h caps the
    // height.
    double w = 0, h = 0;                        // > 0: a fitted text in this box
    bool centre = false;
};

using Wants = std::vector<Want>;
// P draws character by character at a pitch, and XY draws the whole text as one op at one point.
Want P(const QString &t, double font, double x, double y, double pitch) { return {t, font, x, y, pitch}; }
Want XY(const QString &t, double font, double x, double y) { return {t, font, x, y, 0}; }
// FitL puts the fitted text at the box's left edge, while FitC centres it across the box width;
// both centre it vertically.
Want FitL(const QString &t, double x, double y, double w, double h) { return {t, 0, x, y, 0, w, h, false}; }
Want FitC(const QString &t, double x, double y, double w, double h) { return {t, 0, x, y, 0, w, h, true}; }
// Lines of an address block: one per spacing.
Wants Lines(double font, double x, double y, double pitch, double spacing, const QStringList &lines)
{
    Wants out;
    for (int k = 0; k < lines.size(); ++k)
        out.push_back(P(lines[k], font, x, y + k * spacing, pitch));
    return out;
}
Wants Postal(double font, double x1, double x2, double y, double pitch)
{
    // The postal code's two parts are drawn on one row at their own x positions.
    return {P("123", font, x1, y, pitch), P("4567", font, x2, y, pitch)};
}
Wants Date(double font, double pitch, double x1, double x2, double x3, double y)
{
    // Year, month and day of the test date are three separate texts at x1, x2 and x3 on one row.
    return {P("2002", font, x1, y, pitch), P("12", font, x2, y, pitch), P("31", font, x3, y, pitch)};
}
Wants operator+(Wants a, const Wants &b)
{
    // Concatenation lets each layout's list be written as one sum of helpers.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Wants operator+(Wants a, const Want &b)
{
    a.push_back(b);
    return a;
}

// The test values as they are printed.
const QString rPhone = "0123-45-12345", sPhone = "0123-45-6789", cPhone = "0123-45-6789";
// Full-width characters take two Shift_JIS bytes and ASCII takes one, so in these values the
// characters step by different numbers of pitches.
const QString rA1 = "送先住所１－ABCD９０１２３４＿", rA2 = "送先住所２－ABCD９０１２３４＿",
              rA3 = "送先住所３－ABCD９０１２３４＿", rName = "送先名－ABCD７８９０１２３４＿";
const QString sA1 = "送元住所１－ABCD９０１２３４＿", sA2 = "送元住所２－ABCD９０１２３４＿",
              sA3 = "送元住所３－ABCD９０１２３４＿", sName = "送元名－ABCD７８９０１２３４＿";
const QString cName = "自社名－ABCD７８９０１２３４＿";
const QString item = "品名－ABCD６７８９０１２３４５＿";
const QString slipNo = "伝票No:12345678-01";
// Both composite texts are built from the company name and phone, so they track those values.
const QString shipper = "発送主:" + cName + "  " + cPhone;
const QString inquiry = "問合せ(還付先) " + cName + "  Tel:" + cPhone + "   伝票No:12345678-01";
// The gift details of the test values: cool, のし, requested date and slot.
const QString coolMark = "クール冷蔵", noshi = "のし:御歳暮 のし名－ABCD７８９０１２３４＿",
              requested = "お届け希望日:2002/01/01", slot = "時間帯:午前中";
// Where a form puts them: the cool mark at font 6 pitch 3, the のし fitted into its box, the
// requested date and the slot at the font and pitch given (the pitch is half the font).
Wants Gift(double coolX, double coolY, double noshiX, double noshiY, double noshiW, double font, double dateX,
           double dateY, double slotX, double slotY)
{
    // Every form's gift block has the same four texts; only positions, the のし box width, and the
    // font of the date and slot change.
    return {P(coolMark, 6, coolX, coolY, 3), FitL(noshi, noshiX, noshiY, noshiW, 6),
            P(requested, font, dateX, dateY, font / 2), P(slot, font, slotX, slotY, font / 2)};
}
const QString returnTo = "〒999-8877 自社住所１－ABCD９０１２３４＿自社住所２－ABCD９０１２３４＿自社住所３－ABCD９０１２３４＿";

Wants yamatoParties()
{
    // The address blocks, the date and the values at y 72 and 80 are the same on ヤマト伝票, its COD
    // form and ヤマト便.
    return Postal(8, 16, 41.5, 2, 7.6) + P(rPhone, 6, 16, 15, 3.8) + P(rA1, 4, 14, 25, 1.8) + P(rA2, 4, 14, 34, 1.8) +
           P(rA3, 4, 14, 42, 1.8) + FitL(rName, 13, 48.5, 52, 6.8) + Postal(7, 16, 41.5, 57.5, 7.6) +
           P(sPhone, 6, 16, 67, 3.8) + P(sA1, 4, 14, 74, 1.8) + P(sA2, 4, 14, 78, 1.8) + P(sA3, 4, 14, 83, 1.8) +
           FitL(sName, 13, 90.5, 52, 6.8) + Date(4, 2.5, 75, 90, 100, 9) + P("123", 5, 78, 72, 2.5) +
           P("456", 5, 93, 72, 2.5) + P("0123456789", 5, 92, 80, 2.5);
}

Wants yamato(bool cod)
{
    // The test label draws six ○ marks, one on each row 8.4 mm apart starting from y 2.
    Wants w = yamatoParties() + P("01", 5, 120, 16, 2.5) + P("01", 5, 136, 16, 2.5) + FitL(item, 75, 26, 73, 6.8) +
              P(slipNo, 4, 75, 34, 2) + Lines(7, 154, 2, 10, 8.4, {"○", "○", "○", "○", "○", "○"}) +
              P("123456", 7, 134, 75.5, 4.9) + P(coolMark, 6, 75, 44, 3) + FitL(noshi, 75, 51, 73, 6);
    // The COD form leaves out the shipper line.
    if (!cod)
        w.push_back(P(shipper, 3, 75, 39, 1.45));
    return w;
}

Wants yupack2004(double inquiryX, double marginW, double monthX, double dayX)
{
    // The 2004 and 2010 forms differ only in the inquiry lines' x, the width of the lower item
    // box, and the month and day x.
    return Postal(8, 53, 82, 3, 9) + Lines(4, 50, 17, 2.3, 4.5, {rA1, rA2, rA3}) + FitL(rName, 50, 36, 61, 7.8) +
           P(rPhone, 5, 60, 45.3, 3.8) + Postal(6, 63, 82, 52, 4) + Lines(4, 50, 61, 2, 4, {sA1, sA2, sA3}) +
           FitL(sName, 50, 77, 61, 7.8) + P(sPhone, 5, 60, 85.5, 3.8) +
           Lines(3, inquiryX, 96, 1.2, 3, {inquiry, returnTo}) + FitL(item, 10, 103, marginW, 10) +
           Date(4, 2.5, 155, monthX, dayX, 15) + FitL(item, 122, 43.5, 40, 7) +
           Gift(122, 52, 122, 59, 50, 4, 122, 24, 122, 29);
}

struct LayoutCase {
    const char *name;
    Wants wants;
};

// There must be one case for each layout name, a count the test checks. Negative coordinates, such
// as the date at y -5 on 佐川急便 or x -22 on ゆうパック, place values left of or above the frame's origin.
std::vector<LayoutCase> layoutCases()
{
    return {
        {"ヤマト伝票", yamato(false)},
        {"ヤマト伝票代引", yamato(true)},
        {"ヤマト便", yamatoParties() + FitL(item, 75, 21, 73, 6.8) + Lines(3, 75, 42, 1.45, 3.5, {slipNo, shipper}) +
                         Gift(75, 51, 75, 58, 73, 4, 75, 30, 75, 35)},
        {"佐川急便", Lines(4, 77, 4, 2, 4, {rA1, rA2, rA3, rName}) + P(rPhone, 5, 85, 24, 4) +
                         Lines(4, 7, 4, 2, 4, {sA1, sA2, sA3, sName}) + P(sPhone, 5, 13, 24, 4) + P(item, 5, 4, 49, 2.4) +
                         Lines(3, 4, 55, 1.5, 3, {shipper, slipNo}) + Date(4, 2.5, 130, 145, 156, -5) +
                         Gift(85, 49, 85, 55, 70, 4, 4, 32, 4, 37)},
        {"佐川急便2010年版", Postal(6, 17.5, 43.2, 2, 7.7) + Lines(4, 7, 12, 2, 8.3, {rA1, rA2, rA3, rName}) +
                                 P(rPhone, 5, 15, 44, 4) + Postal(4, 20.5, 33.5, 52.5, 3) +
                                 Lines(4, 7, 58, 2, 5.8, {sA1, sA2, sA3, sName}) + P(sPhone, 5, 15, 81.5, 4) +
                                 P(item, 5, 75, 20, 2.3) +
                                 Lines(3, 75, 32, 1.5, 3.3, {"発送主:" + cName, "ＴＥＬ:" + cPhone, slipNo}) +
                                 Date(4, 2.5, 75, 87.5, 95.5, 76) + Gift(75, 46, 75, 53, 70, 4, 75, 61, 75, 66)},
        {"ゆうパック", Postal(8, 15, 43, 3, 9) + Lines(4, 7, 19, 2.4, 4, {rA1, rA2, rA3}) + FitL(rName, 7, 36, 59, 7.8) +
                           P(rPhone, 5, 16, 45.5, 3.8) + Postal(6, 20, 40, 52, 4) + Lines(4, 7, 62, 2, 4, {sA1, sA2, sA3}) +
                           FitL(sName, 7, 78.5, 59, 7.8) + P(sPhone, 4, 18, 87, 3) +
                           Lines(3, -22, 96, 1.2, 3, {inquiry, returnTo}) + FitL(item, -30, 103, 125, 10) +
                           Date(4, 2.5, 84, 98, 108, 49) + FitL(item, 77, 57.5, 33, 8) + P("1", 3, 114, 60, 1.2) +
                           Gift(77, 67, 77, 74, 39, 3.5, 72, 38, 72, 43)},
        {"ゆうパック2004年版", yupack2004(30, 125, 167, 179)},
        {"ゆうパック2010年版", yupack2004(7, 118, 170, 180)},
        {"ゆうパック2011年版生", Postal(6, 16, 40.5, 1.9, 7.6) + Lines(4, 7, 11.8, 1.9, 7.5, {rA1, rA2, rA3}) +
                                     P(rName, 4, 7, 35.5, 1.9) + P(rPhone, 4, 17, 44, 4) + Postal(4.5, 16, 40.5, 51, 7.6) +
                                     Lines(4, 7, 59, 1.9, 4, {sA1, sA2, sA3}) + P(sName, 4, 7, 74, 1.9) +
                                     P(sPhone, 4, 17, 80, 4) + Date(4, 2, 71, 84, 95, 4) + FitC(item, 108, 19, 59, 13) +
                                     Lines(2.4, 140, 36, 0.9, 2.3, {cName, cPhone, slipNo}) +
                                     Gift(72, 36, 72, 44, 66, 4, 72, 52, 72, 57)},
        {"ペリカン便", Wants{P(rPhone, 4, 20, 5, 2), P("123-4567", 4, 10, 9, 2)} +
                           Lines(4, 5, 18, 2, 4, {rA1, rA2, rA3}) + P(rName, 4, 5, 38, 2) + P(sPhone, 4, 20, 43, 2) +
                           Lines(4, 5, 48, 2, 4, {"   123-4567", sA1, sA2, sA3}) + P(sName, 4, 5, 68, 2) +
                           P(item, 5.5, 5, 76, 2.2) + Date(4, 2.5, 74, 89, 99, 4) +
                           Lines(2.5, 115, 34, 1.1, 2.9, {"発送主", cName, cPhone, slipNo}) +
                           Gift(80, 12, 80, 19, 65, 4, 80, 27, 80, 32)},
        {"ペリカン便2005年版", Postal(6, 12.5, 39.5, 1.5, 7.6) + Lines(4, 7, 11.5, 1.9, 8, {rA1, rA2, rA3}) +
                                   P(rName, 4, 7, 35, 1.9) + P(rPhone, 5, 7, 43, 4.5) + Postal(6, 12.5, 39.5, 49, 7.6) +
                                   Lines(4, 7, 59, 1.9, 4, {sA1, sA2, sA3}) + P(sName, 4, 7, 74, 1.9) +
                                   P(sPhone, 5, 8, 80, 4.5) + Date(4, 2, 71, 84, 95, 4) + FitC(item, 110, 19, 57, 10) +
                                   Lines(2.4, 142, 36, 0.9, 2.3, {cName, cPhone, slipNo}) +
                                   Gift(72, 36, 72, 44, 66, 4, 72, 52, 72, 57)},
        {"ペリカン便2009年版", Postal(6, 15, 41, 3, 7.9) + Lines(4, 7, 13.5, 1.9, 7.5, {rA1, rA2, rA3}) +
                                   P(rName, 4, 7, 37, 1.9) + P(rPhone, 5, 16, 44, 4) + Postal(5, 15, 41, 52, 7.9) +
                                   Lines(4, 7, 60.5, 1.9, 4, {sA1, sA2, sA3}) + P(sName, 4, 7, 76, 1.9) +
                                   P(sPhone, 5, 16, 81.5, 4) + Date(3.5, 2, 76, 89, 99, 8) + FitC(item, 72, 22, 41, 10) +
                                   Lines(2.4, 75, 40, 0.9, 2.3, {cName, cPhone + "  伝票No:12345678-01"}) +
                                   Gift(75, 47, 72, 55, 41, 3.5, 72, 63, 72, 68)},
        {"ペリカン便代引2009年", Wants{P("123-4567", 5, 14, 2, 5)} + Lines(4, 7, 8, 1.9, 4, {rA1, rA2, rA3}) +
                                     P(rName, 4, 7, 20, 1.9) + P(rPhone, 4, 14, 28, 3.5) + P("123-4567", 5, 84, 2, 5) +
                                     Lines(3.5, 77, 8, 1.9, 3.5, {sA1, sA2, sA3}) + P(sName, 3.5, 77, 19, 1.9) +
                                     P(sPhone, 4, 84, 29, 4) + Date(3.5, 2, 109, 119.5, 127.5, -6) +
                                     FitC(item, 30, 41, 50, 7) + XY(slipNo, 3.5, 7, 66) + XY("123,456", 4, 120, 61.5) +
                                     Gift(84, 38, 84, 45, 50, 3.5, 7, 52, 7, 57)},
    };
}

// A drawn text in device units, with its font height.
using Op = std::tuple<int, int, QString, int>;

struct Frame {
    double left = 0, top = 0;
    // The frame offset is added in millimetres before truncating. With a left of 0.03 and x of
    // 0.03, dev(0.06) gives 1, whereas dev(0.03) + dev(0.03) would give 0.
    int x(double mm) const { return dev(left + mm); }
    int y(double mm) const { return dev(top + mm); }
};

// Characters of a text drawn at a fixed pitch, as device ops.
void pitched(std::vector<Op> &out, const Frame &f, const QString &text, double x, double y, double pitch, int font)
{
    // The pitch is kept in fractional device units and each character is truncated on its own, so
    // rounding does not build up. With a 1.8 mm pitch (42.52), the third byte lands at x0 + 85,
    // not x0 + 84.
    const double pitchDev = pitch * kDpi / 25.4;
    const int x0 = f.x(x);
    int bytes = 0;
    for (QChar c : text) {
        // A space is not drawn but still moves the next character on by its byte.
        if (c != u' ')
            out.emplace_back(static_cast<int>(std::trunc(x0 + bytes * pitchDev)), f.y(y), QString(c), font);
        bytes += sjis::byteLength(QString(c));
    }
}

// Pitch and height of a fitted text: the width of a text is its bytes but the last at the
// pitch plus the last character's bytes at half the height; shrink until it fits.
std::pair<double, double> fitOf(const QString &text, double w, double h)
{
    // n counts the whole text's bytes, and last counts only its final character's bytes, the one
    // drawn as a full half-height cell.
    const int n = sjis::byteLength(text);
    const int last = sjis::byteLength(text.right(1));
    auto width = [&](double p, double ht) { return (n - last) * p + last * ht / 2; };
    double t = w, p = 0, ht = 0;
    for (;;) {
        // The text's height is the pitch divided by 0.45. Since the last cell is half the height,
        // the first try overshoots; each retry shrinks the total by the overshoot.
        p = t / n;
        ht = p / 0.45;
        // For ab in 10 mm: p 5, height 11.11, width 10.56, too wide; t becomes 9.44, so p 4.72,
        // height 10.49, width 9.97, which fits.
        if (width(p, ht) <= w)
            break;
        t = w - (width(p, ht) - w);
    }
    // A box lower than the fitted height caps the height and resets the pitch to 0.45 of it. With
    // h 6 the example above becomes height 6 and pitch 2.7, which only narrows the text.
    if (h < ht) {
        ht = h;
        p = h * 0.45;
    }
    return {p, ht};
}

std::vector<Op> expectedOps(const Wants &wants, const Frame &f)
{
    std::vector<Op> out;
    for (const Want &w : wants) {
        if (w.w > 0) {
            const auto [p, ht] = fitOf(w.text, w.w, w.h);
            const int n = sjis::byteLength(w.text);
            const int last = sjis::byteLength(w.text.right(1));
            const double width = (n - last) * p + last * ht / 2;
            // A centred text is shifted by half the space its fitted width leaves in the box;
            // every fitted text is also centred vertically by (h - height) / 2.
            const double x = w.centre ? w.x + (w.w - width) / 2 : w.x;
            pitched(out, f, w.text, x, w.y + (w.h - ht) / 2, p, dev(ht));
        } else if (w.pitch > 0) {
            pitched(out, f, w.text, w.x, w.y, w.pitch, dev(w.font));
        } else {
            // With no pitch, the whole text is one op at its point, with the font height in device
            // units.
            out.emplace_back(f.x(w.x), f.y(w.y), w.text, dev(w.font));
        }
    }
    // Sorting the tuples lets the set differences compare position, text and height all at once.
    std::sort(out.begin(), out.end());
    return out;
}

QString describe(const Op &o)
{
    return QStringLiteral("%1 at (%2, %3) h %4").arg(std::get<2>(o)).arg(std::get<0>(o)).arg(std::get<1>(o)).arg(std::get<3>(o));
}

class LabelPositions : public ::testing::TestWithParam<int> {};

} // namespace

TEST(LabelPositions, EveryLayoutsTestLabelDrawsEachValueWhereItsMillimetresSay)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs(600);
    const std::vector<LayoutCase> cases = layoutCases();
    // Matching counts means no layout can be left out of the table.
    ASSERT_EQ(cases.size(), labelLayoutNames().size());
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        ASSERT_TRUE(testPrintLabel(name));
        // If there is no job at all, the name compares with an empty string rather than reading
        // from an empty list.
        ASSERT_EQ(jobs.specs.size() > 0 ? jobs.specs.last().layoutName : QString(), name);
        const Recording &r = *jobs.log;
        const PrinterLayout row = *readPrinterLayout(name);
        // The frame's origin is the printer row's offset plus its adjustment.
        const Frame f{row.left + row.leftAdjust, row.top + row.topAdjust};

        // Every drawn text, and nothing else.
        std::vector<Op> got;
        for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Text))
            got.emplace_back(op.v[0], op.v[1], op.text, op.canvas.font.height);
        std::sort(got.begin(), got.end());
        const std::vector<Op> want = expectedOps(c.wants, f);
        std::vector<Op> missing, extra;
        // The differences in both directions report each missing and each unexpected text by
        // position, text and height; duplicates are counted as many times as they occur.
        std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
        std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
        for (const Op &o : missing)
            ADD_FAILURE() << "not drawn: " << describe(o).toStdString();
        for (const Op &o : extra)
            ADD_FAILURE() << "drawn but not expected: " << describe(o).toStdString();

        // The frame and each fitted text's box are outlined; the text stays inside its box.
        auto hasLine = [&](int x1, int y1, int x2, int y2) {
            for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Line))
                if ((op.v == QVector<int>{x1, y1, x2, y2}) || (op.v == QVector<int>{x2, y2, x1, y1}))
                    return true;
            return false;
        };
        // Only the frame's top edge is checked by its coordinates; the line count below covers the
        // rest.
        EXPECT_TRUE(hasLine(f.x(0), f.y(0), f.x(row.frameWidth), f.y(0))) << "frame";
        int boxes = 0;
        for (const Want &w : c.wants) {
            if (w.w <= 0)
                continue;
            ++boxes;
            EXPECT_TRUE(hasLine(f.x(w.x), f.y(w.y), f.x(w.x + w.w), f.y(w.y))) << "top of box " << w.x << "," << w.y;
            EXPECT_TRUE(hasLine(f.x(w.x), f.y(w.y + w.h), f.x(w.x + w.w), f.y(w.y + w.h)))
                << "bottom of box " << w.x << "," << w.y;
            const auto [p, ht] = fitOf(w.text, w.w, w.h);
            EXPECT_LE(ht, w.h + 1e-9);
            std::vector<Op> mine;
            // The characters are laid out from the box's left edge to check the text's span: the
            // first must not start left of the box, and the last cell, half its height per byte,
            // must end within one device unit of the right edge.
            pitched(mine, f, w.text, w.x, w.y, p, dev(ht));
            const int lastRight = std::get<0>(mine.back()) + dev(ht) / 2 * sjis::byteLength(w.text.right(1));
            EXPECT_GE(std::get<0>(mine.front()), f.x(w.x));
            EXPECT_LE(lastRight, f.x(w.x + w.w) + 1) << "text runs out of its box at " << w.x << "," << w.y;
        }
        // Each box and the frame are outlined with four lines each, and nothing else draws lines.
        EXPECT_EQ(r.ofKind(RecordedOp::Kind::Line).size(), static_cast<qsizetype>(4 * (boxes + 1)));
        // Each test label is one document with a single begin and a single end.
        EXPECT_EQ(r.ofKind(RecordedOp::Kind::BeginDoc).size(), 1);
        EXPECT_EQ(r.ofKind(RecordedOp::Kind::EndDoc).size(), 1);
    }
    // No printer is chosen for the layouts here: that notice, and nothing else.
    EXPECT_EQ(prompts.texts().filter(QStringLiteral("プリンター設定なし")).size(), prompts.texts().size())
        << prompts.texts().join(" / ").toStdString();
}

namespace {

// A line's gift details on every form: the texts each form adds to a label without them.
struct GiftCase {
    const char *name;
    Wants wants;
};

std::vector<GiftCase> giftCases()
{
    const QString cool = "クール冷凍", noshi = "のし:御中元 佐藤", requested = "お届け希望日:2026/12/24",
                  slot = "時間帯:18-20";
    // The same arrangement as Gift, but carrying this test's gift values.
    auto gift = [&](double coolX, double coolY, double noshiX, double noshiY, double noshiW, double font,
                    double dateX, double dateY, double slotX, double slotY) {
        return Wants{P(cool, 6, coolX, coolY, 3), FitL(noshi, noshiX, noshiY, noshiW, 6),
                     P(requested, font, dateX, dateY, font / 2), P(slot, font, slotX, slotY, font / 2)};
    };
    // The Yamato form ticks the fifth box (18-20) and has boxes for the requested date.
    const Wants yamato = Wants{P("12", 5, 120, 16, 2.5), P("24", 5, 136, 16, 2.5), P("○", 7, 154, 2 + 4 * 8.4, 10),
                               P(cool, 6, 75, 44, 3), FitL(noshi, 75, 51, 73, 6)};
    // The 2004 and 2010 ゆうパック forms share one gift block.
    const Wants yupack2004 = gift(122, 52, 122, 59, 50, 4, 122, 24, 122, 29);
    return {
        {"ヤマト伝票", yamato},
        {"ヤマト伝票代引", yamato},
        {"ヤマト便", gift(75, 51, 75, 58, 73, 4, 75, 30, 75, 35)},
        {"佐川急便", gift(85, 49, 85, 55, 70, 4, 4, 32, 4, 37)},
        {"佐川急便2010年版", gift(75, 46, 75, 53, 70, 4, 75, 61, 75, 66)},
        {"ゆうパック", gift(77, 67, 77, 74, 39, 3.5, 72, 38, 72, 43)},
        {"ゆうパック2004年版", yupack2004},
        {"ゆうパック2010年版", yupack2004},
        {"ゆうパック2011年版生", gift(72, 36, 72, 44, 66, 4, 72, 52, 72, 57)},
        {"ペリカン便", gift(80, 12, 80, 19, 65, 4, 80, 27, 80, 32)},
        {"ペリカン便2005年版", gift(72, 36, 72, 44, 66, 4, 72, 52, 72, 57)},
        {"ペリカン便2009年版", gift(75, 47, 72, 55, 41, 3.5, 72, 63, 72, 68)},
        {"ペリカン便代引2009年", gift(84, 38, 84, 45, 50, 3.5, 7, 52, 7, 57)},
    };
}

// Every text a label draws, in device units.
std::vector<Op> drawnOps(const QString &name, const OkurijouData &data, test::RecordingJobs &jobs)
{
    CarrierLabel *l = layoutByName(name);
    EXPECT_NE(l, nullptr);
    // The same layout is filled twice per case, plain and then gift, so it is cleared first.
    l->clear();
    l->fill(data);
    // Each label gets a new recording, so the ops read back belong to that label alone.
    jobs.log = std::make_shared<Recording>();
    // The COD Yamato form prints through printDaibikiLabel on the TfPrnYamato; every other form
    // prints through printLabel.
    const LabelOutcome out = name == u"ヤマト伝票代引" ? static_cast<TfPrnYamato *>(l)->printDaibikiLabel() : l->printLabel();
    EXPECT_EQ(out, LabelOutcome::Printed);
    std::vector<Op> got;
    for (const RecordedOp &op : jobs.log->ofKind(RecordedOp::Kind::Text))
        got.emplace_back(op.v[0], op.v[1], op.text, op.canvas.font.height);
    std::sort(got.begin(), got.end());
    return got;
}

} // namespace

TEST(LabelPositions, ALinesGiftDetailsAddExactlyTheirTextsWhereEachFormsTableSays)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs(600);
    const std::vector<GiftCase> cases = giftCases();
    ASSERT_EQ(cases.size(), labelLayoutNames().size());
    OkurijouData plain;
    plain.recipientName = "鈴木花子";
    plain.itemName = "林檎";
    plain.slipReference = "10-01";
    // The gift record is the plain one plus the five gift details, so any difference in the
    // drawing comes from those details.
    OkurijouData gift = plain;
    gift.coolKind = "冷凍";
    gift.noshiKind = "御中元";
    gift.noshiName = "佐藤";
    // date2 is given already in slashed form, the same as it reaches a label from a stored line.
    gift.date2 = "2026/12/24";
    gift.deliverySlot = "18-20";
    for (const GiftCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const PrinterLayout row = *readPrinterLayout(name);
        const Frame f{row.left + row.leftAdjust, row.top + row.topAdjust};
        const std::vector<Op> without = drawnOps(name, plain, jobs), with = drawnOps(name, gift, jobs);
        // What the details add, and that they take nothing away.
        std::vector<Op> added, lost;
        std::set_difference(with.begin(), with.end(), without.begin(), without.end(), std::back_inserter(added));
        std::set_difference(without.begin(), without.end(), with.begin(), with.end(), std::back_inserter(lost));
        // The details must add exactly the expected texts, with no extra one and none moved.
        EXPECT_EQ(added, expectedOps(c.wants, f));
        // The streamed message is built only when the check fails, so front() is read only from a
        // non-empty list.
        EXPECT_TRUE(lost.empty()) << describe(lost.front()).toStdString();
    }
}
