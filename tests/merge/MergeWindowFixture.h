#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPlainTextEdit>
#include <QStringList>
#include <memory>
#include <optional>

#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "merge/MergeFrame.h"
#include "platform/Messages.h"
#include "tests/support/AdminSql.h"
#include "tests/support/QevIni.h"
#include "tests/support/TestServer.h"

// A taxpayer record as the tests seed it.
struct Taxpayer {
    QString code;
    std::optional<QString> document;
    std::optional<QString> name;
    int company = 1;
};

// A fresh product database under a program folder with its qev.ini, the message
// seam answered and recorded, a clock the tests move, and an administrator
// connection of the test's own for seeding and checking.
class MergeWindowFixture : public ::testing::Test, protected qevtest::AdminSql {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        site = qevtest::makeQevSite(QStringLiteral("merge_%1_%2").arg(info->test_suite_name(), info->name()));
        attach(site.database);
        exec(QStringLiteral(
            "INSERT INTO GR_CAD_EMPRESA (COD_EMP, NOME_EMP) VALUES (1, 'PREFEITURA DE TESTE')"));
        previous = qev::setMessageHandler([this](qev::MsgKind kind, const QString& text) {
            messages.append({kind, text});
            if (kind == qev::MsgKind::Information) now = now.addSecs(75);  // the operator reads the box
            return qev::MsgButton::Ok;
        });
    }

    void TearDown() override {
        qev::setMessageHandler(previous);
        con.close();
    }

    // Takes the server out of the programs' reach: their attachments end, and a connect
    // goes to a loopback port where nothing listens until serverBack.
    void serverAway() {
        endOtherAttachments();
        outOfReach.away(site.programDir);
    }
    void serverBack() { outOfReach.back(); }

    void clockOn(qev::merge::MergeFrame& w) {
        w.setClock([this] { return now; });
    }

    static QString literal(const std::optional<QString>& v) {
        if (!v) return QStringLiteral("NULL");
        QString s = *v;
        return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }

    void seed(const QList<Taxpayer>& rows) {
        for (const Taxpayer& t : rows)
            exec(QStringLiteral("INSERT INTO GR_CONTRIBUINTES (COD_EMP_CNT, COD_CNT, CNPJ_CNT, NOME_CNT) "
                                "VALUES (%1, %2, %3, %4)")
                     .arg(t.company)
                     .arg(literal(t.code), literal(t.document), literal(t.name)));
    }

    // Codes of the taxpayers still in the register, in code order.
    QStringList codes() {
        return column(QStringLiteral("SELECT COD_CNT V FROM GR_CONTRIBUINTES ORDER BY 1"));
    }

    QString generator() {
        return scalar(QStringLiteral("SELECT GEN_ID(GEN_GR_CONTRIBUINTES, 0) V FROM RDB$DATABASE"));
    }

    // The log's lines; every statement is followed by an empty line.
    static QStringList logLines(const qev::merge::MergeFrame& w);
    // The logged statements, without the start and end lines and the empty lines.
    static QStringList loggedStatements(const qev::merge::MergeFrame& w);

    static QString stampOf(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

    qevtest::QevSite site;
    qev::MessageHandler previous;
    QList<QPair<qev::MsgKind, QString>> messages;
    QDateTime now{QDate(2026, 12, 13), QTime(9, 30, 5)};
    qevtest::ServerOutOfReach outOfReach;
};

inline QStringList MergeWindowFixture::logLines(const qev::merge::MergeFrame& w) {
    return w.Memo->toPlainText().split(QLatin1Char('\n'));
}

inline QStringList MergeWindowFixture::loggedStatements(const qev::merge::MergeFrame& w) {
    QStringList out;
    for (const QString& line : logLines(w))
        if (!line.isEmpty() && !line.startsWith(QLatin1String("--- INICIO --- ")) &&
            !line.startsWith(QLatin1String("--- FIM --- ")))
            out.append(line);
    return out;
}
