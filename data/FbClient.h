#pragma once

#include <firebird/Interface.h>

#include <QString>

#include "platform/Error.h"

namespace qev::data::fb {

// A client library loaded at run time, with the interfaces this layer uses.
struct Client {
    Firebird::IMaster* master = nullptr;
    Firebird::IUtil* util = nullptr;
    Firebird::IProvider* provider = nullptr;
};

// Loads the library at path once per process and keeps it. A library that is
// missing or cannot be loaded raises an ordinary error naming the path.
Client& load(const QString& path);

// A status that throws Firebird::FbException on error and is disposed with its scope.
class Status : public Firebird::ThrowStatusWrapper {
public:
    explicit Status(Client& c) : Firebird::ThrowStatusWrapper(c.master->getStatus()) {}
    ~Status() { dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
};

// The client library takes SIGINT and SIGTERM over at the first attach of the process
// and, while its own handlers are in place, Ctrl+C and a termination request no
// longer end the program, not even while an attach waits for a silent server.
// Its handlers call on the ones they replaced, so for the scope this lives in a
// signal left to its default action gets a handler that ends the process just as
// the default action would; the program's own handlers are put back at the end.
class KeepSignalHandlers {
public:
    KeepSignalHandlers();
    ~KeepSignalHandlers();
    KeepSignalHandlers(const KeepSignalHandlers&) = delete;
    KeepSignalHandlers& operator=(const KeepSignalHandlers&) = delete;

private:
    struct Saved;
    Saved* saved_;
};

// The error text as the client library formats it.
QString message(Client& c, const Firebird::FbException& e);

// The ordinary error for a failure of the client library; a lost connection, a server
// that cannot be reached and one that refuses logins while it shuts down give an error
// of the ConnectionLost kind.
Error error(Client& c, const Firebird::FbException& e);

[[noreturn]] void throw_error(Client& c, const Firebird::FbException& e);

// Runs f, turning the client library's errors into ordinary errors.
template <class F>
auto guarded(Client& c, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw_error(c, e);
    }
}

}  // namespace qev::data::fb
