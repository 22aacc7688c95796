/*
 * Holds a query's rows in memory as a browsable, editable list. open fetches the rows through the
 * provider's connection into a RowSet; order_ maps each visible position to a physical row after
 * the filter and the index fields; pos_ together with bof_ and eof_ marks the current record.
 * edit, insert and append fill editBuffer_, post writes that buffer to the RowSet and queues
 * inserted rows, and applyUpdates later sends the queued rows as INSERT statements. Moving,
 * filtering and reordering post any pending edit first, and views hear of changes through
 * notifier_ signals.
 */
#include "data/ClientDataSet.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

#include "data/Connection.h"
#include "data/DataErrors.h"
#include "data/RowSet.h"
#include "data/Session.h"
#include "platform/Error.h"
#include "platform/Win1252.h"

namespace qev::data {

namespace {

// Nulls sort before any value, and the comparison follows a's type: integers as 64-bit numbers,
// doubles numerically, dates and times through QVariant::compare, and anything else as text. For
// example, 9 against 10 gives -1 as integers but 1 as the texts "9" and "10".
int compareValues(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    switch (a.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int: {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case QMetaType::Double: {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime:
            // An unordered result from QVariant::compare counts as equal.
            return QVariant::compare(a, b) == QPartialOrdering::Less      ? -1
                   : QVariant::compare(a, b) == QPartialOrdering::Greater ? 1
                                                                          : 0;
        default:
            return textOf(a).compare(textOf(b));
    }
}

}  // namespace

// Reads the physical row directly and ignores any edit buffer; this is what the filter predicate
// sees during rebuildOrder.
QVariant RecordView::value(const QString& field) const {
    const int col = ds_.fieldIndex(field);
    if (col < 0) throw fieldNotFound(field);
    return ds_.physicalValue(row_, col);
}

ClientDataSet::ClientDataSet() : notifier_(std::make_unique<DataSetNotifier>()) {}
ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::addPersistentField(const FieldDef& def) { persistent_.push_back(def); }

void ClientDataSet::checkActive() const {
    if (state_ == State::Inactive) throw closedList();
}

void ClientDataSet::open() {
    if (active()) return;
    if (!provider_ || !provider_->connection)
        throw Error(
            QStringLiteral("A lista não tem de onde ler os seus dados: falta o comando ou a conexão."));
    auto rows = std::make_unique<RowSet>();
    rows->fetch(provider_->connection->session(), toWin1252(provider_->commandText));
    // Persistent definitions only override required and a positive size, and only on columns the
    // query returned; names missing from the result are skipped.
    for (const FieldDef& p : persistent_) {
        const int col = rows->column(p.name);
        if (col < 0) continue;
        FieldDef& d = rows->defs[size_t(col)];
        d.required = p.required;
        if (p.size > 0) d.size = p.size;
    }
    // rows_ is replaced only after the fetch returns, so a throwing fetch leaves the list
    // inactive.
    rows_ = std::move(rows);
    state_ = State::Browse;
    rebuildOrder();
    // An empty result leaves pos_ at -1 with bof_ and eof_ both true.
    pos_ = order_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = order_.empty();
    emit notifier_->reset();
    if (AfterOpen) AfterOpen(*this);
    if (!order_.empty() && AfterScroll) AfterScroll(*this);
}

// Drops the rows, any unposted edit and any queued inserts not yet applied, without posting them.
void ClientDataSet::close() {
    if (!active()) return;
    state_ = State::Inactive;
    rows_.reset();
    order_.clear();
    editBuffer_.clear();
    pendingInserts_.clear();
    insertedAt_ = -1;
    pos_ = -1;
    bof_ = eof_ = true;
    emit notifier_->reset();
}

// Collects the visible physical rows and then stable-sorts them by the ';'-separated index fields,
// so rows with equal keys keep their fetch order; for example, "CITY; NAME" sorts by CITY, then by
// NAME. An unknown index field throws fieldNotFound after order_ already holds the unsorted rows.
void ClientDataSet::rebuildOrder() {
    order_.clear();
    if (!rows_) return;
    const int n = rows_->rowCount();
    order_.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        // The unposted inserted row is left out here; insert and append place it in order_
        // themselves.
        if (r == insertedAt_) continue;
        if (filtered_ && filter_ && !filter_(RecordView(*this, r))) continue;
        order_.push_back(r);
    }
    if (!indexNames_.trimmed().isEmpty()) {
        std::vector<int> cols;
        for (const QString& name : indexNames_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int c = rows_->column(name.trimmed());
            if (c < 0) throw fieldNotFound(name.trimmed());
            cols.push_back(c);
        }
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            for (int c : cols) {
                const int r = compareValues(rows_->value(a, c), rows_->value(b, c));
                if (r != 0) return r < 0;
            }
            return false;
        });
    }
}

