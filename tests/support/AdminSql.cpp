/*
 * Seeds and checks a test database through the administrator's own connection. attach only sets
 * the connection parameters: client library, administrator login, SQL dialect 3, WIN1252 server
 * charset and the database location. Each query then builds a fresh SqlQuery on con, so attach
 * must come before any of them. exec runs a statement without reading rows, while scalar and
 * column open a result and read its column V.
 */
#include "tests/support/AdminSql.h"

#include "data/SqlQuery.h"
#include "tests/support/TestServer.h"

namespace qevtest {

void AdminSql::attach(const QString& dbPath) {
    con.setLibraryName(clientLibrary());
    con.setParam(QStringLiteral("User_Name"), adminUser());
    con.setParam(QStringLiteral("Password"), adminPassword());
    con.setParam(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    con.setParam(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
    con.setParam(QStringLiteral("DataBase"), location(dbPath));
}

void AdminSql::exec(const QString& sql) {
    qev::data::SqlQuery q(&con);
    q.setSql(sql);
    q.execSql();
}

void AdminSql::execAll(const QStringList& sql) {
    for (const QString& s : sql) exec(s);
}

QString AdminSql::scalar(const QString& sql) {
    qev::data::SqlQuery q(&con);
    q.setSql(sql);
    q.open();
    return q.eof() ? QStringLiteral("<none>") : q.asString(QStringLiteral("V"));
}

QStringList AdminSql::column(const QString& sql, const QString& nullText) {
    qev::data::SqlQuery q(&con);
    q.setSql(sql);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out.append(q.isNull(QStringLiteral("V")) ? nullText : q.asString(QStringLiteral("V")));
    return out;
}

QString AdminSql::generator(const QString& name) {
    // An increment of 0 makes GEN_ID read the generator's current value without advancing it.
    return scalar(QStringLiteral("SELECT GEN_ID(%1, 0) V FROM RDB$DATABASE").arg(name));
}

}  // namespace qevtest
