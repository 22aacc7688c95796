/*
 * Opens one revenue lookup window for a CPF or CNPJ, and keeps the caller's current pointer set
 * only while show runs.
 */
#include "lookup/ConsultaDocumento.h"

#include <memory>

#include "foundation/TextHelpers.h"
#include "lookup/RevenueLookupWindow.h"

namespace qev {

void ConsultaDocumento(const QString& documento, QWidget* owner, TFConsSite*& current,
                       const std::function<void(TFConsSite&)>& show) {
    const QString trimmed = Trim(documento);
    if (trimmed.isEmpty()) return;
    const QString digits = TiraCaracter(trimmed);
    auto window = std::make_unique<TFConsSite>(owner);
    // The length counts every character left after stripping punctuation, letters included.
    if (digits.size() == 11)
        window->Consulta = QStringLiteral("CPF");
    else if (digits.size() == 14)
        window->Consulta = QStringLiteral("CNPJ");
    window->vConsValor = digits;
    current = window.get();
    // Declared after window, so it is destroyed first and clears current before the window is
    // freed, also when show throws.
    struct Forget {
        TFConsSite*& current;
        ~Forget() { current = nullptr; }
    } forget{current};
    show(*window);
}

}  // namespace qev
