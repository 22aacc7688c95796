#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "data/GridModel.h"

namespace qev::merge {

// One UPDATE of the taxpayer series: the table and column that hold a taxpayer
// reference, whether the text starts with a blank, and, for the rows that do not
// restrict by the column's own company column, the pieces written between the new
// code and the old code (null entries end the list).
struct TaxpayerSeriesRow {
    const char* table;
    const char* column;
    bool leadingBlank;
    std::array<const char*, 3> pieces;  // all null: " WHERE COD_EMP_<suffix> = 1 ", " AND <column> = "

    bool standard() const { return pieces[0] == nullptr; }
};

inline constexpr int kTaxpayerUpdateCount = 98;

// The UPDATE rows in the order in which they run.
const std::array<TaxpayerSeriesRow, kTaxpayerUpdateCount>& taxpayerSeriesRows();

// The text of one UPDATE row for a pair of codes. Codes enter as string literals.
QString taxpayerUpdate(const TaxpayerSeriesRow& row, const QString& newCode, const QString& oldCode);

// The interactive merge writes its DELETE with a leading blank; the automatic ones without.
enum class DeleteHead { LeadingBlank, NoLeadingBlank };

QString taxpayerDelete(DeleteHead head, const QString& oldCode);

// The 99 statements that merge the taxpayer oldCode into newCode: the 98 UPDATE
// rows, then the DELETE of the merged record.
QStringList taxpayerSeries(const QString& newCode, const QString& oldCode, DeleteHead head);

// Generator reset of the taxpayer register: the greatest code (not logged) and the
// statement that sets the generator to it.
inline constexpr const char* kTaxpayerCodeField = "COD_CNT";
// The nine columns in which the taxpayer lists show a record.
QList<data::GridColumn> taxpayerColumns();
inline constexpr const char* kTaxpayerMaxQuery =
    "SELECT MAX(CAST(COD_CNT AS INTEGER)) COD FROM GR_CONTRIBUINTES";
inline constexpr const char* kTaxpayerGeneratorHead = "SET GENERATOR GEN_GR_CONTRIBUINTES TO ";

}  // namespace qev::merge
