// The main of every test program that shows windows: a QApplication on the offscreen
// platform; the browser of the lookup window runs without its sandbox (the tests run
// as root) and keeps its runtime and cache folders beside the test program.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/ProgramHome.h"

namespace {

void setDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    qevtest::useFoldersBesideProgram(argv[0]);
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
