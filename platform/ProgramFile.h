#pragma once

#include <QString>

namespace qev {

// A path that opens the running program file: the file the process was started
// from, even when it has been replaced on disk since.
QString runningProgramFile();

}  // namespace qev
