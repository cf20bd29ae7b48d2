/*
 * Adapts a Dataset to a Qt table model. rebuild maps each shown column to a field index of the
 * set, and text, data and headerData read cells through that map. Signals from the set drive the
 * model: a reset rebuilds it inside a model reset, and a changed row repaints that row. Rows read
 * late are appended as inserted rows. rows_ counts the rows the model has announced and only grows
 * between resets, and fetchMore asks the set for the remaining rows, which then arrive through
 * rowsRead.
 */
#include "dataset_model.h"

namespace store {

// Each name becomes both the field and the caption. A name also listed in rightAligned gets right
// alignment, and the rest keep the left default. Example: names {A, B} with rightAligned {B} gives
// A left-aligned and B right-aligned.
QList<DatasetModel::Column> DatasetModel::namedColumns(std::initializer_list<const char16_t *> names,
                                                      std::initializer_list<const char16_t *> rightAligned)
{
    QList<Column> cols;
    for (const char16_t *n : names) {
        Column c{QString::fromUtf16(n), QString::fromUtf16(n)};
        for (const char16_t *r : rightAligned)
            if (QString::fromUtf16(r) == c.field)
                c.align = Qt::AlignRight | Qt::AlignVCenter;
        cols << c;
    }
    return cols;
}

DatasetModel::DatasetModel(Dataset *set, QObject *parent) : QAbstractTableModel(parent), set_(set)
{
    // A grid shows its first rows at once; the rest come in when read.
    set_->readFirstRowsFirst();
    // A reset of the set can change its fields and its row count, so the field map and rows_ are
    // recomputed between beginResetModel and endResetModel.
    connect(set_, &Dataset::reset, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    connect(set_, &Dataset::rowChanged, this, [this](int row) {
        // Rows the model has not announced yet are ignored; they show their current values once
        // they are inserted.
        if (row >= 0 && row < rows_)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(set_, &Dataset::rowsRead, this, [this](int, int last) {
        // Only the part past rows_ is new, so insertion starts at rows_ and not at the signal's
        // first row. Example: with rows_ 100, rowsRead(…, 249) inserts rows 100 to 249 and sets
        // rows_ to 250, while rowsRead(…, 80) inserts nothing.
        if (last < rows_)
            return;
        beginInsertRows({}, rows_, last);
        rows_ = last + 1;
        endInsertRows();
    });
    connect(set_, &Dataset::currentChanged, this, &DatasetModel::currentRowChanged);
    // Runs after the connections are made, so a reset that comes later is not missed, and the
    // initial row count and field map are ready before any view asks.
    rebuild();
}

void DatasetModel::setColumns(const QList<Column> &columns)
{
    // Changing columns changes both the column count and the field map, so the assignment and
    // rebuild sit inside a model reset.
    beginResetModel();
    columns_ = columns;
    rebuild();
    endResetModel();
}

void DatasetModel::rebuild()
{
    // A closed set has no rows and no field map. Without chosen columns, every field is shown in
    // field order. With chosen columns, each one maps to its field by name, and a missing field
    // maps to -1, so that column shows empty cells unless it computes its value.
    fieldIndexes_.clear();
    rows_ = set_->isOpen() ? set_->shownCount() : 0;
    if (!set_->isOpen())
        return;
    if (columns_.isEmpty()) {
        for (int i = 0; i < set_->fieldCount(); ++i)
            fieldIndexes_ << i;
    } else {
        for (const Column &c : columns_) {
            Field *f = set_->findField(c.field);
            fieldIndexes_ << (f ? f->index() : -1);
        }
    }
}

// A column past the map gives -1, which every caller treats as "no field".
int DatasetModel::fieldIndex(int column) const { return column < fieldIndexes_.size() ? fieldIndexes_.at(column) : -1; }

int DatasetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the root has rows, and only an open set with unread rows can give more.
    return !parent.isValid() && set_->isOpen() && set_->hasUnreadRows();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    // readAllRows reads the whole remainder in one call, not a batch.
    if (canFetchMore(parent))
        set_->readAllRows();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // With chosen columns their count holds even while the set is closed. Without them the count
    // follows the field map, which is empty when the set is closed.
    return columns_.isEmpty() ? fieldIndexes_.size() : columns_.size();
}

QString DatasetModel::text(int row, int column) const
{
    // A computed column takes precedence over any field of the same name, and it is called only
    // while the set is open.
    if (column < columns_.size() && columns_.at(column).compute)
        return set_->isOpen() ? columns_.at(column).compute(row) : QString();
    const int fi = fieldIndex(column);
    if (fi < 0 || !set_->isOpen())
        return {};
    const QVariant v = set_->value(row, fi);
    if (v.isNull())
        return {};
    const ColType t = set_->field(fi).type();
    // The text form of a date has its dashes turned into slashes. A Date keeps only its first 10
    // characters, which drops any time part, while a DateTime keeps everything.
    if (t == ColType::Date || t == ColType::DateTime) {
        QString s = v.toString();
        s.replace(u'-', u'/');
        return t == ColType::Date ? s.left(10) : s;
    }
    if (t == ColType::Logical)
        return v.toLongLong() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Chosen columns always give their own alignment. Without them, numeric field types are
        // right-aligned and every other type gets no alignment value, so the view uses its
        // default.
        if (!columns_.isEmpty() && index.column() < columns_.size())
            return QVariant::fromValue(columns_.at(index.column()).align);
        const int fi = fieldIndex(index.column());
        if (fi >= 0) {
            const ColType t = set_->field(fi).type();
            if (t == ColType::Integer || t == ColType::Money || t == ColType::SmallInt || t == ColType::Float)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
    }
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return section + 1;
    // Chosen columns show their captions. Otherwise the field's own name is shown, or nothing for
    // an unmapped section.
    if (!columns_.isEmpty())
        return section < columns_.size() ? columns_.at(section).caption : QVariant();
    const int fi = fieldIndex(section);
    return fi >= 0 ? set_->field(fi).name() : QVariant();
}

} // namespace store
