/*
 * Exercises ClientDataSet over a SqlDataSet provider on a fresh four-row table T. It covers
 * navigation and its AfterScroll handler, filtering and index ordering, in-memory editing with
 * required-field checks, the wording of refusals, GridModel's two-way link with a QTableView, and
 * applying inserted rows back to a table. SetUp creates and fills T, points the provider at a
 * query ordered by ID, and installs an AfterScroll handler that appends the current record number
 * to scrolls, so each test can assert the exact sequence of moves. Tests open the list themselves.
 * Helpers such as ids() walk the whole list, so they move the cursor and add to scrolls.
 */
#include <QApplication>
#include <QDateTime>
#include <QTableView>
#include <functional>

#include "data/ClientDataSet.h"
#include "data/GridModel.h"
#include "data/SqlQuery.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "tests/data/DbFixture.h"

using qev::Error;
using qev::data::ClientDataSet;
using qev::data::FieldDef;
using qev::data::FieldType;
using qev::data::GridColumn;
using qev::data::GridModel;
using qev::data::RecordView;
using qev::data::SqlDataSet;
using qev::data::SqlQuery;

class DataSetTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // CODE is text, so ordering by it compares strings: '12' sorts before '30', which sorts
        // before '7'. Row 4 leaves CODE null and repeats row 1's NAME 'ANA', which gives both the
        // sort and the null cases something to show.
        exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(40), CODE VARCHAR(5))"));
        exec(QStringLiteral("INSERT INTO T VALUES (1, 'ANA', '30')"));
        // The lower-case name is why the filter below applies toUpper before comparing: without it
        // 'bia' would not match 'BIA'.
        exec(QStringLiteral("INSERT INTO T VALUES (2, 'bia', '7')"));
        exec(QStringLiteral("INSERT INTO T VALUES (3, 'CAIO', '12')"));
        exec(QStringLiteral("INSERT INTO T VALUES (4, 'ANA', NULL)"));
        sql.commandText = QStringLiteral("SELECT ID, NAME, CODE FROM T ORDER BY ID");
        cds.setProvider(&sql);
        // -1 is recorded only when the list is both at eof and empty. A non-empty list at eof
        // records the last row's recNo, which is why the navigation test expects 4 twice.
        cds.AfterScroll = [this](ClientDataSet& ds) {
            scrolls.append(ds.eof() && ds.isEmpty() ? -1 : ds.recNo());
        };
    }

    // Walks the list in its current filter and order from first to eof. It leaves the cursor at
    // eof and fires AfterScroll on each move.
    QList<int> ids() {
        QList<int> out;
        for (cds.first(); !cds.eof(); cds.next()) out.append(int(cds.asInteger(QStringLiteral("ID"))));
        return out;
    }

    // Built on the fixture's connection. It is declared before cds, which holds a pointer to it
    // through setProvider, so it is destroyed after cds.
    SqlDataSet sql{&con};
    ClientDataSet cds;
    // Record numbers handed to AfterScroll, in call order; tests clear it before the step they
    // check.
    QList<int> scrolls;
};

TEST_F(DataSetTest, NavigationFiresAfterScrollAsTheListMoves) {
    cds.open();
    // Opening a list that has rows fires the handler once, on record 1.
    EXPECT_EQ(scrolls, QList<int>{1});  // opening a list with rows
    EXPECT_EQ(cds.recordCount(), 4);
    EXPECT_TRUE(cds.bof());
    cds.next();
    cds.next();
    cds.next();
    EXPECT_EQ(cds.recNo(), 4);
    EXPECT_FALSE(cds.eof());
    cds.next();  // past the last row: Eof, and the handler runs once more on the last row
    EXPECT_TRUE(cds.eof());
    EXPECT_EQ(cds.asInteger(QStringLiteral("ID")), 4);
    cds.next();  // nothing further
    // Three moves reach rows 2 to 4, the step past the end fires once more on row 4, and the
    // second next at eof adds nothing.
    EXPECT_EQ(scrolls, (QList<int>{1, 2, 3, 4, 4}));
    cds.prior();
    EXPECT_EQ(cds.recNo(), 3);
    // last() reports eof at once, whereas next() needed one extra step past row 4.
    cds.last();
    EXPECT_TRUE(cds.eof());
    cds.first();
    EXPECT_TRUE(cds.bof());
    EXPECT_EQ(cds.asString(QStringLiteral("NAME")), QStringLiteral("ANA"));
    // Record numbers are one-based: 3 is the third row by ID, CAIO.
    cds.setRecNo(3);
    EXPECT_EQ(cds.asString(QStringLiteral("NAME")), QStringLiteral("CAIO"));
    EXPECT_THROW(cds.value(QStringLiteral("NOPE")), Error);

    // After close the count reads 0, and navigation throws Error instead of doing nothing.
    cds.close();
    EXPECT_FALSE(cds.active());
    EXPECT_EQ(cds.recordCount(), 0);
    EXPECT_THROW(cds.first(), Error);
}

