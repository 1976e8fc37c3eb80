/*
 * Asks in which of five eras an event from the history of geometry belongs. generate draws an
 * event index, turns the event's date text into a signed year, maps that year to an era through
 * the start years, and offers the five era labels in fixed order with that era as the correct box.
 * The figure draws the labelled time line, and the explanation lists every event with its date.
 * Event numbers are 1-based throughout, and the table is in time order.
 */
#include "lessons/circles/HistoryLesson.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Surface.h"
#include "presentation/LessonInterface.h"

#include <array>
#include <string_view>

namespace geo::history {

namespace {

// In time order; the explanation lists them so, with Euclid after event 12.
constexpr Event kEventTable[kEvents] = {
    {"~p approximated by 3.", "4000 B.C."},
    {"Earliest records of geometry (Egypt,Babylonia).", "2500 B.C."},
    {"Ahmes - left records of Egyptian geometry.", "1650 B.C."},
    {"~p approximated by 3.16", "1650 B.C."},
    {"Age of Greek geometry begins (Thales).", "600 B.C."},
    {"Thales - called the father of geometry.", "600 B.C."},
    {"Pythagoras - religious order/many geometric advances.", "540 B.C."},
    {"Hippocrates of Chios - famous Greek geometer.", "450 B.C."},
    {"Golden section - Greek discovery.", "450 B.C."},
    {"Socrates - insisted on careful definition of terms.", "425 B.C."},
    {"Eudoxus - studied ratio, proportion, incommensurability.", "400 B.C."},
    {"Plato - considered geometry a way of thinking.", "400 B.C."},
    {"Archimedes - discovered many geometric truths.", "225 B.C."},
    {"~p bounded by 223/71 and 22/7.", "225 B.C."},
    {"Apollonius - studied conic curves.", "200 B.C."},
    {"Heron - Greek geometer/Heron's formula.", "20 A.D."},
    {"Ptolemy - Greek geometer.", "150 A.D."},
    {"~p calculated as 3.1416 (Aryabhata).", "476 A.D."},
    {"Trigonometric tables formalized.", "1000 A.D."},
    {"Descartes - introduced coordinate geometry.", "1600 A.D."},
    {"Pascal - made many mathematical discoveries.", "1600 A.D."},
    {"Gauss - made many mathematical discoveries.", "1800 A.D."},
    {"Legendre - made many mathematical discoveries.", "1800 A.D."},
    {"Poncelet - formalized projective geometry.", "1822 A.D."},
    {"Lobachevsky - Noneuclidean geometries.", "1829 A.D."},
    {"Grassmann - higher dimensional coordinate geometry.", "1850 A.D."},
    {"Formal vector geometry introduced.", "1850 A.D."},
    {"Trisection of an angle shown to be impossible.", "1850 A.D."},
    {"Riemann - made many mathematical discoveries.", "1850 A.D."},
    {"Topology invented.", "1900 A.D."},
    {"~p calculated to thousands of decimal places.", "1950 A.D."},
};

// Not in the table, so it is never asked; only the explanation prints it.
constexpr const char* kEuclid = "Euclid - collected and arranged much of what was known of geometry - 300 B.C.";

// First year of eras 1 to 5; Euclid (300 B.C.) opens era 3.
constexpr int kEraStart[6] = {0, -5000, -499, -300, 1501, 1801};

}  // namespace

// Ends the program on an index outside 1..kEvents instead of reading past the table.
const Event& event(int k) {
    if (k < 1 || k > kEvents) platform::endProgram("DoProblemGE36: there is no event " + std::to_string(k));
    return kEventTable[k - 1];
}

std::string statement(int k) {
    std::string s = event(k).statement;
    // A leading "~p" is replaced by the single character platform::chr(249); other statements pass
    // unchanged.
    if (s.rfind("~p", 0) == 0) s = platform::chr(249) + s.substr(2);
    return s;
}

int year(const std::string& date) {
    // std::stoi reads only the leading digits, so "300 B.C." gives 300, which the era suffix makes
    // -300; a date without leading digits makes stoi throw.
    const int n = std::stoi(date);
    return date.find("B.C.") != std::string::npos ? -n : n;
}

// Takes the last era whose start the year reaches, defaulting to era 1 for anything before -499.
// So -400 is era 2, -300 and -225 are era 3, 1800 is still era 4, and 1822 is era 5.
int eraOf(int y) {
    int era = 1;
    for (int e = 2; e <= 5; ++e)
        if (y >= kEraStart[e]) era = e;
    return era;
}

const std::string& eraLabel(int era) {
    static const std::array<std::string, 6> labels = {"",
                                                      "5000 B.C. - 500 B.C.",
                                                      "499 B.C.  - Pre-Euclid (300 B.C.)",
                                                      "Euclid    - 1500 A.D.",
                                                      "1501 A.D. - 1800 A.D.",
                                                      "1801 A.D. - Today"};
    // at() throws std::out_of_range for an era outside 0 to 5.
    return labels.at(era);
}

}  // namespace geo::history

