#pragma once
// "注文主抽出": the orderers of a period (optionally only the buyers of chosen products) with
// their totals and last order dates, ticked by keys or in bulk, then listed, exported to CSV or
// handed to the customer documents (postcards, address labels, window-envelope sheets, order
// histories) through their hooks; a document not built yet keeps its button greyed out.
#include "common/data_grid.h"
#include "orderer_extraction.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace minori {

class TfTyumonnusiSelSyohin;

class TfTyumonnusiSel : public QDialog {
    Q_OBJECT
public:
    explicit TfTyumonnusiSel(QWidget *parent = nullptr);

    void FormActivate();
    // "集計": asks, stores the period and options, fills the list afresh. False when nothing ran.
    bool extract();
    // Ticks or unticks the current row; false with "データがありません" on an empty list.
    bool toggleCurrent();
    void tickAll(bool tick);        // "全選択" / "全解除"
    void tickClass();               // "分類選択": a classification picked in the record picker
    void tickWithoutClass();        // "分類なし"
    void clearExtraction();         // "集計消去"
    void rebuildList();
    // Outputs over the ticked rows.
    bool printList();               // "一覧表印刷"
    bool exportCsv();               // "エクスポート": asks for the file
    bool exportCsvTo(const QString &path);   // the export after the file was chosen
    bool printPostcards();          // "葉書印刷"
    bool printAddressLabels();      // "宛名印刷"
    bool printCoverLetters(bool withMessage);   // "窓封筒宛名1" (with the message text) / "窓封筒宛名2"
    void openHistory();             // "注文履歴"
    void openHistoryAuto();         // "履歴自動"
    void chooseProducts();          // "商品選択"

    store::Dataset &list() const { return *qryList_; }
    extraction::Order order() const;
    extraction::Settings shownSettings() const;
    QDateEdit *fromEdit() const { return from_; }
    QDateEdit *toEdit() const { return to_; }
    QCheckBox *noMailCheck() const { return noMail_; }
    QCheckBox *byProductCheck() const { return byProduct_; }
    QRadioButton *showAllChoice() const { return showAll_; }
    QRadioButton *showTickedChoice() const { return showTicked_; }
    QRadioButton *orderChoice(extraction::Order o) const { return orders_[static_cast<int>(o)]; }
    QLabel *countLabel() const { return count_; }
    QLabel *tickedLabel() const { return ticked_; }
    QPushButton *button(const QString &caption) const;
    DataGrid *grid() const { return grid_; }
    TfTyumonnusiSelSyohin &productChoice();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addCommand(const QString &caption, const std::function<void()> &run);
    void recount();
    void refreshCommands();
    // Asks "選択中の　%d件 …" unless question is empty; false (after saying why) when nothing
    // is ticked or the user cancels.
    bool readyToOutput(const QString &question);
    void setControlsEnabled(bool enabled);

    store::Dataset *qryList_;
    store::Dataset *qryClass_;
    DataGrid *grid_;
    QDateEdit *from_, *to_;
    QCheckBox *noMail_, *byProduct_;
    QPushButton *chooseProducts_;
    QRadioButton *showAll_, *showTicked_;
    QRadioButton *orders_[3];
    QLabel *count_, *ticked_;
    QProgressBar *progress_;
    QList<QPushButton *> commands_;
    TfTyumonnusiSelSyohin *productChoice_ = nullptr;
};

} // namespace minori
