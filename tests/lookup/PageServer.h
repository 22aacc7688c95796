#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace qevtest {

// A tiny HTTP server on 127.0.0.1 that serves fixed pages by path. A path may be
// answered late or never (to stand for a page that never completes).
class PageServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString method;
        QString path;  // without the query
        QString query;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
    };

    PageServer();
    ~PageServer() override;

    quint16 port() const;
    QString baseUrl() const;  // http://127.0.0.1:port

    void setPage(const QString& path, const QByteArray& html);
    void setDelay(const QString& path, int ms);  // -1: never answer
    QList<Request> requests() const;             // favicon requests left out
    int count(const QString& path) const;

private:
    void onConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& path);

    QTcpServer* server_;
    QHash<QString, QByteArray> pages_;
    QHash<QString, int> delays_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QList<Request> requests_;
};

}  // namespace qevtest
