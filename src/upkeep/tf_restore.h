#pragma once
// TfRestore "バックアップから復元": the backups of the destination with their time, slip count
// and size; "復元" checks the chosen one, backs up the current state, and lays the backup's
// data folder ready to replace data/ at the next start.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace upkeep {

class TfRestore : public QDialog {
    Q_OBJECT
public:
    explicit TfRestore(QWidget *parent = nullptr);

    void refresh();
    bool restoreChosen();   // "復元": true when the restore waits for the next start

    QTableWidget *table() const { return table_; }

private:
    QLabel *hint_;
    QTableWidget *table_;
    QPushButton *restore_;
    QPushButton *close_;
    QStringList folders_;
};

} // namespace upkeep
