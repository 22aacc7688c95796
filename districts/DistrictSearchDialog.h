#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "data/ClientDataSet.h"
#include "data/GridModel.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace qev::data {
class Connection;
}

namespace qev::districts {

// The generic lookup dialog: the caller gives a base SELECT, the columns to search
// by code and by name and the ordering fields; the operator searches by code or by
// a part of the name, browses the result and confirms one row, which the caller
// then reads from cdsCons. Its queries run on the connection it is given (the main
// window's work connection).
class TFConsultas : public QDialog {
    Q_OBJECT
public:
    explicit TFConsultas(data::Connection& conexao, QWidget* parent = nullptr);

    // Search settings.
    bool AbrePesqSQL = false;  // search at once when shown
    QString SQL;               // the base SELECT; the search appends its filter
    QString CAMPONOME;         // column the name search filters with like
    QString PNOME;             // ordering fields when PCODIGO is blank
    QString CAMPOCOD;          // column the code search compares with =
    QString PCODIGO;           // ordering fields of the result
    QString Formulario;        // the register's maintenance window; not used
    int Tag = 0;

    // Shows the dialog modally; QDialog::Accepted when the operator confirmed.
    int ShowModal();

    // Tests drive the dialog through this hook, which runs in place of the modal
    // loop once the dialog's show handler has run; the dialog's result is then the
    // one its buttons set (cancel unless confirmed). Returns the previous hook.
    using ModalHook = std::function<void(TFConsultas&)>;
    static ModalHook setModalHook(ModalHook hook);

    // Handlers.
    void FormShow();
    void FormActivate();
    void BitBtn1Click();
    void mskKeyPress(QChar& Key);
    void cdsConsAfterOpen(data::ClientDataSet& DataSet);
    void DBGrid1DblClick();
    void DBGrid1KeyPress(QChar& Key);
    void BtnPrimeiroClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnUltimoClick();
    void BtnSairClick();

    // Radio group RG: 0 code, 1 name.
    int rgItemIndex() const;
    void setRgItemIndex(int index);

    // Components.
    QGroupBox* RG = nullptr;
    QButtonGroup* rgButtons = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* msk = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTabWidget* PGConsulta = nullptr;
    QWidget* tbCons = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnPrimeiro = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnProximo = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnConfirma = nullptr;
    QPushButton* BtnSair = nullptr;
    data::SqlDataSet sqlCons;
    data::ClientDataSet cdsCons;
    data::GridModel* dsCons = nullptr;  // the grid's model: a Qt child of the dialog

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildWindow();
    void showColumnsOfResult();
};

}  // namespace qev::districts
