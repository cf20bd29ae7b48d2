/*
 * Runs the product search dialog: a list of msyohin in 品番 order, which can be narrowed to the
 * classification chosen in a second list over msyobun. Each show made by the program calls
 * FormActivate, which reads the check box state from the system table and opens the lists. Typing
 * locates in the product list by 品番 through LocatePrefix. OK, Enter, or activating a row puts the
 * current 品番 in RsltHinban and accepts. done writes the check box back to system and closes the
 * dialog's queries.
 */
#include "tf_msyohin_find.h"

#include "common/common_routines.h"
#include "common/ime_mode.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "store/session.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
using Col = store::DatasetModel::Column;
const QString kUseClass = QStringLiteral("商品検索分類使用");
} // namespace

TfMSyohinFind::TfMSyohinFind(QWidget *parent)
    : ListDialog(QStringLiteral("TfMSyohinFind"), QStringLiteral("商品検索"), parent),
      qrySystem_(new store::Dataset(store::Session::data(), this)),
      qryMSyoBun_(new store::Dataset(store::Session::data(), this)),
      qryMSyohin_(new store::Dataset(store::Session::data(), this))
{
    qrySystem_->setObjectName(QStringLiteral("qrySystem"));
    qryMSyoBun_->setObjectName(QStringLiteral("qryMSyoBun"));
    qryMSyohin_->setObjectName(QStringLiteral("qryMSyohin"));

    // The search text is typed with the IME off.
    findEdit_ = addFindField(QStringLiteral("検査値"), QStringLiteral("EditFind"), 200);
    setImeMode(findEdit_, ImeMode::Off);
    useClass_ = new QCheckBox(QStringLiteral("分類を使う"), this);
    addToTop(useClass_);
    // OK and 閉じる are plain buttons, so Enter goes to findEntered and the list instead of to a
    // default button.
    ok_ = addButton(QStringLiteral("OK"));   // Enter belongs to the search text and the list
    close_ = addButton(QStringLiteral("閉じる"));

    auto *lists = new QWidget(this);
    auto *listsLayout = new QHBoxLayout(lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    classPanel_ = new QWidget(lists);
    auto *cv = new QVBoxLayout(classPanel_);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->addWidget(new QLabel(QStringLiteral("分類"), classPanel_));
    classGrid_ = new DataGrid(qryMSyoBun_, classPanel_);
    classGrid_->setColumns({Col{QStringLiteral("分類CODE"), QStringLiteral("分類CODE"), 8},
                            Col{QStringLiteral("分類名"), QStringLiteral("分類名"), 20}});
    cv->addWidget(classGrid_);
    productGrid_ = new DataGrid(qryMSyohin_, lists);
    productGrid_->setColumns({Col{QStringLiteral("品番"), QStringLiteral("品番"), 13},
                              Col{QStringLiteral("品名"), QStringLiteral("品名"), 20},
                              Col{QStringLiteral("定価"), QStringLiteral("定価"), 9, Qt::AlignRight | Qt::AlignVCenter},
                              Col{QStringLiteral("仕様"), QStringLiteral("仕様"), 20},
                              Col{QStringLiteral("送状印刷"), QStringLiteral("送状印刷"), 8}});
    // The stretch factors 1 and 3 give the product list three parts of four of the spare width.
    listsLayout->addWidget(classPanel_, 1);
    listsLayout->addWidget(productGrid_, 3);
    // Focus given to the lists lands on the product grid.
    lists->setFocusProxy(productGrid_);
    setList(lists);
    resize(900, 600);

    connect(useClass_, &QCheckBox::toggled, this, [this] {
        // activating_ keeps FormActivate's setChecked from opening the lists here; FormActivate
        // then calls applyUseClass once itself.
        if (!activating_)
            applyUseClass();
    });
    connect(findEdit_, &QLineEdit::textChanged, this, &TfMSyohinFind::findTyped);
    connect(productGrid_, &DataGrid::activatedRow, this, &TfMSyohinFind::choose);
    connect(ok_, &QPushButton::clicked, this, &TfMSyohinFind::choose);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Moving in the classification list shows that classification's products.
    connect(qryMSyoBun_, &store::Dataset::currentChanged, this, [this] {
        if (useClass_->isChecked())
            openProducts();
    });
    // Reopening the classification list, as applyUseClass does, lists the products of its current
    // row.
    connect(qryMSyoBun_, &store::Dataset::reset, this, [this] {
        if (useClass_->isChecked() && qryMSyoBun_->isOpen())
            openProducts();
    });
}

TfMSyohinFind &TfMSyohinFind::instance()
{
    // Lives until the process ends, like every screen of the program.
    static TfMSyohinFind *screen = new TfMSyohinFind;
    return *screen;
}

void TfMSyohinFind::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, made by the window system, does not reset the dialog; show() and exec()
    // do.
    if (!event->spontaneous())
        FormActivate();
}

