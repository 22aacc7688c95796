#pragma once

#include <QVariant>

#include "merge/MergeFrame.h"

namespace qev::autopayer {

// The window of the two automatic taxpayer merges: by name (autopayername, keeper
// by document number, greatest first, with a test on each record's document) and
// by document and name (autopayer, keeper by the text order of the codes).
class TFPrin : public merge::MergeFrame {
    Q_OBJECT
public:
    enum class Mode { ByName, ByDocumentAndName };

    explicit TFPrin(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }

    static merge::MergeParams parametros(Mode mode);

protected:
    bool ownMergeTest(const data::ClientDataSet& principal,
                      const data::ClientDataSet& candidate) const override;

private:
    Mode mode_;
};

// By name: a record joins its keeper when their document numbers are equal field
// values, or when its own reads exactly "0", or is blank (a null reads as blank).
bool DocumentoUnificavel(const QVariant& keeperDocument, const QVariant& recordDocument);

// The program's one window.
extern TFPrin* FPrin;

}  // namespace qev::autopayer
