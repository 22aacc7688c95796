/*
 * Builds and drives the district-correction window: a grid over cds2, the list the work query
 * returns, an editing strip whose only writable edit takes a district code, and a bottom bar that
 * starts the run. A code typed in DBEdit24 is looked up when the focus leaves it, and btnBai1
 * opens the lookup dialog; either way attach() writes the district's code and name into the
 * current row in edit state, and Confirma posts it. The dataset hooks enable Confirma and Cancela
 * when an edit or insert begins and disable them after a post. Processar posts any pending edit,
 * then runs the correction statements of each attached row inside one transaction on Conexao and
 * commits after the last row.
 */
#include "districts/DistrictMendWindow.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Value.h"
#include "districts/DataControls.h"
#include "districts/DistrictLookup.h"
#include "districts/DistrictStatements.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Widgets.h"

namespace qev::districts {

using data::ClientDataSet;
using data::FieldDef;
using data::FieldType;

const QString TFPrin::kTitle = QStringLiteral("districtmend - Correção de Bairros");

namespace {

// The box of a click that a code typed in "Bairro" and not stored stops; Processar's
// adds that nothing ran.
const QString kCodeNotStoredText =
    QStringLiteral("O código digitado em Bairro não foi gravado; corrija-o ou tecle Esc para desfazê-lo.");
const QString kNothingProcessedText = QStringLiteral(" Nada foi processado.");

bool editing(const ClientDataSet& ds) {
    return ds.state() == ClientDataSet::State::Edit || ds.state() == ClientDataSet::State::Insert;
}

DBEdit* makeEdit(const char* name, ClientDataSet* ds, const char* field, bool readOnly, QWidget* parent) {
    auto* e = new DBEdit(ds, QLatin1String(field), parent);
    e->setObjectName(QLatin1String(name));
    e->setDesignReadOnly(readOnly);
    return e;
}

QLabel* makeLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

}  // namespace

// RunWindow is constructed first, so its Conexao already exists when conexaoSetup, qrx and sql2
// are bound to it.
TFPrin::TFPrin(QWidget* parent)
    : windows::RunWindow(parent),
      conexaoSetup(Conexao, nullptr, ConnectionSetup::Mode::AlwaysAdmin),
      qrx(&Conexao),
      sql2(&Conexao) {
    // The fixed parameters of the work connection (data::Connection's list); the
    // before-connect hook sets the login ones.
    for (const char* entry :
         {"RoleName=RoleName", "ErrorResourceFile=", "LocaleCode=0000", "BlobSize=-1", "CommitRetain=False",
          "WaitOnLocks=True", "IsolationLevel=ReadCommitted", "Trim Char=False", "UseUnicode=False"}) {
        // Each entry is split at its first '=': "LocaleCode=0000" has it at index 10, giving the
        // name "LocaleCode" and the value "0000", while "ErrorResourceFile=" sets an empty value.
        const QString e = QLatin1String(entry);
        const qsizetype eq = e.indexOf(QLatin1Char('='));
        Conexao.setParam(e.left(eq), e.mid(eq + 1));
    }

    sql2.commandText = workListSql();
    cds2.setProvider(&sql2);
    cds2.addPersistentField(FieldDef{QStringLiteral("COD_BAI"), FieldType::Integer, 0, true});
    cds2.addPersistentField(FieldDef{QStringLiteral("BAIRRO_IPT"), FieldType::String, 100, false});
    cds2.addPersistentField(FieldDef{QStringLiteral("BAIRRO_NOVO"), FieldType::String, 70, true});
    cds2.addPersistentField(FieldDef{QStringLiteral("NOME_CID"), FieldType::String, 60, false});
    cds2.addPersistentField(FieldDef{QStringLiteral("UFE_IPT"), FieldType::String, 2, false});
    // Edit and insert enable Confirma and Cancela, and a post disables them; see the handlers
    // below.
    cds2.AfterEdit = [this](ClientDataSet& ds) { cds2AfterEdit(ds); };
    cds2.AfterInsert = [this](ClientDataSet& ds) { cds2AfterInsert(ds); };
    cds2.AfterPost = [this](ClientDataSet& ds) { cds2AfterPost(ds); };

    // BAIRRO_NOVO has no grid column: the new name shows only in DBEdit2.
    ds2 = new data::GridModel(&cds2,
                              QList<data::GridColumn>{
                                  {QStringLiteral("COD_BAI"), QStringLiteral("COD_BAI"), 53},
                                  {QStringLiteral("BAIRRO_IPT"), QStringLiteral("BAIRRO"), 251},
                                  {QStringLiteral("NOME_CID"), QStringLiteral("CIDADE"), 371},
                                  {QStringLiteral("UFE_IPT"), QStringLiteral("UF"), 28},
                              },
                              this);
    watchLists({&cds2});
    buildWindow();
}

void TFPrin::buildWindow() {
    setObjectName(QStringLiteral("FPrin"));
    setWindowTitle(kTitle);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    DBGrid2 = ui::makeGrid("DBGrid2", ds2, ds2->selectionModel(), ds2->widths(), this);
    DBGrid2->horizontalHeader()->setSectionsClickable(true);
    DBGrid2->horizontalHeader()->setHighlightSections(false);
    // The delegate asks attachedAt for each drawn row, so rows whose COD_BAI is not -1 take the
    // attached colour.
    DBGrid2Cells = new DataCellDelegate([this](int row) { return attachedAt(row); }, DBGrid2);
    DBGrid2->setItemDelegate(DBGrid2Cells);
    // Installed so eventFilter sees the grid's key presses before the grid does.
    DBGrid2->installEventFilter(this);
    // Header clicks sort the list by the clicked column's field; guarded reports what the sort
    // raises.
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { DBGrid2TitleClick(column); }); });
    main->addWidget(DBGrid2, 1);

    // The editing strip: the code of the attached district and the row's texts.
    Panel2 = ui::makePanel("Panel2", this, ui::Bevel::Raised);
    Panel2->setFixedHeight(84);
    Label58 = makeLabel("Label58", QStringLiteral("Bairro"), Panel2);
    Label58->setGeometry(8, 4, 60, 14);
    // DBEdit24 is the only edit not read-only by design; BAIRRO_NOVO changes only through
    // attach().
    DBEdit24 = makeEdit("DBEdit24", &cds2, "COD_BAI", false, Panel2);
    DBEdit24->setGeometry(8, 19, 64, 21);
    btnBai1 = new QToolButton(Panel2);
    btnBai1->setObjectName(QStringLiteral("btnBai1"));
    btnBai1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnBai1->setFocusPolicy(Qt::NoFocus);  // a speed button: pressing it leaves the focus where it is
    btnBai1->setGeometry(74, 19, 23, 21);
    DBEdit11 = makeEdit("DBEdit11", &cds2, "BAIRRO_IPT", true, Panel2);
    DBEdit11->setGeometry(100, 19, 260, 21);
    DBEdit2 = makeEdit("DBEdit2", &cds2, "BAIRRO_NOVO", true, Panel2);
    DBEdit2->setGeometry(364, 19, 220, 21);
    Label36 = makeLabel("Label36", QStringLiteral("Cidade"), Panel2);
    Label36->setGeometry(8, 43, 60, 14);
    DBEdit44 = makeEdit("DBEdit44", &cds2, "NOME_CID", true, Panel2);
    DBEdit44->setGeometry(8, 58, 352, 21);
    DBEdit1 = makeEdit("DBEdit1", &cds2, "UFE_IPT", true, Panel2);
    DBEdit1->setGeometry(364, 58, 32, 21);
    BtnConfirma =
        ui::makeButton("BtnConfirma", QStringLiteral("&Confirma"), Panel2, QStyle::SP_DialogApplyButton);
    BtnConfirma->setGeometry(596, 12, 84, 30);
    BtnCancela =
        ui::makeButton("BtnCancela", QStringLiteral("Ca&ncela"), Panel2, QStyle::SP_DialogCancelButton);
    BtnCancela->setGeometry(682, 12, 84, 30);
    main->addWidget(Panel2);

    // The bottom bar: gauge and the two buttons.
    Panel1 = ui::makePanel("Panel1", this, ui::Bevel::Raised);
    Panel1->setFixedHeight(41);
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(8, 4, 6, 4);
    PB = ui::makeGauge(Panel1);
    PB->setFixedSize(369, 25);
    btnProcessa =
        ui::makeButton("btnProcessa", QStringLiteral("Processar"), Panel1, QStyle::SP_DialogApplyButton);
    btnProcessa->setFixedSize(100, 31);
    BtnSair = ui::makeButton("BtnSair", QStringLiteral("&Sair"), Panel1, QStyle::SP_DialogCloseButton);
    BtnSair->setFixedSize(100, 31);
    bottom->addWidget(PB);
    bottom->addStretch();
    bottom->addWidget(btnProcessa);
    bottom->addWidget(BtnSair);
    main->addWidget(Panel1);

    // The chain set here is also what DBEdit103KeyDown walks, so Enter in DBEdit24 goes to
    // DBEdit11, and Up in DBEdit2 goes back to BtnCancela when it is enabled.
    setTabOrder(DBGrid2, DBEdit24);
    setTabOrder(DBEdit24, DBEdit11);
    setTabOrder(DBEdit11, DBEdit44);
    setTabOrder(DBEdit44, DBEdit1);
    setTabOrder(DBEdit1, BtnConfirma);
    setTabOrder(BtnConfirma, BtnCancela);
    setTabOrder(BtnCancela, DBEdit2);
    setTabOrder(DBEdit2, btnProcessa);
    setTabOrder(btnProcessa, BtnSair);

    // Leaving the code edit runs the lookup; presses() lets the edit show its unstored-code box
    // once per operator press.
    DBEdit24->OnExit = [this] { DBEdit24Exit(); };
    DBEdit24->PressCount = [this] { return presses(); };
    // A failed lookup put the row back: the buttons say again whether a change is pending.
    DBEdit24->OnTypingUndone = [this] {
        BtnConfirma->setEnabled(editing(cds2));
        BtnCancela->setEnabled(editing(cds2));
    };
    // All five edits share the Enter and arrow navigation of DBEdit103KeyDown.
    for (DBEdit* e : {DBEdit24, DBEdit11, DBEdit2, DBEdit44, DBEdit1})
        e->OnKeyDown = [this](QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
            DBEdit103KeyDown(sender, key, shift);
        };
    connect(btnBai1, &QToolButton::clicked, this, [this] { guarded([this] { btnBai1Click(); }); });
    connect(BtnConfirma, &QPushButton::clicked, this, [this] { guarded([this] { BtnConfirmaClick(); }); });
    connect(BtnCancela, &QPushButton::clicked, this, [this] { guarded([this] { BtnCancelaClick(); }); });
    connect(btnProcessa, &QPushButton::clicked, this, [this] { guarded([this] { btnProcessaClick(); }); });
    connect(BtnSair, &QPushButton::clicked, this, &TFPrin::BtnSairClick);
    // Esc presses the window's cancel button.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc acts only while BtnCancela is enabled; cancelling the row's edit is how the box's advice
    // to press Esc undoes an unstored code in Bairro.
    connect(esc, &QShortcut::activated, BtnCancela, &QPushButton::click);

    ui::placeCentred(this, QSize(772, 455));
}

