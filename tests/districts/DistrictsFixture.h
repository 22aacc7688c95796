#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>
#include <ostream>

#include "data/Connection.h"
#include "data/SqlQuery.h"
#include "districts/DistrictSearchDialog.h"
#include "platform/Messages.h"
#include "tests/support/AdminSql.h"
#include "tests/support/QevIni.h"
#include "tests/support/TestServer.h"

// Readable failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

// The five address-holding tables, by their columns.
struct AddressTable {
    QString table, company, name, city, state, district, suffix;
};

inline const QList<AddressTable>& addressTables() {
    static const QList<AddressTable> t = {
        {"IP_CAD_IPTU", "COD_EMP_IPT", "BAIRRO_IPT", "COD_CIDE_IPT", "UFE_IPT", "COD_BAIE_IPT", "IPT"},
        {"LI_MOBIL", "COD_EMP_MBL", "BAIRRO_MBL", "COD_CID_MBL", "", "COD_BAIE_MBL", "MBL"},
        {"AG_AGUA", "COD_EMP_CAG", "BAIRROE_CAG", "COD_CIDE_CAG", "UFE_CAG", "COD_BAIE_CAG", "CAG"},
        {"GR_OBRAS", "COD_EMP_OBR", "BAIRROE_OBR", "COD_CIDE_OBR", "UFE_OBR", "COD_BAIE_OBR", "OBR"},
        {"RR_CAD_RURAL", "COD_EMP_RRR", "BAIRROE_RRR", "COD_CIDE_RRR", "UFE_RRR", "COD_BAIE_RRR", "RRR"},
    };
    return t;
}
enum TableIndex { IPTU, MOBIL, AGUA, OBRAS, RURAL };

// A fresh product database under a program folder with its qev.ini, company 1, two
// cities and a few districts; message boxes recorded and answered; the lookup
// dialog driven by the test's hook (cancelled when a test sets none).
class DistrictsFixture : public ::testing::Test, protected qevtest::AdminSql {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        site = qevtest::makeQevSite(
            QStringLiteral("districts_%1_%2").arg(info->test_suite_name(), info->name()));
        attach(site.database);
        exec("INSERT INTO GR_CAD_EMPRESA (COD_EMP, NOME_EMP) VALUES (1, 'PREFEITURA DE TESTE')");
        exec("INSERT INTO GR_CIDADE (COD_CID, NOME_CID, UF_CID) VALUES (1, 'CAMPINAS', 'SP')");
        exec("INSERT INTO GR_CIDADE (COD_CID, NOME_CID, UF_CID) VALUES (2, 'SANTOS', 'SP')");
        for (const char* d : {"1, 12, 'CENTRO', 1, 'NORTE', 'Z1'", "1, 13, 'JARDIM AMERICA', 1, NULL, NULL",
                              "1, 14, 'VILA NOVA', NULL, NULL, NULL", "1, 20, 'CENTRAL', 2, NULL, NULL",
                              "1, 30, 'D''AVILA', 2, NULL, NULL", "2, 40, 'CENTRO DA OUTRA', 1, NULL, NULL"})
            exec(QStringLiteral(
                     "INSERT INTO GR_BAIRRO (COD_EMP_BAI, COD_BAI, NOME_BAI, COD_CID_BAI, LOCAL_BAI, "
                     "DETALHEZONA_BAI) VALUES (%1)")
                     .arg(QLatin1String(d)));
        previous = qev::setMessageHandler([this](qev::MsgKind kind, const QString& text) {
            messages.append({kind, text});
            if (onMessage) onMessage();
            return qev::MsgButton::Ok;
        });
        previousHook = qev::districts::TFConsultas::setModalHook([this](qev::districts::TFConsultas& dlg) {
            ++dialogs;
            if (dialog) dialog(dlg);
        });
    }

    void TearDown() override {
        qev::districts::TFConsultas::setModalHook(previousHook);
        qev::setMessageHandler(previous);
        con.close();
    }

    // Takes the server out of the program's reach (its attachment ends, and a connect is
    // refused) until serverBack.
    void serverAway() {
        endOtherAttachments();
        outOfReach.away(site.programDir);
    }
    void serverBack() { outOfReach.back(); }

    // The rows of a query, each as its columns joined by "|" (null as "<null>").
    QStringList rows(const QString& sql) {
        qev::data::SqlQuery q(&con);
        q.setSql(sql);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList cols;
            for (const char* c : {"A", "B", "C", "D", "E"})
                if (q.hasField(c)) cols << (q.isNull(c) ? QStringLiteral("<null>") : q.asString(c));
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }

    // One address row; a null text goes in as null.
    void address(TableIndex t, const QString& name, std::optional<int> city = 1, const QString& state = "SP",
                 std::optional<int> district = std::nullopt, int company = 1) {
        const AddressTable& a = addressTables()[t];
        const auto lit = [](const QString& s) {
            return s.isNull() ? QStringLiteral("NULL")
                              : QStringLiteral("'%1'").arg(QString(s).replace("'", "''"));
        };
        const auto num = [](std::optional<int> v) {
            return v ? QString::number(*v) : QStringLiteral("NULL");
        };
        QString cols = a.company + ", " + a.name + ", " + a.city + ", " + a.district;
        QString vals = QString::number(company) + ", " + lit(name) + ", " + num(city) + ", " + num(district);
        if (!a.state.isEmpty()) {
            cols += ", " + a.state;
            vals += ", " + lit(state);
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(a.table, cols, vals));
    }

    // Company, district code, name, audit login and whether the audit date is set, of
    // every row of a table, in name and company order.
    QStringList addressRows(TableIndex t) {
        const AddressTable& a = addressTables()[t];
        return rows(
            QStringLiteral("SELECT %1 A, COALESCE(%2, -9) B, %3 C, COALESCE(LOGIN_ALT_%4, '-') D, "
                           "TRIM(CASE WHEN DTA_ALT_%4 IS NULL THEN 'no date' ELSE 'dated' END) E FROM %5 "
                           "ORDER BY %3, %1, %2")
                .arg(a.company, a.district, a.name, a.suffix, a.table));
    }

    qevtest::QevSite site;
    qev::MessageHandler previous;
    qev::districts::TFConsultas::ModalHook previousHook;
    QList<QPair<qev::MsgKind, QString>> messages;
    std::function<void(qev::districts::TFConsultas&)> dialog;  // the operator in the lookup dialog
    int dialogs = 0;
    std::function<void()> onMessage;  // runs while a message box is up
    qevtest::ServerOutOfReach outOfReach;
};
