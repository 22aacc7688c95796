// streetmend's window against a fresh product database: start-up and settings, the
// statement executor, runs on the three tabs, the preparation, the address relation
// rebuild and a failing closing block.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "streets/LookupCombo.h"
#include "streets/StreetMendWindow.h"
#include "tests/support/AdminSql.h"
#include "tests/support/QevIni.h"
#include "tests/support/TestServer.h"

using qev::streets::TFPrin;

namespace {

// Fixture for every test below. Each test gets a database of its own, every message box is
// answered Ok and recorded instead of shown, and the window lives in w so that TearDown can
// destroy it before the admin connection closes. AdminSql supplies exec, execAll, scalar, column
// and generator on that admin connection, which the tests use both to seed data and to read what a
// run left behind.
class StreetWindow : public ::testing::Test, protected qevtest::AdminSql {
protected:
    // The database is made before the handler is set, so nothing of the site's creation is
    // recorded. Every box is answered Ok, so no run waits on a dialog. A test that needs another
    // reaction installs its own handler, and TearDown still restores the one saved here.
    void SetUp() override {
        freshSite();
        previous = qev::setMessageHandler([this](qev::MsgKind kind, const QString& text) {
            messages.append({kind, text});
            // The gauge is read at the moment the box appears, as value times 100 over maximum
            // with integer division: 10 of 10 gives 100 and 3 of 10 gives 30. When no window
            // exists yet, or the bar is hidden, -1 is stored instead. A list such as {100}
            // therefore proves the bar was shown and full when the end box came.
            gaugeAtBox.append(w && w->PB->isVisible() ? w->PB->value() * 100 / w->PB->maximum() : -1);
            return qev::MsgButton::Ok;
        });
    }

    // A fresh database with company 1 and two cities; a test that tries cases on a
    // database each gives each its own suffix.
    void freshSite(const QString& suffix = QString()) {
        // The name joins suite, test and suffix, so freshSite("_2") in test X gives
        // streets_StreetWindow_X_2. Loop cases that pass their own suffix never share a database
        // with each other or with other tests.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The admin connection leaves the previous site's database before the new site is made.
        // attach then points exec and the other helpers at the new one.
        detach();
        site = qevtest::makeQevSite(
            QStringLiteral("streets_%1_%2%3").arg(info->test_suite_name(), info->name(), suffix));
        attach(site.database);
        // Company 1 owns the registers. Its name appears in the window title and its city and
        // state in status panel 0. Its postcode 37200000 is the one the rebuild puts on addresses
        // whose postcode is blank or null.
        exec(
            QStringLiteral("INSERT INTO GR_CAD_EMPRESA (COD_EMP, NOME_EMP, CIDADE_EMP, UF_EMP, CEP_EMP) "
                           "VALUES (1, 'PREFEITURA DE TESTE', 'LAVRAS', 'MG', '37200000')"));
        // City 7 is in MG, the company's state, and city 8 is in RJ. With "all cities" unticked
        // the city list holds only 7; with it ticked it holds both.
        exec(QStringLiteral("INSERT INTO GR_CIDADE VALUES (7, 'LAVRAS', 'MG')"));
        exec(QStringLiteral("INSERT INTO GR_CIDADE VALUES (8, 'NITEROI', 'RJ')"));
    }

    // The window goes first, so it no longer uses the handler or the database. Then the saved
    // handler returns, and only then does the admin connection close.
    void TearDown() override {
        w.reset();
        qev::setMessageHandler(previous);
        con.close();
    }

    // A shown window; its start-up has run.
    TFPrin& open() {
        // Assigning a new window destroys any window the test opened before. At most one TFPrin is
        // alive, and w always points at the one being checked.
        w = std::make_unique<TFPrin>();
        w->show();
        return *w;
    }

    // A shown window whose start-up failed (the server out of reach: one box); the server
    // is back and the box forgotten.
    TFPrin& openAfterAFailedStartUp() {
        // away() makes the server unreachable for the program directory the window reads, so the
        // start-up inside open() fails with its one box. back() restores the server and the box is
        // dropped, so later checks see only the boxes the test itself causes.
        qevtest::ServerOutOfReach outOfReach;
        outOfReach.away(site.programDir);
        TFPrin& f = open();
        EXPECT_EQ(messages.size(), 1);
        outOfReach.back();
        messages.clear();
        return f;
    }

    // Every query in these tests goes through AdminSql::column with the same second argument,
    // "null", and expected lists are written with that in mind.
    QStringList column(const QString& sql) { return AdminSql::column(sql, QStringLiteral("null")); }

    // The log is split on newline only. A blank line shows as an empty string, and the leading " "
    // that starts each block stays an element of its own.
    QStringList logLines() const { return w->Memo->toPlainText().split(QLatin1Char('\n')); }
    // The numbered block headers of the log, in order ("001", "002", ...).
    QStringList blockNumbers() const {
        QStringList out;
        // The pattern is anchored at both ends, so only whole header lines count and a statement
        // that merely quotes a header does not. A header ending "Nº: 017 ================" yields
        // "017". The object is static, so it is compiled once.
        static const QRegularExpression re(
            QStringLiteral("^================ Inicio da Execução Nº: (\\d+) ================$"));
        for (const QString& l : logLines())
            if (const auto m = re.match(l); m.hasMatch()) out << m.captured(1);
        return out;
    }
    // Kinds are dropped; the texts are compared directly or joined into failure output.
    QStringList messageTexts() const {
        QStringList out;
        for (const auto& m : messages) out << m.second;
        return out;
    }
    // The tab moves only when it differs from the one shown, so a test already on its tab keeps
    // the lists it has. Messages and gauge readings are cleared so the run is judged by its own
    // boxes alone. The click is delivered synchronously, so the run and its end box are over when
    // run() returns.
    void run(int tab, bool prepare) {
        if (w->PG->currentIndex() != tab) w->PG->setCurrentIndex(tab);
        w->CheckAjuste->setChecked(prepare);
        messages.clear();
        gaugeAtBox.clear();
        QTest::mouseClick(w->btnProcessa, Qt::LeftButton);
    }
    // Street 40 and district 30 give the closing block maxima to set: GEN_LOGRA goes to 40 and
    // GEN_BAIRROS to 30. Their names are shared by no other seeded entry, so neither forms a
    // group.
    void seedGenericRegisters() {
        // Streets and districts exist, so that the closing block has maxima to set.
        execAll(
            {QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 40, 'RUA ISOLADA', NULL, NULL)"),
             QStringLiteral(
                 "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, 30, 'BAIRRO ISOLADO')")});
    }

    // Two street types named 'AV.' (2 and 6) and two streets named 'AV.' of type 2 (20
    // and 21): one group on the street-type tab and one on the street tab.
    void seedAvenues() {
        // Type 2 is the lower code of the 'AV.' types, so it is the keeper a tab 0 run leaves.
        // Street 20 is the keeper of the street group on tab 1.
        seedGenericRegisters();
        for (const int type : {2, 6})
            exec(QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (%1, 'AV.')")
                     .arg(type));
        for (const int street : {20, 21})
            exec(QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, %1, 'AV.', 2, NULL)").arg(street));
    }

    // Holds the database path and the program directory, which the start-up, rename and
    // out-of-reach helpers use.
    qevtest::QevSite site;
    qev::MessageHandler previous;
    // Each box's kind and text, in the order shown. SetUp's handler appends to it and run() clears
    // it.
    QList<QPair<qev::MsgKind, QString>> messages;
    QList<int> gaugeAtBox;  // the gauge's percentage as each box showed, -1 when hidden
    // The window under test. The loop tests reset it before switching database so it never
    // outlives the database it opened.
    std::unique_ptr<TFPrin> w;
};

// A regular expression for a day/month/year hours:minutes:seconds stamp: two digits each, four for
// the year. It matches the INICIO and FIM lines, whose time is not known in advance.
const QString kStamp = QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d");

}  // namespace

TEST_F(StreetWindow, StartUpListsAndSettingsFile) {
    // Types 4 and 2 share the name 'RUA' and form the only group; 'AV' is alone and lists as no
    // group. The group shows its lowest code, 2, and has both entries as members.
    execAll({QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (4, 'RUA')"),
             QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (2, 'RUA')"),
             QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (3, 'AV')")});
    TFPrin& f = open();
    // The title carries the name of company 1 seeded by freshSite.
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("streetmend - Unificação de Logradouros - versão 1.10. [Registrado para: "
                             "PREFEITURA DE TESTE]"));
    EXPECT_EQ(f.size(), QSize(909, 457));
    EXPECT_EQ(f.statusPanel(0)->text(), QStringLiteral("LAVRAS/MG"));
    // section(..., 0, -2) drops the last path element. For a database at /x/y/db.fdb the panel
    // must end with /x/y/QEVDADOS.FDB.
    EXPECT_TRUE(f.statusPanel(1)->text().endsWith(site.database.section(QLatin1Char('/'), 0, -2) +
                                                  QStringLiteral("/QEVDADOS.FDB")))
        << f.statusPanel(1)->text().toStdString();
    EXPECT_EQ(f.PG->count(), 3);
    EXPECT_EQ(f.PG->currentIndex(), 0);
    // The log panel stays hidden until a run shows it.
    EXPECT_FALSE(f.PMemo->isVisible());
    // The group list and the members of its first group.
    ASSERT_EQ(f.cds1.recordCount(), 1);
    // The group list shows the lowest code of the two 'RUA' types.
    EXPECT_EQ(f.cds1.asString(QStringLiteral("CODIGO")), QStringLiteral("2"));
    EXPECT_EQ(f.cds2.recordCount(), 2);
    // Defaults without a settings file; the city list holds the company's state only.
    EXPECT_TRUE(f.CheckAjuste->isChecked());
    // Without a settings file, the preparation box is ticked and "all cities" is not. So only city
    // 7 of MG is listed, and no city is chosen.
    EXPECT_FALSE(f.CheckTodos->isChecked());
    EXPECT_EQ(f.cdsCid.recordCount(), 1);
    EXPECT_EQ(f.edCodCid->text(), QString());

    // The operator shows every city, picks NITEROI and clears the preparation box.
    f.CheckTodos->setChecked(true);
    // Ticking "all cities" reloads the city list, which now holds both 7 and 8.
    ASSERT_EQ(f.edCodCid->count(), 2);
    const int niteroi = f.edCodCid->findText(QStringLiteral("NITEROI"));
    f.edCodCid->setCurrentIndex(niteroi);
    // setCurrentIndex does not emit activated, which QComboBox emits only on a user's choice. The
    // test emits it so that the window's choice handler runs, moving cdsCid to NITEROI and setting
    // key 8.
    emit f.edCodCid->activated(niteroi);
    EXPECT_EQ(f.edCodCid->keyValue().toString(), QStringLiteral("8"));
    EXPECT_EQ(f.cdsCid.asString(QStringLiteral("NOME_CID")), QStringLiteral("NITEROI"));
    f.CheckAjuste->setChecked(false);
    // "Sair" writes the settings and closes. The window is then destroyed, so the next open()
    // reads the file afresh.
    QTest::mouseClick(f.BtnSair, Qt::LeftButton);
    w.reset();

    qev::IniFile ini(TFPrin::settingsPath());
    // The file holds the three choices: preparation 0, all cities 1, city 8.
    EXPECT_EQ(ini.readString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKAJUSTE"), {}),
              QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKTODAS"), {}),
              QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("STREETMEND"), QStringLiteral("CIDADE"), {}),
              QStringLiteral("8"));

    // Restored at the next start.
    TFPrin& g = open();
    // A new window restores all three choices, showing the city by name.
    EXPECT_FALSE(g.CheckAjuste->isChecked());
    EXPECT_TRUE(g.CheckTodos->isChecked());
    EXPECT_EQ(g.edCodCid->text(), QStringLiteral("NITEROI"));
    w.reset();

    // A saved city outside the listed state shows no city but is kept.
    ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKTODAS"), QStringLiteral("0"));
    // With CHECKTODAS back at 0, only city 7 lists. The saved city 8 is not in the list, so the
    // combo shows no text but keeps 8 as its key.
    TFPrin& h = open();
    EXPECT_EQ(h.cdsCid.recordCount(), 1);
    EXPECT_EQ(h.edCodCid->text(), QString());
    EXPECT_EQ(h.edCodCid->keyValue().toString(), QStringLiteral("8"));
    // None of the three start-ups showed a box.
    EXPECT_TRUE(messages.isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(StreetWindow, ExecutorNumbersBlocksAndCountsFailures) {
    TFPrin& f = open();
    // The block number and error count are namespace variables, not members of the window, so
    // earlier runs would shift them. They are reset by hand so the numbering starts at 001.
    qev::streets::NumExecucao = 0;
    qev::streets::QtdErros = 0;
    // A range of 0 to 10 lets the step count be read directly. Each ExecutaComando call, failing
    // or not, moves the bar by one, so three calls leave 3.
    f.PB->setRange(0, 10);
    f.PB->setValue(0);
    f.ExecutaComando(QStringLiteral("INSERT INTO GR_CIDADE VALUES (9, 'UM', 'MG')"));
    // The table does not exist, so this block fails. The executor counts the failure and goes on,
    // as the third insert (city 10) proves.
    f.ExecutaComando(QStringLiteral("UPDATE NAO_EXISTE SET X = 1"));
    f.ExecutaComando(QStringLiteral("INSERT INTO GR_CIDADE VALUES (10, 'DOIS', 'MG')"));

    // Numbers have three digits with leading zeros and keep rising past a failure: 001, 002, 003.
    EXPECT_EQ(blockNumbers(),
              (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
    EXPECT_EQ(qev::streets::QtdErros, 1);
    EXPECT_EQ(f.statusPanel(2)->text(), QStringLiteral("1 Erro(s)"));
    EXPECT_EQ(f.PB->value(), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT COD_CID V FROM GR_CIDADE WHERE COD_CID > 8 ORDER BY 1")),
              (QStringList{QStringLiteral("9"), QStringLiteral("10")}));

    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{QStringLiteral(" "),
                           QStringLiteral("================ Inicio da Execução Nº: 001 ================"),
                           QStringLiteral("INSERT INTO GR_CIDADE VALUES (9, 'UM', 'MG')"),
                           QStringLiteral("Resultado: Sucesso!! "),
                           QStringLiteral("====================== Fim da Execução =====================")}));
    EXPECT_EQ(lines[7], QStringLiteral("UPDATE NAO_EXISTE SET X = 1"));
    // The error result line goes on with the server's message, which names the table.
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("Resultado: Erro de Execução: ")));
    EXPECT_TRUE(w->Memo->toPlainText().contains(QStringLiteral("NAO_EXISTE"), Qt::CaseInsensitive));
    // Nothing is written after the last block's footer.
    EXPECT_EQ(lines.last(), QStringLiteral("====================== Fim da Execução ====================="));
}

