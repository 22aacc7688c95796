// The main of every test program that shows windows: a QApplication on the offscreen
// platform; the browser of the lookup window runs without its sandbox (the tests run
// as root) and keeps its runtime and cache folders beside the test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void setDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    const QFileInfo program(QString::fromLocal8Bit(argv[0]));
    const QString base =
        program.absolutePath() + QLatin1Char('/') + program.fileName() + QStringLiteral(".home");
    const QString runtime = base + QStringLiteral("/runtime");
    const QString cache = base + QStringLiteral("/cache");
    QDir().mkpath(runtime);
    QDir().mkpath(cache);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
