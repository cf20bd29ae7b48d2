#include "tf_djuden.h"

#include "common/common_routines.h"
#include "common/counter_routines.h"
#include "common/input_date.h"
#include "common/lookup.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "common/tf_list.h"
#include "masters/tf_msyohin_find.h"
#include "masters/tf_mtokui.h"
#include "masters/tf_mtokui_find.h"
#include "masters/tf_mtokui_sel_main.h"
#include "slip_line_peek.h"
#include "slip_save.h"
#include "store/company_settings.h"
#include "store/counters.h"
#include "store/session.h"
#include "store/tables.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace minori {

using orders::SlipWork;

QString TfDJuden::RememberedSlipNo;

namespace {
QString s(const char16_t *t) { return QString::fromUtf16(t); }

const QString kSlipsSql = QStringLiteral("SELECT * FROM djuden ORDER BY 伝票No");
const QString kLinesSql = QStringLiteral("SELECT * FROM ijumei ORDER BY 行No");
const QString kOrdererSlipsSql = QStringLiteral("SELECT * FROM djuden WHERE 得意先CODE=? ORDER BY 伝票no");
const QString kTakeAwayMessage = QStringLiteral("「お持ち帰り」は修正できません");

// A prefix for LIKE that takes % and _ (and the escape itself) literally.
QString likePrefix(const QString &typed)
{
    QString t = typed;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return t + u'%';
}

// A field wide enough for its column: about one half-width character per Shift-JIS byte.
void sizeFor(QLineEdit *e, const QString &table, const QString &column)
{
    const store::TableDef *t = store::findTable(table);
    const store::ColumnDef *c = t ? t->column(column) : nullptr;
    const int bytes = c && c->type == store::ColType::Text ? c->width : 10;
    e->setMinimumWidth(qBound(36, e->fontMetrics().horizontalAdvance(QLatin1Char(u'0')) * (bytes + 1), 170));
}

QString text(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return {};
}

// A typed date: yyyy/mm/dd, yyyy-mm-dd or yyyymmdd.
QDate typedDate(const QString &t)
{
    QString d = t.trimmed();
    d.replace(u'-', u'/');
    QDate date = QDate::fromString(d, QStringLiteral("yyyy/M/d"));
    if (!date.isValid())
        date = QDate::fromString(d, QStringLiteral("yyyyMMdd"));
    return date;
}
} // namespace

// Enter, Down and Up along the fields of the slip (before the screens' general navigation).
class SlipKeyPath : public QObject {
public:
    explicit SlipKeyPath(TfDJuden *screen) : QObject(screen), screen_(screen) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // The key reaches the window before the field: act on the field that has the focus.
        QWidget *w = QApplication::focusWidget();
        if (!w || !screen_->path_.contains(w) || (watched != w && watched != static_cast<QObject *>(w->window()->windowHandle())))
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const int k = key->key();
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            if (QMenu *m = screen_->popups_.value(w)) {
                m->popup(w->mapToGlobal(QPoint(0, w->height())));
                return true;
            }
            return false;
        }
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Down && k != Qt::Key_Up)
            return false;
        screen_->moveAlongPath(w, k != Qt::Key_Up);
        return true;
    }

private:
    TfDJuden *screen_;
};

TfDJuden::TfDJuden(QWidget *parent)
    : RecordScreen(s(u"受注伝票"), kSlipsSql, parent), work_(store::Session::data())
{
    setObjectName(QStringLiteral("TfDJuden"));
    setOpensMaximized(true);
    qryIJumei_ = new store::Dataset(store::Session::data(), kLinesSql, this);
    qryIJumei_->setObjectName(QStringLiteral("qryIJumei"));
    qryOrdererSlips_ = new store::Dataset(store::Session::data(), this);
    qryOrdererSlips_->setObjectName(QStringLiteral("qryOrdererSlips"));
    qryScratch_ = new store::Dataset(store::Session::data(), this);
    lineBinder_ = new FieldBinder(qryIJumei_, this);
    addNavigator();
    buildHeader();
    buildLineArea();
    buildSide();
    buildCommands();
    buildPopups();
    connect(&query(), &store::Dataset::currentChanged, this, [this] { slipShown(); });
    connect(&query(), &store::Dataset::reset, this, [this] { slipShown(); });
    connect(qryIJumei_, &store::Dataset::currentChanged, this, [this] {
        if (refreshing_)
            return;
        const QString now = currentLineNo();
        if (upkeep_ && mode() != ModeBrowse && !shownLine_.isEmpty() && shownLine_ != now) {
            // Leaving a line: its amount and the totals.
            const int row = qryIJumei_->recNo() - 1;
            work_.RecalcLineAmount(shownLine_);
            shownLine_ = now;
            recalcTotals();
            reloadLines(row);
        }
        shownLine_ = currentLineNo();
        for (QWidget *w : std::as_const(lineFields_))
            setEnteredValue(w, text(w));
        refreshPeek();
    });
    connect(this, &RecordScreen::modeChanged, this, [this](int m) {
        for (auto it = browseOnly_.cbegin(); it != browseOnly_.cend(); ++it)
            for (QMenu *menu = it.key(); QAction *a : menu->actions())
                if (!it.value().contains(a) && a->property("blocked").toBool() == false)
                    a->setEnabled(m != ModeBrowse);
    });
    QApplication::instance()->installEventFilter(new SlipKeyPath(this));
    auto *hiddenKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), this);
    connect(hiddenKey, &QShortcut::activated, this, &TfDJuden::ShowHiddenFields);
}

TfDJuden::~TfDJuden() = default;

TfDJuden &TfDJuden::instance()
{
    static TfDJuden *screen = new TfDJuden;
    return *screen;
}

void TfDJuden::Run() { exec(); }

// ------------------------------------------------------------------ layout

