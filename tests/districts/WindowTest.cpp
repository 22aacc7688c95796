#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "districts/DataControls.h"
#include "districts/DistrictMendWindow.h"
#include "districts/DistrictStatements.h"
#include "tests/districts/DistrictsFixture.h"
#include "tests/support/ActiveWindow.h"

using qev::MsgKind;
using qev::data::ClientDataSet;
using qev::districts::DataCellDelegate;
using qev::districts::TFConsultas;
using qev::districts::TFPrin;

namespace {

const QString kCaption =
    "districtmend - Correção de Bairros - versão 1.00. [Registrado para: PREFEITURA DE TESTE]";
const QString kCompanyText = "SELECT NOME_EMP FROM GR_CAD_EMPRESA WHERE COD_EMP = 1\n";

// The list as "COD_BAI|BAIRRO_IPT|BAIRRO_NOVO|NOME_CID|UFE_IPT" in its current order.
QStringList listRows(ClientDataSet& ds) {
    QStringList out;
    const int keep = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList cols;
        for (const char* f : {"COD_BAI", "BAIRRO_IPT", "BAIRRO_NOVO", "NOME_CID", "UFE_IPT"})
            cols << ds.asString(QLatin1String(f));
        out << cols.join('|');
    }
    if (keep > 0) ds.setRecNo(keep);
    return out;
}

// Moves the list to the row of that free-text name and city.
void goTo(TFPrin& w, const QString& name, const QString& city) {
    for (w.cds2.first(); !w.cds2.eof(); w.cds2.next())
        if (w.cds2.asString("BAIRRO_IPT") == name && w.cds2.asString("NOME_CID") == city) return;
    FAIL() << "no row " << name.toStdString();
}

// The operator types a code into the code edit and leaves it.
void typeCode(TFPrin& w, const QString& code) {
    w.DBEdit24->selectAll();
    if (code.isEmpty())
        QTest::keyClick(w.DBEdit24, Qt::Key_Backspace);
    else
        QTest::keyClicks(w.DBEdit24, code);
    w.DBEdit24->exitControl();
}

// The operator clicks into the code edit and types a code over what it shows; mouse and
// keys go through the window, as the operator's do.
void typeThroughWindow(TFPrin& w, const QString& code) {
    qevtest::clickThroughWindow(w.DBEdit24);
    ASSERT_EQ(w.focusWidget(), w.DBEdit24);
    QWindow* window = w.windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (QChar ch : code) QTest::keyClick(window, ch.toLatin1());
    ASSERT_EQ(w.DBEdit24->text(), code);
}

// The operator attaches the district of that code to a row and confirms it.
void attachConfirmed(TFPrin& w, const QString& name, const QString& city, const QString& code) {
    goTo(w, name, city);
    typeCode(w, code);
    w.BtnConfirma->click();
}

// The operator finds a district by name in the lookup dialog and confirms it.
std::function<void(TFConsultas&)> choose(const QString& name) {
    return [name](TFConsultas& d) {
        d.setRgItemIndex(1);
        d.msk->setText(name);
        d.BitBtn1->click();
        d.BtnConfirma->click();
    };
}

}  // namespace

class DistrictWindow : public DistrictsFixture {
protected:
    // Free-text names over the five tables: some repeated, some excluded from the list.
    void seedAddresses() {
        address(IPTU, "CENTRO VELHO");
        address(IPTU, "CENTRO VELHO");                   // the same name, city and state: one row
        address(IPTU, "CENTRO VELHO", 2);                // another city: another row
        address(IPTU, "JD AMERICA", 1, "SP", 13);        // has a district code
        address(IPTU, "   ");                            // blank
        address(IPTU, QString());                        // no name
        address(IPTU, "OUTRA EMPRESA", 1, "SP", {}, 2);  // company 2
        address(MOBIL, "CENTRO VELHO");                  // the city's state: same as the IPTU row
        address(MOBIL, "VILA X", 99);                    // a city code that finds no city
        address(AGUA, "BOSQUE");
        address(OBRAS, "PORTO", 2);
        address(RURAL, "SITIO", std::nullopt, "MG");
    }
    const QStringList kList = {
        "-1|BOSQUE||CAMPINAS|SP",
        "-1|CENTRO VELHO||CAMPINAS|SP",
        "-1|CENTRO VELHO||SANTOS|SP",
        "-1|PORTO||SANTOS|SP",
        "-1|SITIO|||MG",
        "-1|VILA X|||",
    };
    // The list sorted by name, as the tests compare it.
    QStringList sortedList(TFPrin& w) {
        w.DBGrid2TitleClick(1);
        return listRows(w.cds2);
    }
};

TEST_F(DistrictWindow, ShowLoadsCaptionAndList) {
    seedAddresses();
    TFPrin w;
    w.show();
    EXPECT_EQ(w.windowTitle(), kCaption);
    EXPECT_EQ(w.size(), QSize(772, 455));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sortedList(w), kList);
    EXPECT_FALSE(w.BtnConfirma->isEnabled());
    EXPECT_FALSE(w.BtnCancela->isEnabled());
    EXPECT_FALSE(w.PB->isVisible());
    EXPECT_EQ(w.Conexao.param("User_Name"), qevtest::adminUser());
    EXPECT_EQ(w.Conexao.param("IsolationLevel"), "ReadCommitted");
    EXPECT_EQ(w.sql2.commandText, qev::districts::workListSql());
    // The strip shows the current row; only the code edit is editable.
    goTo(w, "SITIO", "");
    EXPECT_EQ(w.DBEdit24->text(), "-1");
    EXPECT_EQ(w.DBEdit11->text(), "SITIO");
    EXPECT_EQ(w.DBEdit1->text(), "MG");
    EXPECT_FALSE(w.DBEdit24->isReadOnly());
    for (QLineEdit* e :
         {(QLineEdit*)w.DBEdit11, (QLineEdit*)w.DBEdit2, (QLineEdit*)w.DBEdit44, (QLineEdit*)w.DBEdit1})
        EXPECT_TRUE(e->isReadOnly());
}