TEST_F(StreetWindow, TipoLograRunRepointsDeletesAndResetsGenerators) {
    // Types 1, 2 and 4, all named 'RUA', form one group kept as 1 with members 2 and 4; 'AV' (3)
    // is alone. The generator is raised to 99 so that the run's reset to the street maximum shows.
    seedGenericRegisters();
    execAll({
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (1, 'RUA')"),
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (2, 'RUA')"),
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (4, 'RUA')"),
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (3, 'AV')"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 5, 'RUA A', 2, NULL)"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_TIP_CNT) VALUES (1, '1', 4)"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_TIP_CNT) VALUES (2, '1', 3)"),
        QStringLiteral(
            "INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, COD_TIPE_IPT, COD_TIP_IPT) VALUES (1, 1, 2, 3)"),
        QStringLiteral("SET GENERATOR GEN_LOGRA TO 99"),
    });
    TFPrin& f = open();
    // Tab 0 (street types), without preparation.
    run(0, false);

    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")});
    EXPECT_EQ(gaugeAtBox, QList<int>{100});
    // Members 2 and 4 are deleted; keeper 1 and the lone 3 stay.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // Street 5 had type 2 and now has 1. Company 1's taxpayer goes from 4 to 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_TPL_LOG V FROM GR_LOGRA WHERE COD_LOG = 5")),
              QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CNT V FROM GR_CONTRIBUINTES ORDER BY COD_EMP_CNT")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));  // company 2 is not touched
    // The IPTU row's first type column goes from 2 to 1. Its second, 3, is no member and stays.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_TIPE_IPT || '/' || COD_TIP_IPT V FROM IP_CAD_IPTU")),
              QStringLiteral("1/3"));
    // GEN_LOGRA is lowered from 99 to the highest street code, 40, and GEN_BAIRROS is set to the
    // highest district code, 30.
    EXPECT_EQ(generator(QStringLiteral("GEN_LOGRA")), QStringLiteral("40"));
    EXPECT_EQ(generator(QStringLiteral("GEN_BAIRROS")), QStringLiteral("30"));

    // Two series numbered from 001; each ends with the delete as block 017.
    QStringList expected;
    // One series per member (2 and 4), each numbered 001 to 017, for 34 headers in all.
    for (int pair = 0; pair < 2; ++pair)
        for (int i = 1; i <= 17; ++i) expected << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(blockNumbers(), expected);
    const QStringList lines = logLines();
    // The second stage opens with " ", its banner, two arrow lines padded with 23 spaces on each
    // side, and a start line with the time stamp.
    EXPECT_EQ(lines[0], QStringLiteral(" "));
    EXPECT_EQ(lines[1], QStringLiteral("==================== 2ª Etapa dos Ajustes =================="));
    EXPECT_EQ(lines[2], QString(23, QLatin1Char(' ')) + QStringLiteral("||          ||") +
                            QString(23, QLatin1Char(' ')));
    EXPECT_EQ(lines[3], QString(23, QLatin1Char(' ')) + QStringLiteral("\\/          \\/") +
                            QString(23, QLatin1Char(' ')));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^=> INICIO --- ") + kStamp + QStringLiteral("$"))
                    .match(lines[4])
                    .hasMatch())
        << lines[4].toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("DELETE FROM CEP_TIPOLOGIA where COD_TIP_CEP = 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DELETE FROM CEP_TIPOLOGIA where COD_TIP_CEP = 4")));
    // Both generator statements sit in one block: the GEN_LOGRA line is followed by an empty line
    // and then by GEN_BAIRROS. mid(gen, 4).mid(1, 2) picks lines gen+1 and gen+2.
    const int gen = lines.indexOf(QStringLiteral("SET GENERATOR GEN_LOGRA TO 40"));
    ASSERT_GT(gen, 0);
    EXPECT_EQ(lines.mid(gen, 4).mid(1, 2),
              (QStringList{QString(), QStringLiteral("SET GENERATOR GEN_BAIRROS TO 30")}));
    // The FIM line with its time stamp is the very last line of the run.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^--- FIM --- ") + kStamp + QStringLiteral("$"))
                    .match(lines.last())
                    .hasMatch());

    // The window is restored: lists reopened (no groups left), member list closed.
    EXPECT_TRUE(f.btnProcessa->isEnabled());
    // After the run the gauge is hidden and the log is shown. The group list is read again and is
    // empty, since every group merged. The member list is closed, since no group is current.
    EXPECT_FALSE(f.PB->isVisible());
    EXPECT_TRUE(f.PMemo->isVisible());
    EXPECT_EQ(f.cds1.recordCount(), 0);
    EXPECT_FALSE(f.cds2.active());
    EXPECT_EQ(f.statusPanel(2)->text(), QStringLiteral("0 Erros"));

    // A second run appends below the first and merges nothing.
    const int before = lines.size();
    // With no groups left, the second run only appends. The first run's lines stay unchanged at
    // the top, and more lines follow them.
    run(0, false);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")});
    EXPECT_GT(logLines().size(), before);
    EXPECT_EQ(logLines().mid(0, before), lines);
}

TEST_F(StreetWindow, LograRunWithPreparation) {
    // Streets 1 and 2 share name, type 3 and title 5, and form one group. Street 7 has no title
    // and is alone. Streets 4 and 6 ('RUA B', no type, no title) form the second group.
    seedGenericRegisters();
    execAll({
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (3, 'RUA')"),
        QStringLiteral("INSERT INTO CEP_TITULACAO (COD_TIT, ABRE_TIT) VALUES (5, 'DR')"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 1, 'RUA A', 3, 5)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 2, 'RUA A', 3, 5)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 7, 'RUA A', 3, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 4, 'RUA B', NULL, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 6, 'RUA B', NULL, NULL)"),
        // Type and title out of step with the street register: the preparation fixes them first.
        QStringLiteral(
            "INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_LOG_CNT, COD_TIP_CNT, COD_TIT_CNT, "
            "COD_CID_CNT) VALUES (1, '1', 2, NULL, 9, '   ')"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_LOG_CNT, COD_CID_CNT) VALUES "
                       "(1, '2', 6, '')"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_LOG_CNT, COD_CID_CNT) VALUES "
                       "(1, '3', 7, '12')"),
        QStringLiteral("INSERT INTO LI_MOBIL (COD_EMP_MBL, COD_MBL, COD_LOGE_MBL) VALUES (1, 1, 2)"),
        QStringLiteral("INSERT INTO IP_SECAO (COD_EMP_SCO, COD_LOG_SCO) VALUES (1, 6)"),
    });
    TFPrin& f = open();
    f.PG->setCurrentIndex(1);
    // Two groups: RUA A with 1 and 2, and RUA B with 4 and 6.
    ASSERT_EQ(f.cds1.recordCount(), 2);
    // Right after the tab change a blank type or title is left out of the member list; after a move it is IS
    // NULL.
    EXPECT_FALSE(f.sql2.commandText.contains(QLatin1String("IS NULL")));
    // RUA B lists last. Moving there rebuilds the member query with IS NULL for its null type and
    // title.
    f.cds1.last();
    EXPECT_EQ(f.cds1.asString(QStringLiteral("NOME")), QStringLiteral("RUA B"));
    EXPECT_TRUE(f.sql2.commandText.endsWith(
        QStringLiteral("WHERE COD_EMP_LOG = 1 AND NOME_LOG = 'RUA B' AND COD_TPL_LOG IS NULL  AND "
                       "COD_TIT_LOG IS NULL  ORDER BY NOME_LOG")));

    // Tab 1 (streets), with preparation ticked.
    run(1, true);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();
    // The preparation box is unticked once the preparation has run.
    EXPECT_FALSE(f.CheckAjuste->isChecked());

    // Members 2 and 6 are gone; 1, 4, the lone 7 and the generic 40 remain.
    EXPECT_EQ(
        column(QStringLiteral("SELECT COD_LOG V FROM GR_LOGRA ORDER BY 1")),
        (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("40")}));
    // Taxpayer 1 was on member 2 with no type, title 9 and a blank city. It is now on street 1,
    // with type 3 and title 5 from that street and a null city. Taxpayer 2 moves from 6 to 4, and
    // its '' city becomes null. Taxpayer 3, on the lone street 7, takes type 3 from it and keeps
    // city 12.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_LOG_CNT || '/' || COALESCE(COD_TIP_CNT, '-') || '/' || "
                                    "COALESCE(COD_TIT_CNT, '-') || '/' || COALESCE(COD_CID_CNT, 'null') V "
                                    "FROM GR_CONTRIBUINTES ORDER BY COD_CNT")),
              (QStringList{QStringLiteral("1/3/5/null"), QStringLiteral("4/-/-/null"),
                           QStringLiteral("7/3/-/12")}));
    // The LI_MOBIL row moves from street 2 to 1 and takes type 3 and title 5.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT COD_LOGE_MBL || '/' || COD_TIPE_MBL || '/' || COD_TITE_MBL V FROM LI_MOBIL")),
              QStringLiteral("1/3/5"));
    // The section row on member 6 is removed, not moved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) V FROM IP_SECAO")), QStringLiteral("0"));

    // Thirteen preparation blocks, then one series per merged street.
    const QStringList lines = logLines();
    // With preparation the log begins directly with the preparation banner, not with a blank line.
    EXPECT_EQ(lines[0], QStringLiteral("==================== Iniciando os Ajustes =================="));
    const int second =
        lines.indexOf(QStringLiteral("==================== 2ª Etapa dos Ajustes =================="));
    ASSERT_GT(second, 0);
    QStringList prep;
    for (int i = 1; i <= 13; ++i) prep << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(blockNumbers().mid(0, 13), prep);
    // 13 preparation blocks, then one 26-block series for each of the two members: 13 + 26 + 26 =
    // 65 headers.
    EXPECT_EQ(blockNumbers().size(), 13 + 26 + 26);
    // All 13 preparation headers come before the second-stage banner.
    EXPECT_EQ(lines.mid(0, second).filter(QStringLiteral("Inicio da Execução")).size(), 13);
    // The delete for member 2 carries its type and title conditions. Member 6 has neither, so its
    // delete keeps only company and code, with a double space where the conditions would go.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("DELETE FROM GR_LOGRA WHERE COD_EMP_LOG = 1  AND COD_LOG = 2 AND "
                                      "COD_TPL_LOG = 3 AND COD_TIT_LOG = 5")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("DELETE FROM GR_LOGRA WHERE COD_EMP_LOG = 1  AND COD_LOG = 6")));
    EXPECT_EQ(f.statusPanel(2)->text(), QStringLiteral("0 Erros"));

    // The box stays clear: the next run does not prepare again.
    w->Memo->clear();
    // The log is cleared first, so the check sees this run alone. run() is not used, so the box
    // stays as the previous run left it.
    messages.clear();
    QTest::mouseClick(f.btnProcessa, Qt::LeftButton);
    EXPECT_FALSE(w->Memo->toPlainText().contains(QStringLiteral("Iniciando os Ajustes")));
}

