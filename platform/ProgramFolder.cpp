/*
 * Finds the program folder with a trailing slash. A folder set by tests wins. Next comes Qt's
 * application directory, and before any QCoreApplication exists, the canonical folder of the
 * running program file.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/ProgramFile.h"

namespace qev {
namespace {

QString& testFolder() {
    static QString folder;
    return folder;
}

QString withSlash(QString folder) {
    // Callers append file names directly, as qevIniPath does with "qev.ini".
    if (!folder.endsWith(QLatin1Char('/'))) folder.append(QLatin1Char('/'));
    return folder;
}

}  // namespace

QString programFolder() {
    if (!testFolder().isEmpty()) return testFolder();
    if (QCoreApplication::instance()) return withSlash(QCoreApplication::applicationDirPath());
    // No application object yet: the folder of the file the process runs.
    return withSlash(QFileInfo(runningProgramFile()).canonicalPath());
}

QString qevIniPath() { return programFolder() + QStringLiteral("qev.ini"); }

void setProgramFolderForTesting(const QString& folder) {
    // An empty folder clears the override, so programFolder returns the real folder again.
    testFolder() = folder.isEmpty() ? QString() : withSlash(folder);
}

}  // namespace qev
