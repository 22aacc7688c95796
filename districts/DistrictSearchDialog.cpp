/*
 * Builds a modal lookup dialog over a base SELECT given by the caller. A radio group chooses
 * search by code or by name, the line edit takes the text, and the search reopens cdsCons (whose
 * provider is sqlCons) with that SELECT plus one filter. Opening the data set rebuilds the grid's
 * columns from the result's fields and reveals the confirm button; confirming accepts the dialog
 * with the chosen row current in cdsCons. Keys typed into the edit or the grid pass through
 * eventFilter to handlers that swallow a key by nulling it, and a static hook can stand in for the
 * modal loop in ShowModal.
 */
#include "districts/DistrictSearchDialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/Connection.h"
#include "districts/DataControls.h"
#include "foundation/SqlLiteral.h"
#include "platform/Widgets.h"

namespace qev::districts {

namespace {

// One hook shared by every dialog and made on first use; while it is empty, ShowModal runs the
// real modal loop.
TFConsultas::ModalHook& modalHook() {
    static TFConsultas::ModalHook hook;
    return hook;
}

QPushButton* makeGlyphButton(const char* name, QStyle::StandardPixmap glyph, QWidget* parent) {
    auto* b = ui::makeButton(name, QString(), parent, glyph);
    b->setFixedSize(32, 28);
    return b;
}

}  // namespace

// Hands back the hook that was in place, so a caller can restore it after use.
TFConsultas::ModalHook TFConsultas::setModalHook(ModalHook hook) {
    ModalHook old = std::move(modalHook());
    modalHook() = std::move(hook);
    return old;
}

TFConsultas::TFConsultas(data::Connection& conexao, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), sqlCons(&conexao) {
    // The provider and the AfterOpen handler are set before any search can open the data set.
    // dsCons starts with no columns because buildWindow builds the grid on it, and the real
    // columns come from the first result.
    cdsCons.setProvider(&sqlCons);
    cdsCons.AfterOpen = [this](data::ClientDataSet& ds) { cdsConsAfterOpen(ds); };
    dsCons = new data::GridModel(&cdsCons, QList<data::GridColumn>{}, this);
    buildWindow();
}

void TFConsultas::buildWindow() {
    setObjectName(QStringLiteral("FConsultas"));
    setWindowTitle(QStringLiteral("Consulta"));
    setModal(true);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(4);

    RG = new QGroupBox(this);
    RG->setObjectName(QStringLiteral("RG"));
    auto* rgLay = new QHBoxLayout(RG);
    rgLay->setContentsMargins(8, 2, 8, 2);
    rgButtons = new QButtonGroup(RG);
    auto* codigo = new QRadioButton(QStringLiteral("Código"), RG);
    auto* nome = new QRadioButton(QStringLiteral("Nome"), RG);
    // The ids 0 and 1 are what rgItemIndex reports and BitBtn1Click tests: 0 searches by code, 1
    // by name, and name starts checked.
    rgButtons->addButton(codigo, 0);
    rgButtons->addButton(nome, 1);
    rgLay->addWidget(codigo, 1);
    rgLay->addWidget(nome, 1);
    nome->setChecked(true);
    main->addWidget(RG);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p1 = new QHBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    msk = new QLineEdit(Panel1);
    msk->setObjectName(QStringLiteral("msk"));
    // Key presses of the edit reach eventFilter before the edit sees them.
    msk->installEventFilter(this);
    BitBtn1 = ui::makeButton("BitBtn1", QStringLiteral("&Pesquisar"), Panel1);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    p1->addWidget(msk, 1);
    p1->addWidget(BitBtn1);
    main->addWidget(Panel1);

    PGConsulta = new QTabWidget(this);
    PGConsulta->setObjectName(QStringLiteral("PGConsulta"));
    tbCons = new QWidget(PGConsulta);
    tbCons->setObjectName(QStringLiteral("tbCons"));
    auto* tabLay = new QVBoxLayout(tbCons);
    tabLay->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = ui::makeGrid("DBGrid1", dsCons, dsCons->selectionModel(), {}, tbCons);
    DBGrid1->setItemDelegate(new DataCellDelegate({}, DBGrid1));
    // The view receives key presses, but mouse double clicks land on its viewport, so both are
    // filtered.
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    tabLay->addWidget(DBGrid1);
    PGConsulta->addTab(tbCons, QStringLiteral("Consulta"));
    main->addWidget(PGConsulta, 1);

    auto* bottom = new QHBoxLayout();
    BtnPrimeiro = makeGlyphButton("BtnPrimeiro", QStyle::SP_MediaSkipBackward, this);
    BtnAnterior = makeGlyphButton("BtnAnterior", QStyle::SP_MediaSeekBackward, this);
    BtnProximo = makeGlyphButton("BtnProximo", QStyle::SP_MediaSeekForward, this);
    BtnUltimo = makeGlyphButton("BtnUltimo", QStyle::SP_MediaSkipForward, this);
    BtnConfirma = ui::makeButton("BtnConfirma", QStringLiteral("&Confirma"), this);
    BtnConfirma->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BtnSair = ui::makeButton("BtnSair", QStringLiteral("&Sair"), this);
    BtnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo}) bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(BtnConfirma);
    bottom->addWidget(BtnSair);
    main->addLayout(bottom);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BtnPrimeiro, &QPushButton::clicked, this, [this] { guarded([this] { BtnPrimeiroClick(); }); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { guarded([this] { BtnAnteriorClick(); }); });
    connect(BtnProximo, &QPushButton::clicked, this, [this] { guarded([this] { BtnProximoClick(); }); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { guarded([this] { BtnUltimoClick(); }); });
    // Confirming goes straight to accept and runs no handler of its own.
    connect(BtnConfirma, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnSair, &QPushButton::clicked, this, &TFConsultas::BtnSairClick);

    setFixedSize(568, 347);
}