bool TFPrin::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the grid are handled; DBGrid2KeyDown works on a copy of the key, and a
    // copy set to 0 means the press is swallowed before the grid sees it.
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int key = ke->key();
        DBGrid2KeyDown(key, ke->modifiers());
        if (key == 0) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The caption gets the company name from kCompanyQuery's NOME_EMP; then the list is reloaded and
// both strip buttons are disabled, as no edit is pending yet.
void TFPrin::FormShow() {
    qrx.close();
    qrx.setSql(QLatin1String(kCompanyQuery));
    qrx.open();
    setWindowTitle(kTitle + QStringLiteral(" - versão 1.00. [Registrado para: ") +
                   qrx.asString(QStringLiteral("NOME_EMP")) + QLatin1Char(']'));
    qrx.close();
    cds2.close();
    cds2.open();
    BtnConfirma->setEnabled(false);
    BtnCancela->setEnabled(false);
}

void TFPrin::BtnSairClick() { close(); }

// The lookup's code and name go into the current row (never a new one: edit() on
// an empty list would append); a property nothing filled (the dialog was left
// without a choice) reads as 0 and as an empty text.
void TFPrin::attach(const TPesq_Bairro& lookup) {
    // An edit already pending is reused, so a second attach before Confirma overwrites the first
    // one's values.
    if (!editing(cds2)) cds2.edit();
    // A null property clears the field; a filled one is converted, so a found code 12 stores the
    // integer 12 in COD_BAI and the district's name as text in BAIRRO_NOVO.
    const auto store = [this](const QString& field, const QVariant& v, bool integer) {
        if (!v.isValid())
            cds2.setValue(field, integer ? QVariant(qlonglong(0)) : QVariant(QString()));
        else if (v.isNull())
            cds2.setValue(field, QVariant());
        else
            cds2.setValue(field,
                          integer ? QVariant(qlonglong(data::integerOf(v))) : QVariant(data::textOf(v)));
    };
    // Only the code and the new name are written; the row's city and state stay those of the
    // free-text list, which the run uses to find its address rows.
    store(QStringLiteral("COD_BAI"), lookup.CodBairro(), true);
    store(QStringLiteral("BAIRRO_NOVO"), lookup.Bairro(), false);
}

