#pragma once

// Folders of its own for a program that starts a QApplication outside the demo and the test
// command: XDG_RUNTIME_DIR (mode 0700) and XDG_CACHE_HOME below <program file>.home beside the
// program file. Qt's platform start-up looks for its runtime folder and warns when none is set;
// the lookup window's browser keeps its files there. Call before the application is created.
namespace qevtest {

void useFoldersBesideProgram(const char* argv0);

}  // namespace qevtest
