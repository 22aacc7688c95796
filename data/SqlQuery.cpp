/*
 * Keeps one SQL text and a connection. open fetches all rows into a RowSet, and value reads the
 * current row by field name; execSql runs the text with no result set. Both encode the text to
 * WIN1252 and close any earlier result first.
 */
#include "data/SqlQuery.h"

#include "data/Connection.h"
#include "data/DataErrors.h"
#include "data/RowSet.h"
#include "data/Session.h"
#include "platform/Error.h"
#include "platform/Win1252.h"

namespace qev::data {

SqlQuery::SqlQuery(Connection* c) : connection_(c) {}
SqlQuery::~SqlQuery() = default;

// Empty text stays empty; any other text gets one line break added.
QString SqlQuery::sqlText() const { return sql_.isEmpty() ? sql_ : sql_ + QLatin1Char('\n'); }

static Connection& needConnection(Connection* c) {
    if (!c) throw Error(QStringLiteral("O comando não tem uma conexão com o banco de dados."));
    return *c;
}

void SqlQuery::open() {
    close();
    Session& s = needConnection(connection_).session();
    auto rows = std::make_unique<RowSet>();
    // rows_ is set only after fetch returns, so a failed open leaves the query closed.
    rows->fetch(s, toWin1252(sql_));
    rows_ = std::move(rows);
    current_ = 0;
}

void SqlQuery::execSql() {
    close();
    Session& s = needConnection(connection_).session();
    const QByteArray text = toWin1252(sql_);
    s.inTransaction([&](Firebird::ITransaction* tra) { s.execute(tra, text); });
}

void SqlQuery::close() {
    rows_.reset();
    current_ = 0;
}

bool SqlQuery::active() const { return bool(rows_); }

// With no open result, eof is true.
bool SqlQuery::eof() const { return !rows_ || current_ >= rows_->rowCount(); }

void SqlQuery::next() {
    if (!eof()) ++current_;
}

int SqlQuery::recordCount() const { return rows_ ? rows_->rowCount() : 0; }

bool SqlQuery::hasField(const QString& name) const { return rows_ && rows_->column(name) >= 0; }

QVariant SqlQuery::value(const QString& name) const {
    if (!rows_) throw closedList();
    const int col = rows_->column(name);
    if (col < 0) throw fieldNotFound(name);
    // Past the last row a null QVariant is returned, but an unknown field name still throws.
    if (current_ >= rows_->rowCount()) return QVariant();
    return rows_->value(current_, col);
}

}  // namespace qev::data
