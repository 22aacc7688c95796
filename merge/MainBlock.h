#pragma once

#include <functional>
#include <memory>

namespace qev::merge {

class MergeFrame;

// The main block of a merge program: initialises the application, creates the main
// window, runs the program's extras (MergeParams::mainBlock), shows the window and
// runs the event loop until the window closes. Returns the loop's exit code.
int runMainBlock(int& argc, char** argv,
                 const std::function<std::unique_ptr<MergeFrame>()>& createMainWindow);

}  // namespace qev::merge
