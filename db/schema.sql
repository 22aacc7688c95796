/*
 * Product database schema: the tables, columns and generators that the maintenance tools read and write.
 * Applied by scripts/make-template to a fresh dialect-3 database whose default character set is WIN1252.
 *
 * Conventions
 *   - Every column carries its table's three-letter suffix; COD_EMP_xxx is the company (INTEGER).
 *   - Taxpayer codes (COD_CNT and every column that refers to a taxpayer, CADASTRO_xxx included),
 *     service-taker codes and document numbers are text: the tools cast codes to INTEGER and order
 *     documents as text. Street, district, street-type, title, city and module codes are INTEGER;
 *     the taxpayer's own city code COD_CID_CNT is text.
 *   - Primary keys only on the registers; no foreign keys, so that merges may repoint and delete freely.
 *     Registers whose codes may repeat across companies are keyed by (company, code).
 */

/* ---------------------------------------------------------------- company */

CREATE TABLE GR_CAD_EMPRESA (
    COD_EMP                INTEGER NOT NULL,
    NOME_EMP               VARCHAR(150),
    CIDADE_EMP             VARCHAR(60),
    UF_EMP                 VARCHAR(2),
    CEP_EMP                VARCHAR(10),
    CODCNTPREF_EMP         VARCHAR(15),
    CONSTRAINT PK_GR_CAD_EMPRESA PRIMARY KEY (COD_EMP)
);

/* ---------------------------------------------------------------- taxpayers and service takers */

CREATE TABLE GR_CONTRIBUINTES (
    COD_EMP_CNT            INTEGER NOT NULL,
    COD_CNT                VARCHAR(15) NOT NULL,
    CNPJ_CNT               VARCHAR(20),
    NOME_CNT               VARCHAR(150),
    TIPOLOG_CNT            VARCHAR(20),
    NOM_LOG_CNT            VARCHAR(100),
    NUMERO_CNT             VARCHAR(10),
    NOM_BAI_CNT            VARCHAR(70),
    CEP_CNT                VARCHAR(10),
    NOM_CID_CNT            VARCHAR(60),
    COD_TIP_CNT            INTEGER,
    COD_TIT_CNT            INTEGER,
    COD_LOG_CNT            INTEGER,
    COD_BAI_CNT            INTEGER,
    COD_CID_CNT            VARCHAR(10),
    LOGIN_INC_CNT          VARCHAR(20),
    DTA_INC_CNT            TIMESTAMP,
    LOGIN_ALT_CNT          VARCHAR(20),
    DTA_ALT_CNT            TIMESTAMP,
    CONSTRAINT PK_GR_CONTRIBUINTES PRIMARY KEY (COD_EMP_CNT, COD_CNT)
);

CREATE TABLE GR_TOMADOR (
    COD_EMP_TOM            INTEGER NOT NULL,
    COD_TOM                VARCHAR(15) NOT NULL,
    CPF_CNPJ_TOM           VARCHAR(20),
    NOME_RAZAOSOCIAL_TOM   VARCHAR(150),
    LOGRADOURO_TOM         VARCHAR(100),
    NUMERO_TOM             VARCHAR(10),
    BAIRRO_TOM             VARCHAR(70),
    CEP_TOM                VARCHAR(10),
    MUNICIPIO_TOM          VARCHAR(60),
    LOGIN_INC_TOM          VARCHAR(20),
    DTA_INC_TOM            TIMESTAMP,
    LOGIN_ALT_TOM          VARCHAR(20),
    DTA_ALT_TOM            TIMESTAMP,
    CONSTRAINT PK_GR_TOMADOR PRIMARY KEY (COD_EMP_TOM, COD_TOM)
);

/* Service invoices: the service taker (COD_TOM_NFS) and the issuing taxpayer. */
CREATE TABLE LI_NOTAFISCAL (
    COD_EMP_NFS            INTEGER,
    COD_MOD_NFS            INTEGER,
    NUMERO_NFS             INTEGER,
    COD_CNT_NFS            VARCHAR(15),
    CADASTRO_NFS           VARCHAR(15),
    COD_TOM_NFS            VARCHAR(15),
    VALOR_NFS              NUMERIC(15, 2)
);

