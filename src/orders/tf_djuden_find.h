#pragma once
// "受注伝票　検索": finds a slip by a column of its header (number, orderer code, name,
// reading, telephone) or of its lines (sender or recipient code, name, telephone) as the
// user types the leading part, and hands the chosen slip number back to the order slip.
#include "common/data_grid.h"
#include "common/list_dialog.h"
#include "djuden_find_items.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class QRadioButton;

namespace minori {

class TfDJudenFind : public ListDialog {
    Q_OBJECT
public:
    enum NavButton { NavFirst = 0, NavPrior, NavNext, NavLast };

    explicit TfDJudenFind(QWidget *parent = nullptr);
    static TfDJudenFind &instance();

    QString ParamSlipNo;     // the slip shown by the caller; the list opens on it
    QString ResultSlipNo;    // the chosen slip; blank when nothing was chosen

    // Shows the search on the slip shown; the chosen slip number, or blank.
    QString Choose(const QString &shownSlipNo);

    // Commands, public so that tests drive the screen as the user does.
    void chooseItem(int index);
    void setDescending(bool descending);
    void Search();
    void choose();                 // "OK", double-click, Enter in a grid

    const orders::SlipFindItem &item() const { return orders::slipFindItems().at(itemIndex_); }
    store::Dataset &headers() const { return *qryDJuden_; }
    store::Dataset &lines() const { return *qryDJumei_; }
    store::Dataset &shownSet() const { return item().searchesLines() ? *qryDJumei_ : *qryDJuden_; }
    DataGrid *headerGrid() const { return headerGrid_; }
    DataGrid *lineGrid() const { return lineGrid_; }
    QComboBox *itemList() const { return items_; }
    QLineEdit *textField() const { return text_; }
    QRadioButton *orderButton(bool descending) const { return descending ? descending_ : ascending_; }
    QToolButton *navButton(NavButton b) const { return walkButton(b); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void openShown();

    store::Dataset *qryDJuden_, *qryDJumei_;
    DataGrid *headerGrid_, *lineGrid_;
    QComboBox *items_;
    QLineEdit *text_;
    QRadioButton *ascending_, *descending_;
    int itemIndex_ = 0;
    bool descendingOrder_ = true;    // 降順 when the program starts
    bool activating_ = false;
};

} // namespace minori
