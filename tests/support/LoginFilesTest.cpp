// The qev.ini files of the tests hold the logins of the test server: readable by their
// owner only, and gone once the test program ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "tests/support/QevIni.h"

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
