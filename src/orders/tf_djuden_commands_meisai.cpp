// The order slip's "お買上明細の印刷": the statement of the shown slip, its line list through the
// list printer's window; the slip then shows its printed mark.
#include "common/common_routines.h"
#include "documents/meisai_print.h"
#include "orders/tf_djuden.h"

namespace minori {

std::function<void(QWidget *parent, const QString &slipNo)> &TfDJuden::statementPrinter()
{
    static std::function<void(QWidget *, const QString &)> printer = [](QWidget *, const QString &slip) {
        MeisaiPrint(slip, false);
    };
    return printer;
}

void TfDJuden::PrintStatement()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    statementPrinter()(this, header(QStringLiteral("伝票No")));
    // The statement marks the stored slip: show it on the same slip.
    RefreshKeepPosition(query());
}

} // namespace minori