TEST_F(DistrictWindow, AttachByCodeOrThroughTheDialog) {
    seedAddresses();
    struct Case {
        QString typed;  // empty: leave the edit as it shows the row (-1)
        std::function<void(TFConsultas&)> operatorInDialog;
        int dialogs;
        QString codBai, bairroNovo;
    };
    const QList<Case> cases = {
        {"12", {}, 0, "12", "CENTRO"},                        // found by code
        {"99", choose("JARDIM"), 1, "13", "JARDIM AMERICA"},  // not found: chosen in the dialog
        {"", choose("VILA"), 1, "14", "VILA NOVA"},           // -1 is looked up too
        {"77", {}, 1, "0", ""},                               // dialog left: the unset values go in
    };
    TFPrin w;
    w.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        w.DBGrid2TitleClick(1);
        goTo(w, "BOSQUE", "CAMPINAS");
        dialogs = 0;
        dialog = c.operatorInDialog;
        if (c.typed.isEmpty())
            w.DBEdit24->exitControl();
        else
            typeCode(w, c.typed);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Edit);
        EXPECT_TRUE(w.BtnConfirma->isEnabled());
        EXPECT_TRUE(w.BtnCancela->isEnabled());
        EXPECT_EQ(w.cds2.asString("COD_BAI"), c.codBai);
        EXPECT_EQ(w.cds2.asString("BAIRRO_NOVO"), c.bairroNovo);
        EXPECT_EQ(w.DBEdit24->text(), c.codBai);
        EXPECT_EQ(w.DBEdit2->text(), c.bairroNovo);
        w.BtnCancela->click();
        EXPECT_EQ(w.cds2.asString("COD_BAI"), "-1");
    }
    // The lookup button: confirmed takes the district; left changes nothing.
    goTo(w, "PORTO", "SANTOS");
    dialog = {};
    w.btnBai1->click();
    EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
    dialog = choose("CENTRAL");
    w.btnBai1->click();
    EXPECT_EQ(w.cds2.asString("COD_BAI"), "20");
    EXPECT_EQ(w.cds2.asString("BAIRRO_NOVO"), "CENTRAL");
    w.BtnConfirma->click();
    EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
    EXPECT_FALSE(w.BtnConfirma->isEnabled());
    EXPECT_FALSE(w.BtnCancela->isEnabled());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DistrictWindow, ConfirmNeedsCodeAndRegisteredName) {
    seedAddresses();
    struct Case {
        QString typed;
        QString name;  // set after the attach; null keeps what the attach left
        QString error;
    };
    const QList<Case> cases = {
        {"77", QString(), "O campo 'BAIRRO_NOVO' precisa de um valor."},  // dialog left: code 0, no name
        {"12", "   ", "O campo 'BAIRRO_NOVO' precisa de um valor."},      // an all-blank name
        {"", QString(), "O campo 'COD_BAI' precisa de um valor."},        // the code erased
    };
    TFPrin w;
    w.show();
    QApplication::setActiveWindow(&w);  // Esc is the window's shortcut
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.clear();
        goTo(w, "BOSQUE", "CAMPINAS");
        typeCode(w, c.typed);
        if (!c.name.isNull()) w.cds2.setValue("BAIRRO_NOVO", c.name);
        w.BtnConfirma->click();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], qMakePair(MsgKind::Error, c.error));
        EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Edit);
        QTest::keyClick(&w, Qt::Key_Escape);  // Esc presses "Ca&ncela"
        EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
        EXPECT_EQ(w.cds2.asString("COD_BAI"), "-1");
    }
}

