#include "EndProgram.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}
std::vector<std::function<void()>>& endSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}
}  // namespace

void atProgramEnd(std::function<void()> step) { endSteps().push_back(std::move(step)); }

void endProgram(std::string_view message) {
    std::string why(message);
    // Taken out first, so that a step that ends the program runs nothing twice.
    for (const auto& step : std::exchange(endSteps(), {})) step();
    if (handler()) {
        handler()(why);
        // A handler that returns would leave the caller in an impossible state.
        throw ProgramEnded(why);
    }
    if (!why.empty()) MsgBox(why, vbOKOnly);
    // Files are opened for one operation and closed at once, so there is
    // nothing left open to flush here.
    std::exit(0);
}

void setEndProgramHandler(std::function<void(const std::string&)> h) { handler() = std::move(h); }

void requireIndex(std::string_view routine, std::string_view what, long long index, long long first, long long last) {
    if (index >= first && index <= last) return;
    endProgram(std::string(routine) + ": " + std::string(what) + " " + std::to_string(index) + " is not " +
               std::to_string(first) + " to " + std::to_string(last));
}

}  // namespace platform
