/*
 * Installs the hooks that the platform layer calls when the program needs a user. resetPlatform
 * sets the defaults before each test: a throwing end, a scripted user that throws, and message
 * boxes answered from the pendingResults queue. ScriptedStudent and KeysAtMessageBoxes replace a
 * hook for as long as they live, and their destructors put a default back. Other helpers save
 * screenshots, measure pixels, and hold a file lock from a separate flock process. Waits for that
 * lock are read from /proc/locks.
 */
#include "TestSupport.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "platform/Wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <sys/stat.h>
#include <thread>
#include <deque>
#include <limits>
#include <vector>
#include <stdexcept>

namespace testsupport {

namespace {
// Results queued for the next message boxes. answerMessageBoxes fills it, answerPending uses it up
// and resetPlatform clears it.
std::deque<int> pendingResults;

// Each box takes one result from the front, and an empty queue answers vbOK. For example, after
// answerMessageBoxes({vbNo}) the first box gets vbNo and the second gets vbOK.
int answerPending(const platform::MessageBoxRequest&) {
    if (pendingResults.empty()) return static_cast<int>(platform::vbOK);
    int r = pendingResults.front();
    pendingResults.pop_front();
    return r;
}
}  // namespace

void resetPlatform() {
    platform::setEndProgramHandler([](const std::string& why) { throw platform::ProgramEnded(why); });
    // With no ScriptedStudent alive, any wait throws at once with the wait's name instead of
    // blocking.
    platform::setScriptedUser([](std::string_view what) {
        throw platform::ScriptStalled("no scripted answer for: " + std::string(what));
    });
    pendingResults.clear();
    platform::setMessageBoxResponder(answerPending);
    platform::setInputBoxResponder([](const platform::MessageBoxRequest&) { return std::string(); });
    platform::clearShownMessageBoxes();
    platform::setRandomSource(nullptr);
    platform::setClock(nullptr);
    platform::overrideScreenDpi(0);
    platform::overrideOsVersion({});
}

ScriptedStudent::ScriptedStudent() {
    platform::setScriptedUser([this](std::string_view what) {
        // The name is recorded before anything else, so seen() also lists waits that found no step
        // left.
        seen_.emplace_back(what);
        if (steps_.empty()) return;  // the wait's watchdog reports the stall
        // The step is taken off the queue before it runs, so a step that calls next() or then(),
        // or opens a nested wait, sees the queue without itself.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(what);
    });
}

ScriptedStudent::~ScriptedStudent() {
    // This puts back the same throwing hook as resetPlatform, not whatever hook was installed
    // before this object was made.
    platform::setScriptedUser([](std::string_view what) {
        throw platform::ScriptStalled("no scripted answer for: " + std::string(what));
    });
}

ScriptedStudent& ScriptedStudent::then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedStudent& ScriptedStudent::next(Step step) {
    // The step goes to the front, so two calls to next() run in the opposite order from the one
    // they were made in.
    steps_.push_front(std::move(step));
    return *this;
}

void expectProgramEnds(const std::function<void()>& action) {
    // Qt runs threads of its own: the child is started afresh and runs the
    // test up to here, not forked from the middle of this process.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The old style is saved here and set back after EXPECT_EXIT, so later death tests keep their
    // own style.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the child, the end handler exits with code 0. If action returns, the child prints a
    // message and exits with 1, which fails the ExitedWithCode(0) match. std::_Exit runs no
    // destructors or atexit handlers.
    EXPECT_EXIT(
        {
            platform::setEndProgramHandler([](const std::string&) { std::_Exit(0); });
            action();
            std::fputs("the program did not end\n", stderr);
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

void pressCloseBox(QWidget* window) {
    // A close event delivered to the platform window reaches the widget as the
    // window manager's close does (QWindow::close() would pass as the program's own).
    if (!window->windowHandle()) throw std::logic_error("a close box on a window never shown");
    // sendEvent delivers the event synchronously, so the widget has accepted or refused the close
    // by the time this returns.
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

void pressCloseBoxThen(QWidget* window, std::function<void()> next) {
    pressCloseBox(window);
    // With delay 0, next runs only after control goes back to the event loop. With window as the
    // context, it is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, std::move(next));
}

void answerMessageBoxes(std::vector<int> results) {
    // Any results still queued from an earlier call are thrown away.
    pendingResults.assign(results.begin(), results.end());
}

KeysAtMessageBoxes::KeysAtMessageBoxes(std::vector<int> keys)
    : keys_(keys.begin(), keys.end()), look_(std::make_unique<QTimer>()) {
    platform::setMessageBoxResponder(nullptr);
    // The shared QPointer remembers the box already answered, so each box gets one key even though
    // the timer keeps firing while it is up. The pointer becomes null if that box is deleted, so a
    // later box at the same address still counts as new.
    auto last = std::make_shared<QPointer<QMessageBox>>();
    QObject::connect(look_.get(), &QTimer::timeout, [this, last] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == *last || !box->isVisible()) return;
        *last = box;
        // When no key is left, Esc is still sent after the failure is recorded, so the box closes
        // and the test does not hang.
        int key = Qt::Key_Escape;
        if (keys_.empty()) {
            ADD_FAILURE() << "a message box with no key left for it: " << box->text().toStdString();
        } else {
            key = keys_.front();
            keys_.pop_front();
        }
        // The box lives on until its own event loop ends, after this.
        QWidget* at = box->focusWidget() ? box->focusWidget() : box;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier), release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(at, &press);
        QApplication::sendEvent(at, &release);
        // The button is read right after the key events have been handled. A key that pressed no
        // button is recorded with an empty caption.
        QAbstractButton* pressed = box->clickedButton();
        answered_.push_back({box->text().toStdString(), pressed ? pressed->text().remove('&').toStdString() : ""});
    });
    look_->start(10);
}

// Only the responder is put back; pendingResults is left as it was.
KeysAtMessageBoxes::~KeysAtMessageBoxes() { platform::setMessageBoxResponder(answerPending); }

static std::string screenshotPath(const std::string& name) {
    // The folder comes from GEOMETRY_SCREENSHOT_DIR, or else from screenshots under the current
    // folder, and is created if it is missing.
    QString dir = qEnvironmentVariable("GEOMETRY_SCREENSHOT_DIR", QDir::currentPath() + "/screenshots");
    QDir().mkpath(dir);
    return (dir + "/" + QString::fromStdString(name) + ".png").toStdString();
}

std::string saveScreenshot(QWidget* widget, const std::string& name) {
    std::string path = screenshotPath(name);
    // The result of save is not checked, so the path is returned even if nothing was written.
    widget->grab().save(QString::fromStdString(path));
    return path;
}

int plainlyRedPixels(const QImage& image) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when red is above 150 and green and blue are both below 90; the bool
            // adds 1 or 0.
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return red;
}

std::string saveScreenshot(const QImage& image, const std::string& name) {
    std::string path = screenshotPath(name);
    image.save(QString::fromStdString(path));
    return path;
}

double clearanceFromLines(const platform::Surface& figure, const platform::DrawOp& label) {
    // The label is drawn alone on a blank surface of the figure's size, so only its own pixels
    // count as ink. Ink is any pixel that differs from the top-left one.
    platform::Surface alone(figure.image().width(), figure.image().height());
    alone.setFont(label.font);
    alone.textOut(static_cast<int>(label.x), static_cast<int>(label.y), label.text);
    const QImage& image = alone.image();
    std::vector<QPoint> ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) ink.emplace_back(x, y);
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& op : figure.ops()) {
        if (op.kind != platform::DrawKind::Line) continue;
        const double dx = op.x2 - op.x, dy = op.y2 - op.y, len2 = dx * dx + dy * dy;
        for (const QPoint& p : ink) {
            const double t =
                len2 == 0 ? 0 : std::clamp(((p.x() - op.x) * dx + (p.y() - op.y) * dy) / len2, 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(p.x() - (op.x + t * dx), p.y() - (op.y + t * dy)));
        }
    }
    // The result is infinity when the surface has no lines or the label left no ink.
    return nearest;
}

