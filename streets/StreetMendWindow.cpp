#include "streets/StreetMendWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "data/ServerErrors.h"
#include "data/Value.h"
#include "foundation/HighestCode.h"
#include "foundation/SqlLiteral.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "platform/Widgets.h"
#include "streets/LookupCombo.h"
#include "streets/StreetStatements.h"

namespace qev::streets {

int NumExecucao = 0;
int QtdErros = 0;
TFPrin* FPrin = nullptr;

const QString TFPrin::kTitle = QStringLiteral("streetmend - Unificação de Logradouros");

namespace {

using data::ClientDataSet;
using data::GridModel;

const QString kSection = QStringLiteral("STREETMEND");
const QString kCompanyQuery =
    QStringLiteral("SELECT   NOME_EMP,   cidade_emp,   uf_emp FROM   GR_CAD_EMPRESA WHERE   COD_EMP = 1");
const QString kVersionText = QStringLiteral(" - versão 1.10. [Registrado para: ");
const QString kBlockEnd = QStringLiteral("====================== Fim da Execução =====================");
const QString kSuccess = QStringLiteral("Resultado: Sucesso!! ");
const QString kArrowBars = QString(23, QLatin1Char(' ')) + QStringLiteral("||") +
                           QString(10, QLatin1Char(' ')) + QStringLiteral("||") +
                           QString(23, QLatin1Char(' '));
const QString kArrowHeads = QString(23, QLatin1Char(' ')) + QStringLiteral("\\/") +
                            QString(10, QLatin1Char(' ')) + QStringLiteral("\\/") +
                            QString(23, QLatin1Char(' '));

QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

using ui::guarded;

QFrame* makePanel(const char* name, QWidget* parent) {
    return ui::makePanel(name, parent, ui::Bevel::Raised);
}

QTableView* makeGrid(const char* name, GridModel* model, QWidget* parent) {
    return ui::makeGrid(name, model, model->selectionModel(), model->widths(), parent);
}

}  // namespace

TFPrin::TFPrin(QWidget* parent)
    : windows::RunWindow(parent),
      conexaoSetup(Conexao, &ConAUX),
      qrx(&Conexao),
      qry(&Conexao),
      sql1(&Conexao),
      sql2(&Conexao),
      sqlCid(&Conexao),
      sqlauxconv(&Conexao),
      GR_REL_ENDERECOS(&Conexao) {
    td_.transactionId = 1;
    td_.isolation = data::TransactionDesc::Isolation::ReadCommitted;

    Conexao.BeforeConnect = [this](data::Connection& c) { ConexaoBeforeConnect(c); };
    conexaoSetup.DatabaseChosen = [this](const QString& database) { StatusPanels[1]->setText(database); };

    sql1.commandText = QString::fromUtf8(kTipoLograGroupQueryDesign);
    GR_REL_ENDERECOS.commandText = QStringLiteral("SELECT * FROM GR_REL_ENDERECOS");
    cds1.setProvider(&sql1);
    cds2.setProvider(&sql2);
    cdsCid.setProvider(&sqlCid);
    cdsauxconv.setProvider(&sqlauxconv);
    cdsGR_REL_ENDERECOS.setProvider(&GR_REL_ENDERECOS);
    cds2.addPersistentField({QStringLiteral("CODIGO"), data::FieldType::Integer, 0, true});
    cds2.addPersistentField({QStringLiteral("NOME"), data::FieldType::String, 60, false});
    cds1.AfterScroll = [this](ClientDataSet& ds) { cds1AfterScroll(ds); };
    cdsCid.AfterScroll = [this](ClientDataSet& ds) { cds1AfterScroll(ds); };
    // A tab or a city chosen, a list read again: what a run acts on moved.
    watchLists({&cds1, &cds2, &cdsCid});

    ds1 = new GridModel(&cds1,
                        QList<data::GridColumn>{{QStringLiteral("CODIGO"), QStringLiteral("Código"), 46},
                                                {QStringLiteral("ABRE_TIP_CEP"), QStringLiteral("Tipo"), 51},
                                                {QStringLiteral("ABRE_TIT"), QStringLiteral("Titulo"), 87},
                                                {QStringLiteral("NOME"), QStringLiteral("Nome"), 220}},
                        this);
    ds2 = new GridModel(&cds2,
                        QList<data::GridColumn>{{QStringLiteral("CODIGO"), QStringLiteral("Código"), 67},
                                                {QStringLiteral("NOME"), QStringLiteral("Nome"), 689}},
                        this);
    buildWindow();
}

TFPrin::~TFPrin() {
    if (FPrin == this) FPrin = nullptr;
}

void TFPrin::buildWindow() {
    setObjectName(QStringLiteral("FPrin"));
    setWindowTitle(kTitle);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    // The tab strip, with "Ajustar antes de Iniciar" at its right end.
    auto* top = new QWidget(this);
    top->setFixedHeight(25);
    auto* topLay = new QHBoxLayout(top);
    topLay->setContentsMargins(0, 0, 6, 0);
    PG = new QTabBar(top);
    PG->setObjectName(QStringLiteral("PG"));
    PG->addTab(QStringLiteral("Tipo Logra"));
    PG->addTab(QStringLiteral("Logradouro"));
    PG->addTab(QStringLiteral("Bairro"));
    PG->setCurrentIndex(0);
    CheckAjuste = new QCheckBox(QStringLiteral("Ajustar antes de Iniciar"), top);
    CheckAjuste->setObjectName(QStringLiteral("CheckAjuste"));
    CheckAjuste->setChecked(true);
    topLay->addWidget(PG);
    topLay->addStretch();
    topLay->addWidget(CheckAjuste);

    // Upper area: the group list and, on its right, the log.
    Panel2 = makePanel("Panel2", this);
    Panel2->setFixedHeight(185);
    auto* upper = new QHBoxLayout(Panel2);
    upper->setContentsMargins(1, 1, 1, 1);
    upper->setSpacing(1);
    DBGrid1 = makeGrid("DBGrid1", ds1, Panel2);
    PMemo = makePanel("PMemo", Panel2);
    PMemo->setFixedWidth(451);
    auto* memoLay = new QVBoxLayout(PMemo);
    memoLay->setContentsMargins(1, 1, 1, 1);
    Memo = new QPlainTextEdit(PMemo);
    Memo->setObjectName(QStringLiteral("Memo"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    Memo->setFont(courier);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->installEventFilter(this);
    memoLay->addWidget(Memo);
    PMemo->hide();
    upper->addWidget(DBGrid1, 1);
    upper->addWidget(PMemo);

    // Lower area: the member list.
    Panel3 = makePanel("Panel3", this);
    auto* lower = new QVBoxLayout(Panel3);
    lower->setContentsMargins(1, 1, 1, 1);
    DBGrid2 = makeGrid("DBGrid2", ds2, Panel3);
    lower->addWidget(DBGrid2);

    // Bottom panel: the gauge, the city, "Processar" and "&Sair".
    Panel1 = makePanel("Panel1", this);
    Panel1->setFixedHeight(48);
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(4, 4, 4, 4);
    bottom->setSpacing(4);
    PB = ui::makeGauge(Panel1);
    Label1 = new QLabel(QStringLiteral("Cidade"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* city = new QWidget(Panel1);
    auto* cityLay = new QVBoxLayout(city);
    cityLay->setContentsMargins(0, 0, 0, 0);
    cityLay->setSpacing(1);
    edCodCid = new LookupCombo(&cdsCid, QStringLiteral("COD_CID"), QStringLiteral("NOME_CID"), city);
    edCodCid->setObjectName(QStringLiteral("edCodCid"));
    edCodCid->setFixedWidth(205);
    CheckTodos = new QCheckBox(QStringLiteral("Mostrar todas as Cidades"), city);
    CheckTodos->setObjectName(QStringLiteral("CheckTodos"));
    cityLay->addWidget(edCodCid);
    cityLay->addWidget(CheckTodos);
    btnProcessa = ui::makeButton("btnProcessa", QStringLiteral("Processar"), Panel1);
    BtnSair = ui::makeButton("BtnSair", QStringLiteral("&Sair"), Panel1);
    for (QPushButton* b : {btnProcessa, BtnSair}) {
        b->setFixedSize(100, 38);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    bottom->addWidget(PB, 1);
    // Takes the gauge's room while the gauge is hidden, so "Cidade" stays by its combo.
    bottom->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottom->addWidget(Label1);
    bottom->addWidget(city);
    bottom->addWidget(btnProcessa);
    bottom->addWidget(BtnSair);

    Status = new QStatusBar(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setSizeGripEnabled(false);
    // Panel 2 takes what panels 0 and 1 leave: room for a count of four digits.
    const int widths[3] = {200, 600, 90};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(Status);
        StatusPanels[i]->setFixedWidth(widths[i]);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Status->addWidget(StatusPanels[i]);
    }
    StatusPanels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    main->addWidget(top);
    main->addWidget(Panel2);
    main->addWidget(Panel3, 1);
    main->addWidget(Panel1);
    main->addWidget(Status);

    connect(PG, &QTabBar::currentChanged, this, [this] { guarded([this] { PGChange(); }); });
    connect(CheckAjuste, &QCheckBox::toggled, this, [this] { guarded([this] { CheckTodosClick(); }); });
    connect(CheckTodos, &QCheckBox::toggled, this, [this] { guarded([this] { CheckTodosClick(); }); });
    connect(CheckAjuste, &QCheckBox::clicked, this, [this] { ajusteChosen_ = true; });
    connect(CheckTodos, &QCheckBox::clicked, this, [this] { todasChosen_ = true; });
    connect(edCodCid, &QComboBox::activated, this, [this] { cityChosen_ = true; });
    connect(btnProcessa, &QPushButton::clicked, this, &TFPrin::btnProcessaClick);
    connect(BtnSair, &QPushButton::clicked, this, &TFPrin::BtnSairClick);

    ui::placeCentred(this, QSize(909, 457));
}

QString TFPrin::settingsPath() { return programFolder() + QStringLiteral("streetmend.INI"); }

// ---------------------------------------------------------------- start-up, lists, closing

void TFPrin::FormShow() {
    // The window is built on "Tipo Logra". A start-up that runs again after it failed
    // keeps the tab and the choices that the operator has made since and reads that tab's
    // lists.
    if (!ajusteChosen_) CheckAjuste->setChecked(true);
    qrx.close();
    qrx.setSql(kCompanyQuery);
    qrx.open();
    cidadeEmp = qrx.asString(QStringLiteral("cidade_emp"));
    ufEmp = qrx.asString(QStringLiteral("uf_emp"));
    StatusPanels[0]->setText(cidadeEmp + QLatin1Char('/') + ufEmp);
    setWindowTitle(kTitle + kVersionText + qrx.asString(QStringLiteral("NOME_EMP")) + QLatin1Char(']'));
    qrx.close();
    readLists(PG->currentIndex());
    CarregaCidades();

    IniFile ini(settingsPath());
    if (!ajusteChosen_) CheckAjuste->setChecked(ini.readBool(kSection, QStringLiteral("CHECKAJUSTE"), true));
    if (!todasChosen_) CheckTodos->setChecked(ini.readBool(kSection, QStringLiteral("CHECKTODAS"), false));
    if (!cityChosen_) edCodCid->setKeyValue(ini.readString(kSection, QStringLiteral("CIDADE"), QString()));
    settingsRead_ = true;
}

void TFPrin::closeEvent(QCloseEvent* event) {
    // The shared refusal first: a run keeps the window until it has shown its outcome.
    windows::RunWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    guarded([this] { FormClose(); });
}

void TFPrin::FormClose() {
    // Settings that start-up never read are the window's defaults, not the operator's:
    // the file keeps what it holds for them, and takes what the operator chose.
    IniFile ini(settingsPath());
    if (settingsRead_ || ajusteChosen_)
        ini.writeBool(kSection, QStringLiteral("CHECKAJUSTE"), CheckAjuste->isChecked());
    if (settingsRead_ || todasChosen_)
        ini.writeBool(kSection, QStringLiteral("CHECKTODAS"), CheckTodos->isChecked());
    if (settingsRead_ || cityChosen_)
        ini.writeString(kSection, QStringLiteral("CIDADE"), data::textOf(edCodCid->keyValue()));
}

void TFPrin::BtnSairClick() { close(); }

void TFPrin::ConexaoBeforeConnect(data::Connection& Sender) {
    // The foundation's set-up; its DatabaseChosen callback fills status panel 1.
    conexaoSetup.ConexaoBeforeConnect(Sender);
}

QString TFPrin::groupText(const QString& field) const {
    if (!cds1.active() || cds1.isEmpty() || cds1.fieldIndex(field) < 0) return QString();
    return cds1.asString(field);
}

std::optional<QString> TFPrin::groupName() const {
    if (cds1.active() && !cds1.isEmpty() && cds1.isNull(QStringLiteral("NOME"))) return std::nullopt;
    return groupText(QStringLiteral("NOME"));
}

QString TFPrin::memberQuery(int tab, MemberForm form) const {
    const std::optional<QString> name = groupName();
    if (tab == 0) return tipoLograMemberQuery(name);
    if (tab != 1) return bairroMemberQuery(name, groupText(QStringLiteral("CODCID")));
    const QString type = groupText(QStringLiteral("CODTIP")), title = groupText(QStringLiteral("CODTIT"));
    const bool blankIsNull = form == MemberForm::AfterScroll;
    QString conditions;
    if (!type.trimmed().isEmpty())
        conditions += QStringLiteral(" AND COD_TPL_LOG = ") + sqlWholeNumber(type);
    else if (blankIsNull)
        conditions += QStringLiteral(" AND COD_TPL_LOG IS NULL ");
    if (!title.trimmed().isEmpty())
        conditions += QStringLiteral(" AND COD_TIT_LOG = ") + sqlWholeNumber(title);
    else if (blankIsNull)
        conditions += QStringLiteral(" AND COD_TIT_LOG IS NULL ");
    return lograMemberQuery(name, conditions);
}

void TFPrin::readLists(int tab) {
    listsTab_ = -1;
    cds2.close();
    cds1.close();
    if (sql1Tab_ != tab) {
        sql1.commandText = groupQuery(tab);
        sql1Tab_ = tab;
    }
    // Opening the group list reads the member list of its first group: of this tab.
    listsTab_ = tab;
    try {
        cds1.open();
    } catch (...) {
        cds1.close();
        cds2.close();
        listsTab_ = -1;
        throw;
    }
}

void TFPrin::readMembers(MemberForm form) {
    const QString query = memberQuery(listsTab_, form);
    cds2.close();
    sql2.commandText = query;
    cds2.open();
}

void TFPrin::cds1AfterScroll(ClientDataSet&) {
    // Without a group list (closed until it is read again) the member list stays closed.
    if (listsTab_ < 0) return;
    loadingLists([this] { readMembers(MemberForm::AfterScroll); });
}

void TFPrin::PGChange() {
    PMemo->hide();
    const int tab = PG->currentIndex();
    if (tab < 0 || tab > 2) return;
    loadingLists([&] {
        readLists(tab);
        readMembers(MemberForm::OnTabChange);
    });
}

void TFPrin::CarregaCidades() {
    const QString filter = CheckTodos->isChecked()
                               ? QString()
                               : QStringLiteral("where UF_CID = ") + sqlString(ufEmp) + QLatin1Char(' ');
    loadingLists([&] {
        cdsCid.close();
        sqlCid.commandText =
            QStringLiteral("SELECT * FROM   GR_CIDADE ") + filter + QStringLiteral("ORDER BY NOME_CID ");
        cdsCid.open();
    });
}

void TFPrin::CheckTodosClick() { CarregaCidades(); }

bool TFPrin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        quint16 code = quint16(key->key() & 0xFFFF);
        MemoKeyDown(Memo, code, key->modifiers());
        if (code == 0) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFPrin::MemoKeyDown(QObject*, quint16& Key, Qt::KeyboardModifiers Shift) {
    if (Key == 65 && Shift.testFlag(Qt::ControlModifier)) {
        Memo->selectAll();
        Key = 0;  // handled
    }
}

// ---------------------------------------------------------------- log, gauge, executor

void TFPrin::addLog(const QString& line) {
    // A line that ends with a line break leaves an empty line after it.
    QString text = line;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const bool breakAtEnd = text.endsWith(QLatin1Char('\n'));
    if (breakAtEnd) text.chop(1);
    Memo->appendPlainText(text);
    if (breakAtEnd) Memo->appendPlainText(QString());
}

void TFPrin::pump() { QCoreApplication::processEvents(); }

void TFPrin::stepGauge() {
    PB->setValue(std::min(PB->value() + 1, PB->maximum()));
    PB->repaint();
}

namespace {
void setGauge(QProgressBar* pb, int value) { pb->setValue(std::clamp(value, pb->minimum(), pb->maximum())); }
void setGaugeMaximum(QProgressBar* pb, int maximum) { pb->setRange(0, std::max(maximum, 1)); }
}  // namespace

QString TFPrin::PreencheZeros(const QString& numero, int largura) {
    bool ok = false;
    const double value = QLocale::c().toDouble(numero.trimmed(), &ok);
    if (!ok) throw Error(QStringLiteral("'%1' não é um valor numérico válido.").arg(numero));
    const QString text = QString::number(value, 'g', 15);
    const int n = largura - int(text.size());
    return (n > 0 ? QString(n, QLatin1Char('0')) : QString()) + text;
}

// The head of a numbered block: a blank line and the header with NumExecucao.
void TFPrin::beginBlock() {
    addLog(QStringLiteral(" "));
    addLog(QStringLiteral("================ Inicio da Execução Nº: ") +
           PreencheZeros(QString::number(NumExecucao), 3) + QStringLiteral(" ================"));
}

void TFPrin::endBlock() {
    addLog(kBlockEnd);
    stepGauge();
    pump();
}

void TFPrin::logFailure(const QString& message) {
    addLog(QStringLiteral("Resultado: Erro de Execução: ") + message);
    countError();
}

void TFPrin::countError() {
    ++QtdErros;
    StatusPanels[2]->setText(QString::number(QtdErros) + QStringLiteral(" Erro(s)"));
}

namespace {

// Whether a failed statement can leave no row pointing at the member through its
// reference: the server did not find the statement's own table, or the very column that
// holds the member's code, for the statement itself. A name missing for another column
// (a condition) leaves the rows unrepointed; one missing inside a trigger or procedure
// that the statement set off says nothing of the statement's table.
bool leavesNoReference(const std::exception& e, const MemberReference& reference) {
    const std::optional<data::UnknownName> unknown = data::unknownName(e);
    if (!unknown || unknown->insideTriggerOrProcedure) return false;
    if (unknown->kind == data::UnknownName::Kind::Table) return unknown->name == reference.table;
    return unknown->name == reference.column ||
           unknown->name == reference.table + QLatin1Char('.') + reference.column;
}

}  // namespace

void TFPrin::ExecutaComando(const QString& comando, const MemberReference* reference) {
    ++NumExecucao;
    try {
        beginBlock();
        addLog(comando);
        qrx.close();
        qrx.setSql(comando);
        qrx.execSql();
        addLog(kSuccess);
    } catch (const std::exception& e) {
        // A lost connection is no failure of the statement: nothing can run without it,
        // and the transaction it held is gone, so the run ends.
        if (const auto* error = dynamic_cast<const Error*>(&e); error && error->connectionLost()) throw;
        logFailure(messageOf(e));
        if (!reference || !leavesNoReference(e, *reference)) ++failuresThatUndo_;
    }
    endBlock();
}

// ---------------------------------------------------------------- data preparation

void TFPrin::AjustaDados() {
    NumExecucao = 0;
    PB->setValue(0);
    setGaugeMaximum(PB, 13);
    addLog(QStringLiteral("==================== Iniciando os Ajustes =================="));
    addLog(kArrowBars);
    addLog(kArrowHeads);
    for (const QString& statement : preparationStatements()) ExecutaComando(statement);
    // The box's click handler reloads the city list. Here it is a step of the run: what
    // it raises ends the run through the run's failure path.
    if (CheckAjuste->isChecked()) {
        {
            const QSignalBlocker quiet(CheckAjuste);
            CheckAjuste->setChecked(false);
        }
        CheckTodosClick();
    }
}

// ---------------------------------------------------------------- the run

void TFPrin::lockDuringRun(bool running) {
    // The run walks the lists of its register while it pumps the event queue: no
    // other tab, group, member or city meanwhile, and no leaving the window.
    const std::initializer_list<QWidget*> inputs = {PG,      CheckAjuste, CheckTodos, edCodCid,
                                                    BtnSair, DBGrid1,     DBGrid2};
    for (QWidget* input : inputs) input->setEnabled(!running);
}

void TFPrin::refuseListsOfAnotherTab() {
    QString text = QStringLiteral("As listas em exibição não eram as da aba \"") +
                   PG->tabText(PG->currentIndex()) + QStringLiteral("\"; nada foi processado.");
    try {
        PGChange();
        text += QStringLiteral(" As listas dessa aba foram lidas: confira e clique em Processar de novo.");
    } catch (const std::exception& e) {
        text += QChar(13) + listsNotReadText(messageOf(e));
    }
    messageBox(MsgKind::Warning, text);
}

void TFPrin::btnProcessaClick() {
    // The run merges the lists on view with the statements of the tab they were read
    // for; lists of another tab than the one on view would merge what the operator does
    // not see.
    if (!listsUnread() && listsTab_ != PG->currentIndex()) {
        refuseListsOfAnotherTab();
        return;
    }
    const auto enter = [this] {
        lockDuringRun(true);
        PMemo->show();
        td_.transactionId = 1;
        td_.isolation = data::TransactionDesc::Isolation::ReadCommitted;
        btnProcessa->setEnabled(false);
        condicao_.clear();
        columns_.reset();
        QtdErros = 0;
        StatusPanels[2]->setText(QStringLiteral("0 Erros"));
        PB->show();
        setGaugeMaximum(PB, cds1.recordCount());
    };
    const auto work = [this] {
        const int tab = listsTab_;
        if (CheckAjuste->isChecked()) AjustaDados();

        addLog(QStringLiteral(" "));
        addLog(QStringLiteral("==================== 2ª Etapa dos Ajustes =================="));
        addLog(kArrowBars);
        addLog(kArrowHeads);
        addLog(QStringLiteral("=> INICIO --- ") + stamp());

        cds1.first();
        while (!cds1.eof()) {
            cds2.first();
            while (!cds2.eof()) {
                if (!data::sameValue(cds1.value(QStringLiteral("CODIGO")),
                                     cds2.value(QStringLiteral("CODIGO"))))
                    mergePair(tab, sqlWholeNumber(cds1.asString(QStringLiteral("CODIGO"))),
                              sqlWholeNumber(cds2.asString(QStringLiteral("CODIGO"))));
                cds2.next();
            }
            cds1.next();
            setGauge(PB, cds1.recNo());
            pump();
        }
        closingBlock();
    };
    run(enter, work);
}

void TFPrin::mergePair(int tab, const QString& keeper, const QString& member) {
    if (!Conexao.inTransaction()) Conexao.startTransaction(td_);
    NumExecucao = 0;
    PB->setValue(0);
    const int failuresBefore = failuresThatUndo_;
    const std::vector<SeriesRow>& series = seriesOfTab(tab);
    setGaugeMaximum(PB, int(series.size()));
    QString type, title;
    if (tab == 1) {
        type = groupText(QStringLiteral("CODTIP"));
        title = groupText(QStringLiteral("CODTIT"));
        if (!type.trimmed().isEmpty()) type = sqlWholeNumber(type);
        if (!title.trimmed().isEmpty()) title = sqlWholeNumber(title);
    }
    for (const SeriesRow& row : series) {
        if (row.kind == SeriesRow::Kind::DistrictQuality) {
            districtQualityStep(keeper, member);
            continue;
        }
        if (row.hasCondition()) condicao_ = conditionText(row, type, title);
        const MemberReference reference = memberReference(row);
        ExecutaComando(seriesStatement(row, keeper, member, condicao_), &reference);
        condicao_.clear();
    }
    // A pair is merged whole or not at all: were one repoint or delete to fail, or a row
    // to keep the member's code after them, the member would go while rows still point at it.
    const QString undone = QStringLiteral("=> Unificação do código ") + member +
                           QStringLiteral(" no código ") + keeper + QStringLiteral(" desfeita: ");
    if (failuresThatUndo_ != failuresBefore) {
        Conexao.rollback(td_);
        addLog(undone + QStringLiteral("houve erro nos comandos acima."));
        return;
    }
    const std::vector<Leftover> left = leftovers(tab, member);
    if (left.empty()) {
        Conexao.commit(td_);
        return;
    }
    Conexao.rollback(td_);
    countError();
    QStringList places;
    bool typeAndTitle = false;
    for (const Leftover& l : left) {
        places << l.reference.table + QLatin1Char('.') + l.reference.column + QStringLiteral(" (") +
                      QString::number(l.rows) +
                      (l.rows == 1 ? QStringLiteral(" linha)") : QStringLiteral(" linhas)"));
        typeAndTitle = typeAndTitle || l.typeAndTitle;
    }
    addLog(undone + QStringLiteral("o código ") + member + QStringLiteral(" continua em ") +
           places.join(QStringLiteral(", ")) + QLatin1Char('.'));
    if (everyCompanyHolds(tab))
        addLog(
            QStringLiteral("   Os tipos de logradouro servem a todas as empresas; só as linhas da empresa 1 "
                           "são alteradas."));
    else if (typeAndTitle && !(type.trimmed().isEmpty() && title.trimmed().isEmpty()))
        addLog(
            QStringLiteral("   \"Ajustar antes de Iniciar\" acerta o tipo e o título dessas linhas pelo "
                           "seu logradouro."));
}

std::vector<TFPrin::Leftover> TFPrin::leftovers(int tab, const QString& member) {
    const std::vector<PairReference> references = pairReferences(tab);
    if (!columns_) {
        // A run merges one tab's register: its tables are read once, at its first pair.
        QStringList tables;
        for (const PairReference& p : references)
            if (!tables.contains(p.reference.table)) tables << p.reference.table;
        QSet<QString> columns;
        qrx.close();
        qrx.setSql(columnsOfTables(tables));
        for (qrx.open(); !qrx.eof(); qrx.next()) columns.insert(qrx.asString(QStringLiteral("N")));
        qrx.close();
        columns_ = columns;
    }
    // A table or column that the database lacks holds nothing; nor does a table without
    // its company column, whose statement could not have run.
    const bool everyCompany = everyCompanyHolds(tab);
    const auto has = [this](const QString& table, const QString& column) {
        return columns_->contains(table + QLatin1Char('.') + column);
    };
    std::vector<PairReference> checked;
    std::vector<MemberReference> counted;
    for (const PairReference& p : references) {
        const MemberReference& r = p.reference;
        if (!has(r.table, r.column) || (!everyCompany && !has(r.table, r.company))) continue;
        checked.push_back(p);
        counted.push_back(r);
    }
    std::vector<Leftover> out;
    if (counted.empty()) return out;
    qrx.close();
    qrx.setSql(leftoverCount(counted, member, everyCompany));
    qrx.open();
    for (size_t i = 0; i < checked.size(); ++i) {
        const qint64 rows = qrx.asInteger(QStringLiteral("N") + QString::number(i + 1));
        if (rows > 0) out.push_back({checked[i].reference, checked[i].typeAndTitle, rows});
    }
    qrx.close();
    return out;
}

// The district-quality step: a numbered block like a statement's, whose statements
// join the member's quality rows to the keeper's.
void TFPrin::districtQualityStep(const QString& keeper, const QString& member) {
    ++NumExecucao;
    qrx.close();
    qrx.setSql(qualitySelect(keeper));
    beginBlock();
    addLog(qrx.sqlText());
    try {
        joinQualityRows(keeper, member);
        addLog(kSuccess);
    } catch (const std::exception& e) {
        // A database without the quality table (or its district column) holds no quality
        // rows to join: the step counts as a failed statement and the pair goes on. Any
        // other failure ends the run.
        if (!leavesNoReference(e, qualityReference())) throw;
        logFailure(messageOf(e));
    }
    endBlock();
}

// A row whose quality code the keeper already has goes, any other row is carried over
// to the keeper. Rows without a code count as one code. qrx holds the keeper's select.
void TFPrin::joinQualityRows(const QString& keeper, const QString& member) {
    qrx.open();
    QSet<QString> keeperCodes;  // a null code reads as an empty text
    for (; !qrx.eof(); qrx.next()) keeperCodes.insert(qrx.asString(QStringLiteral("COD_AQS_AQB")));
    qrx.close();

    qry.close();
    qry.setSql(
        QStringLiteral("select distinct COD_AQS_AQB from AG_QUALIDADEBAIRRO where COD_EMP_AQB = 1  and "
                       "COD_BAI_AQB = ") +
        member);
    qry.open();
    QStringList memberCodes;
    for (; !qry.eof(); qry.next()) memberCodes << qry.asString(QStringLiteral("COD_AQS_AQB"));
    qry.close();
    for (const QString& code : memberCodes) {
        qry.setSql(keeperCodes.contains(code) ? qualityDelete(code, member)
                                              : qualityCarry(keeper, code, member));
        addLog(qry.sqlText());
        qry.execSql();
        qry.close();
    }
}

void TFPrin::resetGenerator(const QString& maxQuery, const QString& head) {
    const QString max = highestCode(qrx, maxQuery);
    qrx.setSql(head + max);
    qrx.execSql();
    addLog(qrx.sqlText());
}

void TFPrin::closingBlock() {
    if (!Conexao.inTransaction()) Conexao.startTransaction(td_);
    resetGenerator(QStringLiteral("SELECT MAX(COD_LOG) COD FROM GR_LOGRA"),
                   QStringLiteral("SET GENERATOR GEN_LOGRA TO "));
    resetGenerator(QStringLiteral("SELECT MAX(COD_BAI) COD FROM GR_BAIRRO"),
                   QStringLiteral("SET GENERATOR GEN_BAIRROS TO "));
    if (!edCodCid->text().trimmed().isEmpty()) ConverteRelEnde(data::textOf(edCodCid->keyValue()));
    Conexao.commit(td_);
    // The gauge stands full while the outcome shows.
    PB->setValue(PB->maximum());
    if (QtdErros > 0)
        messageBox(MsgKind::Warning, QStringLiteral("Houve erros no Processo. Verifique o Log."));
    else
        messageBox(MsgKind::Information, QStringLiteral("Fim do Processo."));
    addLog(QStringLiteral("--- FIM --- ") + stamp());
}

void TFPrin::restoreControls() {
    btnProcessa->setEnabled(true);
    PB->hide();
    lockDuringRun(false);
}

// After a run the group list of the tab on view is read again and the member list stays
// closed until the operator moves in the group list; the city list is read again when it
// is not loaded. Lists that a failure closed are read so too, for the tab on view
// whichever the operator has chosen since.
void TFPrin::reloadLists() {
    if (!cdsCid.active()) CarregaCidades();
    readLists(PG->currentIndex());
    cds2.close();
}

void TFPrin::closeLists() {
    cds1.close();
    cds2.close();
    cdsCid.close();
    listsTab_ = -1;
}

QString TFPrin::failureText(const QString& message) const {
    return QStringLiteral("Erro no Processamento.") + QChar(13) + QStringLiteral("Erro: ") + message +
           QStringLiteral("Comando: ") + qrx.sqlText();
}

// ---------------------------------------------------------------- address relation rebuild

int TFPrin::VerGen(const QString& gen) {
    qrx.close();
    qrx.setSql(QStringLiteral("SELECT count(*) TOT FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ") +
               sqlString(gen));
    qrx.open();
    const int total = int(qrx.asInteger(QStringLiteral("TOT")));
    qrx.close();
    return total;
}

void TFPrin::ConverteRelEnde(const QString& codcidade) {
    pump();
    // Every rebuild starts on a fresh insert list: a row that an earlier, failed
    // rebuild left unposted or unapplied must not be sent again.
    cdsGR_REL_ENDERECOS.close();
    if (VerGen(QStringLiteral("GEN_GR_REL_ENDERECOS")) == 0) {
        qrx.close();
        qrx.setSql(QStringLiteral("CREATE GENERATOR GEN_GR_REL_ENDERECOS"));
        qrx.execSql();
    }
    qrx.close();
    qrx.setSql(QStringLiteral("DELETE FROM GR_REL_ENDERECOS"));
    qrx.execSql();

    cdsauxconv.close();
    sqlauxconv.commandText = addressUnion(codcidade);
    cdsauxconv.open();

    int numero = 1;
    PB->setValue(0);
    setGaugeMaximum(PB, cdsauxconv.recordCount());
    cdsauxconv.first();
    while (!cdsauxconv.eof()) {
        try {
            InsereGR_REL_ENDERECOS(
                cdsauxconv.value(QStringLiteral("COD_EMP_CNT")), numero, 1, QStringLiteral(""),
                cdsauxconv.value(QStringLiteral("CEP_CNT")), cdsauxconv.value(QStringLiteral("COD_LOG_CNT")),
                cdsauxconv.value(QStringLiteral("COD_BAI_CNT")),
                cdsauxconv.value(QStringLiteral("COD_CID_CNT")), cdsauxconv.value(QStringLiteral("LOGIN")),
                cdsauxconv.value(QStringLiteral("DTAINI")));
        } catch (const Error& e) {
            // The operator learns which register's address the refused value came from.
            if (e.connectionLost()) throw;
            const QString company = cdsauxconv.asString(QStringLiteral("COD_EMP_CNT"));
            throw Error(QStringLiteral("Endereço nº %1 (cadastro %2, %3): ")
                                .arg(numero)
                                .arg(cdsauxconv.asString(QStringLiteral("APL")).trimmed(),
                                     company.isEmpty() ? QStringLiteral("sem empresa")
                                                       : QStringLiteral("empresa ") + company) +
                            e.message(),
                        e.kind());
        }
        ++numero;
        stepGauge();
        pump();
        cdsauxconv.next();
    }

    qrx.close();
    qrx.setSql(QStringLiteral("SET GENERATOR GEN_GR_REL_ENDERECOS TO ") + QString::number(numero));
    qrx.execSql();
}

void TFPrin::InsereGR_REL_ENDERECOS(const QVariant& COD_EMP_GRE, const QVariant& COD_GRE,
                                    const QVariant& SEQ_GRE, const QVariant& DESCRI_GRE,
                                    const QVariant& CEP_GRE, const QVariant& COD_LOG_GRE,
                                    const QVariant& COD_BAI_GRE, const QVariant& COD_CID_GRE,
                                    const QVariant& LOGIN_INC_GRE, const QVariant& DTA_INC_GRE) {
    if (!cdsGR_REL_ENDERECOS.active()) cdsGR_REL_ENDERECOS.open();
    cdsGR_REL_ENDERECOS.insert();
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("COD_EMP_GRE"), COD_EMP_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("COD_GRE"), COD_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("SEQ_GRE"), SEQ_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("DESCRI_GRE"), DESCRI_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("CEP_GRE"), CEP_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("COD_LOG_GRE"), COD_LOG_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("COD_BAI_GRE"), COD_BAI_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("COD_CID_GRE"), COD_CID_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("LOGIN_INC_GRE"), LOGIN_INC_GRE);
    cdsGR_REL_ENDERECOS.setValue(QStringLiteral("DTA_INC_GRE"), DTA_INC_GRE);
    cdsGR_REL_ENDERECOS.post();
    // An address the server refuses stops the rebuild, which the run then undoes: left
    // out in silence, it would be lost from the table with the run reported done.
    cdsGR_REL_ENDERECOS.applyUpdates(0);
}

}  // namespace qev::streets
