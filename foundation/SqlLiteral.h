#pragma once

#include <QString>

namespace qev {

// A Firebird string literal: the value between single quotes, each embedded
// single quote doubled. For a value without quotes the text is the same as
// writing the value between quotes by hand.
QString sqlString(const QString& value);

// A value that goes into SQL bare (an integer code): returned unchanged when it is
// an optionally signed run of decimal digits, else qev::Error naming the value.
QString sqlWholeNumber(const QString& value);

}  // namespace qev
