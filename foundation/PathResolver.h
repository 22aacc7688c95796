#pragma once

#include <QString>

namespace qev {

// The path resolver. Turns a path code (matched without regard to ASCII case) into
// a folder, a database location as the Firebird server sees it ("srv1/3050:D:\QEV7\KLD_DADOS\"),
// or a single setting ("DLLFB", "CDLLFB", "PORTA"), from section "QEV" of qev.ini
// beside the program, read afresh on every call. Some codes make sure a folder
// exists and create it (one level) when it is missing.
//
// Throws qev::Error "Não é possível criar o diretório: <folder>" when a folder cannot
// be created, and the conversion error "'<text>' is not a valid integer value" when a
// year code ("DA..."/"BA...") meets a year or an "Ano" setting that is not an integer.
QString RetornaCaminho(const QString& codigo);

}  // namespace qev
