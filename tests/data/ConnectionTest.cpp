/*
 * Tests of the database Connection and SqlQuery: how settings are stored and replaced, the errors
 * that opening can throw, the BeforeConnect hook, transactions, telling an unknown table or column
 * apart from other failures, reconnecting after an idle attachment is lost, how values read back
 * as text, and signal handlers. The first three tests need no server, since each fails before any
 * attachment is made. The DbFixture tests use the fixture's connection con and its helpers
 * configure, exec, scalar and endOtherAttachments.
 */
#include <signal.h>

#include <QStringList>

#include "data/Connection.h"
#include "data/ServerErrors.h"
#include "data/SqlQuery.h"
#include "platform/Error.h"
#include "tests/data/DbFixture.h"

using qev::Error;
using qev::data::Connection;
using qev::data::SqlQuery;

// setParam finds a setting by name without regard to case, replaces it where it stands and uses
// the new spelling (user_name becomes User_Name), and appends a name that is absent at the end
// (Password). A value may itself hold '=' and still reads back whole, and param of an absent name
// gives an empty QString.
TEST(ConnectionParams, NamesMatchWithoutCaseAndReplaceInPlace) {
    Connection c;
    c.setParams({QStringLiteral("DriverName=Firebird"), QStringLiteral("user_name=old"),
                 QStringLiteral("UseUnicode=False")});
    c.setParam(QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
    c.setParam(QStringLiteral("Password"), QStringLiteral("x=y"));
    EXPECT_EQ(c.params(),
              (QStringList{QStringLiteral("DriverName=Firebird"), QStringLiteral("User_Name=SYSDBA"),
                           QStringLiteral("UseUnicode=False"), QStringLiteral("Password=x=y")}));
    EXPECT_EQ(c.param(QStringLiteral("PASSWORD")), QStringLiteral("x=y"));
    EXPECT_EQ(c.param(QStringLiteral("missing")), QString());
}

TEST(ConnectionErrors, MissingClientLibraryNamesThePath) {
    Connection c;
    c.setLibraryName(QStringLiteral("/nowhere/libfbclient.so.2"));
    // Opening with a client library that does not exist throws an Error whose message carries the
    // whole path, and the connection stays unconnected.
    try {
        c.open();
        FAIL() << "opened";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nowhere/libfbclient.so.2")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(c.connected());
}

// A login is never shown: the message about a character that has no WIN1252 form names
// the setting, not the character.
TEST(ConnectionErrors, LoginWithoutAWin1252FormIsNotQuoted) {
    // Each case puts a Greek capital omega (U+03A9) into one login setting, and the expected
    // message names only that setting.
    const struct {
        const char* name;
        QString expected;
    } cases[] = {
        {"User_Name",
         QStringLiteral("O nome de usuário tem um caractere que não pode ser gravado no conjunto de "
                        "caracteres WIN1252.")},
        {"Password",
         QStringLiteral("A senha tem um caractere que não pode ser gravado no conjunto de caracteres "
                        "WIN1252.")},
    };
    for (const auto& k : cases) {
        Connection c;
        c.setLibraryName(qevtest::clientLibrary());
        c.setParam(QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
        c.setParam(QStringLiteral("Password"), QStringLiteral("senha"));
        // This replaces the valid value set just above, so the case's setting is the only one with
        // a character WIN1252 lacks.
        c.setParam(QString::fromLatin1(k.name), QString::fromUtf8("se\u03a9ha"));
        try {
            c.open();
            ADD_FAILURE() << k.name << ": opened";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), k.expected) << k.name;
        }
    }
}

class ConnectionTest : public DbFixture {};

// The hook runs once on the first access, not again while the connection stays open, and once more
// after close.
TEST_F(ConnectionTest, HookRunsAtEveryOpeningBeforeTheAttachment) {
    Connection c;
    int runs = 0;
    c.BeforeConnect = [&](Connection& sender) {
        ++runs;
        EXPECT_FALSE(sender.connected());
        // The hook is where the connection gets its settings, so every opening depends on it
        // running first.
        configure(sender, qevtest::adminUser(), qevtest::adminPassword());
    };
    SqlQuery q(&c);
    q.setSql(QStringLiteral("SELECT 1 V FROM RDB$DATABASE"));
    q.open();  // the first access opens the connection
    EXPECT_EQ(runs, 1);
    // The connection is already open, so the hook does not run and the count stays at 1.
    q.open();
    EXPECT_EQ(runs, 1);
    c.close();
    q.open();
    EXPECT_EQ(runs, 2);
}

// An Error thrown by the hook leaves the query's open, and no attachment is left behind.
TEST_F(ConnectionTest, HookErrorKeepsTheConnectionClosed) {
    Connection c;
    c.BeforeConnect = [](Connection&) { throw Error(QStringLiteral("no folder")); };
    SqlQuery q(&c);
    q.setSql(QStringLiteral("SELECT 1 V FROM RDB$DATABASE"));
    EXPECT_THROW(q.open(), Error);
    EXPECT_FALSE(c.connected());
}

TEST_F(ConnectionTest, RefusedOpeningsCarryTheServerMessage) {
    struct Case {
        const char* what;
        QString user, password, database, expected;
    };
    // A wrong password and a database file that does not exist are both refused by the server. The
    // message must hold the server's text, and connectionLost must stay false, unlike the shutdown
    // refusals below.
    const Case cases[] = {
        {"wrong password", qevtest::adminUser(), QStringLiteral("wrong-one"), qevtest::location(path),
         QStringLiteral("user name and password are not defined")},
        {"unknown database", qevtest::adminUser(), qevtest::adminPassword(),
         qevtest::location(dir + QStringLiteral("/NOPE.FDB")), QStringLiteral("NOPE.FDB")},
    };
    for (const Case& k : cases) {
        Connection c;
        configure(c, k.user, k.password);
        c.setParam(QStringLiteral("DataBase"), k.database);
        try {
            c.open();
            ADD_FAILURE() << k.what << ": opened";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(k.expected)) << k.what << ": " << e.message().toStdString();
            EXPECT_FALSE(e.connectionLost()) << k.what;
        }
        EXPECT_FALSE(c.connected()) << k.what;
    }
}

