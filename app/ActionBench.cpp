// The three actions a student repeats most, timed from the click to the last
// painted rectangle, against a minimal Qt app doing the equivalent with stock
// widgets, alternating action by action in one run:
//   answer box            -> result dialog painted  (minimal app: show its modal dialog)
//   "Try a Different ..." -> next problem painted   (minimal app: hide it, redraw the panel)
//   "See Explanation"     -> explanation painted    (minimal app: hide it, draw the explanation)
// Run on a real X display: xvfb-run -a build/app/action_bench [rounds] [problem type]
// Prints medians, spread (10th to 90th percentile), ratios and the CPU time of
// each app's whole process per action; exits non-zero when a ratio is above 1.15.
#include "BenchStudent.h"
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
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// The whole process's CPU time: Qt's own threads (the X connection's event
// reader among them) work for an action too.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QElapsedTimer wall;

// Notes the time (and CPU time) at which the last paint or window flush ended.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        // GEOMETRY_ACTION_TRACE=1 lists every event a timed action causes.
        if (tracing && e->type() != QEvent::Timer)
            std::fprintf(stderr, "  %8.3f %3d %s %s\n", wall.nsecsElapsed() / 1e6, int(e->type()),
                         receiver->metaObject()->className(), qPrintable(receiver->objectName()));
        const bool result = QApplication::notify(receiver, e);
        if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) {
            lastPaintMs = wall.nsecsElapsed() / 1e6;
            lastPaintCpuMs = cpuMs();
        }
        return result;
    }
    double lastPaintMs = 0, lastPaintCpuMs = 0;
    const bool trace = qEnvironmentVariableIsSet("GEOMETRY_ACTION_TRACE");
    bool tracing = false;
};

TimedApplication* app() { return static_cast<TimedApplication*>(QCoreApplication::instance()); }

struct Clicked {
    double wallMs = 0, cpuMs = 0;
};

// `what` names the timed action in the trace, beside the process id that the
// window system's own traces carry.
Clicked click(const char* what = "pointer") {
    app()->lastPaintMs = 0;
    app()->tracing = app()->trace;
    if (app()->trace)
        std::fprintf(stderr, "click %s %d at %.3f ms\n", what, int(getpid()), wall.nsecsElapsed() / 1e6);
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
        // The program's waits answer the scripted student from inside a posted
        // event, where a nested loop can sleep on events posted before it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (app()->lastPaintMs != seen) {
            seen = app()->lastPaintMs;
            timer.start(60);
        }
    }
    if (app()->trace)
        std::fprintf(stderr, "last paint %d %.3f ms after the click\n", int(getpid()), app()->lastPaintMs - c.wallMs);
    app()->tracing = false;
    if (app()->lastPaintMs == 0) return {-1, -1};
    return {app()->lastPaintMs - c.wallMs, app()->lastPaintCpuMs - c.cpuMs};
}

// Puts the pointer on the control about to be clicked and lets the window
// system's crossing events pass, untimed: a student points before clicking,
// and what lies under the pointer decides what a click that hides or shows
// controls costs.
void pointAt(QWidget* control) {
    QCursor::setPos(control->mapToGlobal(control->rect().center()));
    settle(click());
}

