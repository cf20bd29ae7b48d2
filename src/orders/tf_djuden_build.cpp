// The order slip: building its fields, grids, buttons and popups.
#include "tf_djuden.h"
#include "tf_djuden_parts.h"


#include "common/common_routines.h"
#include "common/counter_routines.h"
#include "common/customer_documents.h"
#include "common/input_date.h"
#include "common/lookup.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "common/tf_list.h"
#include "masters/tf_msyohin_find.h"
#include "masters/tf_mtokui.h"
#include "masters/tf_mtokui_find.h"
#include "masters/tf_mtokui_sel_main.h"
#include "slip_line_peek.h"
#include "slip_save.h"
#include "store/columns.h"
#include "store/custom_number.h"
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

using namespace slip_parts;
using orders::SlipWork;

// ------------------------------------------------------------------ layout

QLineEdit *TfDJuden::headerField(const QString &caption, const QString &column, int row, int col, bool editable,
                                 bool shownOnly)
{
    // Creates one header field in one of three ways. An editable, not shown-only field goes
    // through addLineField. A field that is both shown-only and editable is a plain QLineEdit
    // bound for display that the user can still type in, and its events pass through eventFilter.
    // Any other field is read-only, takes no focus and carries the property alwaysReadOnly.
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
    // fields_ is keyed by column, not caption. So the 注文主CODE field is found as 得意先CODE, and the
    // 振込印刷 mark is found as 印刷.
    fields_.insert(column, e);
    // Width comes from the djuden table's column, while line fields take theirs from ijumei.
    sizeFor(e, QStringLiteral("djuden"), column);
    return e;
}

void TfDJuden::buildHeader()
{
    headerField(s(u"伝票No"), s(u"伝票No"), 0, 0, false, false);
    // 日付 is the one header field built shown-only and editable. It is checked on exit by
    // headerDateLeft, which gets the text as it stands on leaving.
    QLineEdit *date = headerField(s(u"日付"), s(u"日付"), 0, 1, true, true);
    watchGuarded(date, [this, date](const QString &, const QString &after) { headerDateLeft(date, after); });
    // Three marks on row 0: 入金, 振込印刷 (column 印刷) and 明細印刷, at form columns 2 to 4.
    for (const auto &[caption, column, col] : {std::tuple{s(u"入金"), s(u"入金"), 2}, std::tuple{s(u"振込印刷"), s(u"印刷"), 3},
                                               std::tuple{s(u"明細印刷"), s(u"明細印刷"), 4}}) {
        QLineEdit *e = headerField(caption, column, 0, col, false, false);
        e->setFocusPolicy(Qt::StrongFocus);    // read-only, but F4 opens its popup
        e->setMaximumWidth(48);
        e->installEventFilter(this);
    }
    // The orderer's code, phone and reading are each checked on exit. Codes and phone numbers are
    // typed with the IME off, and the reading in half-width katakana.
    QLineEdit *code = headerField(s(u"注文主CODE"), s(u"得意先CODE"), 1, 0, true, false);
    setImeMode(code, ImeMode::Off);
    watchGuarded(code, [this](const QString &, const QString &after) { ordererCodeLeft(after); });
    QLineEdit *phone = headerField(s(u"電話番号"), s(u"電話番号"), 1, 1, true, false);
    setImeMode(phone, ImeMode::Off);
    watchGuarded(phone, [this](const QString &, const QString &after) { ordererPhoneLeft(after); });
    QLineEdit *reading = headerField(s(u"フリガナ"), s(u"フリガナ"), 1, 2, true, false);
    setImeMode(reading, ImeMode::HalfKatakana);
    watchGuarded(reading, [this](const QString &, const QString &after) { ordererReadingLeft(after); });
    // The memo is editable but has no exit check.
    QLineEdit *memo = headerField(s(u"メモ"), s(u"メモ"), 1, 3, true, false);
    setImeMode(memo, ImeMode::Hiragana);
    // The name, address and payment fields are read-only and only show the header row's values
    // through the binder.
    headerField(s(u"注文主名"), s(u"得意先名"), 2, 0, false, false);
    headerField(s(u"郵便番号"), s(u"郵便番号"), 2, 1, false, false);
    headerField(s(u"住所1"), s(u"住所1"), 2, 2, false, false);
    headerField(s(u"住所2"), s(u"住所2"), 2, 3, false, false);
    headerField(s(u"住所3"), s(u"住所3"), 2, 4, false, false);
    headerField(s(u"入金種別"), s(u"入金種別code"), 3, 0, false, false);
    headerField(s(u"種別名"), s(u"入金種別名"), 3, 1, false, false);
    headerField(s(u"入金日"), s(u"入金日"), 3, 2, false, false);
    // 電話番号F is built read-only and then hidden.
    QLineEdit *key = headerField(s(u"電話番号F"), s(u"電話番号F"), 3, 3, false, false);
    hidden_ << key;
    // Whatever widget sits at row 3, column 6 of the form layout is hidden too. The check on
    // itemAtPosition handles an empty cell.
    if (QWidget *l = formLayout()->itemAtPosition(3, 6) ? formLayout()->itemAtPosition(3, 6)->widget() : nullptr)
        hidden_ << l;
    // At this point hidden_ holds only header widgets. buildLineArea appends the hidden line
    // fields to the same list.
    for (QWidget *w : std::as_const(hidden_))
        w->hide();
}

