/*
 * Routes every message box either to an installed handler or to a QMessageBox. The QMessageBox is
 * titled with the application name and parented to the active window. The handler lives in a
 * function-local static. setMessageHandler swaps it and hands back the previous one, so a caller
 * can put that one back later. reportUncaught is an Error box sent the same way.
 */
#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace qev {
namespace {

// Only Confirmation has two answers: Yes maps to Yes, and any other result of the question box
// maps to No.
MsgButton showBox(MsgKind kind, const QString& text) {
    QWidget* parent = QApplication::activeWindow();
    switch (kind) {
        case MsgKind::Information:
            QMessageBox::information(parent, QApplication::applicationName(), text);
            return MsgButton::Ok;
        case MsgKind::Warning:
            QMessageBox::warning(parent, QApplication::applicationName(), text);
            return MsgButton::Ok;
        case MsgKind::Error:
            QMessageBox::critical(parent, QApplication::applicationName(), text);
            return MsgButton::Ok;
        case MsgKind::Confirmation:
            return QMessageBox::question(parent, QApplication::applicationName(), text) == QMessageBox::Yes
                       ? MsgButton::Yes
                       : MsgButton::No;
    }
    // Reached only for a value outside the four kinds, since every case returns.
    return MsgButton::Ok;
}

// Built on first use, so it exists whenever any of these functions runs.
MessageHandler& handler() {
    static MessageHandler h;
    return h;
}

}  // namespace

MsgButton messageBox(MsgKind kind, const QString& text) {
    if (handler()) return handler()(kind, text);
    return showBox(kind, text);
}

void reportUncaught(const QString& message) { messageBox(MsgKind::Error, message); }

MessageHandler setMessageHandler(MessageHandler h) {
    // The old handler is moved out before the new one is moved in. An empty h makes messageBox
    // fall back to showBox.
    MessageHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

}  // namespace qev
