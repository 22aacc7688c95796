/*
 * Checks RetornaCaminho, which maps a short code to a path, server address, client library or port
 * taken from qev.ini, and also checks the login readers. kCases pairs a qev.ini text with a code
 * and the expected result or error. ResolvesEveryCode runs each case in its own scratch folder,
 * which is also the current directory. It writes the ini with that folder in place of "@", then
 * compares the result or error message and checks which folder the call had to create. The other
 * tests rewrite qev.ini between calls, which shows that it is read anew each time and which login
 * defaults apply.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/Logins.h"
#include "foundation/PathResolver.h"
#include "platform/Error.h"
#include "platform/ProgramFolder.h"

namespace {

// Configurations. "@" stands for the case's scratch folder (with its trailing "/").
const char* const kLocal =
    "[QEV]\r\nAno=2015\r\nCaminho_Base_Dados=@base\\\r\nDiretorio_WRX=@wrx\\\r\n"
    "PORTACON=3051\r\nDLLCON=libfbclient.so.2\r\nCaminhoDLLCON=/usr/lib/x86_64-linux-gnu/\r\n";
// Only the database folder is set, and fresh has no KLD_DADOS beneath it. SB must create that
// folder, and BKAD fails because BCK would need two levels.
const char* const kFresh = "[QEV]\r\nCaminho_Base_Dados=@fresh\\\r\n";
const char* const kServer =
    "[QEV]\r\nAno=2015\r\nServidor=srv1\r\nServidorTabDef=srvtd\r\nSO_ServidorTabDef=LINUX\r\n"
    "Caminho_Base_Dados=D:\\QEV7\\\r\nCaminho_TabDef=E:\\Qev7\\Tab\\\r\nDiretorio_Servidor=@srv\\\r\n"
    "Diretorio_WRX=@wrx\\\r\nPORTACON=3051\r\nDLLCON=libfbclient.so.2\r\nCaminhoDLLCON=/usr/lib/"
    "x86_64-linux-gnu/\r\n";
// The server folder sits under a parent "nao" that is never made, so RPT cannot create Relatorios.
const char* const kServerUnreachable = "[QEV]\r\nServidor=srv1\r\nDiretorio_Servidor=@nao\\existe\\\r\n";
// The qev7 component is matched even as Qev7x. EXE and TD give it back as QEV7 with everything
// after it dropped.
const char* const kServerMarker = "[QEV]\r\nServidor=srv1\r\nDiretorio_Servidor=\\\\srv\\Qev7x\\Cidade\\\r\n";
// The quoted value yields a single blank as the server name.
const char* const kBlankServer = "[QEV]\r\nServidor=\" \"\r\n";
// The section and key names are lower case and are still read.
const char* const kLinux =
    "[qev]\r\nservidor=srv1\r\nportacon=3051\r\nso_servidor=LINUX\r\ncaminho_base_dados=/dados/\r\n";
// Only "LINUX" in upper case selects "/", so the database folder ends in "\". No PORTACON is
// given, so the port falls back to 3050.
const char* const kLinuxLowerCase =
    "[QEV]\r\nServidor=srv1\r\nSO_Servidor=linux\r\nCaminho_Base_Dados=/dados/\r\n";
// The database codes keep "qev7\Cidade" as written, while EXE and XYZ are cut back to C:\QEV7.
const char* const kMarker = "[QEV]\r\nCaminho_Base_Dados=C:\\qev7\\Cidade\\\r\n";
// A year that is not an integer makes every year code fail with a message quoting the raw Ano
// value.
const char* const kBadYear = "[QEV]\r\nAno=20x5\r\n";

struct Case {
    // With no ini at all, defaults apply: local mode, port 3050 and an empty database folder.
    const char* ini;  // nullptr: no qev.ini at all
    const char* code;
    const char* expected;  // the result, or the error message when error is set
    bool error;
    // This folder must be absent before the call and present after it; that check is how creation
    // is proved.
    const char* created;  // a folder (relative to the scratch folder) the call creates
};

// For folder errors this prefix goes before the expected path to form the whole message.
const char* const kFolderError = "Não é possível criar o diretório: ";

// Doubled backslashes come from a folder that already ends in "\" plus an appended "\TABDEF\".
// With root /tmp/x/, kLocal TD gives /tmp/x/base\\TABDEF\. In kLocal, DA2016 and Ba9 resolve like
// DA, so a valid year suffix does not change these paths. In server mode IMA, SB, STB and XYZ give
// empty text.
const Case kCases[] = {
    // No qev.ini: local mode on defaults; an empty database folder makes paths relative.
    {nullptr, "B", "localhost/3050:KLD_DADOS\\", false, nullptr},
    {nullptr, "DLLFB", "C:\\Arquivos de programas\\Firebird\\Firebird_2_1\\bin\\fbclient.dll", false,
     nullptr},
    {nullptr, "CDLLFB", "C:\\Arquivos de programas\\Firebird\\Firebird_2_1\\bin\\", false, nullptr},
    {nullptr, "PORTA", "3050", false, nullptr},
    {nullptr, "RPT", "localhost/3050:\\Relatorios\\", false, "Relatorios"},
    {nullptr, "rpt", "localhost/3050:\\Relatorios\\", false, "Relatorios"},
    {nullptr, "EXE", "\\", false, nullptr},
    {nullptr, "XYZ", "\\TABDEF\\", false, nullptr},
    // Year codes meet an empty Ano.
    {nullptr, "DA2015", "'' não é um valor inteiro válido para a chave Ano do qev.ini.", true, nullptr},
    {nullptr, "DA", "'' não é um valor inteiro válido para a chave Ano do qev.ini.", true, nullptr},
    {kBadYear, "BA2015", "'20x5' não é um valor inteiro válido para a chave Ano do qev.ini.", true, nullptr},

    // Local mode.
    {kLocal, "B", "localhost/3051:@base\\KLD_DADOS\\", false, nullptr},
    {kLocal, "SRV", "localhost/3051", false, nullptr},
    {kLocal, "D", "@base\\KLD_DADOS\\", false, nullptr},
    {kLocal, "bk", "@base\\KLD_DADOS\\", false, nullptr},
    {kLocal, "TD", "@base\\\\TABDEF\\", false, nullptr},
    {kLocal, "TB", "localhost/3051:@base\\\\TABDEF\\", false, nullptr},
    {kLocal, "da", "@base\\KLD_DADOS\\", false, nullptr},
    {kLocal, "DA2016", "@base\\KLD_DADOS\\", false, nullptr},
    {kLocal, "Ba9", "@base\\KLD_DADOS\\", false, nullptr},
    {kLocal, "DAX", "'X' não é um valor inteiro válido para o ano do código DAX.", true, nullptr},
    {kLocal, "dax", "'x' não é um valor inteiro válido para o ano do código dax.", true, nullptr},
    {kLocal, "AP", "@base\\", false, nullptr},
    {kLocal, "BKAD", "@base\\KLD_DADOS\\BCK\\", false, "base/KLD_DADOS/BCK"},
    {kLocal, "BKAB", "@base\\KLD_DADOS\\BCK\\", false, "base/KLD_DADOS/BCK"},
    {kLocal, "TPD", "@base\\KLD_DADOS\\TEMP\\", false, "base/KLD_DADOS/TEMP"},
    {kLocal, "TPB", "@base\\KLD_DADOS\\TEMP\\", false, "base/KLD_DADOS/TEMP"},
    {kLocal, "DE", "@base\\KLD_DADOS\\EXPORTA\\", false, "base/KLD_DADOS/EXPORTA"},
    {kLocal, "DI", "@base\\KLD_DADOS\\IMPORTA\\", false, "base/KLD_DADOS/IMPORTA"},
    {kLocal, "RTM", "@base\\RTM\\", false, "base/RTM"},
    {kLocal, "RTMWRX", "@wrx\\RTM\\", false, "wrx/RTM"},
    {kLocal, "RPT", "localhost/3051:@base\\\\Relatorios\\", false, "base/Relatorios"},
    {kLocal, "IMA", "@base\\IMAGENS\\", false, "base/IMAGENS"},
    {kLocal, "STB", "localhost/3051:@base\\\\TABDEF\\", false, "base/TABDEF"},
    {kLocal, "EXE", "@base\\\\", false, nullptr},
    {kLocal, "XYZ", "@base\\\\TABDEF\\", false, nullptr},
    {kLocal, "DLLFB", "/usr/lib/x86_64-linux-gnu/libfbclient.so.2", false, nullptr},
    {kLocal, "cdllfb", "/usr/lib/x86_64-linux-gnu/", false, nullptr},
    {kLocal, "Porta", "3051", false, nullptr},
    {kFresh, "SB", "localhost/3050:@fresh\\KLD_DADOS\\", false, "fresh/KLD_DADOS"},
    // One level only: the parent of BCK is missing.
    {kFresh, "BKAD", "@fresh\\KLD_DADOS\\BCK\\", true, nullptr},

    // Install-folder marker.
    {kMarker, "EXE", "C:\\QEV7\\", false, nullptr},
    {kMarker, "XYZ", "C:\\QEV7\\TABDEF\\", false, nullptr},
    {kMarker, "B", "localhost/3050:C:\\qev7\\Cidade\\KLD_DADOS\\", false, nullptr},
    {kServerMarker, "TD", "\\\\srv\\QEV7\\TABDEF\\", false, nullptr},
    {kServerMarker, "EXE", "\\\\srv\\QEV7\\", false, nullptr},

    // Server mode.
    {kServer, "D", "@srv\\KLD_DADOS\\", false, nullptr},
    {kServer, "B", "srv1/3051:D:\\QEV7\\KLD_DADOS\\", false, nullptr},
    {kServer, "SRV", "srv1/3051", false, nullptr},
    {kServer, "DA2015", "@srv\\KLD_DADOS\\", false, nullptr},
    {kServer, "ba", "srv1/3051:D:\\QEV7\\KLD_DADOS\\", false, nullptr},
    {kServer, "BAX", "'X' não é um valor inteiro válido para o ano do código BAX.", true, nullptr},
    {kServer, "TD", "@srv\\\\TABDEF\\", false, nullptr},
    {kServer, "TB", "srvtd/3051:E:\\QEV7/TABDEF/", false, nullptr},
    {kServer, "BK", "D:\\QEV7\\KLD_DADOS\\", false, nullptr},
    {kServer, "BKAD", "@srv\\KLD_DADOS\\BCK\\", false, "srv/KLD_DADOS/BCK"},
    {kServer, "BKAB", "D:\\QEV7\\KLD_DADOS\\BCK\\", false, "srv/KLD_DADOS/BCK"},
    {kServer, "AP", "@srv\\", false, nullptr},
    {kServer, "TPD", "@srv\\KLD_DADOS\\TEMP\\", false, "srv/KLD_DADOS/TEMP"},
    {kServer, "TPB", "D:\\QEV7\\KLD_DADOS\\TEMP\\", false, "srv/KLD_DADOS/TEMP"},
    {kServer, "DE", "@srv\\KLD_DADOS\\EXPORTA\\", false, "srv/KLD_DADOS/EXPORTA"},
    {kServer, "DI", "@srv\\KLD_DADOS\\IMPORTA\\", false, "srv/KLD_DADOS/IMPORTA"},
    {kServer, "RTM", "@srv\\RTM\\", false, "srv/RTM"},
    {kServer, "RTMWRX", "@wrx\\RTM\\", false, "wrx/RTM"},
    {kServer, "Rpt", "@srv\\Relatorios\\", false, "srv/Relatorios"},
    {kServer, "EXE", "@srv\\\\", false, nullptr},
    {kServer, "IMA", "", false, nullptr},
    {kServer, "SB", "", false, nullptr},
    {kServer, "STB", "", false, nullptr},
    {kServer, "XYZ", "", false, nullptr},
    {kServer, "DLLFB", "/usr/lib/x86_64-linux-gnu/libfbclient.so.2", false, nullptr},
    {kServer, "CDLLFB", "/usr/lib/x86_64-linux-gnu/", false, nullptr},
    {kServer, "PORTA", "3051", false, nullptr},
    {kServerUnreachable, "RPT", "@nao\\existe\\Relatorios\\", true, nullptr},
    // A server name of blanks still chooses server mode.
    {kBlankServer, "SRV", " /3050", false, nullptr},
    {kBlankServer, "XYZ", "", false, nullptr},

    // The server's operating system: exactly "LINUX" gives "/"; defaults follow the read values.
    {kLinux, "B", "srv1/3051:/dados/KLD_DADOS/", false, nullptr},
    {kLinux, "TB", "srv1/3051:/dados/\\TABDEF\\", false, nullptr},
    {kLinuxLowerCase, "B", "srv1/3050:/dados/KLD_DADOS\\", false, nullptr},
};

// Each case changes the current directory and the program folder, and TearDown puts both back. An
// empty folder clears the override.
class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override { savedCwd = QDir::currentPath(); }
    void TearDown() override {
        QDir::setCurrent(savedCwd);
        qev::setProgramFolderForTesting(QString());
    }
    QString savedCwd;
};

TEST_F(PathResolverTest, ResolvesEveryCode) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.ini ? c.ini : "(no qev.ini)") + " code " + c.code);
        // A new scratch folder per case keeps a folder made by one case from breaking another
        // case's check that the folder is absent.
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString root = scratch.path() + QLatin1Char('/');
        QDir r(root);
        // base and srv already hold KLD_DADOS, so one-level creation beneath them succeeds. fresh
        // lacks it on purpose.
        for (const char* d : {"prog", "base/KLD_DADOS", "srv/KLD_DADOS", "wrx", "fresh"})
            r.mkpath(QLatin1String(d));
        // Relative results from the default configuration then resolve inside the scratch folder.
        ASSERT_TRUE(QDir::setCurrent(root));
        qev::setProgramFolderForTesting(root + QStringLiteral("prog"));
        if (c.ini) {
            QFile f(root + QStringLiteral("prog/qev.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The QFile closes when it leaves this block, so the ini is complete on disk before
            // RetornaCaminho reads it.
            f.write(QString::fromUtf8(c.ini).replace(QLatin1Char('@'), root).toLatin1());
        }
        const QString expected = QString::fromUtf8(c.expected).replace(QLatin1Char('@'), root);
        // Errors quoting an integer check are year errors and are compared whole. The others are
        // folder errors: kFresh BKAD expects kFolderError followed by <root>fresh\KLD_DADOS\BCK\.
        const bool isFolderError =
            c.error && !expected.contains(QStringLiteral("não é um valor inteiro válido"));
        if (c.created) {
            ASSERT_FALSE(QFileInfo::exists(root + QLatin1String(c.created)));
        }
        try {
            const QString got = qev::RetornaCaminho(QString::fromLatin1(c.code));
            EXPECT_FALSE(c.error) << "no error, result " << got.toStdString();
            EXPECT_EQ(got, expected);
        } catch (const qev::Error& e) {
            EXPECT_TRUE(c.error) << e.what();
            EXPECT_EQ(e.message(), isFolderError ? QString::fromUtf8(kFolderError) + expected : expected);
        }
        if (c.created) {
            EXPECT_TRUE(QFileInfo(root + QLatin1String(c.created)).isDir());
        }
        // Only the folders listed are made: nothing under the program folder, no stray names.
        EXPECT_EQ(QDir(root + QStringLiteral("prog")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList());
        // The unreachable server case must not create the missing parent on its way to Relatorios.
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("nao")));
    }
}

TEST_F(PathResolverTest, ReadsQevIniOnEveryCall) {
    QTemporaryDir scratch;
    qev::setProgramFolderForTesting(scratch.path());
    // With no qev.ini present the result is local mode and the default port.
    EXPECT_EQ(qev::RetornaCaminho(QStringLiteral("SRV")), QStringLiteral("localhost/3050"));
    QFile f(scratch.filePath(QStringLiteral("qev.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[QEV]\r\nServidor=srv2\r\n");
    // The close is needed so the next call reads the whole file. Servidor=srv2 then switches to
    // server mode, with port 3050 still the default.
    f.close();
    EXPECT_EQ(qev::RetornaCaminho(QStringLiteral("SRV")), QStringLiteral("srv2/3050"));
}

TEST_F(PathResolverTest, LoginsComeFromQevIniWithFixedDefaults) {
    QTemporaryDir scratch;
    qev::setProgramFolderForTesting(scratch.path());
    EXPECT_EQ(qev::adminLogin().user, QStringLiteral("SYSDBA"));
    EXPECT_EQ(qev::adminLogin().password, QStringLiteral("plumtower"));
    EXPECT_EQ(qev::productLogin().user, QStringLiteral("ZKQQEV"));
    EXPECT_EQ(qev::productLogin().password, QStringLiteral("brivon"));

    QFile f(scratch.filePath(QStringLiteral("qev.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The section and key are written in lower case and are still matched.
    f.write(
        "[QEV]\r\nServidor=srv1\r\n[login]\r\nadmin_password=outra\r\nPRODUCT_USER=PROD\r\nPRODUCT_PASSWORD="
        "\r\n");
    f.close();
    // Only the administrator password key is present, so the administrator user stays at its
    // default.
    EXPECT_EQ(qev::adminLogin().user, QStringLiteral("SYSDBA"));
    EXPECT_EQ(qev::adminLogin().password, QStringLiteral("outra"));
    EXPECT_EQ(qev::productLogin().user, QStringLiteral("PROD"));
    // An empty PRODUCT_PASSWORD gives empty text and does not fall back to the default.
    EXPECT_EQ(qev::productLogin().password, QString());
}

}  // namespace
