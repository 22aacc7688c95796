// The three service-taker windows: their form, their caption and a run with no repeated key.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "merge/takerdoc/TakerDocWindow.h"
#include "merge/takermerge/TakerMergeWindow.h"
#include "tests/merge/takers/TakerFixture.h"

using qev::MsgKind;
using qev::merge::MergeFrame;
using qev::takerdoc::TFPrin;
using qev::takermerge::TFUniTomador;

namespace {

enum class Program { TakerMerge, TakerDocMerge, AutoTakerDoc };

std::unique_ptr<MergeFrame> makeWindow(Program p) {
    switch (p) {
        case Program::TakerMerge:
            return std::make_unique<TFUniTomador>();
        case Program::TakerDocMerge:
            return std::make_unique<TFPrin>(TFPrin::Mode::Interactive);
        case Program::AutoTakerDoc:
            break;
    }
    return std::make_unique<TFPrin>(TFPrin::Mode::Automatic);
}

QStringList titles(const QTableView* grid) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out.append(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    return out;
}

const QStringList kPrincipalTitles{"Código", "CNPJ", "Nome", "Logradouro", "Nro.", "Bairro", "CEP", "Cidade"};
const QStringList kRecordTitles =
    kPrincipalTitles + QStringList{"LOGIN_INC_TOM", "DTA_INC_TOM", "LOGIN_ALT_TOM", "DTA_ALT_TOM"};

}  // namespace

class TakerWindows : public TakerFixture {};

TEST_F(TakerWindows, FormCaptionAndARunWithoutRepeatedKeys) {
    struct Case {
        Program program;
        QSize size;
        QString search;  // Label4, empty when the window has no search strip
        QString label1;
        QStringList keyTitles;
        bool principal;
    };
    const QList<Case> cases{
        {Program::TakerMerge,
         {721, 542},
         "Digite o Nome do Tomador para pesquisar:",
         "Tomador Repetidos",
         {"Nome", "Nro Vezes"},
         true},
        {Program::TakerDocMerge,
         {791, 618},
         "Digite o CPF/CNPJ do Tomador para pesquisar:",
         "CPF/CNPJ Repetidos",
         {"CPF / CNPJ", "Nro Vezes"},
         true},
        {Program::AutoTakerDoc, {791, 618}, "", "CPF/CNPJ Repetidos", {"CPF / CNPJ", "Nro Vezes"}, false},
    };
    // One record per name and number (one of them in another company): no repeated key.
    seedTakers({{"15", "111", "ANA"}, {"9", "222", "BETO"}, {"31", "333", "CARLA", 2}});
    const QString caption = QStringLiteral("PREFEITURA DE TESTE   .: versão 3.2.1.0 :.");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label1.toStdString() + " " + std::to_string(c.size.width()));
        messages.clear();
        std::unique_ptr<MergeFrame> w = makeWindow(c.program);
        // The form before the show handler.
        EXPECT_EQ(w->size(), c.size);
        EXPECT_EQ(w->minimumSize(), c.size);
        EXPECT_EQ(w->maximumSize(), c.size);
        EXPECT_EQ(w->Label1->text(), c.label1);
        EXPECT_TRUE(w->Label1->font().bold());
        EXPECT_EQ(w->Label2->text(), QStringLiteral("Dados dos Tomadores Repetidos"));
        EXPECT_EQ(titles(w->DBGrid1), c.keyTitles);
        EXPECT_EQ(titles(w->DBGrid2), kRecordTitles);
        EXPECT_EQ(w->DBGrid3 != nullptr, c.principal);
        EXPECT_EQ(w->hasPrincipalList(), c.principal);
        if (c.principal) {
            EXPECT_EQ(w->Label3->text(), QStringLiteral("Selecione o Tomador Principal"));
            EXPECT_EQ(titles(w->DBGrid3), kPrincipalTitles);
        }
        const auto* label4 = w->findChild<QLabel*>(QStringLiteral("Label4"));
        EXPECT_EQ(label4 ? label4->text() : QString(), c.search);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Edit1")) != nullptr, !c.search.isEmpty());

        w->show();
        EXPECT_EQ(w->windowTitle(), caption);
        EXPECT_EQ(w->Label1->text(), QStringLiteral("Tomadores Repetidos (0)"));
        EXPECT_EQ(w->cds1.recordCount(), 0);
        EXPECT_EQ(w->cds3.recordCount(), 0);
        if (c.principal) {
            EXPECT_EQ(w->cds2.recordCount(), 0);
        }

        // No pair, and still the generator reset, the commit and the end of the process.
        exec(QStringLiteral("SET GENERATOR GEN_GR_TOMADOR TO 0"));
        w->btnProcessa->click();
        EXPECT_EQ(loggedStatements(*w), QStringList{QStringLiteral("SET GENERATOR GEN_GR_TOMADOR TO 31")});
        EXPECT_EQ(generator(), QStringLiteral("31"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], qMakePair(MsgKind::Information, QStringLiteral("Fim do Processo.")));
        // Nothing to walk: an empty bar at 0%, not the busy animation of a bar without range.
        EXPECT_EQ(w->PB->value(), 0);
        EXPECT_GT(w->PB->maximum(), w->PB->minimum());
        EXPECT_EQ(w->PB->text(), QStringLiteral("0%"));
        EXPECT_EQ(takers(), (QStringList{"1:15", "1:9", "2:31"}));
    }
}

