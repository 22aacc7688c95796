/*
 * Reads the administrator and product logins from the [LOGIN] section of the program's ini file.
 * Each key falls back to a built-in default when absent, and the file is opened on each call, so
 * an edit applies to the next login read.
 */
#include "foundation/Logins.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

namespace qev {
namespace {

Login readLogin(const QString& userKey, const QString& userDefault, const QString& passwordKey,
                const QString& passwordDefault) {
    const IniFile ini(qevIniPath());
    const QString section = QStringLiteral("LOGIN");
    return Login{ini.readString(section, userKey, userDefault),
                 ini.readString(section, passwordKey, passwordDefault)};
}

}  // namespace

Login adminLogin() {
    return readLogin(QStringLiteral("ADMIN_USER"), QStringLiteral("SYSDBA"), QStringLiteral("ADMIN_PASSWORD"),
                     QStringLiteral("plumtower"));
}

Login productLogin() {
    return readLogin(QStringLiteral("PRODUCT_USER"), QStringLiteral("ZKQQEV"),
                     QStringLiteral("PRODUCT_PASSWORD"), QStringLiteral("brivon"));
}

}  // namespace qev
