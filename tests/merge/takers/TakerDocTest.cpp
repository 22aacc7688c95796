// takerdocmerge and autotakerdoc: service takers that share a CPF/CNPJ number.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "merge/TakerPair.h"
#include "merge/takerdoc/TakerDocWindow.h"
#include "tests/merge/takers/TakerFixture.h"

using qev::MsgKind;
using qev::merge::takerPair;
using qev::merge::TakerProgram;
using qev::takerdoc::TFPrin;

namespace {
const QString kCod = QStringLiteral("COD_TOM");
const QString kDoc = QStringLiteral("CPF_CNPJ_TOM");
const QString kFim = QStringLiteral("Fim do Processo.");

// Those of the candidates still in company 1.
QStringList survivors(const QStringList& takers, const QStringList& candidates) {
    QStringList found;
    for (const QString& c : candidates)
        if (takers.contains(QStringLiteral("1:") + c)) found += c;
    return found;
}
}  // namespace

class TakerDocMerge : public TakerFixture {};
class AutoTakerDoc : public TakerFixture {};

TEST_F(TakerDocMerge, RunsOverTheCurrentNumber) {
    seedTakers({{"10", "123.456.789-09", "A"},
                {"11", "123.456.789-09", "B"},
                {"12", "123.456.789-09", "C", 2},
                {"30", "98'7", "D"},
                {"31", "98'7", "E"},
                {"40", "555", "F"},
                {"41", "555", "G", 2}});
    seedInvoices(
        {{200, 1, "10"}, {201, 2, "10"}, {202, 1, "11"}, {203, 1, "12"}, {204, 1, "31"}, {205, 1, "30"}});

    TFPrin w(TFPrin::Mode::Interactive);
    w.show();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Tomadores Repetidos (2)"));
    // A number shared with another company only is no key.
    EXPECT_FALSE(moveTo(w.cds1, kDoc, QStringLiteral("555")));

    // The number counts company 1's records, which the lists hold. The operator keeps 11.
    ASSERT_TRUE(moveTo(w.cds1, kDoc, QStringLiteral("123.456.789-09")));
    EXPECT_EQ(w.cds1.asString(QStringLiteral("COUNT")), QStringLiteral("2"));
    QStringList principal = values(w.cds2, kCod);
    principal.sort();
    EXPECT_EQ(principal, (QStringList{"10", "11"}));
    ASSERT_TRUE(moveTo(w.cds2, kCod, QStringLiteral("11")));
    w.btnProcessa->click();
    EXPECT_EQ(
        loggedStatements(w),
        (QStringList{
            " UPDATE LI_NOTAFISCAL SET COD_TOM_NFS = '11' WHERE COD_EMP_NFS = 1  AND COD_TOM_NFS = '10'",
            "DELETE FROM GR_TOMADOR WHERE COD_EMP_TOM = 1  AND COD_TOM = '10'",
            "SET GENERATOR GEN_GR_TOMADOR TO 41"}));
    EXPECT_EQ(w.PB->maximum(), 2);
    EXPECT_EQ(takers(), (QStringList{"1:11", "1:30", "1:31", "1:40", "2:12", "2:41"}));
    EXPECT_EQ(invoices(), (QStringList{"200=11", "201=10", "202=11", "203=12", "204=31", "205=30"}));

    // A number with a quote lists and merges.
    ASSERT_TRUE(moveTo(w.cds1, kDoc, QStringLiteral("98'7")));
    EXPECT_EQ(w.cds3.recordCount(), 2);
    const QString keep = w.cds2.asString(kCod);
    w.btnProcessa->click();
    EXPECT_EQ(survivors(takers(), {"30", "31"}), QStringList{keep});
    EXPECT_EQ(invoices().mid(4), (QStringList{"204=" + keep, "205=" + keep}));
    EXPECT_EQ(w.cds1.recordCount(), 0);
    EXPECT_EQ(messages.size(), 2);
    for (const auto& m : messages) EXPECT_EQ(m, qMakePair(MsgKind::Information, kFim));
}

