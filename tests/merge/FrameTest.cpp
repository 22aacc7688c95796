// The frame with the values of an interactive merge: the operator picks the principal,
// the run walks the current key's records in one transaction.
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/SqlLiteral.h"
#include "merge/TaxpayerSeries.h"
#include "tests/merge/MergeWindowFixture.h"

using namespace qev::merge;

namespace {

MergeParams interactiveParams() {
    MergeParams p;
    p.label1 = QStringLiteral("Contribuintes Repetidos");
    p.label2 = QStringLiteral("Dados dos Contribuintes Repetidos");
    p.label3 = QStringLiteral("Selecione o Contribuinte Principal");
    p.keyColumns = {{QStringLiteral("NOME"), QStringLiteral("NOME"), 300},
                    {QStringLiteral("COUNT"), QStringLiteral("Nro Vezes"), 59}};
    p.principalColumns = {{QStringLiteral("COD_CNT"), QStringLiteral("Código"), 60},
                          {QStringLiteral("NOME_CNT"), QStringLiteral("Nome"), 200}};
    p.recordsColumns = p.principalColumns;
    p.keyFields = {QStringLiteral("NOME")};
    p.keyList = QStringLiteral(
        "SELECT CNT.NOME_CNT NOME, COUNT(*)\r\nFROM GR_CONTRIBUINTES CNT\r\nWHERE TRIM(CNT.NOME_CNT) <> "
        "''\r\n"
        "GROUP BY CNT.NOME_CNT\r\nHAVING COUNT(*) >= 2");
    p.keyListFields = {{QStringLiteral("NOME"), qev::data::FieldType::String, 150, false},
                       {QStringLiteral("COUNT"), qev::data::FieldType::Integer, 0, true}};
    const auto detail = [](const QStringList& key) {
        return QStringLiteral(
                   "SELECT CNT.COD_CNT, CNT.NOME_CNT FROM GR_CONTRIBUINTES CNT WHERE CNT.NOME_CNT = ") +
               qev::sqlString(key.at(0)) + QStringLiteral(" ORDER BY CNT.COD_CNT ");
    };
    p.principalListForm = p.recordsListForm = QStringLiteral(
        "SELECT CNT.COD_CNT, CNT.NOME_CNT FROM GR_CONTRIBUINTES CNT WHERE CNT.NOME_CNT = :nome");
    p.principalList = detail;
    p.recordsList = detail;
    p.versionText = QStringLiteral(" v9");
    p.countLabelHead = QStringLiteral("Contribuintes Repetidos (");
    p.principal = PrincipalRule::SelectedRow;
    p.walk = Walk::RecordsOfCurrentKey;
    p.transaction = TransactionBoundary::PerRun;
    p.codeField = QLatin1String(kTaxpayerCodeField);
    p.series = [](const QString& n, const QString& o) {
        return taxpayerSeries(n, o, DeleteHead::LeadingBlank);
    };
    p.maxQuery = QLatin1String(kTaxpayerMaxQuery);
    p.generatorHead = QLatin1String(kTaxpayerGeneratorHead);
    return p;
}

}  // namespace

class MergeFrameTest : public MergeWindowFixture {};

