#!/usr/bin/env bash
# Checks a copy of the template database against the list of every column and generator the
# programs use, its character set and dialect, and what the product login may do.
#
#   schema_coverage.sh COLUMNS_FILE DEFAULT_FB_DIR DEFAULT_FB_PORT
#
# QEV_FB_DIR, QEV_FB_PORT, QEV_ADMIN_PASSWORD, QEV_PRODUCT_USER and QEV_PRODUCT_PASSWORD override
# the defaults, as for every other test.
set -euo pipefail

columns_file=$1
fb_dir=${QEV_FB_DIR:-$2}
port=${QEV_FB_PORT:-$3}
admin_pw=${QEV_ADMIN_PASSWORD:-plumtower}
product_user=${QEV_PRODUCT_USER:-ZKQQEV}
product_pw=${QEV_PRODUCT_PASSWORD:-brivon}

template=$fb_dir/template.fdb
[ -f "$template" ] || { echo "FAIL: no template database at $template (has scripts/test built it?)"; exit 1; }

work=$fb_dir/work/schema-coverage-$$
rm -rf "$work"
install -d -o firebird -g firebird -m 0777 "$work"
db=$work/QEVDADOS.FDB
install -o firebird -g firebird -m 0660 "$template" "$db"
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs SQL from stdin as the given login; credentials travel in the environment, not on argv.
sql_as() {
    local user=$1 pw=$2
    ISC_USER=$user ISC_PASSWORD=$pw isql-fb -q -b -ch WIN1252 "localhost/$port:$db"
}

# ---- columns and generators ----
present=$(sql_as SYSDBA "$admin_pw" <<'EOF'
SET HEADING OFF;
SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME)
  FROM RDB$RELATION_FIELDS RF
  JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME
 WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0;
SELECT 'GENERATOR ' || TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;
EOF
)
present=$(printf "%s\n" "$present" | sed 's/[[:space:]]*$//' | grep -v '^$' | sort -u)
wanted=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' "$columns_file" | grep -v '^$' | sort -u)
[ -n "$wanted" ] || fail "no names read from $columns_file"
missing=$(comm -23 <(printf "%s\n" "$wanted") <(printf "%s\n" "$present"))
if [ -n "$missing" ]; then
    fail "the template lacks $(printf "%s\n" "$missing" | wc -l) name(s):"
    printf "%s\n" "$missing" | sed 's/^/  /'
fi
echo "checked $(printf "%s\n" "$wanted" | wc -l) names against the template"

# ---- character set and dialect ----
props=$(sql_as SYSDBA "$admin_pw" <<'EOF'
SET HEADING OFF;
SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE;
SELECT MON$SQL_DIALECT FROM MON$DATABASE;
EOF
)
read -r -d '' charset dialect <<<"$props" || true
[ "$charset" = WIN1252 ] || fail "default character set is '$charset', expected WIN1252"
[ "$dialect" = 3 ] || fail "SQL dialect is '$dialect', expected 3"

# ---- the product login ----
sql_as SYSDBA "$admin_pw" >/dev/null <<'EOF'
INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, NOME_CNT, CNPJ_CNT) VALUES (1, '7', 'TESTE', '123');
INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, NOME_CNT, CNPJ_CNT) VALUES (1, '8', 'TESTE', '123');
COMMIT;
EOF
if ! out=$(sql_as "$product_user" "$product_pw" 2>&1 <<'EOF'
SET HEADING OFF;
SELECT COUNT(*) FROM GR_CONTRIBUINTES WHERE NOME_CNT = 'TESTE';
UPDATE GR_CONTRIBUINTES SET NOME_CNT = 'TESTE 2' WHERE COD_EMP_CNT = 1 AND COD_CNT = '8';
DELETE FROM GR_CONTRIBUINTES WHERE COD_EMP_CNT = 1 AND COD_CNT = '7';
SET GENERATOR GEN_GR_CONTRIBUINTES TO 8;
CREATE GENERATOR GEN_GR_REL_ENDERECOS;
COMMIT;
SET GENERATOR GEN_GR_REL_ENDERECOS TO 3;
COMMIT;
EOF
); then
    fail "the product login $product_user could not run its statements:"
    echo "$out" | sed 's/^/  /'
fi
after=$(sql_as SYSDBA "$admin_pw" 2>&1 <<'EOF'
SET HEADING OFF;
SELECT CAST(LIST(TRIM(COD_CNT) || '=' || TRIM(NOME_CNT), ',') AS VARCHAR(200)) FROM GR_CONTRIBUINTES;
SELECT GEN_ID(GEN_GR_CONTRIBUINTES, 0) || '/' || GEN_ID(GEN_GR_REL_ENDERECOS, 0) FROM RDB$DATABASE;
EOF
) || true
after=$(printf "%s\n" "$after" | sed 's/[[:space:]]*$//' | grep -v '^$' | tr '\n' ' ')
[ "$after" = "8=TESTE 2 8/3 " ] || fail "after the product login's statements: '$after', expected '8=TESTE 2 8/3 '"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
