#include "TestSupport.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <stdexcept>

namespace testsupport {

namespace {
std::deque<int> pendingResults;
}

void resetPlatform() {
    platform::setEndProgramHandler([](const std::string& why) { throw platform::ProgramEnded(why); });
    platform::setScriptedUser([](std::string_view what) {
        throw platform::ScriptStalled("no scripted answer for: " + std::string(what));
    });
    pendingResults.clear();
    platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) {
        if (pendingResults.empty()) return static_cast<int>(platform::vbOK);
        int r = pendingResults.front();
        pendingResults.pop_front();
        return r;
    });
    platform::setInputBoxResponder([](const platform::MessageBoxRequest&) { return std::string(); });
    platform::clearShownMessageBoxes();
    platform::setRandomSource(nullptr);
    platform::setClock(nullptr);
    platform::overrideScreenDpi(0);
    platform::overrideOsVersion({});
}

ScriptedStudent::ScriptedStudent() {
    platform::setScriptedUser([this](std::string_view what) {
        seen_.emplace_back(what);
        if (steps_.empty()) return;  // the wait's watchdog reports the stall
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(what);
    });
}

ScriptedStudent::~ScriptedStudent() {
    platform::setScriptedUser([](std::string_view what) {
        throw platform::ScriptStalled("no scripted answer for: " + std::string(what));
    });
}

ScriptedStudent& ScriptedStudent::then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

void pressCloseBox(QWidget* window) {
    // A close event delivered to the platform window reaches the widget as the
    // window manager's close does (QWindow::close() would pass as the program's own).
    if (!window->windowHandle()) throw std::logic_error("a close box on a window never shown");
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

void pressCloseBoxThen(QWidget* window, std::function<void()> next) {
    pressCloseBox(window);
    QTimer::singleShot(0, window, std::move(next));
}

void answerMessageBoxes(std::vector<int> results) {
    pendingResults.assign(results.begin(), results.end());
}

static std::string screenshotPath(const std::string& name) {
    QString dir = qEnvironmentVariable("GEOMETRY_SCREENSHOT_DIR", QDir::currentPath() + "/screenshots");
    QDir().mkpath(dir);
    return (dir + "/" + QString::fromStdString(name) + ".png").toStdString();
}

std::string saveScreenshot(QWidget* widget, const std::string& name) {
    std::string path = screenshotPath(name);
    widget->grab().save(QString::fromStdString(path));
    return path;
}

std::string saveScreenshot(const QImage& image, const std::string& name) {
    std::string path = screenshotPath(name);
    image.save(QString::fromStdString(path));
    return path;
}

}  // namespace testsupport
