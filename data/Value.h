#pragma once

#include <QString>
#include <QVariant>

namespace qev::data {

enum class FieldType { String, Integer, LargeInt, Float, Numeric, Date, Time, DateTime, Boolean, Memo, Blob };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // characters of a text field
    bool required = false;
    int scale = 0;  // decimal places of a Numeric field
};

// Field values are read as the client datasets give them: text, integer or null.
// Conversions: a null reads as "" or 0, a text that is not a whole number raises an
// ordinary error quoting it (and naming the field, when integerOf is given one).
QString textOf(const QVariant& v);
// Two values compared as the lists give them: texts character for character (case
// and blanks count), two nulls equal, a null never equal to a value.
bool sameValue(const QVariant& a, const QVariant& b);
qint64 integerOf(const QVariant& v, const QString& field = QString());

}  // namespace qev::data
