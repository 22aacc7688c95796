/*
 * Checks the two SQL literal builders: sqlString wraps text in single quotes and doubles each
 * quote inside, and sqlWholeNumber gives back an optionally signed run of ASCII digits unchanged
 * and throws qev::Error for anything else.
 */
#include <gtest/gtest.h>

#include "foundation/SqlLiteral.h"
#include "platform/Error.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(SqlLiteral, StringDoublesEmbeddedQuotes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"JOSE DA SILVA", "'JOSE DA SILVA'"},     {"D'AVILA", "'D''AVILA'"}, {"''", "''''''"}, {"", "''"},
        {"São \"João\" \\", "'São \"João\" \\'"},
    };
    for (const auto& c : cases) EXPECT_EQ(qev::sqlString(u(c.in)), u(c.out)) << c.in;
}

TEST(SqlLiteral, WholeNumberPassesDigitsAndRejectsTheRest) {
    for (const char* ok : {"0", "123", "-5", "+7", "000123"})
        EXPECT_EQ(qev::sqlWholeNumber(u(ok)), u(ok)) << ok;
    for (const char* bad : {"", "-", "+", "12a", " 12", "12 ", "1.5", "1;DELETE FROM X", "'1'", "١٢"}) {
        try {
            qev::sqlWholeNumber(u(bad));
            // Reached only when the call returned instead of throwing.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const qev::Error& e) {
            // The message quotes the rejected text as it was given, blanks included.
            EXPECT_EQ(e.message(), u("'%1' não é um valor inteiro válido.").arg(u(bad)));
        }
    }
}

}  // namespace
