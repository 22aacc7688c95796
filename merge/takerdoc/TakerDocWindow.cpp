/*
 * Builds the settings of the window that merges service takers sharing a CPF/CNPJ number, in two
 * modes that share the key list, the records list and the code series. The interactive mode adds a
 * principal list picked by the operator and a search strip, while the automatic mode walks every
 * key and keeps the first record of each. The detail lists select company 1's takers, with the
 * document number put into the text as a string literal.
 */
#include "merge/takerdoc/TakerDocWindow.h"

#include <QLineEdit>

#include "foundation/SqlLiteral.h"
#include "merge/TakerPair.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Widgets.h"

namespace qev::takerdoc {

TFPrin* FPrin = nullptr;

namespace {

// The key field, used both as the key list's first column and as the field the search strip
// filters on.
const QString kDocumento = QStringLiteral("CPF_CNPJ_TOM");

const QString kSelect = QStringLiteral(
    "SELECT TOR.COD_TOM, TOR.CPF_CNPJ_TOM, TOR.NOME_RAZAOSOCIAL_TOM, TOR.LOGRADOURO_TOM, TOR.NUMERO_TOM, "
    "TOR.BAIRRO_TOM, TOR.CEP_TOM, TOR.MUNICIPIO_TOM");
const QString kAudit =
    QStringLiteral(", TOR.LOGIN_INC_TOM, TOR.DTA_INC_TOM, TOR.LOGIN_ALT_TOM, TOR.DTA_ALT_TOM");
const QString kWhere = QStringLiteral(" FROM GR_TOMADOR TOR WHERE TOR.COD_EMP_TOM=1 AND TOR.CPF_CNPJ_TOM = ");
// No blank between the number's closing quote and ORDER.
const QString kOrder = QStringLiteral("ORDER BY TOR.CPF_CNPJ_TOM ");

}  // namespace

// Unlike listaRegistros, this leaves out the audit columns, since the principal grid uses
// takerColumns(false).
QString TFPrin::listaPrincipal(const QString& documento) {
    return kSelect + kWhere + sqlString(documento) + kOrder;
}

QString TFPrin::listaRegistros(const QString& documento) {
    return kSelect + kAudit + kWhere + sqlString(documento) + kOrder;
}

merge::MergeParams TFPrin::parametros(Mode mode) {
    const bool interactive = mode == Mode::Interactive;
    merge::MergeParams p;
    p.programName = interactive ? QStringLiteral("takerdocmerge") : QStringLiteral("autotakerdoc");
    p.clientSize = QSize(791, 618);
    p.resizable = false;
    p.label1 = QStringLiteral("CPF/CNPJ Repetidos");
    p.label2 = QStringLiteral("Dados dos Tomadores Repetidos");
    p.keyColumns = {{kDocumento, QStringLiteral("CPF / CNPJ"), 150},
                    {QStringLiteral("COUNT"), QStringLiteral("Nro Vezes"), 59}};
    p.recordsColumns = merge::takerColumns(true);

    // The numbers are counted over company 1's records, the only ones a run merges.
    p.keyFields = {kDocumento};
    // Blank numbers are left out by TRIM, so a run of spaces counts as blank and never becomes a
    // key.
    p.keyList =
        QStringList{QStringLiteral("SELECT TOR.CPF_CNPJ_TOM, COUNT(*)"),
                    QStringLiteral("FROM GR_TOMADOR TOR"),
                    QStringLiteral("WHERE TOR.COD_EMP_TOM=1 AND TRIM(TOR.CPF_CNPJ_TOM) <> ''"),
                    QStringLiteral("GROUP BY TOR.CPF_CNPJ_TOM"), QStringLiteral("HAVING COUNT(*) >= 2")}
            .join(QStringLiteral("\r\n"));
    // Before the first reload the lists select by a number that has no value: no rows.
    const QString noKey =
        QStringLiteral(" FROM GR_TOMADOR TOR WHERE TOR.COD_EMP_TOM=1 AND TOR.CPF_CNPJ_TOM = :CPF_CNPJ");
    p.recordsListForm = kSelect + kAudit + noKey;
    p.recordsList = [](const QStringList& key) { return listaRegistros(key.at(0)); };
    // Only the interactive mode fills label3 and the principal list's columns, form and builder;
    // in automatic mode these keep the MergeParams defaults.
    if (interactive) {
        p.label3 = QStringLiteral("Selecione o Tomador Principal");
        p.principalColumns = merge::takerColumns(false);
        p.principalListForm = kSelect + noKey;
        p.principalList = [](const QStringList& key) { return listaPrincipal(key.at(0)); };
    }

    p.versionText = merge::takerVersionText();
    p.countLabelHead = QStringLiteral("Tomadores Repetidos (");
    // With no principal list in automatic mode, each key's kept record is the first row of its
    // records list, ordered by the number.
    p.principal = interactive ? merge::PrincipalRule::SelectedRow : merge::PrincipalRule::FirstOfRecordsList;
    p.walk = interactive ? merge::Walk::RecordsOfCurrentKey : merge::Walk::EveryKey;
    p.transaction = merge::TransactionBoundary::PerRun;
    p.codeField = QLatin1String(merge::kTakerCodeField);
    // The mode picks which TakerProgram is passed to takerPair with each pair of codes.
    const merge::TakerProgram program =
        interactive ? merge::TakerProgram::TakerDocMerge : merge::TakerProgram::AutoTakerDoc;
    p.series = [program](const QString& newCode, const QString& oldCode) {
        return merge::takerPair(program, newCode, oldCode);
    };
    p.maxQuery = QLatin1String(merge::kTakerMaxQuery);
    p.generatorHead = QLatin1String(merge::kTakerGeneratorHead);
    p.mainBlock.mainFormOnTaskBar = true;
    return p;
}

TFPrin::TFPrin(Mode mode, QWidget* parent) : merge::MergeFrame(parametros(mode), parent), mode_(mode) {
    // Returning here in automatic mode leaves Panel9, Label4 and Edit1 null, and no text-change
    // handler is connected.
    if (mode_ != Mode::Interactive) return;

    // The search strip over the lists.
    const merge::TakerSearchStrip s =
        merge::makeTakerSearchStrip(QStringLiteral("Digite o CPF/CNPJ do Tomador para pesquisar:"), this);
    Panel9 = s.Panel9;
    Label4 = s.Label4;
    Edit1 = s.Edit1;
    insertTopStrip(Panel9);
    // A detail list that fails to reload goes to the default error display.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { Edit1Change(); }); });
}

// Edit1 is null in automatic mode, so the check skips filtering there; otherwise the key list is
// narrowed to the numbers that begin with the typed text.
void TFPrin::Edit1Change() {
    if (Edit1) filterKeys(merge::keysBeginningWith(kDocumento, Edit1->text()));
}

}  // namespace qev::takerdoc
