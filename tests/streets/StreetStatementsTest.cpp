// The merge series, the preparation, the rebuild's union and the block numbers, as texts.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/Error.h"
#include "streets/StreetMendWindow.h"
#include "streets/StreetStatements.h"

using namespace qev::streets;

namespace {

// The statements of a series for keeper 10 and member 12; a type and a title for the street series.
QStringList series(int tab, const QString& type = {}, const QString& title = {}) {
    // The district-quality step yields no statement, so a marker takes its place and list
    // positions stay aligned with the series rows.
    QStringList out;
    for (const SeriesRow& row : seriesOfTab(tab)) {
        if (row.kind == SeriesRow::Kind::DistrictQuality) {
            out << QStringLiteral("<quality>");
            continue;
        }
        // Every statement is built with keeper code 10 and member code 12; conditionText supplies
        // the optional type and title filter, which only some street rows use.
        out << seriesStatement(row, QStringLiteral("10"), QStringLiteral("12"),
                               conditionText(row, type, title));
    }
    return out;
}

// One expected statement: the tab's series, the row's position in series(), the type and title
// given to conditionText, and the exact text.
struct Expect {
    int tab;
    int row;  // 1-based
    const char* type;
    const char* title;
    const char* text;
};

}  // namespace

// Series lengths are 17 for types, 26 for streets and 25 for districts. The district series'
// single quality step sits at index 14, which is its 15th row.
TEST(StreetSeries, SizesAndQualityStepPlace) {
    EXPECT_EQ(series(0).size(), 17);
    EXPECT_EQ(series(1).size(), 26);
    const QStringList bairro = series(2);
    ASSERT_EQ(bairro.size(), 25);
    EXPECT_EQ(bairro.indexOf(QStringLiteral("<quality>")), 14);
    EXPECT_EQ(bairro.count(QStringLiteral("<quality>")), 1);
    // Any other tab index runs the district series.
    EXPECT_EQ(&seriesOfTab(5), &bairroSeries());
}

