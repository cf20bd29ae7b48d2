#pragma once
// The frame of the program's list dialogs: a caption, a row on top (a find field with its label,
// the buttons that walk the list, whatever the dialog adds, then its buttons on the right:
// OK, 閉じる and the like) and the list below it, taking the room. Every command has its key:
// the buttons take Enter when focused, Enter in the find field goes on to the list, Esc closes.
#include <QDialog>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace store {
class Dataset;
}

namespace minori {

class ListDialog : public QDialog {
    Q_OBJECT
public:
    ListDialog(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

protected:
    // The find field, at the left of the top row, under its label.
    QLineEdit *addFindField(const QString &label, const QString &objectName, int maxWidth);
    QLabel *findLabel() const { return findLabel_; }
    // First, previous, next and last row of the rows the dialog lists at the time.
    void addWalkButtons(std::function<store::Dataset *()> rows);
    QToolButton *walkButton(int i) const { return walk_[i]; }   // 0 first, 1 previous, 2 next, 3 last
    // A widget of the top row, after those before it; a stretch above 0 lets it take the room.
    void addToTop(QWidget *w, int stretch = 0);
    // A button at the right of the top row (the first pushes the rest of the row left).
    QPushButton *addButton(const QString &caption);
    // The list below the top row.
    void setList(QWidget *list);
    // Enter in the find field: by default it goes on to the list.
    virtual void findEntered();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QVBoxLayout *outer_;
    QHBoxLayout *top_;

private:
    QLabel *findLabel_ = nullptr;
    QLineEdit *find_ = nullptr;
    QToolButton *walk_[4] = {};
    QWidget *list_ = nullptr;
    bool buttonsStarted_ = false;
};

} // namespace minori