TEST_F(DataSetTest, EmptyListOpensWithoutAfterScrollAndUnsetParametersSelectNothing) {
    // The :nome parameter is never given a value, so the query selects no rows rather than
    // failing.
    sql.commandText = QStringLiteral("SELECT ID, NAME FROM T WHERE NAME = :nome ORDER BY ID");
    cds.open();
    EXPECT_TRUE(cds.active());
    EXPECT_TRUE(cds.isEmpty());
    EXPECT_TRUE(cds.eof());
    // Opening an empty list does not fire AfterScroll, unlike opening one with rows.
    EXPECT_TRUE(scrolls.isEmpty());
    // Reading a field of an empty list yields a null QString instead of throwing.
    EXPECT_EQ(cds.asString(QStringLiteral("NAME")), QString());
    cds.first();  // moving an empty list still runs the handler
    EXPECT_EQ(scrolls, QList<int>{-1});
}

TEST_F(DataSetTest, FilterAndSortKeepEachOther) {
    cds.open();
    cds.setFilter([](const RecordView& r) {
        return r.asString(QStringLiteral("NAME")).toUpper() != QStringLiteral("BIA");
    });
    scrolls.clear();
    cds.setFiltered(true);
    EXPECT_EQ(scrolls, QList<int>{1});  // switching the filter moves to the first row
    EXPECT_EQ(ids(), (QList<int>{1, 3, 4}));

    // The keys are separated by semicolons. NAME sorts first and ID breaks ties, so the two ANA
    // rows come as 1 then 4, followed by CAIO (3).
    cds.setIndexFieldNames(QStringLiteral("NAME;ID"));
    EXPECT_EQ(ids(), (QList<int>{1, 4, 3}));
    cds.setIndexFieldNames(QStringLiteral("CODE"));  // text order, null first
    EXPECT_EQ(ids(), (QList<int>{4, 3, 1}));

    cds.setFiltered(false);
    // Turning the filter off keeps the CODE order and brings back row 2, whose '7' sorts last as
    // text.
    EXPECT_EQ(ids(), (QList<int>{4, 3, 1, 2}));

    // A filter that keeps nothing still runs the handler, for an empty row.
    cds.setFilter([](const RecordView&) { return false; });
    scrolls.clear();
    cds.setFiltered(true);
    EXPECT_TRUE(cds.isEmpty());
    EXPECT_EQ(scrolls, QList<int>{-1});

    // The filter stays in force when the list is reopened.
    cds.close();
    // Reopening reapplies the filter, so the list stays empty although T still holds four rows.
    cds.open();
    EXPECT_TRUE(cds.isEmpty());
}

TEST_F(DataSetTest, EditingPostsInMemoryAndChecksRequiredFields) {
    // The trailing true marks NAME as required, on top of what the query reports. ID is required
    // from its NOT NULL column, as checked below.
    cds.addPersistentField(FieldDef{QStringLiteral("NAME"), FieldType::String, 40, true});
    int edits = 0, posts = 0;
    cds.AfterEdit = [&](ClientDataSet&) { ++edits; };
    cds.AfterPost = [&](ClientDataSet&) { ++posts; };
    cds.open();
    EXPECT_TRUE(cds.fieldDef(cds.fieldIndex(QStringLiteral("ID"))).required);  // NOT NULL column
    EXPECT_TRUE(cds.fieldDef(cds.fieldIndex(QStringLiteral("NAME"))).required);
    EXPECT_FALSE(cds.fieldDef(cds.fieldIndex(QStringLiteral("CODE"))).required);

    // setValue in browse state throws; edit() or insert() must come first.
    EXPECT_THROW(cds.setValue(QStringLiteral("NAME"), QStringLiteral("X")), Error);  // browse state
    cds.edit();
    EXPECT_EQ(edits, 1);
    // Only spaces count as empty for a required field, so the post below throws and the list stays
    // in Edit.
    cds.setValue(QStringLiteral("NAME"), QStringLiteral("   "));
    try {
        cds.post();
        FAIL() << "posted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo 'NAME' precisa de um valor."));
    }
    EXPECT_EQ(cds.state(), ClientDataSet::State::Edit);
    cds.setValue(QStringLiteral("NAME"), QString());  // an empty text is a value, but not a required one
    EXPECT_FALSE(cds.isNull(QStringLiteral("NAME")));
    // The empty text is not null, yet it still fails the required check.
    EXPECT_THROW(cds.post(), Error);
    cds.setValue(QStringLiteral("NAME"), QVariant());
    EXPECT_TRUE(cds.isNull(QStringLiteral("NAME")));
    // cancel drops every pending change to the row and restores the stored 'ANA'.
    cds.cancel();
    EXPECT_EQ(cds.asString(QStringLiteral("NAME")), QStringLiteral("ANA"));

    cds.edit();
    cds.setValue(QStringLiteral("NAME"), QStringLiteral("ZÉ"));
    cds.next();  // moving posts the pending change
    EXPECT_EQ(posts, 1);
    cds.first();
    EXPECT_EQ(cds.asString(QStringLiteral("NAME")), QStringLiteral("ZÉ"));
    // post changes only the in-memory rows. The table keeps 'ANA' until updates are applied.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME V FROM T WHERE ID = 1")),
              QStringLiteral("ANA"));  // memory only

    cds.insert();
    cds.setValue(QStringLiteral("ID"), 9);
    // ID is set but the required NAME is still null, so post throws. The cancel below drops the
    // half-made row and the count stays 4.
    EXPECT_THROW(cds.post(), Error);
    cds.cancel();
    EXPECT_EQ(cds.recordCount(), 4);
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4}));
}

