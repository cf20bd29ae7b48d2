#pragma once
// TfPassWord "PassWord": the access code before the developer window. One box that shows "*"
// for each character and turns what is typed into upper case; the dialog closes with OK as
// soon as the text is the code. There is no OK button: any other way out is Cancel.
#include <QDialog>

class QLineEdit;

namespace minori {

class TfPassWord : public QDialog {
    Q_OBJECT
public:
    explicit TfPassWord(QWidget *parent = nullptr);

    QLineEdit *codeEdit() const { return edit_; }
    // Clears the box and runs the dialog; true when the code was typed.
    bool ask();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void textChanged(const QString &text);
    QLineEdit *edit_;
};

} // namespace minori
