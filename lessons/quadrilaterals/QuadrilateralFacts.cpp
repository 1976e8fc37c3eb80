#include "lessons/quadrilaterals/QuadrilateralFacts.h"

#include "lessons/quadrilaterals/FigureReading.h"
#include "lessons/quadrilaterals/QuadrilateralLessons.h"
#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <QFontMetricsF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>

namespace geo {

namespace quadrilateralFacts {

namespace {

const char* const kWritten[12] = {"",
                                  "AB = CD",
                                  "BC = AD",
                                  nullptr,  // the angles at A and C
                                  nullptr,  // the angles at B and D
                                  "ABCD is a parallelogram",
                                  "AE = FC",
                                  "AF = EC",
                                  "DE & BF perpendicular to AC",
                                  "DE = BF",
                                  "AE = DE",
                                  "BF = CF"};

// Statements 12 to 25: the two marked angles each one says are equal.
constexpr int kAnglePairs[14][2] = {{3, 4}, {5, 6}, {1, 5}, {2, 6}, {3, 5}, {1, 2}, {1, 7},
                                    {4, 6}, {2, 8}, {7, 8}, {5, 7}, {4, 8}, {9, 10}, {11, 12}};

// Marked angles 1 to 12: the arm ends and the vertex, as the figure letters them.
constexpr char kMarkedAngles[13][4] = {"",    "ADE", "CBF", "BAC", "DCA", "CAD", "ACB",
                                       "EDC", "FBA", "DEA", "BFC", "CED", "AFB"};

struct Pt {
    double x, y;
};

Pt along(Pt p, Pt q, double t) { return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)}; }

// The figure of one rule group: the parallelogram ABCD (AB level, A at the
// bottom left) and E and F on the diagonal AC, E nearer to A. DE and BF stand
// perpendicular to AC, and AE and FC equal, only where the givens make them so;
// elsewhere they are drawn visibly slanted and unequal, so that no statement the
// group leaves open looks true. Each shape also leaves its angles wide enough to
// hold their numbers near their own corners.
struct Figure {
    std::array<Pt, 6> at;
    Pt point(char letter) const {
        if (letter < 'A' || letter > 'F') platform::endProgram(std::string("DrawQuadrilateralFigure: no point ") + letter);
        return at[letter - 'A'];
    }
};

Figure figureOf(int group) {
    // Angles BAC and CAD in degrees, and E and F as shares of AC from A (where
    // the group does not fix them).
    struct Shape {
        double bac, cad, e, f;
    };
    const Shape shape = group <= 4   ? Shape{32.3, 70.5, 0.524, 0.706}
                        : group <= 6 ? Shape{29.85, 75.1, 0.266, 0}
                        : group <= 8 ? Shape{23, 37.8, 0, 0}
                                     : Shape{23.35, 55.3, 0, 0.544};
    constexpr double degree = std::numbers::pi / 180;
    const Pt a{0, 0}, c{std::cos(shape.bac * degree), std::sin(shape.bac * degree)};
    const Pt b{std::sin(shape.cad * degree) / std::sin((shape.bac + shape.cad) * degree), 0};
    const Pt d{c.x - b.x, c.y};
    auto footOf = [&](Pt p) { return (p.x * c.x + p.y * c.y) / (c.x * c.x + c.y * c.y); };
    double e = shape.e, f = shape.f;
    if (group == 5 || group == 6) f = 1 - e;  // AE = FC
    if (group == 7 || group == 8) {           // the feet of the perpendiculars
        e = footOf(d);
        f = footOf(b);
    }
    if (group >= 9) {
        // AE = DE: E on the perpendicular bisector of AD.
        e = std::hypot(d.x, d.y) / (2 * std::cos(shape.cad * degree));
        // BF = CF: the half turn of group 9's figure, which maps ABCD onto itself.
        if (group == 10) std::tie(e, f) = std::pair{1 - f, 1 - e};
    }
    return {{a, b, c, d, along(a, c, e), along(a, c, f)}};
}

// The figure's lines, as drawn.
std::vector<std::pair<Pt, Pt>> segmentsOf(const Figure& g) {
    const auto p = [&](char c) { return g.point(c); };
    return {{p('A'), p('D')}, {p('D'), p('C')}, {p('C'), p('B')}, {p('B'), p('A')},
            {p('A'), p('C')}, {p('D'), p('E')}, {p('B'), p('F')}};
}

// Pixels between a rectangle and a segment (0 when they meet).
double gapToSegment(const QRectF& r, Pt p, Pt q) {
    auto pointToSegment = [](Pt x, Pt p, Pt q) {
        return quadrilaterals::distanceToSegment({x.x, x.y}, {{p.x, p.y}, {q.x, q.y}});
    };
    auto pointToRect = [&](Pt x) {
        const double dx = std::max({r.left() - x.x, 0.0, x.x - r.right()});
        const double dy = std::max({r.top() - x.y, 0.0, x.y - r.bottom()});
        return std::hypot(dx, dy);
    };
    // A segment through the rectangle with no end inside it crosses a diagonal.
    auto crosses = [](Pt a, Pt b, Pt c, Pt d) {
        auto side = [](Pt o, Pt p, Pt q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
        return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
    };
    const Pt corners[4] = {{r.left(), r.top()}, {r.right(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()}};
    if (crosses(p, q, corners[0], corners[2]) || crosses(p, q, corners[1], corners[3])) return 0;
    double gap = std::min(pointToRect(p), pointToRect(q));
    for (const Pt& c : corners) gap = std::min(gap, pointToSegment(c, p, q));
    return gap;
}

// A label's print cell (its top left in whole pixels, as printed) and its ink.
struct Placed {
    QRectF ink;
    double left, top;
};

// The figure's lines in pixels.
std::vector<std::pair<Pt, Pt>> pixelLines(const platform::Surface& s, const Figure& g) {
    std::vector<std::pair<Pt, Pt>> out;
    for (const auto& [p, q] : segmentsOf(g))
        out.push_back({{s.toPixelX(p.x), s.toPixelY(p.y)}, {s.toPixelX(q.x), s.toPixelY(q.y)}});
    return out;
}

// Text with its ink centred near `centre` (pixels), if there its ink stands 3
// blank pixels clear of every line (beyond the pen's edge, a pixel to spare) and
// clear of the labels already placed.
std::optional<Placed> fitAt(const platform::Surface& s, const std::vector<std::pair<Pt, Pt>>& lines,
                            const std::vector<QRectF>& taken, const std::string& text, Pt centre) {
    const QFontMetricsF fm(platform::toQFont(s.font()));
    const QRectF ink = fm.tightBoundingRect(platform::fromCp1252(text));
    const double left = std::round(centre.x - ink.center().x()), top = std::round(centre.y - ink.center().y() - fm.ascent());
    const QRectF at = ink.translated(left, top + fm.ascent());
    const double needed = 3 + s.drawWidth() / 2.0 + 1.6;
    for (const auto& [p, q] : lines)
        if (gapToSegment(at, p, q) < needed) return std::nullopt;
    for (const QRectF& t : taken)
        if (at.adjusted(-2, -2, 2, 2).intersects(t)) return std::nullopt;
    return Placed{at, left, top};
}

// The first place along the ray from `from` (figure units) towards `towards`
// (pixels) where the text fits.
Placed placeAlong(const platform::Surface& s, const Figure& g, Pt from, Pt towards, const std::string& text,
                  const std::vector<QRectF>& taken) {
    const auto lines = pixelLines(s, g);
    const double n = std::hypot(towards.x, towards.y);
    for (double r = 2; r < 100; r += 0.5)
        if (auto at = fitAt(s, lines, taken, text,
                            {s.toPixelX(from.x) + r * towards.x / n, s.toPixelY(from.y) + r * towards.y / n}))
            return *at;
    platform::endProgram("DrawQuadrilateralFigure: no room for " + text);
}

Pt pixelDirection(const platform::Surface& s, Pt u) {
    const auto [x, y] = quadrilaterals::pixelDirection(s, u.x, u.y);
    return {x, y};
}

Pt unit(Pt from, Pt to) {
    const double dx = to.x - from.x, dy = to.y - from.y, n = std::hypot(dx, dy);
    return {dx / n, dy / n};
}

// Figure letters and numbers, alike in the question's and the explanation's box.
void setLabelFont(platform::Surface& s) { s.setFont({.name = "MS Sans Serif", .size = 8, .bold = true}); }

std::string writtenText(int s) {
    const std::string a = quadrilaterals::angleSign();
    if (s == 3) return a + "A = " + a + "C";
    if (s == 4) return a + "B = " + a + "D";
    return kWritten[s];
}

// What the student reads in a question line or a box: "and" for "&", "are
// perpendicular" for "perpendicular".
std::string spelledOut(const std::string& text) {
    return vb::Replace(vb::Replace(text, "&", "and"), "perpendicular", "are perpendicular");
}

bool contains(const std::vector<int>& list, int s) { return std::find(list.begin(), list.end(), s) != list.end(); }

}  // namespace

const std::array<RuleGroup, 11>& ruleGroups() {
    // Group 8's consequences follow only when DE and BF are perpendicular to AC
    // (DE = BF with the parallelogram alone fixes nothing), so that is given too.
    static const std::array<RuleGroup, 11> groups{{
        {},
        {{1, 12}, {2, 3, 4, 5, 13}},
        {{2, 13}, {1, 3, 4, 5, 12}},
        {{1, 2}, {3, 4, 5, 12, 13}},
        {{5}, {1, 2, 3, 4, 12, 13}},
        {{1, 2, 6}, {3, 4, 5, 7, 9, 12, 13, 17, 21, 24, 25}},
        {{1, 2, 7}, {3, 4, 5, 6, 9, 12, 13, 17, 21, 24, 25}},
        {{5, 8}, {1, 2, 3, 4, 6, 7, 9, 12, 13, 17, 21, 24, 25}},
        {{5, 8, 9}, {1, 2, 3, 4, 6, 7, 12, 13, 17, 21, 24, 25}},
        {{5, 10}, {1, 2, 3, 4, 12, 13, 14}},
        {{5, 11}, {1, 2, 3, 4, 12, 13, 15}},
    }};
    return groups;
}

std::string statementText(int s, AngleNumbers& numbers) {
    if (s < 1 || s > kStatements) platform::endProgram("BuildStatementText: no statement " + std::to_string(s));
    if (s <= 11) return writtenText(s);
    auto numberOf = [&](int angle) {
        auto at = std::find(numbers.begin(), numbers.end(), angle);
        if (at == numbers.end()) at = numbers.insert(numbers.end(), angle);
        return std::to_string(at - numbers.begin() + 1);
    };
    const std::string a = quadrilaterals::angleSign();
    const std::string first = numberOf(kAnglePairs[s - 12][0]);
    return a + first + " = " + a + numberOf(kAnglePairs[s - 12][1]);
}

namespace {

// The letters A to F outside the figure: a corner's on the bisector of its
// outer angle, E's and F's across AC from D and from B.
std::vector<std::pair<char, Placed>> placeLetters(const platform::Surface& s, const Figure& g) {
    std::vector<std::pair<char, Placed>> out;
    std::vector<QRectF> taken;
    auto place = [&](char letter, Pt towards) {
        out.push_back({letter, placeAlong(s, g, g.point(letter), towards, std::string(1, letter), taken)});
        taken.push_back(out.back().second.ink);
    };
    static const char* const corners[] = {"DAB", "ABC", "BCD", "CDA"};
    for (const char* c : corners) {
        const Pt u = pixelDirection(s, unit(g.point(c[1]), g.point(c[0])));
        const Pt w = pixelDirection(s, unit(g.point(c[1]), g.point(c[2])));
        place(c[1], {-(u.x + w.x), -(u.y + w.y)});
    }
    const Pt along = pixelDirection(s, unit(g.point('A'), g.point('C')));
    for (auto [letter, away] : {std::pair{'E', 'D'}, std::pair{'F', 'B'}}) {
        Pt across{along.y, -along.x};
        const Pt to = pixelDirection(s, unit(g.point(letter), g.point(away)));
        if (across.x * to.x + across.y * to.y > 0) across = {-across.x, -across.y};
        place(letter, across);
    }
    return out;
}

void print(platform::Surface& s, const Placed& p, const std::string& text) {
    quadrilaterals::printAt(s, s.toUserX(p.left), s.toUserY(p.top), text);
}

}  // namespace

void drawQuadrilateral(platform::Surface& s, int group) {
    const Figure g = figureOf(group);
    // Equal units across and up, so that right angles look right, the figure
    // centred with room round it for the corners' letters.
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (char c : std::string("ABCD")) {
        left = std::min(left, g.point(c).x), right = std::max(right, g.point(c).x);
        bottom = std::min(bottom, g.point(c).y), top = std::max(top, g.point(c).y);
    }
    constexpr double marginPx = 15;
    const double perUnit = std::min((s.width() - 2 * marginPx) / (right - left), (s.height() - 2 * marginPx) / (top - bottom));
    const double cx = (left + right) / 2, cy = (bottom + top) / 2;
    const double halfW = s.width() / 2 / perUnit, halfH = s.height() / 2 / perUnit;
    s.setScale(cx - halfW, cy + halfH, cx + halfW, cy - halfH);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    for (const auto& [p, q] : segmentsOf(g)) s.line(p.x, p.y, q.x, q.y);
    setLabelFont(s);
    for (const auto& [letter, at] : placeLetters(s, g)) print(s, at, std::string(1, letter));
    s.setForeColor(platform::colours::Red);
}

void labelAngles(platform::Surface& s, int group, const AngleNumbers& numbers) {
    const Figure g = figureOf(group);
    setLabelFont(s);
    s.setForeColor(platform::colours::Red);
    std::vector<QRectF> taken;
    for (const auto& [letter, at] : placeLetters(s, g)) taken.push_back(at.ink);
    auto pixel = [&](char c) { return Pt{s.toPixelX(g.point(c).x), s.toPixelY(g.point(c).y)}; };
    const auto lines = pixelLines(s, g);
    const Pt a = pixel('A'), c = pixel('C');
    auto side = [&](Pt p) { return (c.x - a.x) * (p.y - a.y) - (c.y - a.y) * (p.x - a.x); };
    // The narrowest angles first: they have the least room.
    auto spanOf = [&](int marked) {
        const char* name = kMarkedAngles[marked];
        const Pt v = pixel(name[1]), p = pixel(name[0]), q = pixel(name[2]);
        double span = std::atan2(q.y - v.y, q.x - v.x) - std::atan2(p.y - v.y, p.x - v.x);
        while (span > std::numbers::pi) span -= 2 * std::numbers::pi;
        while (span < -std::numbers::pi) span += 2 * std::numbers::pi;
        return span;
    };
    std::vector<std::size_t> order(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > 12)
            platform::endProgram("PrintAngleLabel: no marked angle " + std::to_string(numbers[i]));
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return std::fabs(spanOf(numbers[x])) < std::fabs(spanOf(numbers[y])); });
    for (std::size_t i : order) {
        const char* name = kMarkedAngles[numbers[i]];
        const std::string text = std::to_string(i + 1);
        const Pt v = pixel(name[1]), p = pixel(name[0]);
        const double from = std::atan2(p.y - v.y, p.x - v.x), span = spanOf(numbers[i]);
        // The nearest place inside the angle where the number fits and stands
        // plainly nearer to its own corner than to any other point with an
        // angle there (E and F have none on the side of AC away from D and B).
        auto ownCorner = [&](Pt centre, double by) {
            const double own = std::hypot(centre.x - v.x, centre.y - v.y);
            for (char o : std::string("ABCDEF")) {
                if (o == name[1]) continue;
                if (o == 'E' && side(centre) * side(pixel('D')) <= 0) continue;
                if (o == 'F' && side(centre) * side(pixel('B')) <= 0) continue;
                const Pt w = pixel(o);
                if (std::hypot(centre.x - w.x, centre.y - w.y) <= by * own) return false;
            }
            return true;
        };
        std::optional<Placed> best;
        // Plainly nearer its own corner if it can be, else just nearer.
        for (double by : {1.1, 1.0})
            for (double r = 4; r < 150 && !best; r += 1)
                for (int k = 1; k < 24 && !best; ++k) {
                    // Out from the bisector, alternately to either side.
                    const double angle = from + (0.5 + (k % 2 ? 1 : -1) * (k / 2) / 24.0) * span;
                    const Pt centre{v.x + r * std::cos(angle), v.y + r * std::sin(angle)};
                    if (ownCorner(centre, by)) best = fitAt(s, lines, taken, text, centre);
                }
        // Were the angle crowded beyond that: on its bisector, clear of the lines.
        for (double r = 4; r < 150 && !best; r += 1) {
            const double angle = from + span / 2;
            best = fitAt(s, lines, {}, text, {v.x + r * std::cos(angle), v.y + r * std::sin(angle)});
        }
        if (!best) platform::endProgram("PrintAngleLabel: no room for number " + text + " in angle " + name);
        taken.push_back(best->ink);
        print(s, *best, text);
    }
}

}  // namespace quadrilateralFacts

