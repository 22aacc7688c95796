/*
 * Checks qev::IniFile against a Windows-style profile that is written fresh into a temporary
 * folder before each test. Section and key lookups ignore case and surrounding blanks, values keep
 * their raw bytes read as WIN1252, and a missing file, section or key gives the caller's default.
 * Every read must see the file as it is on disk at that moment, so a rewrite between two reads
 * shows in the second one. Writes are compared byte for byte with the original text, where only
 * the touched line is replaced or one new line is added, in the file's own line ends. A write that
 * cannot open its target raises qev::Error naming the path.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Error.h"
#include "platform/IniFile.h"

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
// returning void; a failed open is recorded and the empty result is then compared as usual.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// ASSERT is allowed here because the function returns void; a failed open returns from this helper
// only, and the calling test carries on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file as Windows leaves it: CRLF line ends, WIN1252 bytes, folders ending in "\".
const QByteArray kWindowsFile =
    "; configuration\r\n"
    "[QEV]\r\n"
    "Caminho_Base_Dados = C:\\QEV7\\Dados\\\r\n"
    "Diretorio_Servidor=\\\\srv\\qev7\\\r\n"
    "  Servidor =  srv1  \r\n"
    "Vazio=\r\n"
    "Aspas=\" a \"\r\n"
    "Cidade=S\xe3o Jo\xe3o \x80\r\n"
    "Numero= 12 \r\n"
    "Negativo=-3\r\n"
    "Texto=abc\r\n"
    "Zero=0\r\n"
    "\r\n"
    "[Outra]\r\n"
    "caminho_base_dados=outro\r\n"
    "Estranho=\x81\x8d\r\n";

// Each test gets its own temporary folder holding qev.ini with kWindowsFile, so one test's writes
// never reach another; QTemporaryDir removes the folder when the fixture is destroyed.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("qev.ini"));
        writeBytes(path, kWindowsFile);
    }
    QTemporaryDir dir;
    QString path;
};

// Each case passes section, key and default as Latin-1 text and names itself in the failure
// message, so a broken case can be told apart from the rest.
TEST_F(IniFileTest, ReadsWithWindowsProfileRules) {
    const qev::IniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        QString expected;
    };
    const Case cases[] = {
        // Names without regard to case; values raw, a trailing "\" keeps its line to itself.
        {"qev", "CAMINHO_BASE_DADOS", "-", QStringLiteral("C:\\QEV7\\Dados\\")},
        {"QEV", "Diretorio_Servidor", "-", QStringLiteral("\\\\srv\\qev7\\")},
        {"Qev", "servidor", "-", QStringLiteral("srv1")},
        // Present but empty is empty; missing key, section or section of another key gives the default.
        {"QEV", "Vazio", "-", QString()},
        {"QEV", "NaoExiste", "padrao", QStringLiteral("padrao")},
        {"Nenhuma", "Servidor", "padrao", QStringLiteral("padrao")},
        {"Outra", "Servidor", "padrao", QStringLiteral("padrao")},
        {"OUTRA", "Caminho_Base_Dados", "-", QStringLiteral("outro")},
        {"", "Caminho_Base_Dados", "padrao", QStringLiteral("padrao")},
        // Matching enclosing quotes are dropped, the blanks between them stay.
        {"QEV", "Aspas", "-", QStringLiteral(" a ")},
        // WIN1252 bytes.
        {"QEV", "Cidade", "-", QString::fromUtf8("São João €")},
        // A comment line is no key.
        {"QEV", "; configuration", "padrao", QStringLiteral("padrao")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.readString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                 QString::fromLatin1(c.def)),
                  c.expected)
            << c.section << "/" << c.key;

    // readInteger trims blanks (" 12 " gives 12) and accepts a sign; text, empty and missing
    // values all fall back to the default 7.
    EXPECT_EQ(ini.readInteger("QEV", "Numero", 7), 12);
    EXPECT_EQ(ini.readInteger("QEV", "Negativo", 7), -3);
    EXPECT_EQ(ini.readInteger("QEV", "Texto", 7), 7);
    EXPECT_EQ(ini.readInteger("QEV", "Vazio", 7), 7);
    EXPECT_EQ(ini.readInteger("QEV", "NaoExiste", 7), 7);
    // readBool takes the nonzero 12 as true and 0 as false; a missing key gives the default.
    EXPECT_TRUE(ini.readBool("QEV", "Numero", false));
    EXPECT_FALSE(ini.readBool("QEV", "Zero", true));
    EXPECT_TRUE(ini.readBool("QEV", "NaoExiste", true));
    // hasSection ignores case and the blanks around the asked name, as " Outra " shows.
    EXPECT_TRUE(ini.hasSection("qev"));
    EXPECT_TRUE(ini.hasSection(" Outra "));
    EXPECT_FALSE(ini.hasSection("LOGIN"));
}

// A file that does not exist reads as an empty profile rather than raising.
TEST_F(IniFileTest, MissingFileGivesDefaults) {
    const qev::IniFile ini(dir.filePath(QStringLiteral("nao_existe.ini")));
    EXPECT_EQ(ini.readString("QEV", "Servidor", "padrao"), QStringLiteral("padrao"));
    EXPECT_EQ(ini.readInteger("QEV", "Servidor", 5), 5);
    EXPECT_FALSE(ini.hasSection("QEV"));
}

// The object is built before the rewrite, so the second read proves that nothing is cached at
// construction or on the first read.
TEST_F(IniFileTest, ReadsTheFileAsItIsNow) {
    const qev::IniFile ini(path);
    EXPECT_EQ(ini.readString("QEV", "Servidor", "-"), QStringLiteral("srv1"));
    writeBytes(path, "[QEV]\nServidor=srv9\n");
    EXPECT_EQ(ini.readString("QEV", "Servidor", "-"), QStringLiteral("srv9"));
}

// The matched line keeps the file's own spelling "Servidor", not the asked "SERVIDOR", but loses
// its leading blanks and the blanks around "="; every other byte is unchanged.
TEST_F(IniFileTest, WritingChangesOnlyItsLine) {
    qev::IniFile ini(path);
    ini.writeString("qev", "SERVIDOR", "srv2");
    QByteArray expected = kWindowsFile;
    expected.replace("  Servidor =  srv1  \r\n", "Servidor=srv2\r\n");
    EXPECT_EQ(readBytes(path), expected);
}

// A new key goes after the last key line of its section, before the blank line that closes it, so
// Novo lands right after Zero=0. The last section has nothing after it, so Contador is appended at
// the end of the file, and earlier keys still read back.
TEST_F(IniFileTest, WritingAddsKeysAtTheEndOfTheirSection) {
    qev::IniFile ini(path);
    ini.writeString("QEV", "Novo", "C:\\Novo\\");
    ini.writeInteger("Outra", "Contador", 42);
    QByteArray expected = kWindowsFile;
    expected.replace("Zero=0\r\n", "Zero=0\r\nNovo=C:\\Novo\\\r\n");
    expected.append("Contador=42\r\n");
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_EQ(ini.readString("QEV", "Novo", "-"), QStringLiteral("C:\\Novo\\"));
    EXPECT_EQ(ini.readString("QEV", "Numero", "-"), QStringLiteral("12"));
}

// Writing to a missing file creates it with CRLF ends and adds each section on its first write.
// Booleans are stored as 1 and 0, and text is encoded as WIN1252.
TEST_F(IniFileTest, WritingCreatesFileAndSections) {
    const QString fresh = dir.filePath(QStringLiteral("streetmend.INI"));
    qev::IniFile ini(fresh);
    ini.writeBool("STREETMEND", "CHECKAJUSTE", true);
    ini.writeString("STREETMEND", "CIDADE", QString::fromUtf8("São Paulo"));
    ini.writeBool("Outra", "X", false);
    EXPECT_EQ(readBytes(fresh),
              QByteArray("[STREETMEND]\r\nCHECKAJUSTE=1\r\nCIDADE=S\xe3o Paulo\r\n[Outra]\r\nX=0\r\n"));
    EXPECT_TRUE(ini.readBool("streetmend", "checkajuste", false));
    EXPECT_EQ(ini.readString("streetmend", "cidade", "-"), QString::fromUtf8("São Paulo"));
}

// A file that uses bare LF gets LF on its added lines, and the missing break after x=1 is supplied
// before y=2 is added.
TEST_F(IniFileTest, WritingKeepsLineEndsOfAFileWithoutFinalBreak) {
    writeBytes(path, "[A]\nx=1");
    qev::IniFile ini(path);
    ini.writeString("A", "y", "2");
    ini.writeString("B", "z", "3");
    EXPECT_EQ(readBytes(path), QByteArray("[A]\nx=1\ny=2\n[B]\nz=3\n"));
}

// The path runs through folders that do not exist, so the write cannot open its file; the raised
// error's message must contain that path.
TEST_F(IniFileTest, WriteFailureRaises) {
    qev::IniFile ini(dir.filePath(QStringLiteral("sem/pasta/qev.ini")));
    try {
        ini.writeString("QEV", "Ano", "2015");
        FAIL() << "no error";
    } catch (const qev::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("sem/pasta/qev.ini"))) << e.what();
    }
}

}  // namespace
