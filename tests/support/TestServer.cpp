#include "tests/support/TestServer.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <stdexcept>

namespace qevtest {
namespace {

QString env(const char* name, const QString& fallback) {
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

void giveToFirebird(const QString& path, mode_t mode) {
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
    QDir(dir).removeRecursively();
    makeDirs(dir);
    return dir;
}

QString freshDatabase(const QString& dir, const QString& fileName) {
    makeDirs(dir);
    const QString target = dir + QLatin1Char('/') + fileName;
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
    p.waitForFinished(120000);
    const QString out = QString::fromLatin1(p.readAll());
    if (p.exitCode() != 0 || out.contains(QLatin1String("Statement failed")))
        throw std::runtime_error("isql-fb failed: " + out.toStdString());
    return out;
}

}  // namespace qevtest
