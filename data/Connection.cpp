/*
 * Holds a connection's name=value parameters and turns them into an attachment kept in a Session.
 * open() reuses a live session, raises again a loss that happened inside a transaction, or drops a
 * dead idle session and calls attach(). attach() runs the hook, loads the client library, builds
 * the login block and attaches. session() opens on demand, so every access goes through that
 * check. The transaction calls act on the one session and let it go once its connection is lost.
 */
#include "data/Connection.h"

#include <chrono>

#include "data/Session.h"
#include "platform/Error.h"
#include "platform/Win1252.h"

namespace qev::data {

using namespace Firebird;

Connection::Connection() = default;
Connection::~Connection() = default;

// Entries match on the text before their first '='. For example, ["user_name=a"] with
// setParam("User_Name", "b") becomes ["User_Name=b"] in the same position, spelled as the caller
// spelled it.
void Connection::setParam(const QString& name, const QString& value) {
    const QString entry = name + QLatin1Char('=') + value;
    for (QString& p : params_) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        const QString n = eq < 0 ? p : p.left(eq);
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            p = entry;
            return;
        }
    }
    params_.append(entry);
}

QString Connection::param(const QString& name) const {
    for (const QString& p : params_) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        const QString n = eq < 0 ? p : p.left(eq);
        // When names repeat, the first entry wins. An entry without '=' matches but yields an
        // empty value, the same as a missing one.
        if (n.compare(name, Qt::CaseInsensitive) == 0) return eq < 0 ? QString() : p.mid(eq + 1);
    }
    return QString();
}

void Connection::open() {
    if (session_) {
        // Inside a transaction the server is not asked. A lost session keeps raising its stored
        // message until the transaction is rolled back.
        if (session_->transaction) {
            if (session_->lost) throw Error(session_->lostMessage, Error::Kind::ConnectionLost);
            return;
        }
        // Outside a transaction nothing is lost with the attachment: one that the server
        // ended or dropped while the program stood idle is replaced before the work starts.
        if (!session_->lost && session_->alive()) return;
        session_.reset();
    }
    // Cleared before attach, so a note from an earlier opening never prefixes this one's failure.
    openingNote.clear();
    try {
        attach();
    } catch (const Error& e) {
        if (openingNote.isEmpty()) throw;
        // The note goes on its own line above the library's text, and the kind is kept, so a
        // ConnectionLost stays one.
        throw Error(openingNote + QLatin1Char('\n') + e.message(), e.kind());
    }
}

void Connection::attach() {
    // The hook runs before the library, parameters and timeout are read, so it can still change
    // any of them.
    if (BeforeConnect) BeforeConnect(*this);

    fb::Client& client = fb::load(library_);
    const QString database = param(QStringLiteral("DataBase"));
    const QString charset = param(QStringLiteral("ServerCharSet"));
    bool ok = false;
    unsigned dialect = param(QStringLiteral("SQLDialect")).toUInt(&ok);
    // A missing, non-numeric or zero dialect becomes 3, so "1" gives 1 and "abc" gives 3.
    if (!ok || dialect == 0) dialect = 3;
    // A login is never shown, not even the one character of it that has no WIN1252 form.
    const auto loginBytes = [this](const QString& name, const QString& what) {
        try {
            // The rethrow drops the conversion error's own text and kind, leaving an ordinary
            // error.
            return toWin1252(param(name));
        } catch (const Error&) {
            throw Error(what + QStringLiteral(" tem um caractere que não pode ser gravado no conjunto de "
                                              "caracteres WIN1252."));
        }
    };
    const QByteArray user = loginBytes(QStringLiteral("User_Name"), QStringLiteral("O nome de usuário"));
    const QByteArray password = loginBytes(QStringLiteral("Password"), QStringLiteral("A senha"));

    const int timeout = connectTimeout;
    const auto started = std::chrono::steady_clock::now();
    // Kept for the whole attach, during which the library may install its signal handlers.
    fb::KeepSignalHandlers keep;
    IAttachment* att = nullptr;
    try {
        att = fb::guarded(client, [&] {
            fb::Status st(client);
            IXpbBuilder* dpb = client.util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
            try {
                dpb->insertString(&st, isc_dpb_user_name, user.constData());
                dpb->insertString(&st, isc_dpb_password, password.constData());
                // The character set is sent only when the parameter is set.
                if (!charset.isEmpty())
                    dpb->insertString(&st, isc_dpb_lc_ctype, charset.toLatin1().constData());
                dpb->insertInt(&st, isc_dpb_sql_dialect, int(dialect));
                if (timeout > 0) dpb->insertInt(&st, isc_dpb_connect_timeout, timeout);
                const QByteArray path = database.toUtf8();
                IAttachment* a = client.provider->attachDatabase(
                    &st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
                // The parameter block is disposed on both the success and the failure path, before
                // the result or the error leaves.
                dpb->dispose();
                return a;
            } catch (...) {
                dpb->dispose();
                throw;
            }
        });
    } catch (const Error& e) {
        // The library's own words for a server that never answered name no time-out.
        const auto waited = std::chrono::steady_clock::now() - started;
        // For example, with a 5-second timeout the threshold is 4750 ms. A ConnectionLost failure
        // after at least that time is reported as the server not answering; a quicker failure
        // keeps the library's words.
        if (e.connectionLost() && timeout > 0 &&
            waited >= std::chrono::milliseconds(qint64(timeout) * 1000 - 250))
            throw Error(
                QStringLiteral("O servidor não respondeu em %1 %2: %3")
                    .arg(timeout)
                    .arg(timeout == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"), database),
                Error::Kind::ConnectionLost);
        throw;
    }
    // A session exists only after a successful attach, so a failure leaves session_ empty and the
    // next open tries again.
    session_ = std::make_unique<Session>(client, att, dialect);
}

void Connection::close() { session_.reset(); }

// The server is not asked; a session not yet known to be lost counts as connected.
bool Connection::connected() const { return session_ && !session_->lost; }

Session& Connection::session() {
    open();
    return *session_;
}

void Connection::startTransaction(const TransactionDesc& desc) {
    Session& s = session();
    // A second start raises an ordinary error and leaves the first transaction open.
    if (s.transaction) throw Error(QStringLiteral("Já há uma transação ativa"));
    s.transaction = s.begin(desc);
}

void Connection::commit(const TransactionDesc&) {
    if (!session_) throw Error(QStringLiteral("Não há transação ativa"));
    // The session is kept, so only a rollback clears a transaction lost on the server.
    if (session_->lost && session_->transaction)
        throw Error(session_->lostMessage, Error::Kind::ConnectionLost);
    session_->commit();
}

void Connection::rollback(const TransactionDesc&) {
    if (!session_) throw Error(QStringLiteral("Não há transação ativa"));
    if (session_->lost && session_->transaction) {
        // Discarded without an error; the next access attaches again.
        session_.reset();
        return;
    }
    try {
        session_->rollback();
    } catch (const Error& e) {
        // Any other failure propagates with the session kept.
        if (!e.connectionLost()) throw;
        session_.reset();
    }
}

bool Connection::inTransaction() const { return session_ && session_->transaction; }

}  // namespace qev::data
