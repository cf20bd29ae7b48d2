#pragma once
// "カスタム（特別注文）": the customisation number of this installation, chosen from three
// items. The program reads the number once per run, so a change counts from the next start.
#include <QDialog>

class QButtonGroup;
class QRadioButton;

namespace minori {

class TfMCustom : public QDialog {
    Q_OBJECT
public:
    explicit TfMCustom(QWidget *parent = nullptr);

    QRadioButton *item(int number) const { return items_[number]; }
    int chosen() const;            // -1 when no item is chosen
    void ok();                     // "OK": stores a change and closes

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *group_;
    QRadioButton *items_[3];
    int stored_ = -1;
};

} // namespace minori
