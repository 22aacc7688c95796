#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace qev::data {

class Session;  // the open attachment and its transaction (internal)

// What a run asks of a transaction. The merge runs use identifier 1 with read
// committed; every transaction of this layer is a read-write, waiting one.
struct TransactionDesc {
    enum class Isolation { ReadCommitted, RepeatableRead };
    int transactionId = 0;
    Isolation isolation = Isolation::ReadCommitted;
};

// A database connection: a name=value parameter list ("User_Name", "Password",
// "SQLDialect", "ServerCharSet", "DataBase" and whatever the window's design
// carries), the client library loaded at run time, a before-connect hook run at
// every closed-to-open transition, and at most one transaction at a time.
// A statement or dataset used while no transaction is open runs in a transaction
// of its own that is committed at once.
//
// A connection that the server ended or lost is let go, so that the next access
// connects again through the before-connect hook. Every access that begins outside a
// transaction first asks the server whether the attachment still lives (one round
// trip), so that a program left idle while the server restarted simply connects
// again. When the connection was lost inside a transaction, every access raises the
// loss again until the transaction is rolled back: nothing of that transaction's work
// can go on in a new connection. The rollback of a dead connection is no error: the
// server drops its work.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString connectionName;
    QString driverName = QStringLiteral("Firebird");
    bool loginPrompt = false;
    bool keepConnection = true;

    void setLibraryName(const QString& path) { library_ = path; }
    const QString& libraryName() const { return library_; }

    // "Name=Value" entries in their order.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& entries) { params_ = entries; }
    // Replaces the entry of that name (names match without regard to case) or adds one.
    void setParam(const QString& name, const QString& value);
    // The value of the named entry, empty when missing.
    QString param(const QString& name) const;

    // Runs before every opening; an error it raises keeps the connection closed
    // and reaches the code whose access opened the connection.
    std::function<void(Connection&)> BeforeConnect;

    // A text that the before-connect hook may leave for the message of an opening
    // that then fails (the hook's own errors included); cleared at every opening.
    QString openingNote;

    // Seconds an attach waits for the server to answer; 0 leaves it to the client
    // library. An attach that runs out of time fails with an error of the
    // ConnectionLost kind saying that the server did not answer.
    int connectTimeout = 0;

    void open();
    void close();
    bool connected() const;

    void startTransaction(const TransactionDesc& desc = {});
    void commit(const TransactionDesc& desc = {});
    void rollback(const TransactionDesc& desc = {});
    bool inTransaction() const;

    // Internal: the open session, opening the connection when it is closed.
    Session& session();

private:
    void attach();

    QString library_ = QStringLiteral("fbclient.dll");
    QStringList params_;
    std::unique_ptr<Session> session_;
};

}  // namespace qev::data
