// minori-furikomi-picture FILE: writes the outline of the transfer form that the plain-paper
// test prints under its values (JPEG at 8 dots per mm).
#include "common/file_save.h"
#include "documents/furikomi_form_picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: minori-furikomi-picture FILE\n");
        return 2;
    }
    const QImage image = minori::drawFurikomiFormPicture(8);
    // Encoded in memory, then written whole: a full disk never leaves a picture cut short.
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    if (!image.save(&jpeg, "JPG", 92)) {
        std::fprintf(stderr, "minori-furikomi-picture: cannot encode the picture\n");
        return 1;
    }
    const minori::FileSaveResult saved = minori::SaveWholeFile(args.at(1), jpeg.data());
    if (!saved) {
        std::fprintf(stderr, "minori-furikomi-picture: cannot write %s: %s\n", qPrintable(args.at(1)),
                     qPrintable(saved.error));
        return 1;
    }
    return 0;
}