TEST_F(DistrictWindow, RunWritesEveryAttachedNameIntoTheFiveTables) {
    seedAddresses();
    for (TableIndex t : {IPTU, MOBIL, AGUA, OBRAS, RURAL}) {
        address(t, "CENTRO VELHO");
        address(t, "CENTRO VELHO", 2, "SP", 14);     // another city, a code: untouched
        address(t, "CENTRO VELHO", 1, "SP", {}, 2);  // company 2: untouched
        address(t, "SANT'ANA");
    }
    TFPrin w;
    w.show();
    // Confirmed by code; pending from the dialog; a name with an apostrophe both ways.
    attachConfirmed(w, "CENTRO VELHO", "CAMPINAS", "12");
    goTo(w, "SANT'ANA", "CAMPINAS");
    dialog = choose("D'AV");
    w.btnBai1->click();
    ASSERT_EQ(w.cds2.state(), ClientDataSet::State::Edit);

    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1) << messages.value(0).second.toStdString();
    EXPECT_EQ(messages[0], qMakePair(MsgKind::Information, QStringLiteral("Fim do Processo.")));
    EXPECT_FALSE(w.Conexao.inTransaction());
    // Every company-1 row of the old names in the listed city and state, coded or not;
    // nothing else.
    const QList<QPair<TableIndex, int>> centroVelhoRows = {
        {IPTU, 3}, {MOBIL, 2}, {AGUA, 1}, {OBRAS, 1}, {RURAL, 1}};
    for (const auto& [t, count] : centroVelhoRows) {
        SCOPED_TRACE(addressTables()[t].table.toStdString());
        const QStringList r = addressRows(t);
        EXPECT_EQ(r.count("1|12|CENTRO|DISTRICTMD|dated"), count);
        EXPECT_EQ(r.count("1|30|D'AVILA|DISTRICTMD|dated"), 1);
        EXPECT_EQ(r.filter("DISTRICTMD").size(), count + 1);
        QStringList untouched = {"1|14|CENTRO VELHO|-|no date", "2|-9|CENTRO VELHO|-|no date"};
        if (t == IPTU) untouched.prepend("1|-9|CENTRO VELHO|-|no date");  // SANTOS, no code
        EXPECT_EQ(r.filter("CENTRO VELHO"), untouched);
    }
    // The written name left the list in its city; in SANTOS it stays, as do the others.
    EXPECT_EQ(sortedList(w), QStringList({kList[0], kList[2], kList[3], kList[4], kList[5]}));
    EXPECT_FALSE(w.PB->isVisibleTo(&w));
    EXPECT_TRUE(w.btnProcessa->isEnabled());
    EXPECT_TRUE(w.BtnSair->isEnabled());
    EXPECT_TRUE(w.Panel2->isEnabled());
}

// One name in several cities and states, each list row given its own district: a row's
// district goes into the address rows of its name in its city (the city that their code
// leads to, or none) and its state (LI_MOBIL's from its city), and nowhere else; without
// a city, a null state and an empty one are two rows. A third city's rows, already coded,
// keep their code; unattached variants stay uncoded.
TEST_F(DistrictWindow, EachRowWritesOnlyTheAddressesOfItsCityAndState) {
    exec("INSERT INTO GR_CIDADE (COD_CID, NOME_CID, UF_CID) VALUES (3, 'LAVRAS', 'MG')");
    exec("INSERT INTO GR_CIDADE (COD_CID, NOME_CID, UF_CID) VALUES (4, 'CAMPINAS', 'GO')");
    exec("INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI) VALUES (1, 50, 'CENTRO', 3)");
    for (TableIndex t : {IPTU, MOBIL, AGUA, OBRAS, RURAL}) {
        address(t, "CENTRO", 1, "SP");
        address(t, "CENTRO", 3, "MG");
        address(t, "CENTRO", 2, "SP", 20);              // a third city's, coded: never listed
        address(t, "CENTRO", std::nullopt, QString());  // no city, no state
        address(t, "CENTRO", 99, "");                   // a code that leads to no city, empty state
        address(t, "CENTRO", 4, "GO");                  // CAMPINAS of another state
        if (t != MOBIL) {
            address(t, "CENTRO", 1, "MG");             // CAMPINAS, another state written
            address(t, "CENTRO", std::nullopt, "RJ");  // no city, a state
        }
    }
    TFPrin w;
    w.show();
    // A null state is written "<null>".
    const auto attachTo = [&](const QString& city, const QString& state, const QString& code) {
        for (w.cds2.first(); !w.cds2.eof(); w.cds2.next())
            if (w.cds2.asString("NOME_CID") == city &&
                (w.cds2.isNull("UFE_IPT") ? "<null>" : w.cds2.asString("UFE_IPT")) == state)
                break;
        ASSERT_FALSE(w.cds2.eof()) << city.toStdString() << "/" << state.toStdString();
        typeCode(w, code);
        w.BtnConfirma->click();
    };
    attachTo("CAMPINAS", "SP", "12");
    attachTo("LAVRAS", "MG", "50");
    attachTo("", "<null>", "14");
    attachTo("", "", "13");

    w.btnProcessa->click();

    ASSERT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
    for (TableIndex t : {IPTU, MOBIL, AGUA, OBRAS, RURAL}) {
        const AddressTable& a = addressTables()[t];
        SCOPED_TRACE(a.table.toStdString());
        const QString state = a.state.isEmpty() ? "'-'" : "COALESCE(" + a.state + ", '<null>')";
        const QStringList got =
            rows(QStringLiteral("SELECT COALESCE(%1, -9) A, %2 B, COALESCE(%3, -9) C, %4 D "
                                "FROM %5 ORDER BY 1, 2, 3")
                     .arg(a.city, state, a.district, a.name, a.table));
        const QStringList expected =
            t == MOBIL ? QStringList{"-9|-|14|VILA NOVA", "1|-|12|CENTRO", "2|-|20|CENTRO",
                                     "3|-|50|CENTRO",     "4|-|-9|CENTRO", "99|-|14|VILA NOVA"}
                       : QStringList{"-9|<null>|14|VILA NOVA", "-9|RJ|-9|CENTRO",      "1|MG|-9|CENTRO",
                                     "1|SP|12|CENTRO",         "2|SP|20|CENTRO",       "3|MG|50|CENTRO",
                                     "4|GO|-9|CENTRO",         "99||13|JARDIM AMERICA"};
        EXPECT_EQ(got, expected);
    }
    // The variants that kept their free-text name are still listed.
    QStringList listed = listRows(w.cds2);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"-1|CENTRO||CAMPINAS|GO", "-1|CENTRO||CAMPINAS|MG", "-1|CENTRO|||RJ"}));
}

