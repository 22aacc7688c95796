#pragma once

#include <QString>
#include <functional>

namespace qev {

enum class MsgKind { Information, Warning, Error, Confirmation };
enum class MsgButton { Ok, Cancel, Yes, No };

// One seam for every message box. The application shows QMessageBox (the default);
// tests install a handler that records the box and answers it.
using MessageHandler = std::function<MsgButton(MsgKind, const QString& text)>;

// Shows a box with an OK button (Confirmation: Yes and No) and returns the answer.
MsgButton messageBox(MsgKind kind, const QString& text);

// The application's default display of an error no handler caught: an error box
// with the message; the window stays usable.
void reportUncaught(const QString& message);

// Replaces the handler; returns the previous one. An empty handler restores the default.
MessageHandler setMessageHandler(MessageHandler handler);

}  // namespace qev