using lessons::Problem;
namespace facts = quadrilateralFacts;

void QuadrilateralFactsLesson::generate(Problem& p, lessons::Draws& draws) {
    facts::Drawn d;
    d.group = draws.distinct(10, 1)[1];
    d.noneCorrect = draws.random(8, 1)[1] == 0;
    const facts::RuleGroup& g = facts::ruleGroups()[d.group];
    d.statement[1] = g.consequences[draws.random(int(g.consequences.size()), 1)[1]];
    // Every group leaves at least ten statements that are neither given nor
    // consequences: the search goes on until four distinct ones are found.
    for (int slot = 2; slot <= 5;) {
        const int candidate = draws.random(facts::kStatements, 1)[1] + 1;
        if (facts::contains(g.consequences, candidate) || facts::contains(g.givens, candidate) ||
            std::find(d.statement.begin() + 1, d.statement.begin() + slot, candidate) != d.statement.begin() + slot)
            continue;
        d.statement[slot++] = candidate;
    }

    // The boxes' statements number their angles first, then the givens.
    const int first = d.noneCorrect ? 2 : 1;
    p.kind = lessons::ChoiceKind::Texts;
    for (int k = 1; k <= 4; ++k) p.text[k] = facts::spelledOut(facts::statementText(d.statement[first + k - 1], d.numbers));
    p.correctIndex = 1;
    if (d.noneCorrect) {
        // The right statement is shown nowhere, so its angles get no numbers.
        facts::AngleNumbers unshown = d.numbers;
        p.mode = lessons::ChoiceMode::NoneCorrect;
        p.answerText = facts::spelledOut(facts::statementText(d.statement[1], unshown));
    }
    std::vector<std::string> givens;
    for (int s : g.givens)
        givens.push_back(std::string(1, char(253)) + " " + facts::spelledOut(facts::statementText(s, d.numbers)));

    p.note("group", d.group);
    p.note("none", d.noneCorrect ? 1 : 0);
    for (std::size_t i = 0; i < d.numbers.size(); ++i) p.note("label" + std::to_string(i + 1), d.numbers[i]);
    for (std::size_t i = 0; i < d.numbers.size(); ++i) p.figureLabels.push_back(std::to_string(i + 1));
    for (char c : std::string("ABCDEF")) p.figureLabels.push_back(std::string(1, c));

    p.locate(4, 1);
    p.printLine("In the figure, ABCD is a");
    p.printLine("quadrilateral with");
    p.printLine("diagonal AC.");
    p.locate(8, 1);
    p.printLine("You are given the");
    p.printLine("following information:");
    p.printLine("");
    for (const auto& line : givens) p.printLine(line);
    p.printLine("");
    p.printLine("Which of the following statements");
    p.printLine("MUST be true?");
    p.setData(std::move(d));
}