TEST_F(StreetWindow, BairroRunWithQualityRatings) {
    // Districts 1 and 2, both 'CENTRO', form a group kept as 1; 3 and 5, both 'VILA', a group kept
    // as 3. Rows in other registers that point at members 2 and 5 show where each member's
    // references go.
    execAll({
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 40, 'RUA ISOLADA', NULL, NULL)"),
        QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, 1, 'CENTRO')"),
        QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, 2, 'CENTRO')"),
        QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, 3, 'VILA')"),
        QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, 5, 'VILA')"),
        QStringLiteral("INSERT INTO AG_QUALIDADEBAIRRO VALUES (1, 1, 7)"),
        QStringLiteral("INSERT INTO AG_QUALIDADEBAIRRO VALUES (1, 2, 7)"),
        QStringLiteral("INSERT INTO AG_QUALIDADEBAIRRO VALUES (1, 2, 8)"),
        QStringLiteral("INSERT INTO AG_QUALIDADEBAIRRO VALUES (1, 5, 4)"),
        QStringLiteral("INSERT INTO AG_QUALIDADEBAIRRO VALUES (1, 5, 6)"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_BAI_CNT) VALUES (1, '1', 2)"),
        QStringLiteral("INSERT INTO IP_SERVURBANOS VALUES (1, 9, 5)"),
        QStringLiteral("INSERT INTO AG_CADSS (COD_EMP_CSS, COD_BAI_CSS) VALUES (1, 5)"),
        QStringLiteral("INSERT INTO IP_SECAO (COD_EMP_SCO, COD_BAI_SCO) VALUES (1, 2)"),
        QStringLiteral("INSERT INTO IP_SECAO (COD_EMP_SCO, COD_BAI_SCO) VALUES (1, 1)"),
    });
    TFPrin& f = open();
    // Tab 2 (districts), without preparation.
    run(2, false);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();

    // Members 2 and 5 are gone.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_BAI V FROM GR_BAIRRO ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // The taxpayer on 2 is now on 1. The IP_SERVURBANOS and AG_CADSS rows on 5 are now on 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_BAI_CNT V FROM GR_CONTRIBUINTES")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_BAI_ISU V FROM IP_SERVURBANOS")), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_BAI_CSS V FROM AG_CADSS")), QStringLiteral("3"));
    // The two section rows, one on 2 and one on 1, end as one row on 1.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_BAI_SCO V FROM IP_SECAO")), QStringList{QStringLiteral("1")});
    // Keeper 1 keeps its rating 7 and the member's 7 goes; the member's 8 moves to it.
    // Keeper 3 had none and takes over the member's ratings 4 and 6.
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT COD_BAI_AQB || '/' || COD_AQS_AQB V FROM AG_QUALIDADEBAIRRO ORDER BY 1")),
              (QStringList{QStringLiteral("1/7"), QStringLiteral("1/8"), QStringLiteral("3/4"),
                           QStringLiteral("3/6")}));
    // GEN_BAIRROS goes to 3, the highest district code left. GEN_LOGRA goes to the street 40.
    EXPECT_EQ(generator(QStringLiteral("GEN_BAIRROS")), QStringLiteral("3"));
    EXPECT_EQ(generator(QStringLiteral("GEN_LOGRA")), QStringLiteral("40"));

    const QStringList lines = logLines();
    // Block 015 of member 2's series is the quality step. It reads the keeper's ratings first,
    // then deletes the member's rating the keeper already has (7) and moves the other (8). Each
    // statement is followed by an empty line.
    const int q1 = lines.indexOf(
        QStringLiteral("select * from AG_QUALIDADEBAIRRO where COD_EMP_AQB = 1  and COD_BAI_AQB = 1"));
    ASSERT_GT(q1, 0);
    EXPECT_EQ(lines[q1 - 1], QStringLiteral("================ Inicio da Execução Nº: 015 ================"));
    EXPECT_EQ(
        lines.mid(q1 + 1, 7),
        (QStringList{
            QString(),
            QStringLiteral("delete from AG_QUALIDADEBAIRRO  where COD_EMP_AQB = 1  AND COD_AQS_AQB = 7 AND "
                           "COD_BAI_AQB = 2"),
            QString(),
            QStringLiteral("update AG_QUALIDADEBAIRRO set COD_BAI_AQB = 1 where COD_EMP_AQB = 1  AND "
                           "COD_AQS_AQB = 8 AND COD_BAI_AQB = 2"),
            QString(), QStringLiteral("Resultado: Sucesso!! "),
            QStringLiteral("====================== Fim da Execução =====================")}));
    // Keeper 3 had no ratings, so each of member 5's ratings is moved, 4 among them.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("update AG_QUALIDADEBAIRRO set COD_BAI_AQB = 3 where COD_EMP_AQB = 1  AND "
                       "COD_AQS_AQB = 4 AND COD_BAI_AQB = 5")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "UPDATE IP_SERVURBANOS SET COD_BAI_ISU = 3WHERE COD_EMP_ISU = 1 AND COD_BAI_ISU = 5")));
    // One 25-block series per member, and there are two members.
    EXPECT_EQ(blockNumbers().size(), 2 * 25);
    EXPECT_EQ(f.statusPanel(2)->text(), QStringLiteral("0 Erros"));
}

// A failed statement lets its pair be merged only where no row can point at the member
// through it: the database lacks the statement's own table, or the very column that
// holds the member's code, for the statement itself. The statement is logged and
// counted, the pair is merged and the run ends with the warning. Any other failure (a
// condition's column missing, a trigger of the repointed table naming what is missing)
// undoes the pair, as does the quality step's, which ends the run.
TEST_F(StreetWindow, AFailureLeavesThePairWholeOnlyWhenNoRowCanPointAtTheMember) {
    // Merged: the failure counts once and the pair commits, leaving 51. Undone: the pair is rolled
    // back and logged as such, leaving 51 and 52. RunStopped: the quality step failed and the run
    // ends with an error box.
    enum class Outcome { Merged, Undone, RunStopped };
    // Entry templates whose %1 takes the code. Entries 51 and 52 share name, type and title, so 51
    // is the keeper and 52 the member.
    const char* tipo = "INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (%1, 'RUA')";
    const char* logra = "INSERT INTO GR_LOGRA VALUES (1, %1, 'RUA A', NULL, NULL)";
    const char* bairro = "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, %1, 'CENTRO')";
    // Codes above 50 of each tab's register, indexed by tab, so the generic entries 40 and 30 stay
    // out of the check.
    const char* codes[] = {"SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA WHERE COD_TIP_CEP > 50 ORDER BY 1",
                           "SELECT COD_LOG V FROM GR_LOGRA WHERE COD_LOG > 50 ORDER BY 1",
                           "SELECT COD_BAI V FROM GR_BAIRRO WHERE COD_BAI > 50 ORDER BY 1"};
    const struct {
        int tab;
        const char* change;  // what this database lacks or adds
        const char* entry;   // an entry of the tab's register: %1 its code
        const char* refers;  // the taxpayer's column that holds the member's code
        Outcome outcome;
    } cases[] = {
        {0, "ALTER TABLE ES_ALUNO DROP COD_TIPE_ALU", tipo, "COD_TIP_CNT", Outcome::Merged},
        {1, "DROP TABLE ES_ALUNO", logra, "COD_LOG_CNT", Outcome::Merged},
        {2, "DROP TABLE AG_QUALIDADEBAIRRO", bairro, "COD_BAI_CNT", Outcome::Merged},
        {2, "ALTER TABLE AG_QUALIDADEBAIRRO DROP COD_BAI_AQB", bairro, "COD_BAI_CNT", Outcome::Merged},
        {1, "ALTER TABLE GR_CARTORIOS DROP COD_TITLOG_CAR",
         "INSERT INTO GR_LOGRA VALUES (1, %1, 'RUA A', NULL, 3)", "COD_LOG_CNT", Outcome::Undone},
        {1, "ALTER TABLE AG_LEITURAS DROP COD_EMP_ALT", logra, "COD_LOG_CNT", Outcome::Undone},
        {0,
         "CREATE TRIGGER T_CNT FOR GR_CONTRIBUINTES BEFORE UPDATE AS BEGIN "
         "EXECUTE STATEMENT 'UPDATE NAO_EXISTE SET X = 1'; END",
         tipo, "COD_TIP_CNT", Outcome::Undone},
        {0,
         "CREATE TRIGGER T_CNT FOR GR_CONTRIBUINTES BEFORE UPDATE AS BEGIN "
         "EXECUTE STATEMENT 'UPDATE ES_ALUNO SET COD_TIP_CNT = 1'; END",
         tipo, "COD_TIP_CNT", Outcome::Undone},
        {2, "ALTER TABLE AG_QUALIDADEBAIRRO DROP COD_EMP_AQB", bairro, "COD_BAI_CNT", Outcome::RunStopped},
    };
    // Counts the cases to give each its own database suffix: _1, _2 and so on.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The window is destroyed before freshSite detaches, so it does not outlive its database.
        w.reset();
        freshSite(QStringLiteral("_%1").arg(++n));
        seedGenericRegisters();
        // The case's change comes first, then entries 51 and 52. Then comes one company-1 taxpayer
        // that refers to 52 through the case's column and has title 3, the same title as the
        // entries of the GR_CARTORIOS case.
        execAll({QString::fromLatin1(c.change), QString::fromLatin1(c.entry).arg(51),
                 QString::fromLatin1(c.entry).arg(52),
                 QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, %1, COD_TIT_CNT) "
                                "VALUES (1, '1', 52, 3)")
                     .arg(QLatin1String(c.refers))});
        TFPrin& f = open();
        // Without preparation, so only the tab's series runs.
        run(c.tab, false);

        const bool merged = c.outcome == Outcome::Merged;
        // Every outcome shows exactly one box: the warning, or the error of a stopped run.
        ASSERT_EQ(messages.size(), 1) << w->Memo->toPlainText().toStdString();
        if (c.outcome == Outcome::RunStopped) {
            EXPECT_EQ(messages[0].first, qev::MsgKind::Error);
            EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro no Processamento.\rErro: ")));
            EXPECT_TRUE(messages[0].second.contains(QStringLiteral("COD_EMP_AQB")))
                << messages[0].second.toStdString();
        } else {
            EXPECT_EQ(messages[0], qMakePair(qev::MsgKind::Warning,
                                             QStringLiteral("Houve erros no Processo. Verifique o Log.")));
            EXPECT_EQ(f.statusPanel(2)->text(), QStringLiteral("1 Erro(s)"));
            // Exactly one failed statement is in the log.
            EXPECT_EQ(logLines()
                          .filter(QRegularExpression(QStringLiteral("^Resultado: Erro de Execução: ")))
                          .size(),
                      1);
        }
        // A merge leaves only 51 in the register and the taxpayer on 51. Otherwise both entries
        // stay and the taxpayer still points at 52.
        EXPECT_EQ(column(QString::fromLatin1(codes[c.tab])),
                  merged ? QStringList{"51"} : QStringList({"51", "52"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 V FROM GR_CONTRIBUINTES").arg(QLatin1String(c.refers))),
                  merged ? QStringLiteral("51") : QStringLiteral("52"));
        // The undo line is written only for undone pairs.
        EXPECT_EQ(logLines().filter(QStringLiteral("desfeita")).size(), c.outcome == Outcome::Undone ? 1 : 0);
        // No outcome leaves the window's connection inside a transaction.
        EXPECT_FALSE(w->Conexao.inTransaction());
    }
}

