/*
 * Small text routines shared by path resolution and the revenue lookup; each returns a new string
 * and leaves its argument unchanged.
 */
#include "foundation/TextHelpers.h"

namespace qev {

QString TiraCaracter(const QString& s) {
    // Letters, digits and spaces pass through, so only these punctuation characters are dropped.
    static const QString strip = QStringLiteral("-./:=\\|");
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!strip.contains(c)) out.append(c);
    return out;
}

QString RetiraChar(const QString& Frase, const QString& Char) {
    if (Char.size() != 1) return Frase;
    QString out = Frase;
    out.remove(Char.at(0), Qt::CaseSensitive);
    return out;
}

QString Trim(const QString& s) {
    // Trims by index so that every code unit up to U+0020 counts as blank; e.g. a tab, then "ab",
    // then a line feed gives "ab".
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32) ++b;
    while (e > b && s.at(e - 1).unicode() <= 32) --e;
    return s.mid(b, e - b);
}

QString SemAcentos(const QString& Str) {
    // Source and target tables, position for position; the target's tail is blanks.
    static const QString source = QString::fromUtf8("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜº°ª#$%´`¨^~;\"'&*º");
    static const QString target =
        QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCUooa") + QString(15, QLatin1Char(' '));
    if (Trim(Str).isEmpty()) return QString();
    QString out = Str;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // A character absent from source is kept; a match is replaced by the target character at
        // the same index.
        const qsizetype p = source.indexOf(out.at(i));
        if (p >= 0) out[i] = target.at(p);
    }
    return out;
}

QString UpperAscii(const QString& s) {
    QString out = s;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        // Subtracting 32 maps a..z onto A..Z, and every other character, accented letters
        // included, stays as it is.
        if (c >= u'a' && c <= u'z') out[i] = QChar(c - 32);
    }
    return out;
}

}  // namespace qev