bool TFPrin::hasRow() const { return cds2.active() && !cds2.isEmpty(); }

void TFPrin::DBEdit24Exit() {
    // A blank code attaches nothing. A code that is no whole number, or a failing query, raises
    // inside PesquisaBairro; DBEdit24 then reports it and puts the row back as it was before the
    // typing.
    if (!hasRow() || DBEdit24->text().trimmed().isEmpty()) return;
    TPesq_Bairro pesquisa(Conexao);
    // With no district of that code the dialog opens; leaving it without a choice still attaches,
    // storing 0 and an empty name (see attach).
    pesquisa.PesquisaBairro(DBEdit24->text());
    attach(pesquisa);
}

void TFPrin::btnBai1Click() {
    if (!hasRow()) return;  // nothing to attach to
    TPesq_Bairro pesquisa(Conexao);
    // Unlike a typed code, a dialog left without a choice attaches nothing and leaves the row as
    // it was.
    if (pesquisa.BotaoBairro()) attach(pesquisa);
}

void TFPrin::BtnConfirmaClick() {
    // The row is confirmed with the code "Bairro" shows, or not at all.
    if (DBEdit24->stopOnUnstoredText(kCodeNotStoredText)) return;
    // The post runs the AfterPost hook, which disables Confirma and Cancela.
    if (editing(cds2)) cds2.post();
}

