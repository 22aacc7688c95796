/*
 * Adapts a ClientDataSet to a Qt table model and keeps the grid's selection and the dataset's
 * current row in step. The dataset's notifier drives the model: a reset re-reads the row count and
 * re-marks the current row, rowChanged refreshes one row, and destruction empties the model. A
 * move of the view's current row goes to setRecNo. The syncing_ flag keeps the signals each side
 * raises from echoing back to the other.
 */
#include "data/GridModel.h"

#include <QDateTime>

#include "data/ClientDataSet.h"
#include "platform/Error.h"
#include "platform/GridRoles.h"
#include "platform/Messages.h"

namespace qev::data {

GridModel::GridModel(ClientDataSet* ds, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), ds_(ds), columns_(std::move(columns)), selection_(this) {
    connect(ds_->notifier(), &DataSetNotifier::reset, this, &GridModel::onReset);
    connect(ds_->notifier(), &DataSetNotifier::currentChanged, this, &GridModel::onCurrentChanged);
    connect(ds_->notifier(), &DataSetNotifier::rowChanged, this, &GridModel::onRowChanged);
    // The notifier is a unique_ptr member of the dataset, so its destroyed signal arrives as the
    // dataset goes away.
    connect(ds_->notifier(), &QObject::destroyed, this, &GridModel::forgetDataSet);
    connect(&selection_, &QItemSelectionModel::currentRowChanged, this, &GridModel::onViewCurrentChanged);
    connect(&selection_, &QItemSelectionModel::selectionChanged, this, &GridModel::markCurrent);
    // The count is cached and changes only inside a model reset, so rowCount stays consistent with
    // what the view was told.
    rows_ = ds_->recordCount();
}

QList<int> GridModel::widths() const {
    QList<int> out;
    for (const GridColumn& c : columns_) out.append(c.width);
    return out;
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!ds_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
    // The column is looked up by field name on every call. A name the dataset lacks gives -1 and
    // an empty cell.
    const int col = ds_->fieldIndex(columns_.at(index.column()).field);
    if (col < 0) return QVariant();
    return textOf(ds_->valueAt(index.row(), col));
}

namespace {

// A text as wide as the values of a field of this type usually are; empty where they
// vary (names, numbers).
QString usualText(FieldType type) {
    switch (type) {
        case FieldType::Date:
            // Every part of these samples has two digits.
            return textOf(QDate(2000, 12, 28));
        case FieldType::Time:
            return textOf(QTime(20, 58, 58));
        case FieldType::DateTime:
            return textOf(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)));
        default:
            return QString();
    }
}

}  // namespace

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return QVariant();
    if (role == Qt::DisplayRole) return columns_.at(section).title;
    if (role == ui::kUsualTextRole) {
        const int col = ds_ && ds_->active() ? ds_->fieldIndex(columns_.at(section).field) : -1;
        // Gives an empty text while the dataset is inactive or lacks the field.
        return col < 0 ? QString() : usualText(ds_->fieldDef(col).type);
    }
    return QVariant();
}

void GridModel::forgetDataSet() {
    // The reset brackets the clearing, so the view drops its rows before ds_ goes null.
    beginResetModel();
    ds_ = nullptr;
    rows_ = 0;
    endResetModel();
}

void GridModel::onReset() {
    beginResetModel();
    // Read between begin and end so the view sees the new count.
    rows_ = ds_->recordCount();
    endResetModel();
    // An opened dataset tells its field types, and with them the columns' usual widths.
    if (!columns_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    // A model reset drops the selection; this marks the dataset's current row again.
    onCurrentChanged();
}

void GridModel::onRowChanged(int row) {
    // Positions outside the cached count are ignored until the next reset.
    if (row >= 0 && row < rows_) emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void GridModel::onCurrentChanged() {
    if (syncing_) return;
    syncing_ = true;
    // recNo is 1-based; 0 for an empty or inactive dataset gives -1 and clears the selection.
    const int row = ds_ ? ds_->recNo() - 1 : -1;
    if (row >= 0 && row < rows_)
        selection_.setCurrentIndex(index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection_.clear();
    syncing_ = false;
}

void GridModel::onViewCurrentChanged(const QModelIndex& current, const QModelIndex&) {
    if (syncing_ || !ds_ || !ds_->active()) return;
    // Staying on the same row only re-marks it, so no AfterScroll fires.
    if (!current.isValid() || current.row() + 1 == ds_->recNo()) {
        markCurrent();
        return;
    }
    syncing_ = true;
    try {
        ds_->setRecNo(current.row() + 1);
    } catch (const Error& e) {
        syncing_ = false;
        reportUncaught(e.message());
        // The flag is cleared before reporting, then the grid is put back on the row the dataset
        // actually holds.
        onCurrentChanged();
        return;
    }
    syncing_ = false;
    markCurrent();
}

void GridModel::markCurrent() {
    if (syncing_ || !ds_ || !ds_->active()) return;
    // The view's current row (which the dataset follows, or is about to follow while the
    // view moves); the dataset's when the view has none.
    const QModelIndex current = selection_.currentIndex();
    const int row = current.isValid() ? current.row() : ds_->recNo() - 1;
    if (row < 0 || row >= rows_) return;
    const QModelIndexList marked = selection_.selectedRows();
    // For example, if current row 3 is the only row selected, nothing is done; after a Ctrl+click
    // unselects row 3, the row is marked again.
    if (current.isValid() && marked.size() == 1 && marked.first().row() == row) return;
    syncing_ = true;
    const auto rowOnly = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // With a valid current index only the selection changes. Without one, setCurrentIndex also
    // emits currentRowChanged, which syncing_ ignores.
    if (current.isValid())
        selection_.select(index(row, 0), rowOnly);
    else
        selection_.setCurrentIndex(index(row, 0), rowOnly);
    syncing_ = false;
}

}  // namespace qev::data