// A server that shuts down gracefully (a service stop) drops its attachments and, until
// it stops listening, refuses every login with "Error occurred during login...": all of
// it is the server going away, so a run stops there as on any lost connection. A wrong
// password stays an ordinary error (above).
TEST_F(ConnectionTest, LoginsRefusedWhileTheServerShutsDownAreALostConnection) {
    // The test starts and shuts down this server itself, so the shutdown can be set off at a
    // chosen moment.
    qevtest::OwnServer server(QStringLiteral("data_own_server_shutdown"));
    std::vector<Error> errors;
    bool refused = false;
    // The refusals last a fraction of a second; a busy machine may let one shutdown
    // pass without an attach in between.
    for (int round = 0; round < 3 && !refused; ++round) {
        server.start();
        Connection c;
        configure(c, qevtest::adminUser(), qevtest::adminPassword());
        c.setParam(QStringLiteral("DataBase"), server.location(path));
        // An attachment is open when the shutdown begins, as it would be during a run.
        c.open();
        server.beginShutdown();
        // Logins tried during the shutdown are collected into errors, and the result says whether
        // any login was refused.
        refused = server.awaitRefusedLogin(path, &errors);
    }
    ASSERT_TRUE(refused) << "no login was refused while the server shut down";
    // Every collected refusal must count as a lost connection, not as an ordinary login error.
    for (const Error& e : errors) EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
}

TEST_F(ConnectionTest, CommitRollbackAndAutoCommit) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(40))"));
    EXPECT_FALSE(con.inTransaction());
    // Outside a transaction each statement commits at once, so the separate connection other
    // already sees the row.
    exec(QStringLiteral("INSERT INTO T VALUES (1, 'auto')"));  // committed at once

    Connection other;
    configure(other, qevtest::adminUser(), qevtest::adminPassword());
    auto countOther = [&] {
        SqlQuery q(&other);
        q.setSql(QStringLiteral("SELECT COUNT(*) V FROM T"));
        q.open();
        return q.asInteger(QStringLiteral("V"));
    };
    EXPECT_EQ(countOther(), 1);

    con.startTransaction();
    EXPECT_TRUE(con.inTransaction());
    // A second startTransaction while one is open throws instead of nesting.
    EXPECT_THROW(con.startTransaction(), Error);
    exec(QStringLiteral("INSERT INTO T VALUES (2, 'rolled back')"));
    // Inside its transaction con sees its own uncommitted row (2 rows), while other still counts
    // 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) V FROM T")), QStringLiteral("2"));
    con.rollback();
    EXPECT_FALSE(con.inTransaction());
    EXPECT_EQ(countOther(), 1);

    con.startTransaction();
    exec(QStringLiteral("INSERT INTO T VALUES (3, 'committed')"));
    EXPECT_EQ(countOther(), 1);  // not visible before the commit
    con.commit();
    EXPECT_FALSE(con.inTransaction());
    EXPECT_EQ(countOther(), 2);
    // commit with no open transaction throws.
    EXPECT_THROW(con.commit(), Error);
}

