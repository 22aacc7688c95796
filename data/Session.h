#pragma once

#include <QString>
#include <functional>

#include "data/Connection.h"
#include "data/FbClient.h"

namespace qev::data {

// An open attachment with the connection's transaction, if one is open.
class Session {
public:
    Session(fb::Client& client, Firebird::IAttachment* attachment, unsigned dialect);
    ~Session();

    fb::Client& client;
    Firebird::IAttachment* attachment;
    unsigned dialect;
    Firebird::ITransaction* transaction = nullptr;

    // Set when a call found the connection lost: the attachment is dead, and the
    // message is the one that said so.
    bool lost = false;
    QString lostMessage;

    // Runs f, turning the client library's errors into ordinary errors and noting a
    // lost connection. Every call on the attachment goes through here.
    template <class F>
    auto guarded(F&& f) -> decltype(f()) {
        try {
            return f();
        } catch (const Firebird::FbException& e) {
            fail(e);
        }
    }

    // Whether the server still serves the attachment (one round trip); when it does
    // not, the session is marked lost.
    bool alive();

    Firebird::ITransaction* begin(const TransactionDesc& desc);
    void commit();
    void rollback();

    // Runs work in the open transaction, or in one of its own that is committed
    // when work succeeds and rolled back when it fails.
    void inTransaction(const std::function<void(Firebird::ITransaction*)>& work);

    // Executes a statement without a result set.
    void execute(Firebird::ITransaction* tra, const QByteArray& sql);

private:
    [[noreturn]] void fail(const Firebird::FbException& e);
};

}  // namespace qev::data
