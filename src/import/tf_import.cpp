/*
 * Takes customers in from a CSV file through the intermediate table timport. readCsv fills
 * timport, the user reviews and edits rows and marks each ○ or ×, and transferToMaster moves the
 * rows into the customer master. The transfer can apply a classification code that is kept in the
 * system settings. The grid's SQL follows the selected view (all rows, × rows, duplicate rows);
 * reopen() re-runs that SQL and refreshes the three counts. While a file is read, reading_ turns
 * Escape and closing into a stop request that the per-line callback checks.
 */
#include "tf_import.h"

#include "customer_csv_split.h"
#include "timport_reader.h"
#include "timport_transfer.h"
#include "address/yubin_find.h"
#include "common/shown_values.h"
#include "common/common_routines.h"
#include "common/controls_disabled.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "common/tf_list.h"
#include "store/columns.h"
#include "store/company_settings.h"
#include "store/counters.h"
#include "store/session.h"
#include "store/sjis.h"
#include "store/tables.h"
#include "store/text_literal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace minori {

namespace {
const QString kFile = QStringLiteral("ファイル&F");
// The grid query for each view, all sorted by kno; reopen() picks one from view_.
const QString kAllSql = QStringLiteral("SELECT * FROM timport ORDER BY kno");
const QString kNgSql = QStringLiteral("SELECT * FROM timport WHERE 結果='×' ORDER BY kno");
const QString kDuplicateSql = QStringLiteral("SELECT * FROM timport WHERE 重複='○' ORDER BY kno");


// While the file is read: the flag that sends Escape and closing to the stop button.
class ReadingState {
public:
    // Lives for exactly the reading: it sets reading_, clears any earlier stop request, and shows
    // and focuses the stop button. The destructor undoes the flag and the button even when the
    // reading throws.
    ReadingState(bool &reading, bool &stop, QPushButton *button) : reading_(reading), button_(button)
    {
        reading_ = true;
        stop = false;
        button_->show();
        button_->setFocus();
    }
    ~ReadingState()
    {
        reading_ = false;
        button_->hide();
    }

private:
    bool &reading_;
    QPushButton *button_;
};
} // namespace

