// The qev.ini files of the tests hold the logins of the test server: readable by their
// owner only, and gone once the test program ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "tests/support/QevIni.h"
#include "tests/support/TestServer.h"

TEST(TestLoginFiles, QevIniIsPrivateAndGoesWithTheTestProgram) {
    const qevtest::QevSite site = qevtest::makeQevSite(QStringLiteral("support_login_files"));
    const QString ini = site.programDir + QStringLiteral("qev.ini");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // What the end of the test program does.
    qevtest::removeLoginFiles();
    EXPECT_FALSE(QFileInfo::exists(ini));
}

// isql as the administrator takes the login from its environment: its command line, which
// every local user can read while it runs, holds no password.
TEST(TestLoginFiles, AdminIsqlKeepsThePasswordOffItsCommandLine) {
    const QString db = qevtest::freshDatabase(qevtest::scratchDir(QStringLiteral("support_admin_isql")));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    qevtest::startAdminIsql(p, {QStringLiteral("-q"), qevtest::location(db)});
    ASSERT_TRUE(p.waitForStarted(60000));
    // isql waits for its input meanwhile; its command line shows once its start has ended.
    QByteArray args;
    QDeadlineTimer ceiling(60000);
    while (args.isEmpty() && !ceiling.hasExpired()) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
        ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
        args = cmdline.readAll();
        if (args.isEmpty()) QThread::msleep(10);
    }
    EXPECT_TRUE(args.contains(QFile::encodeName(qevtest::location(db))));
    EXPECT_FALSE(args.contains(qevtest::adminPassword().toLocal8Bit()));
    p.write("SELECT CURRENT_USER FROM RDB$DATABASE;\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAll().contains(qevtest::adminUser().toLocal8Bit()));
}
