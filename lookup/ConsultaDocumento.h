#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qev {

class TFConsSite;

// The lookup of a record's CPF or CNPJ on the revenue site, as the principal lists'
// popup command runs it: nothing for a blank document; otherwise the document's
// punctuation is stripped, a new lookup window gets "CPF" for 11 characters, "CNPJ"
// for 14 (any other length leaves Consulta empty) and the digits, is shown through
// show (modally) and freed. current points at the window while it is shown.
void ConsultaDocumento(const QString& documento, QWidget* owner, TFConsSite*& current,
                       const std::function<void(TFConsSite&)>& show);

}  // namespace qev