void TFPrin::BtnCancelaClick() {
    if (editing(cds2)) cds2.cancel();
}

void TFPrin::cds2AfterEdit(ClientDataSet&) {
    BtnConfirma->setEnabled(true);
    BtnCancela->setEnabled(true);
}

void TFPrin::cds2AfterInsert(ClientDataSet&) {
    BtnConfirma->setEnabled(true);
    BtnCancela->setEnabled(true);
}

void TFPrin::cds2AfterPost(ClientDataSet&) {
    BtnConfirma->setEnabled(false);
    BtnCancela->setEnabled(false);
}

bool TFPrin::attachedAt(int row) const {
    const int col = cds2.fieldIndex(QStringLiteral("COD_BAI"));
    // A COD_BAI of -1 reads as not attached, the same value the run skips: -1 gives false, 57
    // gives true; a list without that field gives false for every row.
    return col >= 0 && data::integerOf(cds2.valueAt(row, col)) != -1;
}

void TFPrin::DBGrid2KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // Ctrl+Delete is swallowed, with or without the keypad modifier; with Shift or Alt added the
    // comparison fails and the key reaches the grid.
    if (Key == Qt::Key_Delete && (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier) Key = 0;
}

void TFPrin::DBGrid2TitleClick(int column) {
    // The pending events are handled before the sort; the clicked column's index picks its field
    // from ds2's columns, and an open list moves to its first row.
    QCoreApplication::processEvents();
    cds2.setIndexFieldNames(ds2->columns().at(column).field);
    if (cds2.active()) cds2.first();
}