// A pair commits only when its statements left no row holding the member's code in a
// column that its series repoints: a street type in any company's rows, a street or a
// district in company 1's. Otherwise it is undone, counted and logged with the places
// that still hold the code; other companies' rows are never written.
TEST_F(StreetWindow, APairIsUndoneWhileRowsStillHoldTheMember) {
    // Same shape as the previous test, but every statement succeeds. What decides the outcome is
    // whether rows still hold 52 afterwards.
    const char* tipo = "INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (%1, 'RUA')";
    const char* bairro = "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, %1, 'CENTRO')";
    const char* codes[] = {"SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA WHERE COD_TIP_CEP > 50 ORDER BY 1",
                           "SELECT COD_LOG V FROM GR_LOGRA WHERE COD_EMP_LOG = 1 AND COD_LOG > 50 ORDER BY 1",
                           "SELECT COD_BAI V FROM GR_BAIRRO WHERE COD_BAI > 50 ORDER BY 1"};
    // Every undo line of this kind starts with this text; the places and their row counts follow
    // it.
    const QString undone =
        QStringLiteral("=> Unificação do código 52 no código 51 desfeita: o código 52 continua em ");
    const struct {
        int tab;
        const char* entry;    // an entry of the tab's register: %1 its code
        QStringList holders;  // rows that hold the member's code, 52
        const char* holds;    // the holders' values afterwards
        QStringList log;      // the lines after the pair's blocks; none when merged
    } cases[] = {
        // Another company's taxpayer and streets use the member type.
        {0,
         tipo,
         {"INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_TIP_CNT) VALUES (2, '1', 52)",
          "INSERT INTO GR_LOGRA VALUES (2, 7, 'RUA X', 52, NULL)",
          "INSERT INTO GR_LOGRA VALUES (2, 8, 'RUA Y', 52, NULL)",
          "INSERT INTO GR_LOGRA VALUES (1, 9, 'RUA Z', 52, NULL)"},
         "SELECT COD_TIP_CNT V FROM GR_CONTRIBUINTES UNION ALL SELECT COD_TPL_LOG FROM GR_LOGRA WHERE "
         "COD_LOG < 10",
         {undone + "GR_CONTRIBUINTES.COD_TIP_CNT (1 linha), GR_LOGRA.COD_TPL_LOG (2 linhas).",
          "   Os tipos de logradouro servem a todas as empresas; só as linhas da empresa 1 são alteradas."}},
        // A rural address whose type copy was never filled in.
        {1,
         "INSERT INTO GR_LOGRA VALUES (1, %1, 'RUA A', 3, NULL)",
         {"INSERT INTO RR_CAD_RURAL (COD_EMP_RRR, COD_RRR, COD_LOGE_RRR, COD_TIPE_RRR, COD_LOG_RRR) "
          "VALUES (1, 1, 52, NULL, 52)"},
         "SELECT COD_LOGE_RRR || '/' || COD_LOG_RRR V FROM RR_CAD_RURAL",
         {undone + "RR_CAD_RURAL.COD_LOGE_RRR (1 linha).",
          "   \"Ajustar antes de Iniciar\" acerta o tipo e o título dessas linhas pelo seu logradouro."}},
        // A trigger keeps the taxpayer's district: nothing fails, the row still holds it.
        {2,
         bairro,
         {"INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_BAI_CNT) VALUES (1, '1', 52)",
          "CREATE TRIGGER T_CNT FOR GR_CONTRIBUINTES BEFORE UPDATE AS BEGIN NEW.COD_BAI_CNT = "
          "OLD.COD_BAI_CNT; "
          "END"},
         "SELECT COD_BAI_CNT V FROM GR_CONTRIBUINTES",
         {undone + "GR_CONTRIBUINTES.COD_BAI_CNT (1 linha)."}},
        // District 52 of company 2 is another district: its rows are neither written nor in the way.
        {2,
         bairro,
         {"INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_BAI_CNT) VALUES (2, '1', 52)",
          "INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_BAI_CNT) VALUES (1, '1', 52)"},
         "SELECT COD_BAI_CNT V FROM GR_CONTRIBUINTES ORDER BY COD_EMP_CNT",
         {}},
    };
    // Expected holder values joined with '/', indexed by n-1. Case 1: all four rows are still 52,
    // company 1's street 9 included, since the pair was undone. Case 2: both rural columns are 52.
    // Case 3: the trigger kept 52. Case 4, ordered by company: company 1's taxpayer went to 51
    // while company 2's stays 52.
    const char* after[] = {"52/52/52/52", "52/52", "52", "51/52"};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        w.reset();
        freshSite(QStringLiteral("_%1").arg(++n));
        seedGenericRegisters();
        // Entries 51 and 52 form the group. The case's rows go in afterwards so that they can
        // refer to 52.
        execAll({QString::fromLatin1(c.entry).arg(51), QString::fromLatin1(c.entry).arg(52)});
        execAll(c.holders);
        open();
        run(c.tab, false);

        // The case with no expected log lines is the merged one.
        const bool merged = c.log.isEmpty();
        EXPECT_EQ(messageTexts(),
                  QStringList{merged ? QStringLiteral("Fim do Processo.")
                                     : QStringLiteral("Houve erros no Processo. Verifique o Log.")})
            << w->Memo->toPlainText().toStdString();
        // An undone pair counts as one error.
        EXPECT_EQ(w->statusPanel(2)->text(),
                  merged ? QStringLiteral("0 Erros") : QStringLiteral("1 Erro(s)"));
        EXPECT_EQ(column(QString::fromLatin1(codes[c.tab])),
                  merged ? QStringList{"51"} : QStringList({"51", "52"}));
        EXPECT_EQ(column(QString::fromLatin1(c.holds)).join(QLatin1Char('/')), QLatin1String(after[n - 1]));
        const QStringList lines = logLines();
        // The undo line equals the case's first expected log line, or is absent when merged.
        EXPECT_EQ(lines.filter(QStringLiteral("desfeita")), c.log.mid(0, 1));
        // No statement failed in any case. The undo comes from rows that still hold the code, not
        // from an error.
        EXPECT_TRUE(lines.filter(QStringLiteral("Resultado: Erro")).isEmpty());
        if (!merged) {
            // The expected log lines follow the last block's footer directly.
            const int end = lines.lastIndexOf(
                QStringLiteral("====================== Fim da Execução ====================="));
            ASSERT_GT(end, 0);
            EXPECT_EQ(lines.mid(end + 1, c.log.size()), c.log);
        }
        EXPECT_FALSE(w->Conexao.inTransaction());
    }

    // The rural address of the second case: with the box ticked the preparation fills in
    // its type copy from its street, and the pair merges.
    w.reset();
    // The rural case again, on a fresh database, with the preparation ticked.
    freshSite(QStringLiteral("_prepared"));
    seedGenericRegisters();
    execAll({QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 51, 'RUA A', 3, NULL)"),
             QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 52, 'RUA A', 3, NULL)")});
    execAll(cases[1].holders);
    open();
    // The preparation copies type 3 from street 52 into COD_TIPE_RRR, and the merge then moves
    // both street columns to 51.
    run(1, true);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")});
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT COD_LOGE_RRR || '/' || COD_TIPE_RRR || '/' || COD_LOG_RRR V FROM RR_CAD_RURAL")),
              QStringList{QStringLiteral("51/3/51")});
    EXPECT_EQ(column(QString::fromLatin1(codes[1])), QStringList{"51"});
}

TEST_F(StreetWindow, RebuildOfTheAddressRelation) {
    // Every address register gets rows, so the seven rows the rebuild writes show how it treats
    // duplicates, nulls, blank postcodes and other companies.
    seedGenericRegisters();
    execAll({
        QStringLiteral(
            "INSERT INTO GR_CAD_EMPRESA (COD_EMP, NOME_EMP, CEP_EMP) VALUES (2, 'OUTRA', '99999999')"),
        QStringLiteral("INSERT INTO GR_REL_ENDERECOS (COD_EMP_GRE, COD_GRE, SEQ_GRE) VALUES (3, 77, 1)"),
        // Two identical taxpayer addresses collapse; a null street is left out; a blank postcode is replaced.
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CEP_CNT, COD_LOG_CNT, "
                       "COD_BAI_CNT, COD_CID_CNT) "
                       "VALUES (1, '1', '111', 40, 30, '9')"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CEP_CNT, COD_LOG_CNT, "
                       "COD_BAI_CNT, COD_CID_CNT) "
                       "VALUES (1, '2', '111', 40, 30, '9')"),
        QStringLiteral(
            "INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CEP_CNT, COD_LOG_CNT, COD_BAI_CNT) "
            "VALUES (1, '3', '  ', 41, 30)"),
        QStringLiteral(
            "INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CEP_CNT, COD_LOG_CNT, COD_BAI_CNT) "
            "VALUES (1, '4', '222', NULL, 30)"),
        // The same address in the property register is a row of its own; null postcode replaced.
        QStringLiteral("INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, CEP_IPT, COD_LOG_IPT, COD_BAI_IPT) "
                       "VALUES (1, 1, '111', 40, 30)"),
        QStringLiteral("INSERT INTO LI_MOBIL (COD_EMP_MBL, COD_MBL, CEPI_MBL, COD_LOG_MBL, COD_BAI_MBL) "
                       "VALUES (1, 1, NULL, 42, 31)"),
        QStringLiteral("INSERT INTO AG_AGUA (COD_EMP_CAG, COD_CAG, CEP_CAG, COD_LOG_CAG, COD_BAI_CAG) "
                       "VALUES (2, 1, '333', 43, 32)"),
        QStringLiteral("INSERT INTO AG_AGUA (COD_EMP_CAG, COD_CAG, CEP_CAG, COD_LOG_CAG, COD_BAI_CAG) "
                       "VALUES (2, 2, '333', 43, NULL)"),
        QStringLiteral(
            "INSERT INTO RR_CAD_RURAL (COD_EMP_RRR, COD_RRR, CEPE_RRR, COD_LOGE_RRR, COD_BAIE_RRR) "
            "VALUES (1, 1, '444', 44, 33)"),
        QStringLiteral("INSERT INTO GR_OBRAS (COD_EMP_OBR, COD_OBR, CEP_OBR, COD_LOG_OBR, COD_BAI_OBR) "
                       "VALUES (1, 1, '555', 45, 34)"),
    });
    TFPrin& f = open();
    // Before any run the relation table's generator does not exist, and VerGen reports 0; after a
    // run it reports 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) V FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = "
                                    "'GEN_GR_REL_ENDERECOS'")),
              QStringLiteral("0"));
    EXPECT_EQ(f.VerGen(QStringLiteral("GEN_GR_REL_ENDERECOS")), 0);
    // City 7, LAVRAS, is chosen. Rows without a city of their own take it.
    f.edCodCid->setKeyValue(7);
    ASSERT_EQ(f.edCodCid->text(), QStringLiteral("LAVRAS"));

    // Number, company, postcode ('-' for null), street, district, city ('-' for null), sequence
    // and login, joined with '|'.
    const QString rows = QStringLiteral(
        "SELECT COD_GRE || '|' || COD_EMP_GRE || '|' || COALESCE(CEP_GRE, '-') || '|' || COD_LOG_GRE || '|' "
        "|| "
        "COD_BAI_GRE || '|' || COALESCE(COD_CID_GRE, '-') || '|' || SEQ_GRE || '|' || LOGIN_INC_GRE V "
        "FROM GR_REL_ENDERECOS ORDER BY COD_GRE");
    for (int pass = 0; pass < 2; ++pass) {  // the second pass finds the generator in place
        run(0, false);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")}) << pass;
        QStringList got = column(rows);
        // Seven rows: the two identical taxpayer addresses make one, and the taxpayer without a
        // street is left out. The AG_AGUA row without a district is left out too. The earlier row
        // of company 3 is gone.
        ASSERT_EQ(got.size(), 7) << got.join(QLatin1Char(' ')).toStdString();
        QStringList numbers, contents;
        // Numbers are split from contents because which address gets which number is not fixed.
        // The numbers are checked as 1 to 7, and the contents are sorted.
        for (const QString& r : got) {
            numbers << r.section(QLatin1Char('|'), 0, 0);
            contents << r.section(QLatin1Char('|'), 1);
        }
        EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        contents.sort();
        // Taxpayers 1 and 2 keep their own city 9, and the IPTU row at the same address is a row
        // of its own with city 7. Taxpayer 3's blank postcode and LI_MOBIL's null one become
        // 37200000. Taxpayer 3 has no city ('-'). Company 2's AG_AGUA row keeps its postcode 333
        // and takes city 7.
        EXPECT_EQ(contents,
                  (QStringList{"1|111|40|30|7|1|CNV", "1|111|40|30|9|1|CNV", "1|37200000|41|30|-|1|CNV",
                               "1|37200000|42|31|7|1|CNV", "1|444|44|33|7|1|CNV", "1|555|45|34|7|1|CNV",
                               "2|333|43|32|7|1|CNV"}));
        // One past the last number: 7 rows leave the generator at 8 on both passes, since each
        // rebuild numbers from 1.
        EXPECT_EQ(generator(QStringLiteral("GEN_GR_REL_ENDERECOS")), QStringLiteral("8"));
        // Every row of one rebuild carries the same insertion time.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT DTA_INC_GRE) V FROM GR_REL_ENDERECOS")),
                  QStringLiteral("1"));
        // The description is an empty text, not a null.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) V FROM GR_REL_ENDERECOS WHERE DESCRI_GRE = ''")),
                  QStringLiteral("7"));
        EXPECT_EQ(f.VerGen(QStringLiteral("GEN_GR_REL_ENDERECOS")), 1);
    }
    // The statement object still serves: nothing of the rebuild is logged.
    EXPECT_FALSE(w->Memo->toPlainText().contains(QStringLiteral("GR_REL_ENDERECOS")));

    // Without a city the rebuild is skipped.
    exec(QStringLiteral("DELETE FROM GR_REL_ENDERECOS"));
    // With no chosen city the rebuild is skipped, so the emptied table stays empty.
    f.edCodCid->setKeyValue(QVariant());
    run(0, false);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) V FROM GR_REL_ENDERECOS")), QStringLiteral("0"));
}

