// Data layer against isql-fb on the same server and data: fetching a large result
// into a client dataset, and single UPDATE statements in one transaction.
// Needs the private server (scripts/fbserver) and its template database.
//
//   data_bench   (no arguments)
// Each result line ends in "ok" or "OVER" against its bar; exit status 1 when any is over.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchSupport.h"
#include "data/ClientDataSet.h"
#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "tests/support/AdminSql.h"
#include "tests/support/TestServer.h"

using namespace qev::data;

namespace {

// Times one isql-fb run of the script fed through standard input, with the process start included
// in the time and all of its output discarded.
double isqlSeconds(const QString& path, const QString& scriptFile) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardInputFile(scriptFile);
    p.setStandardOutputFile(QStringLiteral("/dev/null"));
    p.setStandardErrorFile(QStringLiteral("/dev/null"));
    qevtest::startAdminIsql(
        p, {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"), qevtest::location(path)});
    // A timeout of -1 waits for as long as isql-fb takes.
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e9;
}

// Takes the samples by value, so sorting leaves the caller's vector as it was; with 5 samples it
// returns v[2], the third-smallest, and with 3 samples v[1].
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const char* const kUsage =
    "usage: data_bench\n"
    "Times the data layer against isql-fb on the private server (scripts/fbserver) and its template\n"
    "database: a fetch of 100,000 rows, the dataset's memory, 10,000 single UPDATE statements.\n"
    "Each line ends in \"ok\" or \"OVER\" against its bar. Exit status: 0 when every ratio is under\n"
    "its bar, 1 when any is over, 2 on a wrong argument or a failure.\n";

// Builds a 100,000-row table. It then times dataset fetches and statement-object updates against
// isql-fb on the same database and prints each ratio with its verdict.
int run() {
    bench::Verdicts verdicts;
    const QString dir = qevtest::scratchDir(QStringLiteral("bench_data"));
    const QString path = qevtest::freshDatabase(dir, QStringLiteral("BENCH.FDB"));
    {
        qevtest::AdminSql admin;
        admin.attach(path);
        admin.exec(QStringLiteral(
            "CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), CITY VARCHAR(30), "
            "DOC VARCHAR(20), CODE VARCHAR(10), N1 INTEGER, N2 BIGINT, D TIMESTAMP, "
            "STREET VARCHAR(40), UF CHAR(2))"));
        // The EXECUTE BLOCK loops inside the server, so all 100,000 rows go in through a single
        // statement.
        admin.exec(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
            "INSERT INTO B VALUES (:I, 'CONTRIBUINTE NUMERO ' || :I, 'SAO JOAO DA BOA VISTA', "
            "'123.456.789-' || MOD(:I, 100), 'C' || :I, MOD(:I, 1000), :I * 7, "
            "TIMESTAMP '2026-12-13 10:00:00', 'RUA DAS FLORES ' || MOD(:I, 500), 'SP'); I = I + 1; END END"));
    }
    const QString select = QStringLiteral("SELECT ID, NAME, CITY, DOC, CODE, N1, N2, D, STREET, UF FROM B");
    const QString selectScript = dir + QStringLiteral("/select.sql");
    {
        QFile f(selectScript);
        f.open(QIODevice::WriteOnly);
        // The script holds only the SELECT, so the isql-fb run does the same fetch as the dataset.
        f.write((select + QStringLiteral(";\n")).toLatin1());
    }

    std::vector<double> ours, theirs;
    size_t memory = 0, raw = 0;
    // The five rounds alternate a dataset fetch with an isql-fb run, so each side gets five
    // samples for its median.
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        qevtest::AdminSql session;  // a connection of its own, opened in the measured time
        session.attach(path);
        Connection& c = session.con;
        SqlDataSet sql(&c);
        sql.commandText = select;
        ClientDataSet cds;
        cds.setProvider(&sql);
        // open runs the query through the provider's connection, so the timed span covers the
        // attach as well as the fetch.
        cds.open();
        ours.push_back(t.nsecsElapsed() / 1e9);
        // Memory and text size are taken once, because every round reads the same rows.
        if (round == 0) {
            memory = cds.memoryUsed();
            // raw sums the text length of every value in every record and column; it is the
            // baseline for the memory ratio.
            for (int r = 0; r < cds.recordCount(); ++r)
                for (int col = 0; col < cds.fieldCount(); ++col)
                    raw += size_t(textOf(cds.valueAt(r, col)).size());
        }
        theirs.push_back(isqlSeconds(path, selectScript));
    }
    const double fo = median(ours), fi = median(theirs);
    std::printf("fetch 100000 rows x 10 columns: dataset %.3f s, isql-fb %.3f s, ratio %.2f (bar 1.00) %s\n",
                fo, fi, fo / fi, verdicts.mark(fo / fi, 1.00));
    // For example, 30 MB held for 10 MB of row text gives 3.00, which is still ok because mark
    // accepts a ratio equal to its bar.
    const double memoryRatio = double(memory) / double(raw);
    std::printf("dataset memory %zu bytes for %zu bytes of row text: %.2fx (bar 3.00) %s\n", memory, raw,
                memoryRatio, verdicts.mark(memoryRatio, 3.00));
    std::fflush(stdout);

    // 10,000 single UPDATE statements in one transaction.
    const QString updateScript = dir + QStringLiteral("/update.sql");
    QStringList updates;
    // IDs 1 to 10,000 each appear once, so every UPDATE hits a row that the EXECUTE BLOCK
    // inserted.
    for (int i = 1; i <= 10000; ++i)
        updates << QStringLiteral("UPDATE B SET N1 = N1 + 1, NAME = 'ALTERADO %1' WHERE ID = %1").arg(i);
    {
        QFile f(updateScript);
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        for (const QString& u : updates) out << u << ";\n";
        // The single COMMIT at the end gives isql-fb the same one transaction that the statement
        // object uses.
        out << "COMMIT;\n";
    }
    std::vector<double> uo, ui;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        qevtest::AdminSql session;  // a connection of its own, opened in the measured time
        session.attach(path);
        Connection& c = session.con;
        SqlQuery q(&c);
        // All 10,000 statements share this transaction, which is committed once after the loop, as
        // in the script.
        c.startTransaction();
        for (const QString& u : updates) {
            q.setSql(u);
            // Each statement is set, executed and closed in turn on the same SqlQuery object.
            q.execSql();
            q.close();
        }
        c.commit();
        uo.push_back(t.nsecsElapsed() / 1e9);
        // isql-fb then runs on the same rows, so each side updates values the other side has
        // already changed.
        ui.push_back(isqlSeconds(path, updateScript));
    }
    const double o = median(uo), i = median(ui);
    std::printf(
        "10000 single UPDATE statements in one transaction: statement object %.3f s, isql-fb %.3f s, "
        "ratio %.2f (bar 1.10) %s\n",
        o, i, o / i, verdicts.mark(o / i, 1.10));
    return verdicts.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
    bench::answerHelp(argc, argv, kUsage);
    // Any argument other than a lone --help or -h is refused before the application object exists.
    if (argc > 1) bench::refuse("data_bench", "unknown argument", argv[1], kUsage);
    QCoreApplication app(argc, argv);
    return bench::guarded("data_bench", run);
}
