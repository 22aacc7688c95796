#!/usr/bin/env bash
# Builds the demo database with scripts/demo-db against the test server and checks that it loads
# and shows every kind of repetition the tools clean up, with its text stored as WIN1252.
#
#   demo_data.sh SOURCE_DIR DEFAULT_FB_DIR DEFAULT_FB_PORT
set -euo pipefail

src=$1
export QEV_FB_DIR=${QEV_FB_DIR:-$2}
port=${QEV_FB_PORT:-$3}
admin_pw=${QEV_ADMIN_PASSWORD:-plumtower}

# demo-db reads the port from the server folder; make sure it is the one the tests use.
[ "$(cat "$QEV_FB_DIR/server.port" 2>/dev/null)" = "$port" ] ||
    { echo "FAIL: no server of $QEV_FB_DIR on port $port"; exit 1; }
"$src/scripts/demo-db" "$QEV_FB_DIR"
db=$QEV_FB_DIR/KLD_DADOS/QEVDADOS.FDB

failures=0
# name # query giving one value # expected value
checks=(
    "repeated taxpayer names#SELECT COUNT(*) FROM (SELECT NOME_CNT FROM GR_CONTRIBUINTES WHERE TRIM(NOME_CNT) <> '' GROUP BY NOME_CNT HAVING COUNT(*) >= 2)#7"
    "repeated taxpayer documents and names#SELECT COUNT(*) FROM (SELECT CNPJ_CNT, NOME_CNT FROM GR_CONTRIBUINTES WHERE TRIM(NOME_CNT) <> '' AND TRIM(CNPJ_CNT) <> '' GROUP BY CNPJ_CNT, NOME_CNT HAVING COUNT(*) >= 2)#6"
    "taxpayer names with an apostrophe#SELECT COUNT(*) FROM GR_CONTRIBUINTES WHERE NOME_CNT = 'MARIA D''AVILA'#2"
    "company-2 taxpayers#SELECT COUNT(*) FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 2#4"
    "repeated service-taker names#SELECT COUNT(*) FROM (SELECT NOME_RAZAOSOCIAL_TOM FROM GR_TOMADOR WHERE TRIM(NOME_RAZAOSOCIAL_TOM) <> '' GROUP BY NOME_RAZAOSOCIAL_TOM HAVING COUNT(*) >= 2)#5"
    "repeated service-taker documents#SELECT COUNT(*) FROM (SELECT CPF_CNPJ_TOM FROM GR_TOMADOR WHERE TRIM(CPF_CNPJ_TOM) <> '' GROUP BY CPF_CNPJ_TOM HAVING COUNT(*) >= 2)#5"
    "invoices of repeated service takers#SELECT COUNT(*) FROM LI_NOTAFISCAL WHERE COD_TOM_NFS IN ('2', '3', '5', '7', '9')#6"
    "repeated street types#SELECT COUNT(*) FROM (SELECT ABRE_TIP_CEP FROM CEP_TIPOLOGIA GROUP BY ABRE_TIP_CEP HAVING COUNT(*) >= 2)#2"
    "repeated streets#SELECT COUNT(*) FROM (SELECT NOME_LOG FROM GR_LOGRA GROUP BY NOME_LOG, COD_TPL_LOG, COD_TIT_LOG HAVING COUNT(*) >= 2)#5"
    "repeated districts#SELECT COUNT(*) FROM (SELECT NOME_BAI FROM GR_BAIRRO GROUP BY NOME_BAI HAVING COUNT(*) >= 2)#2"
    "district quality rows#SELECT COUNT(*) FROM AG_QUALIDADEBAIRRO#5"
    "free-text correspondence districts#SELECT COUNT(*) FROM (SELECT BAIRRO_IPT FROM IP_CAD_IPTU WHERE COD_EMP_IPT = 1 AND COD_BAIE_IPT IS NULL AND TRIM(BAIRRO_IPT) <> '' UNION SELECT BAIRRO_MBL FROM LI_MOBIL WHERE COD_EMP_MBL = 1 AND COD_BAIE_MBL IS NULL AND TRIM(BAIRRO_MBL) <> '' UNION SELECT BAIRROE_CAG FROM AG_AGUA WHERE COD_EMP_CAG = 1 AND COD_BAIE_CAG IS NULL UNION SELECT BAIRROE_OBR FROM GR_OBRAS WHERE COD_EMP_OBR = 1 AND COD_BAIE_OBR IS NULL UNION SELECT BAIRROE_RRR FROM RR_CAD_RURAL WHERE COD_EMP_RRR = 1 AND COD_BAIE_RRR IS NULL)#6"
    "generators#SELECT GEN_ID(GEN_GR_CONTRIBUINTES, 0) || '/' || GEN_ID(GEN_GR_TOMADOR, 0) || '/' || GEN_ID(GEN_LOGRA, 0) || '/' || GEN_ID(GEN_BAIRROS, 0) FROM RDB\$DATABASE#22/13/15/11"
    # The first key of each program's list, in the list's own order, with its company-1 records:
    # an ordinary key that a run merges.
    "first taxpayer name#SELECT FIRST 1 NOME_CNT || '/' || SUM(IIF(COD_EMP_CNT = 1, 1, 0)) FROM GR_CONTRIBUINTES WHERE TRIM(NOME_CNT) <> '' GROUP BY NOME_CNT HAVING COUNT(*) >= 2#ANA PAULA COSTA/2"
    "first taxpayer document and name#SELECT FIRST 1 CNPJ_CNT || ' ' || NOME_CNT || '/' || SUM(IIF(COD_EMP_CNT = 1, 1, 0)) FROM GR_CONTRIBUINTES WHERE TRIM(NOME_CNT) <> '' AND TRIM(CNPJ_CNT) <> '' GROUP BY CNPJ_CNT, NOME_CNT HAVING COUNT(*) >= 2#01234567890 ANA PAULA COSTA/2"
    "first service-taker name#SELECT FIRST 1 NOME_RAZAOSOCIAL_TOM || '/' || SUM(IIF(COD_EMP_TOM = 1, 1, 0)) FROM GR_TOMADOR WHERE TRIM(NOME_RAZAOSOCIAL_TOM) <> '' GROUP BY NOME_RAZAOSOCIAL_TOM HAVING COUNT(*) >= 2#CONSTRUTORA ALFA LTDA/2"
    "first service-taker document#SELECT FIRST 1 CPF_CNPJ_TOM || '/' || SUM(IIF(COD_EMP_TOM = 1, 1, 0)) FROM GR_TOMADOR WHERE TRIM(CPF_CNPJ_TOM) <> '' GROUP BY CPF_CNPJ_TOM HAVING COUNT(*) >= 2#12.345.678/0001-95/2"
    "first street type#SELECT FIRST 1 ABRE_TIP_CEP || '/' || COUNT(*) FROM CEP_TIPOLOGIA GROUP BY ABRE_TIP_CEP HAVING COUNT(*) >= 2#AV./2"
    "first street#SELECT FIRST 1 NOME_LOG || '/' || COUNT(*) FROM GR_LOGRA WHERE COD_EMP_LOG = 1 GROUP BY NOME_LOG, COD_TPL_LOG, COD_TIT_LOG HAVING COUNT(*) >= 2#BRASIL/2"
    "first district#SELECT FIRST 1 NOME_BAI || '/' || COUNT(*) FROM GR_BAIRRO WHERE COD_EMP_BAI = 1 GROUP BY NOME_BAI, COD_CID_BAI HAVING COUNT(*) >= 2#CENTRO/2"
    "company name#SELECT NOME_EMP FROM GR_CAD_EMPRESA WHERE COD_EMP = 1#PREFEITURA MUNICIPAL DE SÃO JOÃO"
    "one byte per accented letter#SELECT OCTET_LENGTH(CIDADE_EMP) || '/' || OCTET_LENGTH(NUMERO_CNT) FROM GR_CAD_EMPRESA, GR_CONTRIBUINTES WHERE COD_EMP = 1 AND COD_EMP_CNT = 1 AND COD_CNT = '1'#8/5"
)
for check in "${checks[@]}"; do
    IFS='#' read -r name query expected <<<"$check"
    got=$(printf "SET HEADING OFF;\n%s;\n" "$query" |
          ISC_USER=SYSDBA ISC_PASSWORD=$admin_pw isql-fb -q -b -ch UTF8 "localhost/$port:$db" 2>&1 |
          sed 's/[[:space:]]*$//; s/^[[:space:]]*//' | grep -v '^$' || true)
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $name: got '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "demo database checks passed (${#checks[@]})"
