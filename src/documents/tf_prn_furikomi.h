#pragma once
// "振込用紙　印刷": lists the slips whose transfer form is not printed yet (or printed ones, to
// print again), lets the user pick slips and prints their forms.
//
// Ways in: those of TfPrnPicked, and printAll() (prints with a handed billing date and closes).
#include "furikomi_dispatch.h"
#include "tf_prn_picked.h"

namespace minori {

class TfPrnFurikomi : public TfPrnPicked {
    Q_OBJECT
public:
    explicit TfPrnFurikomi(QWidget *parent = nullptr);

    void printAll(const QString &slip, const QString &billingDate);

    FurikomiDispatch &dispatch() { return *dispatch_; }

private:
    FurikomiDispatch *dispatch_;
};

} // namespace minori
