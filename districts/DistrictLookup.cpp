/*
 * Fills a district lookup's five properties, either from the register row a typed code finds or
 * from the row the operator confirms in the lookup dialog; a code without a match falls through to
 * the dialog. Every value goes through property(), so a null column becomes the valid null value,
 * while a property nothing filled stays invalid, a difference attach() in the window turns into
 * null versus 0 or empty text.
 */
#include "districts/DistrictLookup.h"

#include <QLineEdit>

#include "data/ClientDataSet.h"
#include "data/SqlQuery.h"
#include "districts/DistrictSearchDialog.h"
#include "districts/DistrictStatements.h"

namespace qev::districts {

QVariant nullValue() { return QVariant(QMetaType::fromType<std::nullptr_t>()); }

namespace {

// A field value as a property holds it: null where the column is null.
QVariant property(const QVariant& fieldValue) {
    // An invalid field value becomes null too, so a filled property is never left unset.
    return fieldValue.isValid() && !fieldValue.isNull() ? fieldValue : nullValue();
}

}  // namespace

void TPesq_Bairro::PesquisaBairro(const QString& cod) {
    const QString codigo = cod.trimmed();
    if (codigo.isEmpty()) {
        FCodBairro = FBairro = FCodCidade = FCidade = FUF = nullValue();
        return;
    }
    data::SqlQuery q(&conexao_);
    q.setSql(districtByCodeSql(codigo));
    q.open();
    // When the operator leaves this dialog without a choice the properties keep what they held: on
    // a fresh lookup they stay unset.
    if (q.eof()) {
        BotaoBairro();
        return;
    }
    FCodBairro = property(q.value(QStringLiteral("Codigo")));
    FBairro = property(q.value(QStringLiteral("Descricao")));
    FCodCidade = property(q.value(QStringLiteral("CodCidade")));
    FCidade = property(q.value(QStringLiteral("Cidade")));
    FUF = property(q.value(QStringLiteral("UF")));
}

bool TPesq_Bairro::BotaoBairro() {
    TFConsultas dlg(conexao_);
    dlg.SQL = QLatin1String(kDistrictDialogSql);
    dlg.CAMPOCOD = QStringLiteral("COD_BAI");
    dlg.CAMPONOME = QStringLiteral("NOME_BAI");
    dlg.PCODIGO = QStringLiteral("Codigo");
    dlg.PNOME = QStringLiteral("Descricao");
    dlg.setWindowTitle(QStringLiteral("Consulta Bairros"));
    dlg.Tag = 1;
    dlg.Formulario = QStringLiteral("FCadBairros");
    dlg.msk->setText(QString());
    if (dlg.ShowModal() != QDialog::Accepted) return false;
    const data::ClientDataSet& r = dlg.cdsCons;
    const QVariant codigo = property(r.value(QStringLiteral("Codigo")));
    const QVariant descricao = property(r.value(QStringLiteral("Descricao")));
    const QVariant codCidade = property(r.value(QStringLiteral("CodCidade")));
    const QVariant cidade = property(r.value(QStringLiteral("Cidade")));
    // All five are read before any is set, so a read that raises leaves every property as it was.
    const QVariant uf = property(r.value(QStringLiteral("UF")));
    FCodBairro = codigo;
    FBairro = descricao;
    FCodCidade = codCidade;
    FCidade = cidade;
    FUF = uf;
    return true;
}

}  // namespace qev::districts