TfImport::TfImport(QWidget *parent)
    : RecordScreen(s(u"インポート顧客データCSV"), kAllSql, parent),
      qryClass_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfImport"));
    query().setObjectName(QStringLiteral("qryTImport"));
    qryClass_->setObjectName(QStringLiteral("qryMBunrui"));
    setOpensMaximized(true);
    // With 新規 and 検索 removed, rows are not added or searched by hand on this screen.
    removeCommand(QStringLiteral("新規"));
    removeCommand(QStringLiteral("検索"));

    auto guarded = [](std::function<void()> f) { return [f] { runGuardedVoid(f); }; };
    addCommand(kFile, s(u"中間ファイル初期化"), QKeySequence(), InBrowse, guarded([this] { clearTimport(); }), false);
    addCommand(kFile, s(u"CSVを中間ファイルへ取込"), QKeySequence(), InBrowse, guarded([this] { readCsv(); }));
    addCommand(kFile, s(u"中間ファイルからマスターへ取込"), QKeySequence(), InBrowse,
               guarded([this] { transferToMaster(); }));
    // ○ and × exist only in edit mode, on Ctrl+1 and Ctrl+2, and set 結果 of the row being edited.
    addCommand(QStringLiteral("編集中&H"), s(u"○"), QKeySequence(Qt::CTRL | Qt::Key_1), InEdit,
               guarded([this] { setResult(true); }));
    addCommand(QStringLiteral("編集中&H"), s(u"×"), QKeySequence(Qt::CTRL | Qt::Key_2), InEdit,
               guarded([this] { setResult(false); }));

    // The edit panel: the values to be taken in, and beside them, shown only, the values as read
    // and whether each fits.
    int row = 0;
    addDisplayField(QStringLiteral("KNO"), QStringLiteral("KNO"), row, 0);
    addDisplayField(s(u"結果"), s(u"結果"), row, 1);
    addDisplayField(s(u"重複"), s(u"重複"), row, 2);
    addDisplayField(s(u"重複先"), s(u"重複先"), row, 3);
    ++row;
    formLayout()->addWidget(new QLabel(s(u"決定データ"), this), row, 1);
    formLayout()->addWidget(new QLabel(s(u"元データ"), this), row, 3);
    ++row;
    struct Entry {
        const char16_t *field, *caption;
        ImeMode ime;
    };
    const Entry entries[] = {{u"得意先名", u"得意先名", ImeMode::Hiragana}, {u"フリガナ", u"半角フリガナ", ImeMode::HalfKatakana},
                             {u"電話番号", u"電話番号", ImeMode::Off},      {u"郵便番号", u"郵便番号", ImeMode::Off},
                             {u"住所1", u"住所1", ImeMode::Hiragana},       {u"住所2", u"住所2", ImeMode::Hiragana},
                             {u"住所3", u"住所3", ImeMode::Hiragana}};
    // Each field X is edited in column 0 and also shown, read-only, as XL, XKC and XLC in columns
    // 1 to 3. フリガナ is captioned 半角フリガナ and is typed with the half-width katakana IME.
    for (const Entry &e : entries) {
        const QString f = s(e.field);
        addLineField(s(e.caption), f, e.ime, row, 0)->setMinimumWidth(220);
        addDisplayField(QString(), f + QStringLiteral("L"), row, 1)->setMinimumWidth(260);
        addDisplayField(QStringLiteral("KC"), f + QStringLiteral("KC"), row, 2)->setMaximumWidth(40);
        addDisplayField(QStringLiteral("LC"), f + QStringLiteral("LC"), row, 3)->setMaximumWidth(40);
        ++row;
    }
    addDisplayField(s(u"全住所"), s(u"全住所"), row, 0);
    addDisplayField(s(u"郵便番号補完"), s(u"郵便番号補完"), row, 2);
    formLayout()->setColumnStretch(1, 2);
    formLayout()->setColumnStretch(3, 3);

    // Views, counts, the import classification, the postal search, the stop button.
    auto *viewBox = new QGroupBox(s(u"表示切替"), this);
    auto *viewLayout = new QHBoxLayout(viewBox);
    viewGroup_ = new QButtonGroup(this);
    const char16_t *viewCaptions[] = {u"全表示", u"NGのみ表示", u"重複のみ表示"};
    // The button id is cast straight to View in the idClicked handler, so the order of the
    // captions must match the View values.
    for (int i = 0; i < 3; ++i) {
        views_[i] = new QRadioButton(s(viewCaptions[i]), viewBox);
        viewGroup_->addButton(views_[i], i);
        viewLayout->addWidget(views_[i]);
    }
    views_[AllRows]->setChecked(true);
    connect(viewGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { runGuardedVoid([this, id] { showView(View(id)); }); });
    // While a row is edited the view stays as it is.
    connect(this, &RecordScreen::modeChanged, this, [this](int mode) {
        for (QRadioButton *v : views_)
            v->setEnabled(mode == ModeBrowse);
    });
    counts_ = new QLabel(this);

    auto *classBox = new QGroupBox(s(u"取込時の分類"), this);
    classBox->setToolTip(s(u"中間ファイルから顧客マスターマスターに取込む時の分類コードの指定と解除"));
    auto *classLayout = new QHBoxLayout(classBox);
    class_ = new QLabel(classBox);
    classLayout->addWidget(class_);
    // classButtons_ holds "set" at index 0 and "clear" at index 1; the connections below and
    // controls() rely on those indexes.
    for (const char16_t *caption : {u"分類指定", u"分類解除"}) {
        QPushButton *b = plainButton(s(caption), classBox);
        classLayout->addWidget(b);
        classButtons_ << b;
    }
    connect(classButtons_.at(0), &QPushButton::clicked, this, guarded([this] { setImportClass(); }));
    connect(classButtons_.at(1), &QPushButton::clicked, this, guarded([this] { clearImportClass(); }));
    postal_ = plainButton(s(u"郵便検索"), this);
    connect(postal_, &QPushButton::clicked, this, guarded([this] { postalSearch(); }));
    // Hidden until ReadingState shows it. A click only sets stopRequested_, which the reading
    // callback checks.
    stop_ = plainButton(s(u"停止"), this);
    stop_->hide();
    connect(stop_, &QPushButton::clicked, this, [this] { requestStop(); });
    bar_ = new QProgressBar(this);
    bar_->setValue(0);

    auto *panel = new QHBoxLayout;
    panel->addWidget(viewBox);
    panel->addWidget(counts_);
    panel->addWidget(classBox);
    panel->addWidget(postal_);
    panel->addStretch();
    panel->addWidget(stop_);
    bodyLayout()->addLayout(panel);
    bodyLayout()->addWidget(bar_);
    addGrid(store::DatasetModel::namedColumns(
        {u"KNO", u"結果", u"重複", u"得意先名", u"フリガナ", u"電話番号", u"郵便番号", u"郵便番号補完", u"住所1", u"住所2", u"住所3", u"全住所"},
        {u"KNO"}));
    resize(1100, 720);
}

