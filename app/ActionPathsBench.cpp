// The program's own time for the three actions a student repeats most, without
// a display, so that it can be watched anywhere:
//   BM_AnswerToResultDialog  answer box            -> result dialog painted
//   BM_NextProblem           "Try a Different ..." -> next problem painted
//   BM_Explanation           "See Explanation"     -> explanation painted
// Each drives a practice run of one problem type (8 unless named) and times only
// its own action, from the click until every event it caused (paints included)
// has been handled. The CPU column is the CPU time of the program's whole
// process per action (target under 2 ms).
// Run: QT_QPA_PLATFORM=offscreen build/app/action_paths_bench [problem type] [benchmark flags]
#include "BenchStudent.h"
#include "lessons/LessonRegistry.h"
#include "platform/Wait.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Counts the events delivered, so that a caller can tell when none are left.
class CountingApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        ++delivered;
        return QApplication::notify(receiver, e);
    }
    long delivered = 0;
};

// Handles events until a pass delivers none: the action's paints are done.
void drainEvents() {
    auto* app = static_cast<CountingApplication*>(QCoreApplication::instance());
    for (int quietPasses = 0; quietPasses < 2;) {
        const long before = app->delivered;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        quietPasses = app->delivered == before ? quietPasses + 1 : 0;
    }
}

enum class Action { Answer, Next, Explain };

int gType = 8;

// Times one action over and over in a practice run; the steps between two timed
// actions run with the timer paused.
class TimedRun {
public:
    TimedRun(benchmark::State& state, Action timed) : state_(state), timed_(timed) {}

    void run() {
        platform::setScriptedUser([this](std::string_view what) { step(what); });
        geo::frmMainMenu().cmdPractice->click();
        geo::frmPracticeMenu().chkProblem[gType]->click();
        geo::frmPracticeMenu().cmdDoProblem->click();
        platform::setScriptedUser({});
    }

private:
    // Starts (or resumes) the timer for one more action; false when done.
    bool begin() {
        if (started_) state_.ResumeTiming();
        started_ = true;
        leaving_ = !state_.KeepRunning();
        timing_ = !leaving_;
        return timing_;
    }
    void end() {
        if (!timing_) return;
        drainEvents();
        state_.PauseTiming();
        timing_ = false;
    }

    void step(std::string_view what) {
        end();
        if (what == "answer") {
            if (timed_ == Action::Answer && !leaving_) begin();
            answered_ = true;
            geo::frmKW().picAnswer_Click(1);
        } else if (what == "frmCorrect") {
            // After an explanation the dialog comes back: a different problem then.
            auto& dialog = geo::frmCorrect();
            const bool explain = timed_ == Action::Explain && answered_;
            answered_ = false;
            if (leaving_ || ((timed_ == Action::Next || explain) && !begin())) {
                dialog.cmdOption[4]->click();  // Return to MAIN MENU
                return;
            }
            dialog.cmdOption[explain ? 2 : 1]->click();
        } else if (what == "proceed") {
            geo::frmKW().cmdProceed->click();
        } else if (what == "page") {
            geo::frmKW().cmdExpNavigate[2]->click();  // Stop: the explanation of type 3 pages
        }
    }

    benchmark::State& state_;
    Action timed_;
    bool started_ = false, timing_ = false, leaving_ = false, answered_ = false;
};

void BM_AnswerToResultDialog(benchmark::State& state) { TimedRun(state, Action::Answer).run(); }
void BM_NextProblem(benchmark::State& state) { TimedRun(state, Action::Next).run(); }
void BM_Explanation(benchmark::State& state) { TimedRun(state, Action::Explain).run(); }
// The CPU column counts every thread of the process, Qt's own among them.
BENCHMARK(BM_AnswerToResultDialog)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_NextProblem)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Explanation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CountingApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // What the benchmark library leaves: the problem type.
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [problem type] [benchmark flags]\n", argv[0]);
        return 2;
    }
    if (argc == 2) {
        char* end = nullptr;
        const long type = std::strtol(argv[1], &end, 10);
        if (*end || type < 1 || type > 33) {
            std::fprintf(stderr, "the problem type must be 1 to 33, not \"%s\"\n", argv[1]);
            return 2;
        }
        gType = int(type);
        --argc;
    }
    benchmark::AddCustomContext("problem type", std::to_string(gType));
    platform::setScriptedUser([](std::string_view what) {
        if (what == "frmLogo") geo::frmLogo().Command1_Click();
    });
    platform::setMessageBoxResponder(bench::answerAsStudent);
    geo::resetProgramState();
    geo::startUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
