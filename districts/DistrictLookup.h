#pragma once

#include <QString>
#include <QVariant>

namespace qev::data {
class Connection;
}

namespace qev::districts {

// A null value of a lookup's properties: valid, but null. A property nothing has
// filled yet holds an invalid QVariant ("unset"), which is not null.
QVariant nullValue();

// Finds one district of company 1, by code or through the lookup dialog, and holds
// its code, name, city code, city name and state. Created for one attach and
// dropped right after; its queries run on the given connection (the main window's
// work connection).
class TPesq_Bairro {
public:
    explicit TPesq_Bairro(data::Connection& conexao) : conexao_(conexao) {}

    // Fills the properties from the district with that code (trimmed), or through
    // the lookup dialog when no district of company 1 has it; a blank code sets them
    // all to null without a query. A code that is no whole number raises an
    // ordinary error; so does a failing query.
    void PesquisaBairro(const QString& cod);

    // Opens the lookup dialog on the district register: true and the properties
    // filled when the operator confirmed a row, false and the properties untouched
    // otherwise.
    bool BotaoBairro();

    const QVariant& CodBairro() const { return FCodBairro; }
    const QVariant& Bairro() const { return FBairro; }
    const QVariant& CodCidade() const { return FCodCidade; }
    const QVariant& Cidade() const { return FCidade; }
    const QVariant& UF() const { return FUF; }

private:
    data::Connection& conexao_;
    QVariant FCodBairro, FBairro, FCodCidade, FCidade, FUF;
};

}  // namespace qev::districts