QList<QWidget *> TfImport::controls() const
{
    // These are the widgets ControlsDisabled switches off during reading and transfer; buttons and
    // menus that are not found are skipped. stop_ is left out so it stays usable while reading.
    QList<QWidget *> all{grid(), views_[0], views_[1], views_[2], postal_};
    all << classButtons_.at(0) << classButtons_.at(1);
    for (const char16_t *c : {u"CSVを中間ファイルへ取込", u"中間ファイルからマスターへ取込", u"修正", u"削除", u"閉じる"})
        if (QWidget *b = commandButton(s(c)))
            all << b;
    for (const char16_t *m : {u"ファイル&F", u"レコード&R"})
        if (QMenu *menu = this->menu(s(m)))
            all << menu;
    return all;
}

QList<QAction *> TfImport::commands() const
{
    // These are the actions disabled at the same time, looked up by caption; any caption without
    // an action is skipped.
    QList<QAction *> all;
    for (const char16_t *c : {u"中間ファイル初期化", u"CSVを中間ファイルへ取込", u"中間ファイルからマスターへ取込", u"修正", u"削除",
                              u"決定", u"ｷｬﾝｾﾙ", u"○", u"×", u"閉じる"})
        if (QAction *a = command(s(c)))
            all << a;
    return all;
}

void TfImport::openList()
{
    // Every opening starts with the full view, whatever view was chosen last time, and rereads the
    // classification shown.
    FillScreen(this);
    view_ = AllRows;
    views_[AllRows]->setChecked(true);
    reopen(false);
    refreshClass();
}

void TfImport::reopen(bool toLast)
{
    const QString sql = view_ == NotFitting ? kNgSql : view_ == Duplicates ? kDuplicateSql : kAllSql;
    OpenSql(query(), sql);
    // toLast is used after reading a CSV to move to the final row in kno order.
    if (toLast)
        query().last();
    refreshCounts();
}

void TfImport::refreshCounts()
{
    store::Database &db = store::Session::data();
    // The counts are always taken over the whole table, not over the current view.
    const int all = db.scalar(QStringLiteral("SELECT COUNT(*) AS 件数 FROM timport")).toInt();
    const int ng = db.scalar(QStringLiteral("SELECT COUNT(*) AS 件数 FROM timport WHERE 結果=?"), {s(u"×")}).toInt();
    const int dup = db.scalar(QStringLiteral("SELECT COUNT(*) AS 件数 FROM timport WHERE 重複=?"), {s(u"○")}).toInt();
    counts_->setText(QStringLiteral("全件数=%1\nNG件数=%2\n重複件数=%3").arg(GroupedCount(all), GroupedCount(ng), GroupedCount(dup)));
}

void TfImport::refreshClass()
{
    class_->setText(ImportClassText(ReadImportClass(store::Session::data())));
}

void TfImport::showView(View view)
{
    // Ignored outside browse mode. transferToMaster also calls this to return to the full view
    // before transferring.
    if (mode() != ModeBrowse)
        return;
    view_ = view;
    views_[view]->setChecked(true);
    reopen(false);
}

QString TfImport::deleteQuestion() const
{
    // const_cast is needed because query() is only available on a non-const screen.
    return QStringLiteral("%1 を削除します").arg(const_cast<TfImport *>(this)->query().field(s(u"得意先名")).asString());
}

void TfImport::beforePostRow()
{
    // A postal code the user typed over is his own, no longer one filled from the address.
    store::Dataset &q = query();
    // The stored row shows whether this edit changed 郵便番号. For example, if the stored code is
    // 100-0001 with the filled mark set and the user types 100-0002, the mark is set to null; an
    // unchanged code keeps it. Rows without the mark are left alone.
    if (q.field(s(u"郵便番号補完")).asString().isEmpty())
        return;
    const QString stored = store::Session::data()
                               .scalar(s(u"SELECT 郵便番号 FROM timport WHERE KNO=?"), {q.field(QStringLiteral("KNO")).value()})
                               .toString();
    if (q.field(s(u"郵便番号")).asString() != stored)
        q.field(s(u"郵便番号補完")).setValue(QVariant());
}