void TfMSyohinFind::FormActivate()
{
    // Emptied first, so a dialog closed without a choice hands back an empty 品番.
    RsltHinban.clear();
    ApplyScreenColors(this, false);
    try {
        OpenSql(*qrySystem_, QStringLiteral("SELECT * FROM system"));
        activating_ = true;
        // An empty system table leaves the box unchecked.
        useClass_->setChecked(!qrySystem_->isEmpty() && qrySystem_->field(kUseClass).asBool());
        activating_ = false;
        applyUseClass();
    } catch (const std::exception &e) {
        // The flag is cleared on failure too; otherwise later toggles of the box would be ignored.
        activating_ = false;
        ShowException(e);
    }
    // Emptied without searching: the list stays on its first row.
    findEdit_->blockSignals(true);
    findEdit_->clear();
    findEdit_->blockSignals(false);
    findEdit_->setFocus();
}

void TfMSyohinFind::applyUseClass()
{
    if (useClass_->isChecked()) {
        classPanel_->show();
        // Opening the classification list opens the product list of its first row.
        OpenSql(*qryMSyoBun_, QStringLiteral("SELECT  * FROM msyobun ORDER BY 分類code"));
    } else {
        // Without classifications, the class list is hidden and closed, and every product is
        // listed.
        classPanel_->hide();
        qryMSyoBun_->close();
        openProducts();
    }
}

void TfMSyohinFind::openProducts()
{
    if (!useClass_->isChecked()) {
        OpenSql(*qryMSyohin_, QStringLiteral("SELECT * FROM msyohin ORDER BY 品番"));
        return;
    }
    // WHERE 0=1 opens the product list with no rows.
    if (!qryMSyoBun_->isOpen() || qryMSyoBun_->isEmpty()) {
        // No classification to stand on: nothing to list.
        OpenSql(*qryMSyohin_, QStringLiteral("SELECT * FROM msyohin WHERE 0=1 ORDER BY 品番"));
        return;
    }
    const QString code = qryMSyoBun_->field(QStringLiteral("分類CODE")).asString();
    // An empty classification code lists the products whose 分類code is NULL, rather than matching
    // an empty string.
    if (code.isEmpty())
        OpenSql(*qryMSyohin_, QStringLiteral("SELECT * FROM msyohin WHERE 分類code IS NULL ORDER BY 品番"));
    else
        OpenSql(*qryMSyohin_, QStringLiteral("SELECT * FROM msyohin WHERE 分類code=? ORDER BY 品番"), {code});
}

void TfMSyohinFind::findTyped(const QString &text)
{
    // Nothing is located in a closed or empty list.
    if (qryMSyohin_->isOpen() && !qryMSyohin_->isEmpty())
        LocatePrefix(*qryMSyohin_, QStringLiteral("品番"), text);
}

void TfMSyohinFind::choose()
{
    // With no product to hand back, the dialog stays open.
    if (!qryMSyohin_->isOpen() || qryMSyohin_->isEmpty())
        return;
    RsltHinban = qryMSyohin_->field(QStringLiteral("品番")).asString();
    accept();
}

void TfMSyohinFind::done(int result)
{
    // Any result other than Accepted clears the result, so 閉じる and Escape both hand back an empty
    // 品番.
    if (result != QDialog::Accepted)
        RsltHinban.clear();
    // The check box is kept for the next time, across restarts too.
    try {
        // The state is written only when FormActivate read a system row.
        if (qrySystem_->isOpen() && !qrySystem_->isEmpty()) {
            // EnsureEditing puts the system row into edit before the field is set and posted.
            EnsureEditing(*qrySystem_);
            qrySystem_->field(kUseClass).setBool(useClass_->isChecked());
            qrySystem_->post();
        }
    } catch (const std::exception &e) {
        ShowException(e);
    }
    // The dialog's queries are closed before the dialog itself finishes.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
