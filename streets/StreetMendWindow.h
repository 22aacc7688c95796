#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/ClientDataSet.h"
#include "data/Connection.h"
#include "data/GridModel.h"
#include "data/SqlQuery.h"
#include "foundation/ConnectionSetup.h"
#include "streets/StreetStatements.h"
#include "windows/RunWindow.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTableView;

namespace qev::streets {

class LookupCombo;

// The run's counters, one value each for the program: the number of the last logged
// statement and the number of statements that failed since the run began.
extern int NumExecucao;
extern int QtdErros;

// streetmend's window: repeated street types, streets and districts, their merge run,
// the data preparation and the address relation rebuild.
class TFPrin : public windows::RunWindow {
    Q_OBJECT
public:
    static const QString kTitle;

    explicit TFPrin(QWidget* parent = nullptr);
    ~TFPrin() override;

    // Handlers.
    void FormShow() override;
    void FormClose();
    void PGChange();
    void cds1AfterScroll(data::ClientDataSet& DataSet);
    void CheckTodosClick();
    void MemoKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);
    void BtnSairClick();
    void ConexaoBeforeConnect(data::Connection& Sender);
    void btnProcessaClick();

    // Operations used by the run.
    void AjustaDados();
    void ConverteRelEnde(const QString& codcidade);
    void InsereGR_REL_ENDERECOS(const QVariant& COD_EMP_GRE, const QVariant& COD_GRE, const QVariant& SEQ_GRE,
                                const QVariant& DESCRI_GRE, const QVariant& CEP_GRE,
                                const QVariant& COD_LOG_GRE, const QVariant& COD_BAI_GRE,
                                const QVariant& COD_CID_GRE, const QVariant& LOGIN_INC_GRE,
                                const QVariant& DTA_INC_GRE);
    int VerGen(const QString& gen);

    // The statement executor and its block numbers. A statement of a merged pair gives
    // the reference it rewrites: its failure undoes the pair unless it can leave no row
    // pointing at the member through that reference.
    void ExecutaComando(const QString& comando, const MemberReference* reference = nullptr);
    static QString PreencheZeros(const QString& numero, int largura);

    // The settings file beside the program.
    static QString settingsPath();
    // Status bar panel i (0 to 2).
    QLabel* statusPanel(int i) const { return StatusPanels[i]; }

    // Components; the work connection Conexao is the run's (RunWindow).
    data::Connection ConAUX;
    ConnectionSetup conexaoSetup;
    data::SqlQuery qrx, qry;
    data::SqlDataSet sql1, sql2, sqlCid, sqlauxconv, GR_REL_ENDERECOS;
    data::ClientDataSet cds1, cds2, cdsCid, cdsauxconv, cdsGR_REL_ENDERECOS;
    data::GridModel* ds1 = nullptr;  // the grids' models: Qt children of the window
    data::GridModel* ds2 = nullptr;

    QTabBar* PG = nullptr;
    QCheckBox* CheckAjuste = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QFrame* PMemo = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QTableView* DBGrid2 = nullptr;
    QProgressBar* PB = nullptr;
    QLabel* Label1 = nullptr;
    LookupCombo* edCodCid = nullptr;
    QCheckBox* CheckTodos = nullptr;
    QPushButton* btnProcessa = nullptr;
    QPushButton* BtnSair = nullptr;
    QStatusBar* Status = nullptr;
    QLabel* StatusPanels[3] = {nullptr, nullptr, nullptr};

    // The company's city and state, read at start-up.
    QString cidadeEmp, ufEmp;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void restoreControls() override;
    void reloadLists() override;
    void closeLists() override;
    QString failureText(const QString& message) const override;

private:
    void buildWindow();
    void CarregaCidades();
    void addLog(const QString& line);
    void pump();
    void stepGauge();
    QString groupText(const QString& field) const;
    // The current group's name; none for the group of null names, empty without a group.
    std::optional<QString> groupName() const;
    // The two forms of the street member query (the group's blank type or title left
    // out, or matched as IS NULL).
    enum class MemberForm { AfterScroll, OnTabChange };
    QString memberQuery(int tab, MemberForm form) const;
    // Reads the group list of tab, and with it the member list of its first group: the
    // one way the lists are read, so that they always say which tab they belong to.
    void readLists(int tab);
    void readMembers(MemberForm form);
    // A "Processar" on lists of another tab than the one on view: nothing runs, the lists
    // of the tab on view are read, one box tells.
    void refuseListsOfAnotherTab();
    void lockDuringRun(bool running);
    void mergePair(int tab, const QString& keeper, const QString& member);
    void districtQualityStep(const QString& keeper, const QString& member);
    // The member's quality rows join the keeper's.
    void joinQualityRows(const QString& keeper, const QString& member);
    // A numbered block of the log: its head (blank line and header with NumExecucao),
    // its end (closing line, gauge step, pump), and a failure's result line, counted.
    void beginBlock();
    void endBlock();
    void logFailure(const QString& message);
    // One more error of the run, in the count and on the status bar.
    void countError();
    // The references of a merged pair that still hold the member's code after its
    // statements, with their rows; read in the pair's transaction.
    struct Leftover {
        MemberReference reference;
        bool typeAndTitle;
        qint64 rows;
    };
    std::vector<Leftover> leftovers(int tab, const QString& member);
    void closingBlock();
    void resetGenerator(const QString& maxQuery, const QString& head);

    QString condicao_;           // the condition text of the street series
    bool settingsRead_ = false;  // start-up got as far as reading streetmend.INI
    // The choices the operator made himself: a start-up that runs again after it failed
    // keeps them, the settings file fills in only the others.
    bool ajusteChosen_ = false, todasChosen_ = false, cityChosen_ = false;
    // The tab the group and member lists were read for; -1 while they are closed.
    int listsTab_ = -1;
    // The tab whose group query sql1 holds (at first the street-type text of start-up).
    int sql1Tab_ = 0;
    // Failed statements of the run that undo their pair: every failure but one that can
    // leave no row pointing at the member (leavesNoReference).
    int failuresThatUndo_ = 0;
    // The "TABLE.COLUMN" names of the tables the run's pairs count leftovers in, read at
    // its first merged pair.
    std::optional<QSet<QString>> columns_;
};

extern TFPrin* FPrin;

}  // namespace qev::streets
