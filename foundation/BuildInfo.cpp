/*
 * Formats the version stamp read from a program file as four dotted decimal parts, or returns
 * empty when no stamp is read.
 */
#include "foundation/BuildInfo.h"

#include "platform/ProgramFile.h"
#include "platform/VersionStamp.h"

namespace qev {

QString GetBuildInfo() { return GetBuildInfoOf(runningProgramFile()); }

QString GetBuildInfoOf(const QString& file) {
    const auto v = readVersionStamp(file);
    if (!v) return QString();
    return QStringLiteral("%1.%2.%3.%4").arg((*v)[0]).arg((*v)[1]).arg((*v)[2]).arg((*v)[3]);
}

}  // namespace qev
