#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace qev {

// The text encoding of the product database and of the settings files.
QString fromWin1252(std::string_view bytes);
void appendFromWin1252(QString& out, std::string_view bytes);
// Throws qev::Error when a character has no WIN1252 form; the message names the field
// the text is for when one is given.
QByteArray toWin1252(const QString& text, const QString& field = QString());
// Writes "?" for a character without a WIN1252 form, as Windows does in its files.
QByteArray toWin1252Lossy(const QString& text);

}  // namespace qev
