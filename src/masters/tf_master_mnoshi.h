#pragma once
// TfMasterMNoshi "のし種別マスター": the kinds of のし the shop offers (`mnoshi`), chosen on an
// order line and as a product's default by their code. Deleting a kind that lines or products
// use says how many before it asks.
#include "store/database.h"
#include "tf_master_msyobun_pattern.h"

namespace minori {

// How many order lines and products carry the のし kind code.
struct NoshiUse {
    int lines = 0;
    int products = 0;
};
NoshiUse noshiUse(store::Database &db, const QString &code);
// The question before deleting the kind: plain "削除" when nothing uses it.
QString noshiDeleteQuestion(const QString &code, const QString &name, const NoshiUse &use);

class TfMasterMNoshi : public TwoColumnMaster {
    Q_OBJECT
public:
    explicit TfMasterMNoshi(QWidget *parent = nullptr);

protected:
    QString deleteQuestion() const override;
};

} // namespace minori