// One name in one city, listed twice: once for its rows with a null state and once for
// those with an empty one (two rows that look the same in the grid; '' and '  ' are one
// row, as the server compares them). LI_MOBIL's state is its city's: a city of that name
// without a state, and one with an empty state. The operator picks each grid row with the
// mouse and gives it its own district; each set of rows gets its own.
TEST_F(DistrictWindow, ANullStateAndAnEmptyStateKeepTheirOwnDistricts) {
    exec("INSERT INTO GR_CIDADE (COD_CID, NOME_CID, UF_CID) VALUES (5, 'SAO JOAO', NULL)");
    exec("INSERT INTO GR_CIDADE (COD_CID, NOME_CID, UF_CID) VALUES (6, 'SAO JOAO', '')");
    address(IPTU, "CENTRO", 5, QString());
    address(IPTU, "CENTRO", 5, "");
    address(IPTU, "CENTRO", 5, "  ");
    address(MOBIL, "CENTRO", 5);
    address(MOBIL, "CENTRO", 6);
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    // Two rows that read the same: which of '' and '  ' the list keeps is the server's choice.
    QStringList listed = listRows(w.cds2);
    for (QString& row : listed) row = row.trimmed();
    ASSERT_EQ(listed, QStringList({"-1|CENTRO||SAO JOAO|", "-1|CENTRO||SAO JOAO|"}));
    const auto attachToRow = [&](bool nullState, const QString& code) {
        int row = 0;
        for (w.cds2.first(); !w.cds2.eof() && w.cds2.isNull("UFE_IPT") != nullState; w.cds2.next()) ++row;
        ASSERT_FALSE(w.cds2.eof());
        w.cds2.first();
        const QRect cell = w.DBGrid2->visualRect(w.ds2->index(row, 1));
        qevtest::clickThroughWindow(w.DBGrid2->viewport(), {}, cell.center());
        ASSERT_EQ(w.cds2.recNo(), row + 1);
        typeThroughWindow(w, code);
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        qevtest::clickThroughWindow(w.BtnConfirma);
        ASSERT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
        ASSERT_EQ(w.cds2.asString("COD_BAI"), code);
    };
    attachToRow(true, "12");
    attachToRow(false, "13");

    qevtest::clickThroughWindow(w.btnProcessa);

    ASSERT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
    QStringList iptu = rows(
        "SELECT CASE WHEN UFE_IPT IS NULL THEN 'null' ELSE '[' || UFE_IPT || ']' END A, COD_BAIE_IPT B "
        "FROM IP_CAD_IPTU");
    iptu.sort();
    EXPECT_EQ(iptu, QStringList({"[  ]|13", "[]|13", "null|12"}));
    EXPECT_EQ(rows("SELECT COD_CID_MBL A, COD_BAIE_MBL B FROM LI_MOBIL ORDER BY 1"),
              QStringList({"5|12", "6|13"}));
    EXPECT_TRUE(listRows(w.cds2).isEmpty());
}

TEST_F(DistrictWindow, RunWithoutAttachmentsCommitsNothing) {
    {
        TFPrin empty;  // an empty list
        empty.show();
        EXPECT_EQ(empty.cds2.recordCount(), 0);
        empty.btnProcessa->click();
        EXPECT_EQ(empty.PB->maximum(), 0);
    }
    seedAddresses();
    TFPrin w;
    w.show();
    for (int run = 0; run < 2; ++run) {  // the gauge counts every row, attached or not, on every run
        w.btnProcessa->click();
        EXPECT_EQ(w.PB->maximum(), kList.size());
        EXPECT_EQ(w.PB->value(), kList.size());
    }
    const QList<QPair<MsgKind, QString>> fim(3, {MsgKind::Information, "Fim do Processo."});
    EXPECT_EQ(messages, fim);
    EXPECT_EQ(addressRows(AGUA), QStringList({"1|-9|BOSQUE|-|no date"}));
    EXPECT_EQ(sortedList(w), kList);
}

// Address rows that the list leaves out: a name that is empty, all blanks or
// missing, with and without a district code.
class DistrictWindowBlankNames : public DistrictWindow {
protected:
    void seedBlankNames() {
        address(OBRAS, QStringLiteral(""), 1, "SP", 14);
        address(OBRAS, QStringLiteral(""));
        address(AGUA, "   ", 1, "SP", 13);
        address(AGUA, " ");
        address(IPTU, "  ");
        address(IPTU, QString(), 1, "SP", 12);
        address(MOBIL, QStringLiteral(""), 1, "SP", 12);
        address(MOBIL, "    ");
        address(RURAL, QString());
        address(RURAL, "  ", 1, "SP", 20);
    }
    // Every row of the five tables, table by table in a fixed order.
    QList<QStringList> everyAddressRow() {
        QList<QStringList> out;
        for (TableIndex t : {IPTU, MOBIL, AGUA, OBRAS, RURAL}) {
            out << addressRows(t);
            out.last().sort();
        }
        return out;
    }
};