// The search box keeps the keys that are LIKE the typed text followed by '%': those that
// begin with it, '%' and '_' in it being wildcards, letter case counting; a blank text
// shows every key. Each change moves to the first key left and the records list follows it.
TEST_F(TakerWindows, SearchKeepsTheKeysThatBeginWithTheText) {
    struct Case {
        QString typed;
        QStringList keys;
    };
    struct Window {
        Program program;
        QString field;
        QList<Case> cases;
    };
    const QStringList allNames{"ANA", "ANABELA", "BETO", "O'BRIEN", "ana"};
    const QStringList allNumbers{"12.345", "123", "312"};
    const QList<Window> windows{
        {Program::TakerMerge,
         "NOME_RAZAOSOCIAL_TOM",
         {{"ANA", {"ANA", "ANABELA"}},
          {"ana", {"ana"}},
          {"NA", {}},
          {"", allNames},
          {"O'B", {"O'BRIEN"}},
          {"   ", allNames},
          {" ANA", {}},
          {"ANAB", {"ANABELA"}},
          {"%", allNames},
          {"_NA", {"ANA", "ANABELA"}},
          {"%BE", {"ANABELA", "BETO"}},
          {"%be", {}},
          {"_", allNames},
          {"____", {"ANABELA", "BETO", "O'BRIEN"}}}},
        {Program::TakerDocMerge,
         "CPF_CNPJ_TOM",
         {{"12", {"12.345", "123"}},
          {"12.", {"12.345"}},
          {"", allNumbers},
          {"2", {}},
          {"%", allNumbers},
          {"_2", {"12.345", "123"}},
          {"%.", {"12.345"}},
          {"__3", {"123"}}}},
    };
    int code = 1;
    for (const QString& name : allNames)
        for (int i = 0; i < 2; ++i) {
            seedTakers({{QString::number(code), QStringLiteral("N%1").arg(code), name}});
            ++code;
        }
    for (const QString& number : allNumbers)
        for (int i = 0; i < 2; ++i) {
            seedTakers({{QString::number(code), number, QStringLiteral("DOC %1").arg(code)}});
            ++code;
        }

    for (const Window& win : windows) {
        std::unique_ptr<MergeFrame> w = makeWindow(win.program);
        w->show();
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        ASSERT_NE(edit, nullptr);
        for (const Case& c : win.cases) {
            SCOPED_TRACE(win.field.toStdString() + " [" + c.typed.toStdString() + "]");
            edit->setText(c.typed);
            // The records list holds the first remaining key's records.
            const QString first = w->cds1.isEmpty() ? QString() : w->cds1.asString(win.field);
            EXPECT_EQ(w->cds1.recNo(), c.keys.isEmpty() ? 0 : 1);
            const QStringList records = values(w->cds3, win.field);
            EXPECT_EQ(records.isEmpty(), first.isEmpty());
            for (const QString& r : records) EXPECT_EQ(r, first);
            QStringList keys = values(w->cds1, win.field);
            keys.sort();
            EXPECT_EQ(keys, c.keys);
        }
    }
}

