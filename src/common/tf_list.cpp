#include "tf_list.h"

#include "common_routines.h"
#include "screen_state.h"
#include "store/sjis.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace minori {

TfList::TfList(QWidget *parent) : ListDialog(QStringLiteral("TfList"), QString(), parent)
{
    findEdit_ = addFindField(QStringLiteral("検索値"), QStringLiteral("findEdit"), 240);
    findLabel_ = ListDialog::findLabel();
    addWalkButtons([this] { return query_; });
    okButton_ = addButton(QStringLiteral("OK"));
    closeButton_ = addButton(QStringLiteral("閉じる"));
    connect(okButton_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(findEdit_, &QLineEdit::textChanged, this, &TfList::findTyped);
    resize(800, 600);
}

TfList &TfList::instance()
{
    // Lives until the process ends, like every screen of the program.
    static QPointer<TfList> picker;
    if (!picker)
        picker = new TfList;
    return *picker;
}

void TfList::prepare(store::Dataset &query, const QString &sql, const QString &caption, const QVariantList &params,
                     bool withFind)
{
    setWindowTitle(caption);
    query_ = &query;
    findLabel_->setVisible(withFind);
    findEdit_->setVisible(withFind);
    settingFind_ = true;
    findEdit_->clear();
    settingFind_ = false;
    setImeMode(findEdit_, ImeMode::Default);
    OpenSql(query, sql, params);
    // A grid is bound to one query; the picker serves a different one each time.
    if (grid_)
        delete grid_;
    grid_ = new DataGrid(&query, this);
    grid_->setObjectName(QStringLiteral("grid"));
    setList(grid_);
    connect(grid_, &DataGrid::activatedRow, this, [this](int) { done(QDialog::Accepted); });
    // The caller's query may go before the picker (a screen closed for good): its grid goes too,
    // rather than stay bound to a query that is no more.
    connect(&query, &QObject::destroyed, grid_, [this] {
        QWidget *gone = grid_;
        grid_ = nullptr;
        query_ = nullptr;
        delete gone;
    });
    // Every column of the caller's SQL under its own name, as wide as its text column.
    QList<store::DatasetModel::Column> columns;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const store::Field &f = query.field(i);
        const int bytes = f.type() == store::ColType::Text ? qBound(4, f.width(), 40) : f.type() == store::ColType::Memo ? 40 : 10;
        const bool number = f.type() == store::ColType::Money || f.type() == store::ColType::Integer ||
                            f.type() == store::ColType::SmallInt || f.type() == store::ColType::Float;
        columns.append({f.name(), f.name(), qMax<int>(bytes, sjis::byteLength(f.name())),
                        (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter});
    }
    grid_->setColumns(columns);
}

void TfList::PrepareList(store::Dataset &query, const QString &sql, const QString &caption, const QVariantList &params)
{
    findColumn_.clear();
    prepare(query, sql, caption, params, false);
}

void TfList::PrepareFindList(store::Dataset &query, const QString &sql, const QString &caption, const QString &startValue,
                             const QString &findColumn, const QVariantList &params)
{
    findColumn_ = findColumn;
    prepare(query, sql, caption, params, true);
    if (!startValue.isEmpty() && !query.isEmpty())
        LocatePrefix(query, findColumn_, startValue);
}

void TfList::setFindImeMode(ImeMode mode) { setImeMode(findEdit_, mode); }

int TfList::ShowModal() { return exec() == QDialog::Accepted ? OK : Cancel; }

void TfList::findTyped(const QString &text)
{
    if (settingFind_ || !query_ || !query_->isOpen() || findColumn_.isEmpty() || query_->isEmpty())
        return;
    // No row beginning with the text: the position stays where it was.
    LocatePrefix(*query_, findColumn_, text);
}

void TfList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    ApplyScreenColors(this, false);
    if (grid_)
        grid_->setFocus();
    emit opened();
}

} // namespace minori
