/*
 * Tests three helpers. qev::isWholeNumber accepts an optional single sign followed by one or more
 * decimal digits, with no blanks, however long. qev::wholeNumber parses such text into a qint64
 * only when it lies within the asked bounds and gives nullopt otherwise. qev::notWholeNumber
 * builds the Portuguese error message, whose wording gains the field name when one is given.
 */
#include <gtest/gtest.h>

#include <QString>
#include <limits>

#include "platform/WholeNumber.h"

namespace {

// The int bounds are widened to qint64 so they can serve as range limits for wholeNumber.
constexpr qint64 kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kIntMax = std::numeric_limits<int>::max();

TEST(WholeNumberTest, SignedDigitsAndNothingElse) {
    struct Case {
        const char* text;
        bool whole;
    };
    // The 30-digit case counts as whole even though it fits no integer type, because isWholeNumber
    // checks form only, not range.
    for (const Case c : {Case{"0", true}, Case{"007", true}, Case{"-12", true}, Case{"+7", true},
                         Case{"123456789012345678901234567890", true}, Case{"", false}, Case{"+", false},
                         Case{"-", false}, Case{" 1", false}, Case{"1 ", false}, Case{"1.5", false},
                         Case{"+-1", false}, Case{"1e3", false}, Case{"\xd9\xa1", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qev::isWholeNumber(QString::fromUtf8(c.text)), c.whole);
    }
}

TEST(WholeNumberTest, ValueWithinTheRangeAsked) {
    struct Case {
        const char* text;
        qint64 min, max;
        std::optional<qint64> value;
    };
    // These are the full qint64 bounds. Text one past them, such as 9223372036854775808, must give
    // nullopt instead of wrapping around.
    constexpr qint64 lo = std::numeric_limits<qint64>::min(), hi = std::numeric_limits<qint64>::max();
    for (const Case& c :
         {Case{"-2147483648", kIntMin, kIntMax, kIntMin}, Case{"2147483647", kIntMin, kIntMax, kIntMax},
          Case{"2147483648", kIntMin, kIntMax, std::nullopt},
          Case{"+2147483648", kIntMin, kIntMax, std::nullopt},
          Case{"-2147483649", kIntMin, kIntMax, std::nullopt}, Case{"9223372036854775807", lo, hi, hi},
          Case{"-9223372036854775808", lo, hi, lo}, Case{"9223372036854775808", lo, hi, std::nullopt},
          Case{"+0042", lo, hi, 42}, Case{"4x", lo, hi, std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qev::wholeNumber(QString::fromUtf8(c.text), c.min, c.max), c.value);
    }
    EXPECT_EQ(qev::notWholeNumber(QStringLiteral("4x")).message(),
              QStringLiteral("'4x' não é um valor inteiro válido."));
    EXPECT_EQ(qev::notWholeNumber(QStringLiteral("4x"), QStringLiteral("o campo COD")).message(),
              QStringLiteral("'4x' não é um valor inteiro válido para o campo COD."));
}

}  // namespace
