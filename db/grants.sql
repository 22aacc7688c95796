/*
 * Privileges of the product login (its name replaces @PRODUCT_USER@ when scripts/make-template applies
 * this file). The tools run every statement either as SYSDBA or as the product login, so the product
 * login may read and write every table, use every generator, reset generators (SET GENERATOR needs
 * ALTER ANY SEQUENCE in Firebird 3 for a user that does not own the generator) and create the
 * generator that the street tool creates when it is missing.
 */
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE VARIABLE OBJ VARCHAR(63);
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL
          INTO :OBJ
    DO EXECUTE STATEMENT 'GRANT ALL ON ' || OBJ || ' TO @PRODUCT_USER@';
    FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
          INTO :OBJ
    DO EXECUTE STATEMENT 'GRANT USAGE ON GENERATOR ' || OBJ || ' TO @PRODUCT_USER@';
END^
SET TERM ; ^

GRANT CREATE SEQUENCE TO @PRODUCT_USER@;
GRANT ALTER ANY SEQUENCE TO @PRODUCT_USER@;
COMMIT;
