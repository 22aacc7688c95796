#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <set>

#include "merge/TaxpayerSeries.h"
#include "merge/autopayer/AutoPayerWindow.h"
#include "tests/merge/MergeWindowFixture.h"

using qev::MsgKind;
using qev::autopayer::TFPrin;
using qev::merge::DeleteHead;
using qev::merge::taxpayerSeries;

namespace {

const QString kCaption = QStringLiteral("PREFEITURA DE TESTE   .: versão 1.03 :.");
const QString kFim = QStringLiteral("Fim do Processo.");

// The expected blocks of a run, one series per merged record, ordered by the old code.
QStringList expectedBlocks(QList<QPair<QString, QString>> pairs) {
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QStringList out;
    for (const auto& [keeper, merged] : pairs)
        out += taxpayerSeries(keeper, merged, DeleteHead::NoLeadingBlank);
    return out;
}

// The logged blocks of 99 statements, ordered by the code their DELETE removes.
QStringList blocksByOldCode(const QStringList& statements, int blocks) {
    QList<QStringList> parts;
    for (int b = 0; b < blocks; ++b) parts.append(statements.mid(b * 99, 99));
    std::sort(parts.begin(), parts.end(),
              [](const QStringList& a, const QStringList& b) { return a.last() < b.last(); });
    QStringList out;
    for (const QStringList& p : parts) out += p;
    return out;
}

}  // namespace

class AutoPayerName : public MergeWindowFixture {};
class AutoPayer : public MergeWindowFixture {};

