#include "lessons/sweep/Sweep.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "presentation/LessonInterface.h"
#include "presentation/ProgramState.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

namespace geo::lessons {

namespace {
// The sweep shows no window; figure labels still need fonts and explanations
// the (offscreen) problem form. The application is left to the end of the
// process (destroying it at exit crashes).
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "sweep";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
}  // namespace

Problem drawSeeded(Lesson& lesson, int type, long seed) {
    ensureApplication();  // a lesson may measure its figure's labels to accept a draw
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

// The text runs of one surface since it was cleared, each checked to lie in the
// part of it that shows (its first `visible` pixels) and to end kClearancePx
// before the frame on the right: a scroll bar may stand beyond it.
void readLines(const platform::Surface& s, QSizeF visible, const char* window, std::vector<std::string>& lines,
               std::vector<std::string>& faults) {
    // Counted in whole pixels of ink.
    auto endsPast = [&](const QRectF& ink) { return std::ceil(ink.right()) > visible.width() - kClearancePx; };
    for (const auto& op : s.textOps()) {
        lines.push_back(op.text);
        if (op.text.find_first_not_of(' ') == std::string::npos) continue;
        const QRectF ink = inkRect(op);
        if (endsPast(ink) || ink.left() < -0.5)
            faults.push_back(std::string("explanation: \"") + op.text + "\" is wider than the " + window);
        if (ink.bottom() > visible.height() + 0.5 || ink.top() < -0.5)
            faults.push_back(std::string("explanation: \"") + op.text + "\" lies below the end of the " + window);
    }
}

// The blank pixels between ink and a rectangle of whole pixels, across columns
// or rows, whichever are more (as inkGap counts them); 0 when they meet.
double rectGap(const QRectF& ink, const QRectF& b) {
    const QRectF a = QRectF(ink.toAlignedRect());
    return std::max({a.left() - b.right(), b.left() - a.right(), a.top() - b.bottom(), b.top() - a.bottom(), 0.0});
}

// Text of the explanation window that comes closer than kClearancePx to a figure
// placed in it: a copy of a figure box (with its frame) or the explanation's own
// figure box. Text inside a copy is a label printed on it.
void checkTextBesideFigures(const platform::Surface& window, const std::vector<QRectF>& figures,
                            std::vector<std::string>& faults) {
    std::vector<const platform::DrawOp*> frames;
    for (const auto& op : window.ops())
        if (op.kind == platform::DrawKind::Box) frames.push_back(&op);
    for (const auto& op : window.textOps()) {
        if (op.text.find_first_not_of(' ') == std::string::npos) continue;
        const QRectF ink = inkRect(op);
        double gap = kClearancePx;
        for (const QRectF& figure : figures)
            if (!figure.contains(ink)) gap = std::min(gap, rectGap(ink, figure));
        for (const auto* frame : frames) gap = std::min(gap, inkGap(ink, *frame));
        if (gap < kClearancePx) {
            std::ostringstream out;
            out << "explanation: \"" << op.text << "\" is " << std::floor(gap * 10) / 10 << " px from the figure";
            faults.push_back(out.str());
        }
    }
}
}  // namespace

bool recordFigure(const Lesson& lesson, const Problem& p, platform::Surface& into) {
    const std::optional<FigureBox> box = lesson.figureBox(p);
    if (!box) return false;
    ensureApplication();
    // The problem form's figure box draws inside its border: white, MS Sans Serif
    // 9.75 bold, pixel scale.
    const int border = 2 * platform::PictureBox::kBorderPixels;
    into.resize(int(box->widthCols * G.gColWidth + 0.5) - border, int(box->heightRows * G.gRowHeight + 0.5) - border);
    into.setFont({"MS Sans Serif", 9.75, true});
    into.setPixelScale();
    into.setForeColor(platform::colours::Black);
    into.setDrawWidth(1);
    into.cls();
    into.clearOps();
    lesson.drawFigure(p, into);
    return true;
}

std::vector<std::string> checkProblem(const LessonRow& entry, const Lesson& lesson, const Problem& p) {
    std::vector<std::string> faults;
    if (p.correctLetter < 'A' || p.correctLetter > 'E') faults.push_back("no correct letter");
    const AnswerLayout layout = lesson.answerLayout(p);
    if (layout.choiceCount < 5) {
        if (p.correctLetter == 'E') faults.push_back("keyed E with four boxes");
        if (!p.box[5].empty()) faults.push_back("a fifth box with four boxes");
    } else if (p.mode != ChoiceMode::All && p.box[5] != "None of the above") {
        faults.push_back("box 5 is not None of the above");
    }
    auto room = [&](const std::optional<BoxFont>& font) {
        return layout.widthCols * 16 - (font && font->textX ? font->textX : layout.textX);
    };
    const int last = p.mode == ChoiceMode::All ? 5 : 4;
    ensureApplication();  // box fonts are measured
    for (int k = 1; k <= last; ++k) {
        if (p.box[k].empty()) faults.push_back(std::string("box ") + boxLetter(k) + " is empty");
        const std::optional<BoxFont> font = lesson.boxFont(p, k);
        if (printedWidthPx(p.box[k], font) > room(font))
            faults.push_back(std::string("box ") + boxLetter(k) + " text \"" + p.box[k] + "\" is wider than its box");
    }
    static platform::Surface figure;
    const bool hasFigure = recordFigure(lesson, p, figure);
    if (hasFigure)
        for (auto& f : figureFaults(p, figure)) faults.push_back(std::move(f));
    Verdict v = entry.oracle(p, hasFigure ? &figure : nullptr);
    if (!v.fault.empty()) faults.push_back(v.fault);
    else if (v.letter != p.correctLetter)
        faults.push_back(std::string("keyed ") + p.correctLetter + " but the printed problem gives " + v.letter);
    return faults;
}

bool showsOwnFigure(const Lesson& lesson, const Problem& p, const platform::Surface& shown) {
    static platform::Surface recorded;
    if (!recordFigure(lesson, p, recorded)) return false;
    auto drawing = [](const platform::Surface& s) {
        std::vector<const platform::DrawOp*> ops;
        for (const auto& op : s.ops())
            if (op.kind != platform::DrawKind::Clear) ops.push_back(&op);
        return ops;
    };
    const auto want = drawing(recorded), have = drawing(shown);
    if (have.size() < want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i) {
        const auto &a = *want[i], &b = *have[i];
        if (a.kind != b.kind || a.text != b.text || a.ux != b.ux || a.uy != b.uy || a.ux2 != b.ux2 ||
            a.uy2 != b.uy2 || a.radius != b.radius || a.start != b.start || a.end != b.end)
            return false;
    }
    return true;
}

std::vector<std::string> readExplanationPage(const Lesson* lesson, const Problem& p, ExplanationRecord& shown) {
    std::vector<std::string> faults;
    platform::hideControlsNotShownAgain();  // the page as the student sees it
    auto& form = frmKW();
    auto& scrolling = form.picExpWindowScrolling->surface();
    // The scrolling window stands in its frame's inside at the left, the frame's
    // border hiding its last pixels: scrolled to the end, its height less the
    // frame's border shows.
    const auto* frame = form.picExpWindowMain;
    const QSizeF visible(frame->surface().width(), scrolling.height() - (frame->height() - frame->surface().height()));
    readLines(scrolling, visible, "explanation window", shown.lines, faults);
    const auto& heading = form.picExpWindowHeading->surface();
    readLines(heading, QSizeF(heading.width(), heading.height()), "heading strip", shown.heading, faults);
    shown.windows.push_back(std::make_shared<platform::Surface>(scrolling));
    if (!form.picExpWindowHeading->isHidden())
        for (auto& row : printedRows(heading)) shown.rows.push_back(std::move(row));
    for (auto& row : printedRows(scrolling)) shown.rows.push_back(std::move(row));
    // The figure boxes an explanation copies beside its text (the glyph sheet's
    // blits are letters).
    const std::set<std::string> figureBoxes = {form.picGraph->surface().name(), form.picGraph2D[1]->surface().name(),
                                               form.picGalleryImage[1]->surface().name()};
    std::vector<QRectF> figures;
    if (!form.picGraphExp->isHidden()) {
        shown.figure = std::make_shared<platform::Surface>(form.picGraphExp->surface());
        figures.push_back(QRectF(form.picGraphExp->geometry()));
        for (auto& f : labelClearanceFaults(*shown.figure, "explanation figure")) faults.push_back(std::move(f));
    }
    for (const auto& op : scrolling.ops()) {
        if (op.kind == platform::DrawKind::Picture && op.source.rfind("picExp(", 0) == 0)
            shown.page = std::atoi(op.source.c_str() + 7);
        if (op.kind == platform::DrawKind::Blit && figureBoxes.count(op.source))
            figures.push_back(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)));
        if (op.kind == platform::DrawKind::Blit && op.source == form.picGraph->surface().name()) {
            shown.figureCopied = true;
            if (!lesson || !showsOwnFigure(*lesson, p, form.picGraph->surface()))
                faults.push_back("explanation: the figure copied is not the problem's own figure");
            // What the explanation may have added to it.
            for (auto& f : labelClearanceFaults(form.picGraph->surface(), "explanation's copy of the figure"))
                faults.push_back(std::move(f));
        }
    }
    checkTextBesideFigures(scrolling, figures, faults);
    return faults;
}