TEST_F(ConnectionTest, FailedStatementLeavesItsTransactionUsable) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL)"));
    con.startTransaction();
    exec(QStringLiteral("INSERT INTO T VALUES (1)"));
    try {
        // The failed update must not end the transaction: row 1 survives, and the count after
        // commit is 2.
        exec(QStringLiteral("UPDATE NAO_EXISTE SET X = 1"));
        FAIL() << "executed";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Table unknown"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE")));
    }
    EXPECT_TRUE(con.inTransaction());
    exec(QStringLiteral("INSERT INTO T VALUES (2)"));
    con.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) V FROM T")), QStringLiteral("2"));
}

// A statement that names a table or column the database lacks is told from any other
// failure by the server's codes, with the name the server gives and whether a trigger
// or procedure that the statement set off raised it.
TEST_F(ConnectionTest, AMissingTableOrColumnIsToldByItsCode) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL, NOME VARCHAR(3))"));
    exec(QStringLiteral("CREATE TABLE U (ID INTEGER)"));
    exec(QStringLiteral("CREATE TABLE V (ID INTEGER)"));
    // TRG_U runs an update of a missing table on every update of U, TRG_V updates a missing column
    // of T on every delete from V, and P deletes from a missing table.
    exec(
        QStringLiteral("CREATE TRIGGER TRG_U FOR U AFTER UPDATE AS BEGIN EXECUTE STATEMENT 'UPDATE "
                       "NAO_EXISTE SET X = 1'; END"));
    exec(QStringLiteral(
        "CREATE TRIGGER TRG_V FOR V AFTER DELETE AS BEGIN EXECUTE STATEMENT 'UPDATE T SET NADA = 1'; "
        "END"));
    exec(QStringLiteral("CREATE PROCEDURE P AS BEGIN EXECUTE STATEMENT 'DELETE FROM NAO_EXISTE'; END"));
    // These rows make sure the UPDATE U and DELETE FROM V cases really fire their triggers.
    exec(QStringLiteral("INSERT INTO U VALUES (1)"));
    exec(QStringLiteral("INSERT INTO V VALUES (1)"));
    using Kind = qev::data::UnknownName::Kind;
    // An empty kind means unknownName must find no unknown name. name is the one the server
    // reports, qualified as T.NADA when the statement qualifies it, and inside says whether a
    // trigger or procedure raised the error.
    const struct {
        const char* sql;
        std::optional<Kind> kind;
        const char* name;
        bool inside;
    } cases[] = {
        {"UPDATE NAO_EXISTE SET X = 1", Kind::Table, "NAO_EXISTE", false},
        {"SELECT * FROM NAO_EXISTE", Kind::Table, "NAO_EXISTE", false},
        {"UPDATE T SET NAO_EXISTE = 1 WHERE ID = 1", Kind::Column, "NAO_EXISTE", false},
        {"DELETE FROM T WHERE NAO_EXISTE = 1", Kind::Column, "NAO_EXISTE", false},
        {"UPDATE T SET ID = 1 WHERE T.NADA = 1", Kind::Column, "T.NADA", false},
        {"UPDATE U SET ID = 2", Kind::Table, "NAO_EXISTE", true},  // in a trigger
        {"DELETE FROM V", Kind::Column, "NADA", true},
        {"EXECUTE PROCEDURE P", Kind::Table, "NAO_EXISTE", true},  // in a procedure
        {"INSERT INTO T VALUES (NULL, 'A')", {}, "", false},       // a value that the table refuses
        {"INSERT INTO T VALUES (1, 'ABCD')", {}, "", false},       // too long
        {"UPDATE T SET ID = 1 WHERE", {}, "", false},              // not a statement
        {"SET GENERATOR NAO_EXISTE TO 1", {}, "", false},          // no table or column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            exec(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "executed";
        } catch (const Error& e) {
            const std::optional<qev::data::UnknownName> got = qev::data::unknownName(e);
            ASSERT_EQ(got.has_value(), c.kind.has_value()) << e.message().toStdString();
            if (!got) continue;
            EXPECT_EQ(got->kind, *c.kind);
            EXPECT_EQ(got->name, QString::fromLatin1(c.name));
            EXPECT_EQ(got->insideTriggerOrProcedure, c.inside);
        }
    }
    // Only a qev Error is examined: a standard exception with the same text gives no match.
    EXPECT_FALSE(qev::data::unknownName(std::runtime_error("Table unknown")));
}

