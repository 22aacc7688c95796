#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qev::districts {

// The company query of the window's show handler.
inline constexpr const char* kCompanyQuery = "SELECT NOME_EMP FROM GR_CAD_EMPRESA WHERE COD_EMP = 1";

// The change-audit login written into every corrected row.
inline constexpr const char* kAuditLogin = "DISTRICTMD";

// The work list: every distinct free-text correspondence district name, with its
// city name and state, that address rows of company 1 carry without a district
// code, from the five address-holding tables. Lines end with CR LF, the last one
// without.
QString workListSql();

// Whether a free-text district name is one the work list holds: something other
// than blanks. The server pads blanks when it compares texts, so an empty or
// all-blank old name would match every row whose name is empty or all blanks.
bool isFreeTextName(const QString& name);

// Where the address rows of one list row lie, as the work list grouped them: the name
// of the city that their city code leads to (none for a code that leads to no city
// name) and their state (LI_MOBIL's is its city's). A null state (none) is apart from
// an empty one, as the list keeps them apart; any other state takes in the states the
// server compares as equal to it ('' and '  ' are one, as in the list's DISTINCT).
struct Place {
    std::optional<QString> city;
    std::optional<QString> state;
};

// The five UPDATE statements that write one attached district (its code and
// registered name) over the address rows of company 1 that one list row stands for:
// the old free-text name in that place. Each statement selects the rows by the name,
// then by the city and the state, so that the same name in another city or state
// keeps what it holds. In the order GR_OBRAS, AG_AGUA, IP_CAD_IPTU, LI_MOBIL,
// RR_CAD_RURAL. Texts are written as SQL string literals, so an embedded apostrophe
// is doubled.
QStringList correctionStatements(qint64 code, const QString& newName, const QString& oldName,
                                 const Place& place);

// The lookup of one district of company 1 by code; the code goes in unquoted, so a
// text that is no whole number raises an ordinary error.
QString districtByCodeSql(const QString& code);

// The base SELECT of the district lookup dialog; the search appends its filter.
inline constexpr const char* kDistrictDialogSql =
    "SELECT COD_BAI Codigo, NOME_BAI Descricao,COD_CID CodCidade,NOME_CID Cidade,UF_CID UF,LOCAL_BAI as "
    "Local,"
    "DETALHEZONA_BAI as Zna FROM GR_BAIRRO LEFT JOIN GR_CIDADE ON COD_CID=COD_CID_BAI WHERE COD_EMP_BAI = 1 ";

}  // namespace qev::districts
