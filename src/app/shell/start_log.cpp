/*
 * Builds the frameless splash window from Start.bmp, falling back to Start.jpg, or to a 400×200
 * text panel when neither loads, then centres it on the primary screen.
 */
#include "start_log.h"

#include "common/common_routines.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace minori {

QString TfStartLog::pictureFile()
{
    const QString bmp = DataEtcFilePath(QStringLiteral("Start.bmp"));
    if (QFileInfo::exists(bmp))
        return bmp;
    // Returned whether or not it exists; a missing file gives a null pixmap and so the text panel.
    return DataEtcFilePath(QStringLiteral("Start.jpg"));
}

TfStartLog::TfStartLog(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TfStartLog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(this);
    QPixmap pic(pictureFile());
    hasPicture_ = !pic.isNull();
    if (hasPicture_) {
        label->setPixmap(pic);
        setFixedSize(pic.size());
    } else {
        label->setText(QStringLiteral("実り直送便"));
        label->setAlignment(Qt::AlignCenter);
        setFixedSize(400, 200);
    }
    layout->addWidget(label);
    // Example: a 400×200 window on a 1920×1080 screen at the origin has rect centre (199,99) and
    // screen centre (959,539), so it moves to (760,440).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace minori
