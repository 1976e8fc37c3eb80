// Start-up of the program to its visible main menu, against an empty Qt window.
// Run without arguments: starts itself repeatedly in each role and prints the
// median time from process start to a visible window, and the resident memory.
// A stock window with a menu bar is timed beside them: it pays what any window
// that shows text pays (the font system's first use, the desktop bus), so the
// ratio against it tells the program's own share apart from that.
#include "platform/FontConfiguration.h"
#include "platform/Wait.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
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

// The child: show the window, report once it is up, and leave.
int child(int argc, char** argv, Role role) {
    if (role == Role::Program) platform::preloadFontConfiguration();  // as main does
    QApplication app(argc, argv);
    QWidget empty;
    QMainWindow withMenu;
    switch (role) {
        case Role::Program:
            // The logo waits for "Click to Continue": the benchmark clicks it at once.
            platform::setScriptedUser([](std::string_view what) {
                if (what == "frmLogo") geo::frmLogo().Command1_Click();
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
    QTimer::singleShot(0, [] {
        std::printf("ready %ld\n", residentKb());
        std::fflush(stdout);
        std::_Exit(0);
    });
    return app.exec();
}

struct Sample {
    double ms;
    long kb;
};

Sample runOnce(const QString& self, const char* role) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(self, {role});
    p.waitForFinished(30000);
    const double ms = t.nsecsElapsed() / 1e6;
    const QByteArray out = p.readAllStandardOutput();
    // The display server clears away the windows of a program that has left;
    // that work belongs to neither run, so the next one starts after it.
    QThread::msleep(150);
    long kb = -1;
    if (out.startsWith("ready ")) kb = out.mid(6).trimmed().toLong();
    return {ms, kb};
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
    const double ratio = g.ms / e.ms;
    std::printf("empty window         : %7.1f ms  %6.1f MB resident\n", e.ms, e.kb / 1024.0);
    std::printf("window with menu bar : %7.1f ms  %6.1f MB resident\n", m.ms, m.kb / 1024.0);
    std::printf("main menu            : %7.1f ms  %6.1f MB resident\n", g.ms, g.kb / 1024.0);
    std::printf("ratio                : %7.2f (target at most 1.15), memory target under 60 MB\n", ratio);
    std::printf("ratio to menu bar    : %7.2f (the program's own share)\n", g.ms / m.ms);
    return (ratio <= 1.15 && g.kb >= 0 && g.kb < 60 * 1024) ? 0 : 1;
}