/* ---------------------------------------------------------------- postal and address registers */

CREATE TABLE CEP_TIPOLOGIA (
    COD_TIP_CEP            INTEGER NOT NULL,
    ABRE_TIP_CEP           VARCHAR(20),
    DESCRI_TIP_CEP         VARCHAR(60),
    CONSTRAINT PK_CEP_TIPOLOGIA PRIMARY KEY (COD_TIP_CEP)
);

CREATE TABLE CEP_TITULACAO (
    COD_TIT                INTEGER NOT NULL,
    ABRE_TIT               VARCHAR(20),
    DESCRI_TIT             VARCHAR(60),
    CONSTRAINT PK_CEP_TITULACAO PRIMARY KEY (COD_TIT)
);

CREATE TABLE GR_CIDADE (
    COD_CID                INTEGER NOT NULL,
    NOME_CID               VARCHAR(60),
    UF_CID                 VARCHAR(2),
    CONSTRAINT PK_GR_CIDADE PRIMARY KEY (COD_CID)
);

CREATE TABLE GR_LOGRA (
    COD_EMP_LOG            INTEGER NOT NULL,
    COD_LOG                INTEGER NOT NULL,
    NOME_LOG               VARCHAR(60),
    COD_TPL_LOG            INTEGER,
    COD_TIT_LOG            INTEGER,
    CONSTRAINT PK_GR_LOGRA PRIMARY KEY (COD_EMP_LOG, COD_LOG)
);

CREATE TABLE GR_BAIRRO (
    COD_EMP_BAI            INTEGER NOT NULL,
    COD_BAI                INTEGER NOT NULL,
    NOME_BAI               VARCHAR(70),
    COD_CID_BAI            INTEGER,
    LOCAL_BAI              VARCHAR(60),
    DETALHEZONA_BAI        VARCHAR(60),
    CONSTRAINT PK_GR_BAIRRO PRIMARY KEY (COD_EMP_BAI, COD_BAI)
);

/* One row per distinct address used by the registers; rebuilt by the street tool. */
CREATE TABLE GR_REL_ENDERECOS (
    COD_EMP_GRE            INTEGER NOT NULL,
    COD_GRE                INTEGER NOT NULL,
    SEQ_GRE                INTEGER,
    DESCRI_GRE             VARCHAR(100),
    CEP_GRE                VARCHAR(10),
    COD_TIP_GRE            INTEGER,
    COD_TIT_GRE            INTEGER,
    COD_LOG_GRE            INTEGER,
    COD_BAI_GRE            INTEGER,
    COD_CID_GRE            INTEGER,
    LOGIN_INC_GRE          VARCHAR(20),
    DTA_INC_GRE            TIMESTAMP,
    CONSTRAINT PK_GR_REL_ENDERECOS PRIMARY KEY (COD_EMP_GRE, COD_GRE)
);

CREATE TABLE GR_HIS_ALTERACOES_LOG (
    COD_EMP_GHL            INTEGER,
    COD_LOG_GHL            INTEGER,
    DTA_GHL                TIMESTAMP,
    DESCRI_GHL             VARCHAR(200)
);

CREATE TABLE GR_HIS_ALTERACOES_BAI (
    COD_EMP_GHB            INTEGER,
    COD_BAI_GHB            INTEGER,
    DTA_GHB                TIMESTAMP,
    DESCRI_GHB             VARCHAR(200)
);

/* District quality ratings of the water module (quality code COD_AQS_AQB per district). */
CREATE TABLE AG_QUALIDADEBAIRRO (
    COD_EMP_AQB            INTEGER,
    COD_BAI_AQB            INTEGER,
    COD_AQS_AQB            INTEGER
);

/* ---------------------------------------------------------------- registers that hold addresses */