void TFPrin::DBEdit103KeyDown(QWidget* Sender, int& Key, Qt::KeyboardModifiers) {
    bool forward;
    // Return, Enter and Down move forward in the focus chain, Up moves back; every other key is
    // left to the edit.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Down)
        forward = true;
    else if (Key == Qt::Key_Up)
        forward = false;
    else
        return;
    QWidget* w = Sender;
    // The walk skips widgets that take no tab focus or are disabled, hidden or in another window,
    // and ends when it comes round to Sender, leaving the focus where it was.
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != Sender && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) &&
            w->window() == this) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != Sender);
}

void TFPrin::lockDuringRun(bool running) {
    // The run walks cds2 while it pumps the event queue: no editing, sorting or
    // leaving the window meanwhile.
    DBGrid2->setEnabled(!running);
    Panel2->setEnabled(!running);
    BtnSair->setEnabled(!running);
}

void TFPrin::restoreControls() {
    // It undoes what the run's enter step set: Processar enabled again, the inputs unlocked and
    // the gauge hidden.
    btnProcessa->setEnabled(true);
    lockDuringRun(false);
    PB->hide();
}

void TFPrin::reloadLists() {
    cds2.close();
    cds2.open();
}

void TFPrin::closeLists() { cds2.close(); }

QString TFPrin::failureText(const QString& message) const {
    // The command part is qrx's SQL text, which in a run is the correction statement last set into
    // it.
    return QStringLiteral("Erro no Processamento.") + QChar(13) + QStringLiteral("Erro: ") + message +
           QStringLiteral("Comando: ") + qrx.sqlText();
}

void TFPrin::btnProcessaClick() {
    // No run while "Bairro" shows a code other than the row's: a click whose focus change
    // failed to store it, or one that took no focus from it, runs nothing.
    if (DBEdit24->stopOnUnstoredText(kCodeNotStoredText + kNothingProcessedText)) return;
    const auto enter = [this] {
        // The other inputs go first: disabling the focused button must not hand the
        // focus to the code edit (whose exit would start a lookup).
        lockDuringRun(true);
        btnProcessa->setEnabled(false);
        // A pending edit is posted first, so the code on screen is the one the run reads.
        if (editing(cds2)) cds2.post();
        // A transaction already open is reused; the work commits it after the last row.
        if (!Conexao.inTransaction()) Conexao.startTransaction(td_);
        PB->show();
        // The gauge spans the list's rows and follows recNo after each row.
        PB->setRange(0, cds2.recordCount());
        PB->setValue(0);
    };
    const auto work = [this] {
        cds2.first();
        while (!cds2.eof()) {
            // A row without a free-text name is never written: its statements would
            // match every blank name.
            if (cds2.asInteger(QStringLiteral("COD_BAI")) != -1 &&
                isFreeTextName(cds2.asString(QStringLiteral("BAIRRO_IPT")))) {
                // The row stands for the address rows of its name in its city and state,
                // as the list grouped them: a null city or state is none.
                const auto text = [this](const QString& field) {
                    return cds2.isNull(field) ? std::nullopt : std::optional(cds2.asString(field));
                };
                const Place place{text(QStringLiteral("NOME_CID")), text(QStringLiteral("UFE_IPT"))};
                const QStringList statements = correctionStatements(
                    cds2.asInteger(QStringLiteral("COD_BAI")), cds2.asString(QStringLiteral("BAIRRO_NOVO")),
                    cds2.asString(QStringLiteral("BAIRRO_IPT")), place);
                // qrx is closed before the first statement and between statements; if execSql
                // raises, qrx still holds that statement, which failureText shows.
                qrx.close();
                for (int i = 0; i < statements.size(); ++i) {
                    qrx.setSql(statements[i]);
                    qrx.execSql();
                    if (i + 1 < statements.size()) qrx.close();
                }
            }
            cds2.next();
            PB->setValue(cds2.recNo());
            // Pumping events keeps the gauge painted; lockDuringRun keeps the operator from moving
            // or editing cds2 meanwhile.
            QCoreApplication::processEvents();
        }
        // One commit covers every row's statements, so nothing is committed until the last row is
        // done.
        Conexao.commit(td_);
        messageBox(MsgKind::Information, QStringLiteral("Fim do Processo."));
    };
    run(enter, work);
}

}  // namespace qev::districts
