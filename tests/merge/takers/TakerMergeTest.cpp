// takermerge: service takers repeated by name.
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include "lookup/RevenueLookupWindow.h"
#include "merge/TakerPair.h"
#include "merge/takermerge/TakerMergeWindow.h"
#include "tests/merge/takers/TakerFixture.h"
#include "tests/support/ActiveWindow.h"

using qev::MsgKind;
using qev::merge::takerPair;
using qev::merge::TakerProgram;
using qev::takermerge::TFUniTomador;

namespace {
const QString kCod = QStringLiteral("COD_TOM");
const QString kNome = QStringLiteral("NOME_RAZAOSOCIAL_TOM");
}  // namespace

class TakerMerge : public TakerFixture {};

// Every listed record but the operator's principal is merged: company-1 invoices are
// repointed and the record is deleted in company 1. A record of another company is
// not listed, so it is neither offered as the principal nor merged.
TEST_F(TakerMerge, RunOverTheCurrentName) {
    seedTakers({{"1", "1", "ANA"},
                {"2", "2", "ANA"},
                {"3", "3", "ANA", 2},
                {"5", "5", "BETO"},
                {"6", "6", "BETO"},
                {"4", "4", "CARLA"}});
    seedInvoices({{100, 1, "2"}, {101, 2, "2"}, {102, 1, "3"}, {103, 2, "3"}, {104, 1, "1"}, {105, 1, "5"}});

    TFUniTomador w;
    clockOn(w);
    w.show();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Tomadores Repetidos (2)"));
    ASSERT_TRUE(moveTo(w.cds1, kNome, QStringLiteral("ANA")));
    QStringList principals = values(w.cds2, kCod);
    principals.sort();
    EXPECT_EQ(principals, (QStringList{"1", "2"}));
    QStringList listed = values(w.cds3, kCod);
    ASSERT_TRUE(moveTo(w.cds2, kCod, QStringLiteral("1")));

    w.btnProcessa->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], qMakePair(MsgKind::Information, QStringLiteral("Fim do Processo.")));
    QStringList expected;
    for (const QString& code : listed)
        if (code != QLatin1String("1"))
            expected += takerPair(TakerProgram::TakerMerge, QStringLiteral("1"), code);
    expected += QStringLiteral("SET GENERATOR GEN_GR_TOMADOR TO 6");
    EXPECT_EQ(loggedStatements(w), expected);
    EXPECT_EQ(expected.size(), 3);
    EXPECT_EQ(w.PB->maximum(), 2);
    EXPECT_EQ(w.PB->value(), 2);

    EXPECT_EQ(takers(), (QStringList{"1:1", "1:4", "1:5", "1:6", "2:3"}));
    EXPECT_EQ(invoices(), (QStringList{"100=1", "101=2", "102=3", "103=3", "104=1", "105=5"}));
    EXPECT_EQ(generator(), QStringLiteral("6"));
    // ANA is no key now (company 2's record does not count); the count label says so.
    EXPECT_EQ(values(w.cds1, kNome), QStringList{QStringLiteral("BETO")});
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Tomadores Repetidos (1)"));
}

// The detail lists select by the name as it stands: a name with a quote lists its own
// records, not those of the name without the quote, and only they are merged.
TEST_F(TakerMerge, QuotedNameListsItsOwnRecords) {
    seedTakers({{"1", "1", "D'AVILA"}, {"2", "2", "D'AVILA"}, {"3", "3", "DAVILA"}, {"4", "4", "DAVILA"}});
    seedInvoices({{400, 1, "2"}, {401, 1, "4"}});
    TFUniTomador w;
    w.show();
    ASSERT_TRUE(moveTo(w.cds1, kNome, QStringLiteral("D'AVILA")));
    QStringList principals = values(w.cds2, kCod), records = values(w.cds3, kCod);
    principals.sort();
    records.sort();
    EXPECT_EQ(principals, (QStringList{"1", "2"}));
    EXPECT_EQ(records, (QStringList{"1", "2"}));
    ASSERT_TRUE(moveTo(w.cds2, kCod, QStringLiteral("1")));

    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("Fim do Processo."));
    EXPECT_EQ(loggedStatements(w),
              takerPair(TakerProgram::TakerMerge, QStringLiteral("1"), QStringLiteral("2")) +
                  QStringList{QStringLiteral("SET GENERATOR GEN_GR_TOMADOR TO 4")});
    EXPECT_EQ(takers(), (QStringList{"1:1", "1:3", "1:4"}));
    EXPECT_EQ(invoices(), (QStringList{"400=1", "401=4"}));
}

