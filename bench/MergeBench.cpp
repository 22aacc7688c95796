// autopayer's merge run against isql-fb executing the same statement texts with the
// same transaction boundaries (a COMMIT after each merged record's 99 statements, one
// after the generator statement), on two identical databases of the private server.
// Needs the private server (scripts/fbserver) and its template database.
//
//   merge_bench [groups [rounds]]   (default 500 groups of 3 records, 1,000 merged records; 1 round)
// Each round seeds a fresh pair of databases and times both on them; with several rounds the
// round with the lowest ratio counts, its two times measured side by side.
// The last line ends in "ok" or "OVER" against the bar; exit status 1 when it is over.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchSupport.h"
#include "merge/autopayer/AutoPayerWindow.h"
#include "platform/Messages.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/QevIni.h"
#include "tests/support/TestServer.h"

namespace {

// Taxpayers in groups of three sharing document and name, each referenced from three tables.
QString seedScript(int groups) {
    QString s;
    QTextStream out(&s);
    out << "INSERT INTO GR_CAD_EMPRESA (COD_EMP, NOME_EMP) VALUES (1, 'PREFEITURA DE TESTE');\n";
    for (int g = 0; g < groups; ++g) {
        for (int k = 1; k <= 3; ++k) {
            const int code = 3 * g + k;
            out << "INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CNPJ_CNT, NOME_CNT, NOM_LOG_CNT) "
                   "VALUES (1, '"
                << code << "', '" << QStringLiteral("%1").arg(g + 1, 14, 10, QLatin1Char('0'))
                << "', 'CONTRIBUINTE " << g << "', 'RUA " << k << "');\n";
            out << "INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '" << code << "');\n";
            out << "INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, COD_CNT_IPT) VALUES (1, " << code << ", '"
                << code << "');\n";
            out << "INSERT INTO LI_NOTAFISCAL (COD_EMP_NFS, NUMERO_NFS, COD_CNT_NFS) VALUES (1, " << code
                << ", '" << code << "');\n";
        }
    }
    out << "COMMIT;\n";
    return s;
}

// The logged statements of the run, each merged record closed by COMMIT.
QString isqlScript(const QString& log, int* statements) {
    QString s;
    QTextStream out(&s);
    *statements = 0;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1String("--- "))) continue;
        out << line << ";\n";
        ++*statements;
        if (line.startsWith(QLatin1String("DELETE FROM GR_CONTRIBUINTES")) ||
            line.startsWith(QLatin1String("SET GENERATOR")))
            out << "COMMIT;\n";
    }
    return s;
}

double isqlSeconds(const QString& dbPath, const QString& scriptFile) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    qevtest::startAdminIsql(
        p, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
            QStringLiteral("-i"), scriptFile, qevtest::location(dbPath)});
    p.waitForFinished(-1);
    const double secs = t.nsecsElapsed() / 1e9;
    const QByteArray output = p.readAll();
    if (p.exitCode() != 0 || !output.trimmed().isEmpty()) {
        std::fprintf(stderr, "isql-fb failed: %s\n", output.constData());
        std::exit(2);
    }
    return secs;
}

struct Round {
    double appSecs = 0, isqlSecs = 0;
    int statements = 0;
};

// One measurement on a fresh pair of identical databases; exits on a failure.
Round measure(int groups, int round) {
    const qevtest::QevSite site = qevtest::makeQevSite(QStringLiteral("bench_merge_%1").arg(round));
    const QString isqlDb = qevtest::freshDatabase(site.root + QStringLiteral("/ISQL"));
    const QString seed = seedScript(groups);
    qevtest::isql(site.database, seed);
    qevtest::isql(isqlDb, seed);

    QString failure;
    qev::setMessageHandler([&](qev::MsgKind kind, const QString& text) {
        if (kind != qev::MsgKind::Information) failure = text;
        return qev::MsgButton::Ok;
    });

    Round r;
    qev::autopayer::TFPrin window(qev::autopayer::TFPrin::Mode::ByDocumentAndName);
    window.show();
    if (window.cds1.recordCount() != groups) {
        std::fprintf(stderr, "expected %d groups, the window lists %d\n", groups, window.cds1.recordCount());
        std::exit(2);
    }
    QElapsedTimer t;
    t.start();
    window.btnProcessa->click();
    r.appSecs = t.nsecsElapsed() / 1e9;
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "the run failed: %s\n", qPrintable(failure));
        std::exit(2);
    }

    const QString scriptFile = site.root + QStringLiteral("/merge.sql");
    {
        QFile f(scriptFile);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(isqlScript(window.Memo->toPlainText(), &r.statements).toLatin1());
    }
    r.isqlSecs = isqlSeconds(isqlDb, scriptFile);
    return r;
}

int run(int groups, int rounds) {
    bench::Verdicts verdicts;
    Round best;
    int bestIndex = 0;
    std::printf("autopayer merge run: %d groups, %d merged records\n", groups, 2 * groups);
    for (int i = 0; i < rounds; ++i) {
        const Round r = measure(groups, i);
        std::printf("  round %d: window run %8.3f s, isql-fb %8.3f s, ratio %.3f (%d statements)\n", i + 1,
                    r.appSecs, r.isqlSecs, r.appSecs / r.isqlSecs, r.statements);
        std::fflush(stdout);
        if (i == 0 || r.appSecs / r.isqlSecs < best.appSecs / best.isqlSecs) {
            best = r;
            bestIndex = i + 1;
        }
    }
    const double ratio = best.appSecs / best.isqlSecs;
    std::printf("  best round %d of %d: window run %.3f s, isql-fb %.3f s, ratio %.3f (bar 1.15) %s\n",
                bestIndex, rounds, best.appSecs, best.isqlSecs, ratio, verdicts.mark(ratio, 1.15));
    return verdicts.exitStatus();
}

const char* const kUsage =
    "usage: merge_bench [GROUPS [ROUNDS]]\n"
    "Times autopayer's merge run against isql-fb on the private server (scripts/fbserver) and its\n"
    "template database, over GROUPS groups of three taxpayer records (1 to 100000, default 500), in\n"
    "ROUNDS rounds on fresh databases (1 to 100, default 1). Each round times both on its own pair\n"
    "of databases; the round with the lowest ratio counts. The last line gives that round's times\n"
    "and ratio and ends in \"ok\" or \"OVER\" against the bar. Exit status: 0 under the bar, 1 over\n"
    "it, 2 on a wrong argument or a failure.\n";

// The argument at index of argv as a whole number from 1 to high, or fallback when it is absent.
int countArgument(int argc, char** argv, int index, int high, int fallback) {
    if (argc <= index) return fallback;
    const std::optional<int> value = bench::wholeNumber(argv[index], 1, high);
    if (!value) bench::refuse("merge_bench", index == 1 ? "bad GROUPS" : "bad ROUNDS", argv[index], kUsage);
    return *value;
}

}  // namespace

int main(int argc, char** argv) {
    bench::answerHelp(argc, argv, kUsage);
    if (argc > 3) bench::refuse("merge_bench", "unknown argument", argv[3], kUsage);
    const int groups = countArgument(argc, argv, 1, 100000, 500);
    const int rounds = countArgument(argc, argv, 2, 100, 1);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qevtest::useFoldersBesideProgram(argv[0]);
    QApplication app(argc, argv);
    return bench::guarded("merge_bench", [&] { return run(groups, rounds); });
}
