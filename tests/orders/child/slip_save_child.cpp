// Saves the slip prepared in a data folder and ends the process at once (as a crash or a
// kill would) when the save reaches the given stage.
//   slip_save_child <program folder> <stage 0..3 or -1> <new|slip number>
#include "orders/slip_save.h"
#include "store/session.h"

#include <QCoreApplication>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    store::Session::open(QString::fromLocal8Bit(argv[1]));
    const int stage = std::atoi(argv[2]);
    const QString which = QString::fromLocal8Bit(argv[3]);
    orders::setSaveProbe([stage](orders::SaveStage s) {
        if (static_cast<int>(s) == stage)
            std::_Exit(9);
    });
    QVariantMap header{{QStringLiteral("日付"), QStringLiteral("2026-12-01")},
                       {QStringLiteral("得意先CODE"), QStringLiteral("00000001")},
                       {QStringLiteral("得意先名"), QStringLiteral("新しい注文主")},
                       {QStringLiteral("メモ"), QStringLiteral("新")}};
    const bool isNew = which == QStringLiteral("new");
    if (!isNew)
        header.insert(QStringLiteral("伝票No"), which);
    orders::SaveSlip(store::Session::data(), header, isNew);
    store::Session::close();
    return 0;
}