TEST_F(MergeFrameTest, OperatorsPrincipalOneTransactionPerRun) {
    seed({{"1", "0", "ANA"}, {"2", "0", "ANA"}, {"3", "0", "ANA"}, {"4", "0", "BIA"}, {"5", "0", "BIA"}});
    exec(QStringLiteral("INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '3')"));
    MergeFrame w(interactiveParams());
    clockOn(w);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PREFEITURA DE TESTE v9"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos (2)"));
    ASSERT_NE(w.DBGrid3, nullptr);
    EXPECT_EQ(w.cds2.recordCount(), 3);

    // The operator picks record 2 as the principal.
    w.DBGrid3->setCurrentIndex(w.DBGrid3->model()->index(1, 0));
    EXPECT_EQ(w.cds2.asString(QStringLiteral("COD_CNT")), QStringLiteral("2"));
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("Fim do Processo."));
    EXPECT_EQ(codes(), (QStringList{"2", "4", "5"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_APG V FROM AG_AGENDAPGTO")), QStringLiteral("2"));
    const QStringList statements = loggedStatements(w);
    EXPECT_EQ(statements, taxpayerSeries("2", "1", DeleteHead::LeadingBlank) +
                              taxpayerSeries("2", "3", DeleteHead::LeadingBlank) +
                              QStringList{QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 5")});
    EXPECT_EQ(w.PB->maximum(), 3);
    EXPECT_EQ(w.PB->value(), 3);
    // The count label shows the keys that remain; the key list is back on its first row.
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos (1)"));
    EXPECT_EQ(w.cds1.recordCount(), 1);
    EXPECT_EQ(w.cds1.asString(QStringLiteral("NOME")), QStringLiteral("BIA"));
}

// An empty register has no highest code: its generator goes to 0, whether the run holds
// one transaction or starts one for the reset.
TEST_F(MergeFrameTest, AnEmptyRegisterSetsTheGeneratorToZero) {
    for (const TransactionBoundary boundary :
         {TransactionBoundary::PerRun, TransactionBoundary::PerMergedRecord}) {
        SCOPED_TRACE(int(boundary));
        messages.clear();
        exec(QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 999"));
        MergeParams p = interactiveParams();
        p.transaction = boundary;
        MergeFrame w(p);
        w.show();
        w.btnProcessa->click();

        EXPECT_EQ(messages, (QList<QPair<qev::MsgKind, QString>>{
                                {qev::MsgKind::Information, QStringLiteral("Fim do Processo.")}}));
        EXPECT_EQ(loggedStatements(w),
                  QStringList{QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 0")});
        EXPECT_EQ(generator(), QStringLiteral("0"));
    }
}

TEST_F(MergeFrameTest, FailureLeavesTheDatabaseAsBeforeTheRun) {
    seed({{"1", "0", "ANA"}, {"2", "0", "ANA"}, {"3", "0", "ANA"}});
    exec(QStringLiteral("INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '2')"));
    exec(QStringLiteral("INSERT INTO LI_MOBIL (COD_EMP_MBL, COD_CNT_MBL) VALUES (1, '3')"));
    exec(QStringLiteral("ALTER TABLE LI_MOBIL ADD CONSTRAINT CK_TESTE CHECK (COD_CNT_MBL <> '1')"));
    exec(QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 999"));
    MergeFrame w(interactiveParams());
    w.show();
    w.btnProcessa->click();  // principal: the first row, record 1

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, qev::MsgKind::Error);
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro na Geração.\rErro: ")));
    EXPECT_EQ(loggedStatements(w).size(), 99 + 43);
    EXPECT_FALSE(w.Memo->toPlainText().contains(QStringLiteral("--- FIM --- ")));
    // Record 2 was merged before the failure, and that is undone too.
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_APG V FROM AG_AGENDAPGTO")), QStringLiteral("2"));
    EXPECT_EQ(generator(), QStringLiteral("999"));
    EXPECT_FALSE(w.Conexao.inTransaction());
    EXPECT_TRUE(w.btnProcessa->isEnabled());
    EXPECT_FALSE(w.PB->isVisible());
    EXPECT_EQ(w.cds3.recordCount(), 3);
}

TEST_F(MergeFrameTest, LostConnectionShowsOneBoxAndTheNextRunConnectsAgain) {
    seed({{"1", "0", "ANA"}, {"2", "0", "ANA"}});
    MergeFrame w(interactiveParams());
    // The server ends the window's attachment once the run's transaction is open: the
    // run stamps its log right after starting it.
    bool cut = false;
    w.setClock([&] {
        if (!cut) {
            cut = true;
            endOtherAttachments();
        }
        return now;
    });
    w.show();
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1) << messages.last().second.toStdString();
    EXPECT_EQ(messages[0].first, qev::MsgKind::Error);
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro na Geração.\rErro: ")));
    EXPECT_EQ(codes(), (QStringList{"1", "2"}));
    EXPECT_TRUE(w.btnProcessa->isEnabled());
    EXPECT_EQ(w.cds3.recordCount(), 2);  // the lists came back on a new connection

    messages.clear();
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("Fim do Processo."));
    EXPECT_EQ(codes(), (QStringList{"1"}));
}

// The server goes away and comes back. A window started while it was away, or one whose
// key list could not reload its details, holds no list that a run would act on: the
// first "Processar" once the server is back reads the lists, merges nothing and says so,
// the next merges. A window left idle while the server restarted simply merges.
TEST_F(MergeFrameTest, OnceTheServerIsBackTheNextProcessarWorks) {
    const QList<QPair<qev::MsgKind, QString>> kListsReadAgain{
        {qev::MsgKind::Information,
         QStringLiteral("As listas foram lidas de novo; confira e clique em Processar de novo.")}};
    seed({{"1", "0", "ANA"},
          {"2", "0", "ANA"},
          {"3", "0", "BIA"},
          {"4", "0", "BIA"},
          {"5", "0", "CAIO"},
          {"6", "0", "CAIO"},
          {"7", "0", "DIVA"},
          {"8", "0", "DIVA"}});
    const auto click = [&](MergeFrame& w) {
        messages.clear();
        w.btnProcessa->click();
    };

    serverAway();
    MergeFrame w(interactiveParams());
    w.show();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(w.cds1.active());
    serverBack();
    click(w);
    EXPECT_EQ(messages, kListsReadAgain);
    EXPECT_EQ(w.cds1.recordCount(), 4);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PREFEITURA DE TESTE v9"));
    EXPECT_EQ(codes().size(), 8);
    click(w);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("Fim do Processo."));
    EXPECT_EQ(codes().size(), 7);

    endOtherAttachments();
    click(w);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("Fim do Processo."));
    EXPECT_EQ(codes().size(), 6);

    serverAway();
    messages.clear();
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(w.cds3.active());
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 0);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos"));  // no count while closed
    serverBack();
    click(w);
    EXPECT_EQ(messages, kListsReadAgain);
    EXPECT_EQ(codes().size(), 6);
    EXPECT_EQ(w.cds3.recordCount(), 2);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos (2)"));
}

// A run that committed is never reported as failed: when the lists cannot be read after
// it, one box says so, no list is left to act on, and the next "Processar" reads them.
TEST_F(MergeFrameTest, ACommittedRunIsNeverReportedAsFailed) {
    seed({{"1", "0", "ANA"}, {"2", "0", "ANA"}, {"3", "0", "BIA"}, {"4", "0", "BIA"}});
    MergeFrame w(interactiveParams());
    w.show();
    qev::setMessageHandler([&](qev::MsgKind kind, const QString& text) {
        messages.append({kind, text});
        if (text == QLatin1String("Fim do Processo.")) serverAway();  // while the box is up
        return qev::MsgButton::Ok;
    });
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].second, QStringLiteral("Fim do Processo."));
    EXPECT_EQ(messages[1].first, qev::MsgKind::Error);
    EXPECT_TRUE(messages[1].second.startsWith(QStringLiteral("Não foi possível ler as listas de novo")))
        << messages[1].second.toStdString();
    EXPECT_EQ(codes(), (QStringList{"1", "3", "4"}));
    EXPECT_FALSE(w.cds1.active() || w.cds2.active() || w.cds3.active());
    EXPECT_TRUE(w.btnProcessa->isEnabled());

    serverBack();
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[2].first, qev::MsgKind::Information);
    EXPECT_EQ(w.cds1.recordCount(), 1);
    EXPECT_EQ(codes(), (QStringList{"1", "3", "4"}));
}

