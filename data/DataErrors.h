#pragma once

#include <QString>

#include "platform/Error.h"

namespace qev::data {

// The ordinary errors that the lists and the statement object raise themselves, in the
// words the operator reads in the programs' boxes.

// An operation on a list or a statement object that holds no rows (closed).
Error closedList();
// A field name that the list or the result does not have.
Error fieldNotFound(const QString& field);
// A required field left without a value (null, or a text of blanks) at a post.
Error fieldRequired(const QString& field);
// A field set while its list is neither editing nor inserting a row.
Error notEditing(const QString& field);

}  // namespace qev::data
