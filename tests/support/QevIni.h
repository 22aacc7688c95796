#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace qevtest {

// Writes a file that holds logins: readable by its owner only from the moment it
// exists, and removed when the test program ends, so that no login outlives the run.
void writeLoginFile(const QString& path, const QByteArray& text);
// Removes every file that writeLoginFile wrote (the end of the test program does it too).
void removeLoginFiles();

// Writes <programDir>/qev.ini in server mode with Linux separators, so that the
// database folder ("B") is localhost/<port>:<baseDir>/KLD_DADOS/ and the reports
// folder is created under serverDir; the client library and the logins are those of
// the private test server. Creates programDir when missing and returns the file's path.
// The file is written with writeLoginFile.
QString writeQevIni(const QString& programDir, const QString& baseDir, const QString& serverDir);

// Sets one key of <programDir>/qev.ini to value and returns the value it had. The
// programs read the file afresh at every connect.
QString setQevIniValue(const QString& programDir, const QString& key, const QString& value);

// A TCP socket bound to a free loopback port, listening or not; its port goes to *port.
int loopbackSocket(bool listening, int* port);

// A loopback port on which nothing listens while this lives: a connect to it is
// refused at once, as by a server that is not running.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// Points the programs of a folder at a closed port (a connect is refused at once, as by
// a server that is not running) until back() points them at their server again.
class ServerOutOfReach {
public:
    void away(const QString& programDir);
    void back();

private:
    std::unique_ptr<ClosedPort> closed_;
    QString programDir_, port_;
};

// A program folder with its qev.ini and a fresh database at <baseDir>/KLD_DADOS/QEVDADOS.FDB,
// all under scratchDir(name); points the programs at the folder. Returns the database file.
struct QevSite {
    QString root;        // scratch folder
    QString programDir;  // where qev.ini lies (with a trailing "/")
    QString database;    // the database file, for qevtest::isql
};
QevSite makeQevSite(const QString& name);

}  // namespace qevtest
