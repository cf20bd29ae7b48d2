#pragma once
// What the transfer form screen does, without its widgets: the slip picking of SlipPicking on
// the mark 印刷, each picked slip's form printed and the slip marked with its billing date (請求日).
#include "furikomi_data.h"
#include "slip_picking.h"

#include <functional>

namespace minori {

class FurikomiDispatch : public SlipPicking {
    Q_OBJECT
public:
    explicit FurikomiDispatch(store::Database &db, QObject *parent = nullptr);

    QString billingDate;   // "yyyy/mm/dd", today unless handed over

    // Prints one form; false when nothing was printed. Replaceable for tests.
    std::function<bool(const FurikomiData &)> printOne;

protected:
    QString markOnlyQuestion(int count) const override;
    bool prepareRun(LabelMenu menu, Result &res) override;
    RowOutcome printRow(const QString &slipNo, Result &res) override;
    void markRow(const QString &slipNo) override;

private:
    QDate billed_;
};

} // namespace minori
