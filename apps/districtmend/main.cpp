/*
 * Shows the districts window and runs the Qt event loop until it exits.
 */
#include <QApplication>

#include "districts/DistrictMendWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qev::districts::TFPrin FPrin;
    FPrin.show();
    return app.exec();
}
