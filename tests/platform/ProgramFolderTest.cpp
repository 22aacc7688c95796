/*
 * Checks that qev::programFolder reports the folder of the running executable, as resolved through
 * /proc/self/exe, with a trailing slash, both with and without a QCoreApplication, and that tests
 * can redirect it and then restore it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/ProgramFile.h"
#include "platform/ProgramFolder.h"

namespace {

TEST(ProgramFolder, IsTheRunningProgramsFolderWithSlash) {
    const QString expected = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/');
    // If canonicalPath came back empty, expected would be just "/", and the later checks could
    // pass without proving anything.
    ASSERT_NE(expected, QStringLiteral("/"));
    EXPECT_EQ(qev::programFolder(), expected);  // no application object
    {
        int argc = 1;
        char name[] = "platform_tests";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        EXPECT_EQ(qev::programFolder(), expected);
    }
    EXPECT_EQ(QFileInfo(qev::runningProgramFile()).canonicalFilePath(),
              QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

TEST(ProgramFolder, TestsOverrideIt) {
    const QString real = qev::programFolder();
    QTemporaryDir dir;
    // The override accepts a path with or without its final slash and always reports one; an empty
    // string drops the override and restores the real folder.
    qev::setProgramFolderForTesting(dir.path());
    EXPECT_EQ(qev::programFolder(), dir.path() + QLatin1Char('/'));
    qev::setProgramFolderForTesting(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(qev::programFolder(), dir.path() + QLatin1Char('/'));
    qev::setProgramFolderForTesting(QString());
    EXPECT_EQ(qev::programFolder(), real);
}

}  // namespace
