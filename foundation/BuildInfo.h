#pragma once

#include <QString>

namespace qev {

// The four-part file version stamped into the running program file, as
// "major.minor.release.build" in decimal ("7.5.14.1"); empty when the program
// carries no version stamp.
QString GetBuildInfo();

// The same for a given program file; empty when the file carries no stamp, is not
// a program file or cannot be read.
QString GetBuildInfoOf(const QString& file);

}  // namespace qev
