/*
 * Shows the streets window, points FPrin at it, and runs the Qt event loop.
 */
#include <QApplication>

#include "streets/StreetMendWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qev::streets::TFPrin window;
    qev::streets::FPrin = &window;
    window.show();
    return app.exec();
}
