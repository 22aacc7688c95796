/*
 * Serves fixed HTML pages to tests on a local port picked by the system and records each request
 * it parses. Each connection gathers bytes in its own buffer until the header block ends. The
 * request line and headers then become a Request, and the path's delay decides when answer writes
 * the page, or a 404, and closes the connection. Delays are read when a request arrives and pages
 * when it is answered.
 */
#include "PageServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace qevtest {

PageServer::PageServer() : server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &PageServer::onConnection);
    // Port 0 lets the system choose a free port, which port() reads back. Without a listening
    // server no test can run, so the process stops.
    if (!server_->listen(QHostAddress::LocalHost, 0)) qFatal("page server cannot listen");
}

PageServer::~PageServer() {
    const auto sockets = buffers_.keys();
    // Connections still open are aborted when the server goes away.
    for (QTcpSocket* s : sockets) s->abort();
}

quint16 PageServer::port() const { return server_->serverPort(); }

QString PageServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void PageServer::setPage(const QString& path, const QByteArray& html) { pages_[path] = html; }

void PageServer::setDelay(const QString& path, int ms) { delays_[path] = ms; }

QList<PageServer::Request> PageServer::requests() const { return requests_; }

// Compares paths only, not queries. Favicon requests were never recorded, so they are never
// counted.
int PageServer::count(const QString& path) const {
    int n = 0;
    for (const Request& r : requests_)
        if (r.path == path) ++n;
    return n;
}

void PageServer::onConnection() {
    // Takes every pending connection, since one signal can stand for several.
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        buffers_.insert(s, QByteArray());
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        // The socket's buffer goes with it, and deletion waits until control is back in the event
        // loop.
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            buffers_.remove(s);
            s->deleteLater();
        });
    }
}

void PageServer::onReadyRead(QTcpSocket* socket) {
    QByteArray& buf = buffers_[socket];
    buf += socket->readAll();
    // Nothing is parsed until the blank line that ends the headers arrives. A request body is
    // never read, and the buffer is cleared once the headers are taken.
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    // Splitting on '\n' leaves a '\r' at each line's end, which the trims below remove.
    const QList<QByteArray> lines = buf.left(end).split('\n');
    buf.clear();
    // For example, 'GET /a.asp?x=1 HTTP/1.1' gives method GET, path /a.asp and query x=1.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request r;
    r.method = QString::fromLatin1(first.value(0));
    const QUrl url(QString::fromLatin1(first.value(1)));
    r.path = url.path();
    r.query = url.query();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines with no colon, or nothing before it, are skipped. Names are lower-cased so that a
        // lookup of 'cache-control' finds the header in whatever case it was sent.
        if (colon > 0)
            r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Favicon requests still get an answer but are left out of the record, so counts see only the
    // pages a test asked for.
    if (!r.path.endsWith(QLatin1String("favicon.ico"))) requests_ << r;

    // A path with no delay set is answered at once. A negative delay leaves the connection open
    // with no reply.
    const int delay = delays_.value(r.path, 0);
    if (delay < 0) return;  // never answered
    if (delay == 0) {
        answer(socket, r.path);
        return;
    }
    // The guard turns null if the socket is deleted during the delay, so a client that
    // disconnected gets no late answer.
    QPointer<QTcpSocket> guard(socket);
    const QString path = r.path;
    QTimer::singleShot(delay, this, [this, guard, path] {
        if (guard) answer(guard, path);
    });
}

void PageServer::answer(QTcpSocket* socket, const QString& path) {
    const auto it = pages_.constFind(path);
    const bool found = it != pages_.constEnd();
    const QByteArray body = found ? *it : QByteArray("<html><body>not found</body></html>");
    QByteArray head = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    head += "Content-Type: text/html; charset=utf-8\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Cache-Control: max-age=3600\r\n";
    // Each answer closes its connection, so every request reaches the server on a fresh socket.
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}

}  // namespace qevtest
