#include "merge/payermerge/PayerMergeWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "foundation/SqlLiteral.h"
#include "foundation/TextHelpers.h"
#include "lookup/ConsultaDocumento.h"
#include "lookup/RevenueLookupWindow.h"
#include "merge/LikeMatch.h"
#include "merge/TaxpayerSeries.h"
#include "platform/Widgets.h"

namespace qev::payermerge {

TFPrin* FPrin = nullptr;
TFConsSite* FConsSite = nullptr;

namespace {

using data::GridColumn;

const QString kCrLf = QStringLiteral("\r\n");

// The principal list's select list; the records list adds the audit columns.
const QString kSelecao = QStringLiteral(
    "SELECT CNT.COD_CNT, CNT.CNPJ_CNT, CNT.NOME_CNT, CNT.TIPOLOG_CNT, CNT.NOM_LOG_CNT, CNT.NUMERO_CNT, "
    "CNT.NOM_BAI_CNT, CNT.CEP_CNT, CNT.NOM_CID_CNT");
const QString kAuditoria =
    QStringLiteral(", CNT.LOGIN_INC_CNT, CNT.DTA_INC_CNT, CNT.LOGIN_ALT_CNT, CNT.DTA_ALT_CNT");
// Only company 1's records: the statements of a merge touch company 1 only, so a
// record of another company must be neither the principal nor a merged record.
const QString kOrigem =
    QStringLiteral(" FROM GR_CONTRIBUINTES CNT WHERE CNT.COD_EMP_CNT=1 AND CNT.NOME_CNT = ");
const QString kOrdem = QStringLiteral(" ORDER BY CNT.NOME_CNT ");
// The texts the detail lists have before the first reload: the name has no value.
const QString kNomeSemValor = QStringLiteral(":NOME");

const QString kRotuloPesquisa = QStringLiteral("Contribuinte a Pesquisar:");
const QString kRotuloPesquisaEnter = QStringLiteral("Contribuinte a Pesquisar:(Tecle Enter)");

// The principal list's hint, its lines separated by carriage returns.
const QString kDicaPrincipal = QStringLiteral(
    "Clique o botão direito do mouse\rsobre o CPF/CNPJ para consulta \rno site da Receita Federal.");

// Key codes the search text reacts to.
constexpr int kTeclaEnter = 13;
constexpr int kTeclaAcima = 38;
constexpr int kTeclaAbaixo = 40;

int codigoTecla(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kTeclaEnter;
        case Qt::Key_Up:
            return kTeclaAcima;
        case Qt::Key_Down:
            return kTeclaAbaixo;
        default:
            return 0;
    }
}

}  // namespace

QString PadraoPesquisa(int metodo, const QString& texto) {
    const QString curinga = QStringLiteral("%");
    const QString prefixo = metodo == QueTerminam ? QString() : curinga;
    const QString sufixo = metodo == QueComecam ? QString() : curinga;
    return prefixo + UpperAscii(texto) + sufixo;
}