std::vector<std::string> checkExplanation(const LessonRow& entry, Lesson& lesson, const Problem& p,
                                          ExplanationRecord& shown) {
    ensureApplication();
    std::vector<std::string> faults;
    shown = {};
    auto& form = frmKW();
    auto readPage = [&] {
        for (auto& f : readExplanationPage(&lesson, p, shown)) faults.push_back(std::move(f));
    };

    // The problem as the student saw it, then the explanation as the dialogue opens it.
    G.gProblemType = p.type;
    ClearProblemDisplay();
    showFigure(lesson, p);
    if (lesson.figureBox(p)) shown.problemFigure = std::make_shared<platform::Surface>(form.picGraph->surface());
    const ExplanationWindow window = lesson.explanationWindow(p.type);
    G.gMaxLineChars = static_cast<std::int16_t>(window.maxLineChars);
    ClearProblemDisplay();
    PrintExpHeading(p.type);
    SetUpExpWindow(window.layout, window.scrollLines, window.headingLines);

    const platform::ScriptedUser previous = platform::scriptedUser();
    platform::setScriptedUser([&](std::string_view what) {
        if (what != "proceed" && what != "page") return;  // the wait's watchdog reports it
        readPage();
        ++shown.pages;
        if (what == "proceed") form.cmdProceed_Click();
        else G.gUserResponse = "E1";
    });
    try {
        lesson.showExplanation(p);
        readPage();
    } catch (const std::exception& e) {
        faults.push_back(std::string("explanation: ") + e.what());
    }
    platform::setScriptedUser(previous);
    HideExpWindow();

    bool somethingShown = shown.page != 0 || shown.figureCopied;
    for (const auto& l : shown.lines) somethingShown = somethingShown || l.find_first_not_of(' ') != std::string::npos;
    if (!somethingShown) faults.push_back("explanation: shows nothing");
    if (entry.explains) {
        const Verdict v = entry.explains(p, shown);
        if (!v.fault.empty()) faults.push_back("explanation: " + v.fault);
        else if (v.letter != 0 && v.letter != p.correctLetter)
            faults.push_back(std::string("explanation: states the answer of box ") + v.letter + " but the key is " +
                             p.correctLetter);
    }
    return faults;
}