// The server ends the attachment of a connection left idle, as a restart of the server
// does: the next access, a read or a write, and the next transaction simply connect again.
// Inside a transaction the loss ends the work, and after the rollback the connection serves.
TEST_F(ConnectionTest, AnAttachmentLostWhileIdleIsReplacedAtTheNextAccess) {
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL)"));
    Connection c;
    configure(c, qevtest::adminUser(), qevtest::adminPassword());
    SqlQuery read(&c), write(&c);
    read.setSql(QStringLiteral("SELECT COUNT(*) V FROM T"));
    read.open();

    // The server drops c's attachment while c sits idle, and the read that follows simply connects
    // again and counts 0.
    endOtherAttachments();
    read.open();
    EXPECT_EQ(read.asInteger(QStringLiteral("V")), 0);
    endOtherAttachments();
    write.setSql(QStringLiteral("INSERT INTO T VALUES (1)"));
    // A write after a lost attachment also connects again.
    write.execSql();
    endOtherAttachments();
    // Starting a transaction after a loss connects again too, so rows 1 and 2 are both committed.
    c.startTransaction();
    write.setSql(QStringLiteral("INSERT INTO T VALUES (2)"));
    write.execSql();
    c.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) V FROM T")), QStringLiteral("2"));

    c.startTransaction();
    // A loss inside a transaction cannot be repaired silently: the insert throws an error marked
    // as a lost connection.
    endOtherAttachments();
    write.setSql(QStringLiteral("INSERT INTO T VALUES (3)"));
    try {
        write.execSql();
        FAIL() << "executed on a lost connection";
    } catch (const Error& e) {
        EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
    }
    EXPECT_THROW(read.open(), Error);  // nothing of the transaction goes on elsewhere
    // After the rollback the connection serves again. The count is still 2, because row 3 was
    // never written.
    c.rollback();
    read.open();
    EXPECT_EQ(read.asInteger(QStringLiteral("V")), 2);
}

TEST_F(ConnectionTest, TextValuesRoundTrip) {
    exec(
        QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(40), FIXED CHAR(4), N BIGINT, "
                       "D TIMESTAMP)"));
    // The text mixes accented letters with the ordinal sign, an en dash, curly quotes and the euro
    // sign, all of which WIN1252 has, so each must read back unchanged.
    exec(
        QString::fromUtf8("INSERT INTO T VALUES (1, 'São João, Nº 10 – “x” €', 'ab', 12, "
                          "'2026-12-13 14:05:09')"));
    exec(QStringLiteral("INSERT INTO T VALUES (2, '', NULL, NULL, NULL)"));
    SqlQuery q(&con);
    q.setSql(QStringLiteral("SELECT NAME, FIXED, N, D FROM T ORDER BY ID"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("NAME")), QString::fromUtf8("São João, Nº 10 – “x” €"));
    // CHAR(4) is padded with spaces to its length, so 'ab' reads back as "ab  ".
    EXPECT_EQ(q.asString(QStringLiteral("FIXED")), QStringLiteral("ab  "));
    EXPECT_EQ(q.asInteger(QStringLiteral("N")), 12);
    // A timestamp reads as text in day/month/year order with seconds.
    EXPECT_EQ(q.asString(QStringLiteral("D")), QStringLiteral("13/12/2026 14:05:09"));
    q.next();
    EXPECT_FALSE(q.isNull(QStringLiteral("NAME")));  // empty text is not null
    EXPECT_EQ(q.asString(QStringLiteral("NAME")), QString());
    EXPECT_TRUE(q.isNull(QStringLiteral("FIXED")));
    // asInteger of a null value gives 0.
    EXPECT_EQ(q.asInteger(QStringLiteral("N")), 0);
    q.next();
    EXPECT_TRUE(q.eof());
    // Asking for a field the result does not have throws.
    EXPECT_THROW(q.value(QStringLiteral("NOPE")), Error);
}

TEST_F(ConnectionTest, TextWithoutAWin1252FormIsAnOrdinaryError) {
    SqlQuery q(&con);
    // Omega has no WIN1252 form, so the statement cannot be sent, and open throws an ordinary
    // Error.
    q.setSql(QString::fromUtf8("SELECT 'Ω' V FROM RDB$DATABASE"));
    EXPECT_THROW(q.open(), Error);
}

TEST_F(ConnectionTest, StatementTextReadsBackWithALineBreak) {
    SqlQuery q(&con);
    q.setSql(QStringLiteral("SET GENERATOR X TO 1"));
    // sqlText gives back the statement with a line break added at the end.
    EXPECT_EQ(q.sqlText(), QStringLiteral("SET GENERATOR X TO 1\n"));
}

TEST_F(ConnectionTest, OpeningKeepsTheProgramsSignalHandlers) {
    // The client library would otherwise take over Ctrl+C and termination requests.
    struct sigaction before {
    }, after{};
    ::sigaction(SIGTERM, nullptr, &before);
    con.open();
    SqlQuery q(&con);
    q.setSql(QStringLiteral("SELECT 1 V FROM RDB$DATABASE"));
    q.open();
    for (int sig : {SIGTERM, SIGINT}) {
        ::sigaction(sig, nullptr, &after);
        // After an opening and a query, SIGTERM keeps the handler it had before, and SIGINT stays
        // at the default.
        EXPECT_EQ(after.sa_handler, sig == SIGTERM ? before.sa_handler : SIG_DFL) << sig;
    }
}
