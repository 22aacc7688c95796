#pragma once

#include <QString>

namespace qev::merge {

// A text against a LIKE pattern as the search strips of the merge windows filter their
// list of repeated keys: '%' stands for any run of characters (none included), '_' for
// any one character, every other character for itself. Without regard to case, text
// and pattern are compared character by character, each character in capitals.
// The names come from WIN1252 text, so each character is one QChar.
bool likeMatches(const QString& text, const QString& pattern, Qt::CaseSensitivity cs);

}  // namespace qev::merge
