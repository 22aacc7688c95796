#pragma once

#include <QString>
#include <QStringView>
#include <limits>
#include <optional>

#include "platform/Error.h"

namespace qev {

// An optionally signed run of decimal digits and nothing else: "-12", "+7" and "007"
// are whole numbers; "", "+", " 1", "1 " and "1.5" are not.
bool isWholeNumber(QStringView text);

// The value of a whole number that lies within [min, max]; nothing for any other text.
std::optional<qint64> wholeNumber(QStringView text, qint64 min = std::numeric_limits<qint64>::min(),
                                  qint64 max = std::numeric_limits<qint64>::max());

// The conversion error for a text that is not a whole number (or not one in range); it
// quotes the text and, when where is given, says where the text came from ("o campo
// COD_CID_GRE", "a chave Ano do qev.ini").
Error notWholeNumber(const QString& text, const QString& where = QString());

}  // namespace qev