namespace geo {

using lessons::Problem;

void HistoryLesson::generate(Problem& p, lessons::Draws& draws) {
    // Tens, then units: events 30 and 31 come up five times as often as the
    // others. The draw that would give 0 names no event and is drawn again.
    int index = 0;
    // With tens of 30 the units draw has only two outcomes, so the index never passes 31.
    while (index == 0) {
        index = 10 * draws.random(4, 1)[1];
        index += draws.random(index < 30 ? 10 : 2, 1)[1];
    }
    const auto& e = history::event(index);
    const int era = history::eraOf(history::year(e.date));

    p.kind = lessons::ChoiceKind::Texts;
    p.mode = lessons::ChoiceMode::All;
    // The labels stay in era order, so box k is era k and the era number can serve directly as
    // correctIndex.
    p.fixedOrder = true;
    for (int k = 1; k <= 5; ++k) p.text[k] = history::eraLabel(k);
    p.correctIndex = era;
    p.setData(index);
    p.note("event", index);
    p.note("era", era);

    p.locate(11, 1);
    p.printWrapped("At what era of the time line does the following belong?");
    p.printLine("");
    p.printWrapped(history::statement(index));
}

std::optional<lessons::FigureBox> HistoryLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{4, 1.5, 37, 6};
}

void HistoryLesson::drawFigure(const Problem&, platform::Surface& s) const {
    s.setScale(-10, 6, 10, -2);
    s.setDrawWidth(1);
    s.setFontSize(8);  // the years are what the student reads the eras from
    s.setForeColor(platform::colours::Black);
    // Two lines a tenth apart make the axis; each tick crosses it from 0.5 to -0.5.
    s.line(-9, 0, 9, 0);
    s.line(-9, -0.1, 9, -0.1);
    for (double x : {-9.0, -4.0, -2.5, 0.0, 0.1, 4.5, 6.75, 9.0}) s.line(x, 0.5, x, -0.5);
    // Tick labels stand upright, one character under the other, ending at y = 1.5.
    struct Tick {
        const char* text;
        double x;
    };
    for (const Tick& t : {Tick{"5000", -9.1}, Tick{"500", -4.1}, Tick{"300", -2.6}, Tick{"0", -0.1},
                          Tick{"1500", 4.4}, Tick{"1800", 6.65}, Tick{"Today", 8.9}}) {
        const std::string_view text = t.text;
        // Starts one unit higher per extra character, so "5000" prints at 4.5, 3.5, 2.5 and 1.5.
        // Each label sits 0.1 left of its tick, and the tick at 0.1 has none.
        double y = 1.5 + static_cast<double>(text.size() - 1);
        for (char c : text) {
            s.currentX = t.x;
            s.currentY = y;
            s.print(std::string(1, c));
            y -= 1;
        }
    }
    // The era markers go below the axis, on either side of year zero.
    s.setForeColor(platform::colours::Red);
    s.currentX = -5;
    s.currentY = -0.7;
    s.print("B.C.");
    s.currentX = 4;
    s.currentY = -0.7;
    s.print("A.D.");
}

lessons::AnswerLayout HistoryLesson::answerLayout(const Problem&) const {
    // Size 14 rather than 15: at 15 the second era's label runs past its box.
    return {.style = 2, .row = 17.5, .col1 = 1, .col2 = 21, .col3 = 0, .widthCols = 19.8, .heightPx = 45,
            .gapPx = 18, .fontName = "TNR", .fontSize = 14, .yOffset = 0, .textX = 41};
}

std::optional<lessons::BoxFont> HistoryLesson::boxFont(const Problem&, int) const {
    return lessons::BoxFont{"Times New Roman", true, 14};
}

bool HistoryLesson::printOwnChoices(const Problem& p) {
    // One x position per box, with index 0 unused to match the 1-based box numbers; the middle
    // argument is the same for every box.
    constexpr int kTextX[6] = {0, 45, 41, 45, 42, 45};
    for (int k = 1; k <= 5; ++k) {
        SetAnswerPosition(k, 12, kTextX[k]);
        PrintAnswerText(k, p.box[k]);
    }
    return true;
}

void HistoryLesson::showExplanation(const Problem&) {
    lessons::showHeadingPicture(5);
    ExpLocate(2, 1);
    G.gMaxLineChars = 37;  // at 38 a full line runs up to the scroll bar
    // Euclid follows event 12 (400 B.C.) and comes before event 13 (225 B.C.), keeping the list in
    // time order.
    for (int k = 1; k <= history::kEvents; ++k) {
        ExpPrintWrapped(history::statement(k) + " - " + history::event(k).date);
        ExpPrintLine();
        if (k == 12) {
            ExpPrintWrapped(history::kEuclid);
            ExpPrintLine();
        }
    }
}

}  // namespace geo
