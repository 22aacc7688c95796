#include <QCoreApplication>

#include "merge/MainBlock.h"
#include "merge/takermerge/TakerMergeWindow.h"

int main(int argc, char** argv) {
    using qev::takermerge::TFUniTomador;
    // The lookup window's browser shares its graphics context: set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return qev::merge::runMainBlock(argc, argv, [] {
        auto window = std::make_unique<TFUniTomador>();
        qev::takermerge::FUniTomador = window.get();
        return std::unique_ptr<qev::merge::MergeFrame>(std::move(window));
    });
}