QLineEdit *TfDJuden::headerField(const QString &caption, const QString &column, int row, int col, bool editable,
                                 bool shownOnly)
{
    QLineEdit *e;
    if (editable && !shownOnly) {
        e = addLineField(caption, column, ImeMode::Default, row, col);
    } else {
        e = new QLineEdit(this);
        e->setObjectName(column);
        placeField(caption, e, row, col);
        if (shownOnly && editable) {
            binder().bindShown(e, column);
            e->installEventFilter(this);
        } else {
            binder().bindShown(e, column);
            e->setReadOnly(true);
            e->setProperty("alwaysReadOnly", true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    fields_.insert(column, e);
    sizeFor(e, QStringLiteral("djuden"), column);
    return e;
}

void TfDJuden::buildHeader()
{
    headerField(s(u"伝票No"), s(u"伝票No"), 0, 0, false, false);
    QLineEdit *date = headerField(s(u"日付"), s(u"日付"), 0, 1, true, true);
    watchExit(date, [this, date](const QString &, const QString &after) { headerDateLeft(date, after); });
    for (const auto &[caption, column, col] : {std::tuple{s(u"入金"), s(u"入金"), 2}, std::tuple{s(u"振込印刷"), s(u"印刷"), 3},
                                               std::tuple{s(u"明細印刷"), s(u"明細印刷"), 4}}) {
        QLineEdit *e = headerField(caption, column, 0, col, false, false);
        e->setFocusPolicy(Qt::StrongFocus);    // read-only, but F4 opens its popup
        e->setMaximumWidth(48);
        e->installEventFilter(this);
    }
    QLineEdit *code = headerField(s(u"注文主CODE"), s(u"得意先CODE"), 1, 0, true, false);
    setImeMode(code, ImeMode::Off);
    watchExit(code, [this](const QString &, const QString &after) { ordererCodeLeft(after); });
    QLineEdit *phone = headerField(s(u"電話番号"), s(u"電話番号"), 1, 1, true, false);
    setImeMode(phone, ImeMode::Off);
    watchExit(phone, [this](const QString &, const QString &after) { ordererPhoneLeft(after); });
    QLineEdit *reading = headerField(s(u"フリガナ"), s(u"フリガナ"), 1, 2, true, false);
    setImeMode(reading, ImeMode::HalfKatakana);
    watchExit(reading, [this](const QString &, const QString &after) { ordererReadingLeft(after); });
    QLineEdit *memo = headerField(s(u"メモ"), s(u"メモ"), 1, 3, true, false);
    setImeMode(memo, ImeMode::Hiragana);
    headerField(s(u"注文主名"), s(u"得意先名"), 2, 0, false, false);
    headerField(s(u"郵便番号"), s(u"郵便番号"), 2, 1, false, false);
    headerField(s(u"住所1"), s(u"住所1"), 2, 2, false, false);
    headerField(s(u"住所2"), s(u"住所2"), 2, 3, false, false);
    headerField(s(u"住所3"), s(u"住所3"), 2, 4, false, false);
    headerField(s(u"入金種別"), s(u"入金種別code"), 3, 0, false, false);
    headerField(s(u"種別名"), s(u"入金種別名"), 3, 1, false, false);
    headerField(s(u"入金日"), s(u"入金日"), 3, 2, false, false);
    QLineEdit *key = headerField(s(u"電話番号F"), s(u"電話番号F"), 3, 3, false, false);
    hidden_ << key;
    if (QWidget *l = formLayout()->itemAtPosition(3, 6) ? formLayout()->itemAtPosition(3, 6)->widget() : nullptr)
        hidden_ << l;
    for (QWidget *w : std::as_const(hidden_))
        w->hide();
}

QLineEdit *TfDJuden::lineField(const QString &caption, const QString &column, int row, int col, bool editable)
{
    auto *box = static_cast<QGroupBox *>(formLayout()->parentWidget()->findChild<QGroupBox *>(QStringLiteral("lineArea")));
    auto *grid = static_cast<QGridLayout *>(box->layout());
    auto *e = new QLineEdit(box);
    e->setObjectName(QStringLiteral("line_") + column);
    auto *l = new QLabel(caption, box);
    l->setBuddy(e);
    grid->addWidget(l, row, col * 2);
    grid->addWidget(e, row, col * 2 + 1);
    lineBinder_->bindShown(e, column);
    if (!editable) {
        e->setReadOnly(true);
        e->setProperty("alwaysReadOnly", true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    e->installEventFilter(this);
    lineFields_.insert(column, e);
    sizeFor(e, QStringLiteral("ijumei"), column);
    e->setProperty("lineLabel", QVariant::fromValue<QObject *>(l));
    return e;
}

void TfDJuden::buildLineArea()
{
    // Three lines in sight: the line being edited in its panel, the lines beside it above and
    // below, read-only; a click on one of them moves there.
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    peekBefore_ = new SlipLinePeek(area);
    peekAfter_ = new SlipLinePeek(area);
    auto *box = new QGroupBox(s(u"明細"), area);
    box->setObjectName(QStringLiteral("lineArea"));
    box->setLayout(new QGridLayout);
    column->addWidget(peekBefore_);
    column->addWidget(box);
    column->addWidget(peekAfter_);
    formLayout()->addWidget(area, 4, 0, 1, 10);
    for (SlipLinePeek *peek : {peekBefore_, peekAfter_})
        connect(peek, &SlipLinePeek::lineClicked, this,
                [this](const QString &no) { GoToLine(work_.lineNumbers().indexOf(no)); });

    QLineEdit *no = lineField(s(u"行No"), s(u"行No"), 0, 0, false);
    no->setFocusPolicy(Qt::ClickFocus);
    no->setMaximumWidth(40);
    QLineEdit *senderCode = lineField(s(u"送元CODE"), s(u"送元CODE"), 0, 1, true);
    setImeMode(senderCode, ImeMode::Off);
    watchExit(senderCode, [this](const QString &, const QString &a) { lineCodeLeft(true, a); });
    lineField(s(u"送元名"), s(u"送元名"), 0, 2, false);
    QLineEdit *senderPhone = lineField(s(u"送元電話"), s(u"送元電話"), 0, 3, true);
    setImeMode(senderPhone, ImeMode::Off);
    watchExit(senderPhone, [this](const QString &, const QString &a) { linePhoneLeft(true, a); });
    hidden_ << lineField(s(u"送元電話F"), s(u"送元電話F"), 0, 4, false);

    QLineEdit *recipientCode = lineField(s(u"送先CODE"), s(u"送先CODE"), 1, 1, true);
    setImeMode(recipientCode, ImeMode::Off);
    watchExit(recipientCode, [this](const QString &, const QString &a) { lineCodeLeft(false, a); });
    lineField(s(u"発送先名"), s(u"発送先名"), 1, 2, false);
    QLineEdit *recipientPhone = lineField(s(u"送先電話"), s(u"送先電話"), 1, 3, true);
    setImeMode(recipientPhone, ImeMode::Off);
    watchExit(recipientPhone, [this](const QString &, const QString &a) { linePhoneLeft(false, a); });
    hidden_ << lineField(s(u"送先電話F"), s(u"送先電話F"), 1, 4, false);
    hidden_ << lineField(s(u"送先郵便番号"), s(u"送先郵便番号"), 1, 5, false);

    QLineEdit *product = lineField(s(u"品番"), s(u"品番"), 2, 0, true);
    setImeMode(product, ImeMode::Off);
    watchExit(product, [this](const QString &, const QString &a) { productLeft(a); });
    QLineEdit *name = lineField(s(u"品名"), s(u"品名"), 2, 1, true);
    setImeMode(name, ImeMode::Hiragana);
    watchExit(name, [this](const QString &, const QString &a) { lineTextLeft(s(u"品名"), a); });
    lineField(s(u"仕様"), s(u"仕様"), 2, 2, false);
    struct Num {
        const char16_t *caption, *column;
        int row, col;
    };
    for (const Num &n : {Num{u"数量", u"数量", 2, 3}, Num{u"単価", u"単価", 2, 4}, Num{u"印刷枚数", u"印刷枚数", 3, 3},
                         Num{u"送料", u"送料", 3, 4}}) {
        QLineEdit *e = lineField(s(n.caption), s(n.column), n.row, n.col, true);
        setImeMode(e, ImeMode::Off);
        e->setAlignment(Qt::AlignRight);
        const QString column = s(n.column), caption = s(n.caption);
        watchExit(e, [this, e, column, caption](const QString &, const QString &a) { lineNumberLeft(e, column, caption, a); });
    }
    lineField(s(u"金額"), s(u"金額"), 2, 5, false)->setAlignment(Qt::AlignRight);
    QLineEdit *planned = lineField(s(u"発送予定日"), s(u"発送予定日"), 3, 1, true);
    setImeMode(planned, ImeMode::Off);
    watchExit(planned, [this, planned](const QString &, const QString &a) { lineDateLeft(planned, a); });
    QLineEdit *mark = lineField(s(u"送状 印刷"), s(u"印刷"), 3, 2, false);
    mark->setFocusPolicy(Qt::ClickFocus);
    mark->setMaximumWidth(48);
    for (QWidget *w : hidden_)
        if (auto *l = qobject_cast<QLabel *>(w->property("lineLabel").value<QObject *>()))
            l->hide(), w->hide();

    // Totals row.
    auto *totals = new QGroupBox(this);
    auto *tl = new QGridLayout(totals);
    formLayout()->addWidget(totals, 5, 0, 1, 10);
    int c = 0;
    for (const auto &[caption, column, editable] :
         {std::tuple{s(u"本体"), s(u"本体価格"), false}, std::tuple{s(u"消費税"), s(u"消費税"), false},
          std::tuple{s(u"送料"), s(u"送料"), false}, std::tuple{s(u"小計"), s(u"合計金額"), false},
          std::tuple{s(u"値引"), s(u"値引金額"), true}, std::tuple{s(u"内金"), s(u"内金"), true},
          std::tuple{s(u"請求"), s(u"請求金額"), false}, std::tuple{s(u"消費税率"), s(u"消費税率"), true}}) {
        auto *e = new QLineEdit(totals);
        e->setObjectName(QStringLiteral("total_") + column);
        e->setAlignment(Qt::AlignRight);
        auto *l = new QLabel(caption, totals);
        l->setBuddy(e);
        tl->addWidget(l, 0, c);
        tl->addWidget(e, 1, c++);
        binder().bindShown(e, column);
        if (editable) {
            setImeMode(e, ImeMode::Off);
            e->installEventFilter(this);
            watchExit(e, [this, e, column, caption](const QString &, const QString &a) {
                headerNumberLeft(e, column, caption, a);
            });
        } else {
            e->setReadOnly(true);
            e->setProperty("alwaysReadOnly", true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        totals_.insert(column, e);
    }

    path_ = {fields_.value(s(u"得意先CODE")), fields_.value(s(u"電話番号")), fields_.value(s(u"フリガナ")),
             fields_.value(s(u"入金")), fields_.value(s(u"メモ"))};
    for (const char16_t *c2 : {u"送元CODE", u"送元電話", u"送先CODE", u"送先電話", u"品番", u"品名", u"数量", u"単価",
                               u"印刷枚数", u"送料", u"発送予定日"})
        path_ << lineFields_.value(s(c2));
    for (int i = 0; i + 1 < path_.size(); ++i)
        setTabOrder(path_[i], path_[i + 1]);
}

void TfDJuden::buildSide()
{
    auto *side = new QWidget(this);
    auto *v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 0);
    lineGrid_ = new DataGrid(qryIJumei_, side);
    lineGrid_->setObjectName(QStringLiteral("lineGrid"));
    lineGrid_->setColumns({{s(u"行No"), s(u"行No"), 3}, {s(u"印刷"), s(u"印刷"), 2}, {s(u"発送先名"), s(u"発送先名"), 14},
                           {s(u"品名"), s(u"品名"), 12}, {s(u"数量"), s(u"数量"), 4}, {s(u"金額"), s(u"金額"), 8},
                           {s(u"住所1"), s(u"住所1"), 14}, {s(u"住所2"), s(u"住所2"), 12}, {s(u"住所3"), s(u"住所3"), 10},
                           {s(u"送先電話"), s(u"送先電話"), 12}});
    v->addWidget(lineGrid_, 2);
    ordererGrid_ = new DataGrid(qryOrdererSlips_, side);
    ordererGrid_->setObjectName(QStringLiteral("ordererSlipsGrid"));
    ordererGrid_->setToolTip(s(u"注文主の過去の伝票を表示　ダブルクリックで指定の伝票へ移動"));
    ordererGrid_->setColumns({{s(u"伝票No"), s(u"伝票No"), 8}, {s(u"日付"), s(u"日付"), 10}, {s(u"請求金額"), s(u"請求金額"), 8},
                              {s(u"入金"), s(u"入金"), 2}, {s(u"入金日"), s(u"入金日"), 10},
                              {s(u"入金種別code"), s(u"入金種別code"), 3}, {s(u"入金種別名"), s(u"入金種別名"), 8},
                              {s(u"印刷"), s(u"印刷"), 2}, {s(u"明細印刷"), s(u"明細印刷"), 2},
                              {s(u"送状印刷"), s(u"送状印刷"), 2}, {s(u"請求日"), s(u"請求日"), 10}, {s(u"メモ"), s(u"メモ"), 12}});
    connect(ordererGrid_, &DataGrid::activatedRow, this, [this] {
        if (qryOrdererSlips_->isOpen() && !qryOrdererSlips_->isEmpty())
            JumpToSlip(qryOrdererSlips_->field(s(u"伝票No")).asString());
    });
    v->addWidget(ordererGrid_, 2);
    v->addWidget(new QLabel(s(u"顧客マスター　メモ欄"), side));
    ordererMemo_ = new QPlainTextEdit(side);
    ordererMemo_->setObjectName(QStringLiteral("ordererMemo"));
    ordererMemo_->setReadOnly(true);
    ordererMemo_->setFocusPolicy(Qt::NoFocus);
    v->addWidget(ordererMemo_, 1);
    side->setMinimumWidth(400);
    formLayout()->addWidget(side, 0, 10, 7, 1);
    formLayout()->setColumnStretch(10, 1);
    formLayout()->setRowStretch(6, 1);    // the header, lines and totals keep their height
}

void TfDJuden::buildCommands()
{
    const QString rec = s(u"レコード&R");
    const QString editing = s(u"編集中&H");
    const QString print = s(u"印刷&P");
    command(s(u"削除"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addCommand(rec, s(u"新規2"), QKeySequence(Qt::CTRL | Qt::Key_2), InBrowse, [this] { NewForShownOrderer(); })
        ->setToolTip(s(u"現在表示中の注文主で新規伝票を作成します。"));
    addCommand(rec, s(u"複写"), QKeySequence(), InBrowse, [this] {
        if (!query().isEmpty())
            CopySlip(header(s(u"伝票No")));
    });
    addCommand(editing, s(u"並替"), QKeySequence(), InEdit, [this] { SortLines(); });
    addCommand(editing, s(u"履歴"), QKeySequence(), InEdit, [this] { CopyFromHistory(); });
    addCommand(rec, s(u"一覧"), QKeySequence(), Always, [this] { ShowLineList(); });
    // The printing and contact commands come with their screens; until then they stand
    // disabled where they belong.
    for (const char16_t *c : {u"送り状の印刷", u"振込用紙の印刷", u"お買上明細の印刷", u"宅急便代引（コレクト）の印刷",
                              u"ペリカン便代引の印刷", u"確認リストの印刷", u"印刷待ち伝票の確認", u"通信文設定"}) {
        addCommand(print, s(c), QKeySequence(), InBrowse, [] {}, false);
        setCommandBlocked(s(c), true);
    }
    for (const char16_t *c : {u"全印刷", u"印刷待"}) {
        addCommand(print, s(c), QKeySequence(), InBrowse, [] {});
        setCommandBlocked(s(c), true);
    }
    const QList<QPair<QString, void (TfDJuden::*)()>> ready{{s(u"送り状の印刷"), &TfDJuden::PrintSlipLabels},
                                                           {s(u"印刷待ち伝票の確認"), &TfDJuden::ShowPrintWaiting},
                                                           {s(u"印刷待"), &TfDJuden::ShowPrintWaiting},
                                                           {s(u"確認リストの印刷"), &TfDJuden::PrintCheckList},
                                                           {s(u"振込用紙の印刷"), &TfDJuden::PrintTransferForm},
                                                           {s(u"通信文設定"), &TfDJuden::EditMessageTexts},
                                                           {s(u"お買上明細の印刷"), &TfDJuden::PrintStatement}};
    connect(command(s(u"宅急便代引（コレクト）の印刷")), &QAction::triggered, this, [this] { PrintCodLabel(false); });
    connect(command(s(u"ペリカン便代引の印刷")), &QAction::triggered, this, [this] { PrintCodLabel(true); });
    setCommandBlocked(s(u"宅急便代引（コレクト）の印刷"), false);
    setCommandBlocked(s(u"ペリカン便代引の印刷"), false);
    for (const auto &[caption, handler] : ready) {
        setCommandBlocked(caption, false);
        connect(command(caption), &QAction::triggered, this, handler);
    }
    addCommand(s(u"連絡"), s(u"メール作成"), QKeySequence(), Always, [] {}, false);
    addCommand(s(u"連絡"), s(u"Skypeで電話"), QKeySequence(), InBrowse, [] {}, false);
    setCommandBlocked(s(u"メール作成"), true);
    setCommandBlocked(s(u"Skypeで電話"), true);
}

QMenu *TfDJuden::popup(QWidget *w, const QList<QPair<QString, std::function<void()>>> &items, const QList<int> &browseOnly)
{
    auto *m = new QMenu(this);
    m->setObjectName(QStringLiteral("popup_") + w->objectName());
    QList<QAction *> browse;
    for (int i = 0; i < items.size(); ++i) {
        QAction *a = m->addAction(items[i].first);
        if (items[i].second) {
            auto f = items[i].second;
            connect(a, &QAction::triggered, this, [f] { f(); });
        } else {
            a->setEnabled(false);              // printing and contact: with their screens
            a->setProperty("blocked", true);
        }
        if (browseOnly.contains(i))
            browse << a;
    }
    popups_.insert(w, m);
    browseOnly_.insert(m, browse);
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this, [m, w](const QPoint &p) { m->popup(w->mapToGlobal(p)); });
    for (QAction *a : m->actions())
        if (!browse.contains(a) && !a->property("blocked").toBool())
            a->setEnabled(mode() != ModeBrowse);
    return m;
}

void TfDJuden::buildPopups()
{
    using Item = QPair<QString, std::function<void()>>;
    popup(fields_.value(s(u"得意先CODE")),
          {Item{s(u"注文主　検索"), [this] { OrdererSearch(); }}, Item{s(u"注文主　新規"), [this] { OrdererNew(); }},
           Item{s(u"注文主　修正"), [this] { OrdererEdit(); }}, Item{s(u"注文主　複写"), [this] { OrdererCopy(); }},
           Item{s(u"注文主　宛名ラベル印刷"), nullptr}, Item{s(u"注文主　葉書宛名印刷"), nullptr},
           Item{s(u"注文主　Skypeで電話"), nullptr}});
    popup(fields_.value(s(u"入金")), {Item{s(u"入金/取消"), [this] { PaymentMark(); }}});
    popup(fields_.value(s(u"印刷")), {Item{s(u"振込用紙印刷済/取消"), [this] { ToggleTransferPrinted(); }}});
    popup(fields_.value(s(u"明細印刷")), {Item{s(u"明細印刷済/取消"), [this] { ToggleStatementPrinted(); }}});
    popup(totals_.value(s(u"値引金額")),
          {Item{s(u"100未満値引"), [this] { Discount(100); }}, Item{s(u"500未満値引"), [this] { Discount(500); }},
           Item{s(u"1000未満値引"), [this] { Discount(1000); }}, Item{s(u"値引なし"), [this] { Discount(0); }}});
    popup(lineFields_.value(s(u"行No")), {Item{s(u"明細行追加"), [this] { AppendLineCommand(); }},
                                          Item{s(u"明細行挿入"), [this] { InsertLineCommand(); }},
                                          Item{s(u"明細行削除"), [this] { DeleteLineCommand(); }}});
    popup(lineFields_.value(s(u"送元CODE")),
          {Item{s(u"送元　検索"), [this] { SenderSearch(); }}, Item{s(u"送元　履歴"), [this] { SenderHistory(); }},
           Item{s(u"送元　新規"), [this] { SenderNew(); }}, Item{s(u"送元　修正"), [this] { SenderEdit(); }},
           Item{s(u"送元　複写"), [this] { SenderCopy(); }}, Item{s(u"送元　宛名ラベル印刷"), nullptr},
           Item{s(u"送元　葉書宛名印刷"), nullptr}, Item{s(u"送元　Skypで電話"), nullptr}});
    popup(lineFields_.value(s(u"送先CODE")),
          {Item{s(u"送先　検索"), [this] { RecipientSearch(); }}, Item{s(u"送先　履歴"), [this] { RecipientHistory(); }},
           Item{s(u"送先　新規"), [this] { RecipientNew(); }}, Item{s(u"送先　修正"), [this] { RecipientEdit(); }},
           Item{s(u"送先　複写"), [this] { RecipientCopy(); }}, Item{s(u"お持ち帰り"), [this] { RecipientTakeAway(); }},
           Item{s(u"送先　宛名ラベル印刷"), nullptr}, Item{s(u"送先　葉書宛名印刷"), nullptr},
           Item{s(u"送先　Skypで電話"), nullptr}});
    popup(lineFields_.value(s(u"品番")),
          {Item{s(u"商品 検索"), [this] { ProductSearch(); }}, Item{s(u"商品 履歴"), [this] { ProductHistory(); }}});
    popup(lineFields_.value(s(u"印刷")),
          {Item{s(u"送り状 印刷 待"), [this] { LabelMark(int(SlipWork::LabelMark::Waiting)); }},
           Item{s(u"送り状 印刷 済"), [this] { LabelMark(int(SlipWork::LabelMark::Printed)); }},
           Item{s(u"送り状 印刷 しない"), [this] { LabelMark(int(SlipWork::LabelMark::NotNeeded)); }},
           Item{s(u"送り状　今すぐ印刷"), [this] { PrintLineLabelNow(); }},
           Item{s(u"ペリカン便代引印刷"), [this] {
                    if (mode() == ModeBrowse)
                        PrintCodLabel(true);
                }},
           Item{s(u"宅急便代引（コレクト）印刷"), [this] { PrintCodLabel(false); }}},
          {3, 4, 5});
    popup(lineFields_.value(s(u"発送予定日")), {Item{s(u"カレンダーで入力"), [this] { PlannedDateCalendar(); }}});
    // F4 on the fields outside the keyboard path (marks, line number, discount).
    for (QWidget *w : popups_.keys())
        if (!path_.contains(w))
            w->installEventFilter(this);
}

QWidget *TfDJuden::field(const QString &name) const
{
    if (QWidget *w = lineFields_.value(name))
        return w;
    if (QWidget *w = fields_.value(name))
        return w;
    return totals_.value(name);
}

QWidget *TfDJuden::totalsField(const QString &name) const { return totals_.value(name); }

// ------------------------------------------------------------------ moving between slips

void TfDJuden::showEvent(QShowEvent *event)
{
    RecordScreen::showEvent(event);
    if (!event->spontaneous())
        FillScreen(this);
}

void TfDJuden::openList()
{
    suspended_ = true;
    query().close();
    query().open();
    suspended_ = false;
    const int request = OpenRequest;
    OpenRequest = OpenNormal;
    if (request == OpenNewForCustomer) {
        NewSlipForCustomer(RequestCode);
    } else if (request == OpenCopySlip) {
        CopySlip(RequestSlipNo);
    } else {
        suspended_ = true;
        if (RememberedSlipNo.isEmpty() || !query().locateExact(s(u"伝票No"), RememberedSlipNo))
            query().last();
        suspended_ = false;
        slipShown();
    }
}

void TfDJuden::slipShown()
{
    if (suspended_ || mode() != ModeBrowse || !query().isOpen() || query().isEditing())
        return;
    upkeep_ = false;
    if (query().isEmpty())
        work_.ClearLines();
    else
        work_.LoadLines(header(s(u"伝票No")));
    reloadLines(0);
    showOrdererSlips();
    showOrdererMemo();
}

void TfDJuden::reloadLines(int keepRow)
{
    refreshing_ = true;
    const int row = keepRow >= 0 ? keepRow : qryIJumei_->recNo() - 1;
    // One redraw of the line fields and grid for the whole reopening.
    qryIJumei_->disableControls();
    qryIJumei_->close();
    qryIJumei_->open();
    const int count = qryIJumei_->recordCount();
    if (count > 0)
        qryIJumei_->setRecNo(qBound(1, row + 1, count));
    qryIJumei_->enableControls();
    refreshing_ = false;
    shownLine_ = currentLineNo();
    for (QWidget *w : std::as_const(lineFields_))
        setEnteredValue(w, text(w));
    refreshPeek();
}

void TfDJuden::refreshPeek()
{
    const SlipLinePeek::Window w = SlipLinePeek::windowAround(work_.lineNumbers(), currentLineNo());
    auto rows = [this](const QStringList &nos) {
        QList<QVariantMap> out;
        for (const QString &no : nos)
            out << work_.line(no);
        return out;
    };
    peekBefore_->showLines(rows(w.before));
    peekAfter_->showLines(rows(w.after));
}

void TfDJuden::showOrdererSlips()
{
    const QString code = header(s(u"得意先CODE"));
    if (code.isEmpty()) {
        qryOrdererSlips_->close();
        return;
    }
    qryOrdererSlips_->disableControls();
    qryOrdererSlips_->open(kOrdererSlipsSql, {code});
    const QString no = header(s(u"伝票No"));
    if (no.isEmpty() || !qryOrdererSlips_->locateExact(s(u"伝票No"), no))
        qryOrdererSlips_->last();
    qryOrdererSlips_->enableControls();
}

void TfDJuden::showOrdererMemo()
{
    const QString code = header(s(u"得意先CODE"));
    const auto c = orders::readCustomer(work_.db(), code);
    ordererMemo_->setPlainText(c ? c->value(s(u"メモ")).toString() : QString());
}

QString TfDJuden::currentLineNo()
{
    if (!qryIJumei_->isOpen() || qryIJumei_->isEmpty())
        return {};
    return qryIJumei_->field(s(u"行No")).asString();
}

QString TfDJuden::header(const QString &column)
{
    if (!query().isOpen() || (query().isEmpty() && !query().isEditing()))
        return {};
    return query().field(column).asString();
}

void TfDJuden::setHeader(const QString &column, const QVariant &value) { query().field(column).setValue(value); }

QVariantMap TfDJuden::scratchRow()
{
    QVariantMap m;
    for (const QString &n : qryScratch_->fieldNames())
        m.insert(n, qryScratch_->field(n).value());
    return m;
}

// ------------------------------------------------------------------ commands

void TfDJuden::doNew()
{
    if (mode() != ModeBrowse)
        return;
    RecordScreen::doNew();
    upkeep_ = true;
    fields_.value(s(u"得意先CODE"))->setFocus(Qt::OtherFocusReason);
}

void TfDJuden::afterAppend()
{
    try {
        setHeader(s(u"伝票No"), CounterPeek(QStringLiteral("DJUDEN")));
    } catch (const std::exception &e) {
        ShowException(e);
    }
    setHeader(s(u"日付"), QDate::currentDate());
    work_.ClearLines();
    reloadLines(0);
    setHeader(s(u"消費税率"), store::systemValue(work_.db(), s(u"消費税率")));
    qryOrdererSlips_->close();
    ordererMemo_->clear();
}

void TfDJuden::NewForShownOrderer()
{
    if (mode() != ModeBrowse)
        return;
    NewSlipForCustomer(header(s(u"得意先CODE")));
}

void TfDJuden::NewSlipForCustomer(const QString &code)
{
    doNew();
    if (mode() != ModeNew)
        return;
    setHeader(s(u"得意先CODE"), code);
    ordererCodeLeft(code);
    showOrdererMemo();
    fields_.value(s(u"メモ"))->setFocus(Qt::OtherFocusReason);
}

void TfDJuden::CopySlip(const QString &slipNo)
{
    store::Statement st = work_.db().prepare(QStringLiteral("SELECT 得意先CODE, メモ, 値引金額 FROM djuden WHERE 伝票no=?"));
    st.bind(0, slipNo);
    const bool found = st.step();
    const QString code = found ? st.value(0).toString() : QString();
    const QVariant memo = found ? st.value(1) : QVariant(), discount = found ? st.value(2) : QVariant();
    doNew();
    if (mode() != ModeNew)
        return;
    if (found) {
        setHeader(s(u"得意先CODE"), code);
        setHeader(s(u"メモ"), memo);
        setHeader(s(u"値引金額"), discount);
        ordererCodeLeft(code);
        showOrdererMemo();
        upkeep_ = false;
        work_.CopyLinesFrom(slipNo);
        upkeep_ = true;
        reloadLines(0);
    }
    recalcTotals();
    fields_.value(s(u"電話番号"))->setFocus(Qt::OtherFocusReason);
}

void TfDJuden::doEdit()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    RecordScreen::doEdit();
    if (mode() != ModeEdit)
        return;
    upkeep_ = true;
    fields_.value(s(u"得意先CODE"))->setFocus(Qt::OtherFocusReason);
    if (query().field(s(u"消費税率")).isNull()) {
        const QVariant rate = store::systemValue(work_.db(), s(u"消費税率"));
        if (AskConfirm(s(u"この伝票は消費税率がセットされていません。\r消費税率をセットしますか"))) {
            setHeader(s(u"消費税率"), rate);
            recalcTotals();
        }
    }
}

void TfDJuden::doDelete()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    if (!AskConfirm(s(u"★☆★この受注伝票を削除★☆★")))
        return;
    const int row = query().recNo();
    try {
        orders::DeleteSlip(work_.db(), header(s(u"伝票No")));
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    suspended_ = true;
    query().close();
    query().open();
    if (!query().isEmpty())
        query().setRecNo(qMin(row, query().recordCount()));
    suspended_ = false;
    slipShown();
}

void TfDJuden::doCancel()
{
    if (mode() == ModeBrowse)
        return;
    closeLineList();
    upkeep_ = false;
    suspended_ = true;
    RecordScreen::doCancel();
    suspended_ = false;
    slipShown();
}

void TfDJuden::beforePostRow()
{
    closeLineList();
    upkeep_ = false;
    const QString line = currentLineNo();
    if (!line.isEmpty() && !work_.RecalcLineAmount(line)) {
        ShowError(s(u"金額が大きすぎます。単価と数量を確かめてください。"));
        upkeep_ = true;
        throw store::Abort();
    }
    if (!recalcTotals()) {    // a sum that does not fit: told already, nothing is stored
        upkeep_ = true;
        throw store::Abort();
    }
}

void TfDJuden::postRow()
{
    QVariantMap values;
    store::Dataset &q = query();
    for (int i = 0; i < q.fieldCount(); ++i) {
        store::Field &f = q.field(i);
        values.insert(f.name(), f.toStorage(f.value()));
    }
    values.insert(s(u"選択"), QString());
    const bool isNew = mode() == ModeNew;
    try {
        savedNo_ = orders::SaveSlip(work_.db(), values, isNew).slipNo;
    } catch (const orders::SaveRefused &e) {
        upkeep_ = true;
        ShowError(e.message());
        throw store::Abort();
    } catch (const store::CounterError &e) {
        upkeep_ = true;
        ShowError(e.message());
        throw store::Abort();
    } catch (...) {
        upkeep_ = true;
        reloadLines();
        throw;
    }
    suspended_ = true;
    q.cancel();
    suspended_ = false;
}

void TfDJuden::afterPosted()
{
    suspended_ = true;
    query().close();
    query().open();
    query().locateExact(s(u"伝票No"), savedNo_);
    suspended_ = false;
    slipShown();
}

void TfDJuden::done(int result)
{
    if (query().isOpen() && !query().isEmpty() && !query().isEditing())
        RememberedSlipNo = header(s(u"伝票No"));
    else if (query().isEditing() && mode() == ModeEdit)
        RememberedSlipNo = header(s(u"伝票No"));
    closeLineList();
    suspended_ = true;
    upkeep_ = false;
    if (query().isEditing())
        query().cancel();
    setMode(ModeBrowse);
    qryIJumei_->close();
    qryOrdererSlips_->close();
    qryScratch_->close();
    OpenRequest = OpenNormal;
    suspended_ = false;
    RecordScreen::done(result);
}

void TfDJuden::JumpToSlip(const QString &slipNo)
{
    if (slipNo == header(s(u"伝票No")) && mode() != ModeNew) {
        ShowInfo(s(u"現在表示中の伝票です。"));
        return;
    }
    if (mode() == ModeBrowse) {
        if (!AskConfirm(s(u"指定の伝票へ移動します")))
            return;
    } else {
        if (!AskConfirm(s(u"指定の伝票へ移動します\r編集中のデータはキャンセルされます")))
            return;
        doCancel();
    }
    query().locateExact(s(u"伝票No"), slipNo);
}

// ------------------------------------------------------------------ orderer

void TfDJuden::setOrderer(const QVariantMap &c)
{
    for (const char16_t *col : {u"得意先CODE", u"電話番号", u"電話番号F", u"得意先名", u"フリガナ", u"郵便番号", u"住所1",
                                u"住所2", u"住所3"})
        setHeader(s(col), c.value(s(col)));
    rememberOrdererFields();
    showOrdererSlips();
}

void TfDJuden::clearOrderer()
{
    for (const char16_t *col : {u"得意先CODE", u"電話番号", u"電話番号F", u"得意先名", u"フリガナ", u"郵便番号", u"住所1",
                                u"住所2", u"住所3"})
        setHeader(s(col), QString());
    rememberOrdererFields();
    qryOrdererSlips_->close();
}

// The program filled the orderer's fields: what they show now is what leaving them compares
// against (the focus may come back to them only when the window is active again).
void TfDJuden::rememberOrdererFields()
{
    for (const char16_t *col : {u"得意先CODE", u"電話番号", u"フリガナ"})
        setEnteredValue(fields_.value(s(col)), text(fields_.value(s(col))));
}

void TfDJuden::ordererCodeLeft(const QString &typed)
{
    if (typed.trimmed().isEmpty()) {
        clearOrderer();
        return;
    }
    const QString code = CounterFormat(QStringLiteral("MTOKUI"), typed.trimmed());
    if (const auto c = orders::readCustomer(work_.db(), code)) {
        setOrderer(*c);
    } else {
        clearOrderer();
        setHeader(s(u"得意先CODE"), typed);
        rememberOrdererFields();
    }
    showOrdererMemo();
}

void TfDJuden::ordererPhoneLeft(const QString &typed)
{
    clearOrderer();
    setHeader(s(u"電話番号"), typed);
    rememberOrdererFields();
    if (typed.trimmed().isEmpty())
        return;
    const QString code = TfMTokuiSelMain::instance().Run(typed);
    if (const auto c = code.isEmpty() ? std::nullopt : orders::readCustomer(work_.db(), code))
        setOrderer(*c);
    showOrdererMemo();
}

void TfDJuden::ordererReadingLeft(const QString &typed)
{
    const LookupResult r = LookupOne(*qryScratch_, QStringLiteral("SELECT * FROM mtokui WHERE フリガナ LIKE ? ESCAPE '\\' "
                                                                  "ORDER BY フリガナ"),
                                     {likePrefix(typed)}, s(u"注文主検索"));
    if (r == LookupResult::Taken) {
        setOrderer(scratchRow());
    } else {
        clearOrderer();
        setHeader(s(u"フリガナ"), typed);
        rememberOrdererFields();
    }
    qryScratch_->close();
    showOrdererMemo();
}

void TfDJuden::OrdererSearch()
{
    if (mode() == ModeBrowse)
        return;
    TfMTokuiFind &find = TfMTokuiFind::instance();
    find.exec();
    if (const auto c = orders::readCustomer(work_.db(), find.ResultCode))
        setOrderer(*c);
    showOrdererMemo();
}

void TfDJuden::OrdererNew()
{
    if (mode() == ModeBrowse)
        return;
    const QString code = TfMTokui::instance().Run(TfMTokui::NewOne, {}, {});
    if (const auto c = orders::readCustomer(work_.db(), code))
        setOrderer(*c);
    showOrdererMemo();
}

void TfDJuden::OrdererEdit()
{
    if (mode() == ModeBrowse)
        return;
    const QString code = TfMTokui::instance().Run(TfMTokui::EditOne, header(s(u"得意先CODE")), {});
    if (const auto c = orders::readCustomer(work_.db(), code))
        setOrderer(*c);
    showOrdererMemo();
}

void TfDJuden::OrdererCopy()
{
    if (mode() == ModeBrowse)
        return;
    const QString code = CopyCustomer(text(fields_.value(s(u"得意先CODE"))));
    if (const auto c = orders::readCustomer(work_.db(), code))
        setOrderer(*c);
    showOrdererMemo();
}

QString TfDJuden::CopyCustomer(const QString &typed)
{
    const QString code = CounterFormat(QStringLiteral("MTOKUI"), typed.trimmed());
    const auto c = orders::readCustomer(work_.db(), code);
    if (!c) {
        ShowError(s(u"指定の顧客マスターがみつかりません\r得意先code=%1").arg(code));
        return {};
    }
    if (!AskConfirm(s(u"既存の顧客データを複写して新たな顧客データを作成します。\r同一住所に住む家族などの場合は複写後に氏名、"
                      u"フリガナなどを修正してください。\r複写元の顧客名: %1\r複写元のCODE:%2")
                        .arg(c->value(s(u"得意先名")).toString(), code)))
        return {};
    return TfMTokui::instance().Run(TfMTokui::CopyOne, code, {});
}

// ------------------------------------------------------------------ totals and header fields

bool TfDJuden::recalcTotals()
{
    if (mode() == ModeBrowse)
        return true;
    store::Dataset &q = query();
    const double rate = q.field(s(u"消費税率")).isNull() ? 0.0 : q.field(s(u"消費税率")).asFloat();
    const auto t = work_.RecalcTotals(rate, orders::moneyOf(q.field(s(u"値引金額")).value()),
                                      orders::moneyOf(q.field(s(u"内金")).value()));
    reloadLines();
    if (!t) {
        ShowError(s(u"金額が大きすぎて合計できません。単価と数量を確かめてください。"));
        return false;
    }
    setHeader(s(u"本体価格"), QVariant::fromValue(t->body));
    setHeader(s(u"消費税"), QVariant::fromValue(t->tax));
    setHeader(s(u"送料"), QVariant::fromValue(t->shipping));
    setHeader(s(u"合計金額"), QVariant::fromValue(t->total));
    setHeader(s(u"請求金額"), QVariant::fromValue(t->billed));
    return true;
}

void TfDJuden::refuse(QWidget *w, const QString &message)
{
    ShowError(message);
    holdPost();
    setExitPending(w);
    refused_ = true;
    QPointer<QWidget> f = w;
    QTimer::singleShot(0, this, [f] {
        if (f)
            f->setFocus(Qt::OtherFocusReason);
    });
}

void TfDJuden::headerNumberLeft(QWidget *w, const QString &column, const QString &caption, const QString &typed)
{
    if (column == s(u"消費税率")) {
        QString t = typed.trimmed();
        bool ok = true;
        const double rate = t.isEmpty() ? 0.0 : t.toDouble(&ok);
        if (!ok || rate < 0 || rate > 100) {
            refuse(w, s(u"消費税率には0から100までの数を入力してください。\r入力値: %1").arg(typed));
            return;
        }
        setHeader(column, rate);
    } else {
        const orders::ParsedNumber p = orders::parseWholeNumber(typed, orders::NumberKind::Money, caption);
        if (!p.ok()) {
            refuse(w, p.error);
            return;
        }
        setHeader(column, p.value ? QVariant::fromValue(*p.value) : QVariant());
    }
    recalcTotals();
}

void TfDJuden::headerDateLeft(QWidget *w, const QString &typed)
{
    if (typed.trimmed().isEmpty()) {
        setHeader(s(u"日付"), QVariant());
        return;
    }
    const QDate d = typedDate(typed);
    if (!d.isValid()) {
        refuse(w, s(u"日付が正しくありません。yyyy/mm/dd の形で入力してください。\r入力値: %1").arg(typed));
        return;
    }
    setHeader(s(u"日付"), d);
}

void TfDJuden::ToggleTransferPrinted()
{
    if (mode() == ModeBrowse)
        return;
    if (header(s(u"印刷")).isEmpty()) {
        if (AskConfirm(s(u"振込用紙を印刷済にしますか")))
            setHeader(s(u"印刷"), s(u"○"));
    } else if (AskConfirm(s(u"振込用紙の印刷済を取消しますか"))) {
        setHeader(s(u"印刷"), QString());
    }
}

void TfDJuden::ToggleStatementPrinted()
{
    if (mode() == ModeBrowse)
        return;
    if (header(s(u"明細印刷")).isEmpty()) {
        if (AskConfirm(s(u"明細書を印刷済にしますか")))
            setHeader(s(u"明細印刷"), s(u"○"));
    } else if (AskConfirm(s(u"明細書の印刷済を取消しますか"))) {
        setHeader(s(u"明細印刷"), QString());
    }
}

void TfDJuden::Discount(int below)
{
    if (mode() == ModeBrowse)
        return;
    recalcTotals();    // the total of what the lines hold now
    const qint64 total = orders::moneyOf(query().field(s(u"合計金額")).value());
    setHeader(s(u"値引金額"), QVariant::fromValue<qint64>(below > 0 ? total % below : 0));
    recalcTotals();
}

void TfDJuden::ShowHiddenFields()
{
    for (QWidget *w : std::as_const(hidden_)) {
        w->show();
        if (auto *l = qobject_cast<QLabel *>(w->property("lineLabel").value<QObject *>()))
            l->show();
    }
    if (QLayoutItem *it = formLayout()->itemAtPosition(3, 6))
        if (it->widget())
            it->widget()->show();
}

// ------------------------------------------------------------------ lines

bool TfDJuden::GoToLine(int row)
{
    if (row < 0 || row >= qryIJumei_->recordCount())
        return false;
    qryIJumei_->setRecNo(row + 1);
    return true;
}

bool TfDJuden::AppendAndGo()
{
    if (mode() == ModeBrowse)
        return false;
    const auto no = work_.AppendLine();
    if (!no) {
        ShowInfo(orders::msgAppendLimit());
        return false;
    }
    const int row = qryIJumei_->recNo() - 1;
    if (upkeep_ && !shownLine_.isEmpty()) {
        work_.RecalcLineAmount(shownLine_);
        recalcTotals();
    }
    reloadLines(row);
    refreshing_ = true;
    qryIJumei_->locateExact(s(u"行No"), *no);
    refreshing_ = false;
    shownLine_ = *no;
    for (QWidget *w : std::as_const(lineFields_))
        setEnteredValue(w, text(w));
    refreshPeek();
    return true;
}

void TfDJuden::AppendLineCommand()
{
    if (mode() == ModeBrowse)
        return;
    AppendAndGo();
}

void TfDJuden::InsertLineCommand()
{
    if (mode() == ModeBrowse)
        return;
    const QString c = currentLineNo();
    if (work_.lastLineNo().toInt() >= orders::kMaxLines) {
        ShowInfo(orders::msgInsertLimit());
        return;
    }
    if (!AskConfirm(s(u"明細を挿入します(行No=%1)").arg(c)))
        return;
    upkeep_ = false;
    work_.InsertLine(c);
    recalcTotals();
    reloadLines();
    upkeep_ = true;
}

void TfDJuden::DeleteLineCommand()
{
    if (mode() == ModeBrowse)
        return;
    const QString c = currentLineNo();
    if (!AskConfirm(s(u"★☆★明細を削除します(行No=%1)★☆★").arg(c)))
        return;
    upkeep_ = false;
    const QString now = work_.DeleteLine(c);
    recalcTotals();
    reloadLines(0);
    refreshing_ = true;
    qryIJumei_->locateExact(s(u"行No"), now);
    refreshing_ = false;
    shownLine_ = currentLineNo();
    lineBinder_->load();
    refreshPeek();
    upkeep_ = true;
}

void TfDJuden::setSender(const QString &code)
{
    work_.SetSender(currentLineNo(), code);
    reloadLines();
}

void TfDJuden::setRecipient(const QString &code)
{
    work_.SetRecipient(currentLineNo(), code, TakeAwayCustomerCode());
    reloadLines();
}

void TfDJuden::customerForLine(bool sender, const QString &code, bool backToField)
{
    if (code.isEmpty())
        return;
    if (sender)
        setSender(code);
    else
        setRecipient(code);
    if (!backToField)
        return;
    // Back in the field the command came from, once the window the user chose in has gone.
    QPointer<QWidget> f = lineFields_.value(sender ? s(u"送元CODE") : s(u"送先CODE"));
    QTimer::singleShot(0, this, [f] {
        if (f)
            f->setFocus(Qt::OtherFocusReason);
    });
}

void TfDJuden::lineCodeLeft(bool sender, const QString &typed)
{
    const QString t = typed.trimmed();
    const QString code = t.isEmpty() ? QString() : CounterFormat(QStringLiteral("MTOKUI"), t);
    if (sender)
        setSender(code);
    else
        setRecipient(code);
}

void TfDJuden::linePhoneLeft(bool sender, const QString &typed)
{
    const QString line = currentLineNo();
    if (sender)
        work_.SetSender(line, QString());
    else
        work_.SetRecipient(line, QString(), TakeAwayCustomerCode());
    work_.setValue(line, sender ? s(u"送元電話") : s(u"送先電話"), typed);
    reloadLines();
    if (typed.trimmed().isEmpty())
        return;
    // Typed on the keyboard path: the focus goes on along the path.
    customerForLine(sender, TfMTokuiSelMain::instance().Run(typed), false);
}

void TfDJuden::productLeft(const QString &typed)
{
    const QString line = currentLineNo();
    if (const auto p = orders::readProduct(work_.db(), typed)) {
        work_.SetProduct(line, p);
    } else {
        const LookupResult r = LookupOne(*qryScratch_, QStringLiteral("SELECT * FROM msyohin WHERE 品番 LIKE ? ESCAPE '\\' "
                                                                      "ORDER BY 品番"),
                                         {likePrefix(typed)}, s(u"商品マスター 検索"));
        if (r == LookupResult::Taken) {
            work_.SetProduct(line, scratchRow());
        } else {
            work_.ClearProduct(line);
            work_.setValue(line, s(u"品番"), typed);
        }
        qryScratch_->close();
    }
    reloadLines();
}

void TfDJuden::lineTextLeft(const QString &column, const QString &typed)
{
    work_.setValue(currentLineNo(), column, typed.isEmpty() ? QVariant() : QVariant(typed));
    reloadLines();
}

void TfDJuden::lineNumberLeft(QWidget *w, const QString &column, const QString &caption, const QString &typed)
{
    const bool quantity = column == s(u"数量") || column == s(u"印刷枚数");
    const orders::ParsedNumber p =
        orders::parseWholeNumber(typed, quantity ? orders::NumberKind::Quantity : orders::NumberKind::Money, caption);
    if (!p.ok()) {
        refuse(w, p.error);
        return;
    }
    const QString line = currentLineNo();
    if (column == s(u"数量"))
        work_.SetQuantity(line, p.value);
    else
        work_.setValue(line, column, p.value ? QVariant::fromValue(*p.value) : QVariant());
    if (!work_.RecalcLineAmount(line)) {
        work_.setValue(line, column, QVariant());
        reloadLines();
        refuse(w, s(u"金額が大きすぎます。単価と数量を確かめてください。"));
        return;
    }
    reloadLines();
}

void TfDJuden::lineDateLeft(QWidget *w, const QString &typed)
{
    QVariant v;
    if (!typed.trimmed().isEmpty()) {
        const QDate d = typedDate(typed);
        if (!d.isValid()) {
            refuse(w, s(u"発送予定日が正しくありません。yyyy/mm/dd の形で入力してください。\r入力値: %1").arg(typed));
            return;
        }
        v = d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    work_.setValue(currentLineNo(), s(u"発送予定日"), v);
    reloadLines();
}

void TfDJuden::SenderSearch()
{
    if (mode() == ModeBrowse)
        return;
    TfMTokuiFind &find = TfMTokuiFind::instance();
    find.exec();
    customerForLine(true, find.ResultCode);
}

void TfDJuden::RecipientSearch()
{
    if (mode() == ModeBrowse)
        return;
    TfMTokuiFind &find = TfMTokuiFind::instance();
    find.exec();
    customerForLine(false, find.ResultCode);
}

void TfDJuden::SenderNew()
{
    if (mode() != ModeBrowse)
        customerForLine(true, TfMTokui::instance().Run(TfMTokui::NewOne, {}, {}));
}

void TfDJuden::RecipientNew()
{
    if (mode() != ModeBrowse)
        customerForLine(false, TfMTokui::instance().Run(TfMTokui::NewOne, {}, {}));
}

void TfDJuden::SenderEdit()
{
    if (mode() != ModeBrowse)
        customerForLine(true, TfMTokui::instance().Run(TfMTokui::EditOne, work_.value(currentLineNo(), s(u"送元CODE")).toString(), {}));
}

void TfDJuden::RecipientEdit()
{
    if (mode() == ModeBrowse)
        return;
    const QString code = work_.value(currentLineNo(), s(u"送先CODE")).toString();
    if (!code.isEmpty() && code == TakeAwayCustomerCode()) {
        ShowInfo(kTakeAwayMessage);
        return;
    }
    customerForLine(false, TfMTokui::instance().Run(TfMTokui::EditOne, code, {}));
}

void TfDJuden::SenderCopy()
{
    if (mode() != ModeBrowse)
        customerForLine(true, CopyCustomer(text(lineFields_.value(s(u"送元CODE")))));
}

void TfDJuden::RecipientCopy()
{
    if (mode() != ModeBrowse)
        customerForLine(false, CopyCustomer(text(lineFields_.value(s(u"送先CODE")))));
}

void TfDJuden::RecipientTakeAway()
{
    if (mode() == ModeBrowse)
        return;
    if (AskConfirm(s(u"「お持ち帰り」にします")))
        setRecipient(TakeAwayCustomerCode());
}

void TfDJuden::SenderHistory()
{
    if (mode() == ModeBrowse)
        return;
    pickFromHistory(true, orders::senderHistoryCodes(work_.db(), header(s(u"得意先CODE"))),
                    QStringLiteral("SELECT フリガナ,得意先名 AS 送元名,電話番号,得意先code AS 送元CODE FROM mtokui "
                                   "WHERE 選択='○' ORDER BY フリガナ"),
                    s(u"送り元履歴"), s(u"送元CODE"));
}

void TfDJuden::RecipientHistory()
{
    if (mode() == ModeBrowse)
        return;
    pickFromHistory(false,
                    orders::recipientHistoryCodes(work_.db(), work_.value(currentLineNo(), s(u"送元CODE")).toString()),
                    QStringLiteral("SELECT フリガナ,得意先名 AS 送先名,電話番号,得意先code AS 送先CODE,"
                                   "IFNULL(住所1,'')||IFNULL(住所2,'')||IFNULL(住所3,'') AS 住所 FROM mtokui "
                                   "WHERE 選択='○' ORDER BY フリガナ"),
                    s(u"送り先履歴"), s(u"送先CODE"));
}

// The customers of a history ticked and offered in the picker; the one chosen goes into the line.
void TfDJuden::pickFromHistory(bool sender, const QStringList &codes, const QString &sql, const QString &caption,
                               const QString &codeColumn)
{
    if (codes.isEmpty()) {
        ShowInfo(s(u"履歴はありません"));
        return;
    }
    orders::tickCustomers(work_.db(), codes);
    TfList &list = TfList::instance();
    list.PrepareFindList(*qryScratch_, sql, caption, QString(), s(u"フリガナ"));
    list.setFindImeMode(ImeMode::HalfKatakana);
    if (list.ShowModal() == TfList::OK && !qryScratch_->isEmpty())
        customerForLine(sender, qryScratch_->field(codeColumn).asString());
    qryScratch_->close();
}

void TfDJuden::ProductSearch()
{
    if (mode() == ModeBrowse)
        return;
    TfMSyohinFind &find = TfMSyohinFind::instance();
    if (find.exec() == QDialog::Accepted && !find.RsltHinban.isEmpty()) {
        if (const auto p = orders::readProduct(work_.db(), find.RsltHinban)) {
            work_.SetProduct(currentLineNo(), p);
            reloadLines();
        }
    }
}

void TfDJuden::ProductHistory()
{
    if (mode() == ModeBrowse)
        return;
    const QVariantMap line = work_.line(currentLineNo());
    const QString recipient = line.value(s(u"送先CODE")).toString();
    if (recipient.isEmpty()) {
        ShowInfo(s(u"送先を入力してから商品履歴を実行して下さい"));
        return;
    }
    TfList &list = TfList::instance();
    list.PrepareList(*qryScratch_,
                     QStringLiteral("SELECT 伝行No,発送日,発送先名,品番,品名,仕様 FROM djumei WHERE 送元CODE=? AND "
                                    "送先CODE=? AND 送先CODE<>'' ORDER BY 伝行No"),
                     s(u"商品注文履歴"), {line.value(s(u"送元CODE")).toString(), recipient});
    if (list.ShowModal() == TfList::OK && !qryScratch_->isEmpty()) {
        const QString no = qryScratch_->field(s(u"品番")).asString();
        const QString name = qryScratch_->field(s(u"品名")).asString();
        const auto p = orders::readProduct(work_.db(), no);
        work_.SetProduct(currentLineNo(), p);
        reloadLines();
        if (!p)
            ShowError(s(u"商品マスターが見つかりません\r品番=%1  品名=%2").arg(no, name));
    }
    qryScratch_->close();
}

void TfDJuden::LabelMark(int mark)
{
    if (mode() == ModeBrowse)
        return;
    const auto m = static_cast<SlipWork::LabelMark>(mark);
    const QString question = m == SlipWork::LabelMark::Waiting   ? s(u"送り状を印刷待ちにしますか")
                             : m == SlipWork::LabelMark::Printed ? s(u"送り状を印刷済みにしますか")
                                                                 : s(u"送り状を印刷しない設定にしますか");
    if (!AskConfirm(question))
        return;
    const bool separately = store::systemValue(work_.db(), s(u"カスタマイズNO")).toInt() == 1;
    work_.SetLabelMark(currentLineNo(), m, QDate::currentDate(), separately);
    reloadLines();
}

void TfDJuden::PlannedDateCalendar()
{
    if (mode() == ModeBrowse)
        return;
    QWidget *w = lineFields_.value(s(u"発送予定日"));
    if (PickDateForCombo(w, *qryIJumei_)) {
        qryIJumei_->post();
        reloadLines();
    }
}

// ------------------------------------------------------------------ keys

void TfDJuden::moveAlongPath(QWidget *from, bool forward)
{
    QWidget *code = lineFields_.value(s(u"送元CODE"));
    QWidget *planned = lineFields_.value(s(u"発送予定日"));
    refused_ = false;
    leaveCurrentField();
    if (refused_)
        return;
    QWidget *target = nullptr;
    const int i = path_.indexOf(from);
    if (forward) {
        if (from == planned) {
            if (qryIJumei_->recNo() < qryIJumei_->recordCount())
                GoToLine(qryIJumei_->recNo());
            else if (!AppendAndGo())
                return;
            target = code;
        } else if (from == fields_.value(s(u"メモ"))) {
            GoToLine(0);
            target = code;
        } else {
            target = path_.value(i + 1);
        }
    } else {
        if (i == 0)
            target = from;
        else if (from == code) {
            if (qryIJumei_->recNo() > 1) {
                GoToLine(qryIJumei_->recNo() - 2);
                target = planned;
            } else {
                target = fields_.value(s(u"メモ"));
            }
        } else {
            target = path_.value(i - 1);
        }
    }
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

bool TfDJuden::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && event->type() == QEvent::KeyPress && !path_.contains(w)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier)
            if (QMenu *m = popups_.value(w)) {
                m->popup(w->mapToGlobal(QPoint(0, w->height())));
                return true;
            }
    }
    if (w && event->type() == QEvent::FocusIn && mode() != ModeBrowse && !suspended_) {
        // Entering a blank sender or recipient: the orderer is the default.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const bool sender = w == lineFields_.value(s(u"送元CODE"));
            const bool recipient = w == lineFields_.value(s(u"送先CODE"));
            const QString orderer = header(s(u"得意先CODE"));
            if ((sender || recipient) && text(w).isEmpty() && !orderer.isEmpty() && !currentLineNo().isEmpty()) {
                if (sender)
                    setSender(orderer);
                else
                    setRecipient(orderer);
            }
        }
    }
    return RecordScreen::eventFilter(watched, event);
}

} // namespace minori
