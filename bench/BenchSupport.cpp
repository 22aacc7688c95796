/*
 * Implements the benchmarks' shared command-line checks, verdict marks and exception guard.
 * answerHelp and refuse end the process themselves, and Verdicts remembers any ratio over its bar
 * for the final exit status.
 */
#include "bench/BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace bench {

void answerHelp(int argc, char** argv, const char* usage) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        std::exit(0);
    }
}

void refuse(const char* program, const char* complaint, const char* argument, const char* usage) {
    std::fprintf(stderr, "%s: %s: %s\n", program, complaint, argument);
    std::fputs(usage, stderr);
    std::exit(2);
}

std::optional<int> wholeNumber(const char* text, int low, int high) {
    // Nine digits at most: the value fits an int before it is compared with the bounds.
    const size_t length = std::strlen(text);
    if (length == 0 || length > 9) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        // Any sign, space or other non-digit refuses the whole text, so "-5" or " 7" give nothing.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

const char* Verdicts::mark(double ratio, double bar) {
    if (ratio <= bar) return "ok";
    // Once set, over_ stays set, so a single OVER anywhere in a run makes exitStatus 1.
    over_ = true;
    return "OVER";
}

int guarded(const char* program, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        // Flushes the results printed so far so they come out before the failure message.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: failed: %s\n", program, e.what());
        return 2;
    }
}

}  // namespace bench
