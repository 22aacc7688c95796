#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/GridModel.h"

class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace qev::data {
class RecordView;
}

namespace qev::merge {

// The three programs that merge service takers (GR_TOMADOR). takermerge writes the pair
// of statements that merges one record in its own hand; takerdocmerge and autotakerdoc
// write the same pair.
enum class TakerProgram { TakerMerge, TakerDocMerge, AutoTakerDoc };

// One piece of a statement: a literal text, or the new or the old code, written as
// a string literal.
struct TakerPiece {
    enum class Kind { Text, NewQuoted, OldQuoted };
    Kind kind;
    const char* text = nullptr;  // Kind::Text only
};

// The pieces of the UPDATE that repoints the company-1 invoices of the merged record,
// and of the DELETE of the merged record in company 1.
struct TakerPairPieces {
    QList<TakerPiece> update;
    QList<TakerPiece> remove;
};
const TakerPairPieces& takerPairPieces(TakerProgram program);

// The two statements that merge the record oldCode into newCode; the codes go
// through qev::sqlString.
QStringList takerPair(TakerProgram program, const QString& newCode, const QString& oldCode);

// The search strip of the two interactive windows: Panel9 with the caption Label4 and
// the search text Edit1.
struct TakerSearchStrip {
    QFrame* Panel9;
    QLabel* Label4;
    QLineEdit* Edit1;
};
TakerSearchStrip makeTakerSearchStrip(const QString& caption, QWidget* parent);

// The register's code field and its generator reset.
inline constexpr const char* kTakerCodeField = "COD_TOM";
inline constexpr const char* kTakerMaxQuery = "SELECT MAX(CAST(COD_TOM AS INTEGER)) COD FROM GR_TOMADOR";
inline constexpr const char* kTakerGeneratorHead = "SET GENERATOR GEN_GR_TOMADOR TO ";

// The columns of the principal grid, and those of the records grid (the same, then
// the four audit columns).
QList<data::GridColumn> takerColumns(bool withAudit);

// The caption's version text: the running program's four-part version.
QString takerVersionText();

// The search box over the list of repeated keys: keeps the keys whose field is LIKE
// the typed text followed by '%' (so the keys that begin with it, '%' and '_' in it
// being wildcards), letter case counting. A text that is blank gives no filter (an
// empty function): every key is shown.
std::function<bool(const data::RecordView&)> keysBeginningWith(const QString& field, const QString& typed);

}  // namespace qev::merge
