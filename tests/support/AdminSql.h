#pragma once

#include <QString>
#include <QStringList>

#include "data/Connection.h"

namespace qevtest {

// An administrator connection of a test's own to a test database, for seeding it
// and checking what a program did. Queries read their column V.
class AdminSql {
public:
    void attach(const QString& dbPath);
    void detach() { con.close(); }

    void exec(const QString& sql);
    void exec(const char* sql) { exec(QString::fromUtf8(sql)); }
    void execAll(const QStringList& sql);
    // V of the first row, or "<none>" when there is none.
    QString scalar(const QString& sql);
    // V of every row; a null reads as nullText.
    QStringList column(const QString& sql, const QString& nullText = QString());
    QString generator(const QString& name);
    // Ends every other attachment to the database, as a restart of the server ends
    // the programs' connections.
    void endOtherAttachments() {
        exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    }

    qev::data::Connection con;
};

}  // namespace qevtest
