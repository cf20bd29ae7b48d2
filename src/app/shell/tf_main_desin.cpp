/*
 * Builds the developer window: a menu bar made from the developerEntries table, and a button row
 * whose left button runs the entry made by addressCheckEntry. Each menu action is named
 * "menu/caption" so that entryAction can find it by the same pair. Every action and that button go
 * through runEntry, which handles closing and administrator switching itself and opens any screen
 * entry inside a HiddenWhileOpen guard. On each activation the window reapplies its screen colours
 * and puts focus back on that button.
 */
#include "tf_main_desin.h"

#include "common/screen_state.h"
#include "developer_menu.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// The customer address check, which the developer window's one button opens.
DeveloperEntry addressCheckEntry()
{
    DeveloperEntry e;
    e.menu = QString();
    e.caption = QStringLiteral("作成中");
    e.screen = QStringLiteral("住所確認");
    return e;
}
} // namespace

TfMainDesin::TfMainDesin(QWidget *parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TfMainDesin"));
    setWindowTitle(QStringLiteral("設計開発メイン"));
    resize(480, 200);

    QMap<QString, QMenu *> menus;
    for (const DeveloperEntry &e : developerEntries()) {
        // There is one QMenu per distinct menu name, created the first time the name appears, so
        // menus keep the order of their first entry in the table.
        QMenu *m = menus.value(e.menu);
        if (!m) {
            m = menuBar()->addMenu(e.menu);
            menus.insert(e.menu, m);
        }
        QAction *a = m->addAction(e.caption);
        a->setObjectName(e.menu + u'/' + e.caption);
        const DeveloperEntry *entry = &e;   // the table lives as long as the program
        connect(a, &QAction::triggered, this, [this, entry] { runEntry(*entry); });
    }

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *buttons = new QHBoxLayout;
    buttonWorking_ = new QPushButton(QStringLiteral("作成中"), central);
    buttonWorking_->setObjectName(QStringLiteral("ButtonWorking"));
    buttonClose_ = new QPushButton(QStringLiteral("閉じる"), central);
    buttonClose_->setObjectName(QStringLiteral("ButtonClose"));
    buttons->addWidget(buttonWorking_);
    buttons->addStretch();
    buttons->addWidget(buttonClose_);
    layout->addStretch();
    layout->addLayout(buttons);
    setCentralWidget(central);
    connect(buttonWorking_, &QPushButton::clicked, this, [this] { runEntry(addressCheckEntry()); });
    connect(buttonClose_, &QPushButton::clicked, this, &QWidget::close);
}

QAction *TfMainDesin::entryAction(const QString &menu, const QString &caption) const
{
    // With menu "A" and caption "B" this looks for the child named "A/B"; two entries with the
    // same pair would share a name, and only one of them would be found.
    return findChild<QAction *>(menu + u'/' + caption);
}

void TfMainDesin::runEntry(const DeveloperEntry &entry)
{
    switch (entry.kind) {
    case DeveloperEntry::Kind::Close:
        close();
        return;
    case DeveloperEntry::Kind::AdminOn:
        switchAdministratorOn();
        return;
    case DeveloperEntry::Kind::AdminOff:
        switchAdministratorOff();
        return;
    case DeveloperEntry::Kind::Screen:
        break;
    }
    HiddenWhileOpen hidden(this, entry.hidesWindow && isVisible());
    openDeveloperScreen(entry, this);
}

bool TfMainDesin::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        ApplyScreenColors(this, false);
        buttonWorking_->setFocus();
    }
    return QMainWindow::event(event);
}

} // namespace minori
