/*
 * Checks LeDadosConsulta, which reads a lookup result page's text into a DadosConsulta, and
 * EnderecoConsulta, which builds the lookup address for a kind of lookup. Each reading case gives
 * a kind, a page text and the expected record. Both records are flattened by Mostra into one
 * string, so a failure shows every field at once. The address test points the program folder at a
 * temporary directory and writes qev.ini there to change the host.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "lookup/RevenueLookupWindow.h"
#include "platform/ProgramFolder.h"

using qev::DadosConsulta;
using qev::LeDadosConsulta;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Joins the nine fields in a fixed order with '|' between them, so an empty field still shows as
// its own slot.
std::string Mostra(const DadosConsulta& d) {
    const QStringList campos{d.vInscricao, d.vNome,   d.vEndereco,  d.vNumero, d.vComplemento,
                             d.vCep,       d.vBairro, d.vMinicipio, d.vUF};
    return ("[" + campos.join(QStringLiteral("|")) + "]").toStdString();
}

struct Caso {
    const char* nome;
    QString tipo;
    QString texto;
    DadosConsulta esperado;
};

// Builds what a CPF page can yield: only the number and the name set, every address field left
// empty.
DadosConsulta Inscricao(const QString& i, const QString& nome = {}) {
    DadosConsulta d;
    d.vInscricao = i;
    d.vNome = nome;
    return d;
}

}  // namespace

TEST(LeDadosConsulta, ReadsTheResultPagesLabelByLabel) {
    DadosConsulta cnpjCompleto;
    cnpjCompleto.vInscricao = QStringLiteral("12345678000195");
    cnpjCompleto.vNome = QStringLiteral("PADARIA BOM PAO LTDA");
    cnpjCompleto.vEndereco = QStringLiteral("R DAS FLORES");
    cnpjCompleto.vNumero = QStringLiteral("120");
    cnpjCompleto.vComplemento = QStringLiteral("SALA 2");
    cnpjCompleto.vCep = QStringLiteral("12345678");
    cnpjCompleto.vBairro = QStringLiteral("CENTRO");
    cnpjCompleto.vMinicipio = U("SÃO JOSÉ");
    cnpjCompleto.vUF = QStringLiteral("SP");

    DadosConsulta soNome;
    soNome.vNome = QStringLiteral("ACME S/A");
    DadosConsulta soCepVazioUf;
    soCepVazioUf.vCep = QStringLiteral("99999000");

    // The label is followed by a blank and these 75 letters, 76 characters in all. The cut to 70
    // keeps the blank and 69 letters, and the trim leaves the 69 letters that the case expects.
    const QString setentaECinco(75, u'A');

    // CPF pages are read as 'label: value' on one line, and CNPJ pages as a label line with its
    // value on the next. The number and the CEP lose their punctuation. ASCII label letters match
    // in any case, while accented ones must match exactly, which is why 'Município' finds nothing
    // but 'Nome Empresarial' does. Any kind but exactly 'CPF' or 'CNPJ' reads nothing.
    const Caso casos[] = {
        {"cpf number and name, lower-case accented I", "CPF",
         U("Comprovante\nNo do CPF: 123.456.789-09\nNome da Pessoa Física: MARIA DA SILVA\nSituação: "
           "REGULAR\n"),
         Inscricao("12345678909", "MARIA DA SILVA")},
        {"cpf name label with the upper-case accented I", "CPF", U("NOME DA PESSOA FÍSICA:  JOSÉ  "),
         Inscricao("", U("JOSÉ"))},
        {"cpf name label without the accent is no label", "CPF", U("Nome da Pessoa Fisica: X"),
         DadosConsulta{}},
        {"cpf blanks, tabs and CR LF around the lines", "CPF",
         U("\t No do CPF:\t111.222.333-44 \r\n  Nome da Pessoa Física: ANA \r\n"),
         Inscricao("11122233344", "ANA")},
        {"cpf value cut to 70 characters before it is trimmed", "CPF",
         U("Nome da Pessoa Física: ") + setentaECinco, Inscricao("", QString(69, u'A'))},
        {"cpf value after the first colon only", "CPF", U("Nome da Pessoa Física: A: B"),
         Inscricao("", U("A: B"))},
        {"cpf label without a colon takes the whole line", "CPF", U("No do CPF 123.456.789-09"),
         Inscricao("No do CPF 12345678909")},
        {"cpf label met twice: the later one wins", "CPF", U("No do CPF: 111\nNo do CPF: 222\n"),
         Inscricao("222")},
        {"cpf labels read nothing on a CNPJ page", "CNPJ", U("No do CPF: 123.456.789-09"), DadosConsulta{}},
        {"cnpj every label takes the next line", "CNPJ",
         U("Comprovante\n NÚMERO DE INSCRIÇÃO \n 12.345.678/0001-95 \nNOME EMPRESARIAL\nPADARIA BOM PAO "
           "LTDA\n"
           "LOGRADOURO\nR DAS FLORES\nNÚMERO\n120\nCOMPLEMENTO\nSALA 2\nCEP\n12.345-678\nBAIRRO/DISTRITO\n"
           "CENTRO\nMUNICÍPIO\nSÃO JOSÉ\nUF\nSP\n"),
         cnpjCompleto},
        {"cnpj mixed-case accented labels fill nothing; plain ASCII ones do", "CNPJ",
         U("Número de Inscrição\n12.345.678/0001-95\nMunicípio\nX\nNome Empresarial\nACME S/A\n"), soNome},
        {"cnpj label must be the whole line", "CNPJ", U("CEP:\n12.345-678\nUF SP\n"), DadosConsulta{}},
        {"cnpj label on the last line gives an empty value", "CNPJ", U("CEP\n99.999-000\nUF"), soCepVazioUf},
        {"cnpj label on the last line, text ending in a line break", "CNPJ", U("CEP\n99.999-000\nUF\n"),
         soCepVazioUf},
        {"cnpj label met twice: the later one wins", "CNPJ",
         U("NOME EMPRESARIAL\nPRIMEIRA\nNOME EMPRESARIAL\nACME S/A"), soNome},
        {"any other kind reads nothing", "cnpj", U("NOME EMPRESARIAL\nACME S/A"), DadosConsulta{}},
        {"empty kind reads nothing", "", U("No do CPF: 123"), DadosConsulta{}},
    };
    for (const Caso& c : casos) {
        // All cases share one assertion line, so the trace names the failing case.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Mostra(LeDadosConsulta(c.tipo, c.texto)), Mostra(c.esperado));
    }
}

// The ini file has CR LF line ends, a lower-case section and key, blanks around the value and a
// trailing slash. The expected addresses show each of these accepted, with the slash not doubled
// before the fixed path.
TEST(EnderecoConsulta, BaseFromQevIniAndFixedPaths) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qev::setProgramFolderForTesting(dir.path());

    // No qev.ini: the default host.
    EXPECT_EQ(qev::EnderecoConsulta(QStringLiteral("CPF")),
              QStringLiteral("https://www.receita.fazenda.gov.br/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp"));

    QFile ini(QDir(dir.path()).filePath(QStringLiteral("qev.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[QEV]\r\nSERVIDOR=x\r\n[lookup]\r\nbase_url = http://127.0.0.1:8080/ \r\n");
    ini.close();
    EXPECT_EQ(qev::EnderecoConsulta(QStringLiteral("CNPJ")),
              QStringLiteral("http://127.0.0.1:8080/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Solicitacao2.asp"));
    EXPECT_EQ(qev::EnderecoConsulta(QStringLiteral("CPF")),
              QStringLiteral("http://127.0.0.1:8080/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp"));
    // The kind is matched exactly: a lower-case 'cpf' or no kind at all gives an empty address.
    EXPECT_EQ(qev::EnderecoConsulta(QStringLiteral("cpf")), QString());
    EXPECT_EQ(qev::EnderecoConsulta(QString()), QString());

    qev::setProgramFolderForTesting(QString());
}