// What the lists and the statement object say when they refuse something, in the words
// of the programs' boxes; a refused value names its field.
TEST_F(DataSetTest, RefusalsSayWhatAndForWhichField) {
    // CODE is made required so that row 4's null CODE trips the check when that row is posted
    // unchanged.
    cds.addPersistentField(FieldDef{QStringLiteral("CODE"), FieldType::String, 5, true});
    ClientDataSet withoutProvider;
    // Each object lacks one thing: unopened has no result, and withoutConnection has SQL but no
    // connection.
    SqlQuery unopened(&con), withoutConnection;
    withoutConnection.setSql(QStringLiteral("SELECT 1 V FROM RDB$DATABASE"));
    const QString closed = QStringLiteral("Não é possível fazer esta operação: a lista está fechada.");
    const struct {
        const char* what;
        std::function<void()> act;
        QString expected;
    } cases[] = {
        {"closed list", [&] { cds.value(QStringLiteral("ID")); }, closed},
        {"statement object without a result", [&] { unopened.value(QStringLiteral("V")); }, closed},
        {"statement object without a connection", [&] { withoutConnection.open(); },
         QStringLiteral("O comando não tem uma conexão com o banco de dados.")},
        {"list without a provider", [&] { withoutProvider.open(); },
         QStringLiteral("A lista não tem de onde ler os seus dados: falta o comando ou a conexão.")},
        {"missing field",
         [&] {
             cds.open();
             cds.value(QStringLiteral("NOPE"));
         },
         QStringLiteral("O campo 'NOPE' não foi encontrado.")},
        {"field set while browsing",
         [&] {
             cds.open();
             cds.setValue(QStringLiteral("NAME"), QStringLiteral("X"));
         },
         QStringLiteral(
             "Não é possível alterar o campo 'NAME': a lista não está em edição nem em inclusão.")},
        {"required field left empty",
         [&] {
             cds.open();
             // Record 4 is the row inserted with CODE null.
             cds.setRecNo(4);  // CODE is null
             cds.edit();
             cds.post();
         },
         QStringLiteral("O campo 'CODE' precisa de um valor.")},
        {"text read as an integer",
         [&] {
             cds.open();
             // Row 1's NAME is 'ANA'; reading it as an integer throws, and the message names both
             // the value and the field.
             cds.asInteger(QStringLiteral("NAME"));
         },
         QStringLiteral("'ANA' não é um valor inteiro válido para o campo NAME.")},
        {"text posted to an integer field",
         [&] {
             cds.open();
             cds.edit();
             cds.setValue(QStringLiteral("ID"), QStringLiteral("1a"));
             cds.post();
         },
         QStringLiteral("'1a' não é um valor inteiro válido para o campo ID.")},
        {"character outside WIN1252",
         [&] {
             cds.open();
             cds.edit();
             cds.setValue(QStringLiteral("NAME"), QString::fromUtf8("Ω"));
             cds.post();
         },
         QString::fromUtf8("O caractere 'Ω' (U+03A9) do campo NAME não pode ser gravado no conjunto de "
                           "caracteres WIN1252.")},
    };
    // Closing before each case gives every case a closed list to start from; cases that need rows
    // open it themselves.
    for (const auto& c : cases) {
        cds.close();
        try {
            c.act();
            // Reached only when act returned without throwing.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.expected) << c.what;
        }
    }
}

// A post that one value stops leaves the whole row as it was: after a cancel the list
// shows none of the refused edit.
TEST_F(DataSetTest, RefusedPostLeavesTheRowAsItWas) {
    // NAME comes before ID in this select, so a row written value by value would already have
    // changed NAME before ID refused '1a'.
    sql.commandText = QStringLiteral("SELECT NAME, ID FROM T ORDER BY ID");
    cds.open();
    cds.edit();
    cds.setValue(QStringLiteral("NAME"), QStringLiteral("ZECA"));
    cds.setValue(QStringLiteral("ID"), QStringLiteral("1a"));
    EXPECT_THROW(cds.post(), Error);
    cds.cancel();
    EXPECT_EQ(cds.asString(QStringLiteral("NAME")), QStringLiteral("ANA"));
    EXPECT_EQ(cds.asInteger(QStringLiteral("ID")), 1);
}

