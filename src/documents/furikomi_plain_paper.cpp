#include "furikomi_plain_paper.h"

#include "common/common_routines.h"
#include "common/prompter.h"
#include "furikomi_layouts.h"
#include "print/print_tool.h"
#include "print/printer_setting.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace minori {

namespace {
// The form as the picture shows it, and where the form's print frame lies on it (mm).
constexpr double kFormWidth = 180, kFormHeight = 114;
constexpr double kFrameX = 4, kFrameY = 5.5, kFrameWidth = 173, kFrameHeight = 105;
} // namespace

QString furikomiPlainPaperPicture() { return QStringLiteral("郵便振込用紙.jpg"); }

bool testPrintFurikomiPlainPaper()
{
    // Checked before the job opens: without the picture the sheet would be wasted.
    const QString path = DataEtcFilePath(furikomiPlainPaperPicture());
    QImageReader reader(path);
    if (!QFileInfo::exists(path) || reader.read().isNull()) {
        ShowError(QStringLiteral("振込用紙の画像が読めません\r%1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const FurikomiVersion *v2002 = furikomiVersion(QStringLiteral("2002年版"));
    if (!v2002 || !_PrnStart(QStringLiteral("A4縦")))
        return false;
    TfPrintTool &tool = printTool();
    tool._DocBegin();
    tool._AriaClear();   // areas left by an earlier document would number differently
    tool._Pict(0, 0, kFormWidth, kFormHeight, furikomiPlainPaperPicture());
    tool._AriaSet(0, 0, kFormWidth, kFormHeight);
    tool._AriaChg(0);
    tool._Waku();
    tool._AriaSet(kFrameX, kFrameY, kFrameWidth, kFrameHeight);
    tool._AriaChg(1);
    FurikomiForm form(*v2002);
    form.drawSample();
    tool._AriaChg(-1);
    tool._AriaClear();
    tool._TextXY(20, kFormHeight, QStringLiteral("切取線"));
    tool._DocEnd();
    return true;
}

} // namespace minori
