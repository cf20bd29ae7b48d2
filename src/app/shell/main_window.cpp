/*
 * Implements the main window: a beginner panel and an advanced panel of screen buttons, each laid
 * over a wallpaper picture, together with the start-up sequence, the wallpaper menu and the
 * closing steps. Each show runs formShow through a zero-delay timer and checks that the database
 * answers. The first successful show also runs firstShow, which takes the process lock, runs the
 * start-up tasks, waits out the minimum splash time, and then sets the title, user mode,
 * wallpapers and button states. A refused start records its exit code and closes through
 * closeTimer_. On close, closeEvent saves the user mode, packs some tables, releases the lock and
 * emits closed with that code.
 */
#include "main_window.h"

#include "store/custom_number.h"

#include "about_box.h"
#include "common/color_scheme.h"
#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "common/text_size.h"
#include "common/not_built.h"
#include "data_start.h"
#include "manual_window.h"
#include "screen_registry.h"
#include "start_log.h"
#include "startup_tasks.h"
#include "tf_main_desin.h"
#include "tf_pass_word.h"
#include "store/company_settings.h"
#include "store/dataset.h"
#include "store/session.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace minori {

namespace {

// Captions of the beginner panel, in order.
const char16_t *const kBeginner[] = {u"受注伝票", u"入金入力", u"入金予定", u"顧客マスター", u"商品マスター",
                                     u"自社マスター", u"プリンター設定", u"取扱説明書", u"バージョン"};

// Ties a heading of the advanced panel to its button captions, in display order.
struct Group {
    const char16_t *heading;
    std::initializer_list<const char16_t *> captions;
};
// The advanced panel, under its five headings.
const Group kAdvanced[] = {
    {u"受注発送", {u"受注伝票", u"送り状印刷", u"明細書印刷", u"定期購入", u"発送待", u"発送入力"}},
    {u"代金回収", {u"振替用紙印刷", u"入金入力", u"入金予定"}},
    {u"販売促進", {u"注文主抽出", u"注文履歴印刷", u"集計", u"お買上明細 通信文", u"ご注文履歴　通信文"}},
    {u"マスター",
     {u"顧客マスター", u"顧客分類マスター", u"顧客一括", u"商品マスター", u"商品分類マスター", u"入金種別マスター",
      u"自社マスター", u"プリンター設定"}},
    // "顧客更新" (slips written again from the customers' current data) is ours, beside the import.
    {u"保守", {u"住所確認", u"インポート", u"顧客更新", u"バックアップ", u"再構築", u"カラー設定", u"取扱説明書", u"バージョン"}},
};

// Screens during which the main window stays visible.
bool staysVisible(const QString &caption)
{
    // Every other caption opened from a button hides the main window while its screen is open.
    return caption == u"定期購入" || caption == u"バージョン" || caption == u"設計中" || caption == u"設計";
}

// This is the same marker file as administratorMarkerPath in the developer menu, so switching
// there changes what administratorMode sees here.
QString markerPath() { return ProgramFilePath(QStringLiteral("AllFuncOn.txt")); }

} // namespace

TfMain::TfMain(const MainWindowOptions &options, QWidget *parent) : QMainWindow(parent), options_(options)
{
    setObjectName(QStringLiteral("TfMain"));
    setWindowTitle(QStringLiteral("実り直送便"));
    resize(900, 640);
    buildPanels();
    closeTimer_ = new QTimer(this);
    closeTimer_->setInterval(500);
    // Closing goes through a 500 ms timer, so refuseStart can return up through formShow and
    // firstShow before the window actually closes.
    connect(closeTimer_, &QTimer::timeout, this, [this] {
        closeTimer_->stop();
        close();
    });
    autoOpenTimer_ = new QTimer(this);
    autoOpenTimer_->setInterval(500);
    connect(autoOpenTimer_, &QTimer::timeout, this, [this] {
        autoOpenTimer_->stop();
        // The started_ check means a timer firing after a refused start or a close opens nothing.
        if (started_)
            openFromButton(QStringLiteral("受注伝票"));
    });
    if (options_.showSplash) {
        splash_ = new TfStartLog();
        splash_->show();
    }
    // Processing events lets the splash paint before any further work. sinceCreation_ is the
    // origin of the minimum wait in firstShow.
    QApplication::processEvents();
    sinceCreation_.start();
    // The filter is installed on the application, so the key shortcuts are seen whatever widget
    // has focus; eventFilter acts on them only while this window is active.
    qApp->installEventFilter(this);
    InstallSchemeOnEveryWindow();
}