TEST_F(DataSetTest, GridModelFollowsTheCurrentRowBothWays) {
    int argc = 0;
    // GridModel and QTableView need a QApplication. argc 0 with a null argv gives it no arguments.
    QApplication app(argc, nullptr);
    QList<QString> uncaught;
    // The handler stands in for message boxes, so an error raised while the view moves is recorded
    // here instead of reaching the test.
    qev::setMessageHandler([&](qev::MsgKind, const QString& text) {
        uncaught.append(text);
        return qev::MsgButton::Ok;
    });
    GridModel model(&cds, {GridColumn{QStringLiteral("NAME"), QStringLiteral("Nome"), 100},
                           GridColumn{QStringLiteral("MISSING"), QStringLiteral("X"), 10}});
    QTableView view;
    view.setModel(&model);
    view.setSelectionModel(model.selectionModel());
    cds.open();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("CAIO"));
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(view.currentIndex().row(), 0);

    cds.setRecNo(3);
    // Grid rows are zero-based and record numbers one-based, so record 3 is grid row 2.
    EXPECT_EQ(view.currentIndex().row(), 2);

    scrolls.clear();
    view.setCurrentIndex(model.index(1, 0));  // the operator moves in the grid
    EXPECT_EQ(cds.recNo(), 2);
    // Moving in the view sets the list's record and fires AfterScroll exactly once.
    EXPECT_EQ(scrolls, QList<int>{2});

    // A failing handler reaches the default error display; the grid stays usable.
    cds.AfterScroll = [](ClientDataSet&) { throw Error(QStringLiteral("reload failed")); };
    view.setCurrentIndex(model.index(3, 0));
    EXPECT_EQ(uncaught, QList<QString>{QStringLiteral("reload failed")});
    // The move still takes effect although the handler threw.
    EXPECT_EQ(cds.recNo(), 4);

    cds.close();
    EXPECT_EQ(model.rowCount(), 0);
    // An empty handler restores the default display for the tests that follow.
    qev::setMessageHandler({});
}

TEST_F(DataSetTest, AppliedInsertsReachTheTableAndRefusedRowsAreCounted) {
    exec(QStringLiteral("CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), D TIMESTAMP)"));
    exec(QStringLiteral("INSERT INTO R VALUES (2, 'OLD', NULL)"));
    SqlDataSet rsql(&con);
    rsql.commandText = QStringLiteral("SELECT * FROM R");
    ClientDataSet r;
    r.setProvider(&rsql);
    r.open();
    auto add = [&](int id, const QVariant& name) {
        r.insert();
        r.setValue(QStringLiteral("ID"), id);
        r.setValue(QStringLiteral("NAME"), name);
        r.setValue(QStringLiteral("D"), QDateTime(QDate(2026, 12, 13), QTime(9, 30, 5)));
        r.post();
    };
    // applyUpdates writes inside this explicit transaction, which is committed before the table is
    // read back.
    con.startTransaction();
    add(1, QString::fromUtf8("D'ÁVILA"));
    add(2, QStringLiteral("DUPLICATE"));  // refused by the key: skipped without an error
    add(3, QVariant());
    add(4, QString());  // an empty text is written as one, not as a null
    EXPECT_EQ(r.changeCount(), 4);
    // With -1 any number of refused rows is tolerated and the count of refused rows is returned:
    // only the duplicate key 2, so 1. Afterwards changeCount is 0, the refused row included.
    EXPECT_EQ(r.applyUpdates(-1), 1);
    EXPECT_EQ(r.changeCount(), 0);
    EXPECT_EQ(r.applyUpdates(-1), 0);
    con.commit();
    // LIST joins ID:NAME with '-' for null: row 2 kept 'OLD', row 3 is null, and row 4 is empty
    // text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ID || ':' || COALESCE(NAME, '-'), ',') V FROM "
                                    "(SELECT * FROM R ORDER BY ID)")),
              QString::fromUtf8("1:D'ÁVILA,2:OLD,3:-,4:"));
    // The timestamp reads back as day/month/year and a 24-hour time, seconds included.
    EXPECT_EQ(scalar(QStringLiteral("SELECT D V FROM R WHERE ID = 1")),
              QStringLiteral("13/12/2026 09:30:05"));

    add(2, QStringLiteral("AGAIN"));
    // With 0 the first refused row raises Error instead of being counted.
    EXPECT_THROW(r.applyUpdates(0), Error);  // no refusal allowed
}