merge::MergeParams TFPrin::parametros() {
    merge::MergeParams p;
    p.programName = QStringLiteral("payermerge");
    p.clientSize = QSize(791, 606);
    p.resizable = true;
    p.label1 = QStringLiteral("Contribuintes Repetidos");
    p.label2 = QStringLiteral("Dados dos Contribuintes Repetidos");
    p.label3 = QStringLiteral("Selecione o Contribuinte Principal");
    p.keyColumns = {{QStringLiteral("NOME"), QStringLiteral("NOME"), 270},
                    {QStringLiteral("COUNT"), QStringLiteral("Nro Vezes"), 59}};
    p.principalColumns = merge::taxpayerColumns();
    p.recordsColumns = merge::taxpayerColumns();
    for (const char* audit : {"LOGIN_INC_CNT", "DTA_INC_CNT", "LOGIN_ALT_CNT", "DTA_ALT_CNT"})
        p.recordsColumns.append({QLatin1String(audit), QLatin1String(audit), 120});

    // The key list: the names, counted over company 1's records (the only ones a run
    // merges, so a name repeated in another company only is no key); the detail lists
    // by the current name.
    p.keyFields = {QStringLiteral("NOME")};
    p.keyList = QStringList{QStringLiteral("SELECT CNT.NOME_CNT NOME, COUNT(*)"),
                            QStringLiteral("FROM GR_CONTRIBUINTES CNT"),
                            QStringLiteral("WHERE CNT.COD_EMP_CNT=1 AND TRIM(CNT.NOME_CNT) <> ''"),
                            QStringLiteral("GROUP BY CNT.NOME_CNT"), QStringLiteral("HAVING COUNT(*) >= 2")}
                    .join(kCrLf);
    p.keyListFields = {{QStringLiteral("NOME"), data::FieldType::String, 150, false},
                       {QStringLiteral("COUNT"), data::FieldType::Integer, 0, true}};
    p.principalListForm = kSelecao + kOrigem + kNomeSemValor + kOrdem;
    p.recordsListForm = kSelecao + kAuditoria + kOrigem + kNomeSemValor + kOrdem;
    // The name goes in as a string literal, so a name with a single quote is listed too.
    p.principalList = [](const QStringList& key) {
        return kSelecao + kOrigem + sqlString(key.at(0)) + kOrdem;
    };
    p.recordsList = [](const QStringList& key) {
        return kSelecao + kAuditoria + kOrigem + sqlString(key.at(0)) + kOrdem;
    };

    // The caption's version text and the count label.
    p.versionText = QStringLiteral("   .: versão 1.03 :.");
    p.countLabelHead = QStringLiteral("Contribuintes Repetidos (");

    // The run: the operator's principal, every record of the name, one transaction.
    p.principal = merge::PrincipalRule::SelectedRow;
    p.walk = merge::Walk::RecordsOfCurrentKey;
    p.transaction = merge::TransactionBoundary::PerRun;
    p.codeField = QLatin1String(merge::kTaxpayerCodeField);
    p.series = [](const QString& newCode, const QString& oldCode) {
        return merge::taxpayerSeries(newCode, oldCode, merge::DeleteHead::LeadingBlank);
    };
    p.maxQuery = QLatin1String(merge::kTaxpayerMaxQuery);
    p.generatorHead = QLatin1String(merge::kTaxpayerGeneratorHead);

    // The main block: one lookup window, created at start and never shown; the main window owns it.
    p.mainBlock.createAtStart = [] { FConsSite = new TFConsSite(FPrin); };
    return p;
}

TFPrin::TFPrin(QWidget* parent) : merge::MergeFrame(parametros(), parent) {
    MostraConsulta = [](TFConsSite& janela) { janela.exec(); };
    buildSearchStrip();

    DBGrid3->setToolTip(QString(kDicaPrincipal).replace(QChar(13), QChar(10)));
    pop1 = new QMenu(this);
    pop1->setObjectName(QStringLiteral("pop1"));
    VerCPFSiteReceita1 = pop1->addAction(QStringLiteral("Ver CPF Site Receita"));
    VerCPFSiteReceita1->setObjectName(QStringLiteral("VerCPFSiteReceita1"));
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pop1->popup(DBGrid3->viewport()->mapToGlobal(pos)); });
    connect(VerCPFSiteReceita1, &QAction::triggered, this,
            [this] { ui::guarded([this] { VerCPFSiteReceita1Click(); }); });

    // Tab order: the bottom strip, the three lists, the log, the search text.
    QWidget::setTabOrder(BtnSair, btnProcessa);
    QWidget::setTabOrder(btnProcessa, DBGrid1);
    QWidget::setTabOrder(DBGrid1, DBGrid3);
    QWidget::setTabOrder(DBGrid3, DBGrid2);
    QWidget::setTabOrder(DBGrid2, Memo);
    QWidget::setTabOrder(Memo, Edit1);
}

TFPrin::~TFPrin() {
    // Edit1 loses the focus while the window is taken apart: that is no exit.
    Edit1->removeEventFilter(this);
    disconnect(Edit1, nullptr, this, nullptr);
    disconnect(checkDigitaPesq, nullptr, this, nullptr);
}

