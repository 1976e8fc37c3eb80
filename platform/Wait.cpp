#include "Wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {
ScriptedUser scripted;
constexpr int kStallMs = 5000;
std::vector<QPointer<QWidget>> dueToHide;

// Quits a local loop when the watched window is hidden. A close event alone
// says nothing: the form may refuse it (a close box it does not offer), and a
// close it accepts hides the window.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* w, QEventLoop* loop) : loop_(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};

// Showing a modal window tells every other form that it is blocked, and each
// form passes the notice on to every one of its controls; hiding the modal
// window does the same to free them. No control here does anything with the
// notice (the blocking itself is kept by the forms' windows), so it stops at
// the forms: the result dialog is shown after every answer.
class FormsKeepBlockingNotice : public QObject {
public:
    explicit FormsKeepBlockingNotice(const QWidget* modal) {
        for (QWidget* form : QApplication::topLevelWidgets())
            if (form != modal) form->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked;
    }
};

void askScriptedUser(std::string_view what) {
    std::string name(what);
    QTimer::singleShot(0, [name] {
        if (scripted) scripted(name);
    });
}
}  // namespace

void hideUnlessShownAgain(QWidget* control) {
    if (control->isHidden()) return;
    dropDueHide(control);  // listed once
    dueToHide.emplace_back(control);
}

void dropDueHide(const QWidget* control) {
    std::erase_if(dueToHide, [control](const QPointer<QWidget>& due) { return due == control; });
}

void showAgain(QWidget* control) {
    dropDueHide(control);
    control->show();
}

void hideControlsNotShownAgain() {
    for (const auto& due : std::exchange(dueToHide, {}))
        if (due) due->hide();
}

void DoEvents() {
    hideControlsNotShownAgain();
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitUntil(std::string_view what, const std::function<bool()>& done) {
    hideControlsNotShownAgain();
    if (done()) return;
    if (!QCoreApplication::instance()) throw ScriptStalled("wait without an event loop: " + std::string(what));
    bool stalled = false;
    QTimer watchdog;
    if (scripted) {
        askScriptedUser(what);
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] { stalled = true; });
        watchdog.start(kStallMs);
    }
    while (!done()) {
        if (stalled) throw ScriptStalled("the scripted user left a wait unanswered: " + std::string(what));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void pauseFor(int ms) {
    hideControlsNotShownAgain();
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // The windows repaint, but what the user does meanwhile waits for the
    // pause to end: a click or a key, a menu or a close would otherwise act in
    // the middle of whatever paused.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void runModal(QWidget* window, std::string_view what) {
    hideControlsNotShownAgain();
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    FormsKeepBlockingNotice notice(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    bool stalled = false;
    QTimer watchdog;
    if (scripted) {
        askScriptedUser(what);
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            stalled = true;
            loop.quit();
        });
        watchdog.start(kStallMs);
    }
    // A minimised window gets a hide event but is still showing.
    while (!stalled && guard && guard->isVisible()) loop.exec();
    if (stalled && guard && guard->isVisible()) {
        guard->hide();
        throw ScriptStalled("the scripted user left a modal window open: " + std::string(what));
    }
}

void setScriptedUser(ScriptedUser user) { scripted = std::move(user); }
bool hasScriptedUser() { return static_cast<bool>(scripted); }
ScriptedUser scriptedUser() { return scripted; }

}  // namespace platform