TfMain::~TfMain()
{
    qApp->removeEventFilter(this);
    // The splash has no parent, so it is deleted here if firstShow has not already done so.
    delete splash_;
}

QPushButton *TfMain::addButton(QWidget *panel, QLayout *layout, const QString &caption, bool advanced)
{
    auto *b = plainButton(caption, panel);    // Enter on the focused button opens its screen
    b->setObjectName(QStringLiteral("Button") + caption);
    // Beginner buttons are taller (56 against 36) because there are only nine of them.
    b->setMinimumHeight(advanced ? 36 : 56);
    KeepFontProportion(b, advanced ? 1.1 : 1.45);   // larger captions, following the text size
    layout->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, caption] { openFromButton(caption); });
    (advanced ? advancedButtons_ : beginnerButtons_).insert(caption, b);
    return b;
}

void TfMain::buildPanels()
{
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);

    // Top bar: user mode, design buttons (administrator mode), exit.
    auto *top = new QHBoxLayout;
    auto *modeBox = new QGroupBox(QStringLiteral("ユーザーモード"), central);
    auto *modeLayout = new QHBoxLayout(modeBox);
    radioGroupUserMode_ = new QButtonGroup(this);
    const QString modes[] = {QStringLiteral("ビギナー"), QStringLiteral("アドバンス")};
    // Id 0 is beginner and id 1 is advanced; applyUserMode, setUserMode and userMode all rely on
    // these ids.
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(modes[i], modeBox);
        radioGroupUserMode_->addButton(r, i);
        modeLayout->addWidget(r);
    }
    connect(radioGroupUserMode_, &QButtonGroup::idClicked, this, [this] { applyUserMode(); });
    top->addWidget(modeBox);
    top->addStretch();
    buttonDesign_ = plainButton(QStringLiteral("設計"), central);
    buttonDesigning_ = plainButton(QStringLiteral("設計中"), central);
    buttonExit_ = plainButton(QStringLiteral("終了"), central);
    buttonDesign_->setVisible(false);
    buttonDesigning_->setVisible(false);
    connect(buttonDesign_, &QPushButton::clicked, this, [this] { openFromButton(QStringLiteral("設計")); });
    connect(buttonDesigning_, &QPushButton::clicked, this, [this] { openFromButton(QStringLiteral("設計中")); });
    connect(buttonExit_, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(buttonDesign_);
    top->addWidget(buttonDesigning_);
    top->addWidget(buttonExit_);
    outer->addLayout(top);

    // Base panel holding both button panels, each over its wallpaper picture.
    basePanel_ = new QWidget(central);
    auto *base = new QVBoxLayout(basePanel_);
    base->setContentsMargins(0, 0, 0, 0);

    // With StackAll, both children are visible and the first one added, the button layer, stays
    // current and on top. Because both layers take the context menu, a right-click anywhere on the
    // panel opens that slot's wallpaper menu.
    auto makePanel = [this](const QString &name, QLabel *&picture, int slot) {
        auto *panel = new QWidget(basePanel_);
        panel->setObjectName(name);
        auto *stack = new QStackedLayout(panel);
        stack->setStackingMode(QStackedLayout::StackAll);
        picture = new QLabel(panel);
        picture->setScaledContents(true);
        picture->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(picture, &QWidget::customContextMenuRequested, this,
                [this, slot, picture](const QPoint &p) { wallpaperMenu(slot, picture->mapToGlobal(p)); });
        auto *buttons = new QWidget(panel);
        buttons->setAttribute(Qt::WA_TranslucentBackground);
        buttons->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(buttons, &QWidget::customContextMenuRequested, this,
                [this, slot, buttons](const QPoint &p) { wallpaperMenu(slot, buttons->mapToGlobal(p)); });
        stack->addWidget(buttons);
        stack->addWidget(picture);
        return std::pair{panel, buttons};
    };

    // Slot 1 is the beginner picture and slot 2 the advanced one; setPicture and the dwallpaper
    // column names use the same numbers.
    auto [bigner, bignerButtons] = makePanel(QStringLiteral("PanelBtnBigner"), imageBigner_, 1);
    panelBigner_ = bigner;
    auto *bl = new QGridLayout(bignerButtons);
    int i = 0;
    for (const char16_t *c : kBeginner) {
        auto *holder = new QVBoxLayout;
        addButton(bignerButtons, holder, QString::fromUtf16(c), false);
        // This fills a three-column grid in row order. For example, index 7 (取扱説明書) goes to row 7
        // / 3 = 2 and column 7 % 3 = 1.
        bl->addLayout(holder, i / 3, i % 3);
        ++i;
    }

    auto [advans, advansButtons] = makePanel(QStringLiteral("PanelBtnAdvans"), imageAdvanc_, 2);
    panelAdvans_ = advans;
    auto *al = new QHBoxLayout(advansButtons);
    for (const Group &g : kAdvanced) {
        auto *box = new QGroupBox(QString::fromUtf16(g.heading), advansButtons);
        auto *v = new QVBoxLayout(box);
        for (const char16_t *c : g.captions)
            addButton(box, v, QString::fromUtf16(c), true);
        v->addStretch();
        al->addWidget(box);
    }
    base->addWidget(panelBigner_);
    base->addWidget(panelAdvans_);
    outer->addWidget(basePanel_, 1);
    // The panels appear when the start-up sequence has set the user mode.
    panelBigner_->setVisible(false);
    panelAdvans_->setVisible(false);
    setCentralWidget(central);
    refreshButtonStates();
}