// A picture box of the minimal app: a widget showing an image it draws into.
class ImageBox : public QWidget {
public:
    ImageBox(QWidget* parent, const QRect& r, QColor back, int fontPx)
        : QWidget(parent), image_(r.size(), QImage::Format_RGB32), back_(back), fontPx_(fontPx) {
        setGeometry(r);
        image_.fill(back_);
    }
    void redraw(const QString& text, int lines) {
        image_.fill(back_);
        QPainter p(&image_);
        QFont f("Liberation Mono");
        f.setPixelSize(fontPx_);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        for (int row = 0; row < lines; ++row)
            p.drawText(8, fontPx_ + 4 + (fontPx_ + 2) * row, text.arg(row));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    QImage image_;
    QColor back_;
    int fontPx_;
};

// The minimal app: the problem window and the result dialog built from stock
// Qt widgets, with the same pieces the program shows: a lesson panel holding a
// figure and five answer boxes, or an explanation heading and text with a
// "Proceed" button; a caption of the score; a modal dialog with a picture,
// three labels, five two-line buttons and two rules. It runs in a process of
// its own on a display of its own, as if each app ran alone: sharing one
// would hand the input focus to and fro at every action.
class MinimalApp {
public:
    MinimalApp() {
        window_.setFixedSize(892, 660);
        panel_ = new ImageBox(&window_, {100, 4, 672, 589}, Qt::blue, 27);
        figure_ = new ImageBox(panel_, {380, 20, 262, 228}, Qt::darkBlue, 11);
        for (int k = 0; k < 5; ++k) answers_[k] = new ImageBox(panel_, {48, 270 + 58 * k, 288, 45}, Qt::white, 24);
        heading_ = new ImageBox(panel_, {0, 0, 672, 48}, Qt::darkCyan, 24);
        explanation_ = new ImageBox(panel_, {0, 48, 672, 541}, Qt::blue, 20);
        caption_ = new QLabel(&window_);
        caption_->setGeometry(266, 612, 316, 28);
        proceed_ = new QPushButton("Proceed", &window_);
        proceed_->setGeometry(347, 614, 167, 33);
        showProblem(false);

        dialog_.setWindowTitle(" ");
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setFixedSize(364, 343);
        auto* picture = new QLabel(&dialog_);
        QPixmap tick(44, 50);
        tick.fill(Qt::green);
        picture->setPixmap(tick);
        picture->setGeometry(0, 40, 44, 50);
        auto* info1 = new QLabel("Your answer is:", &dialog_);
        info1->setGeometry(48, 40, 129, 22);
        verdict_ = new QLabel(&dialog_);
        QFont big = verdict_->font();
        big.setPointSize(18);
        big.setBold(true);
        verdict_->setFont(big);
        verdict_->setGeometry(48, 64, 129, 33);
        auto* info3 = new QLabel("Please select one of the choices to the right", &dialog_);
        info3->setWordWrap(true);
        info3->setGeometry(48, 128, 121, 89);
        const char* captions[] = {"Try problem\nagain", "Try a Different\nProblem", "See Explanation\nof Problem",
                                  "Return to PRACTICE\nMODE MENU", "Return to\nMAIN MENU"};
        const int tops[] = {27, 90, 154, 217, 280};
        for (int i = 0; i < 5; ++i) {
            choices_[i] = new QPushButton(captions[i], &dialog_);
            choices_[i]->setGeometry(200, tops[i], 145, 41);
        }
        for (int x : {182, 184}) {
            auto* rule = new QFrame(&dialog_);
            rule->setFrameShape(QFrame::VLine);
            rule->setGeometry(x, 16, 1, 312);
        }
        window_.move(0, 0);
        window_.show();
    }
    // An answer: the score caption changes and the verdict shows.
    std::pair<double, double> showDialog() {
        pointAt(answers_[0]);
        Clicked c = click("answer");
        ++n_;
        caption_->setText(QString(" Practice Probs Attempted: %1  Correct: %1 ").arg(n_));
        verdict_->setText(n_ % 2 ? "Correct" : "Incorrect");
        dialog_.show();
        return settle(c);
    }
    // "Try a Different Problem": the dialog goes as the next problem is drawn.
    std::pair<double, double> nextProblem() {
        return choose(choices_[1], "next", [this] {
            showProblem(true);
            panel_->redraw(QString("Problem %1, line %2").arg(n_), 4);
            figure_->redraw(QString("A B C %1"), 8);
            for (auto* box : answers_) box->redraw(QString("m<A = %1"), 1);
        });
    }
    // "See Explanation": the dialog goes as the explanation is drawn.
    std::pair<double, double> explain() {
        return choose(choices_[2], "explain", [this] {
            showProblem(false);
            heading_->redraw(QString("EXPLANATION %1"), 1);
            explanation_->redraw(QString("Line %1 of the explanation: m<A + m<B = 180"), 20);
        });
    }

private:
    template <class Draw>
    std::pair<double, double> choose(QPushButton* choice, const char* what, Draw draw) {
        if (!dialog_.isVisible()) showDialog();
        pointAt(choice);
        Clicked c = click(what);
        dialog_.hide();
        draw();
        return settle(c);
    }
    void showProblem(bool problem) {
        figure_->setVisible(problem);
        for (auto* box : answers_) box->setVisible(problem);
        heading_->setVisible(!problem);
        explanation_->setVisible(!problem);
        proceed_->setVisible(!problem);
    }

