/*
 * Converts QVariant field values into text and whole numbers in fixed formats, and compares values
 * by that text. integerOf falls back to parsing textOf's output, so both share the same date,
 * number and boolean forms.
 */
#include "data/Value.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/Error.h"
#include "platform/WholeNumber.h"

namespace qev::data {

QString textOf(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::LongLong:
        case QMetaType::Int:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
            // Up to 15 significant digits: 0.1 gives "0.1" and 1e20 gives "1e+20".
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QByteArray:
            return QString::fromLatin1(v.toByteArray());
        default:
            return v.toString();
    }
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // Compared as text, so the integer 5 and the string "5" are equal.
    return textOf(a) == textOf(b);
}

qint64 integerOf(const QVariant& v, const QString& field) {
    if (v.isNull() || !v.isValid()) return 0;
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            return v.toLongLong();
        case QMetaType::Double:
            // qRound64 rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
            return qRound64(v.toDouble());
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        default:
            break;
    }
    const QString s = textOf(v);
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' ')) ++i;
    // Only leading spaces are skipped; every other character goes to wholeNumber unchanged.
    const auto n = wholeNumber(QStringView(s).mid(i));
    // The error quotes the full text and names the field only when one was given.
    if (!n) throw notWholeNumber(s, field.isEmpty() ? QString() : QStringLiteral("o campo ") + field);
    return *n;
}

}  // namespace qev::data
