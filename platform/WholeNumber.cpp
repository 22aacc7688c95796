/*
 * Checks and converts decimal whole numbers. isWholeNumber accepts an optional sign followed by
 * digits only, and wholeNumber adds a range check. notWholeNumber builds the Portuguese message
 * for a rejected text.
 */
#include "platform/WholeNumber.h"

namespace qev {

bool isWholeNumber(QStringView text) {
    qsizetype i = 0;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) i = 1;
    // Empty text or a lone sign has no digits and is rejected here.
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9') return false;
    return true;
}

std::optional<qint64> wholeNumber(QStringView text, qint64 min, qint64 max) {
    if (!isWholeNumber(text)) return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);  // fails only beyond the 64-bit range
    // A value out of range also gives nothing: "300" with max 255 is rejected.
    if (!ok || v < min || v > max) return std::nullopt;
    return v;
}

Error notWholeNumber(const QString& text, const QString& where) {
    const QString head = QStringLiteral("'%1' não é um valor inteiro válido").arg(text);
    return Error(where.isEmpty() ? head + QLatin1Char('.')
                                 : head + QStringLiteral(" para ") + where + QLatin1Char('.'));
}

}  // namespace qev