    QWidget window_;
    ImageBox* panel_ = nullptr;
    ImageBox* figure_ = nullptr;
    ImageBox* answers_[5] = {};
    ImageBox* heading_ = nullptr;
    ImageBox* explanation_ = nullptr;
    QLabel* caption_ = nullptr;
    QPushButton* proceed_ = nullptr;
    QDialog dialog_;
    QLabel* verdict_ = nullptr;
    QPushButton* choices_[5] = {};
    int n_ = 0;
};

// Answers the parent's requests, one a line ("dialog", "next" or "explain"), with the
// time and CPU time of the action.
int runMinimalApp() {
    MinimalApp minimal;
    QSocketNotifier requests(STDIN_FILENO, QSocketNotifier::Read);
    std::string line;
    QObject::connect(&requests, &QSocketNotifier::activated, [&] {
        char c;
        while (::read(STDIN_FILENO, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            auto [ms, cpu] = line == "dialog" ? minimal.showDialog()
                             : line == "next" ? minimal.nextProblem()
                                              : minimal.explain();
            std::printf("%f %f\n", ms, cpu);
            std::fflush(stdout);
            line.clear();
            return;
        }
        QCoreApplication::quit();  // the parent has gone
    });
    return QCoreApplication::exec();
}

// The parent's handle on the minimal app's process.
class MinimalProcess {
public:
    MinimalProcess() {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString self = QCoreApplication::applicationFilePath();
        if (QGuiApplication::platformName() == "xcb" && !QStandardPaths::findExecutable("xvfb-run").isEmpty())
            process_.start("xvfb-run", {"-a", self, "--minimal"});
        else
            process_.start(self, {"--minimal"});
        if (!process_.waitForStarted()) {
            std::fprintf(stderr, "cannot start the minimal app\n");
            std::exit(2);
        }
    }
    ~MinimalProcess() {
        process_.closeWriteChannel();
        process_.waitForFinished(2000);
    }
    // Each gives the time and the CPU time of the action.
    std::pair<double, double> showDialog() { return ask("dialog\n"); }
    std::pair<double, double> nextProblem() { return ask("next\n"); }
    std::pair<double, double> explain() { return ask("explain\n"); }

private:
    std::pair<double, double> ask(const char* request) {
        process_.write(request);
        process_.waitForBytesWritten();
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000)) {
                std::fprintf(stderr, "the minimal app did not answer\n");
                std::exit(2);
            }
        const QList<QByteArray> reply = process_.readLine().trimmed().split(' ');
        return {reply.value(0).toDouble(), reply.value(1).toDouble()};
    }
    QProcess process_;
};

struct Series {
    explicit Series(const char* n) : name(n) {}
    const char* name;
    std::vector<double> program, minimal, cpu, minimalCpu;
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
    if (argc > 1 && std::string_view(argv[1]) == "--minimal") return runMinimalApp();
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
    const int type = argc > 2 ? std::atoi(argv[2]) : 8;
    if (type < 1 || type > 33) {
        std::fprintf(stderr, "the problem type must be 1 to 33\n");
        return 2;
    }
    MinimalProcess minimal;
    Series answer("answer box -> result dialog"), next("Different Problem -> next problem"),
        explain("See Explanation -> explanation");

