#include <gtest/gtest.h>

#include "foundation/TextHelpers.h"

TEST(TextHelpers, SemAcentosSmoke) {
    EXPECT_EQ(qev::SemAcentos(QString::fromUtf8("São João")), QStringLiteral("Sao Joao"));
}
