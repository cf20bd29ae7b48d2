/*
 * Builds the 発送待 dialog from three linked lists of lines awaiting shipment: classifications,
 * products and lines. Three radio buttons choose how many of the lists are used. showView sets
 * which panels are visible and opens the top list of the chosen view. openProducts fills the
 * product list, for the current classification or for every product. openLines then opens the
 * lines of the current product, so each list opens the one below it. The opening_ flag, raised
 * through QScopedValueRollback, keeps cursor and radio signals from starting the chain again while
 * a list is being opened. The SQL of the lines opened last is kept for printing.
 */
#include "tf_hassou_machi.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "awaiting_shipment.h"
#include "print/print_db_list.h"
#include "store/session.h"
#include "tf_packing_list.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
using Col = store::DatasetModel::Column;
// Alignment for the count and quantity columns.
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// The gift details in short, after the line's own columns.
const char16_t *const kGiftColumns[] = {u"のし", u"包", u"希望日", u"時間", u"ｸｰﾙ"};

QWidget *panel(QWidget *parent, const QString &caption, DataGrid *grid)
{
    // The caption and the grid sit on one widget with no margins, so showView can hide a whole
    // panel with one setVisible call.
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(caption, w));
    v->addWidget(grid);
    return w;
}
} // namespace

TfHassouMachi::TfHassouMachi(QWidget *parent)
    : QDialog(parent), qryClass_(new store::Dataset(store::Session::data(), this)),
      qryProduct_(new store::Dataset(store::Session::data(), this)),
      qryLines_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfHassouMachi"));
    setWindowTitle(QStringLiteral("発送待"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryClass_->setObjectName(QStringLiteral("qryMSyoBun"));
    qryProduct_->setObjectName(QStringLiteral("qryMSyohin"));
    qryLines_->setObjectName(QStringLiteral("qryDJumei"));

    totals_ = new QLabel(this);
    auto *viewBox = new QGroupBox(QStringLiteral("表示切替"), this);
    auto *viewLayout = new QVBoxLayout(viewBox);
    viewGroup_ = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("A 全明細表示　（各マスターに未登録の明細も含む）"),
                                QStringLiteral("B 品番毎　（商品マスターに未登録の明細は表示されません。）"),
                                QStringLiteral("C 分類毎＆品番毎　（各マスターに未登録の明細は表示されません。）")};
    for (int i = 0; i < 3; ++i) {
        views_[i] = new QRadioButton(captions[i], viewBox);
        // Button ids are the View values 0 to 2, which the idToggled handler casts back to View.
        viewGroup_->addButton(views_[i], i);
        viewLayout->addWidget(views_[i]);
    }
    auto *print = plainButton(QStringLiteral("印刷"), this);
    auto *packing = plainButton(QStringLiteral("梱包リスト"), this);
    auto *close = plainButton(QStringLiteral("閉じる"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(totals_);
    top->addWidget(viewBox);
    top->addStretch();
    top->addWidget(print, 0, Qt::AlignTop);
    top->addWidget(packing, 0, Qt::AlignTop);
    top->addWidget(close, 0, Qt::AlignTop);

    classGrid_ = new DataGrid(qryClass_, this);
    classGrid_->setColumns({Col{QStringLiteral("分類code"), QStringLiteral("分類code"), 8},
                            Col{QStringLiteral("分類名"), QStringLiteral("分類名"), 16},
                            Col{QStringLiteral("明細数"), QStringLiteral("明細数"), 6, kRight},
                            Col{QStringLiteral("数量"), QStringLiteral("数量"), 6, kRight}});
    productGrid_ = new DataGrid(qryProduct_, this);
    productGrid_->setColumns({Col{QStringLiteral("品番"), QStringLiteral("品番"), 13},
                              Col{QStringLiteral("品名"), QStringLiteral("品名"), 20},
                              Col{QStringLiteral("明細数"), QStringLiteral("明細数"), 6, kRight},
                              Col{QStringLiteral("数量"), QStringLiteral("数量"), 6, kRight}});
    lineGrid_ = new DataGrid(qryLines_, this);
    const char16_t *const lineColumns[] = {u"伝票No", u"行No", u"発送予定日", u"数量", u"得意先名", u"発送先名", u"送元名",
                                           u"品番", u"品名", u"仕様", u"日付", u"得意先CODE", u"送先CODE", u"発送日"};
    QList<Col> cols;
    // Every line column gets width 0. Only 数量 is right-aligned.
    for (const char16_t *c : lineColumns)
        cols << Col{QString::fromUtf16(c), QString::fromUtf16(c), 0,
                    QString::fromUtf16(c) == u"数量" ? kRight : Qt::AlignLeft | Qt::AlignVCenter};
    for (const char16_t *c : kGiftColumns)
        cols << Col{QString::fromUtf16(c), QString::fromUtf16(c), 0};
    lineGrid_->setColumns(cols);
    classPanel_ = panel(this, QStringLiteral("分類"), classGrid_);
    productPanel_ = panel(this, QStringLiteral("品番"), productGrid_);
    auto *grids = new QHBoxLayout;
    grids->addWidget(classPanel_, 2);
    grids->addWidget(productPanel_, 3);
    // Stretches 2, 3 and 5 share the width among classes, products and lines.
    grids->addWidget(lineGrid_, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    resize(1200, 700);

    connect(viewGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled fires for the button turned off as well as the one turned on, so only the
        // checked one acts. Nothing happens while opening_ is up, as in FormActivate.
        if (checked && !opening_)
            showView(static_cast<View>(id));
    });
    connect(print, &QPushButton::clicked, this, &TfHassouMachi::printList);
    // The packing list is opened through runGuardedVoid instead of a direct connection.
    connect(packing, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { openPackingList(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Moving in a list shows what belongs to its row.
    for (store::Dataset *q : {qryClass_, qryProduct_}) {
        // q is captured to tell the two sources apart: a class move refills the products, and a
        // product move refills the lines.
        connect(q, &store::Dataset::currentChanged, this, [this, q] {
            if (!opening_)
                q == qryClass_ ? openProducts() : openLines();
        });
    }
}

void TfHassouMachi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfHassouMachi::FormActivate()
{
    ApplyScreenColors(this, false);
    try {
        // The two totals on two lines.
        totals_->setText(readAwaitingTotals(store::Session::data()).text().replace(u'\r', u'\n'));
    } catch (const std::exception &e) {
        ShowException(e);
    }
    {
        // The view's button is checked under opening_ so idToggled does not call showView.
        // showView is then called once below, also when the button was already checked and emitted
        // nothing.
        const QScopedValueRollback<bool> quiet(opening_, true);
        // view_ survives between openings and starts at AllLines, so each show returns to the last
        // view.
        views_[view_]->setChecked(true);
    }
    showView(view_);
}

void TfHassouMachi::showView(View view)
{
    // view_ is set first because openProducts reads it to choose its SQL.
    view_ = view;
    // A hides both panels, B shows only products, and C shows both.
    classPanel_->setVisible(view == ByClass);
    productPanel_->setVisible(view != AllLines);
    try {
        {
            // The lists above are opened without each opening those below it on the way.
            const QScopedValueRollback<bool> quiet(opening_, true);
            if (view == AllLines) {
                qryClass_->close();
                // In view A the lines come straight from allLinesSql, so both upper lists are
                // closed.
                qryProduct_->close();
            } else if (view == ByClass) {
                OpenSql(*qryClass_, awaiting::classesSql());
            } else {
                // In view B only the classes are closed. openProducts then opens every product.
                qryClass_->close();
            }
        }
        if (view == AllLines)
            openLinesSql(awaiting::allLinesSql());
        else
            openProducts();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfHassouMachi::openProducts()
{
    try {
        {
            const QScopedValueRollback<bool> quiet(opening_, true);
            if (view_ == ByClass) {
                // When the class list is closed or empty, the product list still gets opened, by
                // the else branch.
                if (qryClass_->isOpen() && !qryClass_->isEmpty())
                    OpenSql(*qryProduct_, awaiting::classProductsSql(qryClass_->field(QStringLiteral("分類code")).asString()));
                else
                    OpenSql(*qryProduct_, awaiting::classProductsSql(QStringLiteral("\x01")));   // nothing to stand on
            } else {
                OpenSql(*qryProduct_, awaiting::productsSql());
            }
        }
        // Runs after the flag is dropped, and opens the lines of whichever product is now current.
        openLines();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfHassouMachi::openLines()
{
    // A closed or empty product list opens noLinesSql, so the line grid is emptied instead of
    // keeping lines that belong to nothing shown.
    if (qryProduct_->isOpen() && !qryProduct_->isEmpty())
        openLinesSql(awaiting::productLinesSql(qryProduct_->field(QStringLiteral("品番")).asString()));
    else
        openLinesSql(awaiting::noLinesSql());
}

void TfHassouMachi::openLinesSql(const QString &sql)
{
    // linesSql_ is stored before the query opens, so printList uses this SQL even if opening it
    // fails.
    linesSql_ = sql;
    try {
        OpenSql(*qryLines_, sql);
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfHassouMachi::printList()
{
    TfPrintDbList &printer = printDbList();
    // The printed list is built from linesSql_, not from the rows in the grid. It is shown only
    // when columnsOk() passes.
    setUpAwaitingList(printer, linesSql_);
    if (printer.columnsOk())
        printer.exec();
}

void TfHassouMachi::openPackingList()
{
    // The packing list is made once and kept as a child. Later presses reuse it, so its last date_
    // carries over to the next opening.
    if (!packing_)
        packing_ = new TfPackingList(this);
    packing_->exec();
}

void TfHassouMachi::done(int result)
{
    // Queries are closed on every ending before the base class finishes.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
