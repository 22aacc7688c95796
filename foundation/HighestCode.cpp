/*
 * Runs the max query on a reused query object and returns its COD value as text, or "0" when the
 * value is null.
 */
#include "foundation/HighestCode.h"

#include "data/SqlQuery.h"

namespace qev {

QString highestCode(data::SqlQuery& q, const QString& maxQuery) {
    q.close();
    q.setSql(maxQuery);
    q.open();
    const QString code =
        q.isNull(QStringLiteral("COD")) ? QStringLiteral("0") : q.asString(QStringLiteral("COD"));
    q.close();
    return code;
}

}  // namespace qev
