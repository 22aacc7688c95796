#pragma once

#include "data/ClientDataSet.h"
#include "data/Connection.h"
#include "data/GridModel.h"
#include "data/SqlQuery.h"
#include "foundation/ConnectionSetup.h"
#include "windows/RunWindow.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace qev::districts {

class DBEdit;
class DataCellDelegate;
class TPesq_Bairro;

// districtmend's window: the list of free-text correspondence district names of
// company 1 (by city and state), the strip where the operator attaches a registered
// district to the current name, and the run that writes the attached districts
// into the five address-holding tables in one transaction.
class TFPrin : public windows::RunWindow {
    Q_OBJECT
public:
    // The program's title; the caption adds the version and the company.
    static const QString kTitle;

    explicit TFPrin(QWidget* parent = nullptr);

    // Handlers.
    void FormShow() override;
    void BtnSairClick();
    void DBEdit24Exit();
    void btnBai1Click();
    void BtnConfirmaClick();
    void BtnCancelaClick();
    void cds2AfterEdit(data::ClientDataSet& DataSet);
    void cds2AfterInsert(data::ClientDataSet& DataSet);
    void cds2AfterPost(data::ClientDataSet& DataSet);
    void DBGrid2KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void DBGrid2TitleClick(int column);
    void DBEdit103KeyDown(QWidget* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void btnProcessaClick();
    void ConexaoBeforeConnect(data::Connection& Sender) { conexaoSetup.ConexaoBeforeConnect(Sender); }

    // The colour rule of DBGrid2DrawColumnCell reads this: whether the list row at a
    // 0-based position of the current order carries an attached district.
    bool attachedAt(int row) const;

    // Components; the work connection Conexao is the run's (RunWindow).
    ConnectionSetup conexaoSetup;
    data::SqlQuery qrx;
    data::SqlDataSet sql2;
    data::ClientDataSet cds2;
    data::GridModel* ds2 = nullptr;  // the grid's model: a Qt child of the window

    QTableView* DBGrid2 = nullptr;
    DataCellDelegate* DBGrid2Cells = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label58 = nullptr;
    DBEdit* DBEdit24 = nullptr;
    QToolButton* btnBai1 = nullptr;
    DBEdit* DBEdit11 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    QLabel* Label36 = nullptr;
    DBEdit* DBEdit44 = nullptr;
    DBEdit* DBEdit1 = nullptr;
    QPushButton* BtnConfirma = nullptr;
    QPushButton* BtnCancela = nullptr;
    QFrame* Panel1 = nullptr;
    QProgressBar* PB = nullptr;
    QPushButton* btnProcessa = nullptr;
    QPushButton* BtnSair = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void restoreControls() override;
    void reloadLists() override;
    void closeLists() override;
    QString failureText(const QString& message) const override;

private:
    void buildWindow();
    // The list is open and has a row to attach a district to.
    bool hasRow() const;
    void attach(const TPesq_Bairro& lookup);
    void lockDuringRun(bool running);
};

}  // namespace qev::districts