/* Property tax register: property address and correspondence address (the E columns). */
CREATE TABLE IP_CAD_IPTU (
    COD_EMP_IPT            INTEGER,
    COD_IPT                INTEGER,
    COD_CNT_IPT            VARCHAR(15),
    COD_CNTC_IPT           VARCHAR(15),
    COD_IMOBILIARIA_IPT    VARCHAR(15),
    CEP_IPT                VARCHAR(10),
    COD_TIP_IPT            INTEGER,
    COD_TIT_IPT            INTEGER,
    COD_LOG_IPT            INTEGER,
    COD_BAI_IPT            INTEGER,
    COD_TIPE_IPT           INTEGER,
    COD_TITE_IPT           INTEGER,
    COD_LOGE_IPT           INTEGER,
    COD_BAIE_IPT           INTEGER,
    BAIRRO_IPT             VARCHAR(100),
    COD_CIDE_IPT           INTEGER,
    UFE_IPT                VARCHAR(2),
    LOGIN_ALT_IPT          VARCHAR(20),
    DTA_ALT_IPT            TIMESTAMP
);

/* Business register. */
CREATE TABLE LI_MOBIL (
    COD_EMP_MBL            INTEGER,
    COD_MBL                INTEGER,
    COD_CNT_MBL            VARCHAR(15),
    CEPI_MBL               VARCHAR(10),
    COD_TIP_MBL            INTEGER,
    COD_TIT_MBL            INTEGER,
    COD_LOG_MBL            INTEGER,
    COD_BAI_MBL            INTEGER,
    COD_TIPE_MBL           INTEGER,
    COD_TITE_MBL           INTEGER,
    COD_LOGE_MBL           INTEGER,
    COD_BAIE_MBL           INTEGER,
    BAIRRO_MBL             VARCHAR(100),
    COD_CID_MBL            INTEGER,
    LOGIN_ALT_MBL          VARCHAR(20),
    DTA_ALT_MBL            TIMESTAMP
);

/* Water connections. */
CREATE TABLE AG_AGUA (
    COD_EMP_CAG            INTEGER,
    COD_CAG                INTEGER,
    COD_CNT_CAG            VARCHAR(15),
    COD_CNTC_CAG           VARCHAR(15),
    CEP_CAG                VARCHAR(10),
    COD_TIPLOG_CAG         INTEGER,
    COD_TITLOG_CAG         INTEGER,
    COD_LOG_CAG            INTEGER,
    COD_BAI_CAG            INTEGER,
    COD_TIPLOGE_CAG        INTEGER,
    COD_TITLOGE_CAG        INTEGER,
    COD_LOGE_CAG           INTEGER,
    COD_BAIE_CAG           INTEGER,
    BAIRROE_CAG            VARCHAR(100),
    COD_CIDE_CAG           INTEGER,
    UFE_CAG                VARCHAR(2),
    LOGIN_ALT_CAG          VARCHAR(20),
    DTA_ALT_CAG            TIMESTAMP
);

/* Rural properties: only a correspondence address is kept by street code. */
CREATE TABLE RR_CAD_RURAL (
    COD_EMP_RRR            INTEGER,
    COD_RRR                INTEGER,
    COD_CNT_RRR            VARCHAR(15),
    COD_LOG_RRR            INTEGER,
    CEPE_RRR               VARCHAR(10),
    COD_TIPE_RRR           INTEGER,
    COD_TITE_RRR           INTEGER,
    COD_LOGE_RRR           INTEGER,
    COD_BAIE_RRR           INTEGER,
    BAIRROE_RRR            VARCHAR(100),
    COD_CIDE_RRR           INTEGER,
    UFE_RRR                VARCHAR(2),
    LOGIN_ALT_RRR          VARCHAR(20),
    DTA_ALT_RRR            TIMESTAMP
);

