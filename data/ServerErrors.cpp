#include "data/ServerErrors.h"

#include <firebird/Interface.h>

#include <algorithm>

#include "platform/Error.h"

namespace qev::data {

std::optional<UnknownName> unknownName(const std::exception& e) {
    const auto* error = dynamic_cast<const Error*>(&e);
    if (!error) return std::nullopt;
    const auto& codes = error->serverCodes();
    const auto found = std::find_if(codes.begin(), codes.end(), [](std::intptr_t code) {
        return code == isc_dsql_relation_err || code == isc_dsql_field_err;
    });
    if (found == codes.end()) return std::nullopt;
    UnknownName out{*found == isc_dsql_relation_err ? UnknownName::Kind::Table : UnknownName::Kind::Column,
                    QString(), false};
    // The name is the text of the code that follows ("Table unknown", then "NAO_EXISTE").
    const std::size_t at = std::size_t(found - codes.begin());
    for (const Error::ServerText& t : error->serverTexts())
        if (t.codeIndex == at || t.codeIndex == at + 1) {
            out.name = t.text;
            break;
        }
    // A trigger's or a procedure's failure carries the place where it was raised.
    out.insideTriggerOrProcedure = std::find(codes.begin(), codes.end(), isc_stack_trace) != codes.end();
    return out;
}

}  // namespace qev::data
