#pragma once

#include <QString>
#include <functional>

#include "merge/MergeFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QAction;

namespace qev {
class TFConsSite;
}

namespace qev::payermerge {

// Search modes of comboMetodo, in the order of its items.
enum MetodoPesquisa { QueComecam = 0, QueTerminam = 1, QueContenham = 2 };

// The pattern that the search strip matches the names with: the mode's wildcards
// around the text as typed, its letters a..z in capitals.
QString PadraoPesquisa(int metodo, const QString& texto);

// The main window of payermerge: taxpayers repeated by name, the principal record
// chosen by the operator, a search strip over the list of names and the revenue-site
// lookup of the principal list's document number.
class TFPrin : public merge::MergeFrame {
    Q_OBJECT
public:
    explicit TFPrin(QWidget* parent = nullptr);
    ~TFPrin() override;

    static merge::MergeParams parametros();

    // Handlers.
    void Edit1Change();
    void Edit1Exit();
    void Edit1KeyDown(int Key, Qt::KeyboardModifiers Shift);
    void checkDigitaPesqClick();
    void VerCPFSiteReceita1Click();

    // Shows the configured lookup window; exec() unless a test replaces it. The
    // window is freed when this returns.
    std::function<void(TFConsSite&)> MostraConsulta;

    // Components of the search strip and the principal list's popup menu.
    QFrame* Panel9 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* comboMetodo = nullptr;
    QCheckBox* checkDigitaPesq = nullptr;
    QLabel* labPesquisa = nullptr;
    QLineEdit* Edit1 = nullptr;
    QMenu* pop1 = nullptr;
    QAction* VerCPFSiteReceita1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FiltraRepetidos();
    // The pattern the search strip stands for; empty when the text is blank (no filter).
    QString padraoDaFaixa() const;
    void buildSearchStrip();
    // Moves the focus from Edit1 to the next (or previous) control of the tab order
    // that can take it, wrapping around at the ends.
    void SelecionaProximo(bool avancar);
    // The pattern of the filter in force on the list of names; empty while none is.
    QString padraoAplicado_;
};

// The program's main window, and the lookup window in use (the one the main block
// created, or the one a lookup command created and has not yet freed).
extern TFPrin* FPrin;
extern TFConsSite* FConsSite;

}  // namespace qev::payermerge
