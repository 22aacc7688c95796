/*
 * Uses /proc/self/exe on Linux when it exists, since it opens the running image; otherwise uses
 * Qt's application path.
 */
#include "platform/ProgramFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qev {

QString runningProgramFile() {
#if defined(Q_OS_LINUX)
    static const QString self = QStringLiteral("/proc/self/exe");
    if (QFileInfo::exists(self)) return self;
#endif
    return QCoreApplication::applicationFilePath();
}

}  // namespace qev