void TFPrin::buildSearchStrip() {
    Panel9 = new QFrame(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel9->setFixedHeight(33);
    auto* lay = new QHBoxLayout(Panel9);
    lay->setContentsMargins(6, 4, 6, 4);
    lay->setSpacing(6);

    Label4 = new QLabel(QStringLiteral("Tipo de Pesquisa:"), Panel9);
    Label4->setObjectName(QStringLiteral("Label4"));
    comboMetodo = new QComboBox(Panel9);
    comboMetodo->setObjectName(QStringLiteral("comboMetodo"));
    comboMetodo->setEditable(false);
    comboMetodo->addItems(
        {QStringLiteral("que Começam"), QStringLiteral("que Terminam"), QStringLiteral("que Contenham")});
    comboMetodo->setCurrentIndex(QueContenham);
    comboMetodo->setFocusPolicy(Qt::ClickFocus);
    checkDigitaPesq = new QCheckBox(QStringLiteral("Digitar Pesquisando"), Panel9);
    checkDigitaPesq->setObjectName(QStringLiteral("checkDigitaPesq"));
    checkDigitaPesq->setChecked(false);
    checkDigitaPesq->setFocusPolicy(Qt::ClickFocus);
    labPesquisa = new QLabel(kRotuloPesquisaEnter, Panel9);
    labPesquisa->setObjectName(QStringLiteral("labPesquisa"));
    labPesquisa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1 = new QLineEdit(Panel9);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(120);

    lay->addWidget(Label4);
    lay->addWidget(comboMetodo);
    lay->addWidget(checkDigitaPesq);
    lay->addWidget(labPesquisa, 1);
    lay->addWidget(Edit1, 1);
    insertTopStrip(Panel9);

    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { Edit1Change(); }); });
    connect(checkDigitaPesq, &QCheckBox::toggled, this, [this] { checkDigitaPesqClick(); });
}

bool TFPrin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            ui::guarded([&] { Edit1KeyDown(codigoTecla(key->key()), key->modifiers()); });
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the window or opening a menu leaves the focus where it is.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ui::guarded([this] { Edit1Exit(); });
        }
    }
    return merge::MergeFrame::eventFilter(watched, event);
}

QString TFPrin::padraoDaFaixa() const {
    if (Trim(Edit1->text()).isEmpty()) return QString();
    return PadraoPesquisa(comboMetodo->currentIndex(), Edit1->text());
}

// The search is in force even when the reload of the detail lists that follows a
// switch fails: the lists read again then show the names the search strip says.
void TFPrin::FiltraRepetidos() {
    const QString padrao = padraoDaFaixa();
    padraoAplicado_ = padrao;
    if (padrao.isEmpty()) {
        filterKeys({});
        return;
    }
    filterKeys([padrao](const data::RecordView& r) {
        return !r.isNull(QStringLiteral("NOME")) &&
               merge::likeMatches(r.asString(QStringLiteral("NOME")), padrao, Qt::CaseInsensitive);
    });
}

void TFPrin::Edit1Change() {
    if (checkDigitaPesq->isChecked()) FiltraRepetidos();
}

// Leaving the search text without changing the search keeps the list where the
// operator put it: refiltering would move it to the first name and put the principal
// on that name's first record, which "Processar" would then merge into.
void TFPrin::Edit1Exit() {
    if (!checkDigitaPesq->isChecked() && padraoDaFaixa() != padraoAplicado_) FiltraRepetidos();
}

void TFPrin::Edit1KeyDown(int Key, Qt::KeyboardModifiers) {
    if (Key == kTeclaEnter || Key == kTeclaAbaixo)
        SelecionaProximo(true);
    else if (Key == kTeclaAcima)
        SelecionaProximo(false);
}

void TFPrin::SelecionaProximo(bool avancar) {
    const QList<QWidget*> ordem{BtnSair, btnProcessa, DBGrid1, DBGrid3, DBGrid2, Memo, Edit1};
    const qsizetype n = ordem.size();
    const qsizetype atual = ordem.indexOf(Edit1);
    for (qsizetype passo = 1; passo < n; ++passo) {
        QWidget* w = ordem.at(((atual + (avancar ? passo : -passo)) % n + n) % n);
        if (w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(avancar ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void TFPrin::checkDigitaPesqClick() {
    labPesquisa->setText(checkDigitaPesq->isChecked() ? kRotuloPesquisa : kRotuloPesquisaEnter);
}

void TFPrin::VerCPFSiteReceita1Click() {
    if (!onPrincipalRecord()) return;
    ConsultaDocumento(cds2.asString(QStringLiteral("CNPJ_CNT")), this, FConsSite, MostraConsulta);
}

}  // namespace qev::payermerge
