/*
 * Builds the SQL text of the district correction. A work list gathers unassigned free-text
 * district names from five address tables, each described by a ListBranch, and per-table UPDATE
 * statements write a chosen district over the rows that one list entry stands for. Each kUpdates
 * entry pairs its stored statement pieces with its table's branch, which placeConditions uses to
 * match rows by the same city and state the work list reports. Text values are quoted through
 * sqlString.
 */
#include "districts/DistrictStatements.h"

#include <algorithm>

#include "foundation/SqlLiteral.h"

namespace qev::districts {

namespace {

// One branch of the work list: an address-holding table and its columns.
struct ListBranch {
    const char* table;
    const char* nameColumn;
    const char* stateColumn;
    const char* cityColumn;
    const char* companyColumn;
    const char* districtColumn;
};

// This order is the order of the UNION branches. kUpdates refers to entries by index, so
// reordering this table means renumbering those references.
constexpr ListBranch kBranches[] = {
    {"IP_CAD_IPTU", "BAIRRO_IPT", "UFE_IPT", "COD_CIDE_IPT", "COD_EMP_IPT", "COD_BAIE_IPT"},
    {"LI_MOBIL", "BAIRRO_MBL", "UF_CID", "COD_CID_MBL", "COD_EMP_MBL", "COD_BAIE_MBL"},
    {"AG_AGUA", "BAIRROE_CAG", "UFE_CAG", "COD_CIDE_CAG", "COD_EMP_CAG", "COD_BAIE_CAG"},
    {"GR_OBRAS", "BAIRROE_OBR", "UFE_OBR", "COD_CIDE_OBR", "COD_EMP_OBR", "COD_BAIE_OBR"},
    {"RR_CAD_RURAL", "BAIRROE_RRR", "UFE_RRR", "COD_CIDE_RRR", "COD_EMP_RRR", "COD_BAIE_RRR"},
};

// The pieces of one correction statement, each as stored, and the table's branch.
struct UpdatePieces {
    const ListBranch& branch;
    const char* head;
    const char* name;
    const char* login;
    const char* date;
    const char* where;
    const char* andName;
};

// This order is the statement order, and each entry's branch must describe the same table that its
// pieces name.
constexpr UpdatePieces kUpdates[] = {
    {kBranches[3], "UPDATE GR_OBRAS SET COD_BAIE_OBR = ", "BAIRROE_OBR = ", "LOGIN_ALT_OBR = 'DISTRICTMD',",
     "DTA_ALT_OBR = CURRENT_TIMESTAMP ", "WHERE COD_EMP_OBR = 1 ", " AND BAIRROE_OBR = "},
    {kBranches[2], "UPDATE AG_AGUA SET COD_BAIE_CAG = ", "BAIRROE_CAG = ", "LOGIN_ALT_CAG = 'DISTRICTMD',",
     "DTA_ALT_CAG = CURRENT_TIMESTAMP ", "WHERE COD_EMP_CAG = 1 ", " AND BAIRROE_CAG = "},
    {kBranches[0], "UPDATE IP_CAD_IPTU SET COD_BAIE_IPT = ", "BAIRRO_IPT = ", "LOGIN_ALT_IPT = 'DISTRICTMD',",
     "DTA_ALT_IPT = CURRENT_TIMESTAMP ", "WHERE COD_EMP_IPT = 1 ", " AND BAIRRO_IPT = "},
    {kBranches[1], "UPDATE LI_MOBIL SET COD_BAIE_MBL = ", "BAIRRO_MBL = ", "LOGIN_ALT_MBL = 'DISTRICTMD',",
     "DTA_ALT_MBL = CURRENT_TIMESTAMP ", "WHERE COD_EMP_MBL = 1 ", " AND BAIRRO_MBL = "},
    {kBranches[4],
     "UPDATE RR_CAD_RURAL SET COD_BAIE_RRR = ", "BAIRROE_RRR = ", "LOGIN_ALT_RRR = 'DISTRICTMD',",
     "DTA_ALT_RRR = CURRENT_TIMESTAMP ", "WHERE COD_EMP_RRR = 1 ", " AND BAIRROE_RRR = "},
};

}  // namespace

QString workListSql() {
    const QString indent = QStringLiteral("       ");
    QStringList lines;
    bool first = true;
    for (const ListBranch& b : kBranches) {
        const QString table = QLatin1String(b.table);
        const QString name = QLatin1String(b.nameColumn);
        // UNION, unlike UNION ALL, drops duplicates across branches, so a name found with the same
        // city and state in two tables is listed once.
        if (!first) lines << QStringLiteral("UNION");
        // Only the first branch names the columns; later branches take them by position: code -1,
        // the old name, an empty new name, the city name and the state. The LEFT JOIN keeps rows
        // whose city code finds no city, giving them a null city name.
        lines << QStringLiteral("SELECT DISTINCT")
              << indent + (first ? QStringLiteral("-1 COD_BAI,") : QStringLiteral("-1,"))
              << indent + name + QLatin1Char(',')
              << indent + (first ? QStringLiteral("CAST('' AS VARCHAR(70)) BAIRRO_NOVO,")
                                 : QStringLiteral("CAST('' AS VARCHAR(70)),"))
              << indent + QStringLiteral("NOME_CID,") << indent + QLatin1String(b.stateColumn)
              << QStringLiteral("FROM ") + table
              << QStringLiteral("LEFT JOIN GR_CIDADE ON COD_CID = ") + QLatin1String(b.cityColumn)
              << QStringLiteral("WHERE ") + table + QLatin1Char('.') + QLatin1String(b.companyColumn) +
                     QStringLiteral(" = 1")
              << QStringLiteral("  AND ") + table + QLatin1Char('.') + QLatin1String(b.districtColumn) +
                     QStringLiteral(" IS NULL")
              << QStringLiteral("  AND ") + table + QLatin1Char('.') + name + QStringLiteral(" IS NOT NULL")
              << QStringLiteral("  AND TRIM(") + table + QLatin1Char('.') + name + QStringLiteral(") <> ''");
        first = false;
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool isFreeTextName(const QString& name) {
    // Only the space counts as blank: "" and "   " give false, while " x" and a tab give true.
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c != QLatin1Char(' '); });
}

QString districtByCodeSql(const QString& code) {
    return QStringLiteral(
               "SELECT COD_BAI Codigo, NOME_BAI Descricao, COD_CID CodCidade, NOME_CID Cidade, UF_CID UF "
               "FROM GR_BAIRRO "
               "LEFT JOIN GR_CIDADE ON COD_CID = COD_CID_BAI WHERE COD_EMP_BAI = 1  AND COD_BAI = ") +
           sqlWholeNumber(code);
}

namespace {

// " AND <expr> = '<value>'", or " AND <expr> IS NULL" for no value.
QString andEquals(const QString& expr, const std::optional<QString>& value) {
    // In SQL, = never holds against NULL, so a missing value has to be matched with IS NULL.
    return QStringLiteral(" AND ") + expr +
           (value ? QStringLiteral(" = ") + sqlString(*value) : QStringLiteral(" IS NULL"));
}

// The conditions that follow the name: the rows' city as the work list joins it, and
// their state (LI_MOBIL's from its city, as its branch reads it).
QString placeConditions(const ListBranch& b, const Place& place) {
    const QString table = QLatin1String(b.table);
    // %1 takes the table and %2 the GR_CIDADE column; for AG_AGUA and NOME_CID it reads "(SELECT
    // NOME_CID FROM GR_CIDADE WHERE COD_CID = AG_AGUA.COD_CIDE_CAG)". A code that finds no city
    // yields NULL, just as the work list's LEFT JOIN does.
    const QString cityOfRow = QStringLiteral("(SELECT %2 FROM GR_CIDADE WHERE COD_CID = %1.") +
                              QLatin1String(b.cityColumn) + QLatin1Char(')');
    // The state column of LI_MOBIL's branch is its city's.
    const QString state = QLatin1String(b.stateColumn) == QLatin1String("UF_CID")
                              ? cityOfRow.arg(table, QStringLiteral("UF_CID"))
                              : table + QLatin1Char('.') + QLatin1String(b.stateColumn);
    // The city condition comes first, then the state.
    return andEquals(cityOfRow.arg(table, QStringLiteral("NOME_CID")), place.city) +
           andEquals(state, place.state);
}

}  // namespace

QStringList correctionStatements(qint64 code, const QString& newName, const QString& oldName,
                                 const Place& place) {
    // The code goes in as plain decimal text, unquoted.
    const QString codeText = QString::number(code);
    QStringList out;
    // For GR_OBRAS with code 7, the text reads "UPDATE GR_OBRAS SET COD_BAIE_OBR = 7,BAIRROE_OBR =
    // ", then the quoted new name, the login and timestamp pieces, "WHERE COD_EMP_OBR = 1  AND
    // BAIRROE_OBR = ", the quoted old name and the place conditions.
    for (const UpdatePieces& p : kUpdates)
        out << QLatin1String(p.head) + codeText + QLatin1Char(',') + QLatin1String(p.name) +
                   sqlString(newName) + QLatin1Char(',') + QLatin1String(p.login) + QLatin1String(p.date) +
                   QLatin1String(p.where) + QLatin1String(p.andName) + sqlString(oldName) +
                   placeConditions(p.branch, place);
    return out;
}

}  // namespace qev::districts