void TfMain::refreshButtonStates()
{
    for (auto *map : {&beginnerButtons_, &advancedButtons_})
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            const QString &c = it.key();
            // The manual and version captions are handled by this window itself, so they count as
            // built without a registered screen.
            const bool own = c == u"取扱説明書" || c == u"バージョン";
            SetCommandBuilt(it.value(), own || hasScreen(c), c);
        }
    buttonDesign_->setEnabled(true);   // the developer window is the main window's own
    SetCommandBuilt(buttonDesigning_, hasScreen(QStringLiteral("設計中")), QStringLiteral("設計中"));
}

QPushButton *TfMain::button(const QString &caption, bool advancedPanel) const
{
    // Returns nullptr for a caption that the chosen panel lacks, which is why callers test the
    // result.
    return (advancedPanel ? advancedButtons_ : beginnerButtons_).value(caption);
}

bool TfMain::administratorMode() const { return QFileInfo::exists(markerPath()); }

// Returns -1 while no button is checked; closeEvent clamps that to 0 before saving.
int TfMain::userMode() const { return radioGroupUserMode_->checkedId(); }

void TfMain::setUserMode(int index)
{
    // Any stored value other than 0 selects advanced; for example, 5 selects アドバンス.
    if (QAbstractButton *b = radioGroupUserMode_->button(index == 0 ? 0 : 1))
        b->setChecked(true);
    applyUserMode();
}

void TfMain::applyUserMode()
{
    const bool beginner = radioGroupUserMode_->checkedId() == 0;
    panelBigner_->setVisible(beginner);
    panelAdvans_->setVisible(!beginner);
}

void TfMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Deferred so that the window is on screen before the start-up work runs.
    QTimer::singleShot(0, this, [this] { formShow(); });
}

void TfMain::formShow()
{
    // formShow runs on every show, including re-shows after a hidden screen or the manual, so the
    // database check repeats each time, while firstShow runs only once.
    started_ = true;
    try {
        store::Dataset q(store::Session::data(), QStringLiteral("SELECT * from system"));
        q.open();
        q.close();
    } catch (const std::exception &e) {
        started_ = false;
        const StartMessage m = startFailureMessage(e, store::Session::dataBasePath());
        refuseStart(m.text, m.details, ExitDataUnavailable);
        return;
    }
    if (firstShow_) {
        firstShow_ = false;
        if (splash_)
            splash_->raise();
        firstShow();
    }
}

void TfMain::refuseStart(const QString &text, const QString &details, int exitCode)
{
    if (splash_)
        splash_->hide();
    exitCode_ = exitCode;
    ShowError(text, details);
    closeTimer_->start();
}

