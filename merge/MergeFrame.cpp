#include "merge/MergeFrame.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "data/Value.h"
#include "foundation/HighestCode.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Widgets.h"

namespace qev::merge {

using data::ClientDataSet;
using data::GridModel;

namespace {

constexpr const char* kCompanyQuery = "SELECT NOME_EMP FROM GR_CAD_EMPRESA WHERE COD_EMP = 1";
constexpr const char* kStampFormat = "dd/MM/yyyy hh:mm:ss";

using ui::makePanel;

// A caption strip of 19 pixels holding one bold label.
QLabel* makeCaptionStrip(QFrame* strip, const char* labelName, const QString& text) {
    strip->setFixedHeight(19);
    auto* lay = new QHBoxLayout(strip);
    lay->setContentsMargins(4, 0, 4, 0);
    auto* label = new QLabel(text, strip);
    label->setObjectName(QLatin1String(labelName));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    lay->addWidget(label);
    lay->addStretch();
    return label;
}

}  // namespace

MergeFrame::MergeFrame(MergeParams params, QWidget* parent)
    : windows::RunWindow(parent),
      conexaoSetup(Conexao, &ConAUX),
      qrx(&Conexao),
      sql1(&Conexao),
      sql2(&Conexao),
      sql3(&Conexao),
      params_(std::move(params)),
      clock_([] { return QDateTime::currentDateTime(); }) {
    td_.transactionId = 1;
    td_.isolation = data::TransactionDesc::Isolation::ReadCommitted;

    sql1.commandText = params_.keyList;
    sql2.commandText = params_.principalListForm;
    sql3.commandText = params_.recordsListForm;
    for (const data::FieldDef& f : params_.keyListFields) cds1.addPersistentField(f);
    cds1.setProvider(&sql1);
    cds2.setProvider(&sql2);
    cds3.setProvider(&sql3);
    cds1.AfterScroll = [this](ClientDataSet& ds) { cds1AfterScroll(ds); };

    ds1 = new GridModel(&cds1, params_.keyColumns, this);
    ds2 = new GridModel(&cds2, params_.principalColumns, this);
    ds3 = new GridModel(&cds3, params_.recordsColumns, this);
    watchLists({&cds1, &cds2, &cds3});

    buildWindow();
}

QTableView* MergeFrame::makeGrid(const char* name, GridModel* model) {
    QTableView* g = ui::makeGrid(name, model, model->selectionModel(), model->widths(), this);
    g->verticalHeader()->setVisible(true);
    return g;
}

void MergeFrame::buildWindow() {
    setObjectName(QStringLiteral("FPrin"));
    setWindowTitle(params_.programName);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    // Upper band: the key list, and to its right the principal list where the program shows one.
    Panel2 = makePanel("Panel2", this);
    Panel2->setFixedHeight(params_.upperBandHeight);
    auto* upper = new QHBoxLayout(Panel2);
    upper->setContentsMargins(1, 1, 1, 1);
    upper->setSpacing(2);
    Panel5 = makePanel("Panel5", Panel2, ui::Bevel::None);
    auto* left = new QVBoxLayout(Panel5);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    Panel4 = makePanel("Panel4", Panel5);
    Label1 = makeCaptionStrip(Panel4, "Label1", params_.label1);
    DBGrid1 = makeGrid("DBGrid1", ds1);
    left->addWidget(Panel4);
    left->addWidget(DBGrid1);
    upper->addWidget(Panel5, 1);
    if (!params_.principalColumns.isEmpty()) {
        Panel6 = makePanel("Panel6", Panel2, ui::Bevel::None);
        auto* right = new QVBoxLayout(Panel6);
        right->setContentsMargins(0, 0, 0, 0);
        right->setSpacing(0);
        Panel8 = makePanel("Panel8", Panel6);
        Label3 = makeCaptionStrip(Panel8, "Label3", params_.label3);
        Label3->setStyleSheet(QStringLiteral("color: red;"));
        DBGrid3 = makeGrid("DBGrid3", ds2);
        right->addWidget(Panel8);
        right->addWidget(DBGrid3);
        upper->addWidget(Panel6, 1);
    }

    // Middle: the records list, and under it the log, hidden until the first run.
    Panel3 = makePanel("Panel3", this);
    auto* middle = new QVBoxLayout(Panel3);
    middle->setContentsMargins(1, 1, 1, 1);
    middle->setSpacing(0);
    Panel7 = makePanel("Panel7", Panel3);
    Label2 = makeCaptionStrip(Panel7, "Label2", params_.label2);
    DBGrid2 = makeGrid("DBGrid2", ds3);
    PMemo = makePanel("PMemo", Panel3);
    PMemo->setFixedHeight(params_.logHeight);
    auto* memoLay = new QVBoxLayout(PMemo);
    memoLay->setContentsMargins(1, 1, 1, 1);
    Memo = new QPlainTextEdit(PMemo);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setUndoRedoEnabled(false);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoLay->addWidget(Memo);
    PMemo->hide();
    middle->addWidget(Panel7);
    middle->addWidget(DBGrid2, 1);
    middle->addWidget(PMemo);

    // Bottom strip: the gauge and the two buttons, anchored to the right.
    Panel1 = makePanel("Panel1", this);
    Panel1->setFixedHeight(41);
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(8, 4, 6, 4);
    bottom->setSpacing(1);
    PB = ui::makeGauge(Panel1);
    PB->setFixedSize(369, 25);
    btnProcessa =
        ui::makeButton("btnProcessa", QStringLiteral("Processar"), Panel1, QStyle::SP_DialogApplyButton);
    BtnSair = ui::makeButton("BtnSair", QStringLiteral("&Sair"), Panel1, QStyle::SP_DialogCloseButton);
    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setBold(true);
    for (QPushButton* b : {btnProcessa, BtnSair}) {
        b->setFixedSize(100, 31);
        b->setFont(buttonFont);
    }
    bottom->addWidget(PB);
    bottom->addStretch();
    bottom->addWidget(btnProcessa);
    bottom->addWidget(BtnSair);

    mainLayout->addWidget(Panel2);
    mainLayout->addWidget(Panel3, 1);
    mainLayout->addWidget(Panel1);

    connect(btnProcessa, &QPushButton::clicked, this, &MergeFrame::btnProcessaClick);
    connect(BtnSair, &QPushButton::clicked, this, &MergeFrame::BtnSairClick);

    ui::placeCentred(this, params_.clientSize, params_.resizable);
}

void MergeFrame::insertTopStrip(QWidget* strip) { mainLayout->insertWidget(0, strip); }

bool MergeFrame::ownMergeTest(const ClientDataSet&, const ClientDataSet&) const { return true; }

void MergeFrame::FormShow() {
    qrx.close();
    qrx.setSql(QLatin1String(kCompanyQuery));
    qrx.open();
    setWindowTitle(qrx.asString(QStringLiteral("NOME_EMP")) + params_.versionText);
    qrx.close();
    cds1.close();
    cds1.open();
    showKeyCount();
    if (hasPrincipalList()) {
        cds2.close();
        cds2.open();
    }
    cds3.close();
    cds3.open();
}

void MergeFrame::showKeyCount() {
    if (!params_.countLabelHead.isEmpty())
        Label1->setText(params_.countLabelHead + QString::number(cds1.allRecordCount()) + QLatin1Char(')'));
}

bool MergeFrame::onPrincipalRecord() const { return cds2.active() && !cds2.isEmpty(); }

void MergeFrame::filterKeys(std::function<bool(const data::RecordView&)> keep) {
    try {
        cds1.setFiltered(false);
        if (!keep) return;
        cds1.setFilter(keep);
        cds1.setFiltered(true);
    } catch (...) {
        // A closed list takes its filter without moving.
        if (!cds1.active()) {
            cds1.setFilter(keep);
            cds1.setFiltered(static_cast<bool>(keep));
        }
        throw;
    }
}

QStringList MergeFrame::keyValues() const {
    QStringList key;
    for (const QString& field : params_.keyFields) key.append(cds1.asString(field));
    return key;
}

// Without a key row (a search that matches no key) the detail lists get the form's
// texts, which select nothing. A list built for an empty key would select the records
// whose key is blank, which the key list leaves out, and a run would merge them.
void MergeFrame::cds1AfterScroll(ClientDataSet&) {
    loadingLists([this] {
        const bool onKey = cds1.active() && !cds1.isEmpty();
        if (hasPrincipalList()) {
            cds2.close();
            sql2.commandText = onKey ? params_.principalList(keyValues()) : params_.principalListForm;
            cds2.open();
        }
        cds3.close();
        sql3.commandText = onKey ? params_.recordsList(keyValues()) : params_.recordsListForm;
        cds3.open();
    });
}

QString MergeFrame::stamp() const { return clock_().toString(QLatin1String(kStampFormat)); }

void MergeFrame::addLog(const QString& entry) {
    // An entry that ends with a line break leaves an empty line after it.
    QString text = entry;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (running())
        pendingLog_.append(text);
    else
        Memo->appendPlainText(text);
}

// A run does not return to the event loop, so after its start line, painted with the
// running state, the log is not painted before the run shows a box or ends: its entries
// are kept until then and added in one go, which costs a fraction of adding them line
// by line.
void MergeFrame::flushLog() {
    if (pendingLog_.isEmpty()) return;
    Memo->appendPlainText(pendingLog_.join(QLatin1Char('\n')));
    pendingLog_.clear();
}

void MergeFrame::statementStep(const QString& text) {
    qrx.setSql(text);
    addLog(qrx.sqlText());
    qrx.execSql();
    qrx.close();
}

// A gauge whose maximum equals its minimum shows the busy animation: a run with
// nothing to walk shows an empty bar at 0% instead.
void MergeFrame::startGauge(int count) {
    PB->setValue(0);
    PB->setMaximum(std::max(count, 1));
}

void MergeFrame::stepGauge() {
    PB->setValue(PB->value() + 1);
    PB->repaint();
}

void MergeFrame::mergeRecord(const QString& newCode, const QString& oldCode) {
    const bool perRecord = params_.transaction == TransactionBoundary::PerMergedRecord;
    if (perRecord && !Conexao.inTransaction()) Conexao.startTransaction(td_);
    qrx.close();
    for (const QString& s : params_.series(newCode, oldCode)) statementStep(s);
    if (perRecord) Conexao.commit(td_);
}

// The record under cds3 against the principal. For the rule that takes the first
// record of the key, the codes are compared as integers and the keeper's code goes
// into the statements as stored.
void MergeFrame::considerCandidate(qint64 keeperCode, const QString& keeperText) {
    const QString& code = params_.codeField;
    switch (params_.principal) {
        case PrincipalRule::FirstOfRecordsList:
            if (cds3.asInteger(code) != keeperCode && ownMergeTest(cds3, cds3))
                mergeRecord(keeperText, cds3.asString(code));
            return;
        case PrincipalRule::FirstOfPrincipalList:
            cds2.first();
            [[fallthrough]];
        case PrincipalRule::SelectedRow:
            if (!data::sameValue(cds2.value(code), cds3.value(code)) && ownMergeTest(cds2, cds3))
                mergeRecord(cds2.asString(code), cds3.asString(code));
            return;
    }
}

void MergeFrame::walkRecordsOfCurrentKey() {
    cds3.first();
    while (!cds3.eof()) {
        considerCandidate(0, QString());
        cds3.next();
        stepGauge();
    }
}

void MergeFrame::walkEveryKey() {
    const bool keeperFromRecords = params_.principal == PrincipalRule::FirstOfRecordsList;
    cds1.first();
    while (!cds1.eof()) {
        cds3.first();
        // A key whose records list is empty has no keeper and merges nothing.
        if (!keeperFromRecords || !cds3.isEmpty()) {
            const qint64 keeper = keeperFromRecords ? cds3.asInteger(params_.codeField) : 0;
            const QString keeperText = keeperFromRecords ? cds3.asString(params_.codeField) : QString();
            while (!cds3.eof()) {
                considerCandidate(keeper, keeperText);
                cds3.next();
            }
        }
        cds1.next();
        stepGauge();
    }
}

void MergeFrame::resetGenerator() {
    if (params_.transaction == TransactionBoundary::PerMergedRecord && !Conexao.inTransaction())
        Conexao.startTransaction(td_);
    statementStep(params_.generatorHead + highestCode(qrx, params_.maxQuery));
}

void MergeFrame::reloadLists() {
    cds1.close();
    cds1.open();
    showKeyCount();
    if (hasPrincipalList()) {
        cds2.close();
        cds2.open();
    }
    cds3.close();
    cds3.open();
}

void MergeFrame::closeLists() {
    cds1.close();
    cds2.close();
    cds3.close();
    // No count while there is no list to count.
    if (!params_.countLabelHead.isEmpty()) Label1->setText(params_.label1);
}

void MergeFrame::restoreControls() {
    flushLog();
    btnProcessa->setEnabled(true);
    PB->hide();
}

QString MergeFrame::failureText(const QString& message) const {
    return QStringLiteral("Erro na Geração.") + QChar(13) + QStringLiteral("Erro: ") + message;
}

void MergeFrame::btnProcessaClick() {
    const auto enter = [this] {
        PMemo->show();
        btnProcessa->setEnabled(false);
        if (params_.transaction == TransactionBoundary::PerRun && !Conexao.inTransaction())
            Conexao.startTransaction(td_);
        const int count = params_.walk == Walk::EveryKey ? cds1.recordCount() : cds3.recordCount();
        PB->show();
        startGauge(count);
        Memo->clear();
        pendingLog_.clear();
        addLog(QStringLiteral("--- INICIO --- ") + stamp());
        flushLog();
    };
    const auto work = [this] {
        if (params_.walk == Walk::EveryKey)
            walkEveryKey();
        else
            walkRecordsOfCurrentKey();

        resetGenerator();
        Conexao.commit(td_);

        flushLog();
        messageBox(MsgKind::Information, QStringLiteral("Fim do Processo."));
        addLog(QStringLiteral("--- FIM --- ") + stamp());
    };
    run(enter, work);
}

void MergeFrame::BtnSairClick() { close(); }

}  // namespace qev::merge