TEST_F(DistrictWindowBlankNames, AttachOnAnEmptyListDoesNothing) {
    seedBlankNames();
    for (TableIndex t : {IPTU, MOBIL, AGUA, OBRAS, RURAL}) address(t, "CENTRO VELHO");
    const QList<QStringList> blankRows = everyAddressRow();
    TFPrin w;
    w.show();
    // The only name is corrected: the list comes back empty.
    ASSERT_EQ(listRows(w.cds2), QStringList({"-1|CENTRO VELHO||CAMPINAS|SP"}));
    typeCode(w, "12");
    w.btnProcessa->click();
    ASSERT_EQ(w.cds2.recordCount(), 0);
    messages.clear();

    // The lookup button with a district confirmed; a code found, or not found and
    // chosen in the dialog, typed into the code edit.
    struct Case {
        const char* how;
        QString typed;  // empty: the lookup button
    };
    for (const Case& c : QList<Case>{{"lookup button", ""}, {"code found", "20"}, {"code not found", "99"}}) {
        SCOPED_TRACE(c.how);
        dialogs = 0;
        dialog = choose("CENTRAL");
        if (c.typed.isEmpty()) {
            w.btnBai1->click();
        } else {
            w.DBEdit24->setFocus();
            QTest::keyClicks(w.DBEdit24, c.typed);
            w.DBEdit24->exitControl();
        }
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(w.cds2.recordCount(), 0);
        EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
        EXPECT_EQ(w.DBEdit24->text(), "");
        EXPECT_FALSE(w.BtnConfirma->isEnabled());
        EXPECT_FALSE(w.BtnCancela->isEnabled());
        EXPECT_TRUE(messages.isEmpty());
    }
    w.btnProcessa->click();
    EXPECT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
    EXPECT_FALSE(w.Conexao.inTransaction());

    // The blank-named rows kept their codes and names; only the corrected name changed.
    QList<QStringList> expected = blankRows;
    for (QStringList& table : expected) {
        table.replaceInStrings("1|-9|CENTRO VELHO|-|no date", "1|12|CENTRO|DISTRICTMD|dated");
        table.sort();
    }
    EXPECT_EQ(everyAddressRow(), expected);
}

TEST_F(DistrictWindowBlankNames, RunNeverWritesForARowWithoutAFreeTextName) {
    seedBlankNames();
    address(AGUA, "BOSQUE");
    const QList<QStringList> before = everyAddressRow();
    TFPrin w;
    w.show();
    // Attached rows whose free-text name is missing, empty or all blanks, beside an
    // ordinary attached row.
    for (const QString& name : {QString(), QStringLiteral(""), QStringLiteral("   ")}) {
        w.cds2.append();
        w.cds2.setValue("COD_BAI", qlonglong(20));
        w.cds2.setValue("BAIRRO_IPT", name.isNull() ? QVariant() : QVariant(name));
        w.cds2.setValue("BAIRRO_NOVO", "CENTRAL");
        w.cds2.post();
    }
    goTo(w, "BOSQUE", "CAMPINAS");
    typeCode(w, "12");
    w.btnProcessa->click();
    EXPECT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
    QList<QStringList> expected = before;
    expected[AGUA].replaceInStrings("1|-9|BOSQUE|-|no date", "1|12|CENTRO|DISTRICTMD|dated");
    expected[AGUA].sort();
    EXPECT_EQ(everyAddressRow(), expected);
}

TEST_F(DistrictWindow, RunLocksTheWindowUntilItEnds) {
    seedAddresses();
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    goTo(w, "PORTO", "SANTOS");
    QStringList enabledDuringRun;
    onMessage = [&] {
        for (QWidget* c :
             {(QWidget*)w.DBGrid2, (QWidget*)w.Panel2, (QWidget*)w.btnProcessa, (QWidget*)w.BtnSair})
            if (c->isEnabled()) enabledDuringRun << c->objectName();
        EXPECT_TRUE(w.PB->isVisible());
    };
    // Pressed from the keyboard: the focus leaves the disabled button without
    // passing through the code edit.
    w.btnProcessa->setFocus();
    QTest::keyClick(w.btnProcessa, Qt::Key_Space);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(enabledDuringRun.isEmpty()) << enabledDuringRun.join(' ').toStdString();
    EXPECT_EQ(dialogs, 0);
    for (QWidget* c : {(QWidget*)w.DBGrid2, (QWidget*)w.Panel2, (QWidget*)w.btnProcessa, (QWidget*)w.BtnSair})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w.PB->isVisible());
}

TEST_F(DistrictWindow, FailingStatementRollsTheRunBack) {
    seedAddresses();
    for (TableIndex t : {IPTU, MOBIL, AGUA, OBRAS, RURAL}) address(t, "CENTRO VELHO", 2);
    exec(
        "ALTER TABLE RR_CAD_RURAL ADD CONSTRAINT CK_RURAL_TEST CHECK (COD_BAIE_RRR IS NULL OR COD_BAIE_RRR "
        "<> 13)");
    TFPrin w;
    w.show();
    attachConfirmed(w, "BOSQUE", "CAMPINAS", "12");
    attachConfirmed(w, "CENTRO VELHO", "SANTOS", "13");

    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MsgKind::Error);
    const QString text = messages[0].second;
    const QString failing = qev::districts::correctionStatements(13, "JARDIM AMERICA", "CENTRO VELHO",
                                                                 {QString("SANTOS"), "SP"})[4];
    EXPECT_TRUE(text.startsWith("Erro no Processamento.\rErro: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("CK_RURAL_TEST")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Comando: " + failing + "\n")) << text.toStdString();
    EXPECT_FALSE(w.Conexao.inTransaction());
    // Nothing written, not even the rows of the first name; the attachments are gone.
    for (TableIndex t : {IPTU, MOBIL, AGUA, OBRAS, RURAL})
        EXPECT_TRUE(addressRows(t).filter("DISTRICTMD").isEmpty());
    EXPECT_EQ(sortedList(w), kList);
    EXPECT_TRUE(w.btnProcessa->isEnabled());
}

