#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <optional>

namespace qevtest {

// Shows a window and makes it the active one, as the operator's click on it does, so
// that focus moves between its controls send their focus events. Gives a busy machine a
// minute; false when the window did not become active.
inline bool showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window, 60000);
}

// A left click on a point of a widget (its centre unless given, in the widget's own
// coordinates), sent through the widget's window as the operator's click is: the press
// moves the focus before the widget sees it.
inline void clickThroughWindow(QWidget* target, Qt::KeyboardModifiers modifiers = {},
                               std::optional<QPoint> at = std::nullopt) {
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers,
                      target->mapTo(window, at.value_or(target->rect().center())));
}

}  // namespace qevtest
