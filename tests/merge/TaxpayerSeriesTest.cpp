#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "merge/TaxpayerSeries.h"
#include "tests/support/TestServer.h"

using namespace qev::merge;

namespace {

struct RowCase {
    int row;  // 1-based position in the series
    const char* text;
};

// New code 500, old code 77.
const RowCase kRowCases[] = {
    {1, " UPDATE AG_AGENDAPGTO SET COD_CNT_APG = '500' WHERE COD_EMP_APG = 1  AND COD_CNT_APG = '77'"},
    {4, " UPDATE AG_AGUA SET COD_CNTC_CAG = '500' WHERE COD_EMP_CAG = 1  AND COD_CNTC_CAG = '77'"},
    {5, "UPDATE AG_CADSS SET COD_CNT_CSS = '500' WHERE COD_EMP_CSS = 1  AND COD_CNT_CSS = '77'"},
    {13,
     "UPDATE CM_SEPULTA SET COD_FUNERARIA_SEP = '500' WHERE COD_EMP_SEP = 1  AND COD_FUNERARIA_SEP = '77'"},
    {20, "UPDATE FI_DIVIDA SET CODC_CNT_DIV = '500' WHERE COD_EMP_DIV = 1  AND CODC_CNT_DIV = '77'"},
    {22,
     "UPDATE FI_DIVIDA SET COD_CAD_DIV = '500' WHERE COD_EMP_DIV = 1  AND COD_MOD_DIV = 5  AND COD_CAD_DIV = "
     "'77'"},
    {38, "UPDATE LI_DECLARACAO SET COD_CNT_DPR = '500' WHERE COD_EMP_DPR = 1  AND COD_CNT_DPR = '77'"},
    {39, " UPDATE LI_DECLARANTE SET COD_CNT_DEC = '500' WHERE COD_EMP_DEC = 1  AND COD_CNT_DEC = '77'"},
    {42, " UPDATE LI_INFOFISCAL SET COD_CNT_IFS = '500' WHERE COD_EMP_IFS = 1  AND COD_CNT_IFS = '77'"},
    {48, " UPDATE LI_INFOFISCAL SET COD_CNT_IFS = '500' WHERE COD_EMP_IFS = 1  AND COD_CNT_IFS = '77'"},
    {58,
     " UPDATE SE_PPROTOCOLO SET INTERESSADO_PRT = '500' WHERE COD_EMP_PRT = 1  AND INTERESSADO_PRT = '77'"},
    {59,
     "UPDATE SE_PPROTOCOLO SET COD_PROTOCOLANTE_PRT = '500' WHERE COD_EMP_PRT = 1  AND COD_PROTOCOLANTE_PRT "
     "= '77'"},
    {64, " UPDATE LI_MOVBANCARIOCONTAS SET COD_CNT_MBC = '500' WHERE COD_CNT_MBC = '77'"},
    {73, " UPDATE GR_CAD_EMPRESA SET CODCNTPREF_EMP = '500' WHERE COD_EMP = 1  AND CODCNTPREF_EMP = '77'"},
    {80,
     " UPDATE LI_MOVIMENTOECO SET CADASTRO_MEC = '500' WHERE COD_EMP_MEC = 1 AND COD_MOD_MEC=5  AND "
     "CADASTRO_MEC = '77'"},
    {82,
     " UPDATE LI_ITENSNOTASMAISUSADOS SET CADASTRO_IMU = '500' WHERE COD_EMP_IMU = 1 AND CID_MOD_IMU=5  AND "
     "CADASTRO_IMU = '77'"},
    {84,
     " UPDATE LI_LIVROISS SET CADASTRO_LIS = '500' WHERE COD_EMP_LIS = 1 AND COD_MOD_LIS=5  AND CADASTRO_LIS "
     "= '77'"},
    {86,
     " UPDATE LI_GUIASISS SET CADASTRO_GIS = '500' WHERE COD_EMP_GIS = 1 AND COD_MOD_GIS=5  AND CADASTRO_GIS "
     "= '77'"},
    {88,
     " UPDATE LI_NOTAFISCAL SET CADASTRO_NFS = '500' WHERE COD_EMP_NFS = 1 AND COD_MOD_NFS=5  AND "
     "CADASTRO_NFS = '77'"},
    {90,
     " UPDATE LI_CONFIGURACADASTRO SET CADASTRO_CCA = '500' WHERE COD_EMP_CCA = 1 AND COD_MOD_CCA=5  AND "
     "CADASTRO_CCA = '77'"},
    {91, "UPDATE LI_CADUSUARIO SET COD_CNT_RDE = '500' WHERE COD_EMP_RDE = 1  AND COD_CNT_RDE = '77'"},
    {92,
     "UPDATE LI_CADUSUARIO SET CADASTRO_RDE = '500' WHERE COD_EMP_RDE = 1 AND COD_MOD_RDE=5  AND "
     "CADASTRO_RDE = '77'"},
    {93,
     " UPDATE LI_CADOPCAOSISTEMA SET CADASTRO_COS = '500' WHERE COD_EMP_COS = 1 AND COD_MOD_COS=5  AND "
     "CADASTRO_COS = '77'"},
    {94,
     " UPDATE LI_MENSAGEMESPECIFICA SET CADASTRO_MES = '500' WHERE COD_EMP_MES = 1 AND COD_MOD_MES=5  AND "
     "CADASTRO_MES = '77'"},
    {96,
     " UPDATE LI_INFORMATIVOFISCAL SET CADASTRO_IFS = '500' WHERE COD_EMP_IFS = 1 AND COD_MOD_IFS=5  AND "
     "CADASTRO_IFS = '77'"},
    {97, "UPDATE CM_TERRENOS SET COD_CNTR_TCM = '500' WHERE COD_EMP_TCM = 1  AND COD_CNTR_TCM = '77'"},
    {98, "UPDATE FI_COMPENSACAO SET COD_CNT_COM = '500' WHERE COD_EMP_COM = 1  AND COD_CNT_COM = '77'"},
    {99, "DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = '77'"},
};

}  // namespace

