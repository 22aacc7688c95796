/*
 * Configures a main window's work connection and an optional auxiliary one. The constructor
 * applies fixed driver settings to both and installs a before-connect hook on the work connection.
 * On every opening, that hook reads the ini settings, resolves the database and client library
 * paths, and picks the administrator or product login; in Probe mode it first tests on the
 * auxiliary connection whether the administrator login opens the database. It then sets the login
 * parameters and reports the database. The hook captures this, so the setup object must outlive
 * the work connection's use of it.
 */
#include "foundation/ConnectionSetup.h"

#include <QFile>
#include <QFileInfo>

#include "data/Connection.h"
#include "foundation/Logins.h"
#include "foundation/PathResolver.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

namespace qev {

namespace {

const QString kDatabaseFile = QStringLiteral("QEVDADOS.FDB");
constexpr int kDefaultConnectTimeout = 15;  // seconds

// Every setting then takes its default: an opening that fails says why.
QString missingQevIniNote() {
    const QString path = qevIniPath();
    const QFileInfo info(path);
    QFile f(path);
    QString why;
    // Checked in order: existence, readability, then the [QEV] section; a file that passes all
    // three gives an empty note.
    if (!info.exists())
        why = QStringLiteral("não existe");
    else if (info.isDir() || !f.open(QIODevice::ReadOnly))
        why = QStringLiteral("não pôde ser lido");
    else if (!IniFile(path).hasSection(QStringLiteral("QEV")))
        why = QStringLiteral("não tem a seção [QEV]");
    else
        return QString();
    return QStringLiteral("O arquivo de configuração %1 %2; foram usados os valores padrão.").arg(path, why);
}

// [CONNECTION] CONNECT_TIMEOUT: whole seconds; anything else gives the default.
int connectTimeoutSetting() {
    const IniFile ini(qevIniPath());
    const int seconds = ini.readInteger(QStringLiteral("CONNECTION"), QStringLiteral("CONNECT_TIMEOUT"),
                                        kDefaultConnectTimeout);
    // Zero or a negative number also falls back, so 0 gives 15.
    return seconds > 0 ? seconds : kDefaultConnectTimeout;
}

void setLoginParams(data::Connection& c, const Login& login, const QString& database) {
    c.setParam(QStringLiteral("User_Name"), login.user);
    c.setParam(QStringLiteral("Password"), login.password);
    c.setParam(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    c.setParam(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
    c.setParam(QStringLiteral("DataBase"), database);
}

void fixedSettings(data::Connection& c, const QString& name, bool keep) {
    c.connectionName = name;
    c.driverName = QStringLiteral("Firebird");
    c.setLibraryName(QStringLiteral("fbclient.dll"));
    c.loginPrompt = false;
    c.keepConnection = keep;
    c.setParam(QStringLiteral("DriverName"), QStringLiteral("Firebird"));
    c.setParam(QStringLiteral("UseUnicode"), QStringLiteral("False"));
}

}  // namespace

ConnectionSetup::ConnectionSetup(data::Connection& conexao, data::Connection* conAux, Mode mode)
    : conexao_(conexao), conAux_(conAux), mode_(mode) {
    // Only the work connection is kept open; the auxiliary one serves the probe alone.
    fixedSettings(conexao_, QStringLiteral("QEV75"), true);
    if (conAux_) fixedSettings(*conAux_, QStringLiteral("FBConnection"), false);
    conexao_.BeforeConnect = [this](data::Connection& sender) { ConexaoBeforeConnect(sender); };
}

void ConnectionSetup::ConexaoBeforeConnect(data::Connection&) {
    // Recomputed on each opening, so an ini file fixed in the meantime clears the note.
    conexao_.openingNote = missingQevIniNote();
    conexao_.connectTimeout = connectTimeoutSetting();
    const QString base = RetornaCaminho(QStringLiteral("B"));
    RetornaCaminho(QStringLiteral("RPT"));  // ensures the reports folder
    const QString database = base + kDatabaseFile;
    bool admin = true;
    // AlwaysAdmin leaves admin true without touching the auxiliary connection. Without an
    // auxiliary connection, the probe returns false and the product login is used.
    if (mode_ == Mode::Probe) admin = VerificaUsuPadraoQEV(database);
    const Login login = admin ? adminLogin() : productLogin();
    // The resolved path replaces the library name that fixedSettings set.
    conexao_.setLibraryName(RetornaCaminho(QStringLiteral("DLLFB")));
    setLoginParams(conexao_, login, database);
    if (DatabaseChosen) DatabaseChosen(database);
}

bool ConnectionSetup::VerificaUsuPadraoQEV(const QString& BaseDados) {
    if (!conAux_) return false;
    try {
        // Closed first, so the new parameters apply to a fresh opening.
        conAux_->close();
        conAux_->connectTimeout = connectTimeoutSetting();
        conAux_->setLibraryName(RetornaCaminho(QStringLiteral("DLLFB")));
        setLoginParams(*conAux_, adminLogin(), BaseDados);
        conAux_->open();
        conAux_->close();
        return true;
    } catch (const Error& e) {
        conAux_->close();
        // A lost connection is raised again; any other error, such as a refused login, means false
        // and the product login.
        if (e.connectionLost()) throw;
        return false;
    }
}

}  // namespace qev
