#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "data/Value.h"

namespace qev::data {

class Connection;
class RowSet;

// The SQL side of a list chain (the role of `sql1`): a command text on a connection.
// Parameters written :name in the text are sent as nulls (nothing sets them).
class SqlDataSet {
public:
    explicit SqlDataSet(Connection* connection = nullptr) : connection(connection) {}
    Connection* connection;
    QString commandText;
};

class ClientDataSet;

// One row as a filter predicate sees it.
class RecordView {
public:
    RecordView(const ClientDataSet& ds, int row) : ds_(ds), row_(row) {}
    QVariant value(const QString& field) const;
    QString asString(const QString& field) const { return textOf(value(field)); }
    bool isNull(const QString& field) const { return value(field).isNull(); }

private:
    const ClientDataSet& ds_;
    int row_;
};

// Notifications for views (a grid model); they never throw.
class DataSetNotifier : public QObject {
    Q_OBJECT
signals:
    void reset();           // opened, closed, filtered, sorted
    void rowChanged(int);   // a value of a row changed (0-based position)
    void currentChanged();  // the current row moved
};

// A client-side list (the role of the `cds` objects): open fetches every row of its
// provider's command text; the rows are then browsed, filtered, sorted and edited in
// memory. AfterScroll runs after open (when there are rows), after First, Last, Next
// and Prior (Next at the last row sets Eof and still fires it once), after a move to a
// record number and when the filter is switched on or off (which moves to the first row).
class ClientDataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    void setProvider(SqlDataSet* provider) { provider_ = provider; }
    SqlDataSet* provider() const { return provider_; }

    // Persistent fields declared by a window: their type, size and required flag
    // replace what the query reports for the field of the same name.
    void addPersistentField(const FieldDef& def);

    std::function<void(ClientDataSet&)> AfterOpen, AfterScroll, AfterEdit, AfterInsert, AfterPost,
        AfterCancel;

    void open();
    void close();
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    int recordCount() const;   // rows that pass the filter
    int recNo() const;         // 1-based; 0 when empty or inactive
    void setRecNo(int recNo);  // moves and fires AfterScroll when it changes
    bool isEmpty() const { return recordCount() == 0; }
    // Every row, whether the filter keeps it or not.
    int allRecordCount() const;
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void last();
    void next();
    void prior();

    int fieldCount() const;
    const FieldDef& fieldDef(int index) const;
    int fieldIndex(const QString& name) const;  // -1 when missing (names without regard to case)

    // The current row's values. Reading an unknown field raises an ordinary error.
    QVariant value(const QString& field) const;
    QString asString(const QString& field) const { return textOf(value(field)); }
    qint64 asInteger(const QString& field) const { return integerOf(value(field), field); }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    // Value of a row by its position in the current order (views).
    QVariant valueAt(int position, int fieldIndex) const;

    // Editing in memory (Edit or Insert state). An invalid QVariant stores a null;
    // an empty text stays an empty text.
    void setValue(const QString& field, const QVariant& value);
    void edit();
    void insert();
    void append();
    void post();  // required fields must hold a value (a text of blanks counts as none)
    void cancel();

    // Writes the rows inserted since the last apply into the provider's table (the
    // table of its "SELECT ... FROM <table>" text) and forgets them as pending.
    // maxErrors -1: a row the database refuses is skipped without an error; with
    // maxErrors >= 0 the apply stops with an ordinary error once more rows than
    // that were refused. Returns the number of refused rows.
    int applyUpdates(int maxErrors);
    int changeCount() const { return int(pendingInserts_.size()); }

    // Filter: a predicate in C++, applied while filtered() is on.
    void setFilter(std::function<bool(const RecordView&)> predicate);
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    // Sort by field names separated by ";" (ascending); empty keeps the fetch order.
    void setIndexFieldNames(const QString& names);
    const QString& indexFieldNames() const { return indexNames_; }

    DataSetNotifier* notifier() const { return notifier_.get(); }

    // Memory held by the fetched rows.
    size_t memoryUsed() const;

    // Internal: the value of a physical row (filters).
    QVariant physicalValue(int row, int fieldIndex) const;

private:
    void rebuildOrder();
    int physicalRow() const;
    void fireScroll();
    void checkActive() const;
    void checkBrowse();

    SqlDataSet* provider_ = nullptr;
    std::vector<FieldDef> persistent_;
    std::unique_ptr<RowSet> rows_;
    std::vector<int> order_;  // physical rows in view order
    int pos_ = -1;            // index into order_
    bool eof_ = true;
    bool bof_ = true;
    State state_ = State::Inactive;
    std::function<bool(const RecordView&)> filter_;
    bool filtered_ = false;
    QString indexNames_;
    std::vector<QVariant> editBuffer_;
    int insertedAt_ = -1;              // physical row being inserted
    std::vector<int> pendingInserts_;  // posted inserts not yet applied
    std::unique_ptr<DataSetNotifier> notifier_;
};

}  // namespace qev::data
