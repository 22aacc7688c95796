#pragma once

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QList>

namespace qev::data {

class ClientDataSet;

struct GridColumn {
    QString field;
    QString title;
    int width = 64;
};

// A grid's view of a client dataset: one row per row of the dataset in its current
// order, one column per GridColumn (a field the dataset lacks shows empty). The
// grid's current row and the dataset's current row follow each other: give the
// view selectionModel(). While the dataset has rows, its current row is the one row
// marked in the grid, the row a run acts on, whatever the mouse or the keys do (a
// click below the last row or a Ctrl+click on the marked row unmarks nothing). An
// error raised by a move the grid started (an after-scroll handler that fails) goes
// to the application's default error display. A model may outlive its dataset (a
// window's models are its Qt children, deleted after the window's datasets): it then
// shows no rows.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(ClientDataSet* ds, QList<GridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<GridColumn>& columns() const { return columns_; }
    QList<int> widths() const;
    QItemSelectionModel* selectionModel() { return &selection_; }
    ClientDataSet* dataSet() const { return ds_; }

private:
    void onReset();
    void onCurrentChanged();
    void onRowChanged(int row);
    void onViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    // Marks the current row alone, when the view marked another row or none.
    void markCurrent();
    void forgetDataSet();

    ClientDataSet* ds_;
    QList<GridColumn> columns_;
    QItemSelectionModel selection_;
    bool syncing_ = false;
    int rows_ = 0;
};

}  // namespace qev::data
