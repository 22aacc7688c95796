#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace qev::data {

// A table or a column that a failed statement names and the database lacks, as the
// server tells it by its error codes (not by the message's wording): which of the two,
// the name as the server gives it (a column may come qualified: "T.COL"), and whether
// the server raised it inside a trigger or procedure that the statement set off rather
// than for the statement's own text.
struct UnknownName {
    enum class Kind { Table, Column };
    Kind kind;
    QString name;
    bool insideTriggerOrProcedure;
};

// None when the failure was of another kind, or did not come from the server.
std::optional<UnknownName> unknownName(const std::exception& e);

}  // namespace qev::data
