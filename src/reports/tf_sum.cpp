/*
 * Menu dialog of the sums. Six period buttons in two columns of three open one shared period view
 * after setting its kind and period. Three more buttons in a third column open the class sums, the
 * daily list and the shipping days. Each view is created on first use as a child of the menu and
 * reused with exec afterwards, so it keeps its widgets between openings. Visibility of the
 * shipping button is checked again on every opening.
 */
#include "tf_sum.h"

#include "common/plain_button.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "shipping/tf_hassou_bi.h"
#include "store/custom_number.h"
#include "store/text_literal.h"
#include "tf_meisai_list.h"
#include "tf_sum_bunrui.h"
#include "tf_sum_nyukin_day.h"

#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

TfSum::TfSum(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfSum"));
    setWindowTitle(s(u"集計"));
    auto *grid = new QGridLayout;
    struct Entry {
        const char16_t *caption;
        int kind, period;
    };
    const Entry periods[] = {{u"売上　日", 1, 1}, {u"売上　月", 1, 2}, {u"売上　年", 1, 3},
                             {u"入金　日", 2, 1}, {u"入金　月", 2, 2}, {u"入金　年", 2, 3}};
    int i = 0;
    for (const Entry &e : periods) {
        QPushButton *b = plainButton(s(e.caption), this);
        b->setMinimumSize(120, 40);
        grid->addWidget(b, i % 3, i / 3);
        // The values are copied into locals so each lambda keeps its own kind and period.
        const int kind = e.kind, period = e.period;
        connect(b, &QPushButton::clicked, this,
                [this, kind, period] { runGuardedVoid([this, kind, period] { openPeriodView(kind, period); }); });
        ++i;
    }
    auto *classes = plainButton(s(u"分類集計"), this);
    auto *daily = plainButton(s(u"日計明細"), this);
    shippingButton_ = plainButton(s(u"発送日"), this);
    auto *close = plainButton(s(u"閉じる"), this);
    for (QPushButton *b : {classes, daily, shippingButton_, close})
        b->setMinimumSize(120, 40);
    grid->addWidget(classes, 0, 2);
    grid->addWidget(daily, 1, 2);
    grid->addWidget(shippingButton_, 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(classes, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { openClassSums(); }); });
    connect(daily, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { openDailyList(); }); });
    connect(shippingButton_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { openShippingDays(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSum::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show from the window system, such as restoring a minimised window, changes nothing.
    if (event->spontaneous())
        return;
    runGuardedVoid([this] {
        ApplyScreenColors(this, false);
        // The customisation number is read on every opening, not once in the constructor.
        shippingButton_->setVisible(store::CustomNumber() == 2);
    });
}

QPushButton *TfSum::button(const QString &caption) const
{
    // The button is found by the exact caption text, including full-width spaces. The first match
    // is returned, or nullptr when none matches.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

TfSumNyukinDay &TfSum::periodView()
{
    // Created once and reused, so every period button shares one view.
    if (!periodView_)
        periodView_ = new TfSumNyukinDay(this);
    return *periodView_;
}

void TfSum::openPeriodView(int kind, int period)
{
    TfSumNyukinDay &view = periodView();
    // kind and period must be set before exec: the view's show runs FormActivate, which reads
    // them.
    view.kind = kind;
    view.period = period;
    view.exec();
}

void TfSum::openClassSums()
{
    if (!classSums_)
        classSums_ = new TfSumBunrui(this);
    classSums_->exec();
}

void TfSum::openDailyList()
{
    if (!dailyList_)
        dailyList_ = new TfMeisaiList(this);
    dailyList_->exec();
}

void TfSum::openShippingDays()
{
    // The check is repeated here because this public method can be called while the button is
    // hidden.
    if (store::CustomNumber() != 2)
        return;
    if (!shippingDays_)
        shippingDays_ = new TfHassouBi(this);
    shippingDays_->exec();
}

} // namespace minori