LockHeldElsewhere::LockHeldElsewhere(const QString& path) : holder_(std::make_unique<QProcess>()) {
    // The shell says so once flock holds the lock, and ends when its input does.
    holder_->start("flock", {path, "sh", "-c", "echo held; read line"});
    // If flock does not start, or never prints its line within 30 s, holds_ stays false.
    if (!holder_->waitForStarted(30000)) return;
    // The loop waits until a whole line has arrived; waitForReadyRead returns false on a timeout
    // or when the process ends, and that stops the loop.
    while (!holder_->canReadLine() && holder_->waitForReadyRead(30000)) {
    }
    holds_ = holder_->readLine().trimmed() == "held";
}

LockHeldElsewhere::~LockHeldElsewhere() { letGo(); }

void LockHeldElsewhere::letGo() {
    holds_ = false;
    // A second call finds the process ended and returns here, so the destructor can follow an
    // explicit letGo.
    if (holder_->state() == QProcess::NotRunning) return;
    // Closing the shell's input ends its read line; the shell exits, and the lock is released when
    // flock ends.
    holder_->closeWriteChannel();
    if (!holder_->waitForFinished(30000)) {
        holder_->kill();
        holder_->waitForFinished();
    }
}

bool lockAwaited(const QString& path) {
    struct stat st {};
    // The function returns false when the file cannot be stat'ed or /proc/locks cannot be read.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly)) return false;
    // "2: -> FLOCK  ADVISORY  WRITE 812 fe:00:1093 0 EOF": a waiter for the
    // lock of inode 1093 on device fe:00.
    const QString inode = ":" + QString::number(st.st_ino);
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(' ', Qt::SkipEmptyParts);
        // Only lines with "->" in their second field are checked; these are the waiting entries in
        // the example above.
        if (fields.size() < 7 || fields[1] != "->") continue;
        for (const QString& field : fields)
            if (field.count(':') == 2 && field.endsWith(inode)) return true;
    }
    return false;
}

bool waitUntilLockAwaited(const QString& path) {
    // The check runs before each 5 ms sleep, so a lock that is already being waited for returns
    // true at once. The 30 s limit is measured on the steady clock.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(5)))
        if (lockAwaited(path)) return true;
    return false;
}

}  // namespace testsupport

namespace testsupport {

// Greedy scan: each listed record is looked for at or after the place just past the previous
// match. For example, {a,c} in {a,b,c} is true but {c,a} is false. An empty list is true, and a
// record listed twice must appear twice in `of`.
bool isSubsequence(const std::vector<std::string>& listed, const std::vector<std::string>& of) {
    size_t at = 0;
    for (const std::string& r : listed) {
        while (at < of.size() && of[at] != r) ++at;
        if (at == of.size()) return false;
        ++at;
    }
    return true;
}

}  // namespace testsupport