int ClientDataSet::physicalRow() const {
    if (pos_ < 0 || pos_ >= int(order_.size())) return -1;
    return order_[size_t(pos_)];
}

void ClientDataSet::fireScroll() {
    emit notifier_->currentChanged();
    if (AfterScroll) AfterScroll(*this);
}

// Posts a pending edit or insert, so moving away saves the record, and a post that throws stops
// the move.
void ClientDataSet::checkBrowse() {
    if (state_ == State::Edit || state_ == State::Insert) post();
}

int ClientDataSet::recordCount() const { return active() ? int(order_.size()) : 0; }

int ClientDataSet::allRecordCount() const {
    if (!active()) return 0;
    // The unposted inserted row already sits in the RowSet but is not counted.
    return rows_->rowCount() - (insertedAt_ >= 0 ? 1 : 0);
}

int ClientDataSet::recNo() const {
    if (!active() || order_.empty()) return 0;
    return pos_ + 1;
}

void ClientDataSet::setRecNo(int recNo) {
    checkActive();
    checkBrowse();
    if (order_.empty()) return;
    // Out-of-range numbers are clamped: with 10 records, setRecNo(0) goes to record 1 and
    // setRecNo(50) to record 10.
    const int target = std::clamp(recNo, 1, int(order_.size())) - 1;
    if (target == pos_) return;
    pos_ = target;
    bof_ = eof_ = false;
    fireScroll();
}

void ClientDataSet::first() {
    checkActive();
    checkBrowse();
    pos_ = order_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = order_.empty();
    fireScroll();
}

void ClientDataSet::last() {
    checkActive();
    checkBrowse();
    // On an empty list pos_ becomes -1 and bof_ and eof_ are both true.
    pos_ = int(order_.size()) - 1;
    eof_ = true;
    bof_ = order_.empty();
    fireScroll();
}

void ClientDataSet::next() {
    checkActive();
    checkBrowse();
    // At the last record next only sets eof_ without moving, so a loop that runs until eof visits
    // each record once; once eof_ is set, next does nothing and fires no scroll.
    if (eof_) return;
    if (pos_ + 1 < int(order_.size())) {
        ++pos_;
        bof_ = false;
    } else {
        eof_ = true;
    }
    fireScroll();
}

void ClientDataSet::prior() {
    checkActive();
    checkBrowse();
    // As with next, prior at the first record only sets bof_, and a further prior does nothing.
    if (bof_) return;
    if (pos_ > 0) {
        --pos_;
        eof_ = false;
    } else {
        bof_ = true;
    }
    fireScroll();
}

int ClientDataSet::fieldCount() const { return rows_ ? rows_->columnCount() : 0; }

const FieldDef& ClientDataSet::fieldDef(int index) const {
    checkActive();
    return rows_->defs.at(size_t(index));
}

int ClientDataSet::fieldIndex(const QString& name) const { return rows_ ? rows_->column(name) : -1; }

// Takes a physical row, not a position in order_, and skips the active check, so rows_ must
// already exist.
QVariant ClientDataSet::physicalValue(int row, int col) const { return rows_->value(row, col); }

QVariant ClientDataSet::value(const QString& field) const {
    checkActive();
    const int col = rows_->column(field);
    if (col < 0) throw fieldNotFound(field);
    if (state_ == State::Edit || state_ == State::Insert) return editBuffer_[size_t(col)];
    const int row = physicalRow();
    return row < 0 ? QVariant() : rows_->value(row, col);
}

// position indexes order_ as views see it; a position or column out of range yields a null
// QVariant rather than an exception.
QVariant ClientDataSet::valueAt(int position, int col) const {
    if (!active() || position < 0 || position >= int(order_.size()) || col < 0 || col >= fieldCount())
        return QVariant();
    if ((state_ == State::Edit || state_ == State::Insert) && position == pos_)
        return editBuffer_[size_t(col)];
    return rows_->value(order_[size_t(position)], col);
}

