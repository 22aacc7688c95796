#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "data/Value.h"

namespace qev::data {

class Connection;
class RowSet;

// The statement object of a window (the role of `qrx`): one statement text,
// opened as a result set or executed without one, on the window's connection and
// inside its transaction when one is open.
class SqlQuery {
public:
    explicit SqlQuery(Connection* connection = nullptr);
    ~SqlQuery();

    void setConnection(Connection* c) { connection_ = c; }
    Connection* connection() const { return connection_; }

    void setSql(const QString& text) { sql_ = text; }
    const QString& sql() const { return sql_; }
    // The text read back, as the log shows it: the statement followed by a line break.
    QString sqlText() const;

    void open();     // a statement with a result set; all rows are fetched
    void execSql();  // a statement without a result set
    void close();
    bool active() const;

    bool eof() const;
    void next();
    int recordCount() const;

    bool hasField(const QString& name) const;
    QVariant value(const QString& name) const;  // throws when the field is missing
    QString asString(const QString& name) const { return textOf(value(name)); }
    qint64 asInteger(const QString& name) const { return integerOf(value(name), name); }
    bool isNull(const QString& name) const { return value(name).isNull(); }

private:
    Connection* connection_;
    QString sql_;
    std::unique_ptr<RowSet> rows_;
    int current_ = 0;
};

}  // namespace qev::data
