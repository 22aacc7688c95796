/*
 * Runs the merge main block with a ByName autopayer window; FPrin keeps a raw pointer while the
 * returned MergeFrame pointer owns it.
 */
#include "merge/MainBlock.h"
#include "merge/autopayer/AutoPayerWindow.h"

int main(int argc, char** argv) {
    using qev::autopayer::TFPrin;
    return qev::merge::runMainBlock(argc, argv, [] {
        auto window = std::make_unique<TFPrin>(TFPrin::Mode::ByName);
        qev::autopayer::FPrin = window.get();
        return std::unique_ptr<qev::merge::MergeFrame>(std::move(window));
    });
}
