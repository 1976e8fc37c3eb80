// Start-up of the program to its visible main menu, against an empty Qt window.
// Run without arguments: starts itself repeatedly in both roles and prints the
// median time from process start to a visible window, and the resident memory.
#include "platform/FontConfiguration.h"
#include "platform/Wait.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QElapsedTimer>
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

// The child: show the window, report once it is up, and leave.
int child(int argc, char** argv, bool program) {
    if (program) platform::preloadFontConfiguration();  // as main does
    QApplication app(argc, argv);
    QWidget empty;
    if (program) {
        // The logo waits for "Click to Continue": the benchmark clicks it at once.
        platform::setScriptedUser([](std::string_view what) {
            if (what == "frmLogo") geo::frmLogo().Command1_Click();
        });
        geo::startUp();
    } else {
        empty.resize(867, 693);
        empty.show();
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
    if (argc > 1 && std::string(argv[1]) == "--program") return child(argc, argv, true);
    if (argc > 1 && std::string(argv[1]) == "--empty") return child(argc, argv, false);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int runs = 15;
    std::vector<Sample> program, empty;
    runOnce(self, "--empty");  // warm the file cache
    runOnce(self, "--program");
    for (int i = 0; i < runs; ++i) {
        empty.push_back(runOnce(self, "--empty"));
        program.push_back(runOnce(self, "--program"));
    }
    const Sample e = median(empty), g = median(program);
    const double ratio = g.ms / e.ms;
    std::printf("empty window : %7.1f ms  %6.1f MB resident\n", e.ms, e.kb / 1024.0);
    std::printf("main menu    : %7.1f ms  %6.1f MB resident\n", g.ms, g.kb / 1024.0);
    std::printf("ratio        : %7.2f (target at most 1.15), memory target under 60 MB\n", ratio);
    return (ratio <= 1.15 && g.kb >= 0 && g.kb < 60 * 1024) ? 0 : 1;
}
