/*
 * Builds SQL fragments from values: sqlString quotes text, and sqlWholeNumber lets an integer
 * through bare or throws.
 */
#include "foundation/SqlLiteral.h"

#include "platform/Error.h"
#include "platform/WholeNumber.h"

namespace qev {

QString sqlString(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out.append(QLatin1Char('\''));
    for (QChar c : value) {
        out.append(c);
        // Doubling right after the append turns O'Neil into 'O''Neil'.
        if (c == QLatin1Char('\'')) out.append(c);
    }
    out.append(QLatin1Char('\''));
    return out;
}

QString sqlWholeNumber(const QString& value) {
    if (!isWholeNumber(value)) throw notWholeNumber(value);
    return value;
}

}  // namespace qev
