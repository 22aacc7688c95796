/*
 * Configures the automatic merge of repeated taxpayers in two modes: by name alone, or by document
 * (CNPJ_CNT) and name together. parametros fills the MergeParams that MergeFrame runs on. These
 * cover the key list of company-1 groups with at least two records, and the detail list texts
 * built from each key. They also set a run that walks every key, takes the first principal row as
 * keeper and merges each other record in its own transaction through the taxpayer series.
 * ownMergeTest adds a document check in by-name mode, using DocumentoUnificavel.
 */
#include "merge/autopayer/AutoPayerWindow.h"

#include "data/Value.h"
#include "foundation/SqlLiteral.h"
#include "foundation/TextHelpers.h"
#include "merge/TaxpayerSeries.h"

namespace qev::autopayer {

// Starts null; nothing in this file assigns it.
TFPrin* FPrin = nullptr;

namespace {

using data::GridColumn;

// Joins the lines of the key-list text.
const QString kCrLf = QStringLiteral("\r\n");

// The select list of the keeper list and the group records, up to the name's literal.
// Only company 1's records: the statements of a merge touch company 1 only, so a
// record of another company must be neither the keeper nor a merged record. The
// group lists count company 1's records alike, so that every listed group merges.
const QString kDetailHead = QStringLiteral(
    "SELECT CNT.COD_CNT, CNT.CNPJ_CNT, CNT.NOME_CNT, CNT.TIPOLOG_CNT, CNT.NOM_LOG_CNT, CNT.NUMERO_CNT, "
    "CNT.NOM_BAI_CNT, CNT.CEP_CNT, CNT.NOM_CID_CNT FROM GR_CONTRIBUINTES CNT WHERE CNT.COD_EMP_CNT=1 AND "
    "CNT.NOME_CNT = ");

// Used only in the form texts, which name the parameters :nome (and :cnpj) and carry no company
// filter. The texts actually built for a key start from kDetailHead instead.
const QString kDetailSelect = QStringLiteral(
    "SELECT CNT.COD_CNT, CNT.CNPJ_CNT, CNT.NOME_CNT, CNT.TIPOLOG_CNT, CNT.NOM_LOG_CNT, CNT.NUMERO_CNT, "
    "CNT.NOM_BAI_CNT, CNT.CEP_CNT, CNT.NOM_CID_CNT");

}  // namespace

// True when the two values are equal by data::sameValue, or when the record's document reads "0"
// or is blank after Trim. Examples: keeper "123" with record "0", "  " or "123" gives true; with
// record "456" it gives false. Only the record's document is tested for zero or blank, so a keeper
// with a blank document never absorbs a record that has a real one.
bool DocumentoUnificavel(const QVariant& keeperDocument, const QVariant& recordDocument) {
    if (data::sameValue(keeperDocument, recordDocument)) return true;
    const QString text = data::textOf(recordDocument);
    if (text == QLatin1String("0")) return true;
    return Trim(text).isEmpty();
}

merge::MergeParams TFPrin::parametros(Mode mode) {
    merge::MergeParams p;
    p.programName = mode == Mode::ByName ? QStringLiteral("autopayername") : QStringLiteral("autopayer");
    p.clientSize = QSize(791, 569);
    p.resizable = false;
    p.upperBandHeight = 185;
    p.logHeight = 109;
    p.label1 = QStringLiteral("Contribuintes Repetidos");
    p.label2 = QStringLiteral("Dados dos Contribuintes Repetidos");
    p.recordsColumns = merge::taxpayerColumns();
    p.versionText = QStringLiteral("   .: versão 1.03 :.");

    if (mode == Mode::ByName) {
        // Here the key is the name alone, so key.at(0) in both detail lambdas is the name.
        p.keyColumns = {{QStringLiteral("NOME"), QStringLiteral("NOME"), 475},
                        {QStringLiteral("COUNT"), QStringLiteral("Nro Vezes"), 59}};
        p.keyFields = {QStringLiteral("NOME")};
        p.keyList =
            QStringList{QStringLiteral("SELECT  CNT.NOME_CNT NOME, COUNT(*)"),
                        QStringLiteral("FROM GR_CONTRIBUINTES CNT"),
                        QStringLiteral("WHERE CNT.COD_EMP_CNT=1 AND TRIM(CNT.NOME_CNT) <> ''"),
                        QStringLiteral("GROUP BY  CNT.NOME_CNT"), QStringLiteral("HAVING COUNT(*) >= 2")}
                .join(kCrLf);
        const QString form = kDetailSelect + kCrLf + QStringLiteral("FROM GR_CONTRIBUINTES CNT") + kCrLf +
                             QStringLiteral("WHERE CNT.NOME_CNT = :nome") + kCrLf +
                             QStringLiteral("ORDER BY CAST(CNPJ_CNT AS BIGINT) DESC");
        p.principalListForm = form;
        p.recordsListForm = form;
        // Ordered by the document read as BIGINT, descending. Since the keeper is the principal
        // list's first row, it is the group's record with the greatest numeric document.
        p.principalList = [](const QStringList& key) {
            return kDetailHead + sqlString(key.at(0)) +
                   QStringLiteral(" ORDER BY CAST(CNPJ_CNT AS BIGINT) DESC ");
        };
        p.recordsList = [](const QStringList& key) {
            return kDetailHead + sqlString(key.at(0)) + QStringLiteral(" ") +
                   QStringLiteral(" ORDER BY CAST(CNPJ_CNT AS BIGINT) DESC ");
        };
    } else {
        p.keyColumns = {{QStringLiteral("CNPJ_CNT"), QStringLiteral("CNPJ"), 190},
                        {QStringLiteral("NOME"), QStringLiteral("NOME"), 475},
                        {QStringLiteral("COUNT"), QStringLiteral("Nro Vezes"), 59}};
        // The order of keyFields, name then document, sets key.at(0) and key.at(1) in the lambdas
        // below, even though the grid shows CNPJ_CNT first.
        p.keyFields = {QStringLiteral("NOME"), QStringLiteral("CNPJ_CNT")};
        p.keyList = QStringList{QStringLiteral("SELECT CNT.CNPJ_CNT, CNT.NOME_CNT NOME, COUNT(*)"),
                                QStringLiteral("FROM GR_CONTRIBUINTES CNT"),
                                QStringLiteral("WHERE CNT.COD_EMP_CNT=1 AND TRIM(CNT.NOME_CNT) <> ''"),
                                QStringLiteral("  AND TRIM(CNT.CNPJ_CNT) <> ''"),
                                QStringLiteral("GROUP BY CNT.CNPJ_CNT, CNT.NOME_CNT"),
                                QStringLiteral("HAVING COUNT(*) >= 2")}
                        .join(kCrLf);
        const QString form = kDetailSelect + kCrLf + QStringLiteral("FROM GR_CONTRIBUINTES CNT") + kCrLf +
                             QStringLiteral("WHERE CNT.NOME_CNT = :nome AND CNT.CNPJ_CNT = :cnpj") + kCrLf +
                             QStringLiteral("ORDER BY CNT.NOME_CNT");
        p.principalListForm = form;
        p.recordsListForm = form;
        // Here the keeper is the first record by COD_CNT among those sharing both name and
        // document.
        p.principalList = [](const QStringList& key) {
            return kDetailHead + sqlString(key.at(0)) + QStringLiteral(" AND CNT.CNPJ_CNT = ") +
                   sqlString(key.at(1)) + QStringLiteral(" ORDER BY CNT.COD_CNT, CNT.NOME_CNT ");
        };
        p.recordsList = [](const QStringList& key) {
            return kDetailHead + sqlString(key.at(0)) + QStringLiteral(" AND CNT.CNPJ_CNT = ") +
                   sqlString(key.at(1)) + QStringLiteral(" ORDER BY CNT.NOME_CNT ");
        };
    }

    // The keeper is read afresh as the principal list's first row for every record. Every key is
    // walked, one gauge step per key. Each merged record and the generator reset commit in
    // separate transactions.
    p.principal = merge::PrincipalRule::FirstOfPrincipalList;
    p.walk = merge::Walk::EveryKey;
    p.transaction = merge::TransactionBoundary::PerMergedRecord;
    p.codeField = QLatin1String(merge::kTaxpayerCodeField);
    // The automatic merges write the DELETE without a leading blank.
    p.series = [](const QString& newCode, const QString& oldCode) {
        return merge::taxpayerSeries(newCode, oldCode, merge::DeleteHead::NoLeadingBlank);
    };
    p.maxQuery = QLatin1String(merge::kTaxpayerMaxQuery);
    p.generatorHead = QLatin1String(merge::kTaxpayerGeneratorHead);
    return p;
}

// parametros takes the mode as an argument because it runs while the base class is being built,
// before mode_ is set.
TFPrin::TFPrin(Mode mode, QWidget* parent) : merge::MergeFrame(parametros(mode), parent), mode_(mode) {}

// In document-and-name mode the key already fixes the document, so every candidate merges. In
// by-name mode a candidate merges only when DocumentoUnificavel accepts its CNPJ_CNT against the
// keeper's.
bool TFPrin::ownMergeTest(const data::ClientDataSet& principal, const data::ClientDataSet& candidate) const {
    if (mode_ == Mode::ByDocumentAndName) return true;
    const QString document = QStringLiteral("CNPJ_CNT");
    return DocumentoUnificavel(principal.value(document), candidate.value(document));
}

}  // namespace qev::autopayer