// Texts are compared exactly, blanks included. The doubled blank after "COD_EMP_x = 1" and the
// glued "10WHERE" are part of the expected output, so rows cannot be trimmed or respaced.
TEST(StreetSeries, WholeTexts) {
    const Expect cases[] = {
        {0, 1, "", "", "UPDATE ES_ALUNO SET COD_TIPE_ALU = 10 WHERE COD_EMP_ALU = 1 AND COD_TIPE_ALU = 12"},
        {0, 9, "", "", "UPDATE GR_LOGRA SET COD_TPL_LOG = 10 WHERE COD_EMP_LOG = 1 AND COD_TPL_LOG = 12"},
        {0, 16, "", "",
         "UPDATE RR_CAD_RURAL SET COD_TIPE_RRR = 10 WHERE COD_EMP_RRR = 1 AND COD_TIPE_RRR = 12"},
        {0, 17, "", "", "DELETE FROM CEP_TIPOLOGIA where COD_TIP_CEP = 12"},
        // Streets: rows without condition pieces ignore type and title.
        {1, 1, "3", "5", "UPDATE ES_ALUNO SET COD_LOGE_ALU = 10 WHERE COD_EMP_ALU = 1 AND COD_LOGE_ALU = 12"},
        {1, 14, "3", "5",
         "update AG_LEITURAS set COD_LOG_ALT = 10 where COD_EMP_ALT = 1  AND COD_LOG_ALT = 12"},
        {1, 25, "3", "5",
         "update GR_HIS_ALTERACOES_LOG set COD_LOG_GHL = 10 WHERE COD_EMP_GHL = 1  AND COD_LOG_GHL = 12"},
        // Condition text: type and title, type only, title only, neither (blanks count as empty).
        {1, 6, "3", "5",
         "update GR_CARTORIOS set COD_LOG_CAR = 10 where COD_EMP_CAR = 1  and COD_LOG_CAR = 12 AND "
         "COD_TIPLOG_CAR = 3 "
         "AND COD_TITLOG_CAR = 5"},
        {1, 6, "", "",
         "update GR_CARTORIOS set COD_LOG_CAR = 10 where COD_EMP_CAR = 1  and COD_LOG_CAR = 12"},
        {1, 7, "3", "  ",
         "update GR_CONTRIBUINTES set COD_LOG_CNT = 10 where COD_EMP_CNT = 1  AND COD_LOG_CNT = 12 AND "
         "COD_TIP_CNT = 3"},
        {1, 10, "", "5",
         "update IP_CAD_IPTU set COD_LOGE_IPT = 10 where COD_EMP_IPT = 1  AND COD_LOGE_IPT = 12 AND "
         "COD_TITE_IPT = 5"},
        {1, 16, "3", "5",
         "update AG_AGUA set COD_LOGE_CAG = 10 where COD_EMP_CAG = 1  AND COD_LOGE_CAG = 12 AND "
         "COD_TIPLOGE_CAG = 3 "
         "AND COD_TITLOGE_CAG = 5"},
        {1, 22, "3", "5",
         "DELETE FROM IP_SECAO WHERE COD_EMP_SCO = 1  AND COD_LOG_SCO = 12 AND COD_TIP_SCO = 3 AND "
         "COD_TIT_SCO = 5"},
        {1, 26, "3", "5",
         "DELETE FROM GR_LOGRA WHERE COD_EMP_LOG = 1  AND COD_LOG = 12 AND COD_TPL_LOG = 3 AND COD_TIT_LOG = "
         "5"},
        {1, 26, "", "", "DELETE FROM GR_LOGRA WHERE COD_EMP_LOG = 1  AND COD_LOG = 12"},
        // Districts, with the spacing quirks of rows 5, 12, 16 and 24.
        {2, 5, "", "",
         "UPDATE IP_SERVURBANOS SET COD_BAI_ISU = 10WHERE COD_EMP_ISU = 1 AND COD_BAI_ISU = 12"},
        {2, 12, "", "",
         "update AG_LEITURAS set COD_BAI_ALT = 10 where COD_EMP_ALT = 1  AND COD_BAI_ALT = 12"},
        {2, 16, "", "", "update AG_CADSS set COD_BAI_CSS = 10 where COD_EMP_CSS = 1 AND COD_BAI_CSS= 12"},
        {2, 23, "", "",
         "update GR_HIS_ALTERACOES_BAI set COD_BAI_GHB = 10 where COD_EMP_GHB = 1  AND COD_BAI_GHB = 12"},
        {2, 24, "", "", "DELETE FROM IP_SECAO  WHERE COD_EMP_SCO = 1 AND COD_BAI_SCO = 12"},
        {2, 25, "", "", "DELETE FROM GR_BAIRRO where COD_EMP_BAI = 1 AND COD_BAI = 12"},
    };
    // Converting to std::string makes a mismatch print both texts readably; row - 1 turns the
    // 1-based row into a list index.
    for (const Expect& c : cases) {
        const QStringList texts = series(c.tab, QString::fromUtf8(c.type), QString::fromUtf8(c.title));
        EXPECT_EQ(texts.at(c.row - 1).toStdString(), std::string(c.text))
            << "tab " << c.tab << " row " << c.row;
    }
}

// Runs over all three tabs with type 3 and title 5. Updates must set keeper 10 followed by a blank
// or the glued WHERE, and every statement must compare against 12 at a word end or the end of the
// text, with or without a blank after the equals sign.
TEST(StreetSeries, EveryRowRepointsOrDeletesTheMember) {
    // Updates set the keeper and match the member; deletes match the member only.
    for (int tab = 0; tab < 3; ++tab)
        for (const QString& s : series(tab, QStringLiteral("3"), QStringLiteral("5"))) {
            if (s == QLatin1String("<quality>")) continue;
            if (s.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive)) {
                // Neither type 3 nor title 5 contains 10, so any 10 in a delete could only be the
                // keeper code, which deletes must not use.
                EXPECT_FALSE(s.contains(QLatin1String("10"))) << s.toStdString();
            } else {
                EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("= 10( |WHERE)"))))
                    << s.toStdString();
            }
            EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("= ?12( |$)")))) << s.toStdString();
        }
}

