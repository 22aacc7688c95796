#include "windows/RunWindow.h"

#include <QShowEvent>
#include <exception>

#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Widgets.h"

namespace qev::windows {

namespace {

const QChar kCarriageReturn(13);

QString listsNotReadText(const QString& message) {
    return QStringLiteral(
               "Não foi possível ler as listas de novo; elas serão lidas ao clicar em Processar.") +
           kCarriageReturn + QStringLiteral("Erro: ") + message;
}

}  // namespace

RunWindow::RunWindow(QWidget* parent) : QWidget(parent, ui::kNoBorderIcons) {}

void RunWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    try {
        startUp();
    } catch (const std::exception& e) {
        listsNotRead();
        reportUncaught(messageOf(e));
    }
}

void RunWindow::startUp() {
    FormShow();
    startedUp_ = true;
}

void RunWindow::listsNotRead() {
    closeLists();
    listsUnread_ = true;
}

void RunWindow::readListsAgain() {
    try {
        if (startedUp_)
            reloadLists();
        else
            startUp();
        listsUnread_ = false;
    } catch (const std::exception& e) {
        closeLists();
        messageBox(MsgKind::Error, listsNotReadText(messageOf(e)));
    }
}

QString RunWindow::rollBack() {
    try {
        if (Conexao.inTransaction()) Conexao.rollback(td_);
        return QString();
    } catch (const std::exception& e) {
        // The connection goes with its transaction, which the server then drops: no
        // later run may go on in it.
        Conexao.close();
        return kCarriageReturn + QStringLiteral("A transação não pôde ser desfeita: ") + messageOf(e);
    }
}

void RunWindow::run(const std::function<void()>& enter, const std::function<void()>& work) {
    if (listsUnread_) {
        readListsAgain();
        return;
    }
    running_ = true;
    bool failed = false;
    QString failure;
    try {
        enter();
        repaint();
        work();
    } catch (const std::exception& e) {
        failed = true;
        failure = failureText(messageOf(e)) + rollBack();
    }
    restoreControls();
    QString unread;
    try {
        reloadLists();
    } catch (const std::exception& e) {
        listsNotRead();
        unread = listsNotReadText(messageOf(e));
    }
    running_ = false;
    if (failed)
        messageBox(MsgKind::Error,
                   unread.isEmpty() ? failure : failure + kCarriageReturn + kCarriageReturn + unread);
    else if (!unread.isEmpty())
        messageBox(MsgKind::Error, unread);
}

}  // namespace qev::windows