// 結果 and the number of rows can change on post or delete, so the counts are refreshed.
void TfImport::afterPosted() { refreshCounts(); }
void TfImport::afterDeleted() { refreshCounts(); }

void TfImport::setResult(bool fits)
{
    // Outside edit mode nothing happens. If storing the typed values fails, the mark is not set;
    // after setting it, load() refreshes the widgets from the row.
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    // What was typed so far goes into the row first, so that showing the mark keeps it.
    if (!binder().store())
        return;
    query().field(s(u"結果")).setString(fits ? s(u"○") : s(u"×"));
    binder().load();
}

void TfImport::requestStop() { stopRequested_ = true; }

void TfImport::keyPressEvent(QKeyEvent *event)
{
    if (reading_ && event->key() == Qt::Key_Escape) {
        requestStop();   // Escape while reading stops, it does not close
        return;
    }
    RecordScreen::keyPressEvent(event);
}

void TfImport::reject()
{
    // Closing the window while a file is read only asks for a stop, so the screen cannot close in
    // the middle of a read.
    if (reading_) {
        requestStop();
        return;
    }
    RecordScreen::reject();
}

void TfImport::clearTimport()
{
    if (!AskConfirm(s(u"中間ファイルを消去しますか?")))
        return;
    // The grid is closed before the delete and reopened after the pack, so it never shows rows
    // that were deleted. The delete is committed before PackTable runs.
    query().close();
    {
        store::Database &db = store::Session::data();
        store::Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM timport"));
        tx.commit();
    }
    PackTable(QStringLiteral("timport"), false, true);
    reopen(false);
    ShowInfo(QStringLiteral("OK"));
}

void TfImport::readCsv()
{
    // When chooseCsvFile is set, it supplies the path instead of the file dialog; an empty path
    // means cancelled.
    const QString path = chooseCsvFile ? chooseCsvFile()
                                       : QFileDialog::getOpenFileName(this, s(u"CSVを中間ファイルへ取込"), QString(),
                                                                      QStringLiteral("csv (*.csv);;* (*)"));
    if (path.isEmpty())
        return;
    CsvReadResult r;
    {
        // The inner block ends busy and state before any message is shown, so the controls come
        // back and the stop button hides first.
        ControlsDisabled busy(controls(), commands());
        ReadingState state(reading_, stopRequested_, stop_);
        view_ = AllRows;
        views_[AllRows]->setChecked(true);
        query().close();   // the grid waits until the reading ends
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        CsvReadOptions options;
        options.start = [this](int total) { ResetProgress(bar_, total); };
        // Events are processed at most about every 30 ms, or at once after a stop request, so the
        // stop button and Escape are noticed without slowing each line. On a stop request the flag
        // is cleared and the user is asked: confirming returns false and ends the reading, while
        // cancelling continues it.
        options.step = [this, &sinceEvents](int done) {
            if (afterLineRead)
                afterLineRead(done);
            if (sinceEvents.elapsed() >= 30 || stopRequested_) {
                bar_->setValue(done);
                QApplication::processEvents();
                sinceEvents.restart();
            }
            if (!stopRequested_)
                return true;
            stopRequested_ = false;
            return !AskConfirm(s(u"中止? ｷｬﾝｾﾙで再開"));
        };
        try {
            r = ReadCustomerCsv(store::Session::data(), path, options);
        } catch (...) {
            reopen(true);
            throw;
        }
        bar_->setValue(bar_->maximum());
        reopen(true);
    }
    if (!r.ok) {
        ShowInfo(r.error);
        return;
    }
    // At most 20 line numbers are listed, plus "…" when there are more; for example, 25 unclosed
    // lines give 20 numbers and the ellipsis.
    if (!r.unclosedLines.isEmpty()) {
        QStringList lines;
        for (int i = 0; i < r.unclosedLines.size() && i < 20; ++i)
            lines << QString::number(r.unclosedLines.at(i));
        if (r.unclosedLines.size() > 20)
            lines << QStringLiteral("…");
        ShowInfo(UnclosedQuoteMessage() + QStringLiteral("\r%1行目（NGとして読み込みました）").arg(lines.join(u',')));
    }
    // One summary collects the postal codes filled from addresses, the note on codes not filled,
    // and the number of possible duplicates.
    QString done = QStringLiteral("OK");
    if (!r.postalFilled.isEmpty())
        done += QStringLiteral("\r住所から郵便番号を補完: %1件（郵便番号補完が○の行）").arg(GroupedCount(int(r.postalFilled.size())));
    if (!r.postalNotFilled.isEmpty())
        done += u'\r' + r.postalNotFilled;
    if (r.duplicates > 0)
        done += QStringLiteral("\r既にある顧客と重複の可能性: %1件（重複のみ表示で確かめてください）").arg(GroupedCount(r.duplicates));
    ShowInfo(done);
}