void ClientDataSet::setValue(const QString& field, const QVariant& v) {
    checkActive();
    const int col = rows_->column(field);
    if (col < 0) throw fieldNotFound(field);
    if (state_ != State::Edit && state_ != State::Insert) throw notEditing(rows_->defs[size_t(col)].name);
    // Views hear of a value that changed; the same value set again changes nothing.
    const bool changed = !sameValue(editBuffer_[size_t(col)], v);
    editBuffer_[size_t(col)] = v;
    if (changed) emit notifier_->rowChanged(pos_);
}

void ClientDataSet::edit() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) return;
    // Editing an empty list appends a new record instead.
    if (order_.empty()) {
        append();
        return;
    }
    editBuffer_.assign(size_t(fieldCount()), QVariant());
    const int row = physicalRow();
    for (int c = 0; c < fieldCount(); ++c) editBuffer_[size_t(c)] = rows_->value(row, c);
    state_ = State::Edit;
    if (AfterEdit) AfterEdit(*this);
}

void ClientDataSet::insert() {
    checkActive();
    checkBrowse();
    // The new row goes at the end of the RowSet but is shown at the current position, or at 0 when
    // there is none, which pushes the current record down by one.
    insertedAt_ = rows_->appendRow();
    editBuffer_.assign(size_t(fieldCount()), QVariant());
    const int at = pos_ < 0 ? 0 : pos_;
    order_.insert(order_.begin() + at, insertedAt_);
    pos_ = at;
    bof_ = eof_ = false;
    state_ = State::Insert;
    emit notifier_->reset();
    if (AfterInsert) AfterInsert(*this);
}

void ClientDataSet::append() {
    checkActive();
    checkBrowse();
    insertedAt_ = rows_->appendRow();
    editBuffer_.assign(size_t(fieldCount()), QVariant());
    order_.push_back(insertedAt_);
    pos_ = int(order_.size()) - 1;
    bof_ = eof_ = false;
    state_ = State::Insert;
    emit notifier_->reset();
    if (AfterInsert) AfterInsert(*this);
}

// Required fields are checked before anything is written; a null or a blank string counts as
// missing.
void ClientDataSet::post() {
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert) return;
    for (int c = 0; c < fieldCount(); ++c) {
        const FieldDef& d = rows_->defs[size_t(c)];
        const QVariant& v = editBuffer_[size_t(c)];
        const bool missing =
            v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
        if (d.required && missing) throw fieldRequired(d.name);
    }
    const int row = physicalRow();
    // The row's old values are kept so that a failed write can be undone column by column.
    std::vector<QVariant> before(static_cast<size_t>(fieldCount()));
    for (int c = 0; c < fieldCount(); ++c) before[size_t(c)] = rows_->value(row, c);
    int written = 0;
    try {
        for (; written < fieldCount(); ++written) rows_->setValue(row, written, editBuffer_[size_t(written)]);
    } catch (...) {
        // A value that its field cannot hold stops the post and leaves the row as it was,
        // so that a cancel shows the row's own values again.
        for (int c = 0; c < written; ++c) rows_->setValue(row, c, before[size_t(c)]);
        throw;
    }
    // Only inserted rows are queued for applyUpdates; edits to fetched rows change memory alone.
    if (state_ == State::Insert) pendingInserts_.push_back(row);
    editBuffer_.clear();
    insertedAt_ = -1;
    state_ = State::Browse;
    // Keep the posted row current wherever the order puts it now.
    rebuildOrder();
    const auto it = std::find(order_.begin(), order_.end(), row);
    // If the filter now hides the posted row, the position stays put but is clamped to the last
    // record; for example, pos_ 5 with 3 visible records becomes 2.
    pos_ = it == order_.end() ? (order_.empty() ? -1 : std::min(pos_, int(order_.size()) - 1))
                              : int(it - order_.begin());
    emit notifier_->reset();
    if (AfterPost) AfterPost(*this);
}

void ClientDataSet::cancel() {
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert) return;
    // Cancelling an insert removes its position from order_ and pops the row when it is still the
    // RowSet's last; cancelling an edit only drops the buffer.
    if (state_ == State::Insert) {
        order_.erase(order_.begin() + pos_);
        if (insertedAt_ == rows_->rowCount() - 1) rows_->popRow();
        insertedAt_ = -1;
        if (pos_ >= int(order_.size())) pos_ = int(order_.size()) - 1;
        eof_ = bof_ = order_.empty();
    }
    editBuffer_.clear();
    state_ = State::Browse;
    emit notifier_->reset();
    if (AfterCancel) AfterCancel(*this);
}

