// A program stamped with a known version; prints what it reads of itself.
#include "foundation/BuildInfo.h"

#include <cstdio>

int main() {
    std::printf("%s\n", qPrintable(qev::GetBuildInfo()));
    return 0;
}
