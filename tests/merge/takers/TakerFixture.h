#pragma once

#include "data/ClientDataSet.h"
#include "tests/merge/MergeWindowFixture.h"

// A service taker as the tests seed it.
struct Taker {
    QString code;
    std::optional<QString> document;
    std::optional<QString> name;
    int company = 1;
};

// An invoice: its number, company and service taker.
struct Invoice {
    int number;
    int company;
    QString taker;
};

class TakerFixture : public MergeWindowFixture {
protected:
    void seedTakers(const QList<Taker>& rows) {
        for (const Taker& t : rows)
            exec(QStringLiteral(
                     "INSERT INTO GR_TOMADOR (COD_EMP_TOM, COD_TOM, CPF_CNPJ_TOM, NOME_RAZAOSOCIAL_TOM) "
                     "VALUES (%1, %2, %3, %4)")
                     .arg(t.company)
                     .arg(literal(t.code), literal(t.document), literal(t.name)));
    }

    void seedInvoices(const QList<Invoice>& rows) {
        for (const Invoice& i : rows)
            exec(QStringLiteral(
                     "INSERT INTO LI_NOTAFISCAL (NUMERO_NFS, COD_EMP_NFS, COD_TOM_NFS) VALUES (%1, %2, %3)")
                     .arg(i.number)
                     .arg(i.company)
                     .arg(literal(i.taker)));
    }

    // "company:code" of every taker, sorted.
    QStringList takers() {
        return column(QStringLiteral(
            "SELECT COD_EMP_TOM || ':' || COD_TOM V FROM GR_TOMADOR ORDER BY COD_EMP_TOM, COD_TOM"));
    }

    // "number=taker" of every invoice, in number order.
    QStringList invoices() {
        return column(QStringLiteral(
            "SELECT NUMERO_NFS || '=' || COD_TOM_NFS V FROM LI_NOTAFISCAL ORDER BY NUMERO_NFS"));
    }

    QString generator() {
        return scalar(QStringLiteral("SELECT GEN_ID(GEN_GR_TOMADOR, 0) V FROM RDB$DATABASE"));
    }

    // The values of one field over the rows of a list, from its first row (the list is
    // left on its first row again).
    static QStringList values(qev::data::ClientDataSet& ds, const QString& field) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) out.append(ds.asString(field));
        ds.first();
        return out;
    }

    // Moves a list to the row whose field holds value; false when none does.
    static bool moveTo(qev::data::ClientDataSet& ds, const QString& field, const QString& value) {
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.asString(field) == value) return true;
        return false;
    }
};