// A search that matches no key leaves the detail lists empty, and a run then merges
// nothing: the records whose key is blank, which the key list leaves out, stay.
TEST_F(TakerWindows, SearchWithoutAKeyMergesNothing) {
    seedTakers({{"1", "111", "ANA"},
                {"2", "111", "ANA"},
                {"17", "917", "  "},
                {"18", "918", "  "},
                {"27", "  ", "N27"},
                {"28", "  ", "N28"}});
    const QStringList all = takers();
    for (Program program : {Program::TakerMerge, Program::TakerDocMerge}) {
        SCOPED_TRACE(program == Program::TakerMerge ? "takermerge" : "takerdocmerge");
        messages.clear();
        std::unique_ptr<MergeFrame> w = makeWindow(program);
        w->show();
        ASSERT_EQ(w->cds1.recordCount(), 1);
        w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("xyz"));
        EXPECT_EQ(w->cds1.recordCount(), 0);
        EXPECT_EQ(w->cds2.recordCount(), 0);
        EXPECT_EQ(w->cds3.recordCount(), 0);

        w->btnProcessa->click();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], qMakePair(MsgKind::Information, QStringLiteral("Fim do Processo.")));
        EXPECT_EQ(loggedStatements(*w), QStringList{QStringLiteral("SET GENERATOR GEN_GR_TOMADOR TO 28")});
        EXPECT_EQ(takers(), all);
        EXPECT_EQ(w->cds3.recordCount(), 0);
    }
}

// The server goes while the operator types a search: its reload of the detail lists fails
// and the lists are closed. Once the server is back, "Processar" reads them again with
// that search in force, as the search box says.
TEST_F(TakerWindows, ASearchWhoseReloadFailedIsInForceWhenTheListsAreReadAgain) {
    seedTakers({{"1", "111", "ANA"}, {"2", "111", "ANA"}, {"3", "222", "BETO"}, {"4", "222", "BETO"}});
    for (Program program : {Program::TakerMerge, Program::TakerDocMerge}) {
        const bool byName = program == Program::TakerMerge;
        SCOPED_TRACE(byName ? "takermerge" : "takerdocmerge");
        std::unique_ptr<MergeFrame> w = makeWindow(program);
        w->show();
        serverAway();
        messages.clear();
        w->findChild<QLineEdit*>(QStringLiteral("Edit1"))
            ->setText(byName ? QStringLiteral("BE") : QStringLiteral("22"));
        ASSERT_EQ(messages.size(), 1);
        ASSERT_FALSE(w->cds1.active());

        serverBack();
        messages.clear();
        w->btnProcessa->click();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].first, MsgKind::Information);
        EXPECT_EQ(
            values(w->cds1, byName ? QStringLiteral("NOME_RAZAOSOCIAL_TOM") : QStringLiteral("CPF_CNPJ_TOM")),
            QStringList{byName ? QStringLiteral("BETO") : QStringLiteral("222")});
        EXPECT_EQ(values(w->cds3, QStringLiteral("COD_TOM")), (QStringList{"3", "4"}));
    }
    EXPECT_EQ(takers(), (QStringList{"1:1", "1:2", "1:3", "1:4"}));
}
