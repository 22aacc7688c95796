#pragma once

#include <QString>
#include <QStringList>

class QProcess;

// Coordinates of the private Firebird server that scripts/test starts on loopback,
// and fresh databases copied from the template built from db/schema.sql.
namespace qevtest {

int port();
QString clientLibrary();
QString adminUser();
QString adminPassword();
QString productUser();
QString productPassword();
QString serverDir();
QString templatePath();

// "localhost/<port>:<path>" as the client library takes it.
QString location(const QString& path);

// An empty folder under the server's work area that the firebird user may use.
QString scratchDir(const QString& name);

// Copies the template database to dir/fileName (owned by the firebird user) and
// returns the file's path. dir is created when missing.
QString freshDatabase(const QString& dir, const QString& fileName = QStringLiteral("QEVDADOS.FDB"));

// Starts isql-fb as the administrator with args (the database last). The login goes in the
// process's environment (ISC_USER, ISC_PASSWORD), never on its command line, where every
// local user could read it while isql runs.
void startAdminIsql(QProcess& p, const QStringList& args);

// Runs an SQL script with isql-fb against a database as the administrator; returns
// isql's output and fails the test on a non-zero exit.
QString isql(const QString& dbPath, const QString& script);

}  // namespace qevtest
