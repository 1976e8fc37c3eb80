// The three actions a student repeats most, timed from the click to the last
// painted rectangle, against a minimal Qt app doing the equivalent (show a
// dialog; repaint a panel), alternating action by action in one run:
//   answer box            -> result dialog painted   (minimal app: show a dialog)
//   "Try a Different ..." -> next problem painted    (minimal app: repaint a panel)
//   "See Explanation"     -> explanation painted     (minimal app: repaint a panel)
// Run on a real X display: xvfb-run -a build/app/action_bench [rounds]
// Prints medians, spread (10th to 90th percentile), ratios and the program's own
// CPU time per action; exits non-zero when a ratio is above 1.15.
#include "lessons/LessonRegistry.h"
#include "platform/Clock.h"
#include "platform/Wait.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QElapsedTimer wall;

// Notes the time (and CPU time) at which the last paint or window flush ended.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        const bool result = QApplication::notify(receiver, e);
        if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) {
            lastPaintMs = wall.nsecsElapsed() / 1e6;
            lastPaintCpuMs = cpuMs();
        }
        return result;
    }
    double lastPaintMs = 0, lastPaintCpuMs = 0;
};

TimedApplication* app() { return static_cast<TimedApplication*>(QCoreApplication::instance()); }

struct Clicked {
    double wallMs = 0, cpuMs = 0;
};

Clicked click() {
    app()->lastPaintMs = 0;
    return {wall.nsecsElapsed() / 1e6, cpuMs()};
}

// Lets events run until nothing has been painted for a while, then returns the
// time from the click to the last paint (and the CPU time spent until then).
std::pair<double, double> settle(const Clicked& c) {
    // Sleeps between events (a spinning loop would add its own CPU time).
    bool quiet = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { quiet = true; });
    timer.start(60);
    double seen = app()->lastPaintMs;
    while (!quiet) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (app()->lastPaintMs != seen) {
            seen = app()->lastPaintMs;
            timer.start(60);
        }
    }
    if (app()->lastPaintMs == 0) return {-1, -1};
    return {app()->lastPaintMs - c.wallMs, app()->lastPaintCpuMs - c.cpuMs};
}

// The minimal app: a window with a panel of text and a dialog of four buttons.
class Panel : public QWidget {
public:
    Panel() : image_(672, 589, QImage::Format_RGB32) { setFixedSize(672, 589); }
    void redraw(int n) {
        image_.fill(Qt::blue);
        QPainter p(&image_);
        QFont f("Liberation Mono");
        f.setPixelSize(27);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        for (int row = 0; row < 12; ++row)
            p.drawText(16, 40 + 25 * row, QString("Problem %1, line %2: m%3A = 35").arg(n).arg(row).arg(row));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

class MinimalApp {
public:
    MinimalApp() {
        window_.resize(867, 693);
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(&panel_);
        dialog_.setWindowTitle("Result");
        auto* d = new QVBoxLayout(&dialog_);
        d->addWidget(new QLabel("Your answer is: Correct"));
        for (const char* caption : {"Try problem again", "Try a Different Problem", "See Explanation of Problem",
                                    "Return to MAIN MENU"})
            d->addWidget(new QPushButton(caption));
        window_.move(900, 0);
        window_.show();
    }
    std::pair<double, double> showDialog() {
        Clicked c = click();
        dialog_.show();
        auto t = settle(c);
        dialog_.hide();
        QCoreApplication::processEvents();
        return t;
    }
    std::pair<double, double> repaintPanel() {
        Clicked c = click();
        panel_.redraw(++n_);
        return settle(c);
    }

private:
    QWidget window_;
    Panel panel_;
    QDialog dialog_;
    int n_ = 0;
};

struct Series {
    const char* name;
    std::vector<double> program, minimal, cpu;
};

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        std::fprintf(stderr, "no display: run it under xvfb-run for figures that mean anything\n");
    TimedApplication application(argc, argv);
    wall.start();
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
    MinimalApp minimal;
    Series answer{"answer box -> result dialog"}, next{"Different Problem -> next problem"},
        explain{"See Explanation -> explanation"};

    // The program: a practice run of type 8 driven round after round.
    enum class Pending { None, Answer, Next, Explain, Leave } pending = Pending::None;
    Clicked clicked;
    int round = 0;
    platform::setScriptedUser([&](std::string_view what) {
        if (what == "frmLogo") {
            geo::frmLogo().Command1_Click();
            return;
        }
        auto record = [&](Series& s, bool dialog) {
            auto [ms, cpu] = settle(clicked);
            s.program.push_back(ms);
            s.cpu.push_back(cpu);
            s.minimal.push_back((dialog ? minimal.showDialog() : minimal.repaintPanel()).first);
        };
        if (what == "answer") {
            if (pending == Pending::Next) record(next, false);
            pending = Pending::Answer;
            clicked = click();
            geo::frmKW().picAnswer_Click(1);
        } else if (what == "frmCorrect") {
            auto& d = geo::frmCorrect();
            if (pending == Pending::Answer) record(answer, true);
            if (pending == Pending::Leave || round >= rounds) {
                d.cmdOption[4]->click();
                return;
            }
            ++round;
            if (pending == Pending::Answer && round % 2) {
                pending = Pending::Explain;
                clicked = click();
                d.cmdOption[2]->click();
            } else {
                pending = Pending::Next;
                clicked = click();
                d.cmdOption[1]->click();
            }
        } else if (what == "proceed") {
            if (pending == Pending::Explain) record(explain, false);
            pending = Pending::None;
            geo::frmKW().cmdProceed->click();
        }
    });
    geo::resetProgramState();
    geo::startUp();
    geo::frmMainMenu().cmdPractice->click();
    geo::frmPracticeMenu().chkProblem[8]->click();
    geo::frmPracticeMenu().cmdDoProblem->click();

    bool met = true;
    std::printf("%-36s %22s %22s %7s %9s\n", "action (ms: median, p10-p90)", "this program", "minimal Qt app",
                "ratio", "CPU ms");
    for (Series* s : {&answer, &next, &explain}) {
        const double p = percentile(s->program, 0.5), m = percentile(s->minimal, 0.5);
        const double ratio = m > 0 ? p / m : 0;
        met = met && ratio <= 1.15;
        std::printf("%-36s %6.2f (%5.2f-%6.2f) %6.2f (%5.2f-%6.2f) %7.2f %9.2f   (%zu samples)\n", s->name, p,
                    percentile(s->program, 0.1), percentile(s->program, 0.9), m, percentile(s->minimal, 0.1),
                    percentile(s->minimal, 0.9), ratio, percentile(s->cpu, 0.5), s->program.size());
    }
    std::printf("targets: each ratio at most 1.15, the program's CPU time under 2 ms an action\n");
    std::fflush(stdout);
    std::_Exit(met ? 0 : 1);
}
