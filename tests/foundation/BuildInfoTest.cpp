#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "foundation/BuildInfo.h"

namespace {

const QString kProbe = QStringLiteral(QEV_STAMPED_PROBE);
const QString kWideProbe = QStringLiteral(QEV_WIDE_PROBE);

TEST(BuildInfo, ReadsTheStampedFileVersion) {
    EXPECT_EQ(qev::GetBuildInfoOf(kProbe), QStringLiteral("7.5.14.1"));
    // Leading zeros of the build setting are dropped; parts up to 16 bits.
    EXPECT_EQ(qev::GetBuildInfoOf(kWideProbe), QStringLiteral("10.0.300.65535"));
}

TEST(BuildInfo, RunningProgramReadsItself) {
    QProcess p;
    p.start(kProbe, {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()), QStringLiteral("7.5.14.1\n"));
    // This test program carries no stamp.
    EXPECT_EQ(qev::GetBuildInfo(), QString());
}

TEST(BuildInfo, NoStampGivesEmptyText) {
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("texto.exe")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(200, 'x'));
    text.close();
    for (const QString& file : {QStringLiteral("/bin/true"), dir.filePath(QStringLiteral("nao_existe")),
                                text.fileName(), dir.path()})
        EXPECT_EQ(qev::GetBuildInfoOf(file), QString()) << file.toStdString();
}

// Cut-off and damaged copies of a stamped file must give an empty text, never a
// crash or a wrong version.
TEST(BuildInfo, DamagedFilesGiveEmptyText) {
    QFile probe(kProbe);
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
    const QByteArray whole = probe.readAll();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copia"));
    auto check = [&](const QByteArray& bytes, const char* what) {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const QString got = qev::GetBuildInfoOf(copy);
        EXPECT_TRUE(got.isEmpty() || got == QStringLiteral("7.5.14.1")) << what << ": " << got.toStdString();
    };
    for (qsizetype len :
         {qsizetype(0), qsizetype(4), qsizetype(63), qsizetype(64), whole.size() / 2, whole.size() - 1})
        check(whole.left(len), "cut");
    // Section header table moved out of the file, and section count blown up.
    QByteArray farTable = whole;
    farTable[0x2f] = char(0x7f);
    check(farTable, "far table");
    QByteArray manySections = whole;
    manySections[0x3c] = char(0xff);
    manySections[0x3d] = char(0xff);
    check(manySections, "many sections");
    // Huge note sizes inside our note.
    const qsizetype note = whole.indexOf(QByteArray("QEV\0", 4)) - 12;
    ASSERT_GT(note, 0);
    QByteArray hugeName = whole;
    hugeName[note + 3] = char(0xff);
    check(hugeName, "huge name size");
    QByteArray hugeDesc = whole;
    hugeDesc[note + 7] = char(0xff);
    check(hugeDesc, "huge descriptor size");
    EXPECT_EQ(qev::GetBuildInfoOf(copy), QString());
}

}  // namespace
