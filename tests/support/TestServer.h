#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/Error.h"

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

// A Firebird server of a test's own, set up by scripts/fbserver in a folder under the
// suite server's work area, on a free loopback port, with the suite's logins: for tests
// that shut a server down, which the suite's shared server must never be. A database
// that it opens must be opened by no other server while it runs.
class OwnServer {
public:
    explicit OwnServer(const QString& name);  // its folder is scratchDir(name)
    ~OwnServer();                             // stops the server when it still runs
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    // Starts the server (again, once a shutdown has ended) and waits until it listens.
    void start();
    // Asks the server to end (a termination request, as a service stop sends): it shuts
    // down gracefully and ends a moment later. Returns at once.
    void beginShutdown();
    bool running() const;

    // Attaches to the database as the administrator again and again until the server
    // refuses the login ("Error occurred during login...", what it answers while it
    // shuts down) or has ended; true when the login was refused. Every error met is
    // added to *errors when given. Gives up after 60 s.
    bool awaitRefusedLogin(const QString& dbPath, std::vector<qev::Error>* errors = nullptr) const;

    int port() const { return port_; }
    // "localhost/<port>:<path>" on this server.
    QString location(const QString& path) const;

private:
    QString dir_;
    int port_ = 0;
    long pid_ = 0;
};

}  // namespace qevtest
