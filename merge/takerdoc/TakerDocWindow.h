#pragma once

#include "merge/MergeFrame.h"

class QLabel;
class QLineEdit;

namespace qev::takerdoc {

// The window of the two merges of service takers that share a CPF/CNPJ number:
// takerdocmerge (the operator picks the principal record, with a search box) and
// autotakerdoc (every key in one run, the first record of each key kept).
class TFPrin : public merge::MergeFrame {
    Q_OBJECT
public:
    enum class Mode { Interactive, Automatic };

    explicit TFPrin(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }

    static merge::MergeParams parametros(Mode mode);

    // The detail lists' texts for a document number: the principal list's, and the
    // records list's with the four audit columns.
    static QString listaPrincipal(const QString& documento);
    static QString listaRegistros(const QString& documento);

    void Edit1Change();  // takerdocmerge only

    // takerdocmerge only; null in autotakerdoc.
    QFrame* Panel9 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;

private:
    Mode mode_;
};

// The program's one window.
extern TFPrin* FPrin;

}  // namespace qev::takerdoc
