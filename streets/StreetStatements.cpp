/*
 * Builds the SQL text of the merge run. For each tab (0 street types, 1 streets, any other
 * districts) a fixed series of rows is joined with a keeper code, a member code and an optional
 * type/title condition into statements that repoint a referencing column from the member to the
 * keeper, and that end by deleting the member itself. The same rows are parsed back into table,
 * column and company references, so the leftovers of a pair can be counted after its statements.
 * Beside them sit the district quality statements, the data preparation updates that copy type and
 * title codes from GR_LOGRA, the address relation union filled with a city code, and the group and
 * member list queries. Each table of rows is a function-local static, built on first call and
 * shared afterwards.
 */
#include "streets/StreetStatements.h"

#include <QRegularExpression>
#include <algorithm>

#include "foundation/SqlLiteral.h"

namespace qev::streets {

namespace {

// A row's text is head, then keeper plus middle when middle is not empty, then member, then the
// condition if the row takes one. The type and title pieces default to empty.
SeriesRow stmt(const char* head, QStringList middle = {}, const char* type = "", const char* title = "") {
    SeriesRow r;
    r.head = QString::fromUtf8(head);
    r.middle = std::move(middle);
    r.typePiece = QString::fromUtf8(type);
    r.titlePiece = QString::fromUtf8(title);
    return r;
}

// A row with no text of its own: its kind marks where in the series the district quality rows are
// handled, and pairReferences maps it to qualityReference.
SeriesRow qualityStep() {
    SeriesRow r;
    r.kind = SeriesRow::Kind::DistrictQuality;
    return r;
}

}  // namespace

// Each UPDATE sets a column to the keeper where it holds the member, limited to company 1. The
// last row deletes the member from CEP_TIPOLOGIA by code alone, with no company column. No row
// here has a type or title piece.
const std::vector<SeriesRow>& tipoLograSeries() {
    static const std::vector<SeriesRow> rows = {
        stmt("UPDATE ES_ALUNO SET COD_TIPE_ALU = ", {" WHERE COD_EMP_ALU = 1 AND COD_TIPE_ALU = "}),
        stmt("UPDATE GR_OBRAS SET COD_TIPLOG_OBR = ", {" WHERE COD_EMP_OBR = 1 AND COD_TIPLOG_OBR = "}),
        stmt("UPDATE GR_OBRAS SET COD_TIPLOGE_OBR = ", {" WHERE COD_EMP_OBR = 1 AND COD_TIPLOGE_OBR = "}),
        stmt("UPDATE AG_AGUA SET COD_TIPLOG_CAG = ", {" WHERE COD_EMP_CAG = 1 AND COD_TIPLOG_CAG = "}),
        stmt("UPDATE AG_AGUA SET COD_TIPLOGE_CAG = ", {" WHERE COD_EMP_CAG = 1 AND COD_TIPLOGE_CAG = "}),
        stmt("UPDATE AG_CADSS SET COD_TIPLOG_CSS = ", {" WHERE COD_EMP_CSS = 1 AND COD_TIPLOG_CSS = "}),
        stmt("UPDATE GR_CARTORIOS SET COD_TIPLOG_CAR = ", {" WHERE COD_EMP_CAR = 1 AND COD_TIPLOG_CAR = "}),
        stmt("UPDATE GR_CONTRIBUINTES SET COD_TIP_CNT = ", {" WHERE COD_EMP_CNT = 1 AND COD_TIP_CNT = "}),
        stmt("UPDATE GR_LOGRA SET COD_TPL_LOG = ", {" WHERE COD_EMP_LOG = 1 AND COD_TPL_LOG = "}),
        stmt("UPDATE GR_REL_ENDERECOS SET COD_TIP_GRE = ", {" WHERE COD_EMP_GRE = 1 AND COD_TIP_GRE = "}),
        stmt("UPDATE IP_CAD_IPTU SET COD_TIP_IPT = ", {" WHERE COD_EMP_IPT = 1 AND COD_TIP_IPT = "}),
        stmt("UPDATE IP_CAD_IPTU SET COD_TIPE_IPT = ", {" WHERE COD_EMP_IPT = 1 AND COD_TIPE_IPT = "}),
        stmt("UPDATE IP_SECAO SET COD_TIP_SCO = ", {" WHERE COD_EMP_SCO = 1 AND COD_TIP_SCO = "}),
        stmt("UPDATE LI_MOBIL SET COD_TIP_MBL = ", {" WHERE COD_EMP_MBL = 1 AND COD_TIP_MBL = "}),
        stmt("UPDATE LI_MOBIL SET COD_TIPE_MBL = ", {" WHERE COD_EMP_MBL = 1 AND COD_TIPE_MBL = "}),
        stmt("UPDATE RR_CAD_RURAL SET COD_TIPE_RRR = ", {" WHERE COD_EMP_RRR = 1 AND COD_TIPE_RRR = "}),
        stmt("DELETE FROM CEP_TIPOLOGIA where COD_TIP_CEP = "),
    };
    return rows;
}

// Rows given type and title pieces can be narrowed by the group's condition (conditionText), so
// that only references of the same type and title move. Rows without pieces move every reference
// to the member. The two DELETE rows have an empty middle and take the member alone; the last one
// removes it from GR_LOGRA.
const std::vector<SeriesRow>& lograSeries() {
    static const std::vector<SeriesRow> rows = {
        stmt("UPDATE ES_ALUNO SET COD_LOGE_ALU = ", {" WHERE COD_EMP_ALU = 1 AND COD_LOGE_ALU = "}),
        stmt("update FI_DIVIDA set COD_LOG_DIV = ", {" where COD_EMP_DIV = 1 AND COD_LOG_DIV = "}),
        stmt("update FI_DIVIDA set COD_LOGE_DIV = ", {" where COD_EMP_DIV = 1 AND COD_LOGE_DIV = "}),
        stmt("update FI_LANCAMENTO set COD_LOGE_LAN = ", {" where COD_EMP_LAN = 1 AND COD_LOGE_LAN = "}),
        stmt("UPDATE IP_SERVURBANOS SET COD_LOG_ISU = ", {" WHERE COD_EMP_ISU = 1 AND COD_LOG_ISU = "}),
        stmt("update GR_CARTORIOS set COD_LOG_CAR = ", {" where COD_EMP_CAR = 1 ", " and COD_LOG_CAR = "},
             " AND COD_TIPLOG_CAR = ", " AND COD_TITLOG_CAR = "),
        stmt("update GR_CONTRIBUINTES set COD_LOG_CNT = ", {" where COD_EMP_CNT = 1 ", " AND COD_LOG_CNT = "},
             " AND COD_TIP_CNT = ", " AND COD_TIT_CNT = "),
        stmt("update GR_REL_ENDERECOS set COD_LOG_GRE = ", {" where COD_EMP_GRE = 1 ", " AND COD_LOG_GRE = "},
             " AND COD_TIP_GRE = ", " AND COD_TIT_GRE = "),
        stmt("update IP_CAD_IPTU set COD_LOG_IPT = ", {" where COD_EMP_IPT = 1 ", " AND COD_LOG_IPT = "},
             " AND COD_TIP_IPT = ", " AND COD_TIT_IPT = "),
        stmt("update IP_CAD_IPTU set COD_LOGE_IPT = ", {" where COD_EMP_IPT = 1 ", " AND COD_LOGE_IPT = "},
             " AND COD_TIPE_IPT = ", " AND COD_TITE_IPT = "),
        stmt("update LI_MOBIL set COD_LOG_MBL = ", {" where COD_EMP_MBL = 1 ", " AND COD_LOG_MBL = "},
             " AND COD_TIP_MBL = ", " AND COD_TIT_MBL = "),
        stmt("update LI_MOBIL set COD_LOGE_MBL = ", {" where COD_EMP_MBL = 1 ", " AND COD_LOGE_MBL = "},
             " AND COD_TIPE_MBL = ", " AND COD_TITE_MBL = "),
        stmt("update AG_AGUA set COD_LOG_CAG = ", {" where COD_EMP_CAG = 1 ", " AND COD_LOG_CAG = "},
             " AND COD_TIPLOG_CAG = ", " AND COD_TITLOG_CAG = "),
        stmt("update AG_LEITURAS set COD_LOG_ALT = ", {" where COD_EMP_ALT = 1 ", " AND COD_LOG_ALT = "}),
        stmt("update AG_LEITURAS_INFO set COD_LOG_ALI = ",
             {" where COD_EMP_ALI = 1 ", " AND COD_LOG_ALI = "}),
        stmt("update AG_AGUA set COD_LOGE_CAG = ", {" where COD_EMP_CAG = 1 ", " AND COD_LOGE_CAG = "},
             " AND COD_TIPLOGE_CAG = ", " AND COD_TITLOGE_CAG = "),
        stmt("update AG_CADSS set COD_LOG_CSS = ", {" where COD_EMP_CSS = 1 ", " AND COD_LOG_CSS = "},
             " AND COD_TIPLOG_CSS = ", " AND COD_TITLOG_CSS = "),
        stmt("update RR_CAD_RURAL set COD_LOGE_RRR = ", {" where COD_EMP_RRR = 1 ", " AND COD_LOGE_RRR = "},
             " AND COD_TIPE_RRR = ", " AND COD_TITE_RRR = "),
        stmt("update RR_CAD_RURAL set COD_LOG_RRR = ", {" where COD_EMP_RRR = 1 ", " AND COD_LOG_RRR = "}),
        stmt("update OU_DIVERSO set COD_LOG_ODV = ", {" where COD_EMP_ODV = 1 ", " AND COD_LOG_ODV = "},
             " AND COD_TIP_ODV = ", " AND COD_TIT_ODV = "),
        stmt("update OU_ITBI set COD_LOG_OIT = ", {" where COD_EMP_OIT = 1 ", " AND COD_LOG_OIT = "},
             " AND COD_TIP_OIT = ", " AND COD_TIT_OIT = "),
        stmt("DELETE FROM IP_SECAO WHERE COD_EMP_SCO = 1  AND COD_LOG_SCO = ", {},
             " AND COD_TIP_SCO = ", " AND COD_TIT_SCO = "),
        stmt("update GR_OBRAS set COD_LOG_OBR = ", {" where COD_EMP_OBR = 1 ", " AND COD_LOG_OBR = "},
             " AND COD_TIPLOG_OBR = ", " AND COD_TITLOG_OBR = "),
        stmt("update GR_OBRAS set COD_LOGE_OBR = ", {" where COD_EMP_OBR = 1 ", " AND COD_LOGE_OBR = "},
             " AND COD_TIPLOGE_OBR = ", " AND COD_TITLOGE_OBR = "),
        stmt("update GR_HIS_ALTERACOES_LOG set COD_LOG_GHL = ",
             {" WHERE COD_EMP_GHL = 1 ", " AND COD_LOG_GHL = "}),
        stmt("DELETE FROM GR_LOGRA WHERE COD_EMP_LOG = 1  AND COD_LOG = ", {},
             " AND COD_TPL_LOG = ", " AND COD_TIT_LOG = "),
    };
    return rows;
}

// No row has type or title pieces. The quality step sits after the AG_AGUA rows, and the member's
// IP_SECAO rows are deleted rather than repointed before GR_BAIRRO loses the member.
const std::vector<SeriesRow>& bairroSeries() {
    static const std::vector<SeriesRow> rows = {
        stmt("UPDATE ES_ALUNO SET COD_BAIE_ALU = ", {" WHERE COD_EMP_ALU = 1 AND COD_BAIE_ALU = "}),
        stmt("update FI_DIVIDA set COD_BAI_DIV = ", {" where COD_EMP_DIV = 1 AND COD_BAI_DIV = "}),
        stmt("update FI_DIVIDA set COD_BAIE_DIV = ", {" where COD_EMP_DIV = 1 AND COD_BAIE_DIV = "}),
        stmt("update FI_LANCAMENTO set COD_BAIE_LAN = ", {" where COD_EMP_LAN = 1 AND COD_BAIE_LAN = "}),
        stmt("UPDATE IP_SERVURBANOS SET COD_BAI_ISU = ", {"WHERE COD_EMP_ISU = 1 AND COD_BAI_ISU = "}),
        stmt("update GR_CARTORIOS set COD_BAI_CAR = ", {" where COD_EMP_CAR = 1 AND COD_BAI_CAR = "}),
        stmt("update GR_CONTRIBUINTES set COD_BAI_CNT = ", {" where COD_EMP_CNT = 1 AND COD_BAI_CNT = "}),
        stmt("update GR_REL_ENDERECOS set COD_BAI_GRE = ", {" where COD_EMP_GRE = 1 AND COD_BAI_GRE = "}),
        stmt("update IP_CAD_IPTU set COD_BAI_IPT = ", {" where COD_EMP_IPT = 1 AND COD_BAI_IPT = "}),
        stmt("update IP_CAD_IPTU set COD_BAIE_IPT = ", {" where COD_EMP_IPT = 1 AND COD_BAIE_IPT = "}),
        stmt("update AG_AGUA set COD_BAI_CAG = ", {" where COD_EMP_CAG = 1 AND COD_BAI_CAG = "}),
        stmt("update AG_LEITURAS set COD_BAI_ALT = ", {" where COD_EMP_ALT = 1 ", " AND COD_BAI_ALT = "}),
        stmt("update AG_LEITURAS_INFO set COD_BAI_ALI = ",
             {" where COD_EMP_ALI = 1 ", " AND COD_BAI_ALI = "}),
        stmt("update AG_AGUA set COD_BAIE_CAG = ", {" where COD_EMP_CAG = 1 AND COD_BAIE_CAG = "}),
        qualityStep(),
        stmt("update AG_CADSS set COD_BAI_CSS = ", {" where COD_EMP_CSS = 1 AND COD_BAI_CSS= "}),
        stmt("update RR_CAD_RURAL set COD_BAIE_RRR = ", {" where COD_EMP_RRR = 1 AND COD_BAIE_RRR = "}),
        stmt("update LI_MOBIL set COD_BAI_MBL = ", {" where COD_EMP_MBL = 1 AND COD_BAI_MBL = "}),
        stmt("update LI_MOBIL set COD_BAIE_MBL = ", {" where COD_EMP_MBL = 1 AND COD_BAIE_MBL = "}),
        stmt("update OU_DIVERSO set COD_BAI_ODV = ", {" where COD_EMP_ODV = 1 AND COD_BAI_ODV = "}),
        stmt("update OU_ITBI set COD_BAI_OIT = ", {" where COD_EMP_OIT = 1 AND COD_BAI_OIT = "}),
        stmt("update GR_OBRAS set COD_BAI_OBR = ", {" where COD_EMP_OBR = 1 AND COD_BAI_OBR = "}),
        stmt("update GR_HIS_ALTERACOES_BAI set COD_BAI_GHB = ",
             {" where COD_EMP_GHB = 1 ", " AND COD_BAI_GHB = "}),
        stmt("DELETE FROM IP_SECAO  WHERE COD_EMP_SCO = 1 AND COD_BAI_SCO = "),
        stmt("DELETE FROM GR_BAIRRO where COD_EMP_BAI = 1 AND COD_BAI = "),
    };
    return rows;
}

// Reads a row's own text back into table, referencing column and company column. Example: head
// "update GR_CARTORIOS set COD_LOG_CAR = " with middle " where COD_EMP_CAR = 1 ", " and
// COD_LOG_CAR = " gives GR_CARTORIOS, COD_LOG_CAR and COD_EMP_CAR.
MemberReference memberReference(const SeriesRow& row) {
    // "update T set ..." or "DELETE FROM T WHERE ..."
    const QStringList words = row.head.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A DELETE names its table as the third word ("DELETE FROM T"), an update as the second
    // ("update T set").
    const bool isDelete = words.value(0).compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0;
    // The column compared with the member: the last one before an "=" ("... AND COL = ").
    const QString last = row.middle.isEmpty() ? row.head : row.middle.last();
    // The column is the last word before the final '='. For "DELETE FROM GR_LOGRA WHERE
    // COD_EMP_LOG = 1  AND COD_LOG = " that is COD_LOG; "COD_BAI_CSS= " still gives COD_BAI_CSS.
    const QString beforeEquals = last.left(last.lastIndexOf(QLatin1Char('='))).trimmed();
    // The company column: the one compared with 1 ("WHERE COD_EMP_ALU = 1").
    static const QRegularExpression company(QStringLiteral("\\b(COD_EMP_[A-Z]+) = 1\\b"));
    // A row with no "COD_EMP_x = 1", such as the CEP_TIPOLOGIA deletion, gets an empty company.
    // The word boundary after the 1 keeps "= 10" from matching.
    return {words.value(isDelete ? 2 : 1), beforeEquals.mid(beforeEquals.lastIndexOf(QLatin1Char(' ')) + 1),
            company.match(row.head + row.middle.join(QString())).captured(1)};
}

// Stands for the quality step row, which has no text to parse.
MemberReference qualityReference() {
    return {QStringLiteral("AG_QUALIDADEBAIRRO"), QStringLiteral("COD_BAI_AQB"),
            QStringLiteral("COD_EMP_AQB")};
}

// Gives the distinct (table, column) references a tab's series rewrites, in series order, each
// flagged with whether its row takes a condition.
std::vector<PairReference> pairReferences(int tabIndex) {
    const std::vector<SeriesRow>& series = seriesOfTab(tabIndex);
    std::vector<PairReference> out;
    // Stops one row short of the end, because in each of the three series the last row deletes the
    // member itself rather than referring to it. seriesOfTab only returns these non-empty series,
    // so row + 1 stays in range.
    for (auto row = series.begin(); row + 1 != series.end(); ++row) {
        const PairReference next = row->kind == SeriesRow::Kind::DistrictQuality
                                       ? PairReference{qualityReference(), false}
                                       : PairReference{memberReference(*row), row->hasCondition()};
        const auto same = [&](const PairReference& r) {
            return r.reference.table == next.reference.table && r.reference.column == next.reference.column;
        };
        // A reference already taken from an earlier row is not added again, so the first row's
        // condition flag is the one kept.
        if (std::none_of(out.begin(), out.end(), same)) out.push_back(next);
    }
    return out;
}

// Only tab 0 counts leftovers without the company filter; its member is deleted from CEP_TIPOLOGIA
// by code alone, whatever the company.
bool everyCompanyHolds(int tabIndex) { return tabIndex == 0; }

// Builds a one-row query with one count column per reference, named N1, N2, ... in order. Example:
// {LI_MOBIL, COD_LOG_MBL, COD_EMP_MBL}, member 25, not every company, gives "SELECT (SELECT
// COUNT(*) FROM LI_MOBIL WHERE COD_EMP_MBL = 1 AND COD_LOG_MBL = 25) N1 FROM RDB$DATABASE".
QString leftoverCount(const std::vector<MemberReference>& references, const QString& member,
                      bool everyCompany) {
    QStringList counts;
    for (const MemberReference& r : references)
        counts << QStringLiteral("(SELECT COUNT(*) FROM ") + r.table + QStringLiteral(" WHERE ") +
                      (everyCompany ? QString() : r.company + QStringLiteral(" = 1 AND ")) + r.column +
                      QStringLiteral(" = ") + member + QStringLiteral(") N") +
                      QString::number(counts.size() + 1);
    // RDB$DATABASE is Firebird's one-row system table, so the counts come back as the columns of a
    // single row.
    return QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM RDB$DATABASE");
}

// Lists every "TABLE.COLUMN" of the given tables from Firebird's RDB$RELATION_FIELDS. The names
// there are blank-padded, hence the TRIM before joining them with '.'.
QString columnsOfTables(const QStringList& tables) {
    QStringList names;
    for (const QString& t : tables) names << sqlString(t);
    return QStringLiteral(
               "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) N FROM RDB$RELATION_FIELDS "
               "WHERE RDB$RELATION_NAME IN (") +
           names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Any index other than 0 and 1, including -1, picks the district series.
const std::vector<SeriesRow>& seriesOfTab(int tabIndex) {
    switch (tabIndex) {
        case 0:
            return tipoLograSeries();
        case 1:
            return lograSeries();
        default:
            return bairroSeries();
    }
}

// Adds the type piece and code when the group's type is not blank, then the title piece and code
// likewise. Example: type "3" and blank title on the GR_CARTORIOS row give " AND COD_TIPLOG_CAR =
// 3". Both blank give an empty condition.
QString conditionText(const SeriesRow& row, const QString& groupType, const QString& groupTitle) {
    QString condition;
    if (!groupType.trimmed().isEmpty()) condition += row.typePiece + groupType;
    if (!groupTitle.trimmed().isEmpty()) condition += row.titlePiece + groupTitle;
    return condition;
}

// Example: the GR_CARTORIOS row with keeper 10, member 25 and the condition above gives "update
// GR_CARTORIOS set COD_LOG_CAR = 10 where COD_EMP_CAR = 1  and COD_LOG_CAR = 25 AND COD_TIPLOG_CAR
// = 3". The codes go in as given.
QString seriesStatement(const SeriesRow& row, const QString& keeper, const QString& member,
                        const QString& condition) {
    QString text = row.head;
    // Only rows with a middle take the keeper; a DELETE row ends with the member.
    if (!row.middle.isEmpty()) text += keeper + row.middle.join(QString());
    text += member;
    // A row that takes no condition ignores whatever condition is passed.
    if (row.hasCondition()) text += condition;
    return text;
}

// ---------------------------------------------------------------- district quality rows

namespace {
// " AND <column> = " and the code, or " AND <column> IS NULL" for a blank code (a null).
QString andCodeOrNull(const char* column, const QString& code) {
    // A blank code becomes IS NULL, since "= NULL" matches no row in SQL. Example: "" with
    // COD_AQS_AQB gives " AND COD_AQS_AQB IS NULL".
    return QStringLiteral(" AND ") + QLatin1String(column) +
           (code.trimmed().isEmpty() ? QStringLiteral(" IS NULL")
                                     : QStringLiteral(" = ") + sqlWholeNumber(code));
}
}  // namespace

// Selects all quality rows of company 1 for the district, which goes in as given.
QString qualitySelect(const QString& district) {
    return QStringLiteral("select * from AG_QUALIDADEBAIRRO where COD_EMP_AQB = 1  and COD_BAI_AQB = ") +
           district;
}

// Picks one quality row of the member by its quality code, a blank code matching the null one.
QString qualityDelete(const QString& qualityCode, const QString& member) {
    return QStringLiteral("delete from AG_QUALIDADEBAIRRO  where COD_EMP_AQB = 1 ") +
           andCodeOrNull("COD_AQS_AQB", qualityCode) + QStringLiteral(" AND COD_BAI_AQB = ") + member;
}

// Uses the same WHERE as qualityDelete, so for the same quality code and member, either drops a
// row or moves that same row to the keeper.
QString qualityCarry(const QString& keeper, const QString& qualityCode, const QString& member) {
    return QStringLiteral("update AG_QUALIDADEBAIRRO set COD_BAI_AQB = ") + keeper +
           QStringLiteral(" where COD_EMP_AQB = 1 ") + andCodeOrNull("COD_AQS_AQB", qualityCode) +
           QStringLiteral(" AND COD_BAI_AQB = ") + member;
}

// ---------------------------------------------------------------- data preparation

namespace {

// Sets one column from GR_LOGRA, looked up through the street code column street.
struct Assignment {
    const char* target;
    bool type;  // type code of the street, else its title code
    const char* street;
};

// trailingBlank only adds one space at the end of the statement.
struct PreparationRow {
    const char* table;
    bool aliased;  // "TAB", else the table name qualifies the columns
    const char* company;
    std::vector<Assignment> assignments;
    bool trailingBlank;
};

// Tables with two street columns (LOG and LOGE) set a type and a title from each.
const std::vector<PreparationRow>& preparationRows() {
    static const std::vector<PreparationRow> rows = {
        {"GR_CARTORIOS",
         true,
         "COD_EMP_CAR",
         {{"COD_TIPLOG_CAR", true, "COD_LOG_CAR"}, {"COD_TITLOG_CAR", false, "COD_LOG_CAR"}},
         false},
        {"GR_REL_ENDERECOS",
         true,
         "COD_EMP_GRE",
         {{"COD_TIP_GRE", true, "COD_LOG_GRE"}, {"COD_TIT_GRE", false, "COD_LOG_GRE"}},
         true},
        {"LI_MOBIL",
         false,
         "COD_EMP_MBL",
         {{"COD_TIP_MBL", true, "COD_LOG_MBL"},
          {"COD_TIT_MBL", false, "COD_LOG_MBL"},
          {"COD_TITE_MBL", false, "COD_LOGE_MBL"},
          {"COD_TIPE_MBL", true, "COD_LOGE_MBL"}},
         true},
        {"IP_CAD_IPTU",
         false,
         "COD_EMP_IPT",
         {{"COD_TIP_IPT", true, "COD_LOG_IPT"},
          {"COD_TIT_IPT", false, "COD_LOG_IPT"},
          {"COD_TITE_IPT", false, "COD_LOGE_IPT"},
          {"COD_TIPE_IPT", true, "COD_LOGE_IPT"}},
         true},
        {"GR_CONTRIBUINTES",
         true,
         "COD_EMP_CNT",
         {{"COD_TIP_CNT", true, "COD_LOG_CNT"}, {"COD_TIT_CNT", false, "COD_LOG_CNT"}},
         true},
        {"OU_DIVERSO",
         true,
         "COD_EMP_ODV",
         {{"COD_TIP_ODV", true, "COD_LOG_ODV"}, {"COD_TIT_ODV", false, "COD_LOG_ODV"}},
         true},
        {"OU_ITBI",
         true,
         "COD_EMP_OIT",
         {{"COD_TIP_OIT", true, "COD_LOG_OIT"}, {"COD_TIT_OIT", false, "COD_LOG_OIT"}},
         true},
        {"IP_SECAO",
         true,
         "COD_EMP_SCO",
         {{"COD_TIP_SCO", true, "COD_LOG_SCO"}, {"COD_TIT_SCO", false, "COD_LOG_SCO"}},
         true},
        {"AG_AGUA",
         true,
         "COD_EMP_CAG",
         {{"COD_TIPLOG_CAG", true, "COD_LOG_CAG"},
          {"COD_TITLOG_CAG", false, "COD_LOG_CAG"},
          {"COD_TITLOGE_CAG", false, "COD_LOGE_CAG"},
          {"COD_TIPLOGE_CAG", true, "COD_LOGE_CAG"}},
         true},
        {"AG_CADSS",
         true,
         "COD_EMP_CSS",
         {{"COD_TIPLOG_CSS", true, "COD_LOG_CSS"}, {"COD_TITLOG_CSS", false, "COD_LOG_CSS"}},
         true},
        {"RR_CAD_RURAL",
         true,
         "COD_EMP_RRR",
         {{"COD_TIPE_RRR", true, "COD_LOGE_RRR"}, {"COD_TITE_RRR", false, "COD_LOGE_RRR"}},
         true},
        {"GR_OBRAS",
         true,
         "COD_EMP_OBR",
         {{"COD_TIPLOGE_OBR", true, "COD_LOGE_OBR"},
          {"COD_TITLOGE_OBR", false, "COD_LOGE_OBR"},
          {"COD_TIPLOG_OBR", true, "COD_LOG_OBR"},
          {"COD_TITLOG_OBR", false, "COD_LOG_OBR"}},
         false},
    };
    return rows;
}

// Builds "UPDATE T [TAB] SET q.target = (SELECT GR_LOGRA.COD_TPL_LOG or COD_TIT_LOG FROM GR_LOGRA
// WHERE GR_LOGRA.COD_EMP_LOG = q.company  AND GR_LOGRA.COD_LOG = q.street), ...". There is no
// WHERE, so every row of the table is set; a row whose street matches no GR_LOGRA row gets NULL
// from the subquery.
QString preparationStatement(const PreparationRow& row) {
    const QString table = QLatin1String(row.table);
    // Columns are qualified by the alias TAB or by the bare table name, matching the UPDATE clause
    // built next.
    const QString q = row.aliased ? QStringLiteral("TAB") : table;
    QString text = QStringLiteral("UPDATE ") + table +
                   (row.aliased ? QStringLiteral(" TAB SET ") : QStringLiteral(" SET "));
    QStringList parts;
    for (const Assignment& a : row.assignments) {
        parts << q + QLatin1Char('.') + QLatin1String(a.target) + QStringLiteral(" = (SELECT GR_LOGRA.") +
                     (a.type ? QStringLiteral("COD_TPL_LOG") : QStringLiteral("COD_TIT_LOG")) +
                     QStringLiteral(" FROM GR_LOGRA WHERE GR_LOGRA.COD_EMP_LOG = ") + q + QLatin1Char('.') +
                     QLatin1String(row.company) + QStringLiteral("  AND GR_LOGRA.COD_LOG = ") + q +
                     QLatin1Char('.') + QLatin1String(a.street) + QLatin1Char(')');
    }
    text += parts.join(QStringLiteral(", "));
    if (row.trailingBlank) text += QLatin1Char(' ');
    return text;
}

}  // namespace

// Gives 13 statements in order: the blank-city cleanup, then one per preparation row.
QStringList preparationStatements() {
    QStringList out;
    // City codes that trim to '' become NULL.
    out << QStringLiteral("UPDATE GR_CONTRIBUINTES SET COD_CID_CNT = NULL WHERE TRIM(COD_CID_CNT) = '' ");
    for (const PreparationRow& row : preparationRows()) out << preparationStatement(row);
    return out;
}

// ---------------------------------------------------------------- address relation rebuild

const QStringList& addressUnionPieces() {
    // A null piece stands for the city code.
    static const QStringList pieces = [] {
        QStringList p;
        // The contributors branch takes its own COD_CID_CNT as the city. The IPTU branch after it
        // stops at an opening quote that the city code follows.
        p << QStringLiteral(
            "SELECT COD_EMP_CNT, CASE WHEN CEP_CNT IS NULL THEN (SELECT FIRST 1 GR_CAD_EMPRESA.CEP_EMP FROM "
            "GR_CAD_EMPRESA) WHEN TRIM(CEP_CNT) = '' THEN (SELECT FIRST 1 GR_CAD_EMPRESA.CEP_EMP FROM "
            "GR_CAD_EMPRESA) ELSE CEP_CNT END CEP_CNT, COD_TIP_CNT, COD_TIT_CNT, COD_LOG_CNT, COD_BAI_CNT, "
            "COD_CID_CNT, 'CONTRIBUINTES' APL,  'CNV' LOGIN, CURRENT_TIMESTAMP DTAINI FROM GR_CONTRIBUINTES "
            "WHERE COD_LOG_CNT IS NOT NULL  AND COD_BAI_CNT IS NOT NULL UNION SELECT COD_EMP_IPT, CASE WHEN "
            "CEP_IPT IS NULL THEN (SELECT FIRST 1 CEP_EMP FROM GR_CAD_EMPRESA) WHEN TRIM(CEP_IPT) = '' THEN "
            "(SELECT FIRST 1 CEP_EMP FROM GR_CAD_EMPRESA) ELSE CEP_IPT END CEP, COD_TIP_IPT, COD_TIT_IPT, "
            "COD_LOG_IPT, COD_BAI_IPT, '");
        // The null piece is the city code's place, between the two single quotes.
        p << QString() << QStringLiteral("'") << QStringLiteral(", 'IMOBILIARIO',")
          << QStringLiteral("'CNV',") << QStringLiteral("CURRENT_TIMESTAMP ")
          << QStringLiteral("FROM IP_CAD_IPTU ") << QStringLiteral("WHERE COD_LOG_IPT IS NOT NULL ")
          << QStringLiteral(" AND COD_BAI_IPT IS NOT NULL ");
        // One further branch's columns, in the order the union selects them.
        struct Branch {
            const char *company, *postcode, *type, *title, *street, *district, *tag, *login, *table;
        };
        const Branch branches[] = {
            {"COD_EMP_MBL", "CEPI_MBL", "COD_TIP_MBL", "COD_TIT_MBL", "COD_LOG_MBL", "COD_BAI_MBL",
             ", 'MOBILIARIO', ", " 'CNV', ", "LI_MOBIL"},
            {"COD_EMP_CAG", "CEP_CAG", "COD_TIPLOG_CAG", "COD_TITLOG_CAG", "COD_LOG_CAG", "COD_BAI_CAG",
             ",'AGUA', ", "'CNV', ", "AG_AGUA"},
            {"COD_EMP_RRR", "CEPE_RRR", "COD_TIPE_RRR", "COD_TITE_RRR", "COD_LOGE_RRR", "COD_BAIE_RRR",
             ",'RURAL', ", "'CNV', ", "RR_CAD_RURAL"},
            {"COD_EMP_OBR", "CEP_OBR", "COD_TIPLOG_OBR", "COD_TITLOG_OBR", "COD_LOG_OBR", "COD_BAI_OBR",
             ",'OBRAS', ", "'CNV', ", "GR_OBRAS"},
        };
        // Each branch adds: UNION; the company; a postcode that falls back to the first
        // GR_CAD_EMPRESA postcode when null or blank; type, title, street and district; the quoted
        // city code; tag; login; timestamp. Rows with a null street or district are left out.
        // RR_CAD_RURAL uses its LOGE/BAIE columns.
        for (const Branch& b : branches) {
            const QString cep = QLatin1String(b.postcode);
            p << QStringLiteral("UNION ") << QStringLiteral("SELECT %1, ").arg(QLatin1String(b.company))
              << QStringLiteral("CASE ")
              << QStringLiteral("WHEN %1 IS NULL THEN (SELECT FIRST 1 CEP_EMP FROM GR_CAD_EMPRESA) ").arg(cep)
              << QStringLiteral("WHEN TRIM(%1) = '' THEN (SELECT FIRST 1 CEP_EMP FROM GR_CAD_EMPRESA) ")
                     .arg(cep)
              << QStringLiteral("ELSE %1 ").arg(cep) << QStringLiteral("END CEP, ")
              << QStringLiteral("%1, ").arg(QLatin1String(b.type))
              << QStringLiteral("%1, ").arg(QLatin1String(b.title))
              << QStringLiteral("%1, ").arg(QLatin1String(b.street))
              << QStringLiteral("%1, ").arg(QLatin1String(b.district)) << QStringLiteral("'") << QString()
              << QStringLiteral("'") << QLatin1String(b.tag) << QLatin1String(b.login)
              << QStringLiteral("CURRENT_TIMESTAMP ")
              << QStringLiteral("FROM %1 ").arg(QLatin1String(b.table))
              << QStringLiteral("WHERE %1 IS NOT NULL ").arg(QLatin1String(b.street))
              << QStringLiteral(" AND %1 IS NOT NULL ").arg(QLatin1String(b.district));
        }
        return p;
    }();
    return pieces;
}

// Fills the union's five city code places (IPTU and the four branches) with the code. Example:
// "1234" gives ... '1234' ... at each place.
QString addressUnion(const QString& cityCode) {
    // The code stands between the quote pieces as a Firebird literal's inside.
    const QString literal = sqlString(cityCode);
    // Drops the literal's enclosing quotes, since the pieces supply their own, and keeps any
    // escaping sqlString applied inside.
    const QString inside = literal.mid(1, literal.size() - 2);
    QString text;
    // Only the default-constructed pieces are null; text pieces are never null, so only the
    // placeholders are replaced.
    for (const QString& piece : addressUnionPieces()) text += piece.isNull() ? inside : piece;
    return text;
}

// ---------------------------------------------------------------- lists

const char* const kTipoLograGroupQueryDesign =
    "SELECT MIN(TIP.COD_TIP_CEP) CODIGO, TIP.ABRE_TIP_CEP NOME \r\n"
    "FROM CEP_TIPOLOGIA TIP \r\n"
    "GROUP BY TIP.ABRE_TIP_CEP \r\n"
    "HAVING count(*) >= 2";

// Each query yields groups of duplicates (count >= 2), with the group's lowest code as CODIGO and
// its name as NOME.
QString groupQuery(int tabIndex) {
    switch (tabIndex) {
        case 0:
            // Types are grouped by abbreviation alone, with no company filter.
            return QStringLiteral(
                "SELECT MIN(TIP.COD_TIP_CEP) CODIGO, TIP.ABRE_TIP_CEP NOME FROM CEP_TIPOLOGIA TIP GROUP BY "
                "TIP.ABRE_TIP_CEP HAVING count(*) >= 2");
        case 1:
            // Streets of company 1 are grouped by name, type and title, so equal names with a
            // different type or title form separate groups. The abbreviations come by LEFT JOIN,
            // so a street without a matching type or title still groups.
            return QStringLiteral(
                "SELECT MIN(LOG.COD_LOG) CODIGO, LOG.COD_TPL_LOG CODTIP, LOG.COD_TIT_LOG CODTIT, "
                "TIP.ABRE_TIP_CEP, "
                "TIT.ABRE_TIT, LOG.NOME_LOG NOME FROM GR_LOGRA LOG LEFT JOIN CEP_TIPOLOGIA TIP ON "
                "TIP.COD_TIP_CEP = "
                "LOG.COD_TPL_LOG LEFT JOIN CEP_TITULACAO TIT ON TIT.COD_TIT = LOG.COD_TIT_LOG WHERE "
                "LOG.COD_EMP_LOG = 1 "
                "GROUP BY LOG.NOME_LOG, LOG.COD_TPL_LOG, LOG.COD_TIT_LOG, TIP.ABRE_TIP_CEP, TIT.ABRE_TIT "
                "HAVING "
                "count(*) >= 2 ");
        default:
            // Districts of company 1 are grouped by name and city code.
            return QStringLiteral(
                "SELECT MIN(BAI.COD_BAI) CODIGO, BAI.NOME_BAI NOME, BAI.COD_CID_BAI CODCID FROM GR_BAIRRO "
                "BAI WHERE "
                "BAI.COD_EMP_BAI = 1 GROUP BY BAI.NOME_BAI, BAI.COD_CID_BAI HAVING count(*) >= 2");
    }
}

namespace {
// "<column> = " and the name as a string literal, or "<column> IS NULL " for no name.
QString nameEqualsOrNull(const char* column, const std::optional<QString>& name) {
    // An absent name gives IS NULL, for the group whose names are null. Otherwise the column is
    // compared with the name as a string literal.
    return QLatin1String(column) +
           (name ? QStringLiteral(" = ") + sqlString(*name) : QStringLiteral(" IS NULL "));
}
}  // namespace

// Lists every type with the group's abbreviation, with no company filter.
QString tipoLograMemberQuery(const std::optional<QString>& name) {
    return QStringLiteral(
               "SELECT TIP.COD_TIP_CEP CODIGO, TIP.ABRE_TIP_CEP NOME FROM CEP_TIPOLOGIA TIP "
               "WHERE ") +
           nameEqualsOrNull("ABRE_TIP_CEP", name) + QStringLiteral("ORDER BY ABRE_TIP_CEP ");
}

// conditions go in as given, straight after the name test, so they need their own leading " AND ".
QString lograMemberQuery(const std::optional<QString>& name, const QString& conditions) {
    return QStringLiteral("SELECT COD_LOG CODIGO, NOME_LOG NOME FROM GR_LOGRA WHERE COD_EMP_LOG = 1 AND ") +
           nameEqualsOrNull("NOME_LOG", name) + conditions + QStringLiteral(" ORDER BY NOME_LOG");
}

// A blank city code gives COD_CID_BAI IS NULL, matching the group of districts with a null city.
QString bairroMemberQuery(const std::optional<QString>& name, const QString& cityCode) {
    return QStringLiteral(
               "SELECT GR_BAIRRO.COD_BAI CODIGO, GR_BAIRRO.NOME_BAI NOME FROM GR_BAIRRO "
               "WHERE COD_EMP_BAI = 1 AND ") +
           nameEqualsOrNull("NOME_BAI", name) + andCodeOrNull("COD_CID_BAI", cityCode) +
           QStringLiteral(" ORDER BY NOME_BAI");
}

}  // namespace qev::streets
