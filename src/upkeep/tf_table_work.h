#pragma once
// The screens that work through every table of the data folder: "データベース再構築" (packing,
// TfDbPack) and "全データベース初期化" (TfDataInit). Each lists the tables, shows a progress bar
// and has its one command and "閉じる".
#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace upkeep {

class TableWorkScreen : public QDialog {
    Q_OBJECT
public:
    QPushButton *runButton() const { return run_; }
    QListWidget *tableList() const { return list_; }

protected:
    TableWorkScreen(const QString &objectName, const QString &caption, const QString &command, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    virtual bool run() = 0;
    QListWidget *list_;
    QLabel *status_;
    QProgressBar *bar_;
    QPushButton *run_;
    QPushButton *close_;
};

class TfDbPack : public TableWorkScreen {
    Q_OBJECT
public:
    explicit TfDbPack(QWidget *parent = nullptr);
    bool run() override;   // "開始"
};

class TfDataInit : public TableWorkScreen {
    Q_OBJECT
public:
    explicit TfDataInit(QWidget *parent = nullptr);
    bool run() override;   // "初期化"
};

} // namespace upkeep
