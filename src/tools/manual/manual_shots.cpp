// minori-manual-shots OUT_FOLDER: the pictures of the user manual, taken from the real screens
// on a demonstration data folder made for the run (run offscreen: ./do manual-shots). Each
// screen is opened as the user opens it, grabbed (QWidget::grab) and closed again, so that the
// pictures follow the screens when they change.
#include "app/screens.h"
#include "app/shell/main_window.h"
#include "app/shell/qt_translations.h"
#include "app/shell/screen_registry.h"
#include "common/customer_documents.h"
#include "common/prompter.h"
#include "common/record_screen.h"
#include "documents/order_history.h"
#include "documents/tf_prn_auto.h"
#include "import/timport_reader.h"
#include "upkeep/backup_run.h"
#include "upkeep/safety_backup.h"
#include "store/columns.h"
#include "store/session.h"
#include "tools/gen/generator.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QEventLoop>
#include <QDateEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace minori;

namespace {

int failures = 0;

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

bool save(QWidget *w, const QDir &out, const QString &file)
{
    settle();
    if (!w->grab().save(out.filePath(file))) {
        std::fprintf(stderr, "minori-manual-shots: cannot write %s\n", qPrintable(out.filePath(file)));
        ++failures;
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// A screen of a reasonable size for a picture: as it opens, no larger than a usual display.
void fitForPicture(QWidget *w)
{
    w->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    w->resize(w->size().boundedTo(QSize(1280, 800)).expandedTo(w->minimumSizeHint()));
}

// Opens a screen through open(), and once it is up: act on it, take its picture(s), close it.
// Message boxes that come first are answered with Escape.
void shoot(const QDir &out, const QString &file, const std::function<void()> &open,
           const std::function<void(QWidget *)> &act = {})
{
    bool done = false;
    // A screen already up (the one whose button opens this one) is not the one to take.
    QWidget *const before = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (done || !w || w == before)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            std::fprintf(stderr, "  (a message on the way: %s)\n", qPrintable(box->text()));
            box->reject();
            return;
        }
        done = true;
        fitForPicture(w);
        settle();
        if (act)
            act(w);    // takes its own pictures
        else
            save(w, out, file);
        if (auto *r = qobject_cast<RecordScreen *>(w); r && r->mode() != ModeBrowse)
            r->doCancel();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    });
    poll.start();
    open();
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 8000)
        QApplication::processEvents(QEventLoop::AllEvents, 30);
    if (!done) {
        std::fprintf(stderr, "minori-manual-shots: %s did not come up\n", qPrintable(file));
        ++failures;
    }
}

// Runs a screen's command ("新規") and takes a second picture in that mode.
std::function<void(QWidget *)> alsoIn(const QDir &out, const QString &command, const QString &file)
{
    return [out, command, file](QWidget *w) {
        auto *r = qobject_cast<RecordScreen *>(w);
        QAction *a = r ? r->command(command) : nullptr;
        if (!a || !a->isEnabled()) {
            std::fprintf(stderr, "minori-manual-shots: no command %s\n", qPrintable(command));
            ++failures;
            return;
        }
        save(w, out, file.left(file.indexOf(u'.')) + QStringLiteral("-browse.png"));
        a->trigger();
        settle();
        save(w, out, file);
    };
}

QPushButton *buttonOf(QWidget *w, const QString &caption)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    std::fprintf(stderr, "minori-manual-shots: no button %s\n", qPrintable(caption));
    ++failures;
    return nullptr;
}

// A picture of the screen, then of the screens its buttons open (each closed again).
std::function<void(QWidget *)> withButtons(const QDir &out, const QString &file,
                                           const QList<std::pair<QString, QString>> &buttons)
{
    return [out, file, buttons](QWidget *w) {
        save(w, out, file);
        for (const auto &[caption, shot] : buttons)
            if (QPushButton *b = buttonOf(w, caption))
                shoot(out, shot, [b] { b->click(); });
    };
}

// 住所確認 on all customers, and its correction screen for the first.
void checkAddresses(QWidget *w, const QDir &out)
{
    for (QRadioButton *r : w->findChildren<QRadioButton *>())
        if (r->text() == QStringLiteral("全て"))
            r->click();
    settle();
    // The second customer: the first is the shop's own "お持ち帰り" without an address.
    if (auto *list = w->findChild<QAbstractItemView *>(); list && list->model() && list->model()->rowCount() > 1)
        list->setCurrentIndex(list->model()->index(1, 1));
    settle();
    withButtons(out, QStringLiteral("address-check.png"), {{QStringLiteral("修正"), QStringLiteral("address-fix.png")}})(w);
}