// A lookup that fails leaves the row as it was before the code was typed: a row without
// a district goes back to none, a row with a pending district keeps it. Once the server
// is back, "Processar" writes what stands in the list.
TEST_F(DistrictWindow, AFailedLookupLeavesTheRowAsItWasBeforeTheCodeWasTyped) {
    seedAddresses();
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    const auto typeAndTab = [&](const QString& code) {
        messages.clear();
        w.DBEdit24->setFocus();
        w.DBEdit24->selectAll();
        QTest::keyClicks(w.DBEdit24, code);
        QTest::keyClick(w.DBEdit24, Qt::Key_Tab);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].first, MsgKind::Error);
    };
    goTo(w, "PORTO", "SANTOS");
    typeCode(w, "13");  // pending, not confirmed
    serverAway();
    typeAndTab("12");
    EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Edit);
    EXPECT_EQ(w.cds2.asString("COD_BAI"), "13");
    EXPECT_EQ(w.cds2.asString("BAIRRO_NOVO"), "JARDIM AMERICA");
    EXPECT_TRUE(w.BtnConfirma->isEnabled());  // the pending district can still be confirmed
    EXPECT_TRUE(w.BtnCancela->isEnabled());
    w.BtnConfirma->click();
    goTo(w, "BOSQUE", "CAMPINAS");
    typeAndTab("12");
    EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
    EXPECT_EQ(w.cds2.asString("COD_BAI"), "-1");
    EXPECT_EQ(w.cds2.asString("BAIRRO_NOVO"), "");
    EXPECT_EQ(w.DBEdit24->text(), "-1");
    EXPECT_FALSE(w.BtnConfirma->isEnabled());  // nothing is pending any more
    EXPECT_FALSE(w.BtnCancela->isEnabled());

    serverBack();
    messages.clear();
    w.btnProcessa->click();
    EXPECT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
    EXPECT_EQ(addressRows(OBRAS), QStringList{"1|13|JARDIM AMERICA|DISTRICTMD|dated"});
    EXPECT_EQ(addressRows(AGUA), QStringList{"1|-9|BOSQUE|-|no date"});
}

// The operator types a code into "Bairro" and clicks "Processar" at once: the press takes
// the focus from the code edit, whose lookup attaches the district (through the lookup
// dialog for an unknown code). That click writes nothing and says so; the operator sees
// the district's name and the next click writes it. A code attached before the click
// (Tab), or typed again unchanged, runs at the first click. Mouse and keys go through the
// window, as the operator's do.
TEST_F(DistrictWindow, AClickWhoseFocusChangeAttachedADistrictWritesNothing) {
    seedAddresses();
    struct Case {
        const char *name, *city;
        TableIndex table;
        const char* code;
        std::function<void(TFConsultas&)> inDialog;
        bool tabFirst;  // Tab leaves the edit before the click
        const char *district, *written;
    };
    const QList<Case> cases = {
        {"BOSQUE", "CAMPINAS", AGUA, "12", {}, false, "CENTRO", "1|12|CENTRO|DISTRICTMD|dated"},
        {"PORTO", "SANTOS", OBRAS, "99", choose("JARDIM"), false, "JARDIM AMERICA",
         "1|13|JARDIM AMERICA|DISTRICTMD|dated"},
        {"SITIO", "", RURAL, "14", {}, true, "VILA NOVA", "1|14|VILA NOVA|DISTRICTMD|dated"},
    };
    const QString kRefused = "As listas mudaram; confira e clique em Processar de novo.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFPrin w;
        ASSERT_TRUE(qevtest::showActive(w));
        goTo(w, c.name, c.city);
        dialog = c.inDialog;
        messages.clear();
        typeThroughWindow(w, c.code);
        if (c.tabFirst) {
            QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
            EXPECT_EQ(w.DBEdit2->text(), c.district);
        }
        qevtest::clickThroughWindow(w.btnProcessa);
        if (!c.tabFirst) {
            ASSERT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, kRefused}}));
            EXPECT_EQ(w.DBEdit2->text(), c.district);  // now on screen
            EXPECT_EQ(addressRows(c.table).filter("DISTRICTMD"), QStringList());
            messages.clear();
            qevtest::clickThroughWindow(w.btnProcessa);
        }
        ASSERT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
        EXPECT_EQ(addressRows(c.table).filter("DISTRICTMD"), QStringList{c.written});
    }
    // A code typed again unchanged over a pending district changes nothing the run writes.
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    goTo(w, "VILA X", "");
    typeCode(w, "20");
    w.DBEdit24->setFocus();
    w.DBEdit24->selectAll();
    QTest::keyClicks(w.DBEdit24, "20");
    messages.clear();
    qevtest::clickThroughWindow(w.btnProcessa);
    ASSERT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
    EXPECT_EQ(addressRows(MOBIL).filter("DISTRICTMD"), QStringList{"1|20|CENTRAL|DISTRICTMD|dated"});
}

