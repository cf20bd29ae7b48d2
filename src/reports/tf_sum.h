#pragma once
// "集計": the menu of the sums. Each button opens its view modally; "発送日" (the shipping list
// by shipping date) is offered only with customisation number 2.
#include <QDialog>

class QPushButton;

namespace minori {

class TfSumNyukinDay;
class TfSumBunrui;
class TfMeisaiList;
class TfHassouBi;

class TfSum : public QDialog {
    Q_OBJECT
public:
    explicit TfSum(QWidget *parent = nullptr);

    // The period view with kind (1 sales, 2 payments) and period (1 day, 2 month, 3 year).
    void openPeriodView(int kind, int period);
    void openClassSums();
    void openDailyList();
    void openShippingDays();

    QPushButton *button(const QString &caption) const;
    TfSumNyukinDay &periodView();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TfSumNyukinDay *periodView_ = nullptr;
    TfSumBunrui *classSums_ = nullptr;
    TfMeisaiList *dailyList_ = nullptr;
    TfHassouBi *shippingDays_ = nullptr;
    QPushButton *shippingButton_;
};

} // namespace minori
