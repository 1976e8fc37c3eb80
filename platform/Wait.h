#pragma once
#include <functional>
#include <memory>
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

// Lets window events run for `ms` milliseconds, then returns: a pause in
// which the windows stay painted, while the user's clicks and keys wait until
// it is over. Without an event loop it sleeps.
void pauseFor(int ms);

// Runs `blocking`, a call that waits for something outside the program
// (another program's lock on a data file), on a thread of its own, while the
// windows keep painting; what the user does meanwhile waits for it to end, as
// in pauseFor. A form's close box pressed meanwhile reaches the form when the
// program next takes the user's input, as the window system's queue passes
// it on (a form blocked by a modal window then does not get it). Past half a
// second, a notice says `notice` (text in the files' code page). Without a
// QApplication (a command-line use), or away from its thread, `blocking`
// runs in place.
void waitOutside(std::string_view notice, const std::function<void()>& blocking);
// Where a command runs without any window (no QApplication), `say` is given
// the notice of a wait outside the program that lasts past half a second.
void setNoticeWithoutWindows(std::function<void(std::string_view)> say);

// A small modal notice that says what the program waits for, shown from half
// a second after it is made (while the caller lets events run, as pauseFor
// does) until it goes. Nothing is shown without a QApplication.
class WaitingNotice {
public:
    explicit WaitingNotice(std::string_view text);
    ~WaitingNotice();
    WaitingNotice(const WaitingNotice&) = delete;
    WaitingNotice& operator=(const WaitingNotice&) = delete;

private:
    struct Shown;
    std::unique_ptr<Shown> shown_;
};

// Shows a window modally and returns when it has been hidden or closed.
// `what` names it for the scripted user ("frmCorrect", ...).
void runModal(QWidget* window, std::string_view what);

// Hides a control when the student next gets to see its form (the next wait,
// modal window or message box), unless it is shown again before then. A
// control that the next screen shows too is so never hidden and shown again,
// which would repaint it and, with the pointer over the form, ask the window
// system where the pointer is. Picture boxes settle a due hide whenever they
// are shown or hidden; other controls are shown again with showAgain().
void hideUnlessShownAgain(QWidget* control);
void showAgain(QWidget* control);
void dropDueHide(const QWidget* control);
// Hides the controls still due; each wait, modal window and message box does it first.
void hideControlsNotShownAgain();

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