TEST(TaxpayerSeries, StatementTextsForAPairOfCodes) {
    const QStringList series =
        taxpayerSeries(QStringLiteral("500"), QStringLiteral("77"), DeleteHead::NoLeadingBlank);
    ASSERT_EQ(series.size(), 99);
    for (const RowCase& c : kRowCases)
        EXPECT_EQ(series.at(c.row - 1), QString::fromLatin1(c.text)) << "row " << c.row;

    // The interactive merge's DELETE begins with a blank; the UPDATE rows are the same.
    const QStringList interactive =
        taxpayerSeries(QStringLiteral("500"), QStringLiteral("77"), DeleteHead::LeadingBlank);
    EXPECT_EQ(interactive.mid(0, 98), series.mid(0, 98));
    EXPECT_EQ(interactive.at(98),
              QStringLiteral(" DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = '77'"));

    EXPECT_EQ(QString::fromLatin1(kTaxpayerGeneratorHead) + QStringLiteral("42"),
              QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 42"));
    EXPECT_EQ(QString::fromLatin1(kTaxpayerMaxQuery),
              QStringLiteral("SELECT MAX(CAST(COD_CNT AS INTEGER)) COD FROM GR_CONTRIBUINTES"));
}

TEST(TaxpayerSeries, ShapeOfTheWholeSeries) {
    const QStringList series =
        taxpayerSeries(QStringLiteral("500"), QStringLiteral("77"), DeleteHead::NoLeadingBlank);
    // Rows written without the leading blank.
    QSet<int> noBlank{59, 91, 92, 97, 98};
    for (int r = 5; r <= 38; ++r) noBlank.insert(r);
    // The standard form: company column named after the column's suffix, two blanks before AND.
    static const QRegularExpression standard(QStringLiteral(
        "^ ?UPDATE ([A-Z0-9_]+) SET ([A-Z0-9_]+_([A-Z]+)) = '500' WHERE COD_EMP_\\3 = 1  AND \\2 = '77'$"));
    int standardRows = 0;
    for (int r = 1; r <= 98; ++r) {
        const QString& s = series.at(r - 1);
        EXPECT_EQ(s.startsWith(QLatin1Char(' ')), !noBlank.contains(r)) << "row " << r;
        if (standard.match(s).hasMatch()) ++standardRows;
    }
    EXPECT_EQ(standardRows, 85);
    // Every text differs but row 48, which repeats row 42.
    EXPECT_EQ(QSet<QString>(series.begin(), series.end()).size(), 98);
}

TEST(TaxpayerSeries, CodesEnterAsStringLiterals) {
    const QStringList series =
        taxpayerSeries(QStringLiteral("N'1"), QStringLiteral("O'2"), DeleteHead::NoLeadingBlank);
    EXPECT_EQ(series.at(0), QStringLiteral(" UPDATE AG_AGENDAPGTO SET COD_CNT_APG = 'N''1' WHERE COD_EMP_APG "
                                           "= 1  AND COD_CNT_APG = 'O''2'"));
    EXPECT_EQ(series.at(98),
              QStringLiteral("DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = 'O''2'"));
}

// Every table and column the series names exists in the product schema.
TEST(TaxpayerSeries, RunsAgainstTheProductSchema) {
    const QString dir = qevtest::scratchDir(QStringLiteral("merge_series_schema"));
    const QString path = qevtest::freshDatabase(dir);
    qev::data::Connection con;
    con.setLibraryName(qevtest::clientLibrary());
    con.setParam(QStringLiteral("User_Name"), qevtest::adminUser());
    con.setParam(QStringLiteral("Password"), qevtest::adminPassword());
    con.setParam(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    con.setParam(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
    con.setParam(QStringLiteral("DataBase"), qevtest::location(path));
    qev::data::SqlQuery q(&con);
    con.startTransaction();
    for (const QString& s :
         taxpayerSeries(QStringLiteral("2"), QStringLiteral("1"), DeleteHead::LeadingBlank)) {
        q.setSql(s);
        EXPECT_NO_THROW(q.execSql()) << s.toStdString();
        q.close();
    }
    q.setSql(QLatin1String(kTaxpayerMaxQuery));
    q.open();
    const QString max = q.asString(QStringLiteral("COD"));
    q.close();
    q.setSql(QLatin1String(kTaxpayerGeneratorHead) + (max.isEmpty() ? QStringLiteral("0") : max));
    EXPECT_NO_THROW(q.execSql());
    con.commit();
}