/* Building works. */
CREATE TABLE GR_OBRAS (
    COD_EMP_OBR            INTEGER,
    COD_OBR                INTEGER,
    CEP_OBR                VARCHAR(10),
    COD_TIPLOG_OBR         INTEGER,
    COD_TITLOG_OBR         INTEGER,
    COD_LOG_OBR            INTEGER,
    COD_BAI_OBR            INTEGER,
    COD_TIPLOGE_OBR        INTEGER,
    COD_TITLOGE_OBR        INTEGER,
    COD_LOGE_OBR           INTEGER,
    COD_BAIE_OBR           INTEGER,
    BAIRROE_OBR            VARCHAR(100),
    COD_CIDE_OBR           INTEGER,
    UFE_OBR                VARCHAR(2),
    LOGIN_ALT_OBR          VARCHAR(20),
    DTA_ALT_OBR            TIMESTAMP
);

CREATE TABLE AG_CADSS (
    COD_EMP_CSS            INTEGER,
    COD_CNT_CSS            VARCHAR(15),
    COD_TIPLOG_CSS         INTEGER,
    COD_TITLOG_CSS         INTEGER,
    COD_LOG_CSS            INTEGER,
    COD_BAI_CSS            INTEGER
);

CREATE TABLE AG_LEITURAS (
    COD_EMP_ALT            INTEGER,
    COD_LOG_ALT            INTEGER,
    COD_BAI_ALT            INTEGER
);

CREATE TABLE AG_LEITURAS_INFO (
    COD_EMP_ALI            INTEGER,
    COD_LOG_ALI            INTEGER,
    COD_BAI_ALI            INTEGER
);

CREATE TABLE ES_ALUNO (
    COD_EMP_ALU            INTEGER,
    COD_TIPE_ALU           INTEGER,
    COD_LOGE_ALU           INTEGER,
    COD_BAIE_ALU           INTEGER
);

/* Debts: taxpayer columns, the register code of module COD_MOD_DIV, and the debtor's addresses. */
CREATE TABLE FI_DIVIDA (
    COD_EMP_DIV            INTEGER,
    COD_DIV                INTEGER,
    COD_MOD_DIV            INTEGER,
    COD_CNT_DIV            VARCHAR(15),
    CODC_CNT_DIV           VARCHAR(15),
    COD_CAD_DIV            VARCHAR(15),
    COD_LOG_DIV            INTEGER,
    COD_BAI_DIV            INTEGER,
    COD_LOGE_DIV           INTEGER,
    COD_BAIE_DIV           INTEGER
);

CREATE TABLE FI_LANCAMENTO (
    COD_EMP_LAN            INTEGER,
    COD_LOGE_LAN           INTEGER,
    COD_BAIE_LAN           INTEGER
);

CREATE TABLE IP_SERVURBANOS (
    COD_EMP_ISU            INTEGER,
    COD_LOG_ISU            INTEGER,
    COD_BAI_ISU            INTEGER
);

CREATE TABLE GR_CARTORIOS (
    COD_EMP_CAR            INTEGER,
    COD_TIPLOG_CAR         INTEGER,
    COD_TITLOG_CAR         INTEGER,
    COD_LOG_CAR            INTEGER,
    COD_BAI_CAR            INTEGER
);

CREATE TABLE IP_SECAO (
    COD_EMP_SCO            INTEGER,
    COD_TIP_SCO            INTEGER,
    COD_TIT_SCO            INTEGER,
    COD_LOG_SCO            INTEGER,
    COD_BAI_SCO            INTEGER
);

CREATE TABLE OU_DIVERSO (
    COD_EMP_ODV            INTEGER,
    COD_CNT_ODV            VARCHAR(15),
    CODC_CNT_ODV           VARCHAR(15),
    COD_TIP_ODV            INTEGER,
    COD_TIT_ODV            INTEGER,
    COD_LOG_ODV            INTEGER,
    COD_BAI_ODV            INTEGER
);

CREATE TABLE OU_ITBI (
    COD_EMP_OIT            INTEGER,
    COD_CNT_OIT            VARCHAR(15),
    COD_COMPR_OIT          VARCHAR(15),
    COD_TIP_OIT            INTEGER,
    COD_TIT_OIT            INTEGER,
    COD_LOG_OIT            INTEGER,
    COD_BAI_OIT            INTEGER
);