int TFConsultas::rgItemIndex() const { return rgButtons->checkedId(); }

void TFConsultas::setRgItemIndex(int index) {
    if (QAbstractButton* b = rgButtons->button(index)) b->setChecked(true);
}

int TFConsultas::ShowModal() {
    if (modalHook()) {
        // The result is preset to Rejected, so it stays cancel unless the hook's actions confirm.
        // FormShow is called by hand because the dialog is never shown here, so showEvent never
        // runs it.
        setResult(QDialog::Rejected);
        FormShow();
        modalHook()(*this);
        return result();
    }
    return exec();
}

bool TFConsultas::event(QEvent* e) {
    // Each activation puts the focus back in the search text.
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void TFConsultas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // only the program's own show resets the dialog through FormShow.
    if (!e->spontaneous()) guarded([this] { FormShow(); });
}

void TFConsultas::keyPressEvent(QKeyEvent* e) {
    // The dialog ends through its buttons only.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key here keeps QDialog's handler, which rejects on Escape, from running.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFConsultas::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (watched == msk || watched == DBGrid1)) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const QString text = ke->text();
        // A typed character; Delete edits but types nothing.
        if (!text.isEmpty() && ke->key() != Qt::Key_Delete && text.at(0) != QChar(0x7f)) {
            QChar key = text.at(0);
            if (watched == msk)
                mskKeyPress(key);
            else
                DBGrid1KeyPress(key);
            // A handler nulls the character to swallow it, and returning true keeps the key from
            // the watched widget. Example: in code mode, typing "a" into msk is nulled and never
            // inserted.
            if (key.isNull()) return true;
        }
    } else if (e->type() == QEvent::MouseButtonDblClick && watched == DBGrid1->viewport()) {
        DBGrid1DblClick();
        // Consumed, so the view's own double-click handling does not run.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TFConsultas::FormShow() {
    PGConsulta->setCurrentIndex(0);
    // The confirm button stays hidden until a search opens a result. With AbrePesqSQL the search
    // runs at once, using whatever text msk holds.
    BtnConfirma->hide();
    if (AbrePesqSQL) BitBtn1->click();
}

void TFConsultas::FormActivate() {
    if (Panel1->isVisible()) msk->setFocus();
}

