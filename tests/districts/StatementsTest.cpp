/*
 * Checks, text for text, the SQL that the district builders produce. workListSql unions the five
 * address tables' free-text district names that have no district code, for company 1.
 * correctionStatements turns one list row into five UPDATEs, and districtByCodeSql looks a
 * district up by code. Each test compares whole strings, so any change to spacing, clause order or
 * quoting in a builder must be copied into the expected text here.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <optional>

#include "districts/DistrictStatements.h"

using qev::districts::correctionStatements;
using qev::districts::districtByCodeSql;
using qev::districts::workListSql;

TEST(DistrictStatements, WorkListTextLineByLine) {
    // Five SELECT blocks of twelve lines each, plus four UNION lines, make 64 lines. Each block
    // puts -1 in the code column and an empty VARCHAR(70) where the new name goes.
    const QStringList expected = {
        "SELECT DISTINCT",
        "       -1 COD_BAI,",
        "       BAIRRO_IPT,",
        "       CAST('' AS VARCHAR(70)) BAIRRO_NOVO,",
        "       NOME_CID,",
        "       UFE_IPT",
        "FROM IP_CAD_IPTU",
        "LEFT JOIN GR_CIDADE ON COD_CID = COD_CIDE_IPT",
        "WHERE IP_CAD_IPTU.COD_EMP_IPT = 1",
        "  AND IP_CAD_IPTU.COD_BAIE_IPT IS NULL",
        "  AND IP_CAD_IPTU.BAIRRO_IPT IS NOT NULL",
        "  AND TRIM(IP_CAD_IPTU.BAIRRO_IPT) <> ''",
        "UNION",
        "SELECT DISTINCT",
        "       -1,",
        "       BAIRRO_MBL,",
        "       CAST('' AS VARCHAR(70)),",
        "       NOME_CID,",
        "       UF_CID",
        "FROM LI_MOBIL",
        "LEFT JOIN GR_CIDADE ON COD_CID = COD_CID_MBL",
        "WHERE LI_MOBIL.COD_EMP_MBL = 1",
        "  AND LI_MOBIL.COD_BAIE_MBL IS NULL",
        "  AND LI_MOBIL.BAIRRO_MBL IS NOT NULL",
        "  AND TRIM(LI_MOBIL.BAIRRO_MBL) <> ''",
        "UNION",
        "SELECT DISTINCT",
        "       -1,",
        "       BAIRROE_CAG,",
        "       CAST('' AS VARCHAR(70)),",
        "       NOME_CID,",
        "       UFE_CAG",
        "FROM AG_AGUA",
        "LEFT JOIN GR_CIDADE ON COD_CID = COD_CIDE_CAG",
        "WHERE AG_AGUA.COD_EMP_CAG = 1",
        "  AND AG_AGUA.COD_BAIE_CAG IS NULL",
        "  AND AG_AGUA.BAIRROE_CAG IS NOT NULL",
        "  AND TRIM(AG_AGUA.BAIRROE_CAG) <> ''",
        "UNION",
        "SELECT DISTINCT",
        "       -1,",
        "       BAIRROE_OBR,",
        "       CAST('' AS VARCHAR(70)),",
        "       NOME_CID,",
        "       UFE_OBR",
        "FROM GR_OBRAS",
        "LEFT JOIN GR_CIDADE ON COD_CID = COD_CIDE_OBR",
        "WHERE GR_OBRAS.COD_EMP_OBR = 1",
        "  AND GR_OBRAS.COD_BAIE_OBR IS NULL",
        "  AND GR_OBRAS.BAIRROE_OBR IS NOT NULL",
        "  AND TRIM(GR_OBRAS.BAIRROE_OBR) <> ''",
        "UNION",
        "SELECT DISTINCT",
        "       -1,",
        "       BAIRROE_RRR,",
        "       CAST('' AS VARCHAR(70)),",
        "       NOME_CID,",
        "       UFE_RRR",
        "FROM RR_CAD_RURAL",
        "LEFT JOIN GR_CIDADE ON COD_CID = COD_CIDE_RRR",
        "WHERE RR_CAD_RURAL.COD_EMP_RRR = 1",
        "  AND RR_CAD_RURAL.COD_BAIE_RRR IS NULL",
        "  AND RR_CAD_RURAL.BAIRROE_RRR IS NOT NULL",
        "  AND TRIM(RR_CAD_RURAL.BAIRROE_RRR) <> ''",
    };
    const QString text = workListSql();
    // CR LF after every line but the last.
    EXPECT_EQ(text, expected.join("\r\n"));
    // No separator follows the last line.
    EXPECT_FALSE(text.endsWith('\n'));
    // 64 lines joined give 63 separators.
    EXPECT_EQ(text.count("\r\n"), 63);
    // Matching the CR LF count proves there is no bare LF anywhere in the text.
    EXPECT_EQ(text.count('\n'), 63);
}

// Each statement is the name's update followed by the place of the list row: the city
// its city code leads to, and the state (LI_MOBIL's from its city).
TEST(DistrictStatements, FiveUpdatesForOneAttachedNameInItsCityAndState) {
    // %1 is the table and %2 its city-code column; the subquery matches the row's city by name,
    // not by code.
    const QString city = " AND (SELECT NOME_CID FROM GR_CIDADE WHERE COD_CID = %1.%2) = 'CAMPINAS'";
    // The order is fixed: GR_OBRAS, AG_AGUA, IP_CAD_IPTU, LI_MOBIL, RURAL. Note the two blanks
    // before the first AND after the company filter.
    const QStringList expected = {
        "UPDATE GR_OBRAS SET COD_BAIE_OBR = 12,BAIRROE_OBR = 'CENTRO',LOGIN_ALT_OBR = 'DISTRICTMD',"
        "DTA_ALT_OBR = CURRENT_TIMESTAMP WHERE COD_EMP_OBR = 1  AND BAIRROE_OBR = 'CENTRO VELHO'" +
            city.arg("GR_OBRAS", "COD_CIDE_OBR") + " AND GR_OBRAS.UFE_OBR = 'SP'",
        "UPDATE AG_AGUA SET COD_BAIE_CAG = 12,BAIRROE_CAG = 'CENTRO',LOGIN_ALT_CAG = 'DISTRICTMD',"
        "DTA_ALT_CAG = CURRENT_TIMESTAMP WHERE COD_EMP_CAG = 1  AND BAIRROE_CAG = 'CENTRO VELHO'" +
            city.arg("AG_AGUA", "COD_CIDE_CAG") + " AND AG_AGUA.UFE_CAG = 'SP'",
        "UPDATE IP_CAD_IPTU SET COD_BAIE_IPT = 12,BAIRRO_IPT = 'CENTRO',LOGIN_ALT_IPT = 'DISTRICTMD',"
        "DTA_ALT_IPT = CURRENT_TIMESTAMP WHERE COD_EMP_IPT = 1  AND BAIRRO_IPT = 'CENTRO VELHO'" +
            city.arg("IP_CAD_IPTU", "COD_CIDE_IPT") + " AND IP_CAD_IPTU.UFE_IPT = 'SP'",
        "UPDATE LI_MOBIL SET COD_BAIE_MBL = 12,BAIRRO_MBL = 'CENTRO',LOGIN_ALT_MBL = 'DISTRICTMD',"
        "DTA_ALT_MBL = CURRENT_TIMESTAMP WHERE COD_EMP_MBL = 1  AND BAIRRO_MBL = 'CENTRO VELHO'" +
            city.arg("LI_MOBIL", "COD_CID_MBL") +
            " AND (SELECT UF_CID FROM GR_CIDADE WHERE COD_CID = LI_MOBIL.COD_CID_MBL) = 'SP'",
        "UPDATE RR_CAD_RURAL SET COD_BAIE_RRR = 12,BAIRROE_RRR = 'CENTRO',LOGIN_ALT_RRR = 'DISTRICTMD',"
        "DTA_ALT_RRR = CURRENT_TIMESTAMP WHERE COD_EMP_RRR = 1  AND BAIRROE_RRR = 'CENTRO VELHO'" +
            city.arg("RR_CAD_RURAL", "COD_CIDE_RRR") + " AND RR_CAD_RURAL.UFE_RRR = 'SP'",
    };
    // The arguments are the district code, the new name, the old free-text name and a {city,
    // state} pair.
    EXPECT_EQ(correctionStatements(12, "CENTRO", "CENTRO VELHO", {QString("CAMPINAS"), "SP"}), expected);
}

TEST(DistrictStatements, NamesAndPlacesAreStringLiteralsAsTheyStand) {
    // An apostrophe is doubled; blanks at the edges of the old name stay.
    const QStringList s =
        correctionStatements(7, "D'AVILA", " SANT'ANA ", {QString("SANTA BARBARA D'OESTE"), "SP"});
    // Index 0 is the GR_OBRAS statement, as the fixed order gives.
    ASSERT_EQ(s.size(), 5);
    // Both names and the city are quoted with each apostrophe doubled, for example SANT'ANA
    // becomes 'SANT''ANA'. The old name keeps its edge blanks, so only rows with exactly those
    // blanks match.
    EXPECT_EQ(
        s[0],
        "UPDATE GR_OBRAS SET COD_BAIE_OBR = 7,BAIRROE_OBR = 'D''AVILA',LOGIN_ALT_OBR = 'DISTRICTMD',"
        "DTA_ALT_OBR = CURRENT_TIMESTAMP WHERE COD_EMP_OBR = 1  AND BAIRROE_OBR = ' SANT''ANA ' AND "
        "(SELECT NOME_CID FROM GR_CIDADE WHERE COD_CID = GR_OBRAS.COD_CIDE_OBR) = 'SANTA BARBARA D''OESTE' "
        "AND GR_OBRAS.UFE_OBR = 'SP'");
}

// A list row without a city stands for the rows whose city code leads to no city name.
// A null state matches a null state only; any other state matches as the server compares
// it, which takes '' and '  ' as one (as the list's DISTINCT does).
TEST(DistrictStatements, NoCityAndEachKindOfState) {
    // LI_MOBIL has no state column of its own, so its state is read through its city code.
    const QString mobilState = "(SELECT UF_CID FROM GR_CIDADE WHERE COD_CID = LI_MOBIL.COD_CID_MBL)";
    struct Case {
        // A null optional means a null state in the list row.
        std::optional<QString> state;
        QString condition;  // after the state expression
    };
    // '' and '  ' are kept apart in the text. Whether they match the same rows is left to the
    // server's comparison.
    const QList<Case> cases = {
        {std::nullopt, " IS NULL"},
        {QString(""), " = ''"},
        {QString("  "), " = '  '"},
        {QString("SP"), " = 'SP'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition.toStdString());
        // A missing city turns the city test into IS NULL. The old and new names are the same
        // here, so only the place clauses differ between cases.
        const QStringList s = correctionStatements(7, "CENTRO", "CENTRO", {std::nullopt, c.state});
        ASSERT_EQ(s.size(), 5);
        // GR_OBRAS compares its own state column, with the case's condition appended.
        EXPECT_EQ(s[0],
                  "UPDATE GR_OBRAS SET COD_BAIE_OBR = 7,BAIRROE_OBR = 'CENTRO',LOGIN_ALT_OBR = 'DISTRICTMD',"
                  "DTA_ALT_OBR = CURRENT_TIMESTAMP WHERE COD_EMP_OBR = 1  AND BAIRROE_OBR = 'CENTRO' AND "
                  "(SELECT NOME_CID FROM GR_CIDADE WHERE COD_CID = GR_OBRAS.COD_CIDE_OBR) IS NULL AND "
                  "GR_OBRAS.UFE_OBR" +
                      c.condition);
        // Index 3 is LI_MOBIL; its state test ends the statement, so only the tail is checked.
        EXPECT_TRUE(s[3].endsWith(
            " AND (SELECT NOME_CID FROM GR_CIDADE WHERE COD_CID = LI_MOBIL.COD_CID_MBL) IS NULL AND " +
            mobilState + c.condition))
            << s[3].toStdString();
    }
}

TEST(DistrictStatements, LookupByCode) {
    // The code is passed as text and goes into the SQL unquoted, so "12" compares as a number
    // against COD_BAI.
    EXPECT_EQ(districtByCodeSql("12"),
              "SELECT COD_BAI Codigo, NOME_BAI Descricao, COD_CID CodCidade, NOME_CID Cidade, UF_CID UF FROM "
              "GR_BAIRRO "
              "LEFT JOIN GR_CIDADE ON COD_CID = COD_CID_BAI WHERE COD_EMP_BAI = 1  AND COD_BAI = 12");
}