TEST_F(StreetWindow, FailingClosingBlockRollsBack) {
    // No district exists, so the closing block sets GEN_BAIRROS to 0, and that generator was
    // dropped, so the statement fails. In the same block GEN_LOGRA would go from 99 to 5.
    execAll({QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 5, 'RUA A', NULL, NULL)"),
             QStringLiteral("SET GENERATOR GEN_LOGRA TO 99"), QStringLiteral("DROP GENERATOR GEN_BAIRROS")});
    TFPrin& f = open();
    run(0, false);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, qev::MsgKind::Error);
    const QString text = messages[0].second;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Erro no Processamento.\rErro: "))) << text.toStdString();
    // The error box ends with the failing command and a newline.
    EXPECT_TRUE(text.endsWith(QStringLiteral("Comando: SET GENERATOR GEN_BAIRROS TO 0\n")))
        << text.toStdString();
    EXPECT_EQ(generator(QStringLiteral("GEN_LOGRA")), QStringLiteral("99"));  // rolled back with the block
    EXPECT_FALSE(w->Conexao.inTransaction());
    // The run stops before its FIM line and the window is restored: button enabled, gauge hidden,
    // member list closed.
    EXPECT_FALSE(w->Memo->toPlainText().contains(QStringLiteral("--- FIM --- ")));
    EXPECT_TRUE(f.btnProcessa->isEnabled());
    EXPECT_FALSE(f.PB->isVisible());
    EXPECT_FALSE(f.cds2.active());
}

// A register without entries (a database without districts yet) sets its generator to 0;
// the run ends as any other, with the rebuild of the chosen city.
TEST_F(StreetWindow, AnEmptyRegisterSetsItsGeneratorToZero) {
    // Both cases share one database. Each empties both registers and the relation table, seeds one
    // register, raises both generators to 99 and adds one IPTU address on street 40, district 30.
    const struct {
        const char* seed;  // the other register's only entry
        const char* emptyGenerator;
        const char* otherGenerator;
        const char* otherValue;
    } cases[] = {
        {"INSERT INTO GR_LOGRA VALUES (1, 40, 'RUA ISOLADA', NULL, NULL)", "GEN_BAIRROS", "GEN_LOGRA", "40"},
        {"INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, 30, 'BAIRRO ISOLADO')",
         "GEN_LOGRA", "GEN_BAIRROS", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.emptyGenerator);
        w.reset();
        execAll({QStringLiteral("DELETE FROM GR_LOGRA"), QStringLiteral("DELETE FROM GR_BAIRRO"),
                 QStringLiteral("DELETE FROM GR_REL_ENDERECOS"), QString::fromLatin1(c.seed),
                 QStringLiteral("SET GENERATOR GEN_LOGRA TO 99"),
                 QStringLiteral("SET GENERATOR GEN_BAIRROS TO 99"),
                 QStringLiteral(
                     "INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, CEP_IPT, COD_LOG_IPT, COD_BAI_IPT) "
                     "VALUES (1, 1, '111', 40, 30)")});
        TFPrin& f = open();
        // City 7 is chosen so that the rebuild runs.
        f.edCodCid->setKeyValue(7);
        ASSERT_EQ(f.edCodCid->text(), QStringLiteral("LAVRAS"));
        run(0, false);

        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
            << w->Memo->toPlainText().toStdString();
        // The gauge was full at the end box, as on a run with both registers filled.
        EXPECT_EQ(gaugeAtBox, QList<int>{100});
        // The empty register's generator goes from 99 to 0 through a logged statement. The other
        // goes to its only code, 40 or 30.
        EXPECT_TRUE(logLines().contains(
            QStringLiteral("SET GENERATOR %1 TO 0").arg(QLatin1String(c.emptyGenerator))));
        EXPECT_EQ(generator(QLatin1String(c.emptyGenerator)), QStringLiteral("0"));
        EXPECT_EQ(generator(QLatin1String(c.otherGenerator)), QLatin1String(c.otherValue));
        // The rebuild wrote the IPTU address with city 7.
        EXPECT_EQ(column(QStringLiteral("SELECT COD_LOG_GRE || '/' || COD_CID_GRE V FROM GR_REL_ENDERECOS")),
                  QStringList{QStringLiteral("40/7")});
    }
}

TEST_F(StreetWindow, CtrlASelectsTheWholeLog) {
    TFPrin& f = open();
    // The log panel is shown so that the keys reach a visible editor.
    f.PMemo->show();
    f.Memo->setPlainText(QStringLiteral("um\ndois"));
    // Both Ctrl+A and Ctrl+Shift+A are tried, each starting from the end of the text.
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        f.Memo->moveCursor(QTextCursor::End);
        QTest::keyClick(f.Memo, Qt::Key_A, mods);
        // selectedText gives the line break as a single paragraph-separator character. The whole
        // of "um\ndois" therefore has the same length, 7.
        EXPECT_EQ(f.Memo->textCursor().selectedText().size(), QStringLiteral("um\ndois").size());
    }
}

TEST_F(StreetWindow, AFailedRebuildDoesNotBlockTheNext) {
    // Each seed makes the rebuild fail with a box that says which address and which field;
    // once the data is mended a second run in the same window rebuilds the table.
    const struct {
        const char* seed;
        const char* mend;  // none: the second run prepares the data
        const char* error;
    } cases[] = {
        {"INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CEP_CNT, COD_LOG_CNT, COD_BAI_CNT, "
         "COD_CID_CNT) "
         "VALUES (1, '1', '111', 40, 30, '  ')",
         nullptr,
         "Endereço nº 1 (cadastro CONTRIBUINTES, empresa 1): '  ' não é um valor inteiro válido para o campo "
         "COD_CID_GRE."},
        {"INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CEP_CNT, COD_LOG_CNT, COD_BAI_CNT, "
         "COD_CID_CNT) "
         "VALUES (1, '1', '111', 40, 30, 'X')",
         "UPDATE GR_CONTRIBUINTES SET COD_CID_CNT = '9'",
         "Endereço nº 1 (cadastro CONTRIBUINTES, empresa 1): 'X' não é um valor inteiro válido para o campo "
         "COD_CID_GRE."},
        {"INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, CEP_IPT, COD_LOG_IPT, COD_BAI_IPT) VALUES (NULL, 1, "
         "'111', 40, 30)",
         "UPDATE IP_CAD_IPTU SET COD_EMP_IPT = 1",
         "Endereço nº 1 (cadastro IMOBILIARIO, sem empresa): O campo 'COD_EMP_GRE' precisa de um valor."},
    };
    // The generic registers are seeded once. Each case then empties the taxpayer, IPTU and
    // relation tables and seeds its one address on a new window.
    seedGenericRegisters();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        execAll({QStringLiteral("DELETE FROM GR_CONTRIBUINTES"), QStringLiteral("DELETE FROM IP_CAD_IPTU"),
                 QStringLiteral("DELETE FROM GR_REL_ENDERECOS"), QString::fromUtf8(c.seed)});
        TFPrin& f = open();
        f.edCodCid->setKeyValue(7);
        run(0, false);
        // One box naming the address number, its register and company, the bad value and the
        // field.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro no Processamento.\rErro: ") +
                                                  QString::fromUtf8(c.error)))
            << messages[0].second.toStdString();
        // The failed rebuild leaves the table empty.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) V FROM GR_REL_ENDERECOS")), QStringLiteral("0"));

        // With a mend the data is corrected directly. Without one, the second run uses
        // preparation, which turns the blank city into null as in LograRunWithPreparation.
        if (c.mend) exec(QString::fromUtf8(c.mend));
        // The same window runs again: a failed rebuild must not block the next one.
        run(0, c.mend == nullptr);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")});
        EXPECT_EQ(column(QStringLiteral(
                      "SELECT COD_EMP_GRE || '/' || COD_GRE || '/' || COD_LOG_GRE V FROM GR_REL_ENDERECOS")),
                  QStringList{QStringLiteral("1/1/40")});
        // One row numbered 1, so the generator stands at 2.
        EXPECT_EQ(generator(QStringLiteral("GEN_GR_REL_ENDERECOS")), QStringLiteral("2"));
    }
}

// An address that the server refuses (a constraint or a trigger of the table) stops the
// rebuild: the box names it and the server's reason, the table and its generator are as
// before the run, and the merges of the run stay.
TEST_F(StreetWindow, ARebuildTheServerRefusesInPartIsUndone) {
    // Both cases refuse the IPTU address on street 41. The taxpayer's on street 40 is the other
    // address, so the refused one may be number 1 or 2.
    const struct {
        const char* refusal;
        const char* reason;
    } cases[] = {
        {"ALTER TABLE GR_REL_ENDERECOS ADD CONSTRAINT CK_GRE_LOG CHECK (COD_LOG_GRE <> 41)", "CK_GRE_LOG"},
        {"CREATE TRIGGER T_GRE FOR GR_REL_ENDERECOS BEFORE INSERT AS BEGIN IF (NEW.COD_LOG_GRE = 41) THEN "
         "EXCEPTION E_GRE; END",
         "endereco recusado"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        w.reset();
        freshSite(QStringLiteral("_%1").arg(++n));
        seedAvenues();
        // The table holds row 77 and its generator stands at 78 before the run; both must come
        // back after the refusal.
        execAll({
            QStringLiteral("INSERT INTO GR_REL_ENDERECOS (COD_EMP_GRE, COD_GRE, SEQ_GRE, COD_LOG_GRE) VALUES "
                           "(1, 77, 1, 40)"),
            QStringLiteral("CREATE GENERATOR GEN_GR_REL_ENDERECOS"),
            QStringLiteral("SET GENERATOR GEN_GR_REL_ENDERECOS TO 78"),
            QStringLiteral(
                "INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CEP_CNT, COD_LOG_CNT, COD_BAI_CNT, "
                "COD_CID_CNT) VALUES (1, '1', '111', 40, 30, '7')"),
            QStringLiteral(
                "INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, CEP_IPT, COD_LOG_IPT, COD_BAI_IPT) "
                "VALUES (1, 1, '111', 41, 30)"),
            QStringLiteral("CREATE EXCEPTION E_GRE 'endereco recusado'"),
            QString::fromLatin1(c.refusal),
        });
        TFPrin& f = open();
        f.edCodCid->setKeyValue(7);
        // A tab 0 run: 'AV.' types 2 and 6 merge before the rebuild starts.
        run(0, false);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].first, qev::MsgKind::Error);
        // "Endereço nº [12]" allows either number for the refused address.
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^Erro no Processamento.\rErro: Endereço nº [12] \\(cadastro "
                                              "IMOBILIARIO, empresa 1\\): "))
                .match(messages[0].second)
                .hasMatch())
            << messages[0].second.toStdString();
        EXPECT_TRUE(messages[0].second.contains(QLatin1String(c.reason))) << messages[0].second.toStdString();
        // The old row and the generator are as before, while the merge of the run stays.
        EXPECT_EQ(column(QStringLiteral("SELECT COD_GRE || '/' || COD_LOG_GRE V FROM GR_REL_ENDERECOS")),
                  QStringList{QStringLiteral("77/40")});
        EXPECT_EQ(generator(QStringLiteral("GEN_GR_REL_ENDERECOS")), QStringLiteral("78"));
        EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
                  QStringList{QStringLiteral("2")});  // the merge stays
        EXPECT_FALSE(w->Conexao.inTransaction());
    }
}

