#pragma once

#include <QString>
#include <functional>

namespace qev {
namespace data {
class Connection;
}

// The before-connect hook of a main window's work connection `Conexao`: finds the
// database through the path resolver, ensures the reports folder, probes whether
// the administrator login opens the database on the auxiliary connection `ConAUX`,
// and fills the work connection's login, dialect, character set, database and
// client library. One piece for every program; the variants are options.
class ConnectionSetup {
public:
    enum class Mode {
        Probe,       // administrator when the probe opens the database, else the product login
        AlwaysAdmin  // no probe, no auxiliary connection
    };

    // Applies the fixed settings of both connections and installs the hook on conexao.
    ConnectionSetup(data::Connection& conexao, data::Connection* conAux, Mode mode = Mode::Probe);

    void ConexaoBeforeConnect(data::Connection& sender);
    // True when the administrator login opened BaseDados on ConAUX, false when it was
    // refused. A server that cannot be reached is raised as it is: any login would
    // wait for it again.
    bool VerificaUsuPadraoQEV(const QString& BaseDados);

    // Called with the database location ("B" + "QEVDADOS.FDB") once the parameters are set.
    std::function<void(const QString& database)> DatabaseChosen;

private:
    data::Connection& conexao_;
    data::Connection* conAux_;
    Mode mode_;
};

}  // namespace qev
