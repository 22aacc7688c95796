#pragma once

#include <QString>

namespace qev {

namespace data {
class SqlQuery;
}

// The highest code of a register, as a generator reset sets it: maxQuery selects it
// under the column name "COD"; it is run on q and its value read as text. An empty
// register has no highest code (the maximum is null) and gives "0", so that its
// generator starts over instead of a statement that ends after "TO ".
QString highestCode(data::SqlQuery& q, const QString& maxQuery);

}  // namespace qev
