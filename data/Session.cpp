/*
 * Holds an attachment and, when one is open, the connection's explicit transaction, and routes
 * client calls through guarded so that failures surface as Error and a dead connection is recorded
 * in lost and lostMessage. commit and rollback need transaction to be set and clear it once they
 * succeed, while begin only returns a new transaction. inTransaction runs work in the open
 * transaction or in a short one of its own. The destructor ends any transaction still held and
 * then detaches.
 */
#include "data/Session.h"

#include "platform/Error.h"

namespace qev::data {

using namespace Firebird;

Session::Session(fb::Client& c, IAttachment* a, unsigned d) : client(c), attachment(a), dialect(d) {}

Session::~Session() {
    fb::Status st(client);
    try {
        if (transaction) {
            // A dead connection's transaction ends with it on the server.
            if (lost)
                transaction->release();
            else
                transaction->rollback(&st);
            transaction = nullptr;
        }
    } catch (const FbException&) {
        if (transaction) transaction->release();
        transaction = nullptr;
    }
    try {
        attachment->detach(&st);
    } catch (const FbException&) {
        attachment->release();
    }
}

void Session::fail(const FbException& e) {
    Error error = fb::error(client, e);
    // Only a lost-connection error marks the session; in either case the converted Error is
    // thrown.
    if (error.connectionLost()) {
        lost = true;
        lostMessage = error.message();
    }
    throw error;
}

bool Session::alive() {
    try {
        fb::Status st(client);
        // Costs one round trip; any client exception here counts as a lost connection.
        attachment->ping(&st);
        return true;
    } catch (const FbException& e) {
        lost = true;
        lostMessage = fb::message(client, e);
        return false;
    }
}

ITransaction* Session::begin(const TransactionDesc& desc) {
    static const unsigned char readCommitted[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                                  isc_tpb_rec_version, isc_tpb_wait};
    static const unsigned char repeatable[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency,
                                               isc_tpb_wait};
    // Any isolation other than ReadCommitted gets the second parameter block; the new transaction
    // is returned and not stored in transaction.
    const bool rc = desc.isolation == TransactionDesc::Isolation::ReadCommitted;
    return guarded([&] {
        fb::Status st(client);
        return attachment->startTransaction(&st, rc ? sizeof readCommitted : sizeof repeatable,
                                            rc ? readCommitted : repeatable);
    });
}

void Session::commit() {
    if (!transaction) throw Error(QStringLiteral("Não há transação ativa"));
    guarded([&] {
        fb::Status st(client);
        transaction->commit(&st);
    });
    transaction = nullptr;  // a successful commit releases the transaction
}

void Session::rollback() {
    if (!transaction) throw Error(QStringLiteral("Não há transação ativa"));
    guarded([&] {
        fb::Status st(client);
        transaction->rollback(&st);
    });
    // transaction is cleared only after the rollback succeeds; if the rollback throws, it keeps
    // its value.
    transaction = nullptr;
}

void Session::inTransaction(const std::function<void(ITransaction*)>& work) {
    // An open transaction is used as it is and stays open; a failure in work propagates without a
    // rollback.
    if (transaction) {
        work(transaction);
        return;
    }
    ITransaction* own = begin(TransactionDesc{});
    try {
        work(own);
    } catch (...) {
        fb::Status st(client);
        try {
            // On a lost connection the transaction is only released, since it ended with the
            // attachment; a rollback that throws also falls back to release, and then work's
            // exception is rethrown.
            if (lost)
                own->release();
            else
                own->rollback(&st);
        } catch (const FbException&) {
            own->release();
        }
        throw;
    }
    // The commit runs only after work has returned normally.
    guarded([&] {
        fb::Status st(client);
        own->commit(&st);
    });
}

void Session::execute(ITransaction* tra, const QByteArray& sql) {
    guarded([&] {
        fb::Status st(client);
        attachment->execute(&st, tra, unsigned(sql.size()), sql.constData(), dialect, nullptr, nullptr,
                            nullptr, nullptr);
    });
}

}  // namespace qev::data
