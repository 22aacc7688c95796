/*
 * Builds the text of the statements that merge one taxpayer record into another: 98 UPDATEs that
 * repoint every listed table column from the old code to the new one, then a DELETE of the old
 * record in company 1. A constant row table fixes the order and the shape of each UPDATE.
 * taxpayerUpdate turns one row into text, taxpayerDelete writes the DELETE, and taxpayerSeries
 * runs the table in order and appends the DELETE last. Both codes pass through sqlString, so they
 * always enter as string literals. taxpayerColumns gives the grid columns in which the taxpayer
 * lists show a record.
 */
#include "merge/TaxpayerSeries.h"

#include "foundation/SqlLiteral.h"

namespace qev::merge {
namespace {

// The UPDATE rows in the order they run: table, column, leading blank, and the pieces
// between the two codes for the rows that are not restricted by their own company column.
// clang-format off
constexpr std::array<TaxpayerSeriesRow, kTaxpayerUpdateCount> kRows{{
    {"AG_AGENDAPGTO", "COD_CNT_APG", true , {}},  // 1
    {"AG_AGRUPAFAT", "COD_CNT_AGF", true , {}},  // 2
    {"AG_AGUA", "COD_CNT_CAG", true , {}},  // 3
    {"AG_AGUA", "COD_CNTC_CAG", true , {}},  // 4
    {"AG_CADSS", "COD_CNT_CSS", false, {}},  // 5
    {"AG_PRESTADORES", "COD_CNT_APR", false, {}},  // 6
    {"AG_TRANSPROP", "COD_CNTN_ATR", false, {}},  // 7
    {"AG_TRANSPROP", "COD_CNTV_ATR", false, {}},  // 8
    {"AT_0800", "COD_CNT_ATD", false, {}},  // 9
    {"CM_CEMITERIOS", "COD_CNT_CMI", false, {}},  // 10
    {"CM_FUNERARIAS", "COD_CNT_FUN", false, {}},  // 11
    {"CM_OBIPAR", "COD_CNT_OPR", false, {}},  // 12
    {"CM_SEPULTA", "COD_FUNERARIA_SEP", false, {}},  // 13
    {"CM_TERRENOS", "COD_CNT_TCM", false, {}},  // 14
    {"CM_TRANSPROP", "COD_CNTN_CTP", false, {}},  // 15
    {"CM_TRANSPROP", "COD_CNTV_CTP", false, {}},  // 16
    {"CM_VELORIOS", "COD_CNT_CVL", false, {}},  // 17
    {"CM_SEPULTA", "COD_VELORIO_SEP", false, {}},  // 18
    {"CX_CHEQUES", "COD_CNTBLOQ_CXC", false, {}},  // 19
    {"FI_DIVIDA", "CODC_CNT_DIV", false, {}},  // 20
    {"FI_DIVIDA", "COD_CNT_DIV", false, {}},  // 21
    {"FI_DIVIDA", "COD_CAD_DIV", false, {" WHERE COD_EMP_DIV = 1 ", " AND COD_MOD_DIV = 5 ", " AND COD_CAD_DIV = "}},  // 22
    {"GR_ALVARAS", "COD_CNT_ALV", false, {}},  // 23
    {"GR_HIS_ALTERACOES_CNT", "COD_CNT_GHA", false, {}},  // 24
    {"IP_CAD_IMOBILIARIAS", "COD_CNT_IMB", false, {}},  // 25
    {"IP_CAD_IPTU", "COD_CNT_IPT", false, {}},  // 26
    {"IP_CAD_IPTU", "COD_CNTC_IPT", false, {}},  // 27
    {"IP_CAD_IPTU", "COD_IMOBILIARIA_IPT", false, {}},  // 28
    {"IP_CAD_SOCIOS", "COD_CNT_SOC", false, {}},  // 29
    {"IP_HIS_TRANSPROP", "COD_CNT_HTP", false, {}},  // 30
    {"IP_TRANSPROP", "COD_CNTN_ITP", false, {}},  // 31
    {"IP_TRANSPROP", "COD_CNTV_ITP", false, {}},  // 32
    {"JU_LEILOES_ITN", "COD_CNT_JLI", false, {}},  // 33
    {"JU_PENHORA", "COD_CNT_JPN", false, {}},  // 34
    {"JU_PGOJUSTICA", "COD_CNT_JPJ", false, {}},  // 35
    {"LI_BASECALC", "COD_CNT_BSC", false, {}},  // 36
    {"LI_CADDECLARANTE", "COD_CNT_CDE", false, {}},  // 37
    {"LI_DECLARACAO", "COD_CNT_DPR", false, {}},  // 38
    {"LI_DECLARANTE", "COD_CNT_DEC", true , {}},  // 39
    {"LI_ESCRITORIO", "COD_CNT_ESC", true , {}},  // 40
    {"LI_GRAFICAS", "COD_CNT_GRA", true , {}},  // 41
    {"LI_INFOFISCAL", "COD_CNT_IFS", true , {}},  // 42
    {"LI_MOBIL", "COD_CNT_MBL", true , {}},  // 43
    {"LI_NOTAS", "COD_CNTP_NTS", true , {}},  // 44
    {"LI_NOTAS", "COD_CNTT_NTS", true , {}},  // 45
    {"LI_OBSDECLARACAO", "COD_CNT_OBD", true , {}},  // 46
    {"LI_SOCIOS", "COD_CNT_SOC", true , {}},  // 47
    {"LI_INFOFISCAL", "COD_CNT_IFS", true , {}},  // 48: the same statement as 42, run again
    {"LI_LOGOCONTRIBUINTE", "COD_CNT_LCO", true , {}},  // 49
    {"OU_DIVERSO", "COD_CNT_ODV", true , {}},  // 50
    {"OU_INFRACAO", "COD_CNT_OIF", true , {}},  // 51
    {"OU_ITBI", "COD_CNT_OIT", true , {}},  // 52
    {"OU_ITBI", "COD_COMPR_OIT", true , {}},  // 53
    {"OU_SOCIOS", "COD_CNT_OSO", true , {}},  // 54
    {"RR_CAD_RURAL", "COD_CNT_RRR", true , {}},  // 55
    {"RR_TRANSPROP", "COD_CNTN_RTP", true , {}},  // 56
    {"RR_TRANSPROP", "COD_CNTV_RTP", true , {}},  // 57
    {"SE_PPROTOCOLO", "INTERESSADO_PRT", true , {}},  // 58
    {"SE_PPROTOCOLO", "COD_PROTOCOLANTE_PRT", false, {}},  // 59
    {"FI_DVAT_CERTIDAO", "COD_CNT_FDC", true , {}},  // 60
    {"FI_DVAT_PARTES", "COD_CNT_FDP", true , {}},  // 61
    {"FI_DVAT_PROCESSO", "COD_CNT_FDT", true , {}},  // 62
    {"LI_LIVROISSQN", "COD_CNT_LFS", true , {}},  // 63
    {"LI_MOVBANCARIOCONTAS", "COD_CNT_MBC", true , {" WHERE COD_CNT_MBC = "}},  // 64
    {"LI_MOVBANCARIOREF", "COD_CNT_MBR", true , {}},  // 65
    {"OU_DIVERSO", "CODC_CNT_ODV", true , {}},  // 66
    {"GR_ANEXOS", "COD_CNT_ANG", true , {}},  // 67
    {"GR_CADATIV", "COD_CNT_CAC", true , {}},  // 68
    {"GR_CADCNAE", "COD_CNT_CNE", true , {}},  // 69
    {"GR_CONTRIBSOC", "COD_CNTS_CNS", true , {}},  // 70
    {"GR_CONTRIBSOC", "COD_CNT_CNS", true , {}},  // 71
    {"GR_BLOQCNT", "COD_CNT_BLQ", true , {}},  // 72
    {"GR_CAD_EMPRESA", "CODCNTPREF_EMP", true , {" WHERE COD_EMP = 1 ", " AND CODCNTPREF_EMP = "}},  // 73
    {"GR_DOCUMENTOS", "COD_CNT_DOC", true , {}},  // 74
    {"GR_ENTREGADOR", "COD_CNT_ETR", true , {}},  // 75
    {"GR_OBRAS_PROP", "COD_CNT_OPP", true , {}},  // 76
    {"GR_RESPONSAVELOBRA", "COD_CNT_ROB", true , {}},  // 77
    {"GR_USUARIOQEVWEB", "COD_CNT_USW", true , {}},  // 78
    {"LI_MOVIMENTOECO", "COD_CNT_MEC", true , {}},  // 79
    {"LI_MOVIMENTOECO", "CADASTRO_MEC", true , {" WHERE COD_EMP_MEC = 1 AND COD_MOD_MEC=5 ", " AND CADASTRO_MEC = "}},  // 80
    {"LI_ITENSNOTASMAISUSADOS", "COD_CNT_IMU", true , {}},  // 81
    {"LI_ITENSNOTASMAISUSADOS", "CADASTRO_IMU", true , {" WHERE COD_EMP_IMU = 1 AND CID_MOD_IMU=5 ", " AND CADASTRO_IMU = "}},  // 82
    {"LI_LIVROISS", "COD_CNT_LIS", true , {}},  // 83
    {"LI_LIVROISS", "CADASTRO_LIS", true , {" WHERE COD_EMP_LIS = 1 AND COD_MOD_LIS=5 ", " AND CADASTRO_LIS = "}},  // 84
    {"LI_GUIASISS", "COD_CNT_GIS", true , {}},  // 85
    {"LI_GUIASISS", "CADASTRO_GIS", true , {" WHERE COD_EMP_GIS = 1 AND COD_MOD_GIS=5 ", " AND CADASTRO_GIS = "}},  // 86
    {"LI_NOTAFISCAL", "COD_CNT_NFS", true , {}},  // 87
    {"LI_NOTAFISCAL", "CADASTRO_NFS", true , {" WHERE COD_EMP_NFS = 1 AND COD_MOD_NFS=5 ", " AND CADASTRO_NFS = "}},  // 88
    {"LI_CONFIGURACADASTRO", "COD_CNT_CCA", true , {}},  // 89
    {"LI_CONFIGURACADASTRO", "CADASTRO_CCA", true , {" WHERE COD_EMP_CCA = 1 AND COD_MOD_CCA=5 ", " AND CADASTRO_CCA = "}},  // 90
    {"LI_CADUSUARIO", "COD_CNT_RDE", false, {}},  // 91
    {"LI_CADUSUARIO", "CADASTRO_RDE", false, {" WHERE COD_EMP_RDE = 1 AND COD_MOD_RDE=5 ", " AND CADASTRO_RDE = "}},  // 92
    {"LI_CADOPCAOSISTEMA", "CADASTRO_COS", true , {" WHERE COD_EMP_COS = 1 AND COD_MOD_COS=5 ", " AND CADASTRO_COS = "}},  // 93
    {"LI_MENSAGEMESPECIFICA", "CADASTRO_MES", true , {" WHERE COD_EMP_MES = 1 AND COD_MOD_MES=5 ", " AND CADASTRO_MES = "}},  // 94
    {"LI_INFORMATIVOFISCAL", "COD_CNT_IFS", true , {}},  // 95
    {"LI_INFORMATIVOFISCAL", "CADASTRO_IFS", true , {" WHERE COD_EMP_IFS = 1 AND COD_MOD_IFS=5 ", " AND CADASTRO_IFS = "}},  // 96
    {"CM_TERRENOS", "COD_CNTR_TCM", false, {}},  // 97
    {"FI_COMPENSACAO", "COD_CNT_COM", false, {}},  // 98
}};
// clang-format on

QString suffixOf(const QString& column) { return column.mid(column.lastIndexOf(QLatin1Char('_')) + 1); }

}  // namespace

// Returns the table itself by reference, so callers see exactly the rows and order that
// taxpayerSeries writes.
const std::array<TaxpayerSeriesRow, kTaxpayerUpdateCount>& taxpayerSeriesRows() { return kRows; }

// Trace for the standard row AG_AGUA / COD_CNTC_CAG (leading blank) with new "10" and old "20": "
// UPDATE AG_AGUA SET COD_CNTC_CAG = " + sqlString("10") + " WHERE COD_EMP_CAG = 1  AND
// COD_CNTC_CAG = " + sqlString("20"). There are two blanks before AND: one ends the WHERE piece
// and one starts " AND ".
QString taxpayerUpdate(const TaxpayerSeriesRow& row, const QString& newCode, const QString& oldCode) {
    const QString column = QLatin1String(row.column);
    QString s;
    // Only presizes the buffer; a longer statement still builds whole.
    s.reserve(160);
    // Whether a row starts with a blank is fixed per row in the table; the blank does not change
    // what the statement does.
    if (row.leadingBlank) s += QLatin1Char(' ');
    s += QLatin1String("UPDATE ") + QLatin1String(row.table) + QLatin1String(" SET ") + column +
         QLatin1String(" = ") + sqlString(newCode);
    // A row is standard exactly when its first piece is null; all other pieces are then ignored.
    if (row.standard()) {
        // suffixOf keeps the text after the column's last underscore: COD_CNTC_CAG gives CAG, so
        // the company column is COD_EMP_CAG. A name with no underscore has lastIndexOf of -1, and
        // mid(0) then returns the whole name.
        s += QLatin1String(" WHERE COD_EMP_") + suffixOf(column) + QLatin1String(" = 1 ");
        s += QLatin1String(" AND ") + column + QLatin1String(" = ");
    } else {
        // Null entries are skipped, so a row may give one, two or three pieces. Row 64 gives only
        // " WHERE COD_CNT_MBC = ", so it has no company restriction at all. Row 22 adds a module
        // condition before comparing COD_CAD_DIV.
        for (const char* piece : row.pieces)
            if (piece) s += QLatin1String(piece);
    }
    // The old code closes every UPDATE, so each row's last piece must end in "<column> = " for the
    // comparison to be complete.
    s += sqlString(oldCode);
    return s;
}

// The DELETE removes only company 1's record with the old code. Trace for NoLeadingBlank and "20":
// "DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = " + sqlString("20").
QString taxpayerDelete(DeleteHead head, const QString& oldCode) {
    QString s = head == DeleteHead::LeadingBlank ? QStringLiteral(" ") : QString();
    s += QLatin1String("DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1  AND COD_CNT = ") +
         sqlString(oldCode);
    return s;
}

// The result always holds 99 texts: the 98 UPDATEs in table order, then the DELETE, so the old
// record is removed only after every listed reference to it has been repointed. Row 48 repeats row
// 42, so once row 42 has repointed those references, the repeat finds no rows still holding the
// old code unless the two codes are equal.
QStringList taxpayerSeries(const QString& newCode, const QString& oldCode, DeleteHead head) {
    QStringList out;
    // One slot for each UPDATE row plus one for the DELETE.
    out.reserve(kTaxpayerUpdateCount + 1);
    for (const TaxpayerSeriesRow& row : kRows) out.append(taxpayerUpdate(row, newCode, oldCode));
    out.append(taxpayerDelete(head, oldCode));
    return out;
}

// Each entry gives field, caption and width. The field order matches the select list that the
// taxpayer windows use for their detail lists.
QList<data::GridColumn> taxpayerColumns() {
    return {
        {QStringLiteral("COD_CNT"), QStringLiteral("Código"), 60},
        {QStringLiteral("CNPJ_CNT"), QStringLiteral("CNPJ"), 128},
        {QStringLiteral("NOME_CNT"), QStringLiteral("Nome"), 299},
        {QStringLiteral("TIPOLOG_CNT"), QStringLiteral("Tipo"), 61},
        {QStringLiteral("NOM_LOG_CNT"), QStringLiteral("Logradouro"), 301},
        {QStringLiteral("NUMERO_CNT"), QStringLiteral("Nro."), 52},
        {QStringLiteral("NOM_BAI_CNT"), QStringLiteral("Bairro"), 201},
        {QStringLiteral("CEP_CNT"), QStringLiteral("CEP"), 77},
        {QStringLiteral("NOM_CID_CNT"), QStringLiteral("Cidade"), 416},
    };
}

}  // namespace qev::merge