TEST_F(StreetWindow, APairWithAFailingStatementIsUndoneWhole) {
    // Two groups: 'RUA' kept as 1 with member 2, and 'AV' kept as 3 with member 4. The trigger
    // raises an exception on every GR_CARTORIOS update, so member 2's series fails there. For
    // member 4 that update matches no row, so the trigger does not fire.
    seedGenericRegisters();
    execAll({
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (1, 'RUA')"),
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (2, 'RUA')"),
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (3, 'AV')"),
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (4, 'AV')"),
        // References to member 2 repointed before the failing statement, at it, and after it.
        QStringLiteral("INSERT INTO GR_OBRAS (COD_EMP_OBR, COD_OBR, COD_TIPLOG_OBR) VALUES (1, 1, 2)"),
        QStringLiteral("INSERT INTO GR_CARTORIOS (COD_EMP_CAR, COD_TIPLOG_CAR) VALUES (1, 2)"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_TIP_CNT) VALUES (1, '1', 2)"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_TIP_CNT) VALUES (1, '2', 4)"),
        QStringLiteral("CREATE EXCEPTION E_CARTORIO 'cartorio bloqueado'"),
        QStringLiteral(
            "CREATE TRIGGER T_CARTORIO FOR GR_CARTORIOS BEFORE UPDATE AS BEGIN EXCEPTION E_CARTORIO; END"),
    });
    TFPrin& f = open();
    run(0, false);

    // One warning for the one undone pair.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Houve erros no Processo. Verifique o Log.")});
    EXPECT_EQ(f.statusPanel(2)->text(), QStringLiteral("1 Erro(s)"));
    // Member 2 and every reference to it are as before; the other group merged.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // GR_OBRAS, repointed before the failure, and taxpayer 1, repointed after it, are both back on
    // 2. Taxpayer 2 moved from 4 to 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_TIPLOG_OBR V FROM GR_OBRAS")), QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_TIPLOG_CAR V FROM GR_CARTORIOS")), QStringLiteral("2"));
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CNT V FROM GR_CONTRIBUINTES ORDER BY COD_CNT")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));

    // One line after the pair's blocks tells the merge was undone.
    const QStringList lines = logLines();
    // The undo line for member 2, naming errors rather than rows that still hold the code.
    const QString undo =
        QStringLiteral("=> Unificação do código 2 no código 1 desfeita: houve erro nos comandos acima.");
    EXPECT_EQ(lines.filter(QStringLiteral("desfeita")), QStringList{undo});
    // The undo line follows the result and footer of the series' last block, the delete of member
    // 2.
    const int del = lines.indexOf(QStringLiteral("DELETE FROM CEP_TIPOLOGIA where COD_TIP_CEP = 2"));
    ASSERT_GT(del, 0);
    EXPECT_EQ(
        lines.mid(del + 1, 3),
        (QStringList{QStringLiteral("Resultado: Sucesso!! "),
                     QStringLiteral("====================== Fim da Execução ====================="), undo}));
    // The update that the trigger refused is logged with an error result.
    const int failed = lines.indexOf(QStringLiteral(
        "UPDATE GR_CARTORIOS SET COD_TIPLOG_CAR = 1 WHERE COD_EMP_CAR = 1 AND COD_TIPLOG_CAR = 2"));
    ASSERT_GT(failed, 0);
    EXPECT_TRUE(lines[failed + 1].startsWith(QStringLiteral("Resultado: Erro de Execução: ")))
        << lines[failed + 1].toStdString();
    EXPECT_FALSE(w->Conexao.inTransaction());
}

TEST_F(StreetWindow, GroupsStayWithinCityAndCompany) {
    execAll({
        // Districts: CENTRO in city 1 is alone in company 1; two in city 2; two without a city.
        // Company 2 uses codes 2 and 9, which company 1 gives to other districts.
        QStringLiteral(
            "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (1, 1, 'CENTRO', 1)"),
        QStringLiteral(
            "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (1, 7, 'CENTRO', 2)"),
        QStringLiteral(
            "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (1, 8, 'CENTRO', 2)"),
        QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (1, 3, "
                       "'CENTRO', NULL)"),
        QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (1, 4, "
                       "'CENTRO', NULL)"),
        QStringLiteral(
            "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (1, 9, 'OUTRO', 1)"),
        QStringLiteral(
            "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (1, 2, 'NORTE', 2)"),
        QStringLiteral(
            "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (2, 9, 'CENTRO', 1)"),
        QStringLiteral(
            "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (2, 2, 'CENTRO', 2)"),
        // Streets: RUA A twice in company 1 and once in company 2 under code 2, company 1's RUA B;
        // RUA C once in each company, company 2's under code 9, company 1's RUA D.
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 5, 'RUA A', NULL, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 6, 'RUA A', NULL, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (2, 2, 'RUA A', NULL, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 2, 'RUA B', NULL, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 3, 'RUA C', NULL, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (2, 9, 'RUA C', NULL, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 9, 'RUA D', NULL, NULL)"),
    });
    // One company-1 taxpayer on each district and on each street.
    const int districts[] = {1, 7, 8, 3, 4, 9, 2};
    // Taxpayer i (1 to 7) sits on districts[i-1] and streets[i-1]: one per company-1 district, and
    // three of them on street 5.
    const int streets[] = {5, 6, 2, 3, 9, 5, 5};
    for (int i = 0; i < 7; ++i)
        exec(QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_BAI_CNT, COD_LOG_CNT) "
                            "VALUES (1, '%1', %2, %3)")
                 .arg(i + 1)
                 .arg(districts[i])
                 .arg(streets[i]));

    TFPrin& f = open();
    // Two district groups: 7 with 8, and 3 with 4; CENTRO in city 1 and the company-2 districts
    // form none.
    f.PG->setCurrentIndex(2);
    EXPECT_EQ(f.cds1.recordCount(), 2);
    run(2, false);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();
    // Members 8 and 4 are gone. Company 2's codes 2 and 9 stay, although company 1 uses the same
    // codes for NORTE and OUTRO.
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT COD_EMP_BAI || '/' || COD_BAI V FROM GR_BAIRRO ORDER BY COD_EMP_BAI, COD_BAI")),
              (QStringList{"1/1", "1/2", "1/3", "1/7", "1/9", "2/2", "2/9"}));
    // The taxpayers on 8 and 4 moved to 7 and 3; the others are unchanged.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_BAI_CNT V FROM GR_CONTRIBUINTES ORDER BY COD_CNT")),
              (QStringList{"1", "7", "7", "3", "3", "9", "2"}));

    f.PG->setCurrentIndex(1);
    // One street group: company 1's RUA A, 5 with 6. RUA C has one entry in each company and forms
    // none.
    EXPECT_EQ(f.cds1.recordCount(), 1);
    run(1, false);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();
    // Street 6 is gone; company 2's 2 and 9 remain.
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT COD_EMP_LOG || '/' || COD_LOG V FROM GR_LOGRA ORDER BY COD_EMP_LOG, COD_LOG")),
              (QStringList{"1/2", "1/3", "1/5", "1/9", "2/2", "2/9"}));
    // Taxpayer 2 moves from 6 to 5.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_LOG_CNT V FROM GR_CONTRIBUINTES ORDER BY COD_CNT")),
              (QStringList{"5", "5", "2", "3", "9", "5", "5"}));
}

// In each register the entries named '' form one group and those without a name
// another: each group lists and merges its own entries only.
TEST_F(StreetWindow, NullAndEmptyNamesAreGroupsOfTheirOwn) {
    const struct {
        int tab;
        const char* insert;     // %1 the code, %2 the name
        const char* reference;  // the taxpayer's column that refers to the entry
        const char* codes;      // the register's codes
    } cases[] = {
        {0, "INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (%1, %2)", "COD_TIP_CNT",
         "SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1"},
        {1, "INSERT INTO GR_LOGRA VALUES (1, %1, %2, NULL, NULL)", "COD_LOG_CNT",
         "SELECT COD_LOG V FROM GR_LOGRA ORDER BY 1"},
        {2, "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, %1, %2)", "COD_BAI_CNT",
         "SELECT COD_BAI V FROM GR_BAIRRO ORDER BY 1"},
    };
    // In each register codes 19 and 20 are named '', and 21 and 22 have a null name; the keepers
    // are 19 and 21.
    for (const auto& c : cases)
        for (const int code : {19, 20, 21, 22})
            exec(QString::fromLatin1(c.insert).arg(code).arg(code < 21 ? QStringLiteral("''")
                                                                       : QStringLiteral("NULL")));
    // One taxpayer per code, which refers to that code in all three columns; arg fills every %1
    // with the same code.
    for (const int code : {19, 20, 21, 22})
        exec(QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_TIP_CNT, COD_LOG_CNT, "
                            "COD_BAI_CNT) VALUES (1, '%1', %1, %1, %1)")
                 .arg(code));

    TFPrin& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Moving to the tab loads its groups, two in each register.
        f.PG->setCurrentIndex(c.tab);
        ASSERT_EQ(f.cds1.recordCount(), 2);
        // cds2 is read after each move of cds1, so it is expected to hold the current group's
        // members. The null group's members are all null, and the '' group's are all not null.
        for (f.cds1.first(); !f.cds1.eof(); f.cds1.next()) {
            // The member list holds the group's two entries, named as the group is.
            const bool nullGroup = f.cds1.isNull(QStringLiteral("NOME"));
            ASSERT_EQ(f.cds2.recordCount(), 2);
            for (f.cds2.first(); !f.cds2.eof(); f.cds2.next())
                EXPECT_EQ(f.cds2.isNull(QStringLiteral("NOME")), nullGroup);
        }
        // The tab is already current, so run() keeps the lists just checked.
        run(c.tab, false);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
            << w->Memo->toPlainText().toStdString();
        // Members 20 and 22 are gone, and their taxpayers are now on 19 and 21.
        EXPECT_EQ(column(QString::fromLatin1(c.codes)), (QStringList{"19", "21"}));
        EXPECT_EQ(column(QStringLiteral("SELECT %1 V FROM GR_CONTRIBUINTES ORDER BY COD_CNT")
                             .arg(QLatin1String(c.reference))),
                  (QStringList{"19", "19", "21", "21"}));
    }
}

