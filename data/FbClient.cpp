#include "data/FbClient.h"

#include <dlfcn.h>
#include <signal.h>

#include <QFile>
#include <map>
#include <mutex>

#include "platform/Win1252.h"
#include "platform/Error.h"

namespace qev::data::fb {

struct KeepSignalHandlers::Saved {
    struct sigaction interrupt, terminate;
};

KeepSignalHandlers::KeepSignalHandlers() : saved_(new Saved) {
    ::sigaction(SIGINT, nullptr, &saved_->interrupt);
    ::sigaction(SIGTERM, nullptr, &saved_->terminate);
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
        throw Error(QStringLiteral("Unable to load the Firebird client library %1: %2")
                        .arg(path, QString::fromLocal8Bit(why ? why : "unknown error")));
    }
    using GetMaster = Firebird::IMaster* (*)();
    auto get = reinterpret_cast<GetMaster>(::dlsym(handle, "fb_get_master_interface"));
    if (!get)
        throw Error(QStringLiteral("Unable to load the Firebird client library %1: %2")
                        .arg(path, QStringLiteral("fb_get_master_interface not found")));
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

void throw_error(Client& c, const Firebird::FbException& e) { throw Error(message(c, e)); }

}  // namespace qev::data::fb
