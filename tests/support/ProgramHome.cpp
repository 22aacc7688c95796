/*
 * Gives the program its own runtime and cache folders beside its file and points the XDG variables
 * at them.
 */
#include "tests/support/ProgramHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qevtest {

void useFoldersBesideProgram(const char* argv0) {
    const QFileInfo program(QString::fromLocal8Bit(argv0));
    // For example, argv0 "build/gui_tests" gives "<absolute build path>/gui_tests.home".
    const QString base =
        program.absolutePath() + QLatin1Char('/') + program.fileName() + QStringLiteral(".home");
    const QString runtime = base + QStringLiteral("/runtime");
    const QString cache = base + QStringLiteral("/cache");
    QDir().mkpath(runtime);
    QDir().mkpath(cache);
    // Qt expects its runtime folder to be owner-only (0700) and warns otherwise.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
}

}  // namespace qevtest