TEST_F(StreetWindow, QualityRowsOfMergedDistricts) {
    // Each district name is a group: its keeper (the lowest code), its members and their
    // quality codes ("n" for a row without a code); then the rows left, keeper first.
    const struct {
        // Traced: in PARTE, member 121's 7 is deleted because keeper 120 has it, and 8 moves. In
        // NULOS, the member's null is deleted because the keeper has one, and 5 moves. In DOIS A,
        // 151 moves 8 and 9 first, so 152's 8 is then deleted.
        const char* name;
        QList<QPair<int, QStringList>> districts;
        QStringList left;
    } cases[] = {
        {"SEM", {{110, {}}, {111, {"7", "8", "n"}}}, {"110/7", "110/8", "110/n"}},
        {"PARTE", {{120, {"7"}}, {121, {"7", "8"}}}, {"120/7", "120/8"}},
        {"NULOS", {{130, {"n"}}, {131, {"n", "5"}}}, {"130/5", "130/n"}},
        {"PRIMEIRO NULO", {{140, {"n", "7"}}, {141, {"7", "n", "9"}}}, {"140/7", "140/9", "140/n"}},
        {"DOIS A", {{150, {}}, {151, {"8", "9"}}, {152, {"8"}}}, {"150/8", "150/9"}},
        {"DOIS B", {{160, {}}, {161, {"8"}}, {162, {"8", "9"}}}, {"160/8", "160/9"}},
    };
    // The codes of a case are consecutive and cases sit ten apart, so a BETWEEN from keeper to
    // last member later reads exactly one group.
    seedGenericRegisters();
    for (const auto& c : cases)
        for (const auto& [code, qualities] : c.districts) {
            // Every district takes the case name, so each case is one group kept by its lowest
            // code.
            exec(QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, %1, '%2')")
                     .arg(code)
                     .arg(QString::fromUtf8(c.name)));
            for (const QString& q : qualities)
                exec(QStringLiteral("INSERT INTO AG_QUALIDADEBAIRRO VALUES (1, %1, %2)")
                         .arg(code)
                         .arg(q == QLatin1String("n") ? QStringLiteral("NULL") : q));
        }
    // Another company's row on a member is not company 1's to move.
    exec(QStringLiteral("INSERT INTO AG_QUALIDADEBAIRRO VALUES (2, 111, 7)"));

    open();
    // Tab 2 (districts), without preparation.
    run(2, false);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();
    for (const auto& c : cases) {
        const int keeper = c.districts.first().first;
        const int last = c.districts.last().first;
        EXPECT_EQ(
            column(QStringLiteral(
                       "SELECT COD_BAI_AQB || '/' || COALESCE(COD_AQS_AQB, 'n') V FROM AG_QUALIDADEBAIRRO "
                       "WHERE COD_EMP_AQB = 1 AND COD_BAI_AQB BETWEEN %1 AND %2 ORDER BY 1")
                       .arg(keeper)
                       .arg(last)),
            c.left)
            << c.name;
    }
    // Company 2's row on 111 is untouched, although 111 is a merged member in company 1.
    EXPECT_EQ(
        scalar(QStringLiteral(
            "SELECT COD_BAI_AQB || '/' || COD_AQS_AQB V FROM AG_QUALIDADEBAIRRO WHERE COD_EMP_AQB = 2")),
        QStringLiteral("111/7"));

    // Every statement of the step is logged, a missing code as IS NULL.
    const QStringList lines = logLines();
    // A null quality code is written as IS NULL, both in updates and in deletes.
    for (
        const QString& statement :
        {QStringLiteral("update AG_QUALIDADEBAIRRO set COD_BAI_AQB = 110 where COD_EMP_AQB = 1  AND "
                        "COD_AQS_AQB IS NULL AND "
                        "COD_BAI_AQB = 111"),
         QStringLiteral(
             "update AG_QUALIDADEBAIRRO set COD_BAI_AQB = 110 where COD_EMP_AQB = 1  AND COD_AQS_AQB = 8 AND "
             "COD_BAI_AQB = 111"),
         QStringLiteral("delete from AG_QUALIDADEBAIRRO  where COD_EMP_AQB = 1  AND COD_AQS_AQB IS NULL AND "
                        "COD_BAI_AQB = 141"),
         QStringLiteral("delete from AG_QUALIDADEBAIRRO  where COD_EMP_AQB = 1  AND COD_AQS_AQB = 7 AND "
                        "COD_BAI_AQB = 141"),
         QStringLiteral(
             "update AG_QUALIDADEBAIRRO set COD_BAI_AQB = 140 where COD_EMP_AQB = 1  AND COD_AQS_AQB = 9 AND "
             "COD_BAI_AQB = 141")})
        EXPECT_TRUE(lines.contains(statement)) << statement.toStdString();
    // 16 deletes and updates: SEM 3, PARTE 2, NULOS 2, PRIMEIRO NULO 3, DOIS A 3 and DOIS B 3.
    EXPECT_EQ(
        lines.filter(QRegularExpression(QStringLiteral("^(delete from|update) AG_QUALIDADEBAIRRO"))).size(),
        16);
}

TEST_F(StreetWindow, TheRunKeepsItsRegisterAndItsWindow) {
    // Types 1 and 2 form a group on tab 0, and districts 1 and 2 a group on tab 2. A district
    // merge would show if the tab changed during the run.
    seedGenericRegisters();
    execAll(
        {QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (1, 'RUA')"),
         QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (2, 'RUA')"),
         QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, 1, 'CENTRO')"),
         QStringLiteral("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI) VALUES (1, 2, 'CENTRO')")});
    TFPrin& f = open();
    ASSERT_EQ(f.PG->currentIndex(), 0);
    QList<bool> shownWithTheOutcome;
    // Replaces SetUp's handler for this test to record whether the window was visible when the box
    // came. TearDown still restores the one saved in SetUp.
    qev::setMessageHandler([&](qev::MsgKind kind, const QString& text) {
        messages.append({kind, text});
        shownWithTheOutcome << f.isVisible();
        return qev::MsgButton::Ok;
    });
    // Every input the operator could use: all seven must be disabled during the run and enabled
    // after it.
    QWidget* const inputs[] = {f.PG,      f.CheckAjuste, f.CheckTodos, f.edCodCid,
                               f.BtnSair, f.DBGrid1,     f.DBGrid2};

    // While the run goes, the operator clicks "Bairro" and "Sair", and the window is asked to close.
    bool during = false;
    QList<bool> enabledDuring;
    // A zero timer fires only when the event loop runs, so it lands while the run processes
    // events. The disabled button shows it fired mid-run.
    QTimer::singleShot(0, &f, [&] {
        during = !f.btnProcessa->isEnabled();
        for (QWidget* input : inputs) enabledDuring << input->isEnabled();
        // A click on tab 2, a click on Sair and a close request, all of which the running window
        // must ignore.
        QTest::mouseClick(f.PG, Qt::LeftButton, {}, f.PG->tabRect(2).center());
        QTest::mouseClick(f.BtnSair, Qt::LeftButton);
        f.close();
    });
    run(0, false);

    EXPECT_TRUE(during);
    EXPECT_EQ(enabledDuring, QList<bool>(7, false));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")});
    // The single end box came while the window was still visible.
    EXPECT_EQ(shownWithTheOutcome, QList<bool>{true});
    EXPECT_TRUE(f.isVisible());
    // The tab stayed at 0, the types merged and the districts did not.
    EXPECT_EQ(f.PG->currentIndex(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(column(QStringLiteral("SELECT COD_BAI V FROM GR_BAIRRO WHERE NOME_BAI = 'CENTRO' ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Afterwards the window is the operator's again.
    for (QWidget* input : inputs) EXPECT_TRUE(input->isEnabled()) << input->objectName().toStdString();
    // After the run the same clicks take effect.
    QTest::mouseClick(f.PG, Qt::LeftButton, {}, f.PG->tabRect(2).center());
    EXPECT_EQ(f.PG->currentIndex(), 2);
    QTest::mouseClick(f.BtnSair, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(StreetWindow, SettingsStayWhenStartUpFails) {
    {
        // Scoped so that the IniFile object is gone before the file is read back.
        qev::IniFile ini(TFPrin::settingsPath());
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKAJUSTE"), QStringLiteral("0"));
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKTODAS"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CIDADE"), QStringLiteral("1"));
    }
    QFile settings(TFPrin::settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // The file's bytes before start-up, compared with the file after Sair.
    const QByteArray before = settings.readAll();
    settings.close();

    // The database is not where the configuration says: start-up stops at its first query.
    detach();
    // The database is renamed while the admin connection is detached.
    ASSERT_TRUE(QFile::rename(site.database, site.database + QStringLiteral(".away")));
    TFPrin& f = open();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, qev::MsgKind::Error);
    // Sair after a failed start-up leaves the settings file byte for byte as it was.
    QTest::mouseClick(f.BtnSair, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), before);
}

// After a start-up that failed, the operator's own choices go into the settings file when
// he closes with "Sair"; what he did not choose stays as the file holds it.
TEST_F(StreetWindow, ChoicesAfterAFailedStartUpAreSavedAtSair) {
    {
        // Saved choices: preparation on, all cities off, city 7.
        qev::IniFile ini(TFPrin::settingsPath());
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKAJUSTE"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKTODAS"), QStringLiteral("0"));
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CIDADE"), QStringLiteral("7"));
    }
    TFPrin& f = openAfterAFailedStartUp();
    ASSERT_TRUE(f.CheckAjuste->isChecked());
    // Space on each focused box toggles it: preparation from 1 to 0, all cities from 0 to 1.
    for (QCheckBox* box : {f.CheckAjuste, f.CheckTodos}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    QTest::mouseClick(f.BtnSair, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    // Sair shows no box.
    EXPECT_TRUE(messages.isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    qev::IniFile ini(TFPrin::settingsPath());
    const auto saved = [&](const char* key) {
        return ini.readString(QStringLiteral("STREETMEND"), QLatin1String(key), QStringLiteral("<none>"));
    };
    // Both toggled choices are saved, and the untouched city 7 stays.
    EXPECT_EQ(saved("CHECKAJUSTE"), QStringLiteral("0"));
    EXPECT_EQ(saved("CHECKTODAS"), QStringLiteral("1"));
    EXPECT_EQ(saved("CIDADE"), QStringLiteral("7"));
}

TEST_F(StreetWindow, ErrorCountReadsWhole) {
    TFPrin& f = open();
    QLabel* panel = f.statusPanel(2);
    // Four digits is the widest count checked, and the text must fit the panel's contents
    // rectangle.
    for (const QString& text : {QStringLiteral("1 Erro(s)"), QStringLiteral("1234 Erro(s)")}) {
        panel->setText(text);
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(text), panel->contentsRect().width())
            << text.toStdString();
    }
    // Beside panels 0 and 1, inside the window.
    EXPECT_EQ(f.statusPanel(0)->width(), 200);
    // Panels 0 and 1 have fixed widths of 200 and 600.
    EXPECT_EQ(f.statusPanel(1)->width(), 600);
    // Panel 2's right edge, mapped into window coordinates, lies inside the window.
    EXPECT_LE(panel->mapTo(&f, QPoint(panel->width(), 0)).x(), f.width());
}

// "Processar" with "Ajustar antes de Iniciar" ticked while the server is out of reach
// shows one box, and the city stays chosen: once the server is back the next "Processar"
// reads the lists again, city list included, and the one after it prepares, merges and
// rebuilds the address relation table of that city.
TEST_F(StreetWindow, ServerOutOfReachMeansOneBoxAndTheRebuildStillFollows) {
    seedGenericRegisters();
    // Types 1 and 2 form a group, and one taxpayer address on street 40 gives the rebuild of city
    // 7 something to write.
    execAll({QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (1, 'RUA')"),
             QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (2, 'RUA')"),
             QStringLiteral(
                 "INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CEP_CNT, COD_LOG_CNT, COD_BAI_CNT) "
                 "VALUES (1, '1', '111', 40, 30)")});
    TFPrin& f = open();
    ASSERT_TRUE(f.CheckAjuste->isChecked());
    f.edCodCid->setKeyValue(7);
    ASSERT_EQ(f.edCodCid->text(), QStringLiteral("LAVRAS"));

    qevtest::ServerOutOfReach outOfReach;
    endOtherAttachments();
    // The server is taken away after the window has started, so the run itself meets it.
    outOfReach.away(site.programDir);
    // With preparation ticked.
    run(0, true);
    ASSERT_EQ(messages.size(), 1) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro no Processamento.\rErro: ")));
    // After the box the button is enabled again.
    EXPECT_TRUE(f.btnProcessa->isEnabled());

    outOfReach.back();
    // The first run once the server is back only reads the lists again, so type 2 is still there.
    run(0, true);
    EXPECT_EQ(
        messageTexts(),
        QStringList{QStringLiteral("As listas foram lidas de novo; confira e clique em Processar de novo.")});
    // The city stays chosen through the re-read.
    EXPECT_EQ(f.edCodCid->text(), QStringLiteral("LAVRAS"));
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Now the preparation, merge and rebuild run, leaving type 1 and the address on street 40.
    run(0, true);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(column(QStringLiteral("SELECT COD_LOG_GRE V FROM GR_REL_ENDERECOS")),
              QStringList{QStringLiteral("40")});
}

// The server goes in the middle of a run and refuses the login while it comes back: one
// box, the pair in progress undone, no list left to act on; once the server is back the
// next "Processar" reads the lists and the one after it merges.
TEST_F(StreetWindow, ServerGoneMidRunMeansOneBoxAndTheNextRunsWork) {
    seedGenericRegisters();
    // Two groups: 1 with 2, and 3 with 4.
    execAll({QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (1, 'RUA')"),
             QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (2, 'RUA')"),
             QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (3, 'AV')"),
             QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (4, 'AV')")});
    TFPrin& f = open();
    QString admin, product;
    // Runs at the run's first event pump. It ends the other attachments and writes wrong
    // passwords, so the run's reconnect is refused. setQevIniValue returns the old values, which
    // are kept for restoring.
    QTimer::singleShot(0, &f, [&] {  // at the first statement's pump
        endOtherAttachments();
        admin = qevtest::setQevIniValue(site.programDir, QStringLiteral("ADMIN_PASSWORD"),
                                        QStringLiteral("nao-e"));
        product = qevtest::setQevIniValue(site.programDir, QStringLiteral("PRODUCT_PASSWORD"),
                                          QStringLiteral("nao-e"));
    });
    run(0, false);
    ASSERT_EQ(messages.size(), 1) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro no Processamento.\rErro: ")));
    // The box says the lists could not be read again, and the group list is closed.
    EXPECT_TRUE(messages[0].second.contains(QStringLiteral("Não foi possível ler as listas de novo")));
    EXPECT_FALSE(f.cds1.active());
    // All four types remain: the pair in progress was undone and no other pair ran.
    EXPECT_EQ(
        column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
        (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    // Puts back the passwords saved by the timer.
    qevtest::setQevIniValue(site.programDir, QStringLiteral("ADMIN_PASSWORD"), admin);
    qevtest::setQevIniValue(site.programDir, QStringLiteral("PRODUCT_PASSWORD"), product);
    // This run re-reads the lists, which show two groups again.
    run(0, false);
    EXPECT_EQ(
        messageTexts(),
        QStringList{QStringLiteral("As listas foram lidas de novo; confira e clique em Processar de novo.")});
    EXPECT_EQ(f.cds1.recordCount(), 2);
    // The next run merges, leaving 1 and 3.
    run(0, false);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

// The server cannot be reached when streetmend starts: one box. Once it answers, the
// operator clicks "Logradouro", then "Processar", which reads the lists again (and the
// saved settings with them), then "Processar" again: the tab bar, the lists and the run
// are those of the streets, and the rebuild acts on the city shown.
TEST_F(StreetWindow, AFailedStartUpReadsTheListsOfTheTabOnView) {
    // Besides the avenues, BRASIL streets 5 and 6 of type 6 form a group, while 7, of type 1, is
    // alone. The taxpayer on street 21 with type 2 and the IPTU address on street 20 show what the
    // merge and the rebuild do.
    seedAvenues();
    execAll({
        QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (1, 'RUA')"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 5, 'BRASIL', 6, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 6, 'BRASIL', 6, NULL)"),
        QStringLiteral("INSERT INTO GR_LOGRA VALUES (1, 7, 'BRASIL', 1, NULL)"),
        QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, COD_LOG_CNT, COD_TIP_CNT) "
                       "VALUES (1, '1', 21, 2)"),
        QStringLiteral("INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, CEP_IPT, COD_LOG_IPT, COD_BAI_IPT) "
                       "VALUES (1, 1, '111', 20, 30)"),
    });
    // City 7 is saved, so the re-read sets it.
    qev::IniFile(TFPrin::settingsPath())
        .writeString(QStringLiteral("STREETMEND"), QStringLiteral("CIDADE"), QStringLiteral("7"));
    TFPrin& f = openAfterAFailedStartUp();
    // Clicks the "Logradouro" tab, index 1.
    QTest::mouseClick(f.PG, Qt::LeftButton, {}, f.PG->tabRect(1).center());
    ASSERT_EQ(f.PG->currentIndex(), 1);
    // This first Processar only re-reads the lists and shows no error.
    QTest::mouseClick(f.btnProcessa, Qt::LeftButton);
    for (const auto& m : messages) EXPECT_NE(m.first, qev::MsgKind::Error) << m.second.toStdString();
    EXPECT_EQ(f.PG->currentIndex(), 1);
    ASSERT_TRUE(f.cds1.active());
    // CODTIP appears only in a street list. Its first group is the avenues, with members 20 and
    // 21.
    ASSERT_GE(f.cds1.fieldIndex(QStringLiteral("CODTIP")), 0);
    EXPECT_EQ(f.cds1.asString(QStringLiteral("NOME")), QStringLiteral("AV."));
    ASSERT_TRUE(f.cds2.active());
    QStringList members;
    for (f.cds2.first(); !f.cds2.eof(); f.cds2.next()) members << f.cds2.asString(QStringLiteral("CODIGO"));
    EXPECT_EQ(members, (QStringList{QStringLiteral("20"), QStringLiteral("21")}));
    EXPECT_EQ(f.edCodCid->text(), QStringLiteral("LAVRAS"));

    messages.clear();
    // The second Processar merges the street groups: 21 into 20 and 6 into 5.
    QTest::mouseClick(f.btnProcessa, Qt::LeftButton);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();
    // The street groups were merged; no street type went.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6")}));
    // Streets 5, 7, 20 and the generic 40 are left.
    EXPECT_EQ(
        column(QStringLiteral("SELECT COD_LOG V FROM GR_LOGRA ORDER BY 1")),
        (QStringList{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("20"), QStringLiteral("40")}));
    // No street is left pointing at a type that does not exist.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) V FROM GR_LOGRA L WHERE L.COD_TPL_LOG IS NOT NULL AND NOT "
                              "EXISTS (SELECT 1 FROM CEP_TIPOLOGIA T WHERE T.COD_TIP_CEP = L.COD_TPL_LOG)")),
        QStringLiteral("0"));
    // The taxpayer moves from 21 to 20 and keeps its type 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_LOG_CNT || '/' || COD_TIP_CNT V FROM GR_CONTRIBUINTES")),
              QStringLiteral("20/2"));
    // The rebuild used the city shown, 7.
    EXPECT_EQ(column(QStringLiteral("SELECT COD_LOG_GRE || '/' || COD_CID_GRE V FROM GR_REL_ENDERECOS")),
              QStringList{QStringLiteral("20/7")});
}

// Lists read for one tab while the tab bar shows another (the bar moved without its
// change handler): "Processar" changes nothing, says so in one box and reads the lists
// of the tab on view, which the next "Processar" merges.
// After a start-up that failed, the operator unticks "Ajustar antes de Iniciar", ticks
// "Mostrar todas as Cidades" and chooses a city of another state, with the keys. The
// re-read of the next "Processar" keeps those choices (the settings file says otherwise),
// and the run after it prepares nothing and rebuilds for the city chosen.
TEST_F(StreetWindow, AReReadAfterAFailedStartUpKeepsTheOperatorsChoices) {
    // The avenues plus one IPTU address on street 20.
    seedAvenues();
    exec(
        "INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, CEP_IPT, COD_LOG_IPT, COD_BAI_IPT) "
        "VALUES (1, 1, '111', 20, 30)");
    {
        // The file says preparation on, the company's state only, and city 7.
        qev::IniFile ini(TFPrin::settingsPath());
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKAJUSTE"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CHECKTODAS"), QStringLiteral("0"));
        ini.writeString(QStringLiteral("STREETMEND"), QStringLiteral("CIDADE"), QStringLiteral("7"));
    }
    TFPrin& f = openAfterAFailedStartUp();

    const auto press = [&](QWidget* control, Qt::Key key) {
        control->setFocus();
        QTest::keyClick(control, key);
    };
    ASSERT_TRUE(f.CheckAjuste->isChecked());
    // Space unticks preparation, Space ticks all cities, and End picks the last city, NITEROI, all
    // by keys.
    press(f.CheckAjuste, Qt::Key_Space);
    press(f.CheckTodos, Qt::Key_Space);
    ASSERT_TRUE(f.CheckTodos->isChecked());
    ASSERT_EQ(f.edCodCid->count(), 2);  // every city: LAVRAS, NITEROI
    press(f.edCodCid, Qt::Key_End);
    ASSERT_EQ(f.edCodCid->text(), QStringLiteral("NITEROI"));

    // The re-read keeps the three choices, although the file says 1, 0 and 7.
    QTest::mouseClick(f.btnProcessa, Qt::LeftButton);
    EXPECT_EQ(messageTexts(),
              QStringList{"As listas foram lidas de novo; confira e clique em Processar de novo."});
    EXPECT_FALSE(f.CheckAjuste->isChecked());
    EXPECT_TRUE(f.CheckTodos->isChecked());
    EXPECT_EQ(f.edCodCid->text(), QStringLiteral("NITEROI"));
    EXPECT_EQ(f.edCodCid->keyValue().toString(), QStringLiteral("8"));

    messages.clear();
    // This run prepares nothing and rebuilds for city 8.
    QTest::mouseClick(f.btnProcessa, Qt::LeftButton);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")})
        << w->Memo->toPlainText().toStdString();
    EXPECT_FALSE(w->Memo->toPlainText().contains(QStringLiteral("Iniciando os Ajustes")));
    EXPECT_EQ(column(QStringLiteral("SELECT COD_LOG_GRE || '/' || COD_CID_GRE V FROM GR_REL_ENDERECOS")),
              QStringList{QStringLiteral("20/8")});
}

