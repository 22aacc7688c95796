#include <gtest/gtest.h>

#include "merge/LikeMatch.h"

using qev::merge::likeMatches;

TEST(LikeMatch, WildcardsAndLetterCase) {
    const struct {
        const char* text;
        const char* pattern;
        bool caseSensitive, insensitive;
    } cases[] = {
        {"ANA SILVA", "%SILVA", true, true},
        {"ANA SILVA", "SILVA%", false, false},
        {"ANABELA", "ANA%", true, true},
        {"ANA", "ANA%", true, true},  // '%' also stands for nothing
        {"ANA", "_NA%", true, true},
        {"NA", "_NA%", false, false},  // '_' stands for exactly one character
        {"ana", "ANA%", false, true},
        {"S\u00e3o Jo\u00e3o", "S\u00c3O%", false, true},
        {"12.345", "12%", true, true},
        {"123", "12.%", false, false},  // '.' is no wildcard
        {"ABX", "%B_X", false, false},
        {"ABCX", "%B_X", true, true},
        {"", "%", true, true},
        {"", "_", false, false},
        {"A%B", "A%B", true, true},
        // A '%' of the pattern is a wildcard even where the text holds a '%'.
        {"%xa", "%a", true, true},
        {"100% FERRO", "%0%F%", true, true},
        {"O'BRIEN", "O'B%", true, true},
        // One character stands for one character: "ß" is no "SS" in capitals.
        {"ROSSI", "%\u00df%", false, false},
        {"STRA\u00dfE", "STRA_E", true, true},
        {"stra\u00dfe", "STRA_E", false, true},
        {"STRA\u00dfE", "%SS%", false, false},
        {"STRA\u00dfE", "%\u00df%", true, true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text), pattern = QString::fromUtf8(c.pattern);
        EXPECT_EQ(likeMatches(text, pattern, Qt::CaseSensitive), c.caseSensitive)
            << c.text << " / " << c.pattern;
        EXPECT_EQ(likeMatches(text, pattern, Qt::CaseInsensitive), c.insensitive)
            << c.text << " / " << c.pattern;
    }
}