// One run merges every key into the first record of its list.
TEST_F(AutoTakerDoc, RunsOverEveryKey) {
    seedTakers({
        {"7", "A1", "A"},
        {"007", "A1", "A"},  // equal as integers: not merged
        {"0042", "B2", "B"},
        {"50", "B2", "B"},  // the keeper's code enters as stored
        {"42", "H8", "H"},
        {"91", "H8", "H", 2},  // lone company-1 records whose codes equal
        {"050", "I9", "I"},
        {"92", "I9", "I", 2},  // B's as numbers: never touched
        {"60", "C3", "C"},
        {"61", "C3", "C"},
        {"62", "C3", "C"},
        {"70", "D4", "D"},
        {"71", "D4", "D", 2},  // one record in company 1: no key
        {"80", "E5", "E", 2},
        {"81", "E5", "E", 2},  // none in company 1: no key
    });
    seedInvoices({{300, 1, "007"},
                  {301, 1, "50"},
                  {302, 1, "0042"},
                  {303, 1, "61"},
                  {304, 1, "62"},
                  {305, 2, "61"},
                  {306, 1, "71"},
                  {307, 1, "60"},
                  {308, 1, "42"},
                  {309, 1, "050"}});

    TFPrin w(TFPrin::Mode::Automatic);
    clockOn(w);
    w.show();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Tomadores Repetidos (3)"));
    w.btnProcessa->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], qMakePair(MsgKind::Information, kFim));
    EXPECT_EQ(w.PB->maximum(), 3);
    EXPECT_EQ(w.PB->value(), 3);

    const QStringList left = takers();
    const QStringList bLeft = survivors(left, {"0042", "50"}), cLeft = survivors(left, {"60", "61", "62"});
    ASSERT_EQ(bLeft.size(), 1);
    ASSERT_EQ(cLeft.size(), 1);
    const QString b = bLeft[0], c = cLeft[0];
    QStringList expectedLeft{"1:007", "1:7",  "1:" + b, "1:" + c, "1:70",  "2:71",
                             "2:80",  "2:81", "1:42",   "2:91",   "1:050", "2:92"};
    expectedLeft.sort();
    EXPECT_EQ(left, expectedLeft);

    // Both codes as stored.
    QStringList expected = takerPair(TakerProgram::AutoTakerDoc, b, b == QLatin1String("50") ? "0042" : "50");
    for (const char* old : {"60", "61", "62"})
        if (c != QLatin1String(old)) expected += takerPair(TakerProgram::AutoTakerDoc, c, old);
    expected += QStringLiteral("SET GENERATOR GEN_GR_TOMADOR TO 92");
    EXPECT_EQ(loggedStatements(w), expected);
    // The merged record's invoices get the keeper's code as stored; other records' stay.
    EXPECT_EQ(invoices(), (QStringList{"300=007", "301=" + b, "302=" + b, "303=" + c, "304=" + c, "305=61",
                                       "306=71", "307=" + c, "308=42", "309=050"}));
    EXPECT_EQ(generator(), QStringLiteral("92"));
}

// A failure late in the run undoes the whole run: the last key's DELETE fails (a trigger
// protects its records), or the last key holds a code that is not a whole number.
class AutoTakerDocFailure : public TakerFixture {
protected:
    void runAndExpectRollback(const QString& lastCode, const QString& messageHead) {
        seedTakers({{"1", "A1", "A"}, {"2", "A1", "A"}, {"3", "Z9", "Z"}, {lastCode, "Z9", "Z"}});
        seedInvoices({{1, 1, "1"}, {2, 1, "2"}, {3, 1, "3"}});
        exec(QStringLiteral("SET GENERATOR GEN_GR_TOMADOR TO 3"));
        const QStringList takersBefore = takers(), invoicesBefore = invoices();

        TFPrin w(TFPrin::Mode::Automatic);
        w.show();
        w.btnProcessa->click();

        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].first, MsgKind::Error);
        EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Erro na Geração.\rErro: ") + messageHead))
            << messages[0].second.toStdString();
        const QStringList log = logLines(w);
        EXPECT_TRUE(log.first().startsWith(QStringLiteral("--- INICIO --- ")));
        EXPECT_FALSE(log.last().startsWith(QStringLiteral("--- FIM --- ")));
        const QStringList statements = loggedStatements(w);
        ASSERT_GE(statements.size(), 2);  // the first key's pair ran
        const QString firstOld = statements[1].section(QLatin1Char('\''), 1, 1);
        EXPECT_EQ(statements.mid(0, 2), takerPair(TakerProgram::AutoTakerDoc,
                                                  firstOld == QLatin1String("1") ? "2" : "1", firstOld));
        EXPECT_EQ(takers(), takersBefore);
        EXPECT_EQ(invoices(), invoicesBefore);
        EXPECT_EQ(generator(), QStringLiteral("3"));
        EXPECT_TRUE(w.btnProcessa->isEnabled());
        lastStatement = statements.last();
    }
    QString lastStatement;
};

TEST_F(AutoTakerDocFailure, AtTheLastDelete) {
    exec(QStringLiteral("CREATE EXCEPTION E_TOMADOR_PROTEGIDO 'tomador protegido'"));
    exec(
        QStringLiteral("CREATE TRIGGER T_TOMADOR_PROTEGIDO FOR GR_TOMADOR BEFORE DELETE AS BEGIN "
                       "IF (OLD.CPF_CNPJ_TOM = 'Z9') THEN EXCEPTION E_TOMADOR_PROTEGIDO; END"));
    runAndExpectRollback(QStringLiteral("4"), QString());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(lastStatement.startsWith(
        QStringLiteral("DELETE FROM GR_TOMADOR WHERE COD_EMP_TOM = 1  AND COD_TOM = ")))
        << lastStatement.toStdString();
    EXPECT_TRUE(messages[0].second.contains(QStringLiteral("tomador protegido")))
        << messages[0].second.toStdString();
}

// Reading the code X5 as an integer fails the run.
TEST_F(AutoTakerDocFailure, AtACodeThatIsNoWholeNumber) {
    runAndExpectRollback(QStringLiteral("X5"), QString());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(messages[0].second.contains(QStringLiteral("X5"))) << messages[0].second.toStdString();
}
