#include "meisai_dispatch.h"

namespace minori {

MeisaiDispatch::MeisaiDispatch(store::Database &db, QObject *parent)
    : SlipPicking(db, QStringLiteral("明細印刷"), parent)
{
    // The run marks each printed slip together with clearing its pick: one write a slip.
    printOne = [this](const QString &slipNo, const MeisaiRun &run) {
        return printMeisai(db_, slipNo, true, run, false);
    };
}

QString MeisaiDispatch::markOnlyQuestion(int count) const
{
    return QStringLiteral("明細書を印刷した事にします\r件数=%1").arg(count);
}

bool MeisaiDispatch::prepareRun(LabelMenu menu, Result &)
{
    // The company, its logo and the message text, once for all statements of the run.
    if (menu != LabelMenu::MarkPrinted)
        run_ = MeisaiRun::read(db_);
    return true;
}

RowPicking::RowOutcome MeisaiDispatch::printRow(const QString &slipNo, Result &res)
{
    switch (printOne(slipNo, run_)) {
    case MeisaiOutcome::Printed:
        ++res.printed;
        return RowOutcome::Printed;
    case MeisaiOutcome::Skipped:
        return RowOutcome::Skipped;
    case MeisaiOutcome::NotPrinted:
        break;
    }
    return RowOutcome::Stop;
}

} // namespace minori
