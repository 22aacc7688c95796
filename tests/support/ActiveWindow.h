#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace qevtest {

// Shows a window and makes it the active one, as the operator's click on it does, so
// that focus moves between its controls send their focus events. Gives a busy machine a
// minute; false when the window did not become active.
inline bool showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window, 60000);
}

}  // namespace qevtest
