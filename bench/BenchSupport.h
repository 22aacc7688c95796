#pragma once

#include <functional>
#include <optional>

// What the two benchmarks share: their command lines, their verdicts against the bars and
// their exit status (0 when every ratio is under its bar, 1 when any is over, 2 on a wrong
// argument or a failure).
namespace bench {

// A lone --help or -h prints the usage and ends the program with status 0.
void answerHelp(int argc, char** argv, const char* usage);

// Ends the program before it touches anything: the complaint and the usage on the error
// output, status 2.
[[noreturn]] void refuse(const char* program, const char* complaint, const char* argument, const char* usage);

// text as a whole number from low to high, written in digits only; nothing otherwise.
std::optional<int> wholeNumber(const char* text, int low, int high);

// The ratios of one run against their bars.
class Verdicts {
public:
    // "ok" when the ratio stays under its bar, else "OVER".
    const char* mark(double ratio, double bar);
    int exitStatus() const { return over_ ? 1 : 0; }

private:
    bool over_ = false;
};

// Runs body and returns its exit status; an exception ends it with its message and status 2.
int guarded(const char* program, const std::function<int()>& body);

}  // namespace bench
