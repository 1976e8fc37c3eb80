// Start-up of the program to its main menu on screen, against an empty Qt window.
// Run without arguments: starts itself repeatedly in each role and prints the
// median time from process start to a window painted on screen, and the
// resident memory. The program's time leaves out the student's look at the
// logo: it is the wait to the logo plus the wait from "Click to Continue" to
// the main menu. A stock window with a menu bar is timed beside them: it pays
// what any window that shows text pays (the font system's first use, the
// desktop bus), so the ratio against it tells the program's own share apart
// from that.
#include "platform/FontConfiguration.h"
#include "platform/Wait.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

long residentKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

enum class Role { Program, Empty, MenuBar };

// How long the student looks at the logo before clicking "Click to Continue".
// It is taken off the program's time: what counts is the wait to the logo and
// from the click to the main menu.
constexpr int kThinkMs = 400;

double msSince(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Watches for the first paint on screen of a top-level window of the given
// name (any when empty; a painting off screen does not count) and then
// reports: its pixels go to the display in the same pass, before the next
// timer runs.
class FirstPaint : public QObject {
public:
    FirstPaint(QString name, std::function<void()> then) : name_(std::move(name)), then_(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (done_ || e->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window->isVisible() || (!name_.isEmpty() && window->objectName() != name_)) return false;
        done_ = true;
        QTimer::singleShot(0, then_);
        return false;
    }

private:
    QString name_;
    std::function<void()> then_;
    bool done_ = false;
};

// With GEOMETRY_STARTUP_TRACE=1 the child lists on stderr, in milliseconds
// since it started, when each top-level window is shown, first painted on
// screen and hidden.
class Trace : public QObject {
public:
    explicit Trace(const QElapsedTimer& since) : since_(since) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        const char* what = nullptr;
        if (e->type() == QEvent::Show && w->isWindow()) what = "shown";
        if (e->type() == QEvent::Hide && w->isWindow()) what = "hidden";
        if (e->type() == QEvent::Paint && w->window()->isVisible() && !painted_.contains(w->window())) {
            painted_.insert(w->window());
            w = w->window();
            what = "painted";
        }
        if (what)
            std::fprintf(stderr, "%8.1f %s %s\n", msSince(since_), qPrintable(w->objectName()), what);
        return false;
    }

private:
    const QElapsedTimer& since_;
    QSet<QWidget*> painted_;
};

// The child: show the window, report once it has been painted, and leave.
// It prints the resident memory, the student's think time and, for the
// program, the time from the click to the main menu painted.
int child(int argc, char** argv, Role role) {
    if (role == Role::Program) platform::preloadFontConfiguration();  // as main does
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    Trace trace(sinceStart);
    if (qEnvironmentVariableIntValue("GEOMETRY_STARTUP_TRACE")) app.installEventFilter(&trace);
    QElapsedTimer sinceClick;
    double think = 0;
    FirstPaint painted(role == Role::Program ? "frmMainMenu" : "", [&] {
        const double clickToMenu = sinceClick.isValid() ? msSince(sinceClick) : 0;
        std::printf("ready %ld %.3f %.3f\n", residentKb(), think, clickToMenu);
        std::fflush(stdout);
        std::_Exit(0);
    });
    app.installEventFilter(&painted);
    QWidget empty;
    QMainWindow withMenu;
    switch (role) {
        case Role::Program:
            // The logo waits for "Click to Continue": the student clicks it a
            // while after it was asked for.
            platform::setScriptedUser([&](std::string_view what) {
                if (what != "frmLogo") return;
                think = kThinkMs;
                QTimer::singleShot(kThinkMs, Qt::PreciseTimer, [&] {
                    sinceClick.start();
                    if (qEnvironmentVariableIntValue("GEOMETRY_STARTUP_TRACE"))
                        std::fprintf(stderr, "%8.1f click\n", msSince(sinceStart));
                    geo::frmLogo().Command1_Click();
                });
            });
            geo::startUp();
            break;
        case Role::Empty:
            empty.resize(867, 693);
            empty.show();
            break;
        case Role::MenuBar:
            withMenu.menuBar()->addMenu("&File")->addAction("E&xit");
            withMenu.resize(867, 693);
            withMenu.show();
            break;
    }
    return app.exec();
}

struct Sample {
    double ms;          // to the window painted, less the student's think time
    long kb;
    double clickToMenu;  // the program's: from the click to the main menu painted
};

Sample runOnce(const QString& self, const char* role) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(self, {role});
    p.waitForFinished(30000);
    double ms = t.nsecsElapsed() / 1e6;
    const QByteArray out = p.readAllStandardOutput();
    // The display server clears away the windows of a program that has left;
    // that work belongs to neither run, so the next one starts after it.
    QThread::msleep(150);
    long kb = -1;
    double clickToMenu = 0;
    if (out.startsWith("ready ")) {
        const QList<QByteArray> fields = out.mid(6).trimmed().split(' ');
        kb = fields.value(0).toLong();
        ms -= fields.value(1).toDouble();
        clickToMenu = fields.value(2).toDouble();
    }
    return {ms, kb, clickToMenu};
}

Sample median(std::vector<Sample> v) {
    std::sort(v.begin(), v.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string roleName = argc > 1 ? argv[1] : "";
    if (roleName == "--program") return child(argc, argv, Role::Program);
    if (roleName == "--empty") return child(argc, argv, Role::Empty);
    if (roleName == "--menu-bar") return child(argc, argv, Role::MenuBar);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int runs = 15;
    std::vector<Sample> program, empty, withMenu;
    for (const char* role : {"--empty", "--menu-bar", "--program"}) runOnce(self, role);  // warm the file cache
    for (int i = 0; i < runs; ++i) {
        empty.push_back(runOnce(self, "--empty"));
        withMenu.push_back(runOnce(self, "--menu-bar"));
        program.push_back(runOnce(self, "--program"));
    }
    const Sample e = median(empty), m = median(withMenu), g = median(program);
    std::vector<double> clicks;
    for (const Sample& p : program) clicks.push_back(p.clickToMenu);
    std::sort(clicks.begin(), clicks.end());
    const double ratio = g.ms / e.ms;
    std::printf("empty window         : %7.1f ms  %6.1f MB resident\n", e.ms, e.kb / 1024.0);
    std::printf("window with menu bar : %7.1f ms  %6.1f MB resident\n", m.ms, m.kb / 1024.0);
    std::printf("main menu            : %7.1f ms  %6.1f MB resident\n", g.ms, g.kb / 1024.0);
    std::printf("click to main menu   : %7.1f ms  (least %.1f, greatest %.1f)\n", clicks[clicks.size() / 2],
                clicks.front(), clicks.back());
    std::printf("ratio                : %7.2f (target at most 1.15), memory target under 60 MB\n", ratio);
    const double ownShare = g.ms / m.ms;
    std::printf("ratio to menu bar    : %7.2f (the program's own share, target at most 1.0)\n", ownShare);
    return (ratio <= 1.15 && ownShare <= 1.0 && g.kb >= 0 && g.kb < 60 * 1024) ? 0 : 1;
}
