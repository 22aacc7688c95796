// Every program's window read whole: a caption that names the program from the start,
// grid columns at least as wide as their titles in the font in use and as their usual
// values (dates and times), titles that look the same on an empty grid, and every
// grid's last column reaching the grid's right edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>

#include "districts/DistrictLookup.h"
#include "districts/DistrictMendWindow.h"
#include "districts/DistrictSearchDialog.h"
#include "merge/autopayer/AutoPayerWindow.h"
#include "merge/payermerge/PayerMergeWindow.h"
#include "merge/takerdoc/TakerDocWindow.h"
#include "merge/takermerge/TakerMergeWindow.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "streets/StreetMendWindow.h"
#include "tests/support/AdminSql.h"
#include "tests/support/QevIni.h"
#include "tests/support/TestServer.h"

namespace {

QString titleOf(const QTableView* grid, int column) {
    return grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Every column of every grid of the window: wide enough for its title, and the last
// one ending at the grid's right edge (or beyond it, when the columns need more room).
void expectGridsReadWhole(QWidget& window) {
    const auto grids = window.findChildren<QTableView*>();
    ASSERT_FALSE(grids.isEmpty());
    for (QTableView* grid : grids) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const QHeaderView* header = grid->horizontalHeader();
        ASSERT_GT(header->count(), 0);
        // A selected row would turn the titles bold; an empty grid has none.
        EXPECT_FALSE(header->highlightSections());
        for (int i = 0; i < header->count(); ++i) {
            const QString title = titleOf(grid, i);
            SCOPED_TRACE(title.toStdString());
            EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(title));
            EXPECT_GE(header->sectionSize(i),
                      header->sectionSizeHint(i));  // what the style needs not to cut it
        }
        const int last = header->count() - 1;
        EXPECT_GE(header->sectionPosition(last) + header->sectionSize(last), grid->viewport()->width());
    }
}

struct Program {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> window;
};

const QList<Program>& programs() {
    using qev::autopayer::TFPrin;
    static const QList<Program> list = {
        {"payermerge", [] { return std::make_unique<qev::payermerge::TFPrin>(); }},
        {"autopayername", [] { return std::make_unique<TFPrin>(TFPrin::Mode::ByName); }},
        {"autopayer", [] { return std::make_unique<TFPrin>(TFPrin::Mode::ByDocumentAndName); }},
        {"takermerge", [] { return std::make_unique<qev::takermerge::TFUniTomador>(); }},
        {"takerdocmerge",
         [] { return std::make_unique<qev::takerdoc::TFPrin>(qev::takerdoc::TFPrin::Mode::Interactive); }},
        {"autotakerdoc",
         [] { return std::make_unique<qev::takerdoc::TFPrin>(qev::takerdoc::TFPrin::Mode::Automatic); }},
        {"streetmend", [] { return std::make_unique<qev::streets::TFPrin>(); }},
        {"districtmend", [] { return std::make_unique<qev::districts::TFPrin>(); }},
    };
    return list;
}

class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = qev::setMessageHandler([this](qev::MsgKind, const QString& text) {
            messages.append(text);
            return qev::MsgButton::Ok;
        });
    }
    void TearDown() override {
        qev::setMessageHandler(previous);
        qev::setProgramFolderForTesting(QString());
    }

    qev::MessageHandler previous;
    QStringList messages;
};

// The client library that qev.ini names is missing, so the start-up of every window fails.
TEST_F(ProgramWindowsTest, WindowWhoseStartUpFailedNamesItsProgramAndReadsWhole) {
    const QString root = qevtest::scratchDir(QStringLiteral("program_windows_failed_start"));
    QDir().mkpath(root + QStringLiteral("/srv"));
    QDir().mkpath(root + QStringLiteral("/prog"));
    qevtest::writeLoginFile(root + QStringLiteral("/prog/qev.ini"),
                            QStringLiteral("[QEV]\r\nServidor=localhost\r\nSO_Servidor=LINUX\r\n"
                                           "Caminho_Base_Dados=%1/\r\nDiretorio_Servidor=%1/srv/\r\n"
                                           "CaminhoDLLCON=%1/no-client/\r\nDLLCON=libfbclient.so.2\r\n")
                                .arg(root)
                                .toUtf8());
    qev::setProgramFolderForTesting(root + QStringLiteral("/prog/"));
    for (const Program& p : programs()) {
        SCOPED_TRACE(p.name);
        messages.clear();
        std::unique_ptr<QWidget> w = p.window();
        w->show();
        QApplication::processEvents();
        ASSERT_FALSE(messages.isEmpty());  // the start-up failed and said so
        EXPECT_TRUE(messages.first().contains(QStringLiteral("no-client"))) << messages.first().toStdString();
        EXPECT_TRUE(w->windowTitle().startsWith(QLatin1String(p.name))) << w->windowTitle().toStdString();
        expectGridsReadWhole(*w);
    }
}

