// Writes every transfer form version's test form as a PDF file into $MINORI_SAMPLE_DIR, for
// looking at them (pdftoppm -png). Skipped when the variable is not set.
#include "common/prompter.h"
#include "documents/furikomi_form_picture.h"
#include "documents/furikomi_layouts.h"
#include "documents/furikomi_plain_paper.h"
#include "print/printer_choice.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace minori;

TEST(FurikomiSamples, WritePdfs)
{
    // Without the variable the tests skip, so ordinary runs write no files.
    const QString dir = qEnvironmentVariable("MINORI_SAMPLE_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "MINORI_SAMPLE_DIR not set";
    TempHome home;
    ScopedRecordingPrompter p;
    // Jobs go to PDF files in dir, and lastPdfPath gives the latest one.
    setPdfOutputFolder(dir);
    for (const FurikomiVersion &v : furikomiVersions()) {
        testPrintFurikomi(v.setting);
        const QString pdf = lastPdfPath();
        ASSERT_FALSE(pdf.isEmpty()) << v.layoutName.toStdString();
        const QString target = dir + u'/' + v.layoutName + QStringLiteral(".pdf");
        // QFile::rename does not replace an existing file, so an older sample is removed first.
        QFile::remove(target);
        ASSERT_TRUE(QFile::rename(pdf, target)) << pdf.toStdString();
    }
    // An empty folder is set again so later tests in the process do not write PDFs.
    setPdfOutputFolder({});
}

TEST(FurikomiSamples, WritePlainPaperPdf)
{
    const QString dir = qEnvironmentVariable("MINORI_SAMPLE_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "MINORI_SAMPLE_DIR not set";
    TempHome home;
    ScopedRecordingPrompter p;
    QDir(home.path()).mkpath(QStringLiteral("DataEtc"));
    // The plain-paper print reads its picture from DataEtc; it is saved as JPEG at quality 92.
    ASSERT_TRUE(drawFurikomiFormPicture().save(home.file(QStringLiteral("DataEtc/") + furikomiPlainPaperPicture()), "JPG", 92));
    setPdfOutputFolder(dir);
    ASSERT_TRUE(testPrintFurikomiPlainPaper());
    const QString pdf = lastPdfPath();
    ASSERT_FALSE(pdf.isEmpty());
    const QString target = dir + QStringLiteral("/郵便振込用紙_試し印刷.pdf");
    QFile::remove(target);
    ASSERT_TRUE(QFile::rename(pdf, target)) << pdf.toStdString();
    setPdfOutputFolder({});
}
