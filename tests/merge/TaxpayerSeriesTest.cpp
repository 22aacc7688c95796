/*
 * Checks taxpayerSeries, which yields UPDATE statements that set each listed column holding an old
 * taxpayer code to a new one, then a DELETE of the old record, and the two texts used to reset the
 * code generator. The first tests compare the series text by text with a written-out table, check
 * its layout by pattern and check how codes are quoted. The last test runs one series and the
 * generator reset against a fresh product database inside one transaction, so every table and
 * column it names must exist there.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "merge/TaxpayerSeries.h"
#include "tests/support/TestServer.h"

using namespace qev::merge;

namespace {

// The whole series for the new code 500 and the old code 77, written out statement by
// statement in the order in which it runs; the DELETE is the automatic merges' one.
// clang-format off
const char* const kSeries500From77[] = {
    " UPDATE AG_AGENDAPGTO SET COD_CNT_APG = '500' WHERE COD_EMP_APG = 1  AND COD_CNT_APG = '77'",  // 1
    " UPDATE AG_AGRUPAFAT SET COD_CNT_AGF = '500' WHERE COD_EMP_AGF = 1  AND COD_CNT_AGF = '77'",  // 2
    " UPDATE AG_AGUA SET COD_CNT_CAG = '500' WHERE COD_EMP_CAG = 1  AND COD_CNT_CAG = '77'",  // 3
    " UPDATE AG_AGUA SET COD_CNTC_CAG = '500' WHERE COD_EMP_CAG = 1  AND COD_CNTC_CAG = '77'",  // 4
    "UPDATE AG_CADSS SET COD_CNT_CSS = '500' WHERE COD_EMP_CSS = 1  AND COD_CNT_CSS = '77'",  // 5
    "UPDATE AG_PRESTADORES SET COD_CNT_APR = '500' WHERE COD_EMP_APR = 1  AND COD_CNT_APR = '77'",  // 6
    "UPDATE AG_TRANSPROP SET COD_CNTN_ATR = '500' WHERE COD_EMP_ATR = 1  AND COD_CNTN_ATR = '77'",  // 7
    "UPDATE AG_TRANSPROP SET COD_CNTV_ATR = '500' WHERE COD_EMP_ATR = 1  AND COD_CNTV_ATR = '77'",  // 8
    "UPDATE AT_0800 SET COD_CNT_ATD = '500' WHERE COD_EMP_ATD = 1  AND COD_CNT_ATD = '77'",  // 9
    "UPDATE CM_CEMITERIOS SET COD_CNT_CMI = '500' WHERE COD_EMP_CMI = 1  AND COD_CNT_CMI = '77'",  // 10
    "UPDATE CM_FUNERARIAS SET COD_CNT_FUN = '500' WHERE COD_EMP_FUN = 1  AND COD_CNT_FUN = '77'",  // 11
    "UPDATE CM_OBIPAR SET COD_CNT_OPR = '500' WHERE COD_EMP_OPR = 1  AND COD_CNT_OPR = '77'",  // 12
    "UPDATE CM_SEPULTA SET COD_FUNERARIA_SEP = '500' WHERE COD_EMP_SEP = 1  AND COD_FUNERARIA_SEP = '77'",  // 13
    "UPDATE CM_TERRENOS SET COD_CNT_TCM = '500' WHERE COD_EMP_TCM = 1  AND COD_CNT_TCM = '77'",  // 14
    "UPDATE CM_TRANSPROP SET COD_CNTN_CTP = '500' WHERE COD_EMP_CTP = 1  AND COD_CNTN_CTP = '77'",  // 15
    "UPDATE CM_TRANSPROP SET COD_CNTV_CTP = '500' WHERE COD_EMP_CTP = 1  AND COD_CNTV_CTP = '77'",  // 16
    "UPDATE CM_VELORIOS SET COD_CNT_CVL = '500' WHERE COD_EMP_CVL = 1  AND COD_CNT_CVL = '77'",  // 17
    "UPDATE CM_SEPULTA SET COD_VELORIO_SEP = '500' WHERE COD_EMP_SEP = 1  AND COD_VELORIO_SEP = '77'",  // 18
    "UPDATE CX_CHEQUES SET COD_CNTBLOQ_CXC = '500' WHERE COD_EMP_CXC = 1  AND COD_CNTBLOQ_CXC = '77'",  // 19
    "UPDATE FI_DIVIDA SET CODC_CNT_DIV = '500' WHERE COD_EMP_DIV = 1  AND CODC_CNT_DIV = '77'",  // 20
    "UPDATE FI_DIVIDA SET COD_CNT_DIV = '500' WHERE COD_EMP_DIV = 1  AND COD_CNT_DIV = '77'",  // 21
    "UPDATE FI_DIVIDA SET COD_CAD_DIV = '500' WHERE COD_EMP_DIV = 1  AND COD_MOD_DIV = 5  AND COD_CAD_DIV = '77'",  // 22
    "UPDATE GR_ALVARAS SET COD_CNT_ALV = '500' WHERE COD_EMP_ALV = 1  AND COD_CNT_ALV = '77'",  // 23
    "UPDATE GR_HIS_ALTERACOES_CNT SET COD_CNT_GHA = '500' WHERE COD_EMP_GHA = 1  AND COD_CNT_GHA = '77'",  // 24
    "UPDATE IP_CAD_IMOBILIARIAS SET COD_CNT_IMB = '500' WHERE COD_EMP_IMB = 1  AND COD_CNT_IMB = '77'",  // 25
    "UPDATE IP_CAD_IPTU SET COD_CNT_IPT = '500' WHERE COD_EMP_IPT = 1  AND COD_CNT_IPT = '77'",  // 26
    "UPDATE IP_CAD_IPTU SET COD_CNTC_IPT = '500' WHERE COD_EMP_IPT = 1  AND COD_CNTC_IPT = '77'",  // 27
    "UPDATE IP_CAD_IPTU SET COD_IMOBILIARIA_IPT = '500' WHERE COD_EMP_IPT = 1  AND COD_IMOBILIARIA_IPT = '77'",  // 28
    "UPDATE IP_CAD_SOCIOS SET COD_CNT_SOC = '500' WHERE COD_EMP_SOC = 1  AND COD_CNT_SOC = '77'",  // 29
    "UPDATE IP_HIS_TRANSPROP SET COD_CNT_HTP = '500' WHERE COD_EMP_HTP = 1  AND COD_CNT_HTP = '77'",  // 30
    "UPDATE IP_TRANSPROP SET COD_CNTN_ITP = '500' WHERE COD_EMP_ITP = 1  AND COD_CNTN_ITP = '77'",  // 31
    "UPDATE IP_TRANSPROP SET COD_CNTV_ITP = '500' WHERE COD_EMP_ITP = 1  AND COD_CNTV_ITP = '77'",  // 32
    "UPDATE JU_LEILOES_ITN SET COD_CNT_JLI = '500' WHERE COD_EMP_JLI = 1  AND COD_CNT_JLI = '77'",  // 33
    "UPDATE JU_PENHORA SET COD_CNT_JPN = '500' WHERE COD_EMP_JPN = 1  AND COD_CNT_JPN = '77'",  // 34
    "UPDATE JU_PGOJUSTICA SET COD_CNT_JPJ = '500' WHERE COD_EMP_JPJ = 1  AND COD_CNT_JPJ = '77'",  // 35
    "UPDATE LI_BASECALC SET COD_CNT_BSC = '500' WHERE COD_EMP_BSC = 1  AND COD_CNT_BSC = '77'",  // 36
    "UPDATE LI_CADDECLARANTE SET COD_CNT_CDE = '500' WHERE COD_EMP_CDE = 1  AND COD_CNT_CDE = '77'",  // 37
    "UPDATE LI_DECLARACAO SET COD_CNT_DPR = '500' WHERE COD_EMP_DPR = 1  AND COD_CNT_DPR = '77'",  // 38
    " UPDATE LI_DECLARANTE SET COD_CNT_DEC = '500' WHERE COD_EMP_DEC = 1  AND COD_CNT_DEC = '77'",  // 39
    " UPDATE LI_ESCRITORIO SET COD_CNT_ESC = '500' WHERE COD_EMP_ESC = 1  AND COD_CNT_ESC = '77'",  // 40
    " UPDATE LI_GRAFICAS SET COD_CNT_GRA = '500' WHERE COD_EMP_GRA = 1  AND COD_CNT_GRA = '77'",  // 41
    " UPDATE LI_INFOFISCAL SET COD_CNT_IFS = '500' WHERE COD_EMP_IFS = 1  AND COD_CNT_IFS = '77'",  // 42
    " UPDATE LI_MOBIL SET COD_CNT_MBL = '500' WHERE COD_EMP_MBL = 1  AND COD_CNT_MBL = '77'",  // 43
    " UPDATE LI_NOTAS SET COD_CNTP_NTS = '500' WHERE COD_EMP_NTS = 1  AND COD_CNTP_NTS = '77'",  // 44
    " UPDATE LI_NOTAS SET COD_CNTT_NTS = '500' WHERE COD_EMP_NTS = 1  AND COD_CNTT_NTS = '77'",  // 45
    " UPDATE LI_OBSDECLARACAO SET COD_CNT_OBD = '500' WHERE COD_EMP_OBD = 1  AND COD_CNT_OBD = '77'",  // 46
    " UPDATE LI_SOCIOS SET COD_CNT_SOC = '500' WHERE COD_EMP_SOC = 1  AND COD_CNT_SOC = '77'",  // 47
    " UPDATE LI_INFOFISCAL SET COD_CNT_IFS = '500' WHERE COD_EMP_IFS = 1  AND COD_CNT_IFS = '77'",  // 48
    " UPDATE LI_LOGOCONTRIBUINTE SET COD_CNT_LCO = '500' WHERE COD_EMP_LCO = 1  AND COD_CNT_LCO = '77'",  // 49
    " UPDATE OU_DIVERSO SET COD_CNT_ODV = '500' WHERE COD_EMP_ODV = 1  AND COD_CNT_ODV = '77'",  // 50
    " UPDATE OU_INFRACAO SET COD_CNT_OIF = '500' WHERE COD_EMP_OIF = 1  AND COD_CNT_OIF = '77'",  // 51
    " UPDATE OU_ITBI SET COD_CNT_OIT = '500' WHERE COD_EMP_OIT = 1  AND COD_CNT_OIT = '77'",  // 52
    " UPDATE OU_ITBI SET COD_COMPR_OIT = '500' WHERE COD_EMP_OIT = 1  AND COD_COMPR_OIT = '77'",  // 53
    " UPDATE OU_SOCIOS SET COD_CNT_OSO = '500' WHERE COD_EMP_OSO = 1  AND COD_CNT_OSO = '77'",  // 54
    " UPDATE RR_CAD_RURAL SET COD_CNT_RRR = '500' WHERE COD_EMP_RRR = 1  AND COD_CNT_RRR = '77'",  // 55
    " UPDATE RR_TRANSPROP SET COD_CNTN_RTP = '500' WHERE COD_EMP_RTP = 1  AND COD_CNTN_RTP = '77'",  // 56
    " UPDATE RR_TRANSPROP SET COD_CNTV_RTP = '500' WHERE COD_EMP_RTP = 1  AND COD_CNTV_RTP = '77'",  // 57
    " UPDATE SE_PPROTOCOLO SET INTERESSADO_PRT = '500' WHERE COD_EMP_PRT = 1  AND INTERESSADO_PRT = '77'",  // 58
    "UPDATE SE_PPROTOCOLO SET COD_PROTOCOLANTE_PRT = '500' WHERE COD_EMP_PRT = 1  AND COD_PROTOCOLANTE_PRT = '77'",  // 59
    " UPDATE FI_DVAT_CERTIDAO SET COD_CNT_FDC = '500' WHERE COD_EMP_FDC = 1  AND COD_CNT_FDC = '77'",  // 60
    " UPDATE FI_DVAT_PARTES SET COD_CNT_FDP = '500' WHERE COD_EMP_FDP = 1  AND COD_CNT_FDP = '77'",  // 61
    " UPDATE FI_DVAT_PROCESSO SET COD_CNT_FDT = '500' WHERE COD_EMP_FDT = 1  AND COD_CNT_FDT = '77'",  // 62
    " UPDATE LI_LIVROISSQN SET COD_CNT_LFS = '500' WHERE COD_EMP_LFS = 1  AND COD_CNT_LFS = '77'",  // 63
    " UPDATE LI_MOVBANCARIOCONTAS SET COD_CNT_MBC = '500' WHERE COD_CNT_MBC = '77'",  // 64
    " UPDATE LI_MOVBANCARIOREF SET COD_CNT_MBR = '500' WHERE COD_EMP_MBR = 1  AND COD_CNT_MBR = '77'",  // 65
    " UPDATE OU_DIVERSO SET CODC_CNT_ODV = '500' WHERE COD_EMP_ODV = 1  AND CODC_CNT_ODV = '77'",  // 66
    " UPDATE GR_ANEXOS SET COD_CNT_ANG = '500' WHERE COD_EMP_ANG = 1  AND COD_CNT_ANG = '77'",  // 67
    " UPDATE GR_CADATIV SET COD_CNT_CAC = '500' WHERE COD_EMP_CAC = 1  AND COD_CNT_CAC = '77'",  // 68
    " UPDATE GR_CADCNAE SET COD_CNT_CNE = '500' WHERE COD_EMP_CNE = 1  AND COD_CNT_CNE = '77'",  // 69
    " UPDATE GR_CONTRIBSOC SET COD_CNTS_CNS = '500' WHERE COD_EMP_CNS = 1  AND COD_CNTS_CNS = '77'",  // 70
    " UPDATE GR_CONTRIBSOC SET COD_CNT_CNS = '500' WHERE COD_EMP_CNS = 1  AND COD_CNT_CNS = '77'",  // 71
    " UPDATE GR_BLOQCNT SET COD_CNT_BLQ = '500' WHERE COD_EMP_BLQ = 1  AND COD_CNT_BLQ = '77'",  // 72
    " UPDATE GR_CAD_EMPRESA SET CODCNTPREF_EMP = '500' WHERE COD_EMP = 1  AND CODCNTPREF_EMP = '77'",  // 73
    " UPDATE GR_DOCUMENTOS SET COD_CNT_DOC = '500' WHERE COD_EMP_DOC = 1  AND COD_CNT_DOC = '77'",  // 74
    " UPDATE GR_ENTREGADOR SET COD_CNT_ETR = '500' WHERE COD_EMP_ETR = 1  AND COD_CNT_ETR = '77'",  // 75
    " UPDATE GR_OBRAS_PROP SET COD_CNT_OPP = '500' WHERE COD_EMP_OPP = 1  AND COD_CNT_OPP = '77'",  // 76
    " UPDATE GR_RESPONSAVELOBRA SET COD_CNT_ROB = '500' WHERE COD_EMP_ROB = 1  AND COD_CNT_ROB = '77'",  // 77
    " UPDATE GR_USUARIOQEVWEB SET COD_CNT_USW = '500' WHERE COD_EMP_USW = 1  AND COD_CNT_USW = '77'",  // 78
    " UPDATE LI_MOVIMENTOECO SET COD_CNT_MEC = '500' WHERE COD_EMP_MEC = 1  AND COD_CNT_MEC = '77'",  // 79
    " UPDATE LI_MOVIMENTOECO SET CADASTRO_MEC = '500' WHERE COD_EMP_MEC = 1 AND COD_MOD_MEC=5  AND CADASTRO_MEC = '77'",  // 80
    " UPDATE LI_ITENSNOTASMAISUSADOS SET COD_CNT_IMU = '500' WHERE COD_EMP_IMU = 1  AND COD_CNT_IMU = '77'",  // 81
    " UPDATE LI_ITENSNOTASMAISUSADOS SET CADASTRO_IMU = '500' WHERE COD_EMP_IMU = 1 AND CID_MOD_IMU=5  AND CADASTRO_IMU = '77'",  // 82
    " UPDATE LI_LIVROISS SET COD_CNT_LIS = '500' WHERE COD_EMP_LIS = 1  AND COD_CNT_LIS = '77'",  // 83
    " UPDATE LI_LIVROISS SET CADASTRO_LIS = '500' WHERE COD_EMP_LIS = 1 AND COD_MOD_LIS=5  AND CADASTRO_LIS = '77'",  // 84
    " UPDATE LI_GUIASISS SET COD_CNT_GIS = '500' WHERE COD_EMP_GIS = 1  AND COD_CNT_GIS = '77'",  // 85
    " UPDATE LI_GUIASISS SET CADASTRO_GIS = '500' WHERE COD_EMP_GIS = 1 AND COD_MOD_GIS=5  AND CADASTRO_GIS = '77'",  // 86
    " UPDATE LI_NOTAFISCAL SET COD_CNT_NFS = '500' WHERE COD_EMP_NFS = 1  AND COD_CNT_NFS = '77'",  // 87
    " UPDATE LI_NOTAFISCAL SET CADASTRO_NFS = '500' WHERE COD_EMP_NFS = 1 AND COD_MOD_NFS=5  AND CADASTRO_NFS = '77'",  // 88
    " UPDATE LI_CONFIGURACADASTRO SET COD_CNT_CCA = '500' WHERE COD_EMP_CCA = 1  AND COD_CNT_CCA = '77'",  // 89
    " UPDATE LI_CONFIGURACADASTRO SET CADASTRO_CCA = '500' WHERE COD_EMP_CCA = 1 AND COD_MOD_CCA=5  AND CADASTRO_CCA = '77'",  // 90
    "UPDATE LI_CADUSUARIO SET COD_CNT_RDE = '500' WHERE COD_EMP_RDE = 1  AND COD_CNT_RDE = '77'",  // 91
    "UPDATE LI_CADUSUARIO SET CADASTRO_RDE = '500' WHERE COD_EMP_RDE = 1 AND COD_MOD_RDE=5  AND CADASTRO_RDE = '77'",  // 92
    " UPDATE LI_CADOPCAOSISTEMA SET CADASTRO_COS = '500' WHERE COD_EMP_COS = 1 AND COD_MOD_COS=5  AND CADASTRO_COS = '77'",  // 93
    " UPDATE LI_MENSAGEMESPECIFICA SET CADASTRO_MES = '500' WHERE COD_EMP_MES = 1 AND COD_MOD_MES=5  AND CADASTRO_MES = '77'",  // 94
    " UPDATE LI_INFORMATIVOFISCAL SET COD_CNT_IFS = '500' WHERE COD_EMP_IFS = 1  AND COD_CNT_IFS = '77'",  // 95
    " UPDATE LI_INFORMATIVOFISCAL SET CADASTRO_IFS = '500' WHERE COD_EMP_IFS = 1 AND COD_MOD_IFS=5  AND CADASTRO_IFS = '77'",  // 96
    "UPDATE CM_TERRENOS SET COD_CNTR_TCM = '500' WHERE COD_EMP_TCM = 1  AND COD_CNTR_TCM = '77'",  // 97
    "UPDATE FI_COMPENSACAO SET COD_CNT_COM = '500' WHERE COD_EMP_COM = 1  AND COD_CNT_COM = '77'",  // 98
    "DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = '77'",  // 99
};
// clang-format on

}  // namespace

// The 99 texts must match character for character, including leading blanks and the doubled blank
// before AND. The frame tests compare a run's logged statements with these same texts.
TEST(TaxpayerSeries, StatementTextsForAPairOfCodes) {
    // NoLeadingBlank is the form in which the table's last row, the DELETE, is written. The check
    // on the interactive form below shows that the UPDATE rows do not depend on it.
    const QStringList series =
        taxpayerSeries(QStringLiteral("500"), QStringLiteral("77"), DeleteHead::NoLeadingBlank);
    // The table holds plain ASCII, so reading it as Latin-1 gives the same characters.
    QStringList expected;
    for (const char* text : kSeries500From77) expected.append(QString::fromLatin1(text));
    // Both sizes are asserted before the loop so that at() never reads past either list. A table
    // edited to 98 or 100 rows stops here.
    ASSERT_EQ(expected.size(), 99);
    ASSERT_EQ(series.size(), 99);
    // Adds one to the index so a failure names the same number as the table's trailing comment.
    for (int row = 0; row < 99; ++row) EXPECT_EQ(series.at(row), expected.at(row)) << "row " << row + 1;

    // The interactive merge's DELETE begins with a blank; the UPDATE rows are the same.
    const QStringList interactive =
        taxpayerSeries(QStringLiteral("500"), QStringLiteral("77"), DeleteHead::LeadingBlank);
    // The first 98 entries are the UPDATE texts. Only the 99th, the DELETE, changes with
    // DeleteHead.
    EXPECT_EQ(interactive.mid(0, 98), series.mid(0, 98));
    EXPECT_EQ(interactive.at(98),
              QStringLiteral(" DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = '77'"));

    // The head carries its trailing blank, so a caller appends only the number, as the schema test
    // below does with the highest code.
    EXPECT_EQ(QString::fromLatin1(kTaxpayerGeneratorHead) + QStringLiteral("42"),
              QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 42"));
    // The cast makes MAX compare numbers rather than text, where '9' would rank above '10'. The
    // schema test reads the result by the alias COD.
    EXPECT_EQ(QString::fromLatin1(kTaxpayerMaxQuery),
              QStringLiteral("SELECT MAX(CAST(COD_CNT AS INTEGER)) COD FROM GR_CONTRIBUINTES"));
}

// Pins the layout rules rather than exact texts, so a row added in the wrong form fails with its
// own row number.
TEST(TaxpayerSeries, ShapeOfTheWholeSeries) {
    const QStringList series =
        taxpayerSeries(QStringLiteral("500"), QStringLiteral("77"), DeleteHead::NoLeadingBlank);
    // Rows written without the leading blank.
    QSet<int> noBlank{59, 91, 92, 97, 98};
    // Rows 5 to 38 make 34 entries, which with the five listed above gives 39 rows without a
    // blank. The other 59 of the first 98 rows begin with one.
    for (int r = 5; r <= 38; ++r) noBlank.insert(r);
    // The standard form: company column named after the column's suffix, two blanks before AND.
    static const QRegularExpression standard(QStringLiteral(
        "^ ?UPDATE ([A-Z0-9_]+) SET ([A-Z0-9_]+_([A-Z]+)) = '500' WHERE COD_EMP_\\3 = 1  AND \\2 = '77'$"));
    // In the pattern, \3 requires the company column to end in the same suffix as the updated
    // column. For example, row 1 sets COD_CNT_APG and filters on COD_EMP_APG. \2 requires the
    // WHERE to compare the same column that is set.
    int standardRows = 0;
    // Only the 98 UPDATE rows are checked here; the first test covers the DELETE text.
    for (int r = 1; r <= 98; ++r) {
        // Rows count from 1, like the table, so the list index is one less.
        const QString& s = series.at(r - 1);
        // A row must start with a blank exactly when it is outside noBlank, so a blank added or
        // lost on any row fails.
        EXPECT_EQ(s.startsWith(QLatin1Char(' ')), !noBlank.contains(r)) << "row " << r;
        if (standard.match(s).hasMatch()) ++standardRows;
    }
    // Thirteen rows fall outside the pattern. Row 22 and ten rows with a COD_MOD or CID_MOD =5
    // clause carry an extra condition. Row 64 has no company condition. Row 73 filters on COD_EMP,
    // while its column CODCNTPREF_EMP would require COD_EMP_EMP.
    EXPECT_EQ(standardRows, 85);
    // Every text differs but row 48, which repeats row 42.
    EXPECT_EQ(QSet<QString>(series.begin(), series.end()).size(), 98);
}

// Codes enter as SQL string literals with each apostrophe doubled, both in the SET value taken
// from the new code and in the WHERE values taken from the old one.
TEST(TaxpayerSeries, CodesEnterAsStringLiterals) {
    const QStringList series =
        taxpayerSeries(QStringLiteral("N'1"), QStringLiteral("O'2"), DeleteHead::NoLeadingBlank);
    EXPECT_EQ(series.at(0), QStringLiteral(" UPDATE AG_AGENDAPGTO SET COD_CNT_APG = 'N''1' WHERE COD_EMP_APG "
                                           "= 1  AND COD_CNT_APG = 'O''2'"));
    // Index 98 is the DELETE. With NoLeadingBlank it starts at its first letter, and it names only
    // the old code.
    EXPECT_EQ(series.at(98),
              QStringLiteral("DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = 'O''2'"));
}

// Every table and column the series names exists in the product schema.
TEST(TaxpayerSeries, RunsAgainstTheProductSchema) {
    // The statements run on a database created for this test in its own scratch folder.
    const QString dir = qevtest::scratchDir(QStringLiteral("merge_series_schema"));
    const QString path = qevtest::freshDatabase(dir);
    // The administrator connection uses SQL dialect 3 and the WIN1252 character set.
    qev::data::Connection con;
    con.setLibraryName(qevtest::clientLibrary());
    con.setParam(QStringLiteral("User_Name"), qevtest::adminUser());
    con.setParam(QStringLiteral("Password"), qevtest::adminPassword());
    con.setParam(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    con.setParam(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
    con.setParam(QStringLiteral("DataBase"), qevtest::location(path));
    // One query object is reused for every text, closed after each execution before the next
    // setSql.
    qev::data::SqlQuery q(&con);
    // All statements share one transaction, committed at the end. The test checks only that each
    // text executes, not which rows it changes.
    con.startTransaction();
    for (const QString& s :
         taxpayerSeries(QStringLiteral("2"), QStringLiteral("1"), DeleteHead::LeadingBlank)) {
        q.setSql(s);
        // EXPECT_NO_THROW lets the loop go on after a failure, so one run reports every statement
        // that throws, each with its text.
        EXPECT_NO_THROW(q.execSql()) << s.toStdString();
        q.close();
    }
    // Reads the highest numeric code through the COD alias of the max query.
    q.setSql(QLatin1String(kTaxpayerMaxQuery));
    q.open();
    const QString max = q.asString(QStringLiteral("COD"));
    q.close();
    // An empty text means there is no highest code, and the generator is set to 0 in that case, as
    // the frame does for an empty register.
    q.setSql(QLatin1String(kTaxpayerGeneratorHead) + (max.isEmpty() ? QStringLiteral("0") : max));
    EXPECT_NO_THROW(q.execSql());
    // Commits the updates, the DELETE and the generator reset together.
    con.commit();
}
