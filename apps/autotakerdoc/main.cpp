/*
 * Runs the merge main block with an Automatic takerdoc window; FPrin keeps a raw pointer while the
 * returned MergeFrame pointer owns it.
 */
#include "merge/MainBlock.h"
#include "merge/takerdoc/TakerDocWindow.h"

int main(int argc, char** argv) {
    using qev::takerdoc::TFPrin;
    return qev::merge::runMainBlock(argc, argv, [] {
        auto window = std::make_unique<TFPrin>(TFPrin::Mode::Automatic);
        qev::takerdoc::FPrin = window.get();
        return std::unique_ptr<qev::merge::MergeFrame>(std::move(window));
    });
}
