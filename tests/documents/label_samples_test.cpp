// Writes every layout's test label as a PDF file into $MINORI_SAMPLE_DIR, for looking at them
// (pdftoppm -png). Skipped when the variable is not set.
#include "common/prompter.h"
#include "documents/carrier_layouts.h"
#include "print/printer_choice.h"
#include "temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace minori;

TEST(LabelSamples, WritePdfs)
{
    const QString dir = qEnvironmentVariable("MINORI_SAMPLE_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "MINORI_SAMPLE_DIR not set";
    TempHome home;
    ScopedRecordingPrompter p;
    setPdfOutputFolder(dir);
    auto write = [&](const QString &suffix) {
        for (const QString &name : labelLayoutNames()) {
            ASSERT_TRUE(testPrintLabel(name));
            const QString pdf = lastPdfPath();
            ASSERT_FALSE(pdf.isEmpty()) << name.toStdString();
            const QString target = dir + u'/' + name + suffix + QStringLiteral(".pdf");
            QFile::remove(target);
            ASSERT_TRUE(QFile::rename(pdf, target)) << pdf.toStdString();
        }
    };
    // On the paper of the printer rows as delivered...
    write(QString());
    // ...and on a sheet large enough for every position of every form, negative ones included
    // (Yu-Pack's margin lines from x -30, the dates at y -6).
    for (const QString &name : labelLayoutNames())
        home.db().exec(QStringLiteral("UPDATE printer SET 用紙横=230, 用紙縦=125, 左余白=34, 上余白=10, 印刷枠横=190, "
                                      "印刷枠縦=110 WHERE 名称=?"),
                       {name});
    write(QStringLiteral("_whole"));
    setPdfOutputFolder({});
}