void TfImport::transferToMaster()
{
    store::Database &db = store::Session::data();
    // The classification is read once, so the one named in the question is the one passed to the
    // transfer. Duplicate rows are only warned about; they are still transferred as new customers.
    const ImportClass cls = ReadImportClass(db);
    QString question = s(u"中間ファイルから顧客マスターへ取り込み\r") + ImportClassText(cls);
    const int dup = db.scalar(QStringLiteral("SELECT COUNT(*) FROM timport WHERE 重複=?"), {s(u"○")}).toInt();
    if (dup > 0)
        question += QStringLiteral("\r重複の可能性がある %1件も新しい顧客になります").arg(GroupedCount(dup));
    if (!AskConfirm(question))
        return;
    {
        ControlsDisabled busy(controls(), commands());
        showView(AllRows);
        TransferOptions options;
        options.classCode = cls.code;
        options.className = cls.name;
        options.start = [this](int total) { ResetProgress(bar_, total); };
        // Progress and events are handled every 200 rows. User input is excluded, so clicks cannot
        // reach the screen during the transfer.
        options.step = [this](int done) {
            if (done % 200 == 0) {
                bar_->setValue(done);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        };
        try {
            TransferTimportToCustomers(db, options);
        } catch (const store::CounterError &e) {
            ShowError(e.message() + QStringLiteral("\r何も取り込んでいません。"));
            return;
        }
    }
    ShowInfo(QStringLiteral("OK"));
    accept();
}

void TfImport::setImportClass()
{
    TfList &picker = TfList::instance();
    picker.PrepareList(*qryClass_, QStringLiteral("SELECT * FROM mbunrui ORDER BY 分類code"),
                       s(u"分類code指定(中間ファイルからマスターに取込時に有効)"));
    // A cancelled list, or an empty classification table, keeps the current setting.
    if (picker.ShowModal() != TfList::OK || qryClass_->isEmpty())
        return;
    const QString code = qryClass_->field(QStringLiteral("分類code")).asString();
    const QString name = qryClass_->field(s(u"分類名")).asString();
    // The settings keep the code in a narrower column than the classifications: a longer code
    // would be cut and give the customers another classification.
    const store::TableDef *system = store::findTable(QStringLiteral("system"));
    const store::ColumnDef *column = system ? system->column(store::col::system::importClassCode.name()) : nullptr;
    // The width is checked in sjis byte length, not in characters. If the column definition is not
    // found, no limit is checked.
    if (column && sjis::byteLength(code) > column->width) {
        ShowError(QStringLiteral("分類CODE「%1」は取込時の分類に指定できません（%2バイトまで）").arg(code).arg(column->width));
        return;
    }
    store::Database &db = store::Session::data();
    // Code and name are written in one transaction, so they always change together.
    store::Transaction tx(db);
    store::setSystemValue(db, store::col::system::importClassCode, code);
    store::setSystemValue(db, store::col::system::importClassName, name);
    tx.commit();
    refreshClass();
}

void TfImport::clearImportClass()
{
    if (!AskConfirm(s(u"分類の指定を解除します。")))
        return;
    store::Database &db = store::Session::data();
    store::Transaction tx(db);
    // Clearing writes empty strings to both settings rather than removing them.
    store::setSystemValue(db, store::col::system::importClassCode, QString());
    store::setSystemValue(db, store::col::system::importClassName, QString());
    tx.commit();
    refreshClass();
}

void TfImport::postalSearch()
{
    TfYubinFind &f = TfYubinFind::instance();
    // The finder is seeded with the current row's postal code, or with its 住所1 when the code is
    // empty. With no open or non-empty query, the finder keeps the values it had before.
    if (query().isOpen() && !query().isEmpty()) {
        f.FindYubinNo = query().field(s(u"郵便番号")).asString();
        if (f.FindYubinNo.isEmpty())
            f.FindAdrs = query().field(s(u"住所1")).asString();
    }
    f.exec();   // for looking up only: nothing is taken over
}

} // namespace minori
