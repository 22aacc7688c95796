/*
 * Runs ConnectionSetup against a real database that is made fresh for each test. SetUp builds a
 * scratch folder holding a database, a server folder and a program folder, points the program
 * folder there and writes a server-mode qev.ini that names the test server's port and client
 * library. Each test builds a ConnectionSetup over the fixture's two connections and opens the
 * work connection, usually through currentUser. It then checks the login, parameters and folders
 * that the opening produced, or the error it raised. Timing cases run the separate probe program
 * as a child process, so a hanging attach or a termination signal is watched from outside and
 * cannot block this process.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <vector>

#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "foundation/ConnectionSetup.h"
#include "platform/Error.h"
#include "platform/ProgramFolder.h"
#include "tests/support/QevIni.h"
#include "tests/support/TestServer.h"

// gtest uses this overload when it prints QString values in failed expectations, so they show as
// quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using qev::ConnectionSetup;
using qev::Error;
using qev::data::Connection;
using qev::data::SqlQuery;

namespace {

// A listener on loopback that completes every connection and never answers: a
// server that hangs.
class SilentServer {
public:
    // The port the helper reports is kept so that writeIni can put it in PORTACON.
    SilentServer() { fd_ = qevtest::loopbackSocket(true, &port_); }
    // Accepted clients stay open until the server is destroyed, so the attach sees a peer that is
    // connected but silent. The clients are closed before the listener.
    ~SilentServer() {
        for (int c : clients_) ::close(c);
        ::close(fd_);
    }
    int port() const { return port_; }
    // Takes the next connection; false when none came within ms.
    bool waitForClient(int ms) {
        // A timeout of 0 makes poll return at once, which the tests use to count connections that
        // are already queued.
        pollfd p{fd_, POLLIN, 0};
        // Only a return of 1 means the single descriptor is ready; a timeout (0) or an error (-1)
        // gives false.
        if (::poll(&p, 1, ms) != 1) return false;
        const int c = ::accept(fd_, nullptr, nullptr);
        // A failed accept stores nothing and reports false, like a timeout.
        if (c >= 0) clients_.push_back(c);
        return c >= 0;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    // Descriptors of the accepted connections, closed by the destructor.
    std::vector<int> clients_;
};

// Runs the probe program on the test's program folder.
void startProbe(QProcess& p, const QString& programFolder) {
    // QEV_CONNECT_PROBE is set at build time to the probe program's path.
    p.setProgram(QStringLiteral(QEV_CONNECT_PROBE));
    p.setArguments({programFolder});
    p.start();
}

// True when the process ends within ms; otherwise it is killed.
bool finishes(QProcess& p, int ms) {
    if (p.waitForFinished(ms)) return true;
    // The kill is followed by a wait so the QProcess is never destroyed while its child still
    // runs.
    p.kill();
    p.waitForFinished();
    return false;
}

class ConnectionSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the test, so no two tests share a database or a qev.ini.
        work = qevtest::scratchDir(QStringLiteral("setup_%1").arg(info->name()));
        qevtest::freshDatabase(work + QStringLiteral("/KLD_DADOS"));
        QDir().mkpath(work + QStringLiteral("/srv"));
        QDir().mkpath(work + QStringLiteral("/prog"));
        // The trailing slash matters because writeIni puts qev.ini straight under this folder.
        qev::setProgramFolderForTesting(work + QStringLiteral("/prog/"));
        writeIni();
    }

    // qev.ini in server mode with Linux separators, so "B" is localhost/<port>:<work>/KLD_DADOS/
    void writeIni(const QString& adminPassword = qevtest::adminPassword(),
                  const QString& clientFolder = QStringLiteral("/usr/lib/x86_64-linux-gnu/"),
                  const QString& serverDir = QString(), int port = qevtest::port(),
                  const QString& more = QString()) {
        // Only the file name is kept; the folder comes from clientFolder, so a test can point the
        // same library at a folder that does not exist.
        const QString lib = QFileInfo(qevtest::clientLibrary()).fileName();
        QByteArray text;
        QTextStream out(&text);
        // Each key ends in CRLF. `more` goes after [LOGIN], so a caller can add whole sections
        // such as [CONNECTION].
        out << "[QEV]\r\nServidor=localhost\r\nSO_Servidor=LINUX\r\nPORTACON=" << port
            << "\r\nCaminho_Base_Dados=" << work << "/\r\nDiretorio_Servidor="
            << (serverDir.isEmpty() ? work + QStringLiteral("/srv/") : serverDir)
            << "\r\nCaminhoDLLCON=" << clientFolder << "\r\nDLLCON=" << lib
            << "\r\n[LOGIN]\r\nADMIN_PASSWORD=" << adminPassword
            << "\r\nPRODUCT_PASSWORD=" << qevtest::productPassword() << "\r\n"
            << more;
        // QTextStream buffers its output, and without this flush `text` could still be missing its
        // tail.
        out.flush();
        qevtest::writeLoginFile(work + QStringLiteral("/prog/qev.ini"), text);
    }

    QString database() const { return qevtest::location(work + QStringLiteral("/KLD_DADOS/QEVDADOS.FDB")); }

    // Running the query opens the connection if it is closed. One call therefore both triggers the
    // setup's opening and reports which login won.
    QString currentUser(Connection& c) {
        SqlQuery q(&c);
        q.setSql(QStringLiteral("SELECT CURRENT_USER V FROM RDB$DATABASE"));
        q.open();
        // The value is trimmed so that any padding of the returned user name does not affect
        // comparisons.
        return q.asString(QStringLiteral("V")).trimmed();
    }

    QString work;
    // The names match those in the probe program, which builds the same pair.
    Connection Conexao, ConAUX;
};

TEST_F(ConnectionSetupTest, ProbeChoosesTheLoginAndEveryOpeningProbesAgain) {
    ConnectionSetup setup(Conexao, &ConAUX);
    QString chosen;
    setup.DatabaseChosen = [&](const QString& db) { chosen = db; };

    EXPECT_EQ(currentUser(Conexao), QStringLiteral("SYSDBA"));  // the first access opens and probes
    EXPECT_EQ(Conexao.param(QStringLiteral("User_Name")), QStringLiteral("SYSDBA"));
    EXPECT_EQ(Conexao.param(QStringLiteral("SQLDialect")), QStringLiteral("3"));
    EXPECT_EQ(Conexao.param(QStringLiteral("ServerCharSet")), QStringLiteral("WIN1252"));
    EXPECT_EQ(Conexao.param(QStringLiteral("DataBase")), database());
    EXPECT_EQ(chosen, database());
    EXPECT_EQ(Conexao.libraryName(), qevtest::clientLibrary());
    // ConAUX is only used for the probe, which closes it again.
    EXPECT_FALSE(ConAUX.connected());  // the probe never leaves it open
    // Opening creates Relatorios under Diretorio_Servidor.
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("/srv/Relatorios")).isDir());

    // The administrator password changes: the next opening works as the product login.
    writeIni(QStringLiteral("not-the-password"));
    // Closing forces the next access to reopen, and the reopening probes again with the qev.ini as
    // it is now.
    Conexao.close();
    EXPECT_EQ(currentUser(Conexao), qevtest::productUser());
    EXPECT_FALSE(ConAUX.connected());

    writeIni();
    Conexao.close();
    EXPECT_EQ(currentUser(Conexao), QStringLiteral("SYSDBA"));
}

TEST_F(ConnectionSetupTest, MissingClientLibraryFailsTheProbeAndThenTheOpening) {
    writeIni(qevtest::adminPassword(), QStringLiteral("/nowhere/"));
    ConnectionSetup setup(Conexao, &ConAUX);
    // The probe fails before any attach when the client library cannot be loaded.
    EXPECT_FALSE(setup.VerificaUsuPadraoQEV(database()));
    EXPECT_FALSE(ConAUX.connected());
    try {
        currentUser(Conexao);
        FAIL() << "opened";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nowhere/"))) << e.message().toStdString();
    }
    EXPECT_FALSE(Conexao.connected());
    // After the failed probe the work connection falls back to the product login.
    EXPECT_EQ(Conexao.param(QStringLiteral("User_Name")), qevtest::productUser());
}

TEST_F(ConnectionSetupTest, ReportsFolderThatCannotBeCreatedKeepsTheConnectionClosed) {
    writeIni(qevtest::adminPassword(), QStringLiteral("/usr/lib/x86_64-linux-gnu/"),
             work + QStringLiteral("/absent/srv/"));
    ConnectionSetup setup(Conexao, &ConAUX);
    try {
        currentUser(Conexao);
        FAIL() << "opened";
    } catch (const Error& e) {
        // The message ends in a backslash after Relatorios even though the ini sets Linux
        // separators.
        EXPECT_EQ(e.message(), QString::fromUtf8("Não é possível criar o diretório: ") + work +
                                   QStringLiteral("/absent/srv/Relatorios\\"));
    }
    EXPECT_FALSE(Conexao.connected());
    EXPECT_FALSE(ConAUX.connected());
}

TEST_F(ConnectionSetupTest, AdministratorVariantSkipsTheProbe) {
    writeIni(qevtest::adminPassword());
    // With AlwaysAdmin no auxiliary connection is needed, because no probe runs.
    ConnectionSetup setup(Conexao, nullptr, ConnectionSetup::Mode::AlwaysAdmin);
    EXPECT_EQ(currentUser(Conexao), QStringLiteral("SYSDBA"));
    EXPECT_EQ(Conexao.connectionName, QStringLiteral("QEV75"));
    EXPECT_EQ(Conexao.param(QStringLiteral("DriverName")), QStringLiteral("Firebird"));
}

TEST_F(ConnectionSetupTest, ASilentServerIsGivenUpAfterTheConnectTimeoutAndTermEndsTheWait) {
    {
        // The probe gives up after CONNECT_TIMEOUT seconds, and the work connection does
        // not wait for the same server again.
        SilentServer silent;
        // CONNECT_TIMEOUT=1 is passed through `more` as a [CONNECTION] section.
        writeIni(qevtest::adminPassword(), QStringLiteral("/usr/lib/x86_64-linux-gnu/"), QString(),
                 silent.port(), QStringLiteral("[CONNECTION]\r\nCONNECT_TIMEOUT=1\r\n"));
        QProcess p;
        startProbe(p, work + QStringLiteral("/prog/"));
        // Without the time-out the attach would wait for ever; the message names the second.
        ASSERT_TRUE(finishes(p, 60000)) << "still waiting after 60 s";
        int attaches = 0;
        while (silent.waitForClient(0)) ++attaches;
        // Exactly one queued connection shows that the work opening did not attach to the same
        // server again after the probe timed out.
        EXPECT_EQ(attaches, 1);
        // Exit code 1 is the probe program's path for a caught error.
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_EQ(
            QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QStringLiteral("O servidor não respondeu em 1 segundo: localhost/%1:%2/KLD_DADOS/QEVDADOS.FDB")
                .arg(silent.port())
                .arg(work));
    }
    {
        // A termination request ends the program while the first attach waits.
        SilentServer silent;
        // A 120 s timeout keeps the attach waiting long enough for the terminate below to land
        // during the wait.
        writeIni(qevtest::adminPassword(), QStringLiteral("/usr/lib/x86_64-linux-gnu/"), QString(),
                 silent.port(), QStringLiteral("[CONNECTION]\r\nCONNECT_TIMEOUT=120\r\n"));
        QProcess p;
        startProbe(p, work + QStringLiteral("/prog/"));
        // Waiting for the attach to arrive ensures the signal hits the program during the attach
        // and not during its start-up.
        ASSERT_TRUE(silent.waitForClient(60000));
        // Well before the 120 s the time-out would take.
        p.terminate();
        EXPECT_TRUE(finishes(p, 60000)) << "SIGTERM did not end the wait";
        // CrashExit confirms that the signal ended the program and it did not return normally.
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);  // ended by the signal
    }
}

TEST_F(ConnectionSetupTest, MissingUnreadableOrForeignQevIniIsNamedWhenTheOpeningFails) {
    const QString ini = work + QStringLiteral("/prog/qev.ini");
    const QString previous = QDir::currentPath();
    // The defaults make the reports folder relative, so it lands inside the scratch folder.
    QDir::setCurrent(work);                                 // the defaults make the reports folder relative
    enum class Stands { Nothing, Folder, FileWithoutQev };  // what stands where qev.ini should be
    struct Case {
        const char* what;
        Stands stands;
    };
    for (const Case c : {Case{"não existe", Stands::Nothing}, Case{"não pôde ser lido", Stands::Folder},
                         Case{"não tem a seção [QEV]", Stands::FileWithoutQev}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(ini);
        // Both a file and a folder left by the previous case are cleared before the next case
        // builds its own.
        QDir(ini).removeRecursively();
        // A folder in place of qev.ini makes it unreadable.
        if (c.stands == Stands::Folder) QDir().mkpath(ini);
        if (c.stands == Stands::FileWithoutQev)
            qevtest::writeLoginFile(ini, "not a product configuration\r\n[LOGIN]\r\nServidor=elsewhere\r\n");
        // Fresh connections for each case keep parameters from a failed opening from carrying into
        // the next one.
        Connection conexao, conAux;
        ConnectionSetup setup(conexao, &conAux);
        try {
            conexao.open();
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            // The defaults still apply: the client library of the Windows default.
            EXPECT_EQ(e.message().section(QLatin1Char('\n'), 0, 0),
                      QStringLiteral("O arquivo de configuração %1 %2; foram usados os valores padrão.")
                          .arg(ini, QString::fromUtf8(c.what)));
            EXPECT_TRUE(e.message().contains(
                QStringLiteral("C:\\Arquivos de programas\\Firebird\\Firebird_2_1\\bin\\fbclient.dll")))
                << e.message().toStdString();
        }
        EXPECT_FALSE(conexao.connected());
    }
    // The working folder is restored, because the process-wide current directory would otherwise
    // leak into later tests.
    QDir::setCurrent(previous);
}

}  // namespace