// "Bairro" keeps the operator on a code it cannot store (too large for an integer, or a
// sign alone). A district is confirmed, the code is typed over it and "Processar" is
// clicked: the press's focus change fails to store the text, whose box is the only one;
// the focus comes back to the edit, which keeps the text, and that click writes nothing.
// Esc then undoes the typing and the next click writes the confirmed district; or a valid
// code typed over it goes as any typed code does (attached by that click, written by the
// next).
TEST_F(DistrictWindow, ACodeTheEditCannotStoreKeepsTheOperatorThereAndRunsNothing) {
    seedAddresses();
    struct Case {
        const char *name, *city;
        TableIndex table;
        QString typed;
        QString mended;  // null: Esc
        const char* written;
    };
    const QList<Case> cases = {
        {"PORTO", "SANTOS", OBRAS, "99999999999999999999", QString(), "1|12|CENTRO|DISTRICTMD|dated"},
        {"BOSQUE", "CAMPINAS", AGUA, "+", "13", "1|13|JARDIM AMERICA|DISTRICTMD|dated"},
        {"SITIO", "", RURAL, "-", QString(), "1|12|CENTRO|DISTRICTMD|dated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TFPrin w;
        ASSERT_TRUE(qevtest::showActive(w));
        goTo(w, c.name, c.city);
        typeThroughWindow(w, "12");
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        qevtest::clickThroughWindow(w.BtnConfirma);
        ASSERT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
        messages.clear();
        typeThroughWindow(w, c.typed);

        qevtest::clickThroughWindow(w.btnProcessa);

        const QString notStored = "'" + c.typed + "' não é um valor inteiro válido para o campo COD_BAI.";
        ASSERT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Error, notStored}}));
        EXPECT_EQ(addressRows(c.table).filter("DISTRICTMD"), QStringList());
        EXPECT_EQ(QApplication::focusWidget(), w.DBEdit24);
        EXPECT_EQ(w.DBEdit24->text(), c.typed);
        messages.clear();
        if (c.mended.isNull()) {
            QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
            EXPECT_EQ(w.DBEdit24->text(), "12");
        } else {
            typeThroughWindow(w, c.mended);
            qevtest::clickThroughWindow(w.btnProcessa);
            ASSERT_EQ(
                messages,
                (QList<QPair<MsgKind, QString>>{
                    {MsgKind::Information, "As listas mudaram; confira e clique em Processar de novo."}}));
            messages.clear();
        }
        qevtest::clickThroughWindow(w.btnProcessa);
        ASSERT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
        EXPECT_EQ(addressRows(c.table).filter("DISTRICTMD"), QStringList{c.written});
    }
}

// Leaving "Bairro" with a code it cannot store, by Tab or by a click on "&Confirma", shows
// the store's box once and puts the focus back in the edit; the click confirms nothing. A
// press of "Processar" that takes no focus from the edit (as an assistive tool's does, or
// a click on a window that a box has just left inactive) says that the code was not
// stored, once for each press of the operator, and runs nothing. Esc shows the row's
// value again.
TEST_F(DistrictWindow, AnUnstoredCodeStopsConfirmaAndProcessar) {
    seedAddresses();
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    goTo(w, "BOSQUE", "CAMPINAS");
    const QList<QPair<MsgKind, QString>> notStored = {
        {MsgKind::Error, "'+' não é um valor inteiro válido para o campo COD_BAI."}};
    typeThroughWindow(w, "+");
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(messages, notStored);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit24);
    messages.clear();
    qevtest::clickThroughWindow(w.BtnConfirma);
    EXPECT_EQ(messages, notStored);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit24);
    EXPECT_EQ(w.DBEdit24->text(), "+");
    EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Edit);

    messages.clear();
    typeThroughWindow(w, "-");
    w.btnProcessa->click();  // the focus stays in the edit: the text is not stored
    w.btnProcessa->click();
    const QPair<MsgKind, QString> notProcessed = {
        MsgKind::Warning,
        "O código digitado em Bairro não foi gravado; corrija-o ou tecle Esc para desfazê-lo. Nada foi "
        "processado."};
    EXPECT_EQ(messages, QList{notProcessed});
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit24);
    EXPECT_EQ(w.DBEdit24->text(), "-");
    // The operator's next press is another click: it is told again.
    QTest::keyClick(w.windowHandle(), Qt::Key_End);
    w.btnProcessa->click();
    EXPECT_EQ(messages, QList({notProcessed, notProcessed}));
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(w.DBEdit24->text(), "-1");
    EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
    EXPECT_EQ(addressRows(AGUA), QStringList{"1|-9|BOSQUE|-|no date"});
}