QLineEdit *TfDJuden::lineField(const QString &caption, const QString &column, int row, int col, bool editable)
{
    // The box is found by its object name lineArea. buildLineArea must therefore create that box,
    // with a QGridLayout, before its first call here, or box is null.
    auto *box = static_cast<QGroupBox *>(formLayout()->parentWidget()->findChild<QGroupBox *>(QStringLiteral("lineArea")));
    auto *grid = static_cast<QGridLayout *>(box->layout());
    auto *e = new QLineEdit(box);
    e->setObjectName(QStringLiteral("line_") + column);
    auto *l = new QLabel(caption, box);
    l->setBuddy(e);
    // Each field takes two grid columns, with its label at col*2 and its editor at col*2+1. For
    // example, col 3 puts the label in grid column 6 and the editor in 7.
    grid->addWidget(l, row, col * 2);
    grid->addWidget(e, row, col * 2 + 1);
    // Line fields are bound through lineBinder_, not binder() as the header and totals are, so
    // they follow the current row of the lines.
    lineBinder_->bindShown(e, column);
    if (!editable) {
        e->setReadOnly(true);
        e->setProperty("alwaysReadOnly", true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Every line field gets the event filter, read-only ones included.
    e->installEventFilter(this);
    lineFields_.insert(column, e);
    sizeFor(e, QStringLiteral("ijumei"), column);
    // The label is stored on the field so that buildLineArea can hide the label together with a
    // hidden field.
    e->setProperty("lineLabel", QVariant::fromValue<QObject *>(l));
    return e;
}

void TfDJuden::buildLineArea()
{
    // Three lines in sight: the line being edited in its panel, and under it the lines beside it
    // in line order, read-only; a click on one of them moves there. The panel stands still from
    // line to line, and the two rows under it keep their place whether they are filled or not.
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *box = new QGroupBox(s(u"明細"), area);
    box->setObjectName(QStringLiteral("lineArea"));
    box->setLayout(new QGridLayout);
    auto *others = new QWidget(area);
    auto *otherRows = new QVBoxLayout(others);
    otherRows->setContentsMargins(0, 0, 0, 0);
    otherRows->setSpacing(2);
    peekBefore_ = new SlipLinePeek(others);
    peekAfter_ = new SlipLinePeek(others);
    otherRows->addWidget(peekBefore_);
    otherRows->addWidget(peekAfter_);
    otherRows->addStretch(1);
    // The fixed height is two peek rows from rowsHeight(2) plus the one spacing between the two
    // peeks. The stretch below them takes the rest, so empty peeks do not change the height.
    others->setFixedHeight(peekBefore_->rowsHeight(2) + otherRows->spacing());
    column->addWidget(box);
    column->addWidget(others);
    // The line area spans form row 4, columns 0 to 9. Column 10 belongs to the side panel from
    // buildSide.
    formLayout()->addWidget(area, 4, 0, 1, 10);
    // A click passes the line's number. indexOf maps it to a row of work_, and an unknown number
    // gives -1, for which GoToLine finds no line.
    for (SlipLinePeek *peek : {peekBefore_, peekAfter_})
        connect(peek, &SlipLinePeek::lineClicked, this,
                [this](const QString &no) { guarded([this, no] { GoToLine(work_.lineNumbers().indexOf(no)); }); });

    // The line number is read-only. It is later given StrongFocus so that Tab reaches it for its
    // popup.
    QLineEdit *no = lineField(s(u"行No"), s(u"行No"), 0, 0, false);
    no->setMaximumWidth(40);
    QLineEdit *senderCode = lineField(s(u"送元CODE"), s(u"送元CODE"), 0, 1, true);
    setImeMode(senderCode, ImeMode::Off);
    watchGuarded(senderCode, [this](const QString &, const QString &a) { lineCodeLeft(true, a); });
    lineField(s(u"送元名"), s(u"送元名"), 0, 2, false);
    QLineEdit *senderPhone = lineField(s(u"送元電話"), s(u"送元電話"), 0, 3, true);
    setImeMode(senderPhone, ImeMode::Off);
    watchGuarded(senderPhone, [this](const QString &, const QString &a) { linePhoneLeft(true, a); });
    // The phone search keys and the recipient's postcode go into hidden_. The loop after
    // buildGiftStop hides them together with their labels.
    hidden_ << lineField(s(u"送元電話F"), s(u"送元電話F"), 0, 4, false);

    // The recipient row starts at column 1, leaving column 0 of row 1 empty under 行No.
    QLineEdit *recipientCode = lineField(s(u"送先CODE"), s(u"送先CODE"), 1, 1, true);
    setImeMode(recipientCode, ImeMode::Off);
    watchGuarded(recipientCode, [this](const QString &, const QString &a) { lineCodeLeft(false, a); });
    lineField(s(u"発送先名"), s(u"発送先名"), 1, 2, false);
    QLineEdit *recipientPhone = lineField(s(u"送先電話"), s(u"送先電話"), 1, 3, true);
    setImeMode(recipientPhone, ImeMode::Off);
    watchGuarded(recipientPhone, [this](const QString &, const QString &a) { linePhoneLeft(false, a); });
    hidden_ << lineField(s(u"送先電話F"), s(u"送先電話F"), 1, 4, false);
    hidden_ << lineField(s(u"送先郵便番号"), s(u"送先郵便番号"), 1, 5, false);

    QLineEdit *product = lineField(s(u"品番"), s(u"品番"), 2, 0, true);
    setImeMode(product, ImeMode::Off);
    watchGuarded(product, [this](const QString &, const QString &a) { productLeft(a); });
    QLineEdit *name = lineField(s(u"品名"), s(u"品名"), 2, 1, true);
    setImeMode(name, ImeMode::Hiragana);
    watchGuarded(name, [this](const QString &, const QString &a) { lineTextLeft(s(u"品名"), a); });
    lineField(s(u"仕様"), s(u"仕様"), 2, 2, false);
    // 数量, 単価, 印刷枚数 and 送料 share one setup: right-aligned, IME off, and an exit check through
    // lineNumberLeft. The column and caption are copied into the lambda because the loop's own
    // values go away after the loop.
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
        watchGuarded(e, [this, e, column, caption](const QString &, const QString &a) { lineNumberLeft(e, column, caption, a); });
    }
    // 金額 is read-only, so the user never types the amount.
    lineField(s(u"金額"), s(u"金額"), 2, 5, false)->setAlignment(Qt::AlignRight);
    QLineEdit *planned = lineField(s(u"発送予定日"), s(u"発送予定日"), 3, 1, true);
    setImeMode(planned, ImeMode::Off);
    watchGuarded(planned, [this, planned](const QString &, const QString &a) { lineDateLeft(planned, a); });
    // The line's label mark uses column 印刷, the same name as the header's transfer mark. The two
    // are kept apart because one is in lineFields_ and the other in fields_.
    QLineEdit *mark = lineField(s(u"送状 印刷"), s(u"印刷"), 3, 2, false);
    mark->setMaximumWidth(48);
    QLineEdit *gift = buildGiftStop(box);
    // Only entries with a lineLabel property are line fields. Header entries lack it, so the cast
    // gets null and they are skipped here, having been hidden in buildHeader already.
    for (QWidget *w : hidden_)
        if (auto *l = qobject_cast<QLabel *>(w->property("lineLabel").value<QObject *>()))
            l->hide(), w->hide();

    // Totals row.
    auto *totals = new QGroupBox(this);
    auto *tl = new QGridLayout(totals);
    // The totals take form row 5. Each caption sits in row 0 of the inner grid above its field in
    // row 1.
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
        // Only 値引金額, 内金 and 消費税率 are editable, each checked by headerNumberLeft. Their values are
        // bound to the header row through binder().
        if (editable) {
            setImeMode(e, ImeMode::Off);
            e->installEventFilter(this);
            watchGuarded(e, [this, e, column, caption](const QString &, const QString &a) {
                headerNumberLeft(e, column, caption, a);
            });
        } else {
            e->setReadOnly(true);
            e->setProperty("alwaysReadOnly", true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        // totals_ has its own 送料 key apart from the line's 送料 in lineFields_.
        totals_.insert(column, e);
    }

    // The Enter path runs: orderer code, phone, reading, the 入金 mark, the memo, then the line
    // fields from 送元CODE to 発送予定日, and ends at the gift stop. 入金 is on it although it is
    // read-only, because it takes focus for its popup.
    path_ = {fields_.value(s(u"得意先CODE")), fields_.value(s(u"電話番号")), fields_.value(s(u"フリガナ")),
             fields_.value(s(u"入金")), fields_.value(s(u"メモ"))};
    for (const char16_t *c2 : {u"送元CODE", u"送元電話", u"送先CODE", u"送先電話", u"品番", u"品名", u"数量", u"単価",
                               u"印刷枚数", u"送料", u"発送予定日"})
        path_ << lineFields_.value(s(c2));
    path_ << gift;
    // The tab order is chained pairwise along the path.
    for (int i = 0; i + 1 < path_.size(); ++i)
        setTabOrder(path_[i], path_[i + 1]);
    // The line number and the label mark are off the Enter path but reached by Tab, so that
    // their popups (line commands, label marks) open with F4 too: Shift+Tab from 送元CODE,
    // Tab from 発送予定日.
    no->setFocusPolicy(Qt::StrongFocus);
    mark->setFocusPolicy(Qt::StrongFocus);
    // These four calls come after the chain and so override parts of it. メモ now leads to 行No
    // before 送元CODE, and 発送予定日 leads to the label mark before the gift stop.
    setTabOrder(fields_.value(s(u"メモ")), no);
    setTabOrder(no, senderCode);
    setTabOrder(planned, mark);
    setTabOrder(mark, gift);
}

void TfDJuden::buildSide()
{
    auto *side = new QWidget(this);
    auto *v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 0);
    // The compact grid shows qryIJumei_, the same lines dataset that the line fields are bound to.
    lineGrid_ = new DataGrid(qryIJumei_, side);
    lineGrid_->setObjectName(QStringLiteral("lineGrid"));
    lineGrid_->setColumns({{s(u"行No"), s(u"行No"), 3}, {s(u"印刷"), s(u"印刷"), 2}, {s(u"発送先名"), s(u"発送先名"), 14},
                           {s(u"品名"), s(u"品名"), 12}, {s(u"数量"), s(u"数量"), 4}, {s(u"金額"), s(u"金額"), 8},
                           {orders::giftStopCaption(), orders::giftStopCaption(), 24, Qt::AlignLeft | Qt::AlignVCenter,
                            giftSummaryColumn(qryIJumei_)},
                           {s(u"住所1"), s(u"住所1"), 14}, {s(u"住所2"), s(u"住所2"), 12}, {s(u"住所3"), s(u"住所3"), 10},
                           {s(u"送先電話"), s(u"送先電話"), 12}});
    // The two grids take stretch 2 each and the memo 1, so extra height is shared 2:2:1.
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
        guarded([this] {
            // A closed or empty list of the orderer's slips has no current 伝票No, so activation
            // then does nothing.
            if (qryOrdererSlips_->isOpen() && !qryOrdererSlips_->isEmpty())
                JumpToSlip(qryOrdererSlips_->field(s(u"伝票No")).asString());
        });
    });
    v->addWidget(ordererGrid_, 2);
    v->addWidget(new QLabel(s(u"顧客マスター　メモ欄"), side));
    ordererMemo_ = new QPlainTextEdit(side);
    ordererMemo_->setObjectName(QStringLiteral("ordererMemo"));
    ordererMemo_->setReadOnly(true);
    ordererMemo_->setFocusPolicy(Qt::NoFocus);
    v->addWidget(ordererMemo_, 1);
    side->setMinimumWidth(400);
    // The side panel spans seven form rows in column 10. Column stretch 1 gives it all spare
    // width.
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
    // The pattern's own commands run through the error handling like the slip's.
    const QList<QPair<QString, std::function<void()>>> own{
        {s(u"新規"), [this] { doNew(); }},     {s(u"修正"), [this] { doEdit(); }},
        {s(u"削除"), [this] { doDelete(); }},  {s(u"検索"), [this] { doFind(); }},
        {s(u"決定"), [this] { doPost(); }},    {s(u"ｷｬﾝｾﾙ"), [this] { doCancel(); }},
        {s(u"閉じる"), [this] { reject(); }}};
    for (const auto &[caption, handler] : own) {
        // The pattern's existing connections to this are dropped first, or each command would run
        // twice: once directly and once through guarded.
        disconnect(command(caption), &QAction::triggered, this, nullptr);
        connect(command(caption), &QAction::triggered, this, [this, handler] { guarded(handler); });
    }
    addCommand(rec, s(u"新規2"), QKeySequence(Qt::CTRL | Qt::Key_2), InBrowse, [this] { guarded([this] { NewForShownOrderer(); }); })
        ->setToolTip(s(u"現在表示中の注文主で新規伝票を作成します。"));
    // 複写 on an empty record set does nothing. Otherwise it copies the slip shown, by its number.
    addCommand(rec, s(u"複写"), QKeySequence(), InBrowse, [this] {
        guarded([this] {
            if (!query().isEmpty())
                CopySlip(header(s(u"伝票No")));
        });
    });
    // 並替 (Ctrl+J) and 履歴 (Ctrl+H) are added for edit mode only.
    addCommand(editing, s(u"並替"), QKeySequence(Qt::CTRL | Qt::Key_J), InEdit, [this] { guarded([this] { SortLines(); }); });
    addCommand(editing, s(u"履歴"), QKeySequence(Qt::CTRL | Qt::Key_H), InEdit, [this] { guarded([this] { CopyFromHistory(); }); });
    addCommand(rec, s(u"一覧"), QKeySequence(), Always, [this] { guarded([this] { ShowLineList(); }); });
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
                                                           {s(u"お買上明細の印刷"), &TfDJuden::PrintStatement},
                                                           {s(u"全印刷"), &TfDJuden::PrintAll}};
    // The bool argument is pelican: false selects 宅急便代引（コレクト） and true selects ペリカン便代引.
    connect(command(s(u"宅急便代引（コレクト）の印刷")), &QAction::triggered, this,
            [this] { guarded([this] { PrintCodLabel(false); }); });
    connect(command(s(u"ペリカン便代引の印刷")), &QAction::triggered, this,
            [this] { guarded([this] { PrintCodLabel(true); }); });
    setCommandBlocked(s(u"宅急便代引（コレクト）の印刷"), false);
    setCommandBlocked(s(u"ペリカン便代引の印刷"), false);
    for (const auto &[caption, handler] : ready) {
        setCommandBlocked(caption, false);
        // The member function pointer is called on this inside guarded. 印刷待 and 印刷待ち伝票の確認 both
        // reach ShowPrintWaiting.
        connect(command(caption), &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
    // Contact: the documents' operations, greyed out while their hooks are empty.
    addCommand(s(u"連絡"), s(u"メール作成"), QKeySequence(), Always, [this] { guarded([this] { MailToOrderer(); }); }, false);
    addCommand(s(u"連絡"), s(u"電話をかける"), QKeySequence(), InBrowse,
               [this] { guarded([this] { CallFor(Party::Orderer); }); }, false);
    // Each is blocked while its hook in customerDocuments() is an empty std::function.
    setCommandBlocked(s(u"メール作成"), !customerDocuments().mailTo);
    setCommandBlocked(s(u"電話をかける"), !customerDocuments().callTo);
}

// Builds and registers the right-click menu of w. An item with an empty function stays disabled
// and is marked blocked. Items whose index is in browseOnly are left enabled in every mode, and
// the rest are enabled only outside browse mode. For the orderer code, indices 4 to 6 (label,
// postcard, call) work while browsing, while search, new, edit and copy need edit mode.
QMenu *TfDJuden::popup(QWidget *w, const QList<QPair<QString, std::function<void()>>> &items, const QList<int> &browseOnly)
{
    auto *m = new QMenu(this);
    m->setObjectName(QStringLiteral("popup_") + w->objectName());
    QList<QAction *> browse;
    for (int i = 0; i < items.size(); ++i) {
        QAction *a = m->addAction(items[i].first);
        if (items[i].second) {
            auto f = items[i].second;
            connect(a, &QAction::triggered, this, [this, f] { guarded(f); });
        } else {
            a->setEnabled(false);              // printing and contact: with their screens
            a->setProperty("blocked", true);
        }
        if (browseOnly.contains(i))
            browse << a;
    }
    // popups_ maps each field to its menu, and browseOnly_ maps each menu to its browse-usable
    // actions.
    popups_.insert(w, m);
    browseOnly_.insert(m, browse);
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from w's coordinates to the screen.
    connect(w, &QWidget::customContextMenuRequested, this, [m, w](const QPoint &p) { m->popup(w->mapToGlobal(p)); });
    // Enabling is worked out from mode() at build time. Blocked items are skipped so they stay
    // disabled.
    for (QAction *a : m->actions())
        if (!browse.contains(a) && !a->property("blocked").toBool())
            a->setEnabled(mode() != ModeBrowse);
    return m;
}

void TfDJuden::buildPopups()
{
    using Item = QPair<QString, std::function<void()>>;
    // Documents and contact for a customer of the slip: none (greyed) while the hook is empty.
    const CustomerDocuments &hooks = customerDocuments();
    // The presence of each hook is read once here. documentItem turns an item into an empty
    // function, and so a disabled entry, when its hook is missing.
    const bool labels = bool(hooks.addressLabels), postcards = bool(hooks.postcard), calls = bool(hooks.callTo);
    auto documentItem = [](bool built, std::function<void()> f) { return built ? f : std::function<void()>(); };
    popup(fields_.value(s(u"得意先CODE")),
          {Item{s(u"注文主　検索"), [this] { OrdererSearch(); }}, Item{s(u"注文主　新規"), [this] { OrdererNew(); }},
           Item{s(u"注文主　修正"), [this] { OrdererEdit(); }}, Item{s(u"注文主　複写"), [this] { OrdererCopy(); }},
           Item{s(u"注文主　宛名ラベル印刷"), documentItem(labels, [this] { AddressLabelFor(Party::Orderer); })},
           Item{s(u"注文主　葉書宛名印刷"), documentItem(postcards, [this] { PostcardFor(Party::Orderer); })},
           Item{s(u"注文主　電話"), documentItem(calls, [this] { CallFor(Party::Orderer); })}},
          {4, 5, 6});
    popup(fields_.value(s(u"入金")), {Item{s(u"入金/取消"), [this] { PaymentMark(); }}});
    // fields_ 印刷 here is the header's 振込印刷 mark, while lineFields_ 印刷 further down is the line's
    // label mark.
    popup(fields_.value(s(u"印刷")), {Item{s(u"振込用紙印刷済/取消"), [this] { ToggleTransferPrinted(); }}});
    popup(fields_.value(s(u"明細印刷")), {Item{s(u"明細印刷済/取消"), [this] { ToggleStatementPrinted(); }}});
    // The discount items pass their limit to Discount, with 0 for none. No index is browse-usable,
    // so all four need edit mode.
    popup(totals_.value(s(u"値引金額")),
          {Item{s(u"100未満値引"), [this] { Discount(100); }}, Item{s(u"500未満値引"), [this] { Discount(500); }},
           Item{s(u"1000未満値引"), [this] { Discount(1000); }}, Item{s(u"値引なし"), [this] { Discount(0); }}});
    // The line number's menu adds, inserts or deletes lines, and all three need edit mode.
    popup(lineFields_.value(s(u"行No")), {Item{s(u"明細行追加"), [this] { AppendLineCommand(); }},
                                          Item{s(u"明細行挿入"), [this] { InsertLineCommand(); }},
                                          Item{s(u"明細行削除"), [this] { DeleteLineCommand(); }}});
    popup(lineFields_.value(s(u"送元CODE")),
          {Item{s(u"送元　検索"), [this] { SenderSearch(); }}, Item{s(u"送元　履歴"), [this] { SenderHistory(); }},
           Item{s(u"送元　新規"), [this] { SenderNew(); }}, Item{s(u"送元　修正"), [this] { SenderEdit(); }},
           Item{s(u"送元　複写"), [this] { SenderCopy(); }},
           Item{s(u"送元　宛名ラベル印刷"), documentItem(labels, [this] { AddressLabelFor(Party::Sender); })},
           Item{s(u"送元　葉書宛名印刷"), documentItem(postcards, [this] { PostcardFor(Party::Sender); })},
           Item{s(u"送元　電話"), documentItem(calls, [this] { CallFor(Party::Sender); })}},
          {5, 6, 7});
    popup(lineFields_.value(s(u"送先CODE")),
          {Item{s(u"送先　検索"), [this] { RecipientSearch(); }}, Item{s(u"送先　履歴"), [this] { RecipientHistory(); }},
           Item{s(u"送先　新規"), [this] { RecipientNew(); }}, Item{s(u"送先　修正"), [this] { RecipientEdit(); }},
           Item{s(u"送先　複写"), [this] { RecipientCopy(); }}, Item{s(u"お持ち帰り"), [this] { RecipientTakeAway(); }},
           Item{s(u"送先　宛名ラベル印刷"), documentItem(labels, [this] { AddressLabelFor(Party::Recipient); })},
           Item{s(u"送先　葉書宛名印刷"), documentItem(postcards, [this] { PostcardFor(Party::Recipient); })},
           Item{s(u"送先　電話"), documentItem(calls, [this] { CallFor(Party::Recipient); })}},
          {6, 7, 8});
    popup(lineFields_.value(s(u"品番")),
          {Item{s(u"商品 検索"), [this] { ProductSearch(); }}, Item{s(u"商品 履歴"), [this] { ProductHistory(); }}});
    // Indices 3 to 5 print, so they stay usable while browsing, while the three marks need edit
    // mode. The ペリカン item also checks mode() itself before printing; the 宅急便 item does not.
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

// Lookup runs line fields, then header fields, then totals, and the first match wins. So 印刷 and 送料
// resolve to the line's fields. An unknown name gives null.
QWidget *TfDJuden::field(const QString &name) const
{
    if (QWidget *w = lineFields_.value(name))
        return w;
    if (QWidget *w = fields_.value(name))
        return w;
    return totals_.value(name);
}

// Reaches the totals directly, including the totals' 送料, which field() would resolve to the line's
// 送料.
QWidget *TfDJuden::totalsField(const QString &name) const { return totals_.value(name); }

} // namespace minori