// The first statement blanks empty city codes to NULL. The checked later ones copy a street's type
// and title from GR_LOGRA into a referring table through correlated subqueries matched on company
// and street code.
TEST(StreetPreparation, ThirteenStatements) {
    const QStringList s = preparationStatements();
    ASSERT_EQ(s.size(), 13);
    EXPECT_EQ(s[0],
              QStringLiteral("UPDATE GR_CONTRIBUINTES SET COD_CID_CNT = NULL WHERE TRIM(COD_CID_CNT) = '' "));
    EXPECT_EQ(
        s[1],
        QStringLiteral(
            "UPDATE GR_CARTORIOS TAB SET TAB.COD_TIPLOG_CAR = (SELECT GR_LOGRA.COD_TPL_LOG FROM GR_LOGRA "
            "WHERE GR_LOGRA.COD_EMP_LOG = TAB.COD_EMP_CAR  AND GR_LOGRA.COD_LOG = TAB.COD_LOG_CAR), "
            "TAB.COD_TITLOG_CAR = (SELECT GR_LOGRA.COD_TIT_LOG FROM GR_LOGRA WHERE GR_LOGRA.COD_EMP_LOG = "
            "TAB.COD_EMP_CAR  AND GR_LOGRA.COD_LOG = TAB.COD_LOG_CAR)"));
    EXPECT_TRUE(s[3].startsWith(QStringLiteral(
        "UPDATE LI_MOBIL SET LI_MOBIL.COD_TIP_MBL = (SELECT GR_LOGRA.COD_TPL_LOG FROM GR_LOGRA WHERE "
        "GR_LOGRA.COD_EMP_LOG = LI_MOBIL.COD_EMP_MBL  AND GR_LOGRA.COD_LOG = LI_MOBIL.COD_LOG_MBL), "
        "LI_MOBIL.COD_TIT_MBL = (SELECT GR_LOGRA.COD_TIT_LOG")));
    // Statement 12 has only the correspondence pair; 13 puts it first and ends without a blank.
    EXPECT_EQ(
        s[11],
        QStringLiteral(
            "UPDATE RR_CAD_RURAL TAB SET TAB.COD_TIPE_RRR = (SELECT GR_LOGRA.COD_TPL_LOG FROM GR_LOGRA "
            "WHERE GR_LOGRA.COD_EMP_LOG = TAB.COD_EMP_RRR  AND GR_LOGRA.COD_LOG = TAB.COD_LOGE_RRR), "
            "TAB.COD_TITE_RRR = (SELECT GR_LOGRA.COD_TIT_LOG FROM GR_LOGRA WHERE GR_LOGRA.COD_EMP_LOG = "
            "TAB.COD_EMP_RRR  AND GR_LOGRA.COD_LOG = TAB.COD_LOGE_RRR) "));
    EXPECT_TRUE(s[12].startsWith(
        QStringLiteral("UPDATE GR_OBRAS TAB SET TAB.COD_TIPLOGE_OBR = (SELECT GR_LOGRA.COD_TPL_LOG")));
    EXPECT_TRUE(s[12].endsWith(QStringLiteral("TAB.COD_LOG_OBR)")));
    // Trailing blank on 3 to 12 only; title-first correspondence pairs in 4, 5 and 10.
    for (int i = 1; i < 13; ++i) EXPECT_EQ(s[i].endsWith(QLatin1Char(' ')), i >= 2 && i <= 11) << i;
    // Zero-based 3, 4 and 9 are statements 4, 5 and 10. The patterns match the correspondence
    // columns such as COD_TITE_ or COD_TITLOGE_, and the title column must come before the type
    // column.
    for (int i : {3, 4, 9}) {
        const QString t = s[i];
        EXPECT_LT(t.indexOf(QRegularExpression(QStringLiteral("COD_TITE?(LOG)?E_"))),
                  t.indexOf(QRegularExpression(QStringLiteral("COD_TIPE?(LOG)?E_"))))
            << t.toStdString();
    }
}