/* Invoices and declarations: provider (P) and taker (T) taxpayers. */
CREATE TABLE LI_NOTAS (
    COD_EMP_NTS            INTEGER,
    NUMERO_NTS             INTEGER,
    COD_CNTP_NTS           VARCHAR(15),
    COD_CNTT_NTS           VARCHAR(15)
);

/* ---------------------------------------------------------------- other tables that refer to taxpayers */

CREATE TABLE AG_AGENDAPGTO (
    COD_EMP_APG            INTEGER,
    COD_CNT_APG            VARCHAR(15)
);
CREATE TABLE AG_AGRUPAFAT (
    COD_EMP_AGF            INTEGER,
    COD_CNT_AGF            VARCHAR(15)
);
CREATE TABLE AG_PRESTADORES (
    COD_EMP_APR            INTEGER,
    COD_CNT_APR            VARCHAR(15)
);
CREATE TABLE AG_TRANSPROP (
    COD_EMP_ATR            INTEGER,
    COD_CNTN_ATR           VARCHAR(15),
    COD_CNTV_ATR           VARCHAR(15)
);
CREATE TABLE AT_0800 (
    COD_EMP_ATD            INTEGER,
    COD_CNT_ATD            VARCHAR(15)
);
CREATE TABLE CM_CEMITERIOS (
    COD_EMP_CMI            INTEGER,
    COD_CNT_CMI            VARCHAR(15)
);
CREATE TABLE CM_FUNERARIAS (
    COD_EMP_FUN            INTEGER,
    COD_CNT_FUN            VARCHAR(15)
);
CREATE TABLE CM_OBIPAR (
    COD_EMP_OPR            INTEGER,
    COD_CNT_OPR            VARCHAR(15)
);
CREATE TABLE CM_SEPULTA (
    COD_EMP_SEP            INTEGER,
    COD_FUNERARIA_SEP      VARCHAR(15),
    COD_VELORIO_SEP        VARCHAR(15)
);
CREATE TABLE CM_TERRENOS (
    COD_EMP_TCM            INTEGER,
    COD_CNT_TCM            VARCHAR(15),
    COD_CNTR_TCM           VARCHAR(15)
);
CREATE TABLE CM_TRANSPROP (
    COD_EMP_CTP            INTEGER,
    COD_CNTN_CTP           VARCHAR(15),
    COD_CNTV_CTP           VARCHAR(15)
);
CREATE TABLE CM_VELORIOS (
    COD_EMP_CVL            INTEGER,
    COD_CNT_CVL            VARCHAR(15)
);
CREATE TABLE CX_CHEQUES (
    COD_EMP_CXC            INTEGER,
    COD_CNTBLOQ_CXC        VARCHAR(15)
);
CREATE TABLE FI_COMPENSACAO (
    COD_EMP_COM            INTEGER,
    COD_CNT_COM            VARCHAR(15)
);
CREATE TABLE FI_DVAT_CERTIDAO (
    COD_EMP_FDC            INTEGER,
    COD_CNT_FDC            VARCHAR(15)
);
CREATE TABLE FI_DVAT_PARTES (
    COD_EMP_FDP            INTEGER,
    COD_CNT_FDP            VARCHAR(15)
);
CREATE TABLE FI_DVAT_PROCESSO (
    COD_EMP_FDT            INTEGER,
    COD_CNT_FDT            VARCHAR(15)
);
CREATE TABLE GR_ALVARAS (
    COD_EMP_ALV            INTEGER,
    COD_CNT_ALV            VARCHAR(15)
);
CREATE TABLE GR_ANEXOS (
    COD_EMP_ANG            INTEGER,
    COD_CNT_ANG            VARCHAR(15)
);
CREATE TABLE GR_BLOQCNT (
    COD_EMP_BLQ            INTEGER,
    COD_CNT_BLQ            VARCHAR(15)
);
CREATE TABLE GR_CADATIV (
    COD_EMP_CAC            INTEGER,
    COD_CNT_CAC            VARCHAR(15)
);
CREATE TABLE GR_CADCNAE (
    COD_EMP_CNE            INTEGER,
    COD_CNT_CNE            VARCHAR(15)
);
CREATE TABLE GR_CONTRIBSOC (
    COD_EMP_CNS            INTEGER,
    COD_CNTS_CNS           VARCHAR(15),
    COD_CNT_CNS            VARCHAR(15)
);
CREATE TABLE GR_DOCUMENTOS (
    COD_EMP_DOC            INTEGER,
    COD_CNT_DOC            VARCHAR(15)
);
CREATE TABLE GR_ENTREGADOR (
    COD_EMP_ETR            INTEGER,
    COD_CNT_ETR            VARCHAR(15)
);
CREATE TABLE GR_HIS_ALTERACOES_CNT (
    COD_EMP_GHA            INTEGER,
    COD_CNT_GHA            VARCHAR(15)
);
CREATE TABLE GR_OBRAS_PROP (
    COD_EMP_OPP            INTEGER,
    COD_CNT_OPP            VARCHAR(15)
);
CREATE TABLE GR_RESPONSAVELOBRA (
    COD_EMP_ROB            INTEGER,
    COD_CNT_ROB            VARCHAR(15)
);
CREATE TABLE GR_USUARIOQEVWEB (
    COD_EMP_USW            INTEGER,
    COD_CNT_USW            VARCHAR(15)
);
CREATE TABLE IP_CAD_IMOBILIARIAS (
    COD_EMP_IMB            INTEGER,
    COD_CNT_IMB            VARCHAR(15)
);
CREATE TABLE IP_CAD_SOCIOS (
    COD_EMP_SOC            INTEGER,
    COD_CNT_SOC            VARCHAR(15)
);
CREATE TABLE IP_HIS_TRANSPROP (
    COD_EMP_HTP            INTEGER,
    COD_CNT_HTP            VARCHAR(15)
);
CREATE TABLE IP_TRANSPROP (
    COD_EMP_ITP            INTEGER,
    COD_CNTN_ITP           VARCHAR(15),
    COD_CNTV_ITP           VARCHAR(15)
);
CREATE TABLE JU_LEILOES_ITN (
    COD_EMP_JLI            INTEGER,
    COD_CNT_JLI            VARCHAR(15)
);
CREATE TABLE JU_PENHORA (
    COD_EMP_JPN            INTEGER,
    COD_CNT_JPN            VARCHAR(15)
);
CREATE TABLE JU_PGOJUSTICA (
    COD_EMP_JPJ            INTEGER,
    COD_CNT_JPJ            VARCHAR(15)
);
CREATE TABLE LI_BASECALC (
    COD_EMP_BSC            INTEGER,
    COD_CNT_BSC            VARCHAR(15)
);
CREATE TABLE LI_CADDECLARANTE (
    COD_EMP_CDE            INTEGER,
    COD_CNT_CDE            VARCHAR(15)
);
CREATE TABLE LI_CADOPCAOSISTEMA (
    COD_EMP_COS            INTEGER,
    COD_MOD_COS            INTEGER,
    CADASTRO_COS           VARCHAR(15)
);
CREATE TABLE LI_CADUSUARIO (
    COD_EMP_RDE            INTEGER,
    COD_MOD_RDE            INTEGER,
    COD_CNT_RDE            VARCHAR(15),
    CADASTRO_RDE           VARCHAR(15)
);
CREATE TABLE LI_CONFIGURACADASTRO (
    COD_EMP_CCA            INTEGER,
    COD_MOD_CCA            INTEGER,
    COD_CNT_CCA            VARCHAR(15),
    CADASTRO_CCA           VARCHAR(15)
);
CREATE TABLE LI_DECLARACAO (
    COD_EMP_DPR            INTEGER,
    COD_CNT_DPR            VARCHAR(15)
);
CREATE TABLE LI_DECLARANTE (
    COD_EMP_DEC            INTEGER,
    COD_CNT_DEC            VARCHAR(15)
);
CREATE TABLE LI_ESCRITORIO (
    COD_EMP_ESC            INTEGER,
    COD_CNT_ESC            VARCHAR(15)
);
CREATE TABLE LI_GRAFICAS (
    COD_EMP_GRA            INTEGER,
    COD_CNT_GRA            VARCHAR(15)
);
CREATE TABLE LI_GUIASISS (
    COD_EMP_GIS            INTEGER,
    COD_MOD_GIS            INTEGER,
    COD_CNT_GIS            VARCHAR(15),
    CADASTRO_GIS           VARCHAR(15)
);
CREATE TABLE LI_INFOFISCAL (
    COD_EMP_IFS            INTEGER,
    COD_CNT_IFS            VARCHAR(15)
);
CREATE TABLE LI_INFORMATIVOFISCAL (
    COD_EMP_IFS            INTEGER,
    COD_MOD_IFS            INTEGER,
    COD_CNT_IFS            VARCHAR(15),
    CADASTRO_IFS           VARCHAR(15)
);
CREATE TABLE LI_ITENSNOTASMAISUSADOS (
    COD_EMP_IMU            INTEGER,
    CID_MOD_IMU            INTEGER,
    COD_CNT_IMU            VARCHAR(15),
    CADASTRO_IMU           VARCHAR(15)
);
CREATE TABLE LI_LIVROISS (
    COD_EMP_LIS            INTEGER,
    COD_MOD_LIS            INTEGER,
    COD_CNT_LIS            VARCHAR(15),
    CADASTRO_LIS           VARCHAR(15)
);
CREATE TABLE LI_LIVROISSQN (
    COD_EMP_LFS            INTEGER,
    COD_CNT_LFS            VARCHAR(15)
);
CREATE TABLE LI_LOGOCONTRIBUINTE (
    COD_EMP_LCO            INTEGER,
    COD_CNT_LCO            VARCHAR(15)
);
CREATE TABLE LI_MENSAGEMESPECIFICA (
    COD_EMP_MES            INTEGER,
    COD_MOD_MES            INTEGER,
    CADASTRO_MES           VARCHAR(15)
);
CREATE TABLE LI_MOVBANCARIOCONTAS (
    COD_CNT_MBC            VARCHAR(15)
);
CREATE TABLE LI_MOVBANCARIOREF (
    COD_EMP_MBR            INTEGER,
    COD_CNT_MBR            VARCHAR(15)
);
CREATE TABLE LI_MOVIMENTOECO (
    COD_EMP_MEC            INTEGER,
    COD_MOD_MEC            INTEGER,
    COD_CNT_MEC            VARCHAR(15),
    CADASTRO_MEC           VARCHAR(15)
);
CREATE TABLE LI_OBSDECLARACAO (
    COD_EMP_OBD            INTEGER,
    COD_CNT_OBD            VARCHAR(15)
);
CREATE TABLE LI_SOCIOS (
    COD_EMP_SOC            INTEGER,
    COD_CNT_SOC            VARCHAR(15)
);
CREATE TABLE OU_INFRACAO (
    COD_EMP_OIF            INTEGER,
    COD_CNT_OIF            VARCHAR(15)
);
CREATE TABLE OU_SOCIOS (
    COD_EMP_OSO            INTEGER,
    COD_CNT_OSO            VARCHAR(15)
);
CREATE TABLE RR_TRANSPROP (
    COD_EMP_RTP            INTEGER,
    COD_CNTN_RTP           VARCHAR(15),
    COD_CNTV_RTP           VARCHAR(15)
);
CREATE TABLE SE_PPROTOCOLO (
    COD_EMP_PRT            INTEGER,
    INTERESSADO_PRT        VARCHAR(15),
    COD_PROTOCOLANTE_PRT   VARCHAR(15)
);

/* ---------------------------------------------------------------- generators */

CREATE GENERATOR GEN_GR_CONTRIBUINTES;
CREATE GENERATOR GEN_GR_TOMADOR;
CREATE GENERATOR GEN_LOGRA;
CREATE GENERATOR GEN_BAIRROS;

COMMIT;