// A run shows that it started before its first statement runs: here that statement waits
// on a row that another user holds, and while it is held the gauge has been painted with
// "Processar" disabled.
TEST_F(MergeFrameTest, ARunShowsThatItStartedWhileItsFirstStatementWaits) {
    seed({{"1", "0", "ANA"}, {"2", "0", "ANA"}});
    exec(QStringLiteral("INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '1')"));
    MergeFrame w(interactiveParams());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.DBGrid3->setCurrentIndex(w.DBGrid3->model()->index(1, 0));  // record 1, the first walked, is merged

    struct PaintWatch : QObject {
        MergeFrame& w;
        std::atomic<bool> paintedRunning{false};
        explicit PaintWatch(MergeFrame& frame) : w(frame) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !w.btnProcessa->isEnabled()) paintedRunning = true;
            return false;
        }
    } watch(w);
    w.PB->installEventFilter(&watch);

    qevtest::AdminSql other;  // another user, holding the row the first statement updates
    other.attach(site.database);
    other.con.startTransaction();
    other.exec("UPDATE AG_AGENDAPGTO SET COD_EMP_APG = 1");
    std::atomic<bool> paintedWhileHeld{false};
    std::thread user([&] {
        for (int i = 0; i < 600 && !watch.paintedRunning; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        paintedWhileHeld = watch.paintedRunning.load();
        other.con.rollback();
    });
    w.btnProcessa->click();
    user.join();
    w.PB->removeEventFilter(&watch);

    EXPECT_TRUE(paintedWhileHeld);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("Fim do Processo."));
    EXPECT_EQ(codes(), QStringList{"2"});
}