TEST_F(StreetWindow, ARunOnListsOfAnotherTabRunsNothing) {
    seedAvenues();
    TFPrin& f = open();
    {
        // PG's signals are blocked, so its change handler does not run: tab 1 is shown while the
        // lists loaded are tab 0's.
        const QSignalBlocker quiet(f.PG);
        f.PG->setCurrentIndex(1);
    }
    // Processar finds the lists do not match the tab shown. It shows one warning, writes no log,
    // changes no data and reads the street lists, with CODTIP.
    QTest::mouseClick(f.btnProcessa, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, qev::MsgKind::Warning);
    EXPECT_EQ(
        messages[0].second,
        QStringLiteral("As listas em exibição não eram as da aba \"Logradouro\"; nada foi processado. As "
                       "listas dessa aba foram lidas: confira e clique em Processar de novo."));
    EXPECT_EQ(f.Memo->toPlainText(), QString());
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
              (QStringList{QStringLiteral("2"), QStringLiteral("6")}));
    EXPECT_EQ(column(QStringLiteral("SELECT COD_LOG V FROM GR_LOGRA ORDER BY 1")),
              (QStringList{QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("40")}));
    EXPECT_GE(f.cds1.fieldIndex(QStringLiteral("CODTIP")), 0);

    // The tab is already 1. Street 21 merges into 20, and the types are untouched.
    run(1, false);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Fim do Processo.")});
    EXPECT_EQ(column(QStringLiteral("SELECT COD_TIP_CEP V FROM CEP_TIPOLOGIA ORDER BY 1")),
              (QStringList{QStringLiteral("2"), QStringLiteral("6")}));
    EXPECT_EQ(column(QStringLiteral("SELECT COD_LOG V FROM GR_LOGRA ORDER BY 1")),
              (QStringList{QStringLiteral("20"), QStringLiteral("40")}));
}

// The server shuts down gracefully while the preparation runs: the reconnect before the
// next statement meets its refused logins ("Error occurred during login...") and the run
// ends there with one box, as on any lost connection, instead of counting a failed
// statement and going on with the next.
TEST_F(StreetWindow, ServerShuttingDownDuringThePreparationEndsTheRun) {
    detach();  // the database goes to a server of the test's own, which this test shuts down
    // A server the test starts and later shuts down.
    qevtest::OwnServer server(QStringLiteral("streets_own_server_shutdown"));
    server.start();
    // The admin connection reaches the database through that server. The port written into the
    // program's configuration makes the window use it too.
    con.setParam(QStringLiteral("DataBase"), server.location(site.database));
    qevtest::setQevIniValue(site.programDir, QStringLiteral("PORTACON"), QString::number(server.port()));
    execAll({QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (1, 'RUA')"),
             QStringLiteral("INSERT INTO CEP_TIPOLOGIA (COD_TIP_CEP, ABRE_TIP_CEP) VALUES (2, 'RUA')")});
    TFPrin& f = open();
    // One type group: 1 with 2.
    ASSERT_EQ(f.cds1.recordCount(), 1);
    bool refused = false;
    // At the run's first event pump the shutdown begins. The callback waits until a login is
    // refused, so the run resumes against a server that refuses logins.
    QTimer::singleShot(0, &f, [&] {  // at the first statement's pump
        server.beginShutdown();
        refused = server.awaitRefusedLogin(site.database);
    });
    // With preparation ticked, so the server goes while the preparation runs.
    run(0, true);
    ASSERT_TRUE(refused) << "no login was refused while the server shut down";
    ASSERT_EQ(messages.size(), 1) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro no Processamento.\rErro: ")));
    // The error count stays 0 and no failed statement appears in the log: the lost connection is
    // not counted as a failure of a statement.
    EXPECT_EQ(qev::streets::QtdErros, 0);
    EXPECT_FALSE(w->Memo->toPlainText().contains(QStringLiteral("Resultado: Erro de Execução")))
        << w->Memo->toPlainText().toStdString();
}
