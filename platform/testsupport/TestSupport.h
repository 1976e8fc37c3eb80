#pragma once
#include <QImage>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QProcess;
class QTimer;
class QWidget;

namespace platform {
class Surface;
struct DrawOp;
}  // namespace platform

namespace testsupport {

// Whether `listed` are, in order, some of `of`: what a reader lists of a
// file whose records the test wrote, none made up and none out of order.
bool isSubsequence(const std::vector<std::string>& listed, const std::vector<std::string>& of);

// Every test executable runs with one QApplication on the offscreen platform, a
// throwing end-of-program handler, and message boxes answered OK unless a test
// says otherwise. resetPlatform() puts those defaults back.
void resetPlatform();

// A scripted student: each wait or modal window takes the next step from the
// queue; a step gets the name of the wait it answers. Running out of steps fails
// the wait instead of hanging.
class ScriptedStudent {
public:
    using Step = std::function<void(std::string_view what)>;
    ScriptedStudent();
    ~ScriptedStudent();
    ScriptedStudent& then(Step step);
    // Puts a step before the rest, for a step that learns as it goes how many
    // waits follow (the pages of an explanation, boxes tried in turn).
    ScriptedStudent& next(Step step);
    // The names of the waits answered so far, in order.
    const std::vector<std::string>& seen() const { return seen_; }
    bool finished() const { return steps_.empty(); }

private:
    std::deque<Step> steps_;
    std::vector<std::string> seen_;
};

// Clicks a window's close box as a window manager does (a close event the
// window may refuse), then runs `next` once the close has been handled, from
// the event loop: a wait that wrongly ended on the close has returned by then.
void pressCloseBox(QWidget* window);
void pressCloseBoxThen(QWidget* window, std::function<void()> next);

// Expects `action` (a click, a key) to end the program. It runs in a child
// process (a death test) where the end exits at once, as the program's own
// does: the test's throwing end would unwind through Qt's event and signal
// frames, which do not expect it and leave their guards behind.
void expectProgramEnds(const std::function<void()>& action);

// Answers the next message boxes in order with the given results (then OK).
void answerMessageBoxes(std::vector<int> results);

// While it lives, the message boxes shown are the real ones, each answered
// with the next key at its focused control, as at the keyboard. A box shown
// with no key left fails the test and is closed with Esc. Afterwards the
// boxes are answered OK again.
class KeysAtMessageBoxes {
public:
    explicit KeysAtMessageBoxes(std::vector<int> keys);
    ~KeysAtMessageBoxes();
    KeysAtMessageBoxes(const KeysAtMessageBoxes&) = delete;
    KeysAtMessageBoxes& operator=(const KeysAtMessageBoxes&) = delete;
    struct Answered {
        std::string text;
        std::string pressed;  // the caption of the button the key pressed, without its "&"; empty for none
    };
    const std::vector<Answered>& answered() const { return answered_; }

private:
    std::deque<int> keys_;
    std::vector<Answered> answered_;
    std::unique_ptr<QTimer> look_;
};

// Writes a widget's picture, or an image, as PNG into the build's screenshot folder
// and returns the path.
std::string saveScreenshot(QWidget* widget, const std::string& name);
std::string saveScreenshot(const QImage& image, const std::string& name);

// How many pixels of an image are plainly red: the mark of text the program
// refuses (a box's marked letters).
int plainlyRedPixels(const QImage& image);

// The least distance in pixels from the ink of a recorded text run to the centre
// line of any line drawn on the surface: how far a figure's label stands off its lines.
double clearanceFromLines(const platform::Surface& figure, const platform::DrawOp& label);

// Another program (flock(1), as a school's tool takes a lock) that holds the
// lock of the file at `path` from the moment it is made until the test lets it
// go: a wait for it lasts until the test has seen what it waits to see,
// however loaded the machine.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const QString& path);
    ~LockHeldElsewhere();  // lets go
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    // It said that it has the lock, and has not let go yet.
    bool holds() const { return holds_; }
    // Lets the lock go; returns once the other program has ended.
    void letGo();

private:
    std::unique_ptr<QProcess> holder_;
    bool holds_ = false;
};

// Whether anybody, a thread of this process or another program, waits in the
// kernel's queue for the lock of the file at `path` (/proc/locks): a wait for
// the lock has begun and goes on.
bool lockAwaited(const QString& path);
// Returns once somebody waits for that lock (true), or after half a minute
// without (false). Runs no events: a thread of the test may call it.
bool waitUntilLockAwaited(const QString& path);

}  // namespace testsupport
