#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qev::streets {

// One step of a merge series. A statement row gives: head, keeper code, middle
// pieces, member code; a row without middle pieces is a delete and gives head and
// member code. In the street series a row with a type or title piece then ends with
// the condition text. The district series holds one step that is no statement: the
// district-quality step, which the window runs itself.
struct SeriesRow {
    enum class Kind { Statement, DistrictQuality };
    Kind kind = Kind::Statement;
    QString head;
    QStringList middle;
    QString typePiece;
    QString titlePiece;
    bool hasCondition() const { return !typePiece.isEmpty() || !titlePiece.isEmpty(); }
};

// What a statement row works on: its table, and the column through which that table's
// rows point at the member (the column an update repoints, or by which a delete selects
// the member's rows); the member's code follows it in the statement. company: the
// table's company column, by which the statement keeps to company 1 (empty for none).
struct MemberReference {
    QString table;
    QString column;
    QString company;
};
MemberReference memberReference(const SeriesRow& row);
// The district-quality step's table, district column and company column.
MemberReference qualityReference();

// What a merged pair must leave without the member's code: the reference of every step
// of its series but the last (the delete of the member itself), each once. typeAndTitle:
// the statement keeps to rows whose type and title copies are the group's.
struct PairReference {
    MemberReference reference;
    bool typeAndTitle = false;
};
std::vector<PairReference> pairReferences(int tabIndex);
// Street types belong to no company: every company's rows may hold one. Streets and
// districts are registers of each company, and a run merges company 1's.
bool everyCompanyHolds(int tabIndex);
// The one read that counts, for each reference in order, the rows that still hold the
// member's code (columns N1, N2, ...): every company's rows, or company 1's.
QString leftoverCount(const std::vector<MemberReference>& references, const QString& member,
                      bool everyCompany);
// The columns of the given tables, each read as "TABLE.COLUMN" (column N).
QString columnsOfTables(const QStringList& tables);

// The three series, by tab: street types (17 rows), streets (26), districts (25).
const std::vector<SeriesRow>& tipoLograSeries();
const std::vector<SeriesRow>& lograSeries();
const std::vector<SeriesRow>& bairroSeries();
const std::vector<SeriesRow>& seriesOfTab(int tabIndex);

// The condition text of the street series: the row's type piece and the group's
// type when the type is not blank after trimming, then likewise the title.
QString conditionText(const SeriesRow& row, const QString& groupType, const QString& groupTitle);

// The statement of a row. keeper and member are the codes as they go into the text;
// condition is appended to rows that carry type or title pieces.
QString seriesStatement(const SeriesRow& row, const QString& keeper, const QString& member,
                        const QString& condition = QString());

// The district-quality step's statements for one quality code of the member: the
// delete of the member's rows with that code, and the update that carries them to
// the keeper. A blank code stands for the rows without a code (IS NULL).
QString qualityDelete(const QString& qualityCode, const QString& member);
QString qualityCarry(const QString& keeper, const QString& qualityCode, const QString& member);
// The select of a district's quality rows (the keeper's, which the step logs).
QString qualitySelect(const QString& district);

// The thirteen statements of the data preparation, in order.
QStringList preparationStatements();

// The union statement of the address relation rebuild for a city code, which stands
// between single quotes in branches 2 to 6 (an embedded quote doubled).
QString addressUnion(const QString& cityCode);
// Its 89 pieces; a null entry marks where the city code goes (five places).
const QStringList& addressUnionPieces();

// Group and member lists of the three tabs. Streets and districts are listed for
// company 1 only (their codes repeat across companies); a district group is a name
// within one city, districts without a city forming their own groups.
extern const char* const kTipoLograGroupQueryDesign;  // the text the window starts with, four lines
QString groupQuery(int tabIndex);
// name: the group's name, which the member query compares as a string literal; none
// for the group of null names, whose members are the entries without a name (an
// empty name would select the entries named '', another group).
QString tipoLograMemberQuery(const std::optional<QString>& name);
// cityCode: the group's CODCID as text; blank for districts without a city.
QString bairroMemberQuery(const std::optional<QString>& name, const QString& cityCode);
// conditions: as the handler that builds the query forms them.
QString lograMemberQuery(const std::optional<QString>& name, const QString& conditions);

}  // namespace qev::streets
