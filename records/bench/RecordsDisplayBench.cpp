// The records display with a decade of a school's records, against a stock Qt
// list with uniform row heights showing the same lines, in one run.
//
//   records_display_bench [records] [repetitions]
//
// Times, from the call to the list painted: the display's fill and showing
// ("show"), and a click on each sort option ("sort"); for the stock list,
// adding the lines and showing it, and a sort of its items. Each side runs in
// a process of its own. Prints medians of wall-clock and CPU time, the spread
// (least to greatest) over the repetitions, the ratios and the resident
// memory; exits non-zero when the display takes a second or more.
#include "platform/Cp1252.h"
#include "presentation/ProgramState.h"
#include "records/LessonTitles.h"
#include "records/RecordsForms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

long statusKb(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}
long residentMb() { return statusKb("VmRSS:") / 1024; }
long peakMb() { return statusKb("VmHWM:") / 1024; }
// Starts the peak resident size again from the present one.
void resetPeak() {
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

// 99 students whose names differ in case and accents, and records over ten
// school years: practice of every type and tests, a few of unknown students.
void writeDataFolder(const QString& folder, int records) {
    const char* first[] = {"Ann", "bo", "Cy", "\xc9ric", "eve", "Zoe", "zoe", "Li", "Mar\xed" "a", "Sam", "Tom"};
    const char* last[] = {"Adams", "baker", "Clark", "Dunn", "\xc9vora", "Fox", "green", "Hill", "Ito"};
    std::string students;
    for (int n = 1; n <= 99; ++n) {
        std::string name = std::string(first[n % 11]) + " " + last[n / 11 % 9];
        char number[3];
        std::snprintf(number, sizeof number, "%-2d", n);
        students += (name + std::string(21, ' ')).substr(0, 21) + number + "99";
    }
    writeFile(folder + "/STUDENTS.DAT", students);

    std::mt19937 draw(2026);
    std::string all;
    all.reserve(static_cast<size_t>(records) * 25);
    for (int i = 0; i < records; ++i) {
        const int student = 1 + static_cast<int>(draw() % 101);  // 100 and 101: not in the list
        const int year = 16 + static_cast<int>(draw() % 10), month = 1 + static_cast<int>(draw() % 12),
                  day = 1 + static_cast<int>(draw() % 28);
        const bool test = draw() % 8 == 0;
        const int type = test ? 0 : 1 + static_cast<int>(draw() % 33);
        const int attempted = 1 + static_cast<int>(draw() % 20);
        const int correct = static_cast<int>(draw() % static_cast<unsigned>(attempted + 1));
        char record[32];
        std::snprintf(record, sizeof record, "K399%-2d%02d%02d%02d%s%02d%03d%03d%03d", student % 100, month, day,
                      year, test ? "98" : "99", type, attempted, correct, 1 + static_cast<int>(draw() % 40));
        all.append(record, 25);
    }
    writeFile(folder + "/RECORDS.DAT", all);
}

// Handles events until the widget has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~PaintWatch() override { w_->removeEventFilter(this); }
    void arm() { painted_ = false; }
    void wait() {
        while (!painted_) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted_ = true;
        return false;
    }

private:
    QWidget* w_;
    bool painted_ = false;
};

// Wall-clock and CPU time of one timed step, in milliseconds.
class Timer {
public:
    Timer() {
        wall_.start();
        cpu_ = cpuNs();
    }
    std::pair<double, double> elapsed() const {
        return {static_cast<double>(wall_.nsecsElapsed()) / 1e6, static_cast<double>(cpuNs() - cpu_) / 1e6};
    }

private:
    static long long cpuNs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1000000000LL + t.tv_nsec;
    }
    QElapsedTimer wall_;
    long long cpu_;
};

struct Samples {
    std::vector<double> wall, cpu;
    void add(std::pair<double, double> t) {
        wall.push_back(t.first);
        cpu.push_back(t.second);
    }
};

double median(std::vector<double> s) {
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    return n == 0 ? 0 : n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}
double least(const std::vector<double>& s) { return *std::min_element(s.begin(), s.end()); }
double greatest(const std::vector<double>& s) { return *std::max_element(s.begin(), s.end()); }

// One side's samples as a line the parent reads back.
void printSamples(const char* what, const std::vector<double>& s) {
    std::printf("%s", what);
    for (double v : s) std::printf(" %.3f", v);
    std::printf("\n");
}

// The display: filled and shown as "Display Records for All Students" does,
// then each sort option clicked in turn; "Done" unloads it.
int runDisplay(int repetitions) {
    geo::LoadLessonTitles();
    geo::G.SortBy = 1;
    geo::G.SortDir = 1;
    Samples show, sort;
    long resident = 0;
    for (int rep = 0; rep < repetitions; ++rep) {
        {
            Timer timer;
            geo::FillRecordsDisplay(-1);
            geo::FrmDisplay& d = geo::frmDisplay();
            PaintWatch watch(d.lstRecords->viewport());
            d.show();
            watch.wait();
            show.add(timer.elapsed());
            resident = std::max(resident, residentMb());
            for (int option : {3, 4, 2, 1}) {
                watch.arm();
                Timer click;
                d.optSort[option]->click();
                watch.wait();
                sort.add(click.elapsed());
            }
            d.hide();
        }
        geo::unloadFrmDisplay();
    }
    printSamples("show", show.wall), printSamples("showcpu", show.cpu), printSamples("sort", sort.wall), printSamples("sortcpu", sort.cpu);
    std::printf("memory %ld %ld\n", resident, peakMb());
    return 0;
}

