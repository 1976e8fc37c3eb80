#include "lessons/sweep/Sweep.h"

#include "platform/Cp1252.h"
#include "platform/Random.h"
#include "presentation/ProgramState.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

namespace geo::lessons {

Problem drawSeeded(Lesson& lesson, int type, long seed) {
    platform::Rnd(-static_cast<double>(seed));
    return drawProblem(lesson, type);
}

namespace {

// Courier New bold 20 is 16 pixels a character; exponent carets do not print.
// A box that prints its text on lines cut at carriage returns is as wide as its widest line.
double printedWidthPx(const std::string& text, const std::optional<BoxFont>& font) {
    if (const auto cut = text.find('\r'); cut != std::string::npos)
        return std::max(printedWidthPx(text.substr(0, cut), font), printedWidthPx(text.substr(cut + 1), font));
    if (font) {
        const QFontMetricsF metrics(platform::toQFont({font->name, double(font->size), font->bold}));
        return metrics.horizontalAdvance(platform::fromCp1252(text));
    }
    int chars = 0;
    for (char c : text) chars += c != '^';
    return chars * 16;
}

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x80) {
            char buf[8];
            unsigned code = c < 0x80 ? c : platform::cp1252ToUnicode(c).unicode();
            std::snprintf(buf, sizeof buf, "\\u%04x", code);
            out += buf;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

// The sweep runs without a window; figure labels still need fonts. The
// application is left to the end of the process (destroying it at exit crashes).
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "sweep";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

}  // namespace

bool recordFigure(const Lesson& lesson, const Problem& p, platform::Surface& into) {
    const std::optional<FigureBox> box = lesson.figureBox(p);
    if (!box) return false;
    ensureGuiApplication();
    into.resize(int(box->widthCols * G.gColWidth + 0.5), int(box->heightRows * G.gRowHeight + 0.5));
    // The problem form's figure box: white, MS Sans Serif 9.75 bold, pixel scale.
    into.setFont({"MS Sans Serif", 9.75, true});
    into.setPixelScale();
    into.setForeColor(platform::colours::Black);
    into.setDrawWidth(1);
    into.cls();
    into.clearOps();
    lesson.drawFigure(p, into);
    return true;
}

std::vector<std::string> checkProblem(const SweepEntry& entry, const Lesson& lesson, const Problem& p) {
    std::vector<std::string> faults;
    if (p.correctLetter < 'A' || p.correctLetter > 'E') faults.push_back("no correct letter");
    const AnswerLayout layout = lesson.answerLayout(p);
    if (layout.choiceCount < 5) {
        if (p.correctLetter == 'E') faults.push_back("keyed E with four boxes");
        if (!p.box[5].empty()) faults.push_back("a fifth box with four boxes");
    } else if (p.mode != ChoiceMode::All && p.box[5] != "None of the above") {
        faults.push_back("box 5 is not None of the above");
    }
    const double room = layout.widthCols * 16 - layout.textX;
    const int last = p.mode == ChoiceMode::All ? 5 : 4;
    ensureGuiApplication();  // box fonts are measured
    for (int k = 1; k <= last; ++k) {
        if (p.box[k].empty()) faults.push_back(std::string("box ") + boxLetter(k) + " is empty");
        if (printedWidthPx(p.box[k], lesson.boxFont(p, k)) > room)
            faults.push_back(std::string("box ") + boxLetter(k) + " text \"" + p.box[k] + "\" is wider than its box");
    }
    static platform::Surface figure;
    const bool hasFigure = recordFigure(lesson, p, figure);
    Verdict v = entry.oracle(p, hasFigure ? &figure : nullptr);
    if (!v.fault.empty()) faults.push_back(v.fault);
    else if (v.letter != p.correctLetter)
        faults.push_back(std::string("keyed ") + p.correctLetter + " but the printed problem gives " + v.letter);
    return faults;
}

std::string problemJson(const Problem& p, long seed) {
    std::string out = "{\"type\":" + std::to_string(p.type) + ",\"seed\":" + std::to_string(seed) + ",\"drawn\":{";
    for (size_t i = 0; i < p.drawn.size(); ++i) {
        if (i) out += ',';
        appendJsonString(out, p.drawn[i].first);
        out += ':';
        appendJsonString(out, p.drawn[i].second);
    }
    out += "},\"question\":";
    appendJsonString(out, p.questionText());
    out += ",\"boxes\":[";
    const int last = p.box[5].empty() ? 4 : 5;
    for (int k = 1; k <= last; ++k) {
        if (k > 1) out += ',';
        appendJsonString(out, p.box[k]);
    }
    out += "],\"correct\":\"";
    out += p.correctLetter;
    out += "\"}";
    return out;
}

SweepReport sweep(const SweepEntry& entry, long firstSeed, long count, std::ostream* json) {
    SweepReport report;
    report.type = entry.type;
    for (long seed = firstSeed; seed < firstSeed + count; ++seed) {
        // A fresh lesson for each seed: a lesson that remembers its last problem
        // would otherwise make a seed's problem depend on the seeds before it.
        auto lesson = entry.make ? entry.make() : nullptr;
        std::vector<std::string> faults;
        Problem p = lesson ? drawSeeded(*lesson, entry.type, seed) : entry.drawChecked(seed, faults);
        ++report.problems;
        if (json) *json << problemJson(p, seed) << '\n';
        if (lesson) faults = checkProblem(entry, *lesson, p);
        if (faults.empty()) continue;
        ++report.faulty;
        if (report.samples.size() < 10)
            report.samples.push_back("type " + std::to_string(entry.type) + " seed " + std::to_string(seed) + ": " +
                                     faults.front() + "  " + problemJson(p, seed));
    }
    return report;
}

double problemsPerSecond(const SweepEntry& entry, long count) {
    auto lesson = entry.make ? entry.make() : nullptr;
    platform::Rnd(-1.0);
    auto start = std::chrono::steady_clock::now();
    volatile char sink = 0;
    std::vector<std::string> faults;
    for (long i = 0; i < count; ++i)
        sink = sink + (lesson ? drawProblem(*lesson, entry.type) : entry.drawChecked(i + 1, faults)).correctLetter;
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return count / elapsed.count();
}

}  // namespace geo::lessons
