#pragma once
// What the statement screen does, without its widgets: the slip picking of SlipPicking on the
// mark 明細印刷, each picked slip's statement printed at once and the slip marked.
#include "meisai_print.h"
#include "slip_picking.h"

#include <functional>

namespace minori {

class MeisaiDispatch : public SlipPicking {
    Q_OBJECT
public:
    explicit MeisaiDispatch(store::Database &db, QObject *parent = nullptr);

    // Prints one slip's statement. Replaceable for tests.
    std::function<MeisaiOutcome(const QString &slipNo, const MeisaiRun &run)> printOne;

protected:
    QString markOnlyQuestion(int count) const override;
    bool prepareRun(LabelMenu menu, Result &res) override;
    RowOutcome printRow(const QString &slipNo, Result &res) override;

private:
    MeisaiRun run_;
};

} // namespace minori