void TFConsultas::BitBtn1Click() {
    QString filtro;
    const QString texto = msk->text().trimmed();
    // Blank text adds no filter and lists every row of the base SELECT. In name mode, "centro"
    // appends " AND " + CAMPONOME + " like " with '%centro%' quoted; in code mode, "12" appends an
    // equality on CAMPOCOD. SQL must end where an " AND" condition can follow, as
    // kDistrictDialogSql does with its WHERE.
    if (!texto.isEmpty()) {
        if (rgItemIndex() == 0)
            filtro = QStringLiteral(" AND ") + CAMPOCOD + QStringLiteral(" = ") + sqlString(texto);
        else
            filtro = QStringLiteral(" AND ") + CAMPONOME + QStringLiteral(" like ") +
                     sqlString(QLatin1Char('%') + texto + QLatin1Char('%'));
    }
    // The data set is closed before its command changes, and reopening it fires AfterOpen.
    cdsCons.close();
    sqlCons.commandText = SQL + filtro;
    // Rows are ordered by PCODIGO, or by PNOME when PCODIGO is blank.
    cdsCons.setIndexFieldNames(PCODIGO.trimmed().isEmpty() ? PNOME : PCODIGO);
    cdsCons.open();
}

void TFConsultas::mskKeyPress(QChar& Key) {
    // Enter runs the search. In code mode every non-digit, Enter included, is then nulled, so the
    // edit never receives it.
    if (Key == QChar(13)) BitBtn1->click();
    if (rgItemIndex() == 0 && !(Key >= QLatin1Char('0') && Key <= QLatin1Char('9'))) Key = QChar();
}

void TFConsultas::cdsConsAfterOpen(data::ClientDataSet&) {
    // The confirm button appears only after a successful open.
    showColumnsOfResult();
    BtnConfirma->show();
}

// The grid shows every column of the result, in the result's order. A text column
// takes a width by its size, short enough that a name and a city fit side by side;
// fitColumns widens a column whose title needs more.
void TFConsultas::showColumnsOfResult() {
    QList<data::GridColumn> columns;
    for (int i = 0; i < cdsCons.fieldCount(); ++i) {
        const data::FieldDef& f = cdsCons.fieldDef(i);
        // Example: a size of 40 gives 120, 5 gives 30 (the lower bound), 100 gives 200 (the upper
        // bound), and a size of 0 or less gives 50.
        columns.append({f.name, f.name, f.size > 0 ? qBound(30, f.size * 3, 200) : 50});
    }
    bool same = columns.size() == dsCons->columns().size();
    for (int i = 0; same && i < columns.size(); ++i) same = columns[i].field == dsCons->columns()[i].field;
    // When the field names match in the same order, the current model and its column widths are
    // kept.
    if (same) return;
    auto* model = new data::GridModel(&cdsCons, columns, this);
    // The new model is installed before the old one is deleted, so the view never points at a
    // freed model.
    DBGrid1->setModel(model);
    DBGrid1->setSelectionModel(model->selectionModel());
    ui::fitColumns(DBGrid1, model->widths());
    delete dsCons;
    dsCons = model;
    // recNo counts from 1, so record 1 is row 0; a recNo of 0 or less selects nothing.
    const int row = cdsCons.recNo() - 1;
    if (row >= 0)
        dsCons->selectionModel()->setCurrentIndex(
            dsCons->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A double click does what the confirm button does.
void TFConsultas::DBGrid1DblClick() { BtnConfirma->click(); }

void TFConsultas::DBGrid1KeyPress(QChar& Key) {
    if (Key == QChar(13)) {
        BtnConfirma->click();
        // Enter is nulled so the grid does not act on it as well.
        Key = QChar();
    }
}

void TFConsultas::BtnPrimeiroClick() {
    // Navigation does nothing while no search has opened the data set.
    if (cdsCons.active()) cdsCons.first();
}

void TFConsultas::BtnAnteriorClick() {
    if (cdsCons.active()) cdsCons.prior();
}

void TFConsultas::BtnProximoClick() {
    if (cdsCons.active()) cdsCons.next();
}

void TFConsultas::BtnUltimoClick() {
    if (cdsCons.active()) cdsCons.last();
}

void TFConsultas::BtnSairClick() { reject(); }

}  // namespace qev::districts
