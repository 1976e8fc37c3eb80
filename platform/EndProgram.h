#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Thrown by the test handler in place of ending the process, so that tests can
// see that (and why) the program would have ended.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(const std::string& why) : std::runtime_error(why) {}
};

// Ends the program at once. A non-empty message is shown first (OK only, the
// program's title), so that no guard ends the program without saying why.
[[noreturn]] void endProgram(std::string_view message = {});

// Adds a step that runs when the program ends by endProgram, before the
// message and the end, such as saving what could not be saved before. Each
// step runs once.
void atProgramEnd(std::function<void()> step);

// The production handler quits the process; tests install one that throws.
// The handler must not return.
void setEndProgramHandler(std::function<void(const std::string&)> handler);

// Ends the program ("Routine: box 6 is not 1 to 5") unless first <= index <= last:
// an index outside a control array or a table is never read.
void requireIndex(std::string_view routine, std::string_view what, long long index, long long first, long long last);

}  // namespace platform
