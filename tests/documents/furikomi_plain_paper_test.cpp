// The transfer form's plain-paper test: the outline picture with the 2002 layout's sample
// values over it, on A4. Without a readable picture nothing is printed.
#include "common/prompter.h"
#include "documents/furikomi_form_picture.h"
#include "documents/furikomi_plain_paper.h"
#include "print/printer_setting.h"
#include "print_fixture.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>

using namespace minori;

namespace {

constexpr double kDpi = 600;
int dev(double mm) { return static_cast<int>(std::trunc(mm * kDpi / 25.4)); }

QString picturePath(TempHome &home)
{
    QDir(home.path()).mkpath(QStringLiteral("DataEtc"));
    return home.file(QStringLiteral("DataEtc/") + furikomiPlainPaperPicture());
}

} // namespace

TEST(FurikomiPlainPaper, AMissingOrUnreadablePictureIsSaidAndNothingPrinted)
{
    TempHome home;
    ScopedRecordingPrompter p;
    test::RecordingJobs jobs(600);
    const QString path = picturePath(home);
    struct Case {
        const char *what;
        QByteArray content;   // empty: no file
    };
    for (const Case &c : {Case{"missing", {}}, Case{"not a picture", QByteArray("not a jpeg at all")},
                          Case{"cut short", QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10)}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (!c.content.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        p.clear();
        jobs.specs.clear();
        EXPECT_FALSE(testPrintFurikomiPlainPaper());
        EXPECT_TRUE(jobs.specs.isEmpty()) << "no job opened";
        ASSERT_EQ(p.shown().size(), 1u);
        EXPECT_EQ(p.shown().back().kind, PromptKind::Error);
        EXPECT_EQ(p.lastText(), QStringLiteral("振込用紙の画像が読めません\r") + QDir::toNativeSeparators(path));
    }
}

TEST(FurikomiPlainPaper, TheValuesLieOverThePictureInsideTheFormsFrame)
{
    TempHome home;
    ScopedRecordingPrompter p;
    test::RecordingJobs jobs(600);
    ASSERT_TRUE(drawFurikomiFormPicture(4).save(picturePath(home), "JPG"));
    ASSERT_TRUE(testPrintFurikomiPlainPaper());
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(jobs.specs.last().layoutName, QStringLiteral("A4縦"));
    const PrinterLayout a4 = *readPrinterLayout(QStringLiteral("A4縦"));
    const double left = a4.left + a4.leftAdjust, top = a4.top + a4.topAdjust;
    const Recording &r = *jobs.log;

    // The picture first, 180 x 114 mm at the frame's corner; everything else is drawn over it.
    const QList<RecordedOp> pictures = r.ofKind(RecordedOp::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1);
    const RecordedOp &pic = pictures.front();
    EXPECT_NEAR(pic.v[0], dev(left), 1);
    EXPECT_NEAR(pic.v[1], dev(top), 1);
    EXPECT_NEAR(pic.v[2], dev(180), 2);
    EXPECT_NEAR(pic.v[3], dev(114), 2);
    int firstText = -1, pictureAt = -1;
    for (int i = 0; i < r.ops.size(); ++i) {
        if (r.ops[i].kind == RecordedOp::Kind::Picture)
            pictureAt = i;
        if (r.ops[i].kind == RecordedOp::Kind::Text && firstText < 0)
            firstText = i;
    }
    EXPECT_LT(pictureAt, firstText);
    // The frame of the form's area: four lines.
    EXPECT_EQ(r.ofKind(RecordedOp::Kind::Line).size(), 4);

    // Values of the 2002 layout, moved by the sub-area's corner (4, 5.5); the cut line below the form.
    struct Want {
        const char *text;
        double x, y;
    };
    const Want wants[] = {
        {"0", 4 + 1, 5.5 + 10.5},                        // account symbol 1, first box
        {"お客様No:1234-A1", 4 + 10, 5.5 + 32},          // first reference line
        {"123-4567", 4 + 29, 5.5 + 64},                  // customer postal code
        {"氏名－ABCD７８９０", 4 + 16, 5.5 + 76},        // customer name
        {"切取線", 20, 114},
    };
    for (const Want &w : wants) {
        SCOPED_TRACE(w.text);
        bool found = false;
        for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Text))
            if (op.text == QString::fromUtf8(w.text) && std::abs(op.v[0] - dev(left + w.x)) <= 1 &&
                std::abs(op.v[1] - dev(top + w.y)) <= 1)
                found = true;
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(r.ofKind(RecordedOp::Kind::BeginDoc).size(), 1);
    EXPECT_EQ(r.ofKind(RecordedOp::Kind::EndDoc).size(), 1);
    // Only the notices of a machine without a chosen printer.
    EXPECT_EQ(p.texts().filter(QStringLiteral("プリンター設定なし")).size(), p.texts().size()) << p.texts().join(u'|').toStdString();
}