namespace {

// A value written as an SQL literal of its field's type.
QString literal(const QVariant& v, FieldType type) {
    // Numbers become bare text, and dates and times become ISO text in quotes, since two single
    // quotes in a Qt date format give one literal quote. Blobs become x'hex', and strings are
    // quoted with each inner quote doubled, so O'Hara becomes 'O''Hara'.
    if (v.isNull() || !v.isValid()) return QStringLiteral("NULL");
    switch (type) {
        case FieldType::Integer:
        case FieldType::LargeInt:
            return QString::number(integerOf(v));
        case FieldType::Float:
        case FieldType::Numeric:
            // Seventeen significant digits are enough to read back the same double.
            return QString::number(v.toDouble(), 'g', 17);
        case FieldType::Boolean:
            return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case FieldType::Date:
            return v.toDate().toString(QStringLiteral("''yyyy-MM-dd''"));
        case FieldType::Time:
            return v.toTime().toString(QStringLiteral("''HH:mm:ss.zzz''"));
        case FieldType::DateTime:
            return v.toDateTime().toString(QStringLiteral("''yyyy-MM-dd HH:mm:ss.zzz''"));
        case FieldType::Blob:
            return QStringLiteral("x'%1'").arg(QString::fromLatin1(v.toByteArray().toHex()));
        case FieldType::String:
        case FieldType::Memo:
            break;
    }
    QString text = textOf(v);
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The table a "SELECT ... FROM <table>" text reads.
QString tableOf(const QString& commandText) {
    // Takes the first name after the first FROM, in any letter case; for example, "select * from
    // GR_X where ..." yields GR_X.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z0-9_$]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(commandText);
    if (!m.hasMatch())
        throw Error(QStringLiteral("Não foi possível encontrar a tabela a atualizar no comando: %1")
                        .arg(commandText));
    return m.captured(1);
}

}  // namespace

// Sends each queued row as its own INSERT listing every column, each in a transaction of its own.
// Refused rows are counted: a negative maxErrors never rethrows, and otherwise the error one past
// maxErrors is rethrown, so maxErrors 0 rethrows the first refusal.
int ClientDataSet::applyUpdates(int maxErrors) {
    checkActive();
    checkBrowse();
    if (pendingInserts_.empty()) return 0;
    const QString table = tableOf(provider_->commandText);
    QStringList names;
    for (int c = 0; c < fieldCount(); ++c) names << rows_->defs[size_t(c)].name;
    const QString head =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(table, names.join(QStringLiteral(", ")));
    Session& session = provider_->connection->session();
    int refused = 0;
    std::vector<int> pending;
    // The queue is emptied before sending, so rows already handled, sent or refused, are not
    // queued again even when an error is rethrown.
    pending.swap(pendingInserts_);
    for (int row : pending) {
        QStringList values;
        for (int c = 0; c < fieldCount(); ++c)
            values << literal(rows_->value(row, c), rows_->defs[size_t(c)].type);
        const QByteArray sql = toWin1252(head + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        try {
            session.inTransaction([&](Firebird::ITransaction* tra) { session.execute(tra, sql); });
        } catch (const Error&) {
            ++refused;
            if (maxErrors >= 0 && refused > maxErrors) throw;
        }
    }
    return refused;
}

size_t ClientDataSet::memoryUsed() const {
    // Counts the RowSet's own bytes plus every reserved slot of order_, not only the slots in use.
    return (rows_ ? rows_->bytesUsed() : 0) + order_.capacity() * sizeof(int);
}

// A new predicate reorders the list only when it is open and filtered, and then moves to the first
// record.
void ClientDataSet::setFilter(std::function<bool(const RecordView&)> predicate) {
    filter_ = std::move(predicate);
    if (active() && filtered_) {
        checkBrowse();
        rebuildOrder();
        emit notifier_->reset();
        first();
    }
}

void ClientDataSet::setFiltered(bool on) {
    if (active()) checkBrowse();
    filtered_ = on;
    if (active()) {
        rebuildOrder();
        emit notifier_->reset();
        first();
    }
}

void ClientDataSet::setIndexFieldNames(const QString& names) {
    if (names == indexNames_) return;
    if (active()) checkBrowse();
    // The current physical row stays current after the reorder; setting the same names again
    // changes nothing.
    const int row = physicalRow();
    indexNames_ = names;
    if (active()) {
        rebuildOrder();
        const auto it = std::find(order_.begin(), order_.end(), row);
        if (it != order_.end()) pos_ = int(it - order_.begin());
        emit notifier_->reset();
    }
}

}  // namespace qev::data
