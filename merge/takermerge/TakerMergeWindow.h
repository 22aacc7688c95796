#pragma once

#include <functional>

#include "merge/MergeFrame.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace qev {
class TFConsSite;
}

namespace qev::takermerge {

// takermerge: service takers repeated by name; the operator picks the principal
// record, searches the names and can look a record's CPF/CNPJ up on the revenue site.
class TFUniTomador : public merge::MergeFrame {
    Q_OBJECT
public:
    explicit TFUniTomador(QWidget* parent = nullptr);

    static merge::MergeParams parametros();

    // The detail lists' text for a name (company 1's records of that name).
    static QString listaTomadores(const QString& nome);

    void Edit1Change();
    void VerCPFSiteReceita1Click();

    // How the lookup command shows its window: modally (exec) unless replaced.
    std::function<void(TFConsSite&)> exibeConsulta;

    QFrame* Panel9 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QMenu* pop1 = nullptr;
    QAction* VerCPFSiteReceita1 = nullptr;
};

// The program's main window, and its lookup window: the one created at start and
// never shown, then the one of the running lookup command while it is open.
extern TFUniTomador* FUniTomador;
extern TFConsSite* FConsSite;

}  // namespace qev::takermerge