// The stock list: the same lines, formatted beforehand, added to a list with
// uniform row heights and shown, then its items sorted down and up.
int runStock(int repetitions) {
    geo::LoadLessonTitles();
    geo::G.SortBy = 1;
    geo::G.SortDir = 1;
    geo::FillRecordsDisplay(-1);
    geo::FrmDisplay& d = geo::frmDisplay();
    const QFont font = d.lstRecords->font();
    const QSize size = d.lstRecords->size();
    QStringList texts;
    for (int row = 0; row < d.records->rowCount(); ++row) texts.push_back(d.records->text(row));
    geo::unloadFrmDisplay();
    const long before = residentMb();
    resetPeak();
    Samples show, sort;
    long resident = 0;
    for (int rep = 0; rep < repetitions; ++rep) {
        Timer timer;
        auto stock = std::make_unique<QListWidget>();
        stock->setUniformItemSizes(true);
        stock->setFont(font);
        stock->resize(size);
        stock->addItems(texts);
        PaintWatch watch(stock->viewport());
        stock->show();
        watch.wait();
        show.add(timer.elapsed());
        resident = std::max(resident, residentMb() - before);
        for (Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
            watch.arm();
            Timer click;
            stock->sortItems(order);
            watch.wait();
            sort.add(click.elapsed());
        }
    }
    printSamples("show", show.wall), printSamples("showcpu", show.cpu), printSamples("sort", sort.wall), printSamples("sortcpu", sort.cpu);
    // Beyond what the formatted lines themselves take.
    std::printf("memory %ld %ld\n", resident, peakMb() - before);
    return 0;
}

struct Side {
    std::map<QString, std::vector<double>> samples;
    long resident = 0, peak = 0;
};

Side runChild(const QString& role, const QString& folder, int repetitions) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {role, folder, QString::number(repetitions)});
    child.waitForFinished(-1);
    Side side;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        QList<QByteArray> words = line.split(' ');
        if (words.size() < 2) continue;
        if (words[0] == "memory") {
            side.resident = words[1].toLong();
            side.peak = words[2].toLong();
            continue;
        }
        for (qsizetype i = 1; i < words.size(); ++i) side.samples[QString::fromLatin1(words[0])].push_back(words[i].toDouble());
    }
    if (child.exitCode() != 0 || side.samples.empty()) {
        std::fprintf(stderr, "the %s run failed\n", qPrintable(role));
        std::exit(2);
    }
    return side;
}

void report(const char* what, const Side& ours, const Side& stock) {
    const QString wall = QString::fromLatin1(what), cpu = wall + "cpu";
    const std::vector<double>&ow = ours.samples.at(wall), &sw = stock.samples.at(wall);
    const std::vector<double>&oc = ours.samples.at(cpu), &sc = stock.samples.at(cpu);
    std::printf("%-4s  display %6.0f ms (%.0f-%.0f; CPU %.0f ms, %.0f-%.0f; %zu samples)   "
                "stock list %6.0f ms (%.0f-%.0f; CPU %.0f ms, %.0f-%.0f; %zu samples)   ratio %.2f (CPU %.2f)\n",
                what, median(ow), least(ow), greatest(ow), median(oc), least(oc), greatest(oc), ow.size(), median(sw),
                least(sw), greatest(sw), median(sc), least(sc), greatest(sc), sw.size(), median(ow) / median(sw),
                median(oc) / median(sc));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString role = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Not "--display": the X platform takes that for the display to connect to.
    if (role == "--records-display" || role == "--stock-list") {
        geo::G.gDataPath = QString::fromLocal8Bit(argv[2]).toStdString() + "/";
        geo::G.gRecordMode = 2;
        const int repetitions = std::atoi(argv[3]);
        return role == "--records-display" ? runDisplay(repetitions) : runStock(repetitions);
    }

    // With no records the display has nothing to show: it says so in a message
    // box that nobody here would answer.
    char* end = nullptr;
    const long asked = argc > 1 ? std::strtol(argv[1], &end, 10) : 1000000;
    if (argc > 1 && (*end || asked < 1 || asked > INT_MAX)) {
        std::fprintf(stderr, "usage: %s [records] [repetitions]: records must be a whole number from 1, not \"%s\"\n",
                     argv[0], argv[1]);
        return 2;
    }
    const int records = static_cast<int>(asked);
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir folder;
    writeDataFolder(folder.path(), records);
    std::printf("%d records (%.1f MB file), %d repetitions, each side in a process of its own\n", records,
                records * 25 / 1e6, repetitions);
    std::fflush(stdout);
    const Side ours = runChild("--records-display", folder.path(), repetitions);
    const Side stock = runChild("--stock-list", folder.path(), repetitions);
    report("show", ours, stock);
    report("sort", ours, stock);
    std::printf("memory  display: resident %ld MB with the list shown, peak %ld MB   "
                "stock list: %ld MB more with the list shown, peak %ld MB more\n",
                ours.resident, ours.peak, stock.resident, stock.peak);
    const bool met = median(ours.samples.at("show")) < 1000 && median(ours.samples.at("sort")) < 1000;
    std::printf("target: show and sort each under 1000 ms: %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
