#pragma once

#include <QString>

namespace qev {

// Removes the punctuation of a CPF/CNPJ number: - . / : = \ |
QString TiraCaracter(const QString& s);
// The same stripper under the name the lookup window uses.
inline QString LimpaPontuacao(const QString& s) { return TiraCaracter(s); }

// Removes every character of Frase equal to the one-character text Char.
// An empty or longer Char matches nothing.
QString RetiraChar(const QString& Frase, const QString& Char);

// Replaces accented letters and a fixed set of symbols; a text of blanks and
// control characters only gives an empty text.
QString SemAcentos(const QString& Str);

// Trims blanks and control characters (up to U+0020)
// at both ends.
QString Trim(const QString& s);

// ASCII-only upper-casing (a..z), as the lists and labels compare.
QString UpperAscii(const QString& s);

}  // namespace qev