// The null pieces mark the five places where addressUnion puts the quoted code, so counting them
// pins the number of insertion points.
TEST(StreetRebuild, UnionPieces) {
    const QStringList& pieces = addressUnionPieces();
    EXPECT_EQ(pieces.size(), 89);
    int cityPlaces = 0;
    for (const QString& p : pieces) cityPlaces += p.isNull() ? 1 : 0;
    EXPECT_EQ(cityPlaces, 5);

    // With code 7, the union starts at the taxpayers select, whose CEP falls back to the company's
    // CEP when null. It ends with the works select and its trailing blank, has no ORDER BY, and
    // contains exactly five "UNION " joints.
    const QString text = addressUnion(QStringLiteral("7"));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("SELECT COD_EMP_CNT, CASE WHEN CEP_CNT IS NULL THEN (SELECT FIRST 1 "
                                       "GR_CAD_EMPRESA.CEP_EMP FROM GR_CAD_EMPRESA) WHEN")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("COD_LOG_IPT, COD_BAI_IPT, '7', 'IMOBILIARIO','CNV',CURRENT_TIMESTAMP FROM "
                       "IP_CAD_IPTU WHERE COD_LOG_IPT IS NOT NULL  AND COD_BAI_IPT IS NOT NULL UNION ")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("COD_BAI_MBL, '7', 'MOBILIARIO',  'CNV', CURRENT_TIMESTAMP FROM LI_MOBIL ")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("COD_BAI_CAG, '7','AGUA', 'CNV', CURRENT_TIMESTAMP FROM AG_AGUA ")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("COD_BAIE_RRR, '7','RURAL', 'CNV', CURRENT_TIMESTAMP FROM RR_CAD_RURAL ")));
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("'7','OBRAS', 'CNV', CURRENT_TIMESTAMP FROM GR_OBRAS WHERE COD_LOG_OBR IS "
                       "NOT NULL  AND COD_BAI_OBR IS NOT NULL ")));
    EXPECT_FALSE(text.contains(QLatin1String("ORDER BY")));
    EXPECT_EQ(text.count(QStringLiteral("UNION ")), 5);
    // A quote in the code stays inside the literal.
    EXPECT_TRUE(addressUnion(QStringLiteral("7'x")).contains(QStringLiteral("'7''x'")));
}

