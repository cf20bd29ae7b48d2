/*
 * Statement screen on the shared picking screen. After a print run it stays open whoever opened
 * it, so misprinted slips can be picked again.
 */
#include "tf_prn_meisai.h"

#include "store/session.h"

namespace minori {

TfPrnMeisai::TfPrnMeisai(QWidget *parent)
    : TfPrnPicked(QStringLiteral("TfPrnMeisai"), QStringLiteral("明細書　印刷"),
                 new MeisaiDispatch(store::Session::data()), QStringLiteral("GridDJuden"),
                  SlipPicking::listColumns(), parent)
{
    dispatch_ = findChild<MeisaiDispatch *>();
    staysOpenAfterPrinting_ = true;
}

} // namespace minori
