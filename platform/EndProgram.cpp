#include "EndProgram.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <cstdlib>

namespace platform {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}
}  // namespace

void endProgram(std::string_view message) {
    std::string why(message);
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

}  // namespace platform
