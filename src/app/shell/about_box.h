#pragma once
#include <QDialog>

class QLabel;

namespace minori {

// The about box: product name, version, the postal dictionary's date and the program folder
// in use (so that a shop can tell which data it is looking at).
class TfVersion : public QDialog {
    Q_OBJECT
public:
    explicit TfVersion(QWidget *parent = nullptr);
    QString dictionaryLine() const;
    QString folderLine() const;

private:
    QLabel *dateLabel_;
    QLabel *folderLabel_;
};

} // namespace minori