// A close request while a run goes on (what a window manager sends for Alt+F4) is
// refused: the run ends with its box and the window stays. Once idle, it closes.
TEST_F(DistrictWindow, ACloseRequestDuringARunIsRefused) {
    seedAddresses();
    TFPrin w;
    w.show();
    attachConfirmed(w, "PORTO", "SANTOS", "20");
    bool closed = true;
    QTimer::singleShot(0, &w, [&] { closed = w.windowHandle()->close(); });  // at the run's first pump
    w.btnProcessa->click();

    EXPECT_FALSE(closed);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages, (QList<QPair<MsgKind, QString>>{{MsgKind::Information, "Fim do Processo."}}));
    EXPECT_EQ(addressRows(OBRAS), QStringList{"1|20|CENTRAL|DISTRICTMD|dated"});
    EXPECT_TRUE(w.windowHandle()->close());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DistrictWindow, PendingRowWithoutNameStopsTheRunBeforeAnyStatement) {
    seedAddresses();
    TFPrin w;
    w.show();
    goTo(w, "BOSQUE", "CAMPINAS");
    typeCode(w, "77");  // dialog left: code 0, no name
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              qMakePair(MsgKind::Error,
                        "Erro no Processamento.\rErro: O campo 'BAIRRO_NOVO' precisa de um valor."
                        "Comando: " +
                            kCompanyText));
    EXPECT_FALSE(w.Conexao.inTransaction());
    EXPECT_EQ(w.cds2.state(), ClientDataSet::State::Browse);
    EXPECT_EQ(sortedList(w), kList);
}

TEST_F(DistrictWindow, TitleClickSortsAndKeepsAttachments) {
    seedAddresses();
    TFPrin w;
    w.show();
    attachConfirmed(w, "PORTO", "SANTOS", "20");
    struct Case {
        int column;
        QString firstName;
    };
    // By name; by state (the one row without a state first).
    for (const Case& c : QList<Case>{{1, "BOSQUE"}, {3, "VILA X"}}) {
        emit w.DBGrid2->horizontalHeader()->sectionClicked(c.column);
        EXPECT_EQ(w.cds2.recNo(), 1);
        EXPECT_EQ(w.cds2.asString("BAIRRO_IPT"), c.firstName) << c.column;
    }
    // By code: the attached row comes last and keeps its attachment.
    emit w.DBGrid2->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(w.cds2.indexFieldNames(), "COD_BAI");
    EXPECT_EQ(w.cds2.recNo(), 1);
    w.cds2.last();
    EXPECT_EQ(w.cds2.asString("BAIRRO_IPT"), "PORTO");
    EXPECT_EQ(w.cds2.asString("COD_BAI"), "20");
    EXPECT_EQ(w.cds2.asString("BAIRRO_NOVO"), "CENTRAL");
}

TEST(DistrictGridColours, Rules) {
    const QColor odd(215, 232, 227), even(245, 250, 248), high(255, 255, 206), attached(64, 128, 128);
    const QColor black(Qt::black), window = QApplication::palette().color(QPalette::Base);
    struct Case {
        int recNo;
        bool selected, focused, attached;
        QColor background, font;
    };
    const QList<Case> cases = {
        {1, false, false, false, odd, black},    {2, false, false, false, even, black},
        {3, true, false, false, high, black},    {4, false, true, false, high, black},
        {5, true, true, false, high, black},     {6, false, false, true, attached, window},
        {7, true, true, true, attached, window},
    };
    for (const Case& c : cases) {
        const auto got = DataCellDelegate::colours(c.recNo, c.selected, c.focused, c.attached);
        EXPECT_EQ(got.background, c.background) << c.recNo;
        EXPECT_EQ(got.font, c.font) << c.recNo;
    }
}

TEST_F(DistrictWindow, AttachedRowsByTheirCode) {
    seedAddresses();
    TFPrin w;
    w.show();
    w.DBGrid2TitleClick(1);
    goTo(w, "CENTRO VELHO", "CAMPINAS");
    typeCode(w, "12");  // pending: the grid draws the row being edited
    EXPECT_FALSE(w.attachedAt(0));
    EXPECT_TRUE(w.attachedAt(1));
    EXPECT_FALSE(w.attachedAt(2));
    w.BtnCancela->click();
    EXPECT_FALSE(w.attachedAt(1));
    w.DBGrid2->grab();  // the delegate paints every cell without failing
}

TEST_F(DistrictWindow, CtrlDeleteInTheGridIsSwallowed) {
    struct Case {
        Qt::KeyboardModifiers mods;
        bool swallowed;
    };
    TFPrin w;
    for (const Case& c : QList<Case>{{Qt::ControlModifier, true},
                                     {Qt::ControlModifier | Qt::KeypadModifier, true},
                                     {Qt::ControlModifier | Qt::ShiftModifier, false},
                                     {Qt::NoModifier, false}}) {
        int key = Qt::Key_Delete;
        w.DBGrid2KeyDown(key, c.mods);
        EXPECT_EQ(key == 0, c.swallowed) << int(c.mods);
    }
    int other = Qt::Key_A;
    w.DBGrid2KeyDown(other, Qt::ControlModifier);
    EXPECT_EQ(other, int(Qt::Key_A));
}

TEST_F(DistrictWindow, EnterDownAndUpMoveAlongTheStrip) {
    seedAddresses();
    TFPrin w;
    ASSERT_TRUE(qevtest::showActive(w));
    struct Case {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    };
    // The buttons are disabled while nothing is pending: they are skipped.
    const QList<Case> cases = {
        {w.DBEdit11, Qt::Key_Return, w.DBEdit44}, {w.DBEdit44, Qt::Key_Down, w.DBEdit1},
        {w.DBEdit1, Qt::Key_Enter, w.DBEdit2},    {w.DBEdit2, Qt::Key_Up, w.DBEdit1},
        {w.DBEdit44, Qt::Key_Up, w.DBEdit11},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        QTest::keyClick(c.from, c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
    }
    EXPECT_EQ(dialogs, 0);
}
