// The statement pair of the three service-taker merges and the detail lists' texts.
#include <gtest/gtest.h>

#include "merge/TakerPair.h"
#include "merge/takerdoc/TakerDocWindow.h"
#include "merge/takermerge/TakerMergeWindow.h"
#include "platform/Error.h"

using qev::merge::takerPair;
using qev::merge::TakerProgram;

TEST(TakerPair, TextsOfTheThreePrograms) {
    struct Case {
        TakerProgram program;
        QString newCode, oldCode;
        QStringList expected;
    };
    const QList<Case> cases{
        {TakerProgram::TakerMerge,
         "12",
         "34",
         {" UPDATE LI_NOTAFISCAL SET COD_TOM_NFS = '12' WHERE COD_EMP_NFS = 1 AND COD_TOM_NFS = '34'",
          " DELETE FROM GR_TOMADOR WHERE COD_EMP_TOM = 1  AND COD_TOM = '34'"}},
        {TakerProgram::TakerDocMerge,
         "12",
         "34",
         {" UPDATE LI_NOTAFISCAL SET COD_TOM_NFS = '12' WHERE COD_EMP_NFS = 1  AND COD_TOM_NFS = '34'",
          "DELETE FROM GR_TOMADOR WHERE COD_EMP_TOM = 1  AND COD_TOM = '34'"}},
        // autotakerdoc quotes its codes too: compared bare, 034 would also match a record 34.
        {TakerProgram::AutoTakerDoc,
         "12",
         "034",
         {" UPDATE LI_NOTAFISCAL SET COD_TOM_NFS = '12' WHERE COD_EMP_NFS = 1  AND COD_TOM_NFS = '034'",
          "DELETE FROM GR_TOMADOR WHERE COD_EMP_TOM = 1  AND COD_TOM = '034'"}},
        // A quote in a quoted code is doubled, so the literal holds the code as it is.
        {TakerProgram::TakerDocMerge,
         "1'2",
         "3'",
         {" UPDATE LI_NOTAFISCAL SET COD_TOM_NFS = '1''2' WHERE COD_EMP_NFS = 1  AND COD_TOM_NFS = '3'''",
          "DELETE FROM GR_TOMADOR WHERE COD_EMP_TOM = 1  AND COD_TOM = '3'''"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(takerPair(c.program, c.newCode, c.oldCode), c.expected) << c.oldCode.toStdString();
}

TEST(TakerLists, DetailTexts) {
    const QString cols = QStringLiteral(
        "SELECT TOR.COD_TOM, TOR.CPF_CNPJ_TOM, TOR.NOME_RAZAOSOCIAL_TOM, TOR.LOGRADOURO_TOM, TOR.NUMERO_TOM, "
        "TOR.BAIRRO_TOM, TOR.CEP_TOM, TOR.MUNICIPIO_TOM");
    const QString audit =
        QStringLiteral(", TOR.LOGIN_INC_TOM, TOR.DTA_INC_TOM, TOR.LOGIN_ALT_TOM, TOR.DTA_ALT_TOM");

    // takermerge: company 1, the name as it stands, a blank at both ends of ORDER BY.
    const QString byName = cols + audit +
                           QStringLiteral(
                               " FROM GR_TOMADOR TOR WHERE TOR.COD_EMP_TOM=1 AND TOR.NOME_RAZAOSOCIAL_TOM = "
                               "'%1' ORDER BY TOR.NOME_RAZAOSOCIAL_TOM ");
    EXPECT_EQ(qev::takermerge::TFUniTomador::listaTomadores(QStringLiteral("JOAO DA SILVA")),
              byName.arg("JOAO DA SILVA"));
    EXPECT_EQ(qev::takermerge::TFUniTomador::listaTomadores(QStringLiteral("D'AVILA \"ME\"")),
              byName.arg("D''AVILA \"ME\""));

    // takerdocmerge and autotakerdoc: company 1, no blank between the closing quote and ORDER.
    using qev::takerdoc::TFPrin;
    const QString where = QStringLiteral(
        " FROM GR_TOMADOR TOR WHERE TOR.COD_EMP_TOM=1 AND TOR.CPF_CNPJ_TOM = '%1'ORDER BY TOR.CPF_CNPJ_TOM ");
    EXPECT_EQ(TFPrin::listaPrincipal(QStringLiteral("123.456.789-09")), cols + where.arg("123.456.789-09"));
    EXPECT_EQ(TFPrin::listaRegistros(QStringLiteral("123.456.789-09")),
              cols + audit + where.arg("123.456.789-09"));
    EXPECT_EQ(TFPrin::listaRegistros(QStringLiteral("12'3")), cols + audit + where.arg("12''3"));
}
