#pragma once

#include <QString>

namespace qev {

// The folder of the running program file, with its trailing "/". Settings files
// (qev.ini and the programs' own) lie there.
QString programFolder();

// The product configuration file qev.ini in the program's folder.
QString qevIniPath();

// Tests point the programs at a folder of their own.
void setProgramFolderForTesting(const QString& folder);

}  // namespace qev
