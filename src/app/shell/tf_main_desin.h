#pragma once
// TfMainDesin "設計開発メイン": the developer window, beside the other windows (not modal).
// Its menus hold the installation, data conversion and print-layout design functions
// (developer_menu.h); "全機能" switches administrator mode for the next start.
#include <QList>
#include <QMainWindow>
#include <QPair>

class QAction;
class QPushButton;

namespace minori {

struct DeveloperEntry;

class TfMainDesin : public QMainWindow {
    Q_OBJECT
public:
    explicit TfMainDesin(QWidget *parent = nullptr);

    // The menu entry of that menu and caption (nullptr when there is none).
    QAction *entryAction(const QString &menu, const QString &caption) const;
    QPushButton *workingButton() const { return buttonWorking_; }   // "作成中"
    QPushButton *closeButton() const { return buttonClose_; }       // "閉じる"

    // Runs one entry as its menu item does.
    void runEntry(const DeveloperEntry &entry);
    // Greys out the entries whose screens are not built, with a tooltip saying so.
    void refreshEntries();

protected:
    bool event(QEvent *event) override;

private:
    QList<QPair<QAction *, const DeveloperEntry *>> entries_;
    QPushButton *buttonWorking_;
    QPushButton *buttonClose_;
};

} // namespace minori
