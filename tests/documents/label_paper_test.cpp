// Every carrier layout's test label, drawn at 600 dpi on the recording surface, must lie on
// the paper of its printer row: each text's cells, each line of a box and the frame, values
// placed left of or above the frame's origin included. The job's page is the row's paper,
// landscape.
#include "common/prompter.h"
#include "documents/carrier_layouts.h"
#include "print/printer_setting.h"
#include "print_fixture.h"
#include "store/sjis.h"
#include "temp_home.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cmath>

using namespace minori;

namespace {

constexpr double kDpi = 600;
int dev(double mm) { return static_cast<int>(std::trunc(mm * kDpi / 25.4)); }
double mm(int d) { return d * 25.4 / kDpi; }

// What a job drew, in device units from the paper's top-left corner.
struct Extent {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    void add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

Extent extentOf(const Recording &r)
{
    Extent e;
    for (const RecordedOp &op : r.ops) {
        if (op.kind == RecordedOp::Kind::Text) {
            // A character cell is half the font height wide per byte.
            const int h = op.canvas.font.height;
            e.add(op.v[0], op.v[1]);
            e.add(op.v[0] + sjis::byteLength(op.text) * h / 2, op.v[1] + h);
        } else if (op.kind == RecordedOp::Kind::Line) {
            e.add(op.v[0], op.v[1]);
            e.add(op.v[2], op.v[3]);
        }
    }
    return e;
}

} // namespace

TEST(LabelPaper, EveryLayoutsTestLabelLiesOnItsPaper)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs(600);
    for (const QString &name : labelLayoutNames()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(testPrintLabel(name));
        const PrinterLayout row = *readPrinterLayout(name);
        ASSERT_EQ(jobs.specs.last().layoutName, name);
        EXPECT_EQ(jobs.specs.last().paperMm, QSizeF(row.paperWidth, row.paperHeight));
        EXPECT_GT(row.paperWidth, row.paperHeight) << "fed in landscape";

        const Extent e = extentOf(*jobs.log);
        const QString drawn = QStringLiteral("drawn x %1..%2 mm, y %3..%4 mm on paper %5 × %6 mm")
                                  .arg(mm(e.left), 0, 'f', 1)
                                  .arg(mm(e.right), 0, 'f', 1)
                                  .arg(mm(e.top), 0, 'f', 1)
                                  .arg(mm(e.bottom), 0, 'f', 1)
                                  .arg(row.paperWidth)
                                  .arg(row.paperHeight);
        EXPECT_GE(e.left, 0) << drawn.toStdString();
        EXPECT_GE(e.top, 0) << drawn.toStdString();
        EXPECT_LE(e.right, dev(row.paperWidth)) << drawn.toStdString();
        EXPECT_LE(e.bottom, dev(row.paperHeight)) << drawn.toStdString();
    }
}