void TfMain::firstShow()
{
    // The lock file lives in the current directory, which the messages below report as the program
    // folder.
    const QString lockPath = QDir::current().filePath(QStringLiteral("Haita.txt"));
    if (!lock_.acquire(lockPath)) {
        // The running copy owns the data: this one must not save its mode or pack tables.
        closingStepsAllowed_ = false;
        // A lock file that cannot be written gets the read-only message; any other failure to
        // acquire the lock is treated as another copy in use and exits with ExitInUse.
        if (lock_.failure() == ProcessLock::Failure::CannotWrite)
            refuseStart(programFolderReadOnlyMessage(QDir::currentPath()), QDir::toNativeSeparators(lockPath),
                        ExitDataUnavailable);
        else
            refuseStart(QStringLiteral("起動できません\r他で使用中か確認してください\r") +
                            QDir::toNativeSeparators(QDir::currentPath()),
                        QDir::toNativeSeparators(lockPath), ExitInUse);
        return;
    }
    try {
        runStartupTasks();
    } catch (const std::exception &e) {
        closingStepsAllowed_ = false;
        const StartMessage m = startFailureMessage(e, store::Session::dataBasePath());
        refuseStart(m.text, m.details, ExitDataUnavailable);
        return;
    }
    while (sinceCreation_.elapsed() < options_.startWaitMs) {
        QApplication::processEvents();
        // Sleeps in steps of 1 to 100 ms while processing events. For example, with startWaitMs at
        // 1500 and 1420 ms elapsed, the next sleep is 80 ms.
        QThread::msleep(qMin<qint64>(100, qMax<qint64>(1, options_.startWaitMs - sinceCreation_.elapsed())));
    }
    if (splash_) {
        splash_->close();
        delete splash_;
        splash_ = nullptr;
    }
    store::Database &db = store::Session::data();
    // The colour scheme and text size of the screens.
    LoadColorScheme();
    ApplyTextSize();
    const QString name = store::systemText(db, store::col::system::companyName);
    QString title = (name.isEmpty() ? QStringLiteral("名無しのごんべいさん") : name) + QStringLiteral(" の実り直送便");
    if (administratorMode()) {
        title += QStringLiteral("  ★★全機能On★★");
        buttonDesign_->setVisible(true);
        buttonDesigning_->setVisible(true);
        buttonDesigning_->setFocus();
    }
    setWindowTitle(title);
    menuBar()->hide();
    // This button exists only in the advanced panel, hence the lookup with true.
    if (auto *b = button(QStringLiteral("カラー設定"), true))
        b->setVisible(store::systemFlag(db, store::col::system::colourSettings));
    setUserMode(store::systemValue(db, store::col::system::userMode).toInt());
    loadWallpapers();
    if (store::systemFlag(db, store::col::system::slipAtStart))
        autoOpenTimer_->start();
    // The shipping buttons 発送待 and 発送入力 appear only when CustomNumber() is 1.
    const bool custom1 = store::CustomNumber() == 1;
    for (const char16_t *c : {u"発送待", u"発送入力"})
        if (auto *b = button(QString::fromUtf16(c), true))
            b->setVisible(custom1);
    refreshButtonStates();
    emit startupFinished();
}

void TfMain::loadWallpapers()
{
    // Only the first row is read; an empty table leaves both pictures blank.
    store::Dataset q(store::Session::data(), QStringLiteral("SELECT * FROM dwallpaper"));
    q.open();
    if (q.isEmpty())
        return;
    if (q.field(QStringLiteral("壁紙1を使う")).asBool())
        setPicture(1, q.field(QStringLiteral("壁紙1ファイル名")).asString());
    if (q.field(QStringLiteral("壁紙2を使う")).asBool())
        setPicture(2, q.field(QStringLiteral("壁紙2ファイル名")).asString());
}

void TfMain::setPicture(int slot, const QString &file)
{
    QLabel *pic = slot == 1 ? imageBigner_ : imageAdvanc_;
    QPixmap p;
    if (!file.isEmpty())
        p.load(file);   // an unreadable picture is skipped silently
    // A null pixmap clears the label, which is how useNoWallpaper removes a picture.
    pic->setPixmap(p);
}

namespace {
// Writes the slot's two columns of the wallpaper row.
void storeWallpaper(int slot, std::optional<bool> use, std::optional<QString> file)
{
    // dwallpaper is treated as a single row, created when absent. An empty optional leaves its
    // column unchanged; for example, usePreviousWallpaper sets only the flag.
    store::Dataset q(store::Session::data(), QStringLiteral("SELECT * FROM dwallpaper"));
    q.open();
    if (q.isEmpty())
        q.append();
    else
        q.edit();
    const QString n = QString::number(slot);
    if (use)
        q.field(QStringLiteral("壁紙%1を使う").arg(n)).setBool(*use);
    if (file)
        q.field(QStringLiteral("壁紙%1ファイル名").arg(n)).setString(*file);
    q.post();
}
QString storedWallpaper(int slot)
{
    return store::Session::data()
        .scalar(QStringLiteral("SELECT %1 FROM dwallpaper").arg(QStringLiteral("壁紙%1ファイル名").arg(slot)))
        .toString();
}
} // namespace

void TfMain::useNewWallpaper(int slot, const QString &file)
{
    storeWallpaper(slot, true, file);
    setPicture(slot, file);
}