// Member queries list the entries that share a group's name, quoted as an SQL literal; the missing
// blank before ORDER BY in the type query is part of the expected text.
TEST(StreetLists, MemberQueries) {
    EXPECT_EQ(
        tipoLograMemberQuery(QStringLiteral("R")),
        QStringLiteral("SELECT TIP.COD_TIP_CEP CODIGO, TIP.ABRE_TIP_CEP NOME FROM CEP_TIPOLOGIA TIP WHERE "
                       "ABRE_TIP_CEP = 'R'ORDER BY ABRE_TIP_CEP "));
    // Districts of one name in one city of company 1; no city matches no city.
    EXPECT_EQ(
        bairroMemberQuery(QStringLiteral("CENTRO"), QStringLiteral("7")),
        QStringLiteral(
            "SELECT GR_BAIRRO.COD_BAI CODIGO, GR_BAIRRO.NOME_BAI NOME FROM GR_BAIRRO WHERE COD_EMP_BAI = 1 "
            "AND NOME_BAI = 'CENTRO' AND COD_CID_BAI = 7 ORDER BY NOME_BAI"));
    EXPECT_EQ(
        bairroMemberQuery(QStringLiteral("CENTRO"), QString()),
        QStringLiteral(
            "SELECT GR_BAIRRO.COD_BAI CODIGO, GR_BAIRRO.NOME_BAI NOME FROM GR_BAIRRO WHERE COD_EMP_BAI = 1 "
            "AND NOME_BAI = 'CENTRO' AND COD_CID_BAI IS NULL ORDER BY NOME_BAI"));
    // A city code that is not a whole number is refused with qev::Error rather than pasted into
    // the query.
    EXPECT_THROW(bairroMemberQuery(QStringLiteral("CENTRO"), QStringLiteral("7 OR 1=1")), qev::Error);
    // The condition text is appended as given, so it must bring its own leading " AND".
    EXPECT_EQ(lograMemberQuery(QStringLiteral("RUA A"), QStringLiteral(" AND COD_TPL_LOG = 3")),
              QStringLiteral(
                  "SELECT COD_LOG CODIGO, NOME_LOG NOME FROM GR_LOGRA WHERE COD_EMP_LOG = 1 AND NOME_LOG = "
                  "'RUA A' AND COD_TPL_LOG = 3 ORDER BY NOME_LOG"));
    // The group of null names selects the entries without a name; an empty name those named ''.
    EXPECT_EQ(
        tipoLograMemberQuery(std::nullopt),
        QStringLiteral("SELECT TIP.COD_TIP_CEP CODIGO, TIP.ABRE_TIP_CEP NOME FROM CEP_TIPOLOGIA TIP WHERE "
                       "ABRE_TIP_CEP IS NULL ORDER BY ABRE_TIP_CEP "));
    EXPECT_EQ(
        tipoLograMemberQuery(QString()),
        QStringLiteral("SELECT TIP.COD_TIP_CEP CODIGO, TIP.ABRE_TIP_CEP NOME FROM CEP_TIPOLOGIA TIP WHERE "
                       "ABRE_TIP_CEP = ''ORDER BY ABRE_TIP_CEP "));
    EXPECT_EQ(
        bairroMemberQuery(std::nullopt, QStringLiteral("7")),
        QStringLiteral(
            "SELECT GR_BAIRRO.COD_BAI CODIGO, GR_BAIRRO.NOME_BAI NOME FROM GR_BAIRRO WHERE COD_EMP_BAI = 1 "
            "AND NOME_BAI IS NULL  AND COD_CID_BAI = 7 ORDER BY NOME_BAI"));
    EXPECT_EQ(lograMemberQuery(std::nullopt, QString()),
              QStringLiteral(
                  "SELECT COD_LOG CODIGO, NOME_LOG NOME FROM GR_LOGRA WHERE COD_EMP_LOG = 1 AND NOME_LOG IS "
                  "NULL  ORDER BY NOME_LOG"));
    // groupQuery takes the tab index. The district query groups by name and city, takes the
    // smallest code of each group and keeps only groups of two or more entries.
    EXPECT_TRUE(groupQuery(1).contains(QStringLiteral(" WHERE LOG.COD_EMP_LOG = 1 GROUP BY ")));
    EXPECT_EQ(groupQuery(2),
              QStringLiteral("SELECT MIN(BAI.COD_BAI) CODIGO, BAI.NOME_BAI NOME, BAI.COD_CID_BAI CODCID FROM "
                             "GR_BAIRRO BAI WHERE BAI.COD_EMP_BAI = 1 GROUP BY BAI.NOME_BAI, "
                             "BAI.COD_CID_BAI HAVING count(*) >= 2"));
    // kTipoLograGroupQueryDesign is stored with CRLF breaks; with those removed it must equal
    // groupQuery(0) exactly, which keeps the two texts from drifting apart.
    EXPECT_EQ(QString::fromUtf8(kTipoLograGroupQueryDesign).split(QStringLiteral("\r\n")).join(QString()),
              groupQuery(0));
}