// 注文主抽出 after a run over the last year, with OK given to its questions.
void extractOrderers(QWidget *w, const QDir &out)
{
    ScopedRecordingPrompter answers;
    const QList<QDateEdit *> dates = w->findChildren<QDateEdit *>();
    if (dates.size() == 2) {
        dates[0]->setDate(QDate(2025, 11, 21));
        dates[1]->setDate(QDate(2026, 11, 20));
    }
    if (QPushButton *b = buttonOf(w, QStringLiteral("集計")))
        b->click();
    settle();
    // All of them ticked: the ones the printing and the histories' automatic print take.
    if (QPushButton *b = buttonOf(w, QStringLiteral("全選択")))
        b->click();
    settle();
    save(w, out, QStringLiteral("orderers.png"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("minori"));
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: minori-manual-shots OUT_FOLDER\n");
        return 2;
    }
    const QDir out(QDir(app.arguments().at(1)).absolutePath());
    if (!QDir().mkpath(out.absolutePath()))
        return 1;
    QTemporaryDir home;
    store::Session::open(home.path());
    gen::Options o;
    o.customers = 60;
    o.slips = 80;
    o.today = QDate(2026, 11, 20);
    gen::fill(store::Session::data(), o);
    store::Database &db = store::Session::data();
    db.exec(QStringLiteral("UPDATE system SET 自社名='みのり果樹園', カラー設定=1"));
    db.exec(QStringLiteral("UPDATE mcustom SET カスタムNO=1"));
    QDir::setCurrent(home.path());
    loadQtTranslations();
    registerAllScreens();

    TfMain w({0, false});
    QEventLoop started;
    QObject::connect(&w, &TfMain::startupFinished, &started, &QEventLoop::quit);
    w.show();
    started.exec();
    w.resize(900, 640);
    w.setUserMode(0);
    save(&w, out, QStringLiteral("main-beginner.png"));
    w.setUserMode(1);
    save(&w, out, QStringLiteral("main-advanced.png"));

    struct Shot {
        const char16_t *caption;
        const char *file;
        const char16_t *command;   // a second picture after this command, or nullptr
    };
    const Shot shots[] = {
        {u"自社マスター", "company.png", nullptr},
        {u"受注伝票", "slip.png", u"新規"},
        {u"顧客マスター", "customer.png", u"新規"},
        {u"商品マスター", "product.png", nullptr},
        {u"送り状印刷", "labels.png", nullptr},
        {u"明細書印刷", "statements.png", nullptr},
        {u"振替用紙印刷", "transfer-forms.png", nullptr},
        {u"入金入力", "payments.png", nullptr},
        {u"入金予定", "collections.png", nullptr},
        {u"発送待", "awaiting-shipment.png", nullptr},
        {u"発送入力", "shipping-input.png", nullptr},
        {u"プリンター設定", "printers.png", nullptr},
        {u"カラー設定", "colors.png", nullptr},
    };
    // The backups' folder (outside the program folder), with one backup in it for the restore list.
    // A fixed name, so that the picture does not change from run to run; removed at the end.
    QDir backups(QDir::temp().filePath(QStringLiteral("実り直送便バックアップ")));
    backups.removeRecursively();
    db.exec(QStringLiteral("UPDATE system SET %1=?, %2=3")
                .arg(store::col::system::backupFolder.name(), store::col::system::backupCount.name()),
            {QDir::toNativeSeparators(backups.path())});
    // Named as if taken on the demonstration's day, so that the restore list's picture stays the same.
    const upkeep::BackupResult backup = upkeep::takeBackup(upkeep::sessionBackupRequest(db));
    if (!backup.ok || !backups.rename(QFileInfo(backup.folder).fileName(), QStringLiteral("BackUp_2026-11-20_18-30-00"))) {
        std::fprintf(stderr, "minori-manual-shots: no backup for the restore list: %s\n", qPrintable(backup.message));
        ++failures;
    }
    // A few lines waiting in the customer import: one that fits, one already a customer, one too long.
    const QString known = db.scalar(QStringLiteral("SELECT 電話番号 FROM mtokui WHERE 電話番号>'' ORDER BY 得意先CODE")).toString();
    ReadCustomerCsvText(db, QStringLiteral("山田花子,ﾔﾏﾀﾞﾊﾅｺ,03-1234-5678,150-0001,東京都渋谷区神宮前1-2-3,,\n"
                                           "鈴木一郎,ｽｽﾞｷｲﾁﾛｳ,%1,060-0001,北海道札幌市中央区北一条西2丁目,,\n"
                                           "株式会社みのり商事　営業本部　第一営業部　お客様係,ｶﾌﾞｼｷｶﾞｲｼｬﾐﾉﾘｼｮｳｼﾞ,"
                                           "06-1111-2222,530-0001,大阪府大阪市北区梅田1-1,,\n")
                                .arg(known));
    // One customer the address check has asked to look at, so that its correction screen is editable.
    db.exec(QStringLiteral("UPDATE mtokui SET 住所確認=? WHERE 得意先CODE=?"), {QStringLiteral("？"), QStringLiteral("00000001")});
    HistoryPeriod::write(db, QDate(2025, 11, 21), QDate(2026, 11, 20), false);
    const QString customer =
        db.scalar(QStringLiteral("SELECT 得意先CODE FROM djuden GROUP BY 得意先CODE ORDER BY COUNT(*) DESC, 得意先CODE")).toString();
    const QString slip = db.scalar(QStringLiteral("SELECT 伝票No FROM djuden ORDER BY 伝票No DESC")).toString();

    for (const Shot &s : shots) {
        const QString caption = QString::fromUtf16(s.caption);
        const QString file = QString::fromLatin1(s.file);
        if (!hasScreen(caption)) {
            std::fprintf(stderr, "minori-manual-shots: %s is not built\n", qPrintable(caption));
            continue;
        }
        shoot(out, file, [&w, caption] { w.openFromButton(caption); },
              s.command ? alsoIn(out, QString::fromUtf16(s.command), file) : std::function<void(QWidget *)>{});
    }

    // The screens with more than one picture, or opened with a customer or slip.
    struct Extra {
        const char16_t *caption;
        std::function<void(QWidget *)> act;
    };
    const QString noFile;
    const Extra extras[] = {
        {u"集計", withButtons(out, QStringLiteral("sums.png"),
                              {{QStringLiteral("売上　月"), QStringLiteral("sums-sales-month.png")},
                               {QStringLiteral("入金　日"), QStringLiteral("sums-payments-day.png")},
                               {QStringLiteral("分類集計"), QStringLiteral("sums-classes.png")},
                               {QStringLiteral("日計明細"), QStringLiteral("daily-lines.png")}})},
        {u"注文主抽出", [out](QWidget *x) { extractOrderers(x, out); }},
        {u"住所確認", [out](QWidget *x) { checkAddresses(x, out); }},
        {u"顧客一括", withButtons(out, QStringLiteral("customers-all.png"), {})},
        {u"顧客更新", withButtons(out, QStringLiteral("customer-renew.png"), {})},
        {u"未使用顧客マスター調査削除", [out](QWidget *x) {
             ScopedRecordingPrompter answers;
             if (QPushButton *b = buttonOf(x, QStringLiteral("調査")))
                 b->click();
             save(x, out, QStringLiteral("unused-customers.png"));
         }},
        {u"インポート", withButtons(out, QStringLiteral("import.png"), {})},
        {u"バックアップ", withButtons(out, QStringLiteral("backup.png"), {{QStringLiteral("復元"), QStringLiteral("restore.png")}})},
        {u"再構築", withButtons(out, QStringLiteral("pack.png"), {})},
    };
    for (const Extra &e : extras) {
        const QString caption = QString::fromUtf16(e.caption);
        if (!hasScreen(caption)) {
            std::fprintf(stderr, "minori-manual-shots: %s is not built\n", qPrintable(caption));
            continue;
        }
        shoot(out, caption, [&w, caption] { w.openFromButton(caption); }, e.act);
    }
    // Opened for a customer or a slip, as the other screens open them.
    if (const auto &history = customerDocuments().historyScreen)
        shoot(out, QStringLiteral("history.png"), [&] { history(&w, customer); }, [&](QWidget *x) {
            ScopedRecordingPrompter answers;
            if (QPushButton *b = buttonOf(x, QStringLiteral("自動選択")))
                b->click();
            save(x, out, QStringLiteral("history.png"));
        });
    if (const auto &automatic = customerDocuments().historyAutoPrint)
        shoot(out, QStringLiteral("history-auto.png"), [&] { automatic(&w); });
    shoot(out, QStringLiteral("print-all.png"), [&] {
        TfPrnAuto screen(&w);
        screen.Run(slip);
    }, [&](QWidget *x) {
        // The shipping date of the demonstration's day rather than the run's.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        for (QLineEdit *e : x->findChildren<QLineEdit *>())
            if (e->text() == today)
                e->setText(o.today.toString(QStringLiteral("yyyy/MM/dd")));
        save(x, out, QStringLiteral("print-all.png"));
    });
    w.close();
    store::Session::close();
    backups.removeRecursively();
    return failures == 0 ? 0 : 1;
}
