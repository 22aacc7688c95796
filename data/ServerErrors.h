#pragma once

#include <exception>

namespace qev::data {

// Whether a statement failed because a table or a column that it names does not
// exist in this database (the server's "Table unknown" or "Column unknown"), told by
// the server's error codes, not by the message's wording.
bool tableOrColumnUnknown(const std::exception& e);

}  // namespace qev::data
