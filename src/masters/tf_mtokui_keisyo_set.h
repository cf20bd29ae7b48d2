#pragma once
// TfMTokuiKeisyoSet "顧客マスター敬称セット": 様 for every customer whose honorific is blank.
#include <QDialog>

class QPushButton;

namespace minori {

class TfMTokuiKeisyoSet : public QDialog {
    Q_OBJECT
public:
    explicit TfMTokuiKeisyoSet(QWidget *parent = nullptr);

    void start();   // "開始"
    QPushButton *startButton() const { return start_; }

private:
    QPushButton *start_;
};

} // namespace minori
