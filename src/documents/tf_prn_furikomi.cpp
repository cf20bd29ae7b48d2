/*
 * Transfer-form screen on the shared picking screen. printAll() hands the dispatch a slip and a
 * billing date, then presses 印刷 by itself.
 */
#include "tf_prn_furikomi.h"

#include "store/session.h"

#include <QTimer>

namespace minori {

TfPrnFurikomi::TfPrnFurikomi(QWidget *parent)
    : TfPrnPicked(QStringLiteral("TfPrnFurikomi"), QStringLiteral("振込用紙　印刷"),
                 new FurikomiDispatch(store::Session::data()), QStringLiteral("GridDJuden"),
                  SlipPicking::listColumns(), parent)
{
    dispatch_ = findChild<FurikomiDispatch *>();
}

void TfPrnFurikomi::printAll(const QString &slip, const QString &billingDate)
{
    slipNo = slip;
    dispatch_->billingDate = billingDate;
    // Queued so that 印刷 is pressed inside exec()'s loop, after showing the screen has picked the
    // slip.
    QTimer::singleShot(0, this, [this] { buttonOkClick(); });
    exec();
}

} // namespace minori
