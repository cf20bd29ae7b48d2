#pragma once
// TfImportHarvester "インポートハーベスター" and, for the other program's old version,
// TfImportHarvesterB "インポートハーベスター(旧Version)": the source folder (remembered between
// runs in "VclImportDirA.dat" / "VclImportDirB.dat" of the program folder), "参照", "スタート",
// "閉じる", a status label, a bar for the current step and one for the six steps.
#include "legacy_import.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace import {

class TfImportHarvester : public QDialog {
    Q_OBJECT
public:
    explicit TfImportHarvester(LegacyVersion version, QWidget *parent = nullptr);

    bool start();       // "スタート": true when imported
    void browse();      // "参照"

    QLineEdit *folderEdit() const { return folder_; }
    QLabel *statusLabel() const { return status_; }
    QPushButton *startButton() const { return start_; }
    // The file that remembers the source folder.
    QString memoryFile() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    LegacyVersion version_;
    QLineEdit *folder_;
    QLabel *status_;
    QProgressBar *rows_;
    QProgressBar *steps_;
    QPushButton *browse_;
    QPushButton *start_;
    QPushButton *close_;
    bool loaded_ = false;
};

} // namespace import
