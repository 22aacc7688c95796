/*
 * Resolves path codes into folders and server database locations from the "QEV" section of
 * qev.ini. RetornaCaminho reads a fresh Config through readConfig and upper-cases the code. It
 * then hands the code to localMode when Servidor is empty, or to serverMode otherwise. Both build
 * their answers from the derived texts in Config, and may create a folder through ensureFolder or
 * reject a bad year through yearCheck before returning. Three setting codes are then applied on
 * top of whatever the mode returned.
 */
#include "foundation/PathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

#include "foundation/TextHelpers.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/WholeNumber.h"

namespace qev {
namespace {

// Stands in for an empty server name in SrvPort and SrvPortTD, so local mode still gets a
// "localhost/port" prefix.
const QString kLoopbackHost = QStringLiteral("localhost");
// Compared after ASCII upper-casing, so "qev7" or "Qev7" inside a path is found as well.
const QString kMarker = QStringLiteral("QEV7");

// The product configuration, section "QEV" of qev.ini.
struct Config {
    QString Ano, Servidor, ServidorTabDef, SO_Servidor, SO_ServidorTabDef, Base, TabDef, Dir, DirW, DLLCON,
        PORTACON, CaminhoDLLCON;
    // Derived texts.
    QString SrvPort, SrvPortTD, BaseQ, TabDefQ, DirQ, Sep, SepTD;
};

// The text up to the install-folder marker, followed by the marker in capitals;
// a text without the marker comes back whole.
QString cutAtMarker(const QString& s) {
    // Scans every start position and the first match wins; e.g. "d:\qev7\dados\" gives "d:\QEV7"
    // with no trailing separator, which is why callers append "\\" or "\\TABDEF\\" themselves.
    for (qsizetype i = 0; i + kMarker.size() <= s.size(); ++i)
        if (UpperAscii(s.mid(i, kMarker.size())) == kMarker) return s.left(i) + kMarker;
    return s;
}

// E.g. server "srv1" and port "3050" give "srv1/3050"; an empty server gives "localhost/3050".
QString serverAndPort(const QString& server, const QString& port) {
    return (server.isEmpty() ? kLoopbackHost : server) + QLatin1Char('/') + port;
}

// Matches "LINUX" exactly as written; any other text, lower case included, gives the backslash.
QString separatorFor(const QString& os) {
    return os == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
}

Config readConfig() {
    // The file is opened on every call, so a change to qev.ini applies to the next RetornaCaminho
    // without a restart.
    const IniFile ini(qevIniPath());
    const QString s = QStringLiteral("QEV");
    Config c;
    c.Ano = ini.readString(s, QStringLiteral("Ano"), QString());
    c.Servidor = ini.readString(s, QStringLiteral("Servidor"), QString());
    // ServidorTabDef and TabDef fall back to Servidor and Base, so a file naming only the main
    // server and base uses them for the table definitions too.
    c.ServidorTabDef = ini.readString(s, QStringLiteral("ServidorTabDef"), c.Servidor);
    c.SO_Servidor = ini.readString(s, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    c.SO_ServidorTabDef = ini.readString(s, QStringLiteral("SO_ServidorTabDef"), QStringLiteral("WINDOWS"));
    c.Base = ini.readString(s, QStringLiteral("Caminho_Base_Dados"), QString());
    c.TabDef = ini.readString(s, QStringLiteral("Caminho_TabDef"), c.Base);
    c.Dir = ini.readString(s, QStringLiteral("Diretorio_Servidor"), QString());
    c.DirW = ini.readString(s, QStringLiteral("Diretorio_WRX"), QString());
    c.DLLCON = ini.readString(s, QStringLiteral("DLLCON"), QStringLiteral("fbclient.dll"));
    c.PORTACON = ini.readString(s, QStringLiteral("PORTACON"), QStringLiteral("3050"));
    c.CaminhoDLLCON =
        ini.readString(s, QStringLiteral("CaminhoDLLCON"),
                       QStringLiteral("C:\\Arquivos de programas\\Firebird\\Firebird_2_1\\bin\\"));

    // The derived texts are built only after every key is read, since they combine the raw values;
    // they are the pieces both mode functions assemble.
    c.SrvPort = serverAndPort(c.Servidor, c.PORTACON);
    c.SrvPortTD = serverAndPort(c.ServidorTabDef, c.PORTACON);
    c.BaseQ = cutAtMarker(c.Base);
    c.TabDefQ = cutAtMarker(c.TabDef);
    c.DirQ = cutAtMarker(c.Dir);
    // Sep goes into paths the server sees, while folders this program creates keep their
    // backslashes.
    c.Sep = separatorFor(c.SO_Servidor);
    c.SepTD = separatorFor(c.SO_ServidorTabDef);
    return c;
}

// Text-to-integer conversion as the year codes need it: a whole number within the 32-bit
// range; the error says where the text came from.
void checkInteger(const QString& text, const QString& where) {
    // The bounds are the full int range, so text such as "2147483648" fails as well as text with
    // non-digits.
    if (!wholeNumber(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        throw notWholeNumber(text, where);
}

void yearCheck(const Config& c, const QString& codigo) {
    checkInteger(c.Ano, QStringLiteral("a chave Ano do qev.ini"));
    // Uses the code as passed, not upper-cased, from its third character: "BA2023" checks "2023",
    // while a bare "DA" checks only Ano.
    if (codigo.size() > 2) checkInteger(codigo.mid(2), QStringLiteral("o ano do código ") + codigo);
}

// Makes sure the folder exists, creating its last level when it is missing. The
// text keeps its Windows form; on other systems "\" is a separator for the file
// system as well.
void ensureFolder(const QString& folder) {
    // QDir::mkdir creates one level only, so a missing parent makes it fail and throw; the error
    // quotes the folder in its original backslash form.
    QString local = folder;
#if !defined(Q_OS_WIN)
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    if (QFileInfo(local).isDir()) return;
    if (!QDir().mkdir(local)) throw Error(QStringLiteral("Não é possível criar o diretório: ") + folder);
}

// Only the prefix is checked, so "DA", "DA2023" and "BAX" all count as year codes.
bool isYearCode(const QString& code) {
    return code.startsWith(QLatin1String("DA")) || code.startsWith(QLatin1String("BA"));
}

// Mixes two views of one place: "D"-style codes give the folder through Dir as this program
// reaches it, "B"-style codes give Base as the server sees it behind "server/port:"; an unknown
// code gives an empty text.
QString serverMode(const Config& c, const QString& code, const QString& codigo) {
    const QString kld = QStringLiteral("KLD_DADOS");
    if (code == QLatin1String("D")) return c.Dir + QStringLiteral("KLD_DADOS\\");
    // E.g. Servidor "srv1", PORTACON "3050", Base "D:\QEV7\" and SO_Servidor "WINDOWS" give
    // "srv1/3050:D:\QEV7\KLD_DADOS\"; with "LINUX" and Base "/opt/qev7/" the result ends in
    // "KLD_DADOS/".
    if (code == QLatin1String("B")) return c.SrvPort + QLatin1Char(':') + c.Base + kld + c.Sep;
    if (code == QLatin1String("SRV")) return c.SrvPort;
    // Exact "D" and "B" were tested above, so only longer codes reach these prefix tests; "DE" and
    // "DI" do not start with "DA" and fall through to their own branches.
    if (code.startsWith(QLatin1String("DA"))) {
        yearCheck(c, codigo);
        return c.Dir + QStringLiteral("KLD_DADOS\\");
    }
    if (code.startsWith(QLatin1String("BA"))) {
        yearCheck(c, codigo);
        return c.SrvPort + QLatin1Char(':') + c.Base + kld + c.Sep;
    }
    // DirQ has no trailing separator, so this backslash joins it: "C:\QEV7" gives
    // "C:\QEV7\TABDEF\".
    if (code == QLatin1String("TD")) return c.DirQ + QStringLiteral("\\TABDEF\\");
    if (code == QLatin1String("TB"))
        return c.SrvPortTD + QLatin1Char(':') + c.TabDefQ + c.SepTD + QStringLiteral("TABDEF") + c.SepTD;
    // Unlike "B", the base path comes without the "server/port:" prefix.
    if (code == QLatin1String("BK")) return c.Base + kld + c.Sep;
    if (code == QLatin1String("BKAD")) {
        ensureFolder(c.Dir + QStringLiteral("KLD_DADOS\\BCK\\"));
        return c.Dir + QStringLiteral("KLD_DADOS\\BCK\\");
    }
    if (code == QLatin1String("BKAB")) {
        // The folder "BKAD" ensures, as the server sees it.
        ensureFolder(c.Dir + QStringLiteral("KLD_DADOS\\BCK\\"));
        return c.Base + kld + c.Sep + QStringLiteral("BCK") + c.Sep;
    }
    if (code == QLatin1String("AP")) return c.Dir;
    if (code == QLatin1String("TPD")) {
        ensureFolder(c.Dir + QStringLiteral("KLD_DADOS\\TEMP\\"));
        return c.Dir + QStringLiteral("KLD_DADOS\\TEMP\\");
    }
    if (code == QLatin1String("TPB")) {
        ensureFolder(c.Dir + QStringLiteral("KLD_DADOS\\TEMP\\"));
        return c.Base + kld + c.Sep + QStringLiteral("TEMP") + c.Sep;
    }
    if (code == QLatin1String("DE")) {
        ensureFolder(c.Dir + QStringLiteral("KLD_DADOS\\EXPORTA\\"));
        return c.Dir + QStringLiteral("KLD_DADOS\\EXPORTA\\");
    }
    if (code == QLatin1String("DI")) {
        ensureFolder(c.Dir + QStringLiteral("KLD_DADOS\\IMPORTA\\"));
        return c.Dir + QStringLiteral("KLD_DADOS\\IMPORTA\\");
    }
    if (code == QLatin1String("RTM")) {
        ensureFolder(c.Dir + QStringLiteral("RTM\\"));
        return c.Dir + QStringLiteral("RTM\\");
    }
    if (code == QLatin1String("RTMWRX")) {
        ensureFolder(c.DirW + QStringLiteral("RTM\\"));
        return c.DirW + QStringLiteral("RTM\\");
    }
    if (code == QLatin1String("RPT")) {
        ensureFolder(c.Dir + QStringLiteral("Relatorios\\"));
        // The folder is ensured in backslash form, but the returned tail uses Sep.
        return c.Dir + QStringLiteral("Relatorios") + c.Sep;
    }
    if (code == QLatin1String("EXE")) return c.DirQ + QStringLiteral("\\");
    // "DLLFB", "CDLLFB" and "PORTA" also land here, and RetornaCaminho replaces the result
    // afterwards.
    return QString();
}

// Used when Servidor is empty: everything sits under Base, and codes with a "server/port:" prefix
// get "localhost/PORTACON"; most database paths here end in a fixed backslash rather than Sep.
QString localMode(const Config& c, const QString& code, const QString& codigo) {
    const QString kldSlash = QStringLiteral("KLD_DADOS\\");
    if (code == QLatin1String("B")) return c.SrvPort + QLatin1Char(':') + c.Base + kldSlash;
    if (code == QLatin1String("SRV")) return c.SrvPort;
    // "D" and "BK" resolve to the same folder in this mode.
    if (code == QLatin1String("D") || code == QLatin1String("BK")) return c.Base + kldSlash;
    if (code == QLatin1String("TD")) return c.TabDefQ + QStringLiteral("\\TABDEF\\");
    if (code == QLatin1String("TB"))
        return c.SrvPortTD + QLatin1Char(':') + c.TabDefQ + QStringLiteral("\\TABDEF\\");
    if (isYearCode(code)) {
        yearCheck(c, codigo);
        return c.Base + kldSlash;
    }
    if (code == QLatin1String("AP")) return c.Base;
    // Both backup codes share one folder here, as the program and the server reach the same Base.
    if (code == QLatin1String("BKAD") || code == QLatin1String("BKAB")) {
        ensureFolder(c.Base + QStringLiteral("KLD_DADOS\\BCK\\"));
        return c.Base + QStringLiteral("KLD_DADOS\\BCK\\");
    }
    if (code == QLatin1String("TPB") || code == QLatin1String("TPD")) {
        ensureFolder(c.Base + QStringLiteral("KLD_DADOS\\TEMP\\"));
        return c.Base + QStringLiteral("KLD_DADOS\\TEMP\\");
    }
    if (code == QLatin1String("DE")) {
        ensureFolder(c.Base + QStringLiteral("KLD_DADOS\\EXPORTA\\"));
        return c.Base + QStringLiteral("KLD_DADOS\\EXPORTA\\");
    }
    if (code == QLatin1String("DI")) {
        ensureFolder(c.Base + QStringLiteral("KLD_DADOS\\IMPORTA\\"));
        return c.Base + QStringLiteral("KLD_DADOS\\IMPORTA\\");
    }
    if (code == QLatin1String("RTM")) {
        ensureFolder(c.Base + QStringLiteral("RTM\\"));
        return c.Base + QStringLiteral("RTM\\");
    }
    if (code == QLatin1String("RTMWRX")) {
        ensureFolder(c.DirW + QStringLiteral("RTM\\"));
        return c.DirW + QStringLiteral("RTM\\");
    }
    if (code == QLatin1String("RPT")) {
        ensureFolder(c.Base + QStringLiteral("Relatorios\\"));
        return c.SrvPort + QLatin1Char(':') + c.Base + c.Sep + QStringLiteral("Relatorios") + c.Sep;
    }
    if (code == QLatin1String("IMA")) {
        ensureFolder(c.Base + QStringLiteral("IMAGENS\\"));
        return c.Base + QStringLiteral("IMAGENS\\");
    }
    if (code == QLatin1String("SB")) {
        // Ensures the folder without a trailing backslash, while the returned path carries one.
        ensureFolder(c.Base + QStringLiteral("KLD_DADOS"));
        return c.SrvPort + QLatin1Char(':') + c.Base + kldSlash;
    }
    if (code == QLatin1String("STB")) {
        ensureFolder(c.BaseQ + c.Sep + QStringLiteral("TABDEF"));
        return c.SrvPort + QLatin1Char(':') + c.BaseQ + c.Sep + QStringLiteral("TABDEF") + c.Sep;
    }
    if (code == QLatin1String("EXE")) return c.BaseQ + QStringLiteral("\\");
    // Any unmatched code, the three setting codes included, falls to the table-definition folder
    // under BaseQ.
    return c.BaseQ + QStringLiteral("\\TABDEF\\");
}

}  // namespace

// For the three setting codes neither mode function creates a folder or checks a year, so
// replacing their result after the call has no side effects.
QString RetornaCaminho(const QString& codigo) {
    const Config c = readConfig();
    // The upper-cased code picks the branch; the original text still goes along for yearCheck.
    const QString code = UpperAscii(codigo);

    QString result = c.Servidor.isEmpty() ? localMode(c, code, codigo) : serverMode(c, code, codigo);

    // Joined as stored: CaminhoDLLCON must end with its own separator, as the default does.
    if (code == QLatin1String("DLLFB")) result = c.CaminhoDLLCON + c.DLLCON;
    if (code == QLatin1String("CDLLFB")) result = c.CaminhoDLLCON;
    if (code == QLatin1String("PORTA")) result = c.PORTACON;
    return result;
}

}  // namespace qev
