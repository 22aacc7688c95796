#pragma once

#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Value.h"

namespace qev::data {

class Session;

// Rows fetched from a result set, stored compactly: texts as WIN1252 bytes in one
// arena, numbers and dates as 64-bit values, a null flag per cell.
class RowSet {
public:
    std::vector<FieldDef> defs;

    // Runs a SELECT in the session (its transaction or one of its own) and fetches
    // every row. Parameters (?) are sent as nulls.
    void fetch(Session& session, const QByteArray& sql);

    int rowCount() const { return rows_; }
    int columnCount() const { return int(defs.size()); }
    int column(const QString& name) const;  // -1 when missing; names without regard to case

    QVariant value(int row, int col) const;
    void setValue(int row, int col, const QVariant& v);
    int appendRow();  // a row of nulls
    void popRow();

    // Memory held by the rows (arena, cells and flags).
    size_t bytesUsed() const;

private:
    struct Cell {
        uint64_t v;
    };
    std::string arena_;
    std::vector<Cell> cells_;
    std::vector<uint8_t> nulls_;
    int rows_ = 0;
    std::vector<int> scales_;
};

}  // namespace qev::data
