/*
 * Supplies the test suite's Firebird coordinates, prepares folders and databases for it, and
 * drives a test's own server. Coordinates come from environment variables, with build-time or
 * fixed fallbacks. Folders and database copies under the server folder are handed to the firebird
 * user so the server can open them. isql runs as the administrator. OwnServer starts its server
 * through scripts/fbserver on a free port and keeps the pid from server.pid. running(),
 * beginShutdown() and awaitRefusedLogin() all rely on that pid, which is 0 until start() has read
 * it.
 */
#include "tests/support/TestServer.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <stdexcept>

#include "data/Connection.h"
#include "tests/support/QevIni.h"

namespace qevtest {
namespace {

// A variable set to an empty value counts as unset, so the fallback is used.
QString env(const char* name, const QString& fallback) {
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

void giveToFirebird(const QString& path, mode_t mode) {
    // With no firebird account on the machine, the owner stays as it is and only the mode is set.
    if (const passwd* pw = getpwnam("firebird")) {
        if (::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
            throw std::runtime_error("chown failed: " + path.toStdString());
    }
    ::chmod(QFile::encodeName(path).constData(), mode);
}

void makeDirs(const QString& dir) {
    QDir().mkpath(dir);
    // Every level below the server folder must be reachable by the firebird user.
    QString p = QDir::cleanPath(dir);
    const QString root = QDir::cleanPath(serverDir());
    while (p.startsWith(root) && p != root) {
        giveToFirebird(p, 0777);
        p = QFileInfo(p).path();
    }
}

}  // namespace

// A value that is not a number yields port 0.
int port() { return env("QEV_FB_PORT", QStringLiteral(QEV_FB_PORT)).toInt(); }
QString clientLibrary() { return env("QEV_FB_CLIENT", QStringLiteral(QEV_FB_CLIENT)); }
QString adminUser() { return env("QEV_ADMIN_USER", QStringLiteral("SYSDBA")); }
QString adminPassword() { return env("QEV_ADMIN_PASSWORD", QStringLiteral("plumtower")); }
QString productUser() { return env("QEV_PRODUCT_USER", QStringLiteral("ZKQQEV")); }
QString productPassword() { return env("QEV_PRODUCT_PASSWORD", QStringLiteral("brivon")); }
QString serverDir() { return env("QEV_FB_DIR", QStringLiteral(QEV_FB_DIR)); }
QString templatePath() { return serverDir() + QStringLiteral("/template.fdb"); }

QString location(const QString& path) { return QStringLiteral("localhost/%1:%2").arg(port()).arg(path); }

QString scratchDir(const QString& name) {
    const QString dir = serverDir() + QStringLiteral("/work/") + name;
    // The folder is emptied first, so nothing left from an earlier test in the same name remains.
    QDir(dir).removeRecursively();
    makeDirs(dir);
    return dir;
}

QString freshDatabase(const QString& dir, const QString& fileName) {
    makeDirs(dir);
    const QString target = dir + QLatin1Char('/') + fileName;
    // QFile::copy does not overwrite an existing file, so an old copy must go first.
    QFile::remove(target);
    if (!QFile::copy(templatePath(), target))
        throw std::runtime_error("cannot copy the template database " + templatePath().toStdString() +
                                 " (has scripts/test built it?)");
    giveToFirebird(target, 0660);
    return target;
}

void startAdminIsql(QProcess& p, const QStringList& args) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("ISC_USER"), adminUser());
    e.insert(QStringLiteral("ISC_PASSWORD"), adminPassword());
    p.setProcessEnvironment(e);
    p.start(QStringLiteral("isql-fb"), args);
}

QString isql(const QString& dbPath, const QString& script) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    startAdminIsql(
        p, {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"), location(dbPath)});
    p.waitForStarted();
    p.write(script.toLatin1());
    p.closeWriteChannel();
    // Output is merged into one channel, so a failure's text lands in the exception. A "Statement
    // failed" line counts as failure even when isql exits with 0.
    p.waitForFinished(120000);
    const QString out = QString::fromLatin1(p.readAll());
    if (p.exitCode() != 0 || out.contains(QLatin1String("Statement failed")))
        throw std::runtime_error("isql-fb failed: " + out.toStdString());
    return out;
}

namespace {

const int kCeilingMs = 60000;  // generous for a busy machine

// Runs scripts/fbserver with args; fails with its output when it does not succeed.
void fbserver(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(QEV_SOURCE_DIR "/scripts/fbserver")} + args);
    // The script gets twice the ceiling, 120 s, before it counts as failed.
    if (!p.waitForFinished(2 * kCeilingMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("scripts/fbserver " + args.join(QLatin1Char(' ')).toStdString() +
                                 " failed: " + p.readAll().toStdString());
}

}  // namespace

OwnServer::OwnServer(const QString& name) : dir_(scratchDir(name)) {}

OwnServer::~OwnServer() {
    // A destructor must not throw, so a failed stop is swallowed.
    try {
        if (running()) fbserver({QStringLiteral("stop"), dir_});
    } catch (const std::exception&) {
    }
}

void OwnServer::start() {
    // A server that is still shutting down ends first.
    const QDeadlineTimer deadline(kCeilingMs);
    while (running() && !deadline.hasExpired()) QThread::msleep(50);
    // A free port: the system picks one for a socket of ours, which is closed at once.
    const int fd = loopbackSocket(false, &port_);
    ::close(fd);
    fbserver({QStringLiteral("start"), dir_, QString::number(port_)});
    QFile pidFile(dir_ + QStringLiteral("/server.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("no server.pid in " + dir_.toStdString());
    // Unreadable contents give pid 0, after which running() is false and beginShutdown() sends
    // nothing.
    pid_ = pidFile.readAll().trimmed().toLong();
}

void OwnServer::beginShutdown() {
    if (pid_ > 0) ::kill(pid_t(pid_), SIGTERM);
}

bool OwnServer::running() const {
    // An ended server that its new parent has not reaped yet counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
    // With pid 0, or no /proc entry, the server counts as ended.
    if (pid_ <= 0 || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    // The name in stat sits in parentheses and may itself hold ')', so the last one is taken. The
    // state letter is two characters later: "812 (firebird) Z ..." means a zombie, which counts as
    // ended. Text without ')' counts as running.
    const qsizetype afterName = text.lastIndexOf(')');
    return afterName < 0 || text.mid(afterName + 2, 1) != "Z";
}

QString OwnServer::location(const QString& path) const {
    return QStringLiteral("localhost/%1:%2").arg(port_).arg(path);
}

bool OwnServer::awaitRefusedLogin(const QString& dbPath, std::vector<qev::Error>* errors) const {
    const QDeadlineTimer deadline(kCeilingMs);
    while (!deadline.hasExpired()) {
        // Sampled before the attempt: once the server had ended, this attempt is the last, and its
        // failure means no refusal will come.
        const bool ended = !running();
        qev::data::Connection c;
        c.setLibraryName(clientLibrary());
        c.setParam(QStringLiteral("User_Name"), adminUser());
        c.setParam(QStringLiteral("Password"), adminPassword());
        c.setParam(QStringLiteral("DataBase"), location(dbPath));
        try {
            c.open();
        } catch (const qev::Error& e) {
            if (errors) errors->push_back(e);
            // Other errors, such as a refused connection, are recorded and the polling goes on.
            if (e.message().contains(QLatin1String("Error occurred during login"))) return true;
        }
        if (ended) return false;
    }
    return false;
}

}  // namespace qevtest