std::optional<lessons::FigureBox> QuadrilateralFactsLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 4, .col = 25.25, .widthCols = 14, .heightRows = 7};
}

void QuadrilateralFactsLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    const auto& d = p.data<facts::Drawn>("DoProblemGE21");
    facts::drawQuadrilateral(s, d.group);
    facts::labelAngles(s, d.group, d.numbers);
}

lessons::AnswerLayout QuadrilateralFactsLesson::answerLayout(const Problem&) const {
    return quadrilaterals::statementBoxes();
}

namespace {
// The written facts that read as words go in a smaller proportional font.
bool inWords(const std::string& text) {
    return text.find("parallelogram") != std::string::npos || text.find("perpendicular") != std::string::npos;
}
}  // namespace

std::optional<lessons::BoxFont> QuadrilateralFactsLesson::boxFont(const Problem& p, int k) const {
    if (k == 5) return lessons::BoxFont{.name = "Arial", .bold = true, .size = 15};
    if (inWords(p.box[k])) return lessons::BoxFont{.name = "Arial", .bold = true, .size = 12};
    return std::nullopt;
}

// The facts in words print smaller and lower.
bool QuadrilateralFactsLesson::printOwnChoices(const Problem& p) {
    quadrilaterals::printStatementBoxes(p, [&](int k) { return boxFont(p, k); }, 15);
    return true;
}

