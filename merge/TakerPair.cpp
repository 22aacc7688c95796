#include "merge/TakerPair.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "data/ClientDataSet.h"
#include "foundation/BuildInfo.h"
#include "foundation/SqlLiteral.h"
#include "foundation/TextHelpers.h"
#include "merge/LikeMatch.h"

namespace qev::merge {

namespace {

using K = TakerPiece::Kind;

TakerPiece text(const char* t) { return {K::Text, t}; }

// takermerge: both statements begin with a blank; one blank before AND in the UPDATE.
const TakerPairPieces kTakerMerge{
    {text(" UPDATE LI_NOTAFISCAL SET COD_TOM_NFS = "),
     {K::NewQuoted},
     text(" WHERE COD_EMP_NFS = 1 AND COD_TOM_NFS = "),
     {K::OldQuoted}},
    {text(" DELETE FROM GR_TOMADOR WHERE COD_EMP_TOM = 1  AND COD_TOM = "), {K::OldQuoted}},
};

// takerdocmerge and autotakerdoc: two blanks before AND in the UPDATE; the DELETE
// starts at once. autotakerdoc's codes are quoted too: a bare code would be compared
// as a number, so the DELETE of code 7 would also remove a record "007" of another
// key and the UPDATE would repoint that record's invoices.
const TakerPairPieces kTakerDoc{
    {text(" UPDATE LI_NOTAFISCAL SET COD_TOM_NFS = "),
     {K::NewQuoted},
     text(" WHERE COD_EMP_NFS = 1 "),
     text(" AND COD_TOM_NFS = "),
     {K::OldQuoted}},
    {text("DELETE FROM GR_TOMADOR WHERE COD_EMP_TOM = 1  AND COD_TOM = "), {K::OldQuoted}},
};

QString build(const QList<TakerPiece>& pieces, const QString& newCode, const QString& oldCode) {
    QString out;
    for (const TakerPiece& p : pieces) {
        switch (p.kind) {
            case K::Text:
                out += QLatin1String(p.text);
                break;
            case K::NewQuoted:
                out += sqlString(newCode);
                break;
            case K::OldQuoted:
                out += sqlString(oldCode);
                break;
        }
    }
    return out;
}

}  // namespace

const TakerPairPieces& takerPairPieces(TakerProgram program) {
    return program == TakerProgram::TakerMerge ? kTakerMerge : kTakerDoc;
}

QStringList takerPair(TakerProgram program, const QString& newCode, const QString& oldCode) {
    const TakerPairPieces& p = takerPairPieces(program);
    // Both statements are built before either runs: a bad code fails the pair whole.
    return {build(p.update, newCode, oldCode), build(p.remove, newCode, oldCode)};
}

QList<data::GridColumn> takerColumns(bool withAudit) {
    QList<data::GridColumn> cols{
        {QStringLiteral("COD_TOM"), QStringLiteral("Código"), 60},
        {QStringLiteral("CPF_CNPJ_TOM"), QStringLiteral("CNPJ"), 120},
        {QStringLiteral("NOME_RAZAOSOCIAL_TOM"), QStringLiteral("Nome"), 280},
        {QStringLiteral("LOGRADOURO_TOM"), QStringLiteral("Logradouro"), 250},
        {QStringLiteral("NUMERO_TOM"), QStringLiteral("Nro."), 50},
        {QStringLiteral("BAIRRO_TOM"), QStringLiteral("Bairro"), 160},
        {QStringLiteral("CEP_TOM"), QStringLiteral("CEP"), 75},
        {QStringLiteral("MUNICIPIO_TOM"), QStringLiteral("Cidade"), 160},
    };
    if (withAudit) {
        for (const char* f : {"LOGIN_INC_TOM", "DTA_INC_TOM", "LOGIN_ALT_TOM", "DTA_ALT_TOM"})
            cols.append({QLatin1String(f), QLatin1String(f), 110});
    }
    return cols;
}

QString takerVersionText() {
    return QStringLiteral("   .: versão ") + GetBuildInfo() + QStringLiteral(" :.");
}

TakerSearchStrip makeTakerSearchStrip(const QString& caption, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel9"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(33);
    auto* strip = new QHBoxLayout(panel);
    strip->setContentsMargins(8, 4, 8, 4);
    auto* label = new QLabel(caption, panel);
    label->setObjectName(QStringLiteral("Label4"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("Edit1"));
    strip->addWidget(label);
    strip->addWidget(edit, 1);
    return {panel, label, edit};
}

std::function<bool(const data::RecordView&)> keysBeginningWith(const QString& field, const QString& typed) {
    if (Trim(typed).isEmpty()) return {};
    const QString pattern = typed + QLatin1Char('%');
    return [field, pattern](const data::RecordView& row) {
        return !row.isNull(field) && likeMatches(row.asString(field), pattern, Qt::CaseSensitive);
    };
}

}  // namespace qev::merge
