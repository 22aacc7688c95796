// A program stamped with a known version; prints what it reads of itself.
#include <cstdio>

#include "foundation/BuildInfo.h"

int main() {
    std::printf("%s\n", qPrintable(qev::GetBuildInfo()));
    return 0;
}