void QuadrilateralFactsLesson::showExplanation(const Problem& p) {
    const facts::Drawn& d = p.data<facts::Drawn>("DoProblemGE21");
    const facts::RuleGroup& g = facts::ruleGroups()[d.group];
    quadrilaterals::showHeadingPicture(4);
    // The explanation numbers its angles afresh, the givens' first.
    facts::AngleNumbers numbers;
    std::vector<std::string> givens, consequences;
    for (int s : g.givens) givens.push_back(" " + facts::statementText(s, numbers));
    const std::size_t n = g.consequences.size();
    for (std::size_t i = 0; i < n && i < 12; ++i) {
        std::string line = facts::statementText(g.consequences[i], numbers);
        // Thirteen consequences: the last two equalities share a line.
        if (i == 11 && n == 13) line += " = " + facts::statementText(g.consequences[12], numbers);
        consequences.push_back(line);
    }
    quadrilaterals::showExplanationFigure(2.5, 25.25, 13.25, 8, [&](platform::Surface& s) {
        facts::drawQuadrilateral(s, d.group);
        facts::labelAngles(s, d.group, numbers);
    });
    ExpLocate(2, 1);
    G.gMaxLineChars = 25;
    ExpPrintParagraph("If given the following information,");
    ExpPrintLine("");
    for (const auto& line : givens) ExpPrintParagraph(line);
    ExpPrintLine("");
    ExpPrintParagraph("the following must be true:");
    ExpPrintLine("");
    for (const auto& line : consequences) ExpPrintParagraph(line);
}

}  // namespace geo