TEST_F(AutoPayerName, KeeperByDocumentAndTheMergeTest) {
    seed({
        // Keeper by the document as a number, greatest first: 100; only "0" joins it.
        {"1", "9", "ANA"},
        {"2", "10", "ANA"},
        {"3", "100", "ANA"},
        {"4", "0", "ANA"},
        // Keeper 123: the other 123, "0" and the null join it; 45 stays.
        {"10", "123", "BETO"},
        {"11", "123", "BETO"},
        {"12", "0", "BETO"},
        {"13", std::nullopt, "BETO"},
        {"14", "45", "BETO"},
        // Equal as numbers, different as texts: no merge.
        {"20", "0123", "CARLOS"},
        {"21", "123", "CARLOS"},
        // "00" and " 0" are not "0".
        {"30", "123", "DORA"},
        {"31", "00", "DORA"},
        {"32", " 0", "DORA"},
        // A null keeper takes a null.
        {"40", std::nullopt, "EVA"},
        {"41", std::nullopt, "EVA"},
        // The greatest code is merged away.
        {"90", "77", "FABIO"},
        {"99", "0", "FABIO"},
        // No group: a single name, blank names.
        {"50", "7", "ZECA"},
        {"60", "1", "  "},
        {"61", "1", "  "},
        {"55", "1", std::nullopt},
    });
    seed({{"56", "1", std::nullopt}});

    TFPrin w(TFPrin::Mode::ByName);
    clockOn(w);
    w.show();
    EXPECT_EQ(w.windowTitle(), kCaption);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos"));
    EXPECT_EQ(w.cds1.recordCount(), 6);
    EXPECT_FALSE(w.PMemo->isVisible());
    EXPECT_FALSE(w.PB->isVisible());
    EXPECT_TRUE(messages.isEmpty());

    const QDateTime start = now;
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MsgKind::Information);
    EXPECT_EQ(messages[0].second, kFim);

    const QStringList remaining = codes();
    const QString betoKeeper =
        remaining.contains(QStringLiteral("10")) ? QStringLiteral("10") : QStringLiteral("11");
    const QString betoOther =
        betoKeeper == QStringLiteral("10") ? QStringLiteral("11") : QStringLiteral("10");
    const QString evaKeeper =
        remaining.contains(QStringLiteral("40")) ? QStringLiteral("40") : QStringLiteral("41");
    const QString evaOther = evaKeeper == QStringLiteral("40") ? QStringLiteral("41") : QStringLiteral("40");
    QStringList expectedRemaining{"1",  "14", "2",  "20", "21", "3",  "30",       "31",     "32",
                                  "50", "55", "56", "60", "61", "90", betoKeeper, evaKeeper};
    expectedRemaining.sort();
    EXPECT_EQ(remaining, expectedRemaining);
    EXPECT_EQ(generator(), QStringLiteral("90"));

    // The log: start line, 99 statements per merged record, the generator statement, the end
    // line stamped when the box was closed.
    const QStringList lines = logLines(w);
    EXPECT_EQ(lines.first(), QStringLiteral("--- INICIO --- ") + stampOf(start));
    EXPECT_EQ(lines.last(), QStringLiteral("--- FIM --- ") + stampOf(start.addSecs(75)));
    const QStringList statements = loggedStatements(w);
    ASSERT_EQ(statements.size(), 6 * 99 + 1);
    EXPECT_EQ(lines.size(), 1 + 2 * statements.size() + 1);
    EXPECT_EQ(statements.last(), QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 90"));
    EXPECT_EQ(blocksByOldCode(statements.mid(0, 6 * 99), 6), expectedBlocks({{"3", "4"},
                                                                             {betoKeeper, betoOther},
                                                                             {betoKeeper, "12"},
                                                                             {betoKeeper, "13"},
                                                                             {evaKeeper, evaOther},
                                                                             {"90", "99"}}));

    // Restored: the groups whose records carry other documents stay listed.
    EXPECT_TRUE(w.btnProcessa->isEnabled());
    EXPECT_FALSE(w.PB->isVisible());
    EXPECT_EQ(w.PB->maximum(), 6);
    EXPECT_TRUE(w.PMemo->isVisible());
    EXPECT_EQ(w.cds1.recordCount(), 4);
    EXPECT_EQ(w.cds1.recNo(), 1);
    QStringList groups;
    for (w.cds1.first(); !w.cds1.eof(); w.cds1.next())
        groups.append(w.cds1.asString(QStringLiteral("NOME")) + QLatin1Char('=') +
                      w.cds1.asString(QStringLiteral("COUNT")));
    groups.sort();
    EXPECT_EQ(groups, (QStringList{"ANA=3", "BETO=2", "CARLOS=2", "DORA=3"}));

    // A second run merges nothing and resets the generator again.
    messages.clear();
    const QDateTime second = now;
    w.btnProcessa->click();
    EXPECT_EQ(logLines(w), (QStringList{QStringLiteral("--- INICIO --- ") + stampOf(second),
                                        QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 90"), QString(),
                                        QStringLiteral("--- FIM --- ") + stampOf(second.addSecs(75))}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(codes(), expectedRemaining);
}

// One reference row of company 1 and one of company 2 per referencing column; the run
// repoints the company-1 rows (and every row of the one table without a company condition).
TEST_F(AutoPayerName, RepointsEveryReference) {
    seed({{"500", "999", "JOAO"}, {"77", "0", "JOAO"}});
    struct Ref {
        QString table, column, company, module;
    };
    QList<Ref> refs;
    std::set<std::pair<QString, QString>> seen;
    for (const auto& row : qev::merge::taxpayerSeriesRows()) {
        const QString table = QLatin1String(row.table), column = QLatin1String(row.column);
        if (!seen.insert({table, column}).second) continue;
        const QString suffix = column.mid(column.lastIndexOf(QLatin1Char('_')) + 1);
        Ref r{table, column, QStringLiteral("COD_EMP_") + suffix, QString()};
        if (column == QLatin1String("COD_CAD_DIV") || column.startsWith(QLatin1String("CADASTRO_")))
            r.module = column == QLatin1String("CADASTRO_IMU") ? QStringLiteral("CID_MOD_IMU")
                                                               : QStringLiteral("COD_MOD_") + suffix;
        refs.append(r);
    }
    ASSERT_EQ(refs.size(), 97);
    for (const Ref& r : refs) {
        if (r.table == QLatin1String("GR_CAD_EMPRESA")) {
            exec(QStringLiteral("UPDATE GR_CAD_EMPRESA SET CODCNTPREF_EMP = '77' WHERE COD_EMP = 1"));
            exec(QStringLiteral("INSERT INTO GR_CAD_EMPRESA (COD_EMP, CODCNTPREF_EMP) VALUES (2, '77')"));
            continue;
        }
        if (r.table == QLatin1String("LI_MOVBANCARIOCONTAS")) {  // no company column: every row is repointed
            exec(QStringLiteral("INSERT INTO LI_MOVBANCARIOCONTAS (COD_CNT_MBC) VALUES ('77')"));
            exec(QStringLiteral("INSERT INTO LI_MOVBANCARIOCONTAS (COD_CNT_MBC) VALUES ('77')"));
            continue;
        }
        for (int company : {1, 2}) {
            QString cols = r.company + QStringLiteral(", ") + r.column,
                    vals = QStringLiteral("%1, '77'").arg(company);
            if (!r.module.isEmpty()) {
                cols += QStringLiteral(", ") + r.module;
                vals += QStringLiteral(", 5");
            }
            exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(r.table, cols, vals));
        }
    }

    TFPrin w(TFPrin::Mode::ByName);
    w.show();
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(codes(), QStringList{"500"});
    EXPECT_EQ(loggedStatements(w).size(), 100);

    for (const Ref& r : refs) {
        if (r.table == QLatin1String("LI_MOVBANCARIOCONTAS")) {
            EXPECT_EQ(scalar(QStringLiteral(
                          "SELECT COUNT(*) V FROM LI_MOVBANCARIOCONTAS WHERE COD_CNT_MBC = '500'")),
                      QStringLiteral("2"));
            continue;
        }
        const QString company =
            r.table == QLatin1String("GR_CAD_EMPRESA") ? QStringLiteral("COD_EMP") : r.company;
        const auto count = [&](const QString& code, int emp) {
            return scalar(QStringLiteral("SELECT COUNT(*) V FROM %1 WHERE %2 = '%3' AND %4 = %5")
                              .arg(r.table, r.column, code, company)
                              .arg(emp));
        };
        EXPECT_EQ(count(QStringLiteral("500"), 1), QStringLiteral("1")) << r.column.toStdString();
        EXPECT_EQ(count(QStringLiteral("77"), 1), QStringLiteral("0")) << r.column.toStdString();
        EXPECT_EQ(count(QStringLiteral("77"), 2), QStringLiteral("1")) << r.column.toStdString();
    }
}

TEST_F(AutoPayerName, EmptyGroupList) {
    seed({{"1", "5", "ANA"}, {"8", "5", "BIA"}});
    TFPrin w(TFPrin::Mode::ByName);
    clockOn(w);
    w.show();
    EXPECT_EQ(w.cds1.recordCount(), 0);
    EXPECT_EQ(w.cds2.recordCount(), 0);
    EXPECT_EQ(w.cds3.recordCount(), 0);
    const QDateTime start = now;
    w.btnProcessa->click();
    EXPECT_EQ(logLines(w), (QStringList{QStringLiteral("--- INICIO --- ") + stampOf(start),
                                        QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 8"), QString(),
                                        QStringLiteral("--- FIM --- ") + stampOf(start.addSecs(75))}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(generator(), QStringLiteral("8"));
    EXPECT_TRUE(w.btnProcessa->isEnabled());
}

// A name with an apostrophe is listed, reloaded when the operator moves to it and merged.
TEST_F(AutoPayerName, ApostropheInAName) {
    seed({{"5", "1", "ABEL"}, {"6", "2", "ABEL"}, {"1", "555", "D'AVILA"}, {"2", "0", "D'AVILA"}});
    TFPrin w(TFPrin::Mode::ByName);
    w.show();
    ASSERT_EQ(w.cds1.recordCount(), 2);
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    EXPECT_EQ(w.cds1.asString(QStringLiteral("NOME")), QStringLiteral("D'AVILA"));
    EXPECT_EQ(w.cds3.recordCount(), 2);
    EXPECT_EQ(w.cds2.asString(QStringLiteral("COD_CNT")), QStringLiteral("1"));
    EXPECT_TRUE(messages.isEmpty());

    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(codes(), (QStringList{"1", "5", "6"}));
}

// A statement that fails midway: the records merged before stay merged, the record in
// progress is untouched, the log ends with the failing statement, the window is usable.
TEST_F(AutoPayerName, FailingStatementEndsTheRun) {
    seed({{"1", "7", "ANA"},
          {"2", "0", "ANA"},
          {"10", "300", "BIA"},
          {"11", "0", "BIA"},
          {"12", std::nullopt, "BIA"}});
    // Row 1 would repoint this reference of record 12 before row 43 fails for it.
    exec(QStringLiteral("INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '12')"));
    exec(QStringLiteral("INSERT INTO LI_MOBIL (COD_EMP_MBL, COD_CNT_MBL) VALUES (1, '12')"));
    exec(QStringLiteral("ALTER TABLE LI_MOBIL ADD CONSTRAINT CK_TESTE CHECK (COD_CNT_MBL <> '10')"));
    exec(QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 999"));

    TFPrin w(TFPrin::Mode::ByName);
    clockOn(w);
    w.show();
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MsgKind::Error);
    const QString prefix = QStringLiteral("Erro na Geração.\rErro: ");
    EXPECT_TRUE(messages[0].second.startsWith(prefix)) << messages[0].second.toStdString();
    EXPECT_TRUE(messages[0].second.contains(QStringLiteral("CK_TESTE"))) << messages[0].second.toStdString();

    EXPECT_EQ(codes(), (QStringList{"1", "10", "12"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_APG V FROM AG_AGENDAPGTO")), QStringLiteral("12"));
    EXPECT_EQ(generator(), QStringLiteral("999"));

    const QStringList statements = loggedStatements(w);
    ASSERT_EQ(statements.size(), 2 * 99 + 43);
    EXPECT_EQ(statements.last(),
              taxpayerSeries(QStringLiteral("10"), QStringLiteral("12"), DeleteHead::NoLeadingBlank).at(42));
    EXPECT_TRUE(logLines(w).first().startsWith(QStringLiteral("--- INICIO --- ")));
    EXPECT_FALSE(w.Memo->toPlainText().contains(QStringLiteral("--- FIM --- ")));

    EXPECT_TRUE(w.btnProcessa->isEnabled());
    EXPECT_FALSE(w.PB->isVisible());
    EXPECT_FALSE(w.Conexao.inTransaction());
    EXPECT_EQ(w.cds1.recordCount(), 1);
    EXPECT_EQ(w.cds3.recordCount(), 2);

    // Usable again: once the obstacle is gone the next run merges the rest.
    exec(QStringLiteral("ALTER TABLE LI_MOBIL DROP CONSTRAINT CK_TESTE"));
    messages.clear();
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(codes(), (QStringList{"1", "10"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_APG V FROM AG_AGENDAPGTO")), QStringLiteral("10"));
}

TEST_F(AutoPayerName, MissingTableRollsTheRecordBack) {
    seed({{"1", "7", "ANA"}, {"2", "0", "ANA"}});
    exec(QStringLiteral("INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '2')"));
    exec(QStringLiteral("DROP TABLE LI_MOBIL"));

    TFPrin w(TFPrin::Mode::ByName);
    w.show();
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MsgKind::Error);
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro na Geração.\rErro: ")));
    EXPECT_TRUE(messages[0].second.contains(QStringLiteral("LI_MOBIL"))) << messages[0].second.toStdString();
    EXPECT_EQ(loggedStatements(w).size(), 43);
    EXPECT_EQ(codes(), (QStringList{"1", "2"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_APG V FROM AG_AGENDAPGTO")), QStringLiteral("2"));
    EXPECT_TRUE(w.btnProcessa->isEnabled());
    EXPECT_FALSE(w.PB->isVisible());
}

// A group whose document numbers the server cannot order stops the run when it reaches
// the group, after the groups before it were merged; outside a run the same failure
// reaches the default error display and the window stays usable.
TEST_F(AutoPayerName, UnorderableGroupStopsTheRunThere) {
    seed({{"1", "7", "ANA"}, {"2", "0", "ANA"}, {"10", "12.345.678/0001-90", "BIA"}, {"11", "3", "BIA"}});
    exec(QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 999"));
    TFPrin w(TFPrin::Mode::ByName);
    w.show();
    EXPECT_TRUE(messages.isEmpty());
    w.btnProcessa->click();

    // One box: reading the lists again lands on the same group, which the box says too.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MsgKind::Error);
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro na Geração.\rErro: ")));
    EXPECT_TRUE(messages[0].second.contains(QStringLiteral("\r\rNão foi possível ler as listas de novo")))
        << messages[0].second.toStdString();
    EXPECT_TRUE(w.listsUnread());
    EXPECT_EQ(codes(), (QStringList{"1", "10", "11"}));
    EXPECT_EQ(generator(), QStringLiteral("999"));
    EXPECT_EQ(loggedStatements(w).size(), 99);
    EXPECT_TRUE(w.btnProcessa->isEnabled());
    EXPECT_FALSE(w.PB->isVisible());
    EXPECT_FALSE(w.Conexao.inTransaction());
}

TEST_F(AutoPayerName, FailureAtShowGoesToTheDefaultDisplay) {
    seed({{"10", "12.345.678/0001-90", "BIA"}, {"11", "3", "BIA"}});
    TFPrin w(TFPrin::Mode::ByName);
    w.show();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MsgKind::Error);
    EXPECT_EQ(w.windowTitle(), kCaption);
    // No list shows rows that a run would act on; the next "Processar" reads them again.
    EXPECT_TRUE(w.listsUnread());
    EXPECT_FALSE(w.cds1.active());
    EXPECT_TRUE(w.btnProcessa->isEnabled());
}

TEST_F(AutoPayer, GroupsByDocumentAndName) {
    seed({
        // Keeper by the text order of the codes: 12.
        {"7", "111", "MARIA"},
        {"12", "111", "MARIA"},
        {"30", "111", "MARIA"},
        {"40", "222", "MARIA"},
        // Same name, different documents: never merged.
        {"50", "333", "PEDRO"},
        {"51", "444", "PEDRO"},
        // Two groups of one name, each into its own keeper.
        {"60", "555", "JOSE"},
        {"61", "555", "JOSE"},
        {"62", "666", "JOSE"},
        {"63", "666", "JOSE"},
        // Blank or null documents never form a group.
        {"70", std::nullopt, "RUTE"},
        {"71", std::nullopt, "RUTE"},
        {"72", "", "RUTE"},
        {"73", "", "RUTE"},
        {"74", "  ", "RUTE"},
        {"75", "  ", "RUTE"},
    });
    // A record of another company takes no part: with one company-1 record LUIZ forms
    // no group, and its reference stays.
    seed({{"100", "888", "LUIZ", 2}, {"200", "888", "LUIZ", 1}});
    exec(QStringLiteral("INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '200')"));

    TFPrin w(TFPrin::Mode::ByDocumentAndName);
    clockOn(w);
    w.show();
    EXPECT_EQ(w.windowTitle(), kCaption);
    EXPECT_EQ(w.cds1.recordCount(), 3);
    ASSERT_EQ(w.DBGrid1->model()->columnCount(), 3);
    EXPECT_EQ(w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CNPJ"));
    EXPECT_EQ(w.DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nro Vezes"));
    EXPECT_EQ(w.DBGrid2->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));

    const QDateTime start = now;
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);

    QStringList expected{"100", "12", "200", "40", "50", "51", "60",
                         "62",  "70", "71",  "72", "73", "74", "75"};
    expected.sort();
    EXPECT_EQ(codes(), expected);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_APG V FROM AG_AGENDAPGTO")), QStringLiteral("200"));
    EXPECT_EQ(generator(), QStringLiteral("200"));

    const QStringList statements = loggedStatements(w);
    ASSERT_EQ(statements.size(), 4 * 99 + 1);
    EXPECT_EQ(blocksByOldCode(statements.mid(0, 4 * 99), 4),
              expectedBlocks({{"12", "7"}, {"12", "30"}, {"60", "61"}, {"62", "63"}}));
    EXPECT_EQ(logLines(w).last(), QStringLiteral("--- FIM --- ") + stampOf(start.addSecs(75)));
    EXPECT_EQ(w.PB->maximum(), 3);

    // No group is left; the records list shows the keeper of the last group reached.
    EXPECT_EQ(w.cds1.recordCount(), 0);
    ASSERT_EQ(w.cds3.recordCount(), 1);
    EXPECT_TRUE(QStringList({"12", "60", "62"}).contains(w.cds3.asString(QStringLiteral("COD_CNT"))));
}

// Records of another company are never the keeper and are never merged, in either
// program: the group's company-1 records merge among themselves, a name with one
// company-1 record forms no group, and a company-1 record that shares its code with a
// record of another company keeps its references.
TEST_F(AutoPayer, OtherCompaniesTakeNoPart) {
    const struct {
        TFPrin::Mode mode;
        QList<Taxpayer> rows;
        QString generator;
    } cases[] = {
        // By name: company 2's 62 carries the greatest document (it would keep DORA), its 41
        // a "0" (it would join BIA's 40).
        {TFPrin::Mode::ByName,
         {{"60", "5", "DORA"},
          {"61", "0", "DORA"},
          {"62", "9", "DORA", 2},
          {"40", "700", "BIA"},
          {"41", "0", "BIA", 2},
          {"41", "1", "CAIO"}},
         "62"},
        // By document and name: company 2's 59 comes first in code order (it would keep DORA),
        // its 41 shares BIA's document.
        {TFPrin::Mode::ByDocumentAndName,
         {{"60", "5", "DORA"},
          {"61", "5", "DORA"},
          {"59", "5", "DORA", 2},
          {"40", "700", "BIA"},
          {"41", "700", "BIA", 2},
          {"41", "1", "CAIO"}},
         "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode == TFPrin::Mode::ByName ? "by name" : "by document and name");
        exec(QStringLiteral("DELETE FROM GR_CONTRIBUINTES"));
        exec(QStringLiteral("DELETE FROM IP_CAD_IPTU"));
        seed(c.rows);
        // Company 1's properties of 60, 61 and CAIO's 41.
        for (const char* code : {"60", "61", "41"})
            exec(QStringLiteral(
                     "INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, COD_CNT_IPT) VALUES (1, %1, '%1')")
                     .arg(QLatin1String(code)));
        QStringList before =
            column(QStringLiteral("SELECT COD_EMP_CNT || ':' || COD_CNT V FROM GR_CONTRIBUINTES"));
        before.removeOne(QStringLiteral("1:61"));
        before.sort();

        TFPrin w(c.mode);
        w.show();
        EXPECT_EQ(w.cds1.recordCount(), 1);  // DORA; BIA has one company-1 record
        messages.clear();
        w.btnProcessa->click();

        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].second, kFim);
        EXPECT_EQ(loggedStatements(w),
                  taxpayerSeries("60", "61", DeleteHead::NoLeadingBlank) +
                      QStringList{QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO ") + c.generator});
        QStringList after =
            column(QStringLiteral("SELECT COD_EMP_CNT || ':' || COD_CNT V FROM GR_CONTRIBUINTES"));
        after.sort();
        EXPECT_EQ(after, before);
        EXPECT_EQ(column(QStringLiteral(
                      "SELECT COD_IPT || '=' || COD_CNT_IPT V FROM IP_CAD_IPTU ORDER BY COD_IPT")),
                  (QStringList{"41=41", "60=60", "61=60"}));
    }
}