long explanationStride(long count) { return std::max(1L, count / 2000); }

std::string problemJson(const Problem& p, long seed, const ExplanationRecord* shown) {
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
    out += '"';
    if (shown) {
        out += ",\"explanation\":[";
        for (size_t i = 0; i < shown->rows.size(); ++i) {
            if (i) out += ',';
            appendJsonString(out, shown->rows[i]);
        }
        out += ']';
        if (shown->page) out += ",\"page\":" + std::to_string(shown->page);
    }
    out += '}';
    return out;
}

SweepReport sweep(const LessonRow& entry, long firstSeed, long count, std::ostream* json, bool everyExplanation) {
    SweepReport report;
    report.type = entry.type;
    const long stride = everyExplanation ? 1 : explanationStride(count);
    for (long seed = firstSeed; seed < firstSeed + count; ++seed) {
        // A fresh lesson for each seed: a lesson that remembers its last problem
        // would otherwise make a seed's problem depend on the seeds before it.
        auto lesson = entry.make ? entry.make() : nullptr;
        std::vector<std::string> faults;
        Problem p = lesson ? drawSeeded(*lesson, entry.type, seed) : entry.drawChecked(seed, &faults);
        ++report.problems;
        std::optional<ExplanationRecord> shown;
        if (lesson) {
            try {
                faults = checkProblem(entry, *lesson, p);
                if ((seed - firstSeed) % stride == 0) {
                    ++report.explanations;
                    shown.emplace();
                    for (auto& f : checkExplanation(entry, *lesson, p, *shown)) faults.push_back(std::move(f));
                }
            } catch (const std::exception& e) {
                faults.push_back(std::string("ended: ") + e.what());
            }
        }
        if (json) *json << problemJson(p, seed, shown ? &*shown : nullptr) << '\n';
        if (faults.empty()) continue;
        ++report.faulty;
        if (report.samples.size() < 10)
            report.samples.push_back("type " + std::to_string(entry.type) + " seed " + std::to_string(seed) + ": " +
                                     faults.front() + "  " + problemJson(p, seed));
    }
    return report;
}

double problemsPerSecond(const LessonRow& entry, long count) {
    auto lesson = entry.make ? entry.make() : nullptr;
    ensureApplication();
    platform::Rnd(-1.0);
    auto start = std::chrono::steady_clock::now();
    volatile char sink = 0;
    for (long i = 0; i < count; ++i)
        sink = sink + (lesson ? drawProblem(*lesson, entry.type) : entry.drawChecked(i + 1, nullptr)).correctLetter;
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return count / elapsed.count();
}

}  // namespace geo::lessons
