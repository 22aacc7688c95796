// payermerge's window against a fresh database: the merge into the operator's
// principal, the search strip, the focus moves of the search text and the lookup command.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <string>

#include "lookup/RevenueLookupWindow.h"
#include "merge/TaxpayerSeries.h"
#include "merge/payermerge/PayerMergeWindow.h"
#include "tests/merge/MergeWindowFixture.h"
#include "tests/support/ActiveWindow.h"

using qev::MsgKind;
using qev::merge::DeleteHead;
using qev::merge::taxpayerDelete;
using qev::merge::taxpayerSeries;
using qev::payermerge::TFPrin;

namespace {

const QString kFim = QStringLiteral("Fim do Processo.");

// The names the list of repeated names shows, in text order.
QStringList listedNames(const TFPrin& w) {
    QStringList out;
    const int col = w.cds1.fieldIndex(QStringLiteral("NOME"));
    for (int i = 0; i < w.cds1.recordCount(); ++i) out.append(qev::data::textOf(w.cds1.valueAt(i, col)));
    std::sort(out.begin(), out.end());
    return out;
}

// Puts a grid on the row whose field holds value, as the operator's click does.
void pick(QTableView* grid, const qev::data::ClientDataSet& ds, const QString& field, const QString& value) {
    const int col = ds.fieldIndex(field);
    for (int i = 0; i < ds.recordCount(); ++i)
        if (qev::data::textOf(ds.valueAt(i, col)) == value) {
            grid->setCurrentIndex(grid->model()->index(i, 0));
            return;
        }
    ADD_FAILURE() << "no row with " << field.toStdString() << " " << value.toStdString();
}

void pickCode(QTableView* grid, const qev::data::ClientDataSet& ds, const QString& code) {
    pick(grid, ds, QStringLiteral("COD_CNT"), code);
}

// The operator types a search text and leaves the field (press-Enter mode).
void search(TFPrin& w, int metodo, const QString& text) {
    w.comboMetodo->setCurrentIndex(metodo);
    w.Edit1->setText(text);
    w.Edit1Exit();
}

}  // namespace

class PayerMerge : public MergeWindowFixture {};

TEST_F(PayerMerge, WindowAtStart) {
    seed({{"1", "0", "ANA"}, {"2", "0", "ANA"}, {"3", "0", "BIA"}});
    TFPrin w;
    w.show();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("PREFEITURA DE TESTE   .: versão 1.03 :."));
    EXPECT_EQ(w.size(), QSize(791, 606));
    EXPECT_NE(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos (1)"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("Tipo de Pesquisa:"));
    ASSERT_EQ(w.comboMetodo->count(), 3);
    EXPECT_EQ(w.comboMetodo->itemText(0), QStringLiteral("que Começam"));
    EXPECT_EQ(w.comboMetodo->itemText(1), QStringLiteral("que Terminam"));
    EXPECT_EQ(w.comboMetodo->itemText(2), QStringLiteral("que Contenham"));
    EXPECT_EQ(w.comboMetodo->currentIndex(), 2);
    EXPECT_FALSE(w.checkDigitaPesq->isChecked());
    EXPECT_EQ(w.labPesquisa->text(), QStringLiteral("Contribuinte a Pesquisar:(Tecle Enter)"));
    EXPECT_EQ(w.DBGrid3->toolTip(), QStringLiteral("Clique o botão direito do mouse\nsobre o CPF/CNPJ para "
                                                   "consulta \nno site da Receita Federal."));
    ASSERT_EQ(w.pop1->actions().size(), 1);
    EXPECT_EQ(w.VerCPFSiteReceita1->text(), QStringLiteral("Ver CPF Site Receita"));

    // The detail lists of the first name in company 1, the records list with the audit columns.
    const QString select = QStringLiteral(
        "SELECT CNT.COD_CNT, CNT.CNPJ_CNT, CNT.NOME_CNT, CNT.TIPOLOG_CNT, CNT.NOM_LOG_CNT, CNT.NUMERO_CNT, "
        "CNT.NOM_BAI_CNT, CNT.CEP_CNT, CNT.NOM_CID_CNT");
    const QString rest = QStringLiteral(
        " FROM GR_CONTRIBUINTES CNT WHERE CNT.COD_EMP_CNT=1 AND CNT.NOME_CNT = 'ANA' ORDER BY CNT.NOME_CNT ");
    EXPECT_EQ(w.sql2.commandText, select + rest);
    EXPECT_EQ(w.sql3.commandText,
              select +
                  QStringLiteral(", CNT.LOGIN_INC_CNT, CNT.DTA_INC_CNT, CNT.LOGIN_ALT_CNT, CNT.DTA_ALT_CNT") +
                  rest);
    EXPECT_EQ(w.cds2.recordCount(), 2);
    EXPECT_EQ(w.cds3.recordCount(), 2);
    EXPECT_EQ(w.DBGrid2->model()->columnCount(), 13);
    EXPECT_EQ(w.DBGrid2->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("LOGIN_INC_CNT"));
}

