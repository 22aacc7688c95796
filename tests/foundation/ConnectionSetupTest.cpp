#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "foundation/ConnectionSetup.h"
#include "platform/Error.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestServer.h"

using qev::ConnectionSetup;
using qev::Error;
using qev::data::Connection;
using qev::data::SqlQuery;

namespace {

class ConnectionSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = qevtest::scratchDir(QStringLiteral("setup_%1").arg(info->name()));
        qevtest::freshDatabase(work + QStringLiteral("/KLD_DADOS"));
        QDir().mkpath(work + QStringLiteral("/srv"));
        QDir().mkpath(work + QStringLiteral("/prog"));
        qev::setProgramFolderForTesting(work + QStringLiteral("/prog/"));
        writeIni();
    }

    // qev.ini in server mode with Linux separators, so "B" is localhost/<port>:<work>/KLD_DADOS/
    void writeIni(const QString& adminPassword = qevtest::adminPassword(),
                  const QString& clientFolder = QStringLiteral("/usr/lib/x86_64-linux-gnu/"),
                  const QString& serverDir = QString()) {
        const QString lib = QFileInfo(qevtest::clientLibrary()).fileName();
        QFile f(work + QStringLiteral("/prog/qev.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&f);
        out << "[QEV]\r\nServidor=localhost\r\nSO_Servidor=LINUX\r\nPORTACON=" << qevtest::port()
            << "\r\nCaminho_Base_Dados=" << work << "/\r\nDiretorio_Servidor="
            << (serverDir.isEmpty() ? work + QStringLiteral("/srv/") : serverDir) << "\r\nCaminhoDLLCON="
            << clientFolder << "\r\nDLLCON=" << lib << "\r\n[LOGIN]\r\nADMIN_PASSWORD=" << adminPassword
            << "\r\nPRODUCT_PASSWORD=" << qevtest::productPassword() << "\r\n";
    }

    QString database() const {
        return qevtest::location(work + QStringLiteral("/KLD_DADOS/QEVDADOS.FDB"));
    }

    QString currentUser(Connection& c) {
        SqlQuery q(&c);
        q.setSql(QStringLiteral("SELECT CURRENT_USER V FROM RDB$DATABASE"));
        q.open();
        return q.asString(QStringLiteral("V")).trimmed();
    }

    QString work;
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
    EXPECT_FALSE(ConAUX.connected());  // the probe never leaves it open
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("/srv/Relatorios")).isDir());

    // The administrator password changes: the next opening works as the product login.
    writeIni(QStringLiteral("not-the-password"));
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
    EXPECT_FALSE(setup.VerificaUsuPadraoQEV(database()));
    EXPECT_FALSE(ConAUX.connected());
    try {
        currentUser(Conexao);
        FAIL() << "opened";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nowhere/"))) << e.message().toStdString();
    }
    EXPECT_FALSE(Conexao.connected());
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
        EXPECT_EQ(e.message(), QString::fromUtf8("Não é possível criar o diretório: ") + work +
                                   QStringLiteral("/absent/srv/Relatorios\\"));
    }
    EXPECT_FALSE(Conexao.connected());
    EXPECT_FALSE(ConAUX.connected());
}

TEST_F(ConnectionSetupTest, AdministratorVariantSkipsTheProbe) {
    writeIni(qevtest::adminPassword());
    ConnectionSetup setup(Conexao, nullptr, ConnectionSetup::Mode::AlwaysAdmin);
    EXPECT_EQ(currentUser(Conexao), QStringLiteral("SYSDBA"));
    EXPECT_EQ(Conexao.connectionName, QStringLiteral("QEV75"));
    EXPECT_EQ(Conexao.param(QStringLiteral("DriverName")), QStringLiteral("Firebird"));
}

}  // namespace
