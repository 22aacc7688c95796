/*
 * Converts between WIN1252 bytes and QString. Bytes below 0x80 and from 0xA0 up map to the same
 * code point, and bytes 0x80..0x9F go through kHigh. Encoding reverses that by searching the
 * table. toWin1252 throws an Error naming the first character with no byte, while toWin1252Lossy
 * writes '?' for it.
 */
#include "platform/Win1252.h"

#include "platform/Error.h"

namespace qev {
namespace {

// 0x80..0x9F differ from Latin-1; unassigned positions map to themselves.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Every byte decodes to exactly one UTF-16 unit, so decoding never fails.
inline char16_t decodeByte(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b; }

// The byte for c, or -1 when it has no WIN1252 form.
int encodeChar(char16_t c) {
    // The identity range covers ASCII and Latin-1: U+00E9 encodes as byte 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

void appendFromWin1252(QString& out, std::string_view bytes) {
    const qsizetype start = out.size();
    // One QChar per byte, so the string is grown once and filled through a pointer, keeping any
    // text already in out.
    out.resize(start + qsizetype(bytes.size()));
    QChar* p = out.data() + start;
    for (unsigned char b : bytes) *p++ = QChar(decodeByte(b));
}

QString fromWin1252(std::string_view bytes) {
    QString s;
    appendFromWin1252(s, bytes);
    return s;
}

QByteArray toWin1252(const QString& text, const QString& field) {
    // One byte per UTF-16 unit. A character outside the basic plane comes as two surrogate units,
    // neither of which encodes, so it throws or becomes '?'.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    for (QChar qc : text) {
        const int b = encodeChar(qc.unicode());
        if (b < 0) {
            // The code point is upper-case hex padded to four digits: 0x3A9 is shown as U+03A9.
            const QString character =
                QStringLiteral("O caractere '%1' (U+%2)")
                    .arg(QString(qc),
                         QString::number(qc.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
            throw Error(character + (field.isEmpty() ? QString() : QStringLiteral(" do campo ") + field) +
                        QStringLiteral(" não pode ser gravado no conjunto de caracteres WIN1252."));
        }
        *p++ = char(b);
    }
    return out;
}

QByteArray toWin1252Lossy(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    for (QChar qc : text) {
        // Unlike toWin1252 this never throws; each unencodable unit yields one '?', so the output
        // length always equals text.size().
        const int b = encodeChar(qc.unicode());
        *p++ = b < 0 ? '?' : char(b);
    }
    return out;
}

}  // namespace qev