TEST_F(PayerMerge, SearchModes) {
    int code = 0;
    for (const char* name : {"ANA SILVA", "SILVA SANTOS", "JOSE SILVA JR", "SILVANA", "D'AVILA",
                             "SÃO JOÃO LTDA", "100% FERRO", "MARIA"})
        for (int twice = 0; twice < 2; ++twice)
            seed({{QString::number(++code), "0", QString::fromUtf8(name)}});
    seed({{"900", "0", "SILVA UNICO"}});
    TFPrin w;
    w.show();
    const QStringList all = listedNames(w);
    ASSERT_EQ(all.size(), 8);

    enum { Comecam = 0, Terminam = 1, Contenham = 2 };
    struct Case {
        int metodo;
        const char* text;
        QStringList kept;
    } cases[] = {
        {Contenham, "silva", {"ANA SILVA", "JOSE SILVA JR", "SILVA SANTOS", "SILVANA"}},
        {Comecam, "SILVA", {"ANA SILVA"}},                         // names that end with the text
        {Terminam, "Silva", {"SILVA SANTOS", "SILVANA"}},          // names that begin with it
        {Contenham, "silva ", {"JOSE SILVA JR", "SILVA SANTOS"}},  // the blank is part of the pattern
        {Terminam, " silva", {}},                                  // so is a leading one
        {Contenham, "d'av", {"D'AVILA"}},
        {Contenham, "são", {"SÃO JOÃO LTDA"}},  // accented letters keep their case; the match ignores it
        {Terminam, "s_lva", {"SILVA SANTOS", "SILVANA"}},
        {Contenham, "0%f", {"100% FERRO"}},
        {Comecam, "ANA", {"SILVANA"}},
        {Contenham, "XYZ", {}},
        {Contenham,
         "  \t ",
         {"100% FERRO", "ANA SILVA", "D'AVILA", "JOSE SILVA JR", "MARIA", "SILVA SANTOS", "SILVANA",
          "SÃO JOÃO LTDA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        search(w, c.metodo, QString::fromUtf8(c.text));
        QStringList kept;
        for (const QString& k : c.kept) kept.append(k);
        EXPECT_EQ(listedNames(w), kept);
        // The detail lists follow the first remaining name; without one they select nothing.
        const QString first = w.cds1.isEmpty() ? QString() : w.cds1.asString(QStringLiteral("NOME"));
        EXPECT_EQ(w.cds3.recordCount(), first.isEmpty() ? 0 : 2);
        EXPECT_TRUE(w.cds2.active());
    }
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos (8)"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PayerMerge, SearchTextKeysAndModes) {
    seed({{"1", "0", "ANA SILVA"},
          {"2", "0", "ANA SILVA"},
          {"3", "0", "BIA"},
          {"4", "0", "BIA"},
          {"5", "0", "SILVANA"},
          {"6", "0", "SILVANA"}});
    TFPrin w;
    clockOn(w);
    ASSERT_TRUE(qevtest::showActive(w));

    // Press-Enter mode: typing filters nothing; Enter leaves the text for "&Sair" and filters.
    w.Edit1->setFocus();
    QTest::keyClicks(w.Edit1, QStringLiteral("silva"));
    EXPECT_EQ(w.cds1.recordCount(), 3);
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.BtnSair);
    EXPECT_EQ(listedNames(w), (QStringList{"ANA SILVA", "SILVANA"}));

    // Down wraps to "&Sair" as well; Up goes to the records list while the log is hidden.
    w.Edit1->setFocus();
    QTest::keyClick(w.Edit1, Qt::Key_Down);
    EXPECT_EQ(w.focusWidget(), w.BtnSair);
    w.Edit1->setFocus();
    QTest::keyClick(w.Edit1, Qt::Key_Up);
    EXPECT_EQ(w.focusWidget(), w.DBGrid2);

    // Live mode: the box only changes the wording; then every change refilters.
    w.checkDigitaPesq->click();
    EXPECT_EQ(w.labPesquisa->text(), QStringLiteral("Contribuinte a Pesquisar:"));
    EXPECT_EQ(listedNames(w), (QStringList{"ANA SILVA", "SILVANA"}));
    w.Edit1->setFocus();
    w.Edit1->end(false);
    QTest::keyClicks(w.Edit1, QStringLiteral("na"));
    EXPECT_EQ(listedNames(w), (QStringList{"SILVANA"}));
    QTest::keyClick(w.Edit1, Qt::Key_Backspace);
    QTest::keyClick(w.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(listedNames(w), (QStringList{"ANA SILVA", "SILVANA"}));
    w.Edit1->clear();
    EXPECT_EQ(w.cds1.recordCount(), 3);
    w.Edit1->setText(QStringLiteral("bi"));
    EXPECT_EQ(listedNames(w), (QStringList{"BIA"}));
    // Neither a new mode nor leaving the text filters in live mode.
    w.comboMetodo->setCurrentIndex(qev::payermerge::QueComecam);
    w.Edit1Exit();
    EXPECT_EQ(listedNames(w), (QStringList{"BIA"}));
    w.comboMetodo->setCurrentIndex(qev::payermerge::QueContenham);
    w.checkDigitaPesq->click();
    EXPECT_EQ(w.labPesquisa->text(), QStringLiteral("Contribuinte a Pesquisar:(Tecle Enter)"));
    w.Edit1->setText(QStringLiteral("xyz"));
    EXPECT_EQ(listedNames(w), (QStringList{"BIA"}));

    // After a run the log is shown, and Up from the search text reaches it.
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    w.Edit1->setFocus();
    QTest::keyClick(w.Edit1, Qt::Key_Up);
    EXPECT_EQ(w.focusWidget(), w.Memo);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos (2)"));
}

// The operator picks a name and its principal, clicks into the search text and then on
// "Processar": leaving the unchanged text keeps the choice, and the run merges that name.
TEST_F(PayerMerge, LeavingTheSearchTextUnchangedKeepsTheOperatorsChoice) {
    seed({{"90", "0", "AAA PRIMEIRO"},
          {"91", "0", "AAA PRIMEIRO"},
          {"1", "0", "JOÃO DA SILVA"},
          {"2", "0", "JOÃO DA SILVA"},
          {"3", "0", "JOÃO DA SILVA"}});
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    pick(w.DBGrid1, w.cds1, QStringLiteral("NOME"), QStringLiteral("JOÃO DA SILVA"));
    pickCode(w.DBGrid3, w.cds2, QStringLiteral("1"));

    w.Edit1->setFocus();
    QTest::mouseClick(w.btnProcessa, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(codes(), (QStringList{"1", "90", "91"}));

    // A changed text still filters when the field is left.
    w.Edit1->setFocus();
    QTest::keyClicks(w.Edit1, QStringLiteral("aaa"));
    w.DBGrid2->setFocus();
    EXPECT_EQ(listedNames(w), QStringList{"AAA PRIMEIRO"});
}

// The operator chooses a name and its third record as the principal, clicks into the
// search text, types another name there without Enter and clicks "Processar". The press
// takes the focus out of the search text, whose search moves the lists to the other
// name: that click merges nothing and says so. The operator sees the new lists, and the
// next click merges the name now on view. Clicks and keys go through the window, as the
// operator's do.
TEST_F(PayerMerge, AClickWhoseFocusChangeMovedTheListsRunsNothing) {
    seed({{"1", "0", "JOÃO DA SILVA"},
          {"2", "0", "JOÃO DA SILVA"},
          {"3", "0", "JOÃO DA SILVA"},
          {"11", "0", "CARLOS ALBERTO"},
          {"13", "0", "CARLOS ALBERTO"},
          {"14", "0", "CARLOS ALBERTO"}});
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    QWindow* window = w.windowHandle();
    pick(w.DBGrid1, w.cds1, QStringLiteral("NOME"), QStringLiteral("JOÃO DA SILVA"));
    pickCode(w.DBGrid3, w.cds2, QStringLiteral("3"));

    qevtest::clickThroughWindow(w.Edit1);
    ASSERT_EQ(w.focusWidget(), w.Edit1);
    for (char c : std::string("carlos")) QTest::keyClick(window, c);
    ASSERT_EQ(w.Edit1->text(), QStringLiteral("carlos"));
    ASSERT_EQ(w.cds1.recordCount(), 2);
    qevtest::clickThroughWindow(w.btnProcessa);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              qMakePair(MsgKind::Information, QStringLiteral("As listas mudaram; confira e clique "
                                                             "em Processar de novo.")));
    EXPECT_EQ(codes(), (QStringList{"1", "11", "13", "14", "2", "3"}));
    EXPECT_TRUE(w.Memo->toPlainText().isEmpty());
    ASSERT_EQ(listedNames(w), QStringList{"CARLOS ALBERTO"});
    const QString principal = w.cds2.asString(QStringLiteral("COD_CNT"));

    messages.clear();
    qevtest::clickThroughWindow(w.btnProcessa);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    QStringList kept{"1", "2", "3", principal};
    kept.sort();
    EXPECT_EQ(codes(), kept);
}

// The server goes while the operator searches: the search's reload of the detail lists
// fails and the lists are closed. Once the server is back, "Processar" reads them again
// with that search in force, as the search text says, and says that it ran nothing.
TEST_F(PayerMerge, ASearchWhoseReloadFailedIsInForceWhenTheListsAreReadAgain) {
    seed({{"1", "0", "ANA"}, {"2", "0", "ANA"}, {"3", "0", "BIA"}, {"4", "0", "BIA"}});
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    serverAway();
    w.Edit1->setFocus();
    w.Edit1->setText(QStringLiteral("bia"));
    w.DBGrid1->setFocus();
    ASSERT_EQ(messages.size(), 1);
    ASSERT_FALSE(w.cds1.active());

    serverBack();
    messages.clear();
    w.btnProcessa->click();
    EXPECT_EQ(
        messages,
        (QList<QPair<MsgKind, QString>>{
            {MsgKind::Information,
             QStringLiteral("As listas foram lidas de novo; confira e clique em Processar de novo.")}}));
    EXPECT_EQ(listedNames(w), QStringList{"BIA"});
    EXPECT_EQ(w.cds3.recordCount(), 2);
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(PayerMerge, RunMergesEveryRecordIntoTheOperatorsPrincipal) {
    seed({{"10", "0", "ANA SILVA"},
          {"11", "0", "ANA SILVA"},
          {"40", "0", "ANA SILVA"},
          {"20", "0", "BIA"},
          {"21", "0", "BIA"},
          {"30", "0", "CIA", 2}});
    exec(QStringLiteral(
        "INSERT INTO AG_AGUA (COD_EMP_CAG, COD_CNT_CAG, COD_CNTC_CAG) VALUES (1, '10', '40')"));
    exec(QStringLiteral(
        "INSERT INTO OU_ITBI (COD_EMP_OIT, COD_CNT_OIT, COD_COMPR_OIT) VALUES (1, '40', '20')"));
    exec(QStringLiteral("UPDATE GR_CAD_EMPRESA SET CODCNTPREF_EMP = '40' WHERE COD_EMP = 1"));
    exec(QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 99"));
    TFPrin w;
    clockOn(w);
    w.show();
    search(w, qev::payermerge::QueContenham, QStringLiteral("ana"));
    ASSERT_EQ(listedNames(w), (QStringList{"ANA SILVA"}));
    pickCode(w.DBGrid3, w.cds2, QStringLiteral("11"));
    const QDateTime start = now;
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], qMakePair(MsgKind::Information, kFim));
    EXPECT_EQ(codes(), (QStringList{"11", "20", "21", "30"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_CAG || '/' || COD_CNTC_CAG V FROM AG_AGUA")),
              QStringLiteral("11/11"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_OIT || '/' || COD_COMPR_OIT V FROM OU_ITBI")),
              QStringLiteral("11/20"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODCNTPREF_EMP V FROM GR_CAD_EMPRESA")), QStringLiteral("11"));
    // The greatest remaining code of any company, below the merged 40.
    EXPECT_EQ(generator(), QStringLiteral("30"));

    // The log: both series (the DELETE with its leading blank), then the generator statement.
    const QStringList lines = logLines(w);
    EXPECT_EQ(lines.first(), QStringLiteral("--- INICIO --- ") + stampOf(start));
    EXPECT_EQ(lines.last(), QStringLiteral("--- FIM --- ") + stampOf(now));
    const QStringList statements = loggedStatements(w);
    ASSERT_EQ(statements.size(), 2 * 99 + 1);
    const QStringList s10 = taxpayerSeries("11", "10", DeleteHead::LeadingBlank);
    const QStringList s40 = taxpayerSeries("11", "40", DeleteHead::LeadingBlank);
    const QStringList first = statements.mid(0, 99), second = statements.mid(99, 99);
    EXPECT_TRUE((first == s10 && second == s40) || (first == s40 && second == s10));
    EXPECT_TRUE(statements.contains(
        QStringLiteral(" DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = '40'")));
    EXPECT_EQ(statements.last(), QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 30"));
    EXPECT_EQ(w.PB->maximum(), 3);
    EXPECT_EQ(w.PB->value(), 3);
    EXPECT_FALSE(w.PB->isVisible());
    EXPECT_TRUE(w.btnProcessa->isEnabled());

    // The filter survives the run: no name matches now, and the detail lists keep the
    // last name's texts, which show what is left of it. The count label counts every
    // name that remains, whatever the filter keeps.
    EXPECT_EQ(w.cds1.recordCount(), 0);
    ASSERT_EQ(w.cds3.recordCount(), 1);
    EXPECT_EQ(w.cds3.asString(QStringLiteral("COD_CNT")), QStringLiteral("11"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos (1)"));
    search(w, qev::payermerge::QueContenham, QString());
    EXPECT_EQ(listedNames(w), (QStringList{"BIA"}));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Contribuintes Repetidos (1)"));
}

// A record of another company is never offered as the principal and never merged, even
// where company 1 has a record of the same code (codes are unique per company only).
TEST_F(PayerMerge, OtherCompaniesRecordsAreNeitherOfferedNorMerged) {
    seed({{"20", "0", "ANA"}, {"22", "0", "ANA"}, {"21", "0", "ANA", 2}, {"21", "0", "ZECA"}});
    exec(QStringLiteral("INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, COD_CNT_IPT) VALUES (1, 1, '21')"));
    exec(QStringLiteral("INSERT INTO IP_CAD_IPTU (COD_EMP_IPT, COD_IPT, COD_CNT_IPT) VALUES (1, 2, '22')"));
    TFPrin w;
    w.show();
    ASSERT_EQ(listedNames(w), QStringList{"ANA"});
    QStringList offered;
    for (int i = 0; i < w.cds2.recordCount(); ++i) offered.append(w.cds2.valueAt(i, 0).toString());
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"20", "22"}));
    EXPECT_EQ(w.cds3.recordCount(), 2);
    pickCode(w.DBGrid3, w.cds2, QStringLiteral("20"));
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(loggedStatements(w),
              taxpayerSeries("20", "22", DeleteHead::LeadingBlank) +
                  QStringList{QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 21")});
    EXPECT_EQ(
        column(QStringLiteral("SELECT COD_EMP_CNT || ':' || COD_CNT V FROM GR_CONTRIBUINTES ORDER BY 1")),
        (QStringList{"1:20", "1:21", "2:21"}));
    EXPECT_EQ(column(QStringLiteral("SELECT COD_CNT_IPT V FROM IP_CAD_IPTU ORDER BY COD_IPT")),
              (QStringList{"21", "20"}));
}

// A search that matches no name leaves the detail lists empty, and a run then merges
// nothing: the records with blank names, which the list of names leaves out, stay.
TEST_F(PayerMerge, SearchWithoutANameMergesNothing) {
    seed({{"15", "0", "ANA"}, {"16", "0", "ANA"}, {"17", "0", "  "}, {"18", "0", "  "}});
    TFPrin w;
    w.show();
    search(w, qev::payermerge::QueContenham, QStringLiteral("xyz"));
    EXPECT_EQ(w.cds1.recordCount(), 0);
    EXPECT_EQ(w.cds2.recordCount(), 0);
    EXPECT_EQ(w.cds3.recordCount(), 0);
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(loggedStatements(w), QStringList{QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 18")});
    EXPECT_EQ(codes(), (QStringList{"15", "16", "17", "18"}));
}

TEST_F(PayerMerge, FailureMidwayLeavesTheDatabaseUnchanged) {
    seed({{"1", "0", "ANA"}, {"2", "0", "ANA"}, {"3", "0", "ANA"}});
    exec(QStringLiteral("INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '2')"));
    exec(QStringLiteral("INSERT INTO LI_MOBIL (COD_EMP_MBL, COD_CNT_MBL) VALUES (1, '3')"));
    exec(QStringLiteral("ALTER TABLE LI_MOBIL ADD CONSTRAINT CK_TESTE CHECK (COD_CNT_MBL <> '1')"));
    exec(QStringLiteral("SET GENERATOR GEN_GR_CONTRIBUINTES TO 999"));
    TFPrin w;
    w.show();
    pickCode(w.DBGrid3, w.cds2, QStringLiteral("1"));
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MsgKind::Error);
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro na Geração.\rErro: ")));
    EXPECT_EQ(loggedStatements(w).last(),
              QStringLiteral(
                  " UPDATE LI_MOBIL SET COD_CNT_MBL = '1' WHERE COD_EMP_MBL = 1  AND COD_CNT_MBL = '3'"));
    EXPECT_FALSE(w.Memo->toPlainText().contains(QStringLiteral("--- FIM --- ")));
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_APG V FROM AG_AGENDAPGTO")), QStringLiteral("2"));
    EXPECT_EQ(generator(), QStringLiteral("999"));
    EXPECT_FALSE(w.Conexao.inTransaction());
    EXPECT_EQ(w.cds3.recordCount(), 3);
}

TEST_F(PayerMerge, NameWithApostropheIsListedAndMerged) {
    seed({{"5", "0", "D'AVILA"}, {"6", "0", "D'AVILA"}, {"7", "0", "ANA"}, {"8", "0", "ANA"}});
    exec(QStringLiteral("INSERT INTO AG_AGENDAPGTO (COD_EMP_APG, COD_CNT_APG) VALUES (1, '6')"));
    TFPrin w;
    w.show();
    search(w, qev::payermerge::QueTerminam, QStringLiteral("d'"));
    ASSERT_EQ(listedNames(w), (QStringList{"D'AVILA"}));
    EXPECT_TRUE(w.sql2.commandText.contains(QStringLiteral("CNT.NOME_CNT = 'D''AVILA' ORDER")));
    ASSERT_EQ(w.cds2.recordCount(), 2);
    ASSERT_EQ(w.cds3.recordCount(), 2);
    pickCode(w.DBGrid3, w.cds2, QStringLiteral("5"));
    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, kFim);
    EXPECT_EQ(codes(), (QStringList{"5", "7", "8"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CNT_APG V FROM AG_AGENDAPGTO")), QStringLiteral("5"));
}

TEST_F(PayerMerge, LookupCommand) {
    seed({{"1", "123.456.789-09", "EMPRESA"},
          {"2", " 12.345.678/0001-90 ", "EMPRESA"},
          {"3", "12345678000190", "EMPRESA"},
          {"4", "1234-5", "EMPRESA"},
          {"5", "   ", "EMPRESA"},
          {"6", std::nullopt, "EMPRESA"}});
    TFPrin w;
    qev::payermerge::FPrin = &w;
    w.show();

    struct Shown {
        QString consulta, valor;
        bool current, owned;
    };
    QList<Shown> shown;
    QPointer<qev::TFConsSite> last;
    w.MostraConsulta = [&](qev::TFConsSite& janela) {
        shown.append({janela.Consulta, janela.vConsValor, qev::payermerge::FConsSite == &janela,
                      janela.parent() == &w});
        last = &janela;
    };
    const struct {
        const char* code;
        std::optional<Shown> expected;
    } cases[] = {
        {"1", Shown{"CPF", "12345678909", true, true}},
        {"2", Shown{"CNPJ", "12345678000190", true, true}},
        {"3", Shown{"CNPJ", "12345678000190", true, true}},
        {"4", Shown{"", "12345", true, true}},
        {"5", std::nullopt},
        {"6", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        shown.clear();
        pickCode(w.DBGrid3, w.cds2, QString::fromLatin1(c.code));
        w.VerCPFSiteReceita1->trigger();
        if (!c.expected) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].consulta, c.expected->consulta);
        EXPECT_EQ(shown[0].valor, c.expected->valor);
        EXPECT_TRUE(shown[0].current);
        EXPECT_TRUE(shown[0].owned);
        EXPECT_TRUE(last.isNull());  // freed when the showing ended
        EXPECT_EQ(qev::payermerge::FConsSite, nullptr);
    }
    EXPECT_TRUE(messages.isEmpty());

    // The main block's lookup window belongs to the main window and is never shown.
    w.params().mainBlock.createAtStart();
    ASSERT_NE(qev::payermerge::FConsSite, nullptr);
    EXPECT_EQ(qev::payermerge::FConsSite->parent(), &w);
    EXPECT_FALSE(qev::payermerge::FConsSite->isVisible());
    qev::payermerge::FPrin = nullptr;
    qev::payermerge::FConsSite = nullptr;  // freed with the main window
}
