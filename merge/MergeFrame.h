#pragma once

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/ClientDataSet.h"
#include "data/Connection.h"
#include "data/GridModel.h"
#include "data/SqlQuery.h"
#include "foundation/ConnectionSetup.h"
#include "windows/RunWindow.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace qev::merge {

// How a run finds the principal record of the records it walks.
enum class PrincipalRule {
    SelectedRow,           // the current row of the principal list (the operator's choice)
    FirstOfPrincipalList,  // the first row of the principal list, taken afresh for every record
    FirstOfRecordsList,    // the first record of the key's records list; codes compared as integers
};

// Which rows a run walks and what one gauge step is.
enum class Walk {
    RecordsOfCurrentKey,  // every row of the records list; gauge = its rows, one step per row
    EveryKey,             // every key of the key list and in each every record; one step per key
};

// Where a run's transactions begin and end.
enum class TransactionBoundary {
    PerRun,           // one transaction around the whole run
    PerMergedRecord,  // one per merged record, and one for the generator reset
};

// Extras of a program's main block.
struct MainBlockExtras {
    bool mainFormOnTaskBar = false;       // every top-level Qt window is on the task bar already
    std::function<void()> createAtStart;  // a window created after the main window and never shown
};

// Everything a merge program gives its window. The window, its lists, its run, its
// log and its failure handling are the frame's; a program fills this in and adds
// only the parts that it alone has.
struct MergeParams {
    // The caption until the show handler sets the company's.
    QString programName;

    // The form: initial client size, captions and grid columns. A program without a
    // principal grid leaves principalColumns empty.
    QSize clientSize{791, 569};
    bool resizable = false;
    int upperBandHeight = 185;
    int logHeight = 109;
    QString label1, label2, label3;
    QList<data::GridColumn> keyColumns, principalColumns, recordsColumns;

    // The key list (fixed text, fields declared by the form) and the detail lists,
    // whose texts are built from the current key's values, read as text from the key
    // fields in their order (empty texts when the key list has no row). A program
    // without a principal list leaves principalList empty.
    QStringList keyFields;
    QString keyList;
    QList<data::FieldDef> keyListFields;
    QString principalListForm, recordsListForm;
    std::function<QString(const QStringList& key)> principalList;
    std::function<QString(const QStringList& key)> recordsList;

    // The text that follows the company name in the caption.
    QString versionText;

    // The count label's head, followed by the number of keys and ")"; empty when
    // Label1 keeps its caption.
    QString countLabelHead;

    // How the principal is found, which rows a run walks, where its transactions end.
    PrincipalRule principal = PrincipalRule::SelectedRow;
    Walk walk = Walk::RecordsOfCurrentKey;
    TransactionBoundary transaction = TransactionBoundary::PerRun;

    // The code field of the register, the statements that merge one record (new
    // code, old code), and the generator reset (the maximum query, which yields the
    // column COD, and the head of the generator statement).
    QString codeField;
    std::function<QStringList(const QString& newCode, const QString& oldCode)> series;
    QString maxQuery;
    QString generatorHead;

    // What the main block does besides creating and showing the window.
    MainBlockExtras mainBlock;
};

// The main window of a merge program.
class MergeFrame : public windows::RunWindow {
    Q_OBJECT
public:
    explicit MergeFrame(MergeParams params, QWidget* parent = nullptr);

    const MergeParams& params() const { return params_; }
    bool hasPrincipalList() const { return static_cast<bool>(params_.principalList); }

    // Handlers.
    void FormShow() override;
    void cds1AfterScroll(data::ClientDataSet& DataSet);
    void btnProcessaClick();
    void BtnSairClick();

    // Sets the statement into qrx, logs the text read back, executes it, closes qrx.
    void statementStep(const QString& text);

    // The clock of the log's time stamps.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // Components; the work connection Conexao is the run's (RunWindow).
    data::Connection ConAUX;
    ConnectionSetup conexaoSetup;
    data::SqlQuery qrx;
    data::SqlDataSet sql1, sql2, sql3;
    data::ClientDataSet cds1, cds2, cds3;
    data::GridModel* ds1 = nullptr;  // the grids' models: Qt children of the window
    data::GridModel* ds2 = nullptr;
    data::GridModel* ds3 = nullptr;

    QVBoxLayout* mainLayout = nullptr;
    QFrame* Panel1 = nullptr;  // bottom strip: gauge and buttons
    QFrame* Panel2 = nullptr;  // upper band: key list (and principal list)
    QFrame* Panel3 = nullptr;  // middle: records list and log
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    QFrame* Panel8 = nullptr;
    QFrame* PMemo = nullptr;
    QProgressBar* PB = nullptr;
    QPushButton* btnProcessa = nullptr;
    QPushButton* BtnSair = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QTableView* DBGrid3 = nullptr;

protected:
    void restoreControls() override;
    void reloadLists() override;
    void closeLists() override;
    QString failureText(const QString& message) const override;

    // Whether the principal list is open and stands on a record (a popup command on it
    // has a record to act on).
    bool onPrincipalRecord() const;

    // Switches the key list's filter off and then, when keep is given, on with keep;
    // each switch moves the list to its first key and reloads the detail lists. When a
    // reload fails, the lists are closed and the filter is put in force all the same,
    // so that the lists read again show what the search strip says.
    void filterKeys(std::function<bool(const data::RecordView&)> keep);

    // A program's own test on a record whose code differs from the principal's
    // (principal and candidate stand on their rows); the default merges it.
    virtual bool ownMergeTest(const data::ClientDataSet& principal,
                              const data::ClientDataSet& candidate) const;

    // Places a program's strip above the lists.
    void insertTopStrip(QWidget* strip);

private:
    void buildWindow();
    QTableView* makeGrid(const char* name, data::GridModel* model);
    QStringList keyValues() const;
    QString stamp() const;
    void addLog(const QString& entry);
    void flushLog();
    void walkRecordsOfCurrentKey();
    void walkEveryKey();
    void considerCandidate(qint64 keeperCode, const QString& keeperText);
    void mergeRecord(const QString& newCode, const QString& oldCode);
    void resetGenerator();
    // The count label: every key of the list, whatever a search filter keeps.
    void showKeyCount();
    void startGauge(int count);
    void stepGauge();

    MergeParams params_;
    std::function<QDateTime()> clock_;
    QStringList pendingLog_;
};

}  // namespace qev::merge
