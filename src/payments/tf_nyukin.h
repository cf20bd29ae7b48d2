#pragma once
// TfNyukin "入金": finds a slip by its number, the orderer's telephone number or reading and
// records or cancels its payment (the simple toggle, or the dialog "入金変更" when the company
// works with advanced payment handling). The work is done by PaymentEntry.
#include "common/data_grid.h"
#include "payment_entry.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace minori {

class TfNyukin : public QDialog {
    Q_OBJECT
public:
    explicit TfNyukin(QWidget *parent = nullptr);

    // Commands, public so that tests can drive the screen.
    void FormActivate();
    void rebuildList();            // after a change of search kind or of "未入金のみ表示"
    void pay();                    // "入金", Enter in the search box or the grid, double-click

    // How "入金変更" is asked; tests may answer it without the dialog.
    void setAdvancedAsk(PaymentEntry::AdvancedAsk ask) { ask_ = std::move(ask); }

    store::Dataset &query() const { return *qryDJuden_; }
    PaymentEntry &entry() { return entry_; }
    QRadioButton *kindButton(SearchKind k) const { return kinds_[static_cast<int>(k)]; }
    QLineEdit *searchEdit() const { return search_; }
    QCheckBox *unpaidOnlyBox() const { return unpaidOnly_; }
    QPushButton *payButton() const { return pay_; }
    QPushButton *closeButton() const { return close_; }
    DataGrid *grid() const { return grid_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    SearchKind chosenKind() const;

    store::Dataset *qryDJuden_;
    PaymentEntry entry_;
    PaymentEntry::AdvancedAsk ask_;
    QRadioButton *kinds_[3];
    QButtonGroup *kindGroup_;
    QLineEdit *search_;
    QCheckBox *unpaidOnly_;
    QPushButton *pay_;
    QPushButton *close_;
    QToolButton *nav_[4];
    DataGrid *grid_;
    bool activating_ = false;
};

} // namespace minori
