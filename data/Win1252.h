#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace qev::data {

// The product database's text encoding.
QString fromWin1252(std::string_view bytes);
void appendFromWin1252(QString& out, std::string_view bytes);
// Throws qev::Error when a character has no WIN1252 form.
QByteArray toWin1252(const QString& text);

}  // namespace qev::data
