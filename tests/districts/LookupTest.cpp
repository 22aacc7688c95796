/*
 * Drives the district lookup TPesq_Bairro and its dialog TFConsultas against the DistrictsFixture
 * database. It covers direct lookup by code, blank and malformed codes, and the dialog opened by
 * BotaoBairro, where each test's dialog hook plays the operator by searching, browsing, typing,
 * then confirming or leaving. Results are compared through props, which renders the five
 * properties as unset, null or their value, and through codes, which lists the dialog's result
 * rows. The fixture counts shown dialogs and records message boxes, which some tests assert on.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "districts/DistrictLookup.h"
#include "platform/Error.h"
#include "tests/districts/DistrictsFixture.h"

using qev::districts::TFConsultas;
using qev::districts::TPesq_Bairro;

namespace {

// The five properties as text: "unset", "null" or the value.
QStringList props(const TPesq_Bairro& p) {
    QStringList out;
    // An invalid QVariant means the property was never set; a valid null one means it was set to
    // null, as a blank code does.
    for (const QVariant& v : {p.CodBairro(), p.Bairro(), p.CodCidade(), p.Cidade(), p.UF()})
        out << (!v.isValid() ? QStringLiteral("unset") : v.isNull() ? QStringLiteral("null") : v.toString());
    return out;
}

const QStringList kUnset = {"unset", "unset", "unset", "unset", "unset"};
const QStringList kNulls = {"null", "null", "null", "null", "null"};

// The district codes of the dialog's result in its current order.
QStringList codes(TFConsultas& d) {
    QStringList out;
    // Moves cdsCons to its end, so callers that read the current row afterwards navigate first.
    for (d.cdsCons.first(); !d.cdsCons.eof(); d.cdsCons.next()) out << d.cdsCons.asString("Codigo");
    return out;
}

void search(TFConsultas& d, int mode, const QString& text) {
    // Mode 0 searches by code and 1 by name; BitBtn1 runs the search.
    d.setRgItemIndex(mode);
    d.msk->setText(text);
    d.BitBtn1->click();
}

}  // namespace

class DistrictLookup : public DistrictsFixture {};

TEST_F(DistrictLookup, ByCode) {
    struct Case {
        QString code;
        QStringList expected;
        int dialogs;
    };
    const QList<Case> cases = {
        {" 12 ", {"12", "CENTRO", "1", "CAMPINAS", "SP"}, 0},
        {"14", {"14", "VILA NOVA", "null", "null", "null"}, 0},  // a district without a city
        {"99", kUnset, 1},                                       // none has it: the dialog, cancelled
        {"-1", kUnset, 1},                                       // the code of a row not attached
        {"40", kUnset, 1},                                       // only company 2 has it
    };
    for (const Case& c : cases) {
        dialogs = 0;
        // A fresh lookup per case, so every property starts unset.
        TPesq_Bairro p(con);
        p.PesquisaBairro(c.code);
        EXPECT_EQ(props(p), c.expected) << c.code.toStdString();
        EXPECT_EQ(dialogs, c.dialogs) << c.code.toStdString();
    }
}

TEST_F(DistrictLookup, BlankCodeSetsNullsWithoutTheDatabase) {
    qev::data::Connection nowhere;  // no client library, no database: any access would fail
    TPesq_Bairro p(nowhere);
    p.PesquisaBairro("   ");
    EXPECT_EQ(props(p), kNulls);
    // A blank code sets the nulls without ever connecting.
    EXPECT_FALSE(nowhere.connected());
}

TEST_F(DistrictLookup, CodeThatIsNoNumberFailsClearly) {
    TPesq_Bairro p(con);
    try {
        p.PesquisaBairro("12a");
        FAIL() << "no error";
    } catch (const qev::Error& e) {
        EXPECT_EQ(e.message(), "'12a' não é um valor inteiro válido.");
    }
    // The refusal comes before any property is set and before any dialog is shown.
    EXPECT_EQ(props(p), kUnset);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(DistrictLookup, DialogSettingsAndConfirmedRow) {
    dialog = [](TFConsultas& d) {
        EXPECT_EQ(d.windowTitle(), "Consulta Bairros");
        EXPECT_EQ(d.Tag, 1);
        EXPECT_EQ(d.Formulario, "FCadBairros");
        EXPECT_FALSE(d.AbrePesqSQL);
        EXPECT_EQ(d.rgItemIndex(), 1);  // name mode
        EXPECT_TRUE(d.msk->text().isEmpty());
        // Confirm stays hidden until a search has run; the search below shows it.
        EXPECT_TRUE(d.BtnConfirma->isHidden());
        EXPECT_FALSE(d.cdsCons.active());
        search(d, 0, "20");
        EXPECT_FALSE(d.BtnConfirma->isHidden());
        d.BtnConfirma->click();
    };
    TPesq_Bairro p(con);
    // Confirming returns true and copies the current row into the properties.
    EXPECT_TRUE(p.BotaoBairro());
    EXPECT_EQ(props(p), QStringList({"20", "CENTRAL", "2", "SANTOS", "SP"}));
}

TEST_F(DistrictLookup, LeavingTheDialogKeepsTheProperties) {
    TPesq_Bairro p(con);
    p.PesquisaBairro("12");
    dialog = [](TFConsultas& d) {
        search(d, 1, "CEN");
        d.BtnSair->click();
    };
    // Leaving returns false and keeps the values from the earlier code lookup.
    EXPECT_FALSE(p.BotaoBairro());
    EXPECT_EQ(props(p), QStringList({"12", "CENTRO", "1", "CAMPINAS", "SP"}));
}

TEST_F(DistrictLookup, Searches) {
    struct Case {
        int mode;
        QString text;
        QString filter;  // what the search appends to the base SELECT
        QStringList codes;
    };
    // The base query selects company 1 only, and each search appends its filter to it.
    const QString base =
        "SELECT COD_BAI Codigo, NOME_BAI Descricao,COD_CID CodCidade,NOME_CID Cidade,UF_CID UF,LOCAL_BAI as "
        "Local,"
        "DETALHEZONA_BAI as Zna FROM GR_BAIRRO LEFT JOIN GR_CIDADE ON COD_CID=COD_CID_BAI WHERE COD_EMP_BAI "
        "= 1 ";
    // The search text is trimmed, quotes are doubled, and a blank text adds no filter, so every
    // district is listed.
    const QList<Case> cases = {
        {0, "12", " AND COD_BAI = '12'", {"12"}},
        {1, " CEN ", " AND NOME_BAI like '%CEN%'", {"12", "20"}},
        {1, "", "", {"12", "13", "14", "20", "30"}},  // every district of company 1, by code
        {0, "  ", "", {"12", "13", "14", "20", "30"}},
        {1, "D'AV", " AND NOME_BAI like '%D''AV%'", {"30"}},  // an apostrophe no longer breaks it
        {1, "cen", " AND NOME_BAI like '%cen%'", {}},         // no case folding
    };
    dialog = [&](TFConsultas& d) {
        EXPECT_EQ(d.SQL, base);
        for (const Case& c : cases) {
            search(d, c.mode, c.text);
            EXPECT_EQ(d.sqlCons.commandText, base + c.filter);
            EXPECT_EQ(codes(d), c.codes) << c.text.toStdString();
        }
        // Confirming an empty result ends with OK.
        search(d, 0, "999");
        EXPECT_EQ(d.cdsCons.recordCount(), 0);
        d.BtnConfirma->click();
    };
    TPesq_Bairro p(con);
    EXPECT_TRUE(p.BotaoBairro());
    // Confirming an empty result sets all five properties to null.
    EXPECT_EQ(props(p), kNulls);
}

TEST_F(DistrictLookup, TypingInTheSearchEdit) {
    dialog = [](TFConsultas& d) {
        // Code mode: only digits; Backspace is discarded, Delete still edits.
        d.setRgItemIndex(0);
        QTest::keyClicks(d.msk, "1a2 b3");
        QTest::keyClick(d.msk, Qt::Key_Backspace);
        // Only the digits 1, 2 and 3 are kept, and the Backspace after them removes nothing.
        EXPECT_EQ(d.msk->text(), "123");
        QTest::keyClick(d.msk, Qt::Key_Home);
        QTest::keyClick(d.msk, Qt::Key_Delete);
        // Home then Delete removes the leading 1.
        EXPECT_EQ(d.msk->text(), "23");
        // Name mode: everything goes in.
        d.setRgItemIndex(1);
        d.msk->clear();
        QTest::keyClicks(d.msk, "Cen a");
        QTest::keyClick(d.msk, Qt::Key_Backspace);
        // In name mode the letters and space are kept, and Backspace removes the trailing 'a'.
        EXPECT_EQ(d.msk->text(), "Cen ");
        // Enter searches, in either mode.
        d.msk->setText("CENTRAL");
        QTest::keyClick(d.msk, Qt::Key_Return);
        ASSERT_TRUE(d.cdsCons.active());
        EXPECT_EQ(codes(d), QStringList({"20"}));
        d.setRgItemIndex(0);
        d.msk->setText("13");
        QTest::keyClick(d.msk, Qt::Key_Enter);
        EXPECT_EQ(codes(d), QStringList({"13"}));
        // The search leaves the typed text in the edit.
        EXPECT_EQ(d.msk->text(), "13");
        // Enter on the grid confirms the current row.
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    };
    TPesq_Bairro p(con);
    EXPECT_TRUE(p.BotaoBairro());
    EXPECT_EQ(props(p), QStringList({"13", "JARDIM AMERICA", "1", "CAMPINAS", "SP"}));
}

TEST_F(DistrictLookup, BrowsingAndDoubleClick) {
    dialog = [](TFConsultas& d) {
        // No result is open yet, so the click does nothing and does not throw.
        d.BtnUltimo->click();  // nothing open: nothing happens
        search(d, 1, "");
        d.BtnUltimo->click();
        // The list is in code order, so the last row is 30.
        EXPECT_EQ(d.cdsCons.asString("Codigo"), "30");
        d.BtnAnterior->click();
        EXPECT_EQ(d.cdsCons.asString("Codigo"), "20");
        d.BtnPrimeiro->click();
        d.BtnProximo->click();
        EXPECT_EQ(d.cdsCons.asString("Codigo"), "13");
        // The grid shows every column of the result.
        EXPECT_EQ(d.DBGrid1->model()->columnCount(), 7);
        // A double-click confirms the current row, code 13.
        d.DBGrid1DblClick();
    };
    TPesq_Bairro p(con);
    EXPECT_TRUE(p.BotaoBairro());
    EXPECT_EQ(props(p).first(), "13");
}

TEST_F(DistrictLookup, ConfirmingBeforeAnySearchFails) {
    // Return with no search run tries to confirm a closed result. The Error escapes BotaoBairro
    // and the properties stay unset.
    dialog = [](TFConsultas& d) { QTest::keyClick(d.DBGrid1, Qt::Key_Return); };
    TPesq_Bairro p(con);
    EXPECT_THROW(p.BotaoBairro(), qev::Error);
    EXPECT_EQ(props(p), kUnset);
}

TEST_F(DistrictLookup, FailingSearchKeepsTheDialogOpen) {
    dialog = [this](TFConsultas& d) {
        search(d, 0, "1");
        d.setRgItemIndex(0);
        d.msk->setText("1x");  // pasted: the code comparison fails on the server
        d.BitBtn1->click();
        // The failed search closes the result and shows one error box, but the dialog stays open
        // for another search.
        EXPECT_FALSE(d.cdsCons.active());
        EXPECT_EQ(messages.size(), 1);
        search(d, 0, "14");
        d.BtnConfirma->click();
    };
    TPesq_Bairro p(con);
    EXPECT_TRUE(p.BotaoBairro());
    // Only the single error box from the failed search was raised during the whole dialog.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, qev::MsgKind::Error);
    EXPECT_EQ(props(p).first(), "14");
}