void TfMain::usePreviousWallpaper(int slot)
{
    // The stored file name is kept even while its slot is switched off, so it can be restored. An
    // empty name means there is nothing to restore, and nothing changes.
    const QString file = storedWallpaper(slot);
    if (file.isEmpty())
        return;
    storeWallpaper(slot, true, std::nullopt);
    setPicture(slot, file);
}

void TfMain::useNoWallpaper(int slot)
{
    storeWallpaper(slot, false, std::nullopt);
    setPicture(slot, QString());
}

void TfMain::wallpaperMenu(int slot, const QPoint &pos)
{
    QMenu menu(this);
    QAction *pick = menu.addAction(QStringLiteral("新しい壁紙を使う"));
    QAction *previous = menu.addAction(QStringLiteral("前回の壁紙を使う"));
    QAction *none = menu.addAction(QStringLiteral("壁紙を使わない"));
    QAction *chosen = menu.exec(pos);
    if (chosen == pick) {
        // The dialog starts at the stored file. Cancelling returns an empty name and changes
        // nothing.
        const QString file = QFileDialog::getOpenFileName(this, QString(), storedWallpaper(slot),
                                                          QStringLiteral("画像 (*.bmp *.jpg *.jpeg *.png)"));
        if (!file.isEmpty())
            useNewWallpaper(slot, file);
    } else if (chosen == previous) {
        usePreviousWallpaper(slot);
    } else if (chosen == none) {
        useNoWallpaper(slot);
    }
}

void TfMain::openFromButton(const QString &caption)
{
    // The window's own dialogs are handled before the registry lookup; a caption with no
    // registered screen does nothing.
    if (caption == u"取扱説明書") {
        showManual();
        return;
    }
    if (caption == u"バージョン") {
        showAbout();
        return;
    }
    if (caption == u"設計") {
        showDeveloperWindow();
        return;
    }
    if (!hasScreen(caption))
        return;
    // The second argument is false only for the captions listed in staysVisible.
    HiddenWhileOpen hidden(this, !staysVisible(caption));
    openScreen(caption, this);
}

void TfMain::showManual()
{
    TfManual dlg(this);
    // The main window hides while the modal manual is open and returns when it closes.
    hide();
    dlg.exec();
    show();
}

bool TfMain::askAccessCode()
{
    // The dialog is created on first use and reused afterwards.
    if (!passWord_)
        passWord_ = new TfPassWord(this);
    if (!passWord_->ask())
        return false;
    showDeveloperWindow();
    return true;
}

void TfMain::showDeveloperWindow()
{
    // The developer window is kept once created, so reopening it shows the same window and brings
    // it to the front.
    if (!developer_)
        developer_ = new TfMainDesin(this);
    developer_->show();
    developer_->raise();
}

void TfMain::showAbout()
{
    TfVersion dlg(this);
    dlg.exec();
}

bool TfMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the four usual modifiers are compared, so, for example, the keypad flag does not
        // stop Ctrl+Shift+F1 from matching.
        const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (key->key() == Qt::Key_F1 && mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
            // The access-code dialog, which opens the developer window when it returns OK.
            askAccessCode();
            return true;
        }
        // Escape closes the program through the exit button, and only in administrator mode after
        // the start has succeeded.
        if (key->key() == Qt::Key_Escape && administratorMode() && started_) {
            buttonExit_->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfMain::closeEvent(QCloseEvent *event)
{
    // These steps are skipped when the start was refused, so a copy that never took the lock does
    // not write to the running copy's data. An exception is shown, and the close still goes ahead.
    if (started_ && closingStepsAllowed_) {
        try {
            store::Dataset q(store::Session::data(), QStringLiteral("SELECT * FROM system"));
            q.open();
            if (!q.isEmpty()) {
                q.edit();
                q.field(QStringLiteral("ユーザーモード")).setInteger(qMax(0, userMode()));
                q.post();
            }
            q.close();
            for (const char *t : {"IJUMEI", "TTYUMONSUM", "TJUMEIHIST"})
                if (store::Session::data().tableExists(QString::fromLatin1(t)))
                    PackTable(QString::fromLatin1(t), false, true);
        } catch (const std::exception &e) {
            ShowException(e);
        }
    }
    started_ = false;
    // The lock is released and closed is emitted on every close, carrying exitCode_ as set by
    // refuseStart.
    lock_.release();
    event->accept();
    emit closed(exitCode_);
}

} // namespace minori
