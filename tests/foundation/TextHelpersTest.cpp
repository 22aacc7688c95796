/*
 * Checks the text helpers against tables of input and expected output. The punctuation removers
 * drop only the separators found in document numbers. The single-character remover matches exactly
 * one character. The accent table maps accented letters and symbols to plain ASCII or to blanks.
 * The upper-casing helper raises only ASCII letters.
 */
#include <gtest/gtest.h>

#include "foundation/TextHelpers.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(TextHelpers, TiraCaracterRemovesDocumentPunctuation) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"12.345.678/0001-95", "12345678000195"},
        {"123.456.789-09", "12345678909"},
        {"a-b.c/d:e=f\\g|h", "abcdefgh"},
        // Blanks, letters, commas and brackets stay, in order.
        {" (12) 3,4 [X]; ", " (12) 3,4 [X]; "},
        {"", ""},
        {"-./:=\\|", ""},
    };
    // Both names run on the same table, so the two functions must agree on every case.
    for (const auto& c : cases) {
        EXPECT_EQ(qev::TiraCaracter(u(c.in)), u(c.out)) << c.in;
        EXPECT_EQ(qev::LimpaPontuacao(u(c.in)), u(c.out)) << c.in;
    }
}

TEST(TextHelpers, RetiraCharRemovesOneExactCharacter) {
    const struct {
        const char* frase;
        const char* ch;
        const char* out;
    } cases[] = {
        {"D'AVILA", "'", "DAVILA"},
        {"'O''HARA'", "'", "OHARA"},
        {"Ana Maria", "a", "An Mri"},  // the lower-case letter only
        {"Ana Maria", "A", "na Maria"},
        {"São João", "ã", "So Joo"},
        {"D'AVILA", "", "D'AVILA"},    // empty: matches nothing
        {"D'AVILA", "''", "D'AVILA"},  // longer than one character: matches nothing
        {"", "'", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qev::RetiraChar(u(c.frase), u(c.ch)), u(c.out)) << c.frase << " / " << c.ch;
}

// Symbols in the table become one blank each, so the length is kept, as in 'R$ 5,00' to 'R  5,00'.
// Text made only of blanks, tabs or line breaks comes back empty, while blanks around other text
// stay.
TEST(TextHelpers, SemAcentosReplacesTheTable) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"São João", "Sao Joao"},
        {"Nº 10", "No 10"},
        {"R$ 5,00", "R  5,00"},
        {"   ", ""},
        {"", ""},
        {" \t\r\n", ""},
        {"È é", "È e"},  // È is not in the table
        {"àâêôûãõáéíóúçü", "aaeouaoaeioucu"},
        {"ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "AAEOUAOAEIOUCU"},
        {"º°ª", "ooa"},
        {"#$%´`¨^~;\"'&*", "             "},
        {" Conceição ", " Conceicao "},  // blanks around the text stay
        {"1ª Travessa; nº 2", "1a Travessa  no 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(qev::SemAcentos(u(c.in)), u(c.out)) << c.in;
}

TEST(TextHelpers, UpperAsciiLeavesAccentedLetters) {
    // Only a to z are raised; the 'ã' stays lower case.
    EXPECT_EQ(qev::UpperAscii(u("qev7 são")), u("QEV7 SãO"));
}

}  // namespace
