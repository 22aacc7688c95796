#include <QApplication>

#include "districts/UPrin.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qev::districts::TFPrin FPrin;
    FPrin.show();
    return app.exec();
}
