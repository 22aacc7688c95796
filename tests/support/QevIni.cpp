/*
 * Writes the qev.ini files that hold the test server's logins. Each file is created owner-only and
 * its path is recorded in a process-wide list, which removeLoginFiles or the end of the program
 * unlinks. setQevIniValue rewrites one key through the same writer. ServerOutOfReach points
 * PORTACON at a port of a ClosedPort, where connects are refused, and restores the old value; back
 * must follow away. makeQevSite lays out a scratch site with a fresh database and qev.ini, and
 * makes its program folder the program's own.
 */
#include "tests/support/QevIni.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/ProgramFolder.h"
#include "tests/support/TestServer.h"

namespace qevtest {

namespace {

// The mutex guards the list against writes from several threads. The destructor at program exit
// unlinks whatever removeLoginFiles has not.
struct LoginFiles {
    std::mutex guard;
    std::vector<QByteArray> paths;
    void removeAll() {
        std::lock_guard lock(guard);
        for (const QByteArray& p : paths) ::unlink(p.constData());
        paths.clear();
    }
    ~LoginFiles() { removeAll(); }
};

// As a function-local static, the list is built on first use and destroyed at exit, after every
// file written before.
LoginFiles& loginFiles() {
    static LoginFiles files;
    return files;
}

}  // namespace

void writeLoginFile(const QString& path, const QByteArray& text) {
    // A new file, so that it has its permissions from its creation on.
    QFile::remove(path);
    QFile f(path);
    // NewOnly fails when the file exists, which is why it is removed first; the owner-only
    // permissions then apply from creation.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error("cannot write " + path.toStdString());
    {
        // The path is recorded before the write, so a file whose write fails is still removed at
        // the end.
        std::lock_guard lock(loginFiles().guard);
        loginFiles().paths.push_back(QFile::encodeName(path));
    }
    if (f.write(text) != text.size() || !f.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void removeLoginFiles() { loginFiles().removeAll(); }

QString writeQevIni(const QString& programDir, const QString& baseDir, const QString& serverDir) {
    QDir().mkpath(programDir);
    QDir().mkpath(serverDir);
    const QFileInfo client(clientLibrary());
    const QString path = QDir(programDir).filePath(QStringLiteral("qev.ini"));
    QByteArray text;
    QTextStream out(&text);
    // For example, "/tmp/a" becomes "/tmp/a/", while "/tmp/a/" stays as it is.
    const auto slash = [](const QString& d) {
        return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
    };
    // Lines end in CRLF, which setQevIniValue splits on.
    out << "[QEV]\r\n"
        << "Servidor=localhost\r\n"
        << "SO_Servidor=LINUX\r\n"
        << "PORTACON=" << port() << "\r\n"
        << "Caminho_Base_Dados=" << slash(baseDir) << "\r\n"
        << "Diretorio_Servidor=" << slash(serverDir) << "\r\n"
        << "CaminhoDLLCON=" << slash(client.absolutePath()) << "\r\n"
        << "DLLCON=" << client.fileName() << "\r\n"
        << "\r\n[LOGIN]\r\n"
        << "ADMIN_USER=" << adminUser() << "\r\n"
        << "ADMIN_PASSWORD=" << adminPassword() << "\r\n"
        << "PRODUCT_USER=" << productUser() << "\r\n"
        << "PRODUCT_PASSWORD=" << productPassword() << "\r\n";
    out.flush();
    writeLoginFile(path, text);
    return path;
}

QString setQevIniValue(const QString& programDir, const QString& key, const QString& value) {
    const QString path = QDir(programDir).filePath(QStringLiteral("qev.ini"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    // The final CRLF leaves an empty last element, so the join puts that CRLF back.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    const QString head = key + QLatin1Char('=');
    QString old;
    for (QString& line : lines)
        if (line.startsWith(head, Qt::CaseInsensitive)) {
            old = line.mid(head.size());
            line = head + value;
        }
    writeLoginFile(path, lines.join(QStringLiteral("\r\n")).toUtf8());
    return old;
}

// The zeroed address has port 0, so the system picks a free loopback port, and getsockname reads
// it back into *port.
int loopbackSocket(bool listening, int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (listening && ::listen(fd, 8) != 0) ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot bind a loopback socket");
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// A socket bound to a port and never listening: the port stays ours, and the
// system refuses every connect to it.
ClosedPort::ClosedPort() { socket_ = loopbackSocket(false, &port_); }

ClosedPort::~ClosedPort() {
    if (socket_ >= 0) ::close(socket_);
}

// closed_ keeps the socket open so the port stays reserved while PORTACON points at it. port_
// keeps the previous value, which back restores before freeing the port.
void ServerOutOfReach::away(const QString& programDir) {
    closed_ = std::make_unique<ClosedPort>();
    programDir_ = programDir;
    port_ = setQevIniValue(programDir, QStringLiteral("PORTACON"), QString::number(closed_->port()));
}

void ServerOutOfReach::back() {
    setQevIniValue(programDir_, QStringLiteral("PORTACON"), port_);
    closed_.reset();
}

QevSite makeQevSite(const QString& name) {
    QevSite site;
    site.root = scratchDir(name);
    site.programDir = site.root + QStringLiteral("/prog/");
    // The site uses root as base folder, root/prog/ for qev.ini, root/KLD_DADOS for the database
    // and root/srv as server folder.
    site.database = freshDatabase(site.root + QStringLiteral("/KLD_DADOS"));
    writeQevIni(site.programDir, site.root, site.root + QStringLiteral("/srv"));
    qev::setProgramFolderForTesting(site.programDir);
    return site;
}

}  // namespace qevtest