// The lookup command on the principal list's current record, and the lookup window of the main block.
TEST_F(TakerMerge, LookupCommand) {
    seedTakers({{"1", std::nullopt, "X"},
                {"2", "   ", "X"},
                {"3", "123.456.789-09", "X"},
                {"4", "12.345.678/0001-95", "X"},
                {"5", " 1234-5 ", "X"},
                {"6", "123.456.789-0", "X"}});
    TFUniTomador w;
    qev::takermerge::FUniTomador = &w;
    w.show();

    // The main block's lookup window: created at start, owned by the main window, never shown.
    w.params().mainBlock.createAtStart();
    ASSERT_NE(qev::takermerge::FConsSite, nullptr);
    EXPECT_EQ(qev::takermerge::FConsSite->parent(), &w);
    EXPECT_FALSE(qev::takermerge::FConsSite->isVisible());
    EXPECT_TRUE(w.params().mainBlock.mainFormOnTaskBar);

    struct Shown {
        QString consulta, valor;
        bool isGlobal;
    };
    QList<Shown> shown;
    w.exibeConsulta = [&shown](qev::TFConsSite& site) {
        shown.append({site.Consulta, site.vConsValor, qev::takermerge::FConsSite == &site});
    };
    struct Case {
        QString code;
        bool opens;
        QString consulta, valor;
    };
    const QList<Case> cases{
        {"1", false, "", ""},
        {"2", false, "", ""},
        {"3", true, "CPF", "12345678909"},
        {"4", true, "CNPJ", "12345678000195"},
        {"5", true, "", "12345"},
        {"6", true, "", "1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        shown.clear();
        ASSERT_TRUE(moveTo(w.cds2, kCod, c.code));
        w.VerCPFSiteReceita1->trigger();
        ASSERT_EQ(shown.size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(shown[0].consulta, c.consulta);
            EXPECT_EQ(shown[0].valor, c.valor);
            EXPECT_TRUE(shown[0].isGlobal);
            EXPECT_EQ(qev::takermerge::FConsSite, nullptr);  // freed when it closed
        }
    }
    EXPECT_EQ(w.VerCPFSiteReceita1->text(), QStringLiteral("Ver CPF Site Receita"));
    EXPECT_TRUE(messages.isEmpty());

    // Once a failure has closed the lists there is no record to look up: no box, no window.
    serverAway();
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    ASSERT_FALSE(w.cds2.active());
    messages.clear();
    shown.clear();
    w.VerCPFSiteReceita1->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).second.toStdString();
    EXPECT_TRUE(shown.isEmpty());
    serverBack();
    qev::takermerge::FUniTomador = nullptr;
}

// The principal grid marks its current record, the one a run keeps, whatever the mouse
// and the keys do: a click below the last row, a Ctrl+click on the marked row and
// Ctrl+arrows leave one row marked, and "Processar" keeps the record marked last.
TEST_F(TakerMerge, ThePrincipalGridAlwaysMarksTheRecordARunKeeps) {
    seedTakers({{"1", "1", "ANA"}, {"2", "2", "ANA"}, {"3", "3", "ANA"}});
    TFUniTomador w;
    ASSERT_TRUE(qevtest::showActive(w));
    QWindow* window = w.windowHandle();
    QTableView* grid = w.DBGrid3;
    const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        qevtest::clickThroughWindow(grid->viewport(), modifiers,
                                    grid->visualRect(grid->model()->index(row, 0)).center());
    };
    // The rows marked in the grid, and the list's current row, as codes.
    const auto marked = [&] {
        QStringList out;
        for (const QModelIndex& i : grid->selectionModel()->selectedRows())
            out << grid->model()->index(i.row(), 0).data().toString();
        return out;
    };
    const auto current = [&] { return w.cds2.asString(kCod); };
    ASSERT_EQ(w.cds2.recordCount(), 3);
    const QString second = grid->model()->index(1, 0).data().toString();

    clickRow(1, {});
    ASSERT_EQ(current(), second);
    EXPECT_EQ(marked(), QStringList{second});

    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(current(), second);
    EXPECT_EQ(marked(), QStringList{second});

    const QPoint below(10, grid->viewport()->height() - 3);
    ASSERT_FALSE(grid->indexAt(below).isValid());
    qevtest::clickThroughWindow(grid->viewport(), {}, below);
    EXPECT_EQ(current(), second);
    EXPECT_EQ(marked(), QStringList{second});

    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(window, key, Qt::ControlModifier);
        EXPECT_EQ(marked(), QStringList{current()});
    }
    QTest::keyClick(window, Qt::Key_Up, Qt::ControlModifier);
    const QString kept = current();
    ASSERT_EQ(marked(), QStringList{kept});

    qevtest::clickThroughWindow(w.btnProcessa);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], qMakePair(MsgKind::Information, QStringLiteral("Fim do Processo.")));
    EXPECT_EQ(takers(), QStringList{"1:" + kept});
}
