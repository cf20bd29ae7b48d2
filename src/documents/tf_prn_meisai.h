#pragma once
// "明細書　印刷": lists the slips whose statement is not printed yet (or printed ones, to print
// again), lets the user pick slips and prints their statements at once.
#include "meisai_dispatch.h"
#include "tf_prn_picked.h"

namespace minori {

class TfPrnMeisai : public TfPrnPicked {
    Q_OBJECT
public:
    explicit TfPrnMeisai(QWidget *parent = nullptr);

    MeisaiDispatch &dispatch() { return *dispatch_; }

private:
    MeisaiDispatch *dispatch_;
};

} // namespace minori
