#include "data/ServerErrors.h"

#include <firebird/Interface.h>

#include <algorithm>

#include "platform/Error.h"

namespace qev::data {

bool tableOrColumnUnknown(const std::exception& e) {
    const auto* error = dynamic_cast<const Error*>(&e);
    if (!error) return false;
    const auto& codes = error->serverCodes();
    return std::any_of(codes.begin(), codes.end(), [](std::intptr_t code) {
        return code == isc_dsql_relation_err || code == isc_dsql_field_err;
    });
}

}  // namespace qev::data