// The audit columns show their dates and times whole: columns are as wide as their
// values usually are, in the font in use, whatever width the window asked.
TEST_F(ProgramWindowsTest, DateColumnsShowTheirValuesWhole) {
    struct Case {
        Program program;
        const char* seed;
    };
    const char* taxpayers =
        "INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, NOME_CNT, LOGIN_INC_CNT, DTA_INC_CNT, "
        "LOGIN_ALT_CNT, DTA_ALT_CNT) VALUES (1, %1, 'ANA', 'OPERADOR', '2016-12-28 20:58:58', "
        "'OPERADOR', '2016-12-28 20:58:58')";
    const char* takers =
        "INSERT INTO GR_TOMADOR (COD_EMP_TOM, COD_TOM, NOME_RAZAOSOCIAL_TOM, CPF_CNPJ_TOM, LOGIN_INC_TOM, "
        "DTA_INC_TOM, LOGIN_ALT_TOM, DTA_ALT_TOM) VALUES (1, %1, 'ANA', '12345678909', 'OPERADOR', "
        "'2016-12-28 20:58:58', 'OPERADOR', '2016-12-28 20:58:58')";
    const QList<Case> cases = {
        {programs().at(0), taxpayers}, {programs().at(3), takers}, {programs().at(4), takers}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.name);
        const qevtest::QevSite site = qevtest::makeQevSite(
            QStringLiteral("program_windows_dates_%1").arg(QLatin1String(c.program.name)));
        qevtest::AdminSql sql;
        sql.attach(site.database);
        sql.exec(QStringLiteral("INSERT INTO GR_CAD_EMPRESA (COD_EMP, NOME_EMP) VALUES (1, 'PREFEITURA')"));
        for (int code : {1, 2}) sql.exec(QString::fromLatin1(c.seed).arg(code));
        messages.clear();
        std::unique_ptr<QWidget> w = c.program.window();
        w->show();
        QApplication::processEvents();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        int dateColumns = 0;
        for (QTableView* grid : w->findChildren<QTableView*>()) {
            for (int i = 0; i < grid->horizontalHeader()->count(); ++i) {
                if (!titleOf(grid, i).startsWith(QLatin1String("DTA_"))) continue;
                SCOPED_TRACE(titleOf(grid, i).toStdString());
                ASSERT_GT(grid->model()->rowCount(), 0);
                ++dateColumns;
                // What the grid itself says its cells need (public on the item view).
                const QAbstractItemView* view = grid;
                EXPECT_GE(grid->horizontalHeader()->sectionSize(i), view->sizeHintForColumn(i));
            }
        }
        EXPECT_EQ(dateColumns, 2);
        expectGridsReadWhole(*w);
    }
}

// The district search dialog shows the columns of its result: the city beside the name, in view.
class DistrictSearchDialogTest : public ProgramWindowsTest, protected qevtest::AdminSql {};

TEST_F(DistrictSearchDialogTest, ResultColumnsReadWholeWithTheCityInView) {
    const qevtest::QevSite site = qevtest::makeQevSite(QStringLiteral("program_windows_search_dialog"));
    attach(site.database);
    exec("INSERT INTO GR_CIDADE (COD_CID, NOME_CID, UF_CID) VALUES (1, 'SÃO JOÃO DEL REI', 'MG')");
    exec(
        "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI, LOCAL_BAI, DETALHEZONA_BAI) "
        "VALUES (1, 12, 'JARDIM DAS PALMEIRAS', 1, 'URBANO', 'ZONA NORTE')");
    bool searched = false;
    const auto previousHook = qev::districts::TFConsultas::setModalHook([&](qev::districts::TFConsultas& d) {
        d.show();
        d.BitBtn1->click();
        QApplication::processEvents();
        ASSERT_EQ(d.cdsCons.recordCount(), 1);
        searched = true;
        expectGridsReadWhole(d);
        const QHeaderView* header = d.DBGrid1->horizontalHeader();
        for (int i = 0; i < header->count(); ++i) {
            if (titleOf(d.DBGrid1, i).compare(QLatin1String("Cidade"), Qt::CaseInsensitive) == 0) {
                EXPECT_LE(header->sectionPosition(i) + header->sectionSize(i),
                          d.DBGrid1->viewport()->width());
            }
        }
    });
    qev::districts::TPesq_Bairro lookup(con);
    lookup.BotaoBairro();
    qev::districts::TFConsultas::setModalHook(previousHook);
    EXPECT_TRUE(searched);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
