#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class QWidget;

namespace platform {

// Lets pending window events run once (DoEvents).
void DoEvents();

// Blocks the caller, while window events keep running, until done() is true.
// The loop sleeps between events: it never spins the CPU. `what` names the wait
// for the scripted user ("answer", "proceed", ...).
void waitUntil(std::string_view what, const std::function<bool()>& done);

// Shows a window modally and returns when it has been hidden or closed.
// `what` names it for the scripted user ("frmCorrect", ...).
void runModal(QWidget* window, std::string_view what);

// Tests drive waits and modal windows through a scripted user: the function is
// called, from the event loop, each time a wait or a modal window starts, and
// acts as a student would (clicks a control, writes the mailbox). A wait that
// the scripted user leaves unanswered fails the test instead of hanging.
using ScriptedUser = std::function<void(std::string_view what)>;
void setScriptedUser(ScriptedUser user);
bool hasScriptedUser();
// The scripted user now installed (empty when none), so that a caller that
// answers waits itself for a while can put it back.
ScriptedUser scriptedUser();

// Thrown when the scripted user leaves a wait unanswered.
struct ScriptStalled : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace platform
