#include <QCoreApplication>

#include "merge/MainBlock.h"
#include "merge/payermerge/PayerMergeWindow.h"

int main(int argc, char** argv) {
    using qev::payermerge::TFPrin;
    // The lookup window's browser shares its rendering contexts: set before the application starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return qev::merge::runMainBlock(argc, argv, [] {
        auto window = std::make_unique<TFPrin>();
        qev::payermerge::FPrin = window.get();
        return std::unique_ptr<qev::merge::MergeFrame>(std::move(window));
    });
}
