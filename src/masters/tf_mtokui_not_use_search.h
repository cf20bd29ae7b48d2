#pragma once
// TfMTokuiNotUseSearch "未使用顧客マスター調査削除": finds the customers that appear on no slip
// (as orderer, sender or recipient) and deletes those the user selects among them.
#include "common/data_grid.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace minori {

class TfMTokuiNotUseSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfMTokuiNotUseSearch(QWidget *parent = nullptr);

    // Commands, public so that tests drive the screen.
    void activate();                  // what opening the screen does
    void showSelectedView(bool on);   // "表示切替": 未使用全表示 / 選択済表示
    void toggleCurrent();
    void search();                    // "調査"
    void selectAll();                 // "全選択"
    void deselectAll();               // "全解除"
    void deleteSelected();            // "削除実行"

    store::Dataset &query() const { return *qry_; }
    DataGrid *grid() const { return grid_; }
    QLabel *unusedLabel() const { return unused_; }
    QLabel *selectedLabel() const { return selected_; }
    QProgressBar *progressBar() const { return bar_; }
    QPushButton *button(const QString &caption) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showView();
    void refreshCounts();
    QList<QWidget *> controls() const;

    store::Dataset *qry_;
    DataGrid *grid_;
    QLabel *unused_, *selected_;
    QRadioButton *unusedView_, *selectedView_;
    QProgressBar *bar_;
    QList<QPushButton *> buttons_;
};

} // namespace minori
