#include "merge/takermerge/TakerMergeWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <memory>

#include "foundation/SqlLiteral.h"
#include "lookup/ConsultaDocumento.h"
#include "lookup/RevenueLookupWindow.h"
#include "merge/TakerPair.h"
#include "platform/Widgets.h"

namespace qev::takermerge {

TFUniTomador* FUniTomador = nullptr;
TFConsSite* FConsSite = nullptr;

namespace {

const QString kNome = QStringLiteral("NOME_RAZAOSOCIAL_TOM");

// Only company 1's records: the statement pair touches company 1 only, so a record of
// another company must be neither the principal nor a merged record.
const QString kDetailHead = QStringLiteral(
    "SELECT TOR.COD_TOM, TOR.CPF_CNPJ_TOM, TOR.NOME_RAZAOSOCIAL_TOM, TOR.LOGRADOURO_TOM, TOR.NUMERO_TOM, "
    "TOR.BAIRRO_TOM, TOR.CEP_TOM, TOR.MUNICIPIO_TOM, TOR.LOGIN_INC_TOM, TOR.DTA_INC_TOM, TOR.LOGIN_ALT_TOM, "
    "TOR.DTA_ALT_TOM FROM GR_TOMADOR TOR WHERE TOR.COD_EMP_TOM=1 AND TOR.NOME_RAZAOSOCIAL_TOM = ");

}  // namespace

// The name goes in as it stands, as a string literal: a name with quotes selects its
// own records, not those of the name without them.
QString TFUniTomador::listaTomadores(const QString& nome) {
    return kDetailHead + sqlString(nome) + QStringLiteral(" ORDER BY TOR.NOME_RAZAOSOCIAL_TOM ");
}

merge::MergeParams TFUniTomador::parametros() {
    merge::MergeParams p;
    p.programName = QStringLiteral("takermerge");
    p.clientSize = QSize(721, 542);
    p.resizable = false;
    p.label1 = QStringLiteral("Tomador Repetidos");
    p.label2 = QStringLiteral("Dados dos Tomadores Repetidos");
    p.label3 = QStringLiteral("Selecione o Tomador Principal");
    p.keyColumns = {{kNome, QStringLiteral("Nome"), 240},
                    {QStringLiteral("COUNT"), QStringLiteral("Nro Vezes"), 59}};
    p.principalColumns = merge::takerColumns(false);
    p.recordsColumns = merge::takerColumns(true);

    // The names are counted over company 1's records, the only ones a run merges.
    p.keyFields = {kNome};
    p.keyList =
        QStringList{QStringLiteral("SELECT TOR.NOME_RAZAOSOCIAL_TOM, COUNT(*)"),
                    QStringLiteral("FROM GR_TOMADOR TOR"),
                    QStringLiteral("WHERE TOR.COD_EMP_TOM=1 AND TRIM(TOR.NOME_RAZAOSOCIAL_TOM) <> ''"),
                    QStringLiteral("GROUP BY TOR.NOME_RAZAOSOCIAL_TOM"),
                    QStringLiteral("HAVING COUNT(*) >= 2")}
            .join(QStringLiteral("\r\n"));
    p.keyListFields = {{kNome, data::FieldType::String, 150, false},
                       {QStringLiteral("COUNT"), data::FieldType::Integer, 0, true}};
    // Before the first reload the lists select by a name that has no value: no rows.
    const QString form = kDetailHead + QStringLiteral(":NOME ORDER BY TOR.NOME_RAZAOSOCIAL_TOM");
    p.principalListForm = form;
    p.recordsListForm = form;
    p.principalList = [](const QStringList& key) { return listaTomadores(key.at(0)); };
    p.recordsList = [](const QStringList& key) { return listaTomadores(key.at(0)); };

    p.versionText = merge::takerVersionText();
    p.countLabelHead = QStringLiteral("Tomadores Repetidos (");
    p.principal = merge::PrincipalRule::SelectedRow;
    p.walk = merge::Walk::RecordsOfCurrentKey;
    p.transaction = merge::TransactionBoundary::PerRun;
    p.codeField = QLatin1String(merge::kTakerCodeField);
    p.series = [](const QString& newCode, const QString& oldCode) {
        return merge::takerPair(merge::TakerProgram::TakerMerge, newCode, oldCode);
    };
    p.maxQuery = QLatin1String(merge::kTakerMaxQuery);
    p.generatorHead = QLatin1String(merge::kTakerGeneratorHead);
    p.mainBlock.mainFormOnTaskBar = true;
    p.mainBlock.createAtStart = [] { FConsSite = new TFConsSite(FUniTomador); };
    return p;
}

TFUniTomador::TFUniTomador(QWidget* parent)
    : merge::MergeFrame(parametros(), parent), exibeConsulta([](TFConsSite& w) { w.exec(); }) {
    setObjectName(QStringLiteral("FUniTomador"));

    // The search strip over the lists.
    const merge::TakerSearchStrip s =
        merge::makeTakerSearchStrip(QStringLiteral("Digite o Nome do Tomador para pesquisar:"), this);
    Panel9 = s.Panel9;
    Label4 = s.Label4;
    Edit1 = s.Edit1;
    insertTopStrip(Panel9);
    // A detail list that fails to reload goes to the default error display.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { Edit1Change(); }); });

    // The lookup command on the principal grid.
    DBGrid3->setToolTip(QStringLiteral(
        "Clique o botão direito do mouse\nsobre o CPF/CNPJ para consulta \nno site da Receita Federal."));
    pop1 = new QMenu(this);
    pop1->setObjectName(QStringLiteral("pop1"));
    VerCPFSiteReceita1 = pop1->addAction(QStringLiteral("Ver CPF Site Receita"));
    VerCPFSiteReceita1->setObjectName(QStringLiteral("VerCPFSiteReceita1"));
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pop1->popup(DBGrid3->viewport()->mapToGlobal(pos)); });
    connect(VerCPFSiteReceita1, &QAction::triggered, this, &TFUniTomador::VerCPFSiteReceita1Click);
}

void TFUniTomador::Edit1Change() { filterKeys(merge::keysBeginningWith(kNome, Edit1->text())); }

// With the principal list closed (a failure closed the lists) or empty there is no
// record to look up.
void TFUniTomador::VerCPFSiteReceita1Click() {
    if (!onPrincipalRecord()) return;
    ConsultaDocumento(cds2.asString(QStringLiteral("CPF_CNPJ_TOM")), this, FConsSite, exibeConsulta);
}

}  // namespace qev::takermerge
