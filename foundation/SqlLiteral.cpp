#include "foundation/SqlLiteral.h"

#include "platform/Error.h"

namespace qev {

QString sqlString(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out.append(QLatin1Char('\''));
    for (QChar c : value) {
        out.append(c);
        if (c == QLatin1Char('\'')) out.append(c);
    }
    out.append(QLatin1Char('\''));
    return out;
}

QString sqlWholeNumber(const QString& value) {
    qsizetype i = 0;
    if (!value.isEmpty() && (value.at(0) == QLatin1Char('-') || value.at(0) == QLatin1Char('+'))) i = 1;
    bool ok = i < value.size();
    for (; ok && i < value.size(); ++i) ok = value.at(i) >= QLatin1Char('0') && value.at(i) <= QLatin1Char('9');
    if (!ok) throw Error(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return value;
}

}  // namespace qev
