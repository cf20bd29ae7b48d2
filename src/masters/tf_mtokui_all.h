#pragma once
// TfMTokuiAll "顧客一括処理": the user's selection of customers (one by one, all, by
// classification), and what is done with it: the customer list printed, the CSV export,
// postcards and address labels; a customer's classification set or cleared and his order
// history opened. Postcards, labels and the history are reached through the customer
// documents' hooks and stay greyed while a hook is empty.
#include "common/data_grid.h"

#include <QDialog>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace minori {

class TfMTokuiAll : public QDialog {
    Q_OBJECT
public:
    explicit TfMTokuiAll(QWidget *parent = nullptr);

    // Commands, public so that tests drive the screen.
    void showSelectedOnly(bool on);   // "表示切替"
    void toggleCurrent();
    void selectAll();                 // "全選択"
    void deselectAll();               // "全解除"
    void selectClass();               // "分類選択"
    void selectWithoutClass();        // "分類なし"
    void printList();                 // "一覧表印刷"
    void exportCsv();                 // "エクスポート"
    void printPostcards();            // "葉書印刷"
    void printLabels();               // "宛名印刷"
    void setClass();                  // context menu "分類セット"
    void clearClass();                // context menu "分類クリア"
    void openHistory();               // context menu "注文履歴"

    // The save dialog (tests put their own): the chosen path, empty for cancel.
    std::function<QString()> chooseExportFile;

    store::Dataset &query() const { return *qry_; }
    DataGrid *grid() const { return grid_; }
    QLabel *countLabel() const { return count_; }
    QLabel *selectedLabel() const { return selected_; }
    QPushButton *button(const QString &caption) const;
    QMenu *contextMenu() const { return menu_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reopen();
    void refreshCounts();
    bool confirmSelection(const QString &question);
    void updateHookedCommands();

    store::Dataset *qry_;
    store::Dataset *qryClass_;
    DataGrid *grid_;
    QLabel *count_, *selected_;
    QRadioButton *all_, *onlySelected_;
    QMenu *menu_;
    QList<QPushButton *> buttons_;
    QAction *historyAction_ = nullptr;
};

} // namespace minori
