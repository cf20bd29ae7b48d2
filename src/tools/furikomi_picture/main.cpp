// minori-furikomi-picture FILE: writes the outline of the transfer form that the plain-paper
// test prints under its values (JPEG at 8 dots per mm).
#include "documents/furikomi_form_picture.h"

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
    if (!image.save(args.at(1), "JPG", 92)) {
        std::fprintf(stderr, "minori-furikomi-picture: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