    // The program: a practice run of one type (8 unless named) driven round after round. Every
    // other answer is followed by the explanation; the next problem is asked
    // for after an answer and after an explanation alike.
    enum class Pending { None, Answer, Next, Explain, Leave } pending = Pending::None;
    Clicked clicked;
    int round = 0, answers = 0;
    platform::setScriptedUser([&](std::string_view what) {
        if (what == "frmLogo") {
            geo::frmLogo().Command1_Click();
            return;
        }
        auto record = [&](Series& s, std::pair<double, double> (MinimalProcess::*equivalent)()) {
            auto [ms, cpu] = settle(clicked);
            s.program.push_back(ms);
            s.cpu.push_back(cpu);
            auto [minimalMs, minimalCpu] = (minimal.*equivalent)();
            s.minimal.push_back(minimalMs);
            s.minimalCpu.push_back(minimalCpu);
        };
        if (what == "answer") {
            if (pending == Pending::Next) record(next, &MinimalProcess::nextProblem);
            pending = Pending::Answer;
            ++answers;
            pointAt(geo::frmKW().picAnswer[1]);
            clicked = click("answer");
            geo::frmKW().picAnswer_Click(1);
        } else if (what == "frmCorrect") {
            auto& d = geo::frmCorrect();
            if (pending == Pending::Answer) record(answer, &MinimalProcess::showDialog);
            if (pending == Pending::Leave || round >= rounds) {
                d.cmdOption[4]->click();
                return;
            }
            ++round;
            // After an explanation the dialog comes back untimed: let it paint
            // before the next click, as a student reading it would.
            if (pending == Pending::None) settle(click());
            if (pending == Pending::Answer && answers % 2 == 0) {
                pending = Pending::Explain;
                pointAt(d.cmdOption[2]);
                clicked = click("explain");
                d.cmdOption[2]->click();
            } else {
                pending = Pending::Next;
                pointAt(d.cmdOption[1]);
                clicked = click("next");
                d.cmdOption[1]->click();
            }
        } else if (what == "proceed" || what == "page") {
            if (pending == Pending::Explain) record(explain, &MinimalProcess::explain);
            pending = Pending::None;
            if (what == "proceed")
                geo::frmKW().cmdProceed->click();
            else
                geo::frmKW().cmdExpNavigate[2]->click();  // Stop: the explanation of type 3 pages
        }
    });
    platform::setMessageBoxResponder(bench::answerAsStudent);
    geo::resetProgramState();
    geo::startUp();
    geo::frmMainMenu().cmdPractice->click();
    geo::frmPracticeMenu().chkProblem[type]->click();
    geo::frmPracticeMenu().cmdDoProblem->click();

    bool met = true;
    std::printf("%-36s %22s %22s %22s %16s\n", "action (ms: median, p10-p90)", "this program", "minimal Qt app",
                "ratio (p10-p90)", "CPU ms (minimal)");
    for (Series* s : {&answer, &next, &explain}) {
        // Each sample of the program is set against the minimal app's sample
        // taken right after it, so that a machine getting busier or quieter
        // during the run moves both sides of a ratio alike.
        std::vector<double> ratios;
        for (size_t i = 0; i < s->program.size() && i < s->minimal.size(); ++i)
            if (s->minimal[i] > 0 && s->program[i] > 0) ratios.push_back(s->program[i] / s->minimal[i]);
        const double ratio = percentile(ratios, 0.5);
        met = met && !ratios.empty() && ratio <= 1.15;
        std::printf("%-36s %6.2f (%5.2f-%6.2f) %6.2f (%5.2f-%6.2f) %6.2f (%5.2f-%5.2f) %8.2f (%5.2f)   (%zu samples)\n",
                    s->name, percentile(s->program, 0.5), percentile(s->program, 0.1), percentile(s->program, 0.9),
                    percentile(s->minimal, 0.5), percentile(s->minimal, 0.1), percentile(s->minimal, 0.9), ratio,
                    percentile(ratios, 0.1), percentile(ratios, 0.9), percentile(s->cpu, 0.5),
                    percentile(s->minimalCpu, 0.5), s->program.size());
    }
    std::printf("targets: each ratio at most 1.15, the program's CPU time under 2 ms an action\n");
    std::fflush(stdout);
    std::_Exit(met ? 0 : 1);
}
