#include "Wait.h"

#include "Cp1252.h"
#include "Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <condition_variable>
#include <mutex>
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

// How many waits that keep the user's input waiting are running (pauseFor,
// waitOutside, one inside another).
int inputWaits = 0;
struct InputWaits {
    InputWaits() { ++inputWaits; }
    ~InputWaits() { --inputWaits; }
    InputWaits(const InputWaits&) = delete;
    InputWaits& operator=(const InputWaits&) = delete;
};

// A close box pressed during the wait, passed on once the program takes the
// user's input again: the form may refuse it, or end the program, but never
// in the middle of what waited. A form that a modal window (a message the
// wait led to) blocks then does not get it, as from the window system.
void passCloseOn(QPointer<QWidget> form) {
    if (!form) return;
    if (inputWaits > 0) {
        QTimer::singleShot(20, form, [form] { passCloseOn(form); });
        return;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    if (!form->isVisible() || !form->windowHandle() || (modal && modal != form)) return;
    QCloseEvent close;
    QCoreApplication::sendEvent(form->windowHandle(), &close);
}

// The window system keeps a close box pressed during a wait in its queue with
// the rest of the user's input; one delivered to the form at once (past that
// queue) is held back here the same way.
class ClosesHeldBack : public QObject {
public:
    ClosesHeldBack() { QCoreApplication::instance()->installEventFilter(this); }
    ~ClosesHeldBack() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QWidget>& form : held_)
            if (form) QTimer::singleShot(0, form, [form] { passCloseOn(form); });
    }
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() != QEvent::Close || !e->spontaneous() || !target->isWidgetType()) return false;
        auto* form = static_cast<QWidget*>(target);
        if (!form->isWindow()) return false;
        if (std::find(held_.begin(), held_.end(), form) == held_.end()) held_.emplace_back(form);
        e->ignore();
        return true;
    }

private:
    std::vector<QPointer<QWidget>> held_;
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
    InputWaits waiting;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

struct WaitingNotice::Shown {
    QTimer delay;
    QPointer<QWidget> window;
    ~Shown() { delete window; }
};

WaitingNotice::WaitingNotice(std::string_view text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    shown_ = std::make_unique<Shown>();
    Shown* shown = shown_.get();
    shown->delay.setSingleShot(true);
    QObject::connect(&shown->delay, &QTimer::timeout, [shown, text = fromCp1252(text)] {
        // No close box and no buttons: nothing can end the wait sooner.
        auto* window = new QWidget(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint |
                                                                     Qt::WindowTitleHint);
        window->setObjectName("waitingNotice");
        window->setWindowTitle(kProgramTitle);
        window->setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(24, 18, 24, 18);
        auto* label = new QLabel(text, window);
        label->setWordWrap(true);
        label->setMinimumWidth(320);
        layout->addWidget(label);
        window->adjustSize();
        shown->window = window;
        window->show();
    });
    shown->delay.start(500);
}

WaitingNotice::~WaitingNotice() = default;

namespace {
std::function<void(std::string_view)> noticeWithoutWindows;

// A call that waits for something outside the program, run on a thread of
// its own; `ended` is told on that thread when it returns.
class OutsideCall {
public:
    OutsideCall(const std::function<void()>& blocking, std::function<void()> ended)
        : thread_([this, &blocking, ended = std::move(ended)] {
              try {
                  blocking();
              } catch (...) {
                  failed_ = std::current_exception();
              }
              ended();
          }) {}
    // Whatever leaves the caller's wait, the thread ends before what it tells goes away.
    ~OutsideCall() {
        if (thread_.joinable()) thread_.join();
    }
    OutsideCall(const OutsideCall&) = delete;
    OutsideCall& operator=(const OutsideCall&) = delete;
    // Waits for the call to return and passes on what it threw.
    void finish() {
        thread_.join();
        if (failed_) std::rethrow_exception(failed_);
    }

private:
    std::exception_ptr failed_;
    std::thread thread_;  // last: it starts once the rest is made
};

// A command run without windows still says what it waits for, once, past
// half a second.
void waitSayingSo(std::string_view notice, const std::function<void()>& blocking) {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    OutsideCall call(blocking, [&] {
        const std::lock_guard<std::mutex> held(lock);
        done = true;
        ended.notify_all();
    });
    {
        std::unique_lock<std::mutex> held(lock);
        if (!ended.wait_for(held, std::chrono::milliseconds(500), [&] { return done; })) {
            held.unlock();
            noticeWithoutWindows(notice);
        }
    }
    call.finish();
}
}  // namespace

void setNoticeWithoutWindows(std::function<void(std::string_view)> say) { noticeWithoutWindows = std::move(say); }

void waitOutside(std::string_view notice, const std::function<void()>& blocking) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app) || QThread::currentThread() != app->thread()) {
        if (!app && noticeWithoutWindows)
            waitSayingSo(notice, blocking);
        else
            blocking();
        return;
    }
    hideControlsNotShownAgain();
    QEventLoop loop;
    std::atomic<bool> done = false;
    OutsideCall call(blocking, [&] {
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    {
        const WaitingNotice said(notice);
        const ClosesHeldBack closes;
        const InputWaits waiting;
        while (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    call.finish();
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
