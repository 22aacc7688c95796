/*
 * Gives each test its own scratch folder and fresh database, named after the suite and test, and
 * attaches the administrator helper in SetUp. configure points another Connection at that same
 * database, with the test client library, dialect 3 and the WIN1252 character set, as the given
 * user.
 */
#pragma once

#include <gtest/gtest.h>

#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "tests/support/AdminSql.h"
#include "tests/support/TestServer.h"

// A fresh database per test with a connection on it as the administrator.
class DbFixture : public ::testing::Test, protected qevtest::AdminSql {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = qevtest::scratchDir(QStringLiteral("data_%1_%2").arg(info->test_suite_name(), info->name()));
        path = qevtest::freshDatabase(dir, QStringLiteral("T.FDB"));
        attach(path);
    }

    void configure(qev::data::Connection& c, const QString& user, const QString& password) {
        c.setLibraryName(qevtest::clientLibrary());
        c.setParam(QStringLiteral("User_Name"), user);
        c.setParam(QStringLiteral("Password"), password);
        c.setParam(QStringLiteral("SQLDialect"), QStringLiteral("3"));
        c.setParam(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
        c.setParam(QStringLiteral("DataBase"), qevtest::location(path));
    }

    // Both are set by SetUp; configure reads path.
    QString dir, path;
};
