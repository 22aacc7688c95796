#include "data/FbClient.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/Error.h"
#include "platform/Win1252.h"

namespace qev::data::fb {

struct KeepSignalHandlers::Saved {
    struct sigaction interrupt, terminate;
};

namespace {

// Ends the process as the default action of the signal does.
extern "C" void endProcess(int signal) {
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void endOnSignal(int signal, const struct sigaction& current) {
    if (current.sa_handler != SIG_DFL) return;  // the program's own handler, or ignored
    struct sigaction ending {};
    ending.sa_handler = endProcess;
    sigemptyset(&ending.sa_mask);
    ::sigaction(signal, &ending, nullptr);
}

}  // namespace

KeepSignalHandlers::KeepSignalHandlers() : saved_(new Saved) {
    ::sigaction(SIGINT, nullptr, &saved_->interrupt);
    ::sigaction(SIGTERM, nullptr, &saved_->terminate);
    endOnSignal(SIGINT, saved_->interrupt);
    endOnSignal(SIGTERM, saved_->terminate);
}

KeepSignalHandlers::~KeepSignalHandlers() {
    ::sigaction(SIGINT, &saved_->interrupt, nullptr);
    ::sigaction(SIGTERM, &saved_->terminate, nullptr);
    delete saved_;
}

Client& load(const QString& path) {
    static std::map<QString, Client> loaded;
    static std::mutex guard;
    std::lock_guard lock(guard);
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;

    KeepSignalHandlers keep;
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        throw Error(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird %1: %2")
                        .arg(path, QString::fromLocal8Bit(why ? why : "erro desconhecido")));
    }
    using GetMaster = Firebird::IMaster* (*)();
    auto get = reinterpret_cast<GetMaster>(::dlsym(handle, "fb_get_master_interface"));
    if (!get)
        throw Error(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird %1: %2")
                        .arg(path, QStringLiteral("fb_get_master_interface não encontrada")));
    Client c;
    c.master = get();
    c.util = c.master->getUtilInterface();
    c.provider = c.master->getDispatcher();
    return loaded.emplace(path, c).first->second;
}

QString message(Client& c, const Firebird::FbException& e) {
    char buffer[4096];
    const unsigned n = c.util->formatStatus(buffer, sizeof buffer, e.getStatus());
    return fromWin1252(std::string_view(buffer, n)).trimmed();
}

namespace {

// The codes by which the client library says that the connection is gone or that the
// server could not be reached.
//
// A server that shuts down gracefully (a service stop) drops its attachments with
// isc_att_shutdown and, until it stops listening, still accepts connections but refuses
// every login with isc_login_error alone ("Error occurred during login..."; its own log
// says "Authentication error" and "connection shutdown"). A refused user name or
// password is isc_login, an ordinary error.
bool connectionLostCode(ISC_STATUS code) {
    switch (code) {
        case isc_network_error:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_conn_lost:
        case isc_lost_db_connection:
        case isc_connect_reject:
        case isc_att_shutdown:
        case isc_shutdown:
        case isc_net_server_shutdown:
        case isc_login_error:
            return true;
        default:
            return false;
    }
}

// The GDS codes of a status, and its text arguments with the code each follows, in its
// order.
struct ServerStatus {
    std::vector<std::intptr_t> codes;
    std::vector<Error::ServerText> texts;
};

ServerStatus serverStatus(const Firebird::FbException& e) {
    ServerStatus out;
    const auto text = [&](const char* p, std::size_t n) {
        if (!out.codes.empty())
            out.texts.push_back({out.codes.size() - 1, fromWin1252(std::string_view(p, n))});
    };
    const ISC_STATUS* s = e.getStatus()->getErrors();
    while (s && *s != isc_arg_end) {
        const ISC_STATUS type = *s++;
        if (type == isc_arg_cstring) {  // a length and a text
            text(reinterpret_cast<const char*>(s[1]), std::size_t(s[0]));
            s += 2;
            continue;
        }
        const ISC_STATUS value = *s++;
        if (type == isc_arg_gds)
            out.codes.push_back(value);
        else if (type == isc_arg_string || type == isc_arg_interpreted)
            text(reinterpret_cast<const char*>(value), std::strlen(reinterpret_cast<const char*>(value)));
    }
    return out;
}

bool connectionLost(const std::vector<std::intptr_t>& codes) {
    return std::any_of(codes.begin(), codes.end(),
                       [](std::intptr_t code) { return connectionLostCode(code); });
}

}  // namespace

Error error(Client& c, const Firebird::FbException& e) {
    ServerStatus st = serverStatus(e);
    Error out(message(c, e), connectionLost(st.codes) ? Error::Kind::ConnectionLost : Error::Kind::Ordinary);
    out.setServerCodes(std::move(st.codes));
    out.setServerTexts(std::move(st.texts));
    return out;
}

void throw_error(Client& c, const Firebird::FbException& e) { throw error(c, e); }

}  // namespace qev::data::fb