// For district 2 merged into 1, qualityDelete removes the member's quality row for one quality
// code and qualityCarry moves that row to the keeper; an empty code matches a NULL COD_AQS_AQB.
TEST(StreetLists, QualityStatements) {
    EXPECT_EQ(qualitySelect(QStringLiteral("1")),
              QStringLiteral("select * from AG_QUALIDADEBAIRRO where COD_EMP_AQB = 1  and COD_BAI_AQB = 1"));
    const struct {
        const char* code;
        const char* del;
        const char* carry;
    } cases[] = {
        {"7",
         "delete from AG_QUALIDADEBAIRRO  where COD_EMP_AQB = 1  AND COD_AQS_AQB = 7 AND COD_BAI_AQB = 2",
         "update AG_QUALIDADEBAIRRO set COD_BAI_AQB = 1 where COD_EMP_AQB = 1  AND COD_AQS_AQB = 7 AND "
         "COD_BAI_AQB = 2"},
        {"",
         "delete from AG_QUALIDADEBAIRRO  where COD_EMP_AQB = 1  AND COD_AQS_AQB IS NULL AND COD_BAI_AQB = 2",
         "update AG_QUALIDADEBAIRRO set COD_BAI_AQB = 1 where COD_EMP_AQB = 1  AND COD_AQS_AQB IS NULL AND "
         "COD_BAI_AQB = 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qualityDelete(QString::fromUtf8(c.code), QStringLiteral("2")), QString::fromUtf8(c.del))
            << c.code;
        EXPECT_EQ(qualityCarry(QStringLiteral("1"), QString::fromUtf8(c.code), QStringLiteral("2")),
                  QString::fromUtf8(c.carry))
            << c.code;
    }
}

// PreencheZeros pads with leading zeros up to the width, counting the zeros already there ("007"
// at width 5 gives "00007"). It never cuts a longer number ("1234" at width 3 stays), width 0
// leaves the text as is, and non-numeric text raises qev::Error.
TEST(StreetExecutor, PreencheZeros) {
    const struct {
        const char* number;
        int width;
        const char* out;
    } cases[] = {{"1", 3, "001"},   {"12", 3, "012"},    {"123", 3, "123"}, {"1234", 3, "1234"},
                 {"007", 3, "007"}, {"007", 5, "00007"}, {"5", 0, "5"},     {"1000000", 3, "1000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(TFPrin::PreencheZeros(QString::fromUtf8(c.number), c.width).toStdString(),
                  std::string(c.out))
            << c.number << "/" << c.width;
    EXPECT_THROW(TFPrin::PreencheZeros(QStringLiteral("x"), 3), qev::Error);
}

// Each statement's table and the column through which its rows point at the member: the
// column an update repoints, or by which a delete selects the member's rows.
TEST(StreetStatements, MemberReferenceOfEachStatement) {
    using qev::streets::memberReference;
    using qev::streets::SeriesRow;
    // Table and column names taken from a row must be plain upper-case identifiers, with no
    // blanks, dots or quotes left in them.
    const QRegularExpression name(QStringLiteral("^[A-Z_]+$"));
    int rows = 0;
    for (int tab : {0, 1, 2})
        for (const SeriesRow& row : qev::streets::seriesOfTab(tab)) {
            // Quality steps and any other non-statement rows are skipped, so only real statements
            // are checked and counted.
            if (row.kind != SeriesRow::Kind::Statement) continue;
            ++rows;
            // memberReference gives the table, the member column and the company column. The
            // company column is COD_EMP_ plus the last underscore part of the member column, so
            // COD_LOG_SCO gives COD_EMP_SCO and GR_LOGRA's COD_LOG gives COD_EMP_LOG; for
            // CEP_TIPOLOGIA it is empty.
            const auto [table, column, company] = memberReference(row);
            SCOPED_TRACE(row.head.toStdString());
            EXPECT_TRUE(name.match(table).hasMatch()) << table.toStdString();
            EXPECT_TRUE(name.match(column).hasMatch()) << column.toStdString();
            // Every table but the street types' keeps to company 1 by its own company column.
            EXPECT_EQ(company, table == QStringLiteral("CEP_TIPOLOGIA")
                                   ? QString()
                                   : QStringLiteral("COD_EMP_") + column.section(QLatin1Char('_'), -1));
            // No condition is passed, so every statement must end with the member column compared
            // to 12.
            const QString statement = qev::streets::seriesStatement(row, "10", "12");
            // The table must appear as a whole word, with a blank on each side.
            EXPECT_TRUE(statement.contains(" " + table + " ", Qt::CaseSensitive));
            EXPECT_TRUE(statement.contains(QRegularExpression(column + QStringLiteral(" ?= 12$"))))
                << statement.toStdString();
            // An update repoints the column it selects the member's rows by.
            if (!row.middle.isEmpty())
                EXPECT_TRUE(statement.contains(
                    QRegularExpression("(?i)^update " + table + " set " + column + " = 10(?![0-9])")))
                    << statement.toStdString();
        }
    // That is 17 type rows, 26 street rows and 24 district rows, the district series' quality step
    // not counted.
    EXPECT_EQ(rows, 17 + 26 + 24);
    // These spot checks index seriesOfTab directly, so rows are 0-based: {1, 21} is street row 22,
    // the IP_SECAO delete above, and {2, 4} is district row 5 with its glued WHERE.
    const struct {
        int tab, row;
        const char *table, *column;
    } cases[] = {
        {0, 16, "CEP_TIPOLOGIA", "COD_TIP_CEP"}, {1, 21, "IP_SECAO", "COD_LOG_SCO"},
        {1, 25, "GR_LOGRA", "COD_LOG"},          {2, 15, "AG_CADSS", "COD_BAI_CSS"},
        {2, 23, "IP_SECAO", "COD_BAI_SCO"},      {2, 4, "IP_SERVURBANOS", "COD_BAI_ISU"},
    };
    for (const auto& c : cases) {
        const auto [table, column, company] = memberReference(qev::streets::seriesOfTab(c.tab)[c.row]);
        EXPECT_EQ(table, QLatin1String(c.table));
        EXPECT_EQ(column, QLatin1String(c.column));
    }
    // The quality step's reference comes from its own function, since memberReference is only
    // applied to statement rows.
    EXPECT_EQ(qev::streets::qualityReference().table, QStringLiteral("AG_QUALIDADEBAIRRO"));
}

// What a merged pair must leave without the member's code: every reference of its series
// but the member's own row, read in one statement.
TEST(StreetStatements, LeftoverReadOfAPair) {
    using qev::streets::pairReferences;
    // Each tab's register is the table and key of the member's own row. That row is deleted rather
    // than repointed, so it must not appear among the pair references.
    const QStringList registers = {"CEP_TIPOLOGIA.COD_TIP_CEP", "GR_LOGRA.COD_LOG", "GR_BAIRRO.COD_BAI"};
    // Each tab has one reference fewer than its statements (17, 26 and 24). The district list
    // drops its register but gains the quality table's column, which keeps it at 24.
    const int sizes[] = {16, 25, 24};
    for (int tab : {0, 1, 2}) {
        QStringList names;
        for (const auto& p : pairReferences(tab)) names << p.reference.table + "." + p.reference.column;
        EXPECT_EQ(names.size(), sizes[tab]);
        EXPECT_EQ(names.removeDuplicates(), 0);
        EXPECT_FALSE(names.contains(registers[tab]));
        EXPECT_EQ(names.contains("AG_QUALIDADEBAIRRO.COD_BAI_AQB"), tab == 2);
        EXPECT_EQ(names.contains("IP_SECAO.COD_LOG_SCO"), tab == 1);  // a delete selects by it
    }
    // Street rows that keep to the group's type and title copies.
    const QStringList typed = {"RR_CAD_RURAL.COD_LOGE_RRR", "IP_SECAO.COD_LOG_SCO",
                               "GR_CONTRIBUINTES.COD_LOG_CNT"};
    const QStringList untyped = {"RR_CAD_RURAL.COD_LOG_RRR", "ES_ALUNO.COD_LOGE_ALU",
                                 "AG_LEITURAS.COD_LOG_ALT"};
    // typeAndTitle must be set on the listed typed references and clear on the untyped ones; other
    // references are not checked here.
    for (const auto& p : pairReferences(1)) {
        const QString name = p.reference.table + "." + p.reference.column;
        EXPECT_TRUE(!typed.contains(name) || p.typeAndTitle) << name.toStdString();
        EXPECT_TRUE(!untyped.contains(name) || !p.typeAndTitle) << name.toStdString();
    }
    EXPECT_TRUE(qev::streets::everyCompanyHolds(0));
    EXPECT_FALSE(qev::streets::everyCompanyHolds(1));
    EXPECT_FALSE(qev::streets::everyCompanyHolds(2));

    // Hand-made references show the count query's shape: one scalar COUNT(*) subquery per
    // reference, named N1, N2 and so on, read from Firebird's one-row RDB$DATABASE table.
    const std::vector<qev::streets::MemberReference> refs = {{"T", "C", "COD_EMP_T"},
                                                             {"U", "D", "COD_EMP_U"}};
    EXPECT_EQ(
        qev::streets::leftoverCount(refs, "12", false),
        "SELECT (SELECT COUNT(*) FROM T WHERE COD_EMP_T = 1 AND C = 12) N1, (SELECT COUNT(*) FROM U WHERE "
        "COD_EMP_U = 1 AND D = 12) N2 FROM RDB$DATABASE");
    // With true as the last argument, the company filter is left out even though the reference
    // names a company column.
    EXPECT_EQ(qev::streets::leftoverCount({refs[0]}, "4", true),
              "SELECT (SELECT COUNT(*) FROM T WHERE C = 4) N1 FROM RDB$DATABASE");
}
