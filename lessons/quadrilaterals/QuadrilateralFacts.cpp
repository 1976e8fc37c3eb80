#include "lessons/quadrilaterals/QuadrilateralFacts.h"

#include "lessons/quadrilaterals/FigureReading.h"
#include "lessons/quadrilaterals/QuadrilateralLessons.h"
#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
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
    const Shape shape = group <= 4   ? Shape{35, 70.5, 0.524, 0.706}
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

// The label font's ink of the numbers "1" to "12" and the letters "A" to "F",
// about their print origin on the baseline; measured once, as measuring costs
// more than placing.
struct Inks {
    double ascent = 0, blank = 0;
    std::array<QRectF, 13> number;
    std::array<QRectF, 6> letter;
};

const Inks& inksOf(const platform::Surface& s) {
    static std::optional<Inks> inks;
    static platform::FontSpec measured;
    if (inks && measured == s.font()) return *inks;
    const QFontMetricsF fm(platform::toQFont(s.font()));
    inks.emplace();
    measured = s.font();
    inks->ascent = fm.ascent();
    inks->blank = fm.horizontalAdvance(QChar(' '));
    for (int n = 1; n <= 12; ++n) inks->number[n] = fm.tightBoundingRect(QString::number(n));
    for (int i = 0; i < 6; ++i) inks->letter[i] = fm.tightBoundingRect(QString(QChar('A' + i)));
    return *inks;
}

// The top left of the print cell of text whose ink is centred at `centre`
// (pixels), in whole pixels as printed, and the ink it then covers.
struct Placed {
    Pt at;
    QRectF ink;
};
Placed centredAt(const Inks& inks, const QRectF& ink, Pt centre) {
    const Pt at{std::round(centre.x - ink.center().x()), std::round(centre.y - ink.center().y() - inks.ascent)};
    return {at, ink.translated(at.x, at.y + inks.ascent)};
}

// Blank pixels between two rectangles, across columns or rows, whichever are more.
double apart(const QRectF& a, const QRectF& b) {
    return std::max({a.left() - b.right(), b.left() - a.right(), a.top() - b.bottom(), b.top() - a.bottom()});
}

// The print cells of a figure's labels, in pixels: the letters A to F, then
// the numbers 1, 2, ... in the order given.
struct Layout {
    std::array<Pt, 6> letter;
    std::vector<Pt> number;
    std::string crowded;  // the number that found no place, if one did not
};

// The letters go outside the figure, a corner's on the bisector of its outer
// angle, E's and F's across AC from D and from B. Each number goes inside its
// angle, as near its corner as it fits, plainly nearer that corner than any
// other point where the angle leaves room for that, else than any point at
// which an angle opens on its side of the lines. Every label keeps 3 blank
// pixels from the lines (beyond the pen's edge, a pixel to spare), more than a
// blank's width from every other label, and inside the box.
Layout layOut(const platform::Surface& s, const Figure& g, const AngleNumbers& numbers) {
    const Inks& inks = inksOf(s);
    Layout out;
    std::vector<std::pair<QPointF, QPointF>> lines;
    for (const auto& [p, q] : segmentsOf(g))
        lines.push_back({{s.toPixelX(p.x), s.toPixelY(p.y)}, {s.toPixelX(q.x), s.toPixelY(q.y)}});
    const double fromLines = lessons::kClearancePx + s.drawWidth() / 2.0 + 1.6, fromLabels = inks.blank + 1;
    const QRectF box(1, 1, s.width() - 2, s.height() - 2);
    std::vector<QRectF> taken;
    auto fits = [&](const QRectF& r) {
        if (!box.contains(r)) return false;
        // Most places are judged by the distance of the middle alone.
        const QPointF c = r.center();
        const double halfDiagonal = std::sqrt(r.width() * r.width() + r.height() * r.height()) / 2;
        for (const auto& [p, q] : lines) {
            const QPointF d = q - p;
            const double t = std::clamp(QPointF::dotProduct(c - p, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
            const QPointF off = c - (p + t * d);
            const double middle = std::sqrt(QPointF::dotProduct(off, off));
            if (middle < fromLines) return false;
            if (middle - halfDiagonal < fromLines && lessons::segmentGap(p, q, r) < fromLines) return false;
        }
        for (const QRectF& t : taken)
            if (apart(r, t) < fromLabels) return false;
        return true;
    };
    auto pixel = [&](char c) { return Pt{s.toPixelX(g.point(c).x), s.toPixelY(g.point(c).y)}; };

    // The letters do not depend on the numbers: placed once for the figure's box.
    static std::map<std::tuple<const Figure*, int, int>, std::pair<std::array<Pt, 6>, std::vector<QRectF>>> placedLetters;
    const auto lettersKey = std::tuple{&g, s.width(), s.height()};
    if (auto known = placedLetters.find(lettersKey); known != placedLetters.end()) {
        std::tie(out.letter, taken) = known->second;
    } else {
        auto placeLetter = [&](char letter, Pt towards) {
            const QRectF& ink = inks.letter[letter - 'A'];
            const Pt from = pixel(letter);
            const double n = std::hypot(towards.x, towards.y);
            for (double r = 2; r < 100; r += 0.5) {
                const Placed p = centredAt(inks, ink, {from.x + r * towards.x / n, from.y + r * towards.y / n});
                if (!fits(p.ink)) continue;
                out.letter[letter - 'A'] = p.at;
                taken.push_back(p.ink);
                return;
            }
            platform::endProgram(std::string("DrawQuadrilateralFigure: no room for ") + letter);
        };
        static const char* const corners[] = {"DAB", "ABC", "BCD", "CDA"};
        for (const char* c : corners) {
            const Pt u = pixelDirection(s, unit(g.point(c[1]), g.point(c[0])));
            const Pt w = pixelDirection(s, unit(g.point(c[1]), g.point(c[2])));
            placeLetter(c[1], {-(u.x + w.x), -(u.y + w.y)});
        }
        const Pt along = pixelDirection(s, unit(g.point('A'), g.point('C')));
        for (auto [letter, away] : {std::pair{'E', 'D'}, std::pair{'F', 'B'}}) {
            Pt across{along.y, -along.x};
            const Pt to = pixelDirection(s, unit(g.point(letter), g.point(away)));
            if (across.x * to.x + across.y * to.y > 0) across = {-across.x, -across.y};
            placeLetter(letter, across);
        }
        placedLetters.emplace(lettersKey, std::pair{out.letter, taken});
    }

    std::array<Pt, 6> points;
    for (int o = 0; o < 6; ++o) points[o] = pixel(char('A' + o));
    const Pt a = pixel('A'), c = pixel('C');
    auto side = [&](Pt p) { return (c.x - a.x) * (p.y - a.y) - (c.y - a.y) * (p.x - a.x); };
    // The angle from arm to arm, signed, in pixels (y down).
    auto spanOf = [&](int marked) {
        const char* name = kMarkedAngles[marked];
        const Pt v = pixel(name[1]), p = pixel(name[0]), q = pixel(name[2]);
        double span = std::atan2(q.y - v.y, q.x - v.x) - std::atan2(p.y - v.y, p.x - v.x);
        while (span > std::numbers::pi) span -= 2 * std::numbers::pi;
        while (span < -std::numbers::pi) span += 2 * std::numbers::pi;
        return span;
    };
    // The narrowest angles first: they have the least room.
    std::vector<std::size_t> order(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > 12)
            platform::endProgram("PrintAngleLabel: no marked angle " + std::to_string(numbers[i]));
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return std::fabs(spanOf(numbers[x])) < std::fabs(spanOf(numbers[y]));
    });
    out.number.resize(numbers.size());
    for (std::size_t i : order) {
        const char* name = kMarkedAngles[numbers[i]];
        const QRectF& ink = inks.number[i + 1];
        const Pt v = pixel(name[1]), p = pixel(name[0]);
        const double from = std::atan2(p.y - v.y, p.x - v.x), span = spanOf(numbers[i]);
        // Every other point at least `by` times as far as the corner; E and F,
        // inside the straight line AC, at least `across` times where they have
        // no angle (on the side of AC away from D and from B).
        auto nearer = [&](Pt centre, double by, double across) {
            const double own = std::sqrt((centre.x - v.x) * (centre.x - v.x) + (centre.y - v.y) * (centre.y - v.y));
            for (int o = 0; o < 6; ++o) {
                if ('A' + o == name[1]) continue;
                const bool open = (o != 'E' - 'A' || side(centre) * side(points[3]) > 0) &&
                                  (o != 'F' - 'A' || side(centre) * side(points[1]) > 0);
                const double least = (open ? by : across) * own + 1;
                const double dx = centre.x - points[o].x, dy = centre.y - points[o].y;
                if (dx * dx + dy * dy < least * least) return false;
            }
            return true;
        };
        std::optional<Placed> best;
        // The places tried, nearest the corner first, each out from the
        // bisector alternately to either side; the last try goes in finer steps.
        auto search = [&](int fine, auto accept) {
            std::vector<Pt> towards;
            for (int k = 1; k < 24 * fine; ++k) {
                const double angle = from + (0.5 + (k % 2 ? 1 : -1) * (k / 2) / (24.0 * fine)) * span;
                towards.push_back({std::cos(angle), std::sin(angle)});
            }
            for (int step = 0; step < 147 * fine; ++step)
                for (std::size_t k = 0; k < towards.size(); ++k) {
                    const double r = 3 + double(step) / fine;
                    if (auto placed = accept(step * towards.size() + k, Pt{v.x + r * towards[k].x, v.y + r * towards[k].y}))
                        return placed;
                }
            return std::optional<Placed>();
        };
        // Whether the number fits at a place is the same in every try: worked out once.
        std::vector<signed char> fitsAt(147 * 23, -1);
        auto fitting = [&](std::size_t index, Pt centre) -> std::optional<Placed> {
            const Placed placed = centredAt(inks, ink, centre);
            if (fitsAt[index] < 0) fitsAt[index] = fits(placed.ink);
            return fitsAt[index] ? std::optional(placed) : std::nullopt;
        };
        // How many times as far from E or F, where they have no angle, as from the corner.
        auto awayAcross = [&](Pt centre) {
            const double own = std::hypot(centre.x - v.x, centre.y - v.y);
            double least = 1e9;
            for (int o : {'E' - 'A', 'F' - 'A'})
                if ('A' + o != name[1])
                    least = std::min(least, std::hypot(centre.x - points[o].x, centre.y - points[o].y) / own);
            return least;
        };
        for (auto [by, across] : {std::pair{1.25, 1.25}, std::pair{1.25, 0.0}, std::pair{1.1, 0.0},
                                  std::pair{kNearerOwnCorner, 0.0}}) {
            if (best) break;
            // Where E or F cannot be kept plainly farther, the place a little
            // farther out that keeps them farthest.
            std::optional<double> first;
            double farthest = 0;
            search(1, [&](std::size_t index, Pt centre) -> std::optional<Placed> {
                const double r = std::hypot(centre.x - v.x, centre.y - v.y);
                if (first && r > *first + 8) return Placed{};  // ends the search
                if (!nearer(centre, by, across)) return std::nullopt;
                const auto placed = fitting(index, centre);
                if (!placed) return std::nullopt;
                if (!first) first = r;
                if (const double away = awayAcross(centre); !best || away > farthest) {
                    best = placed;
                    farthest = away;
                }
                return across > 0 ? placed : std::nullopt;
            });
        }
        if (!best)
            best = search(4, [&](std::size_t, Pt centre) -> std::optional<Placed> {
                if (!nearer(centre, kNearerOwnCorner, 0.0)) return std::nullopt;
                const Placed placed = centredAt(inks, ink, centre);
                return fits(placed.ink) ? std::optional(placed) : std::nullopt;
            });
        if (!best) {
            out.crowded = "PrintAngleLabel: no room for number " + std::to_string(i + 1) + " in angle " + name;
            return out;
        }
        out.number[i] = best->at;
        taken.push_back(best->ink);
    }
    return out;
}

// The figure of each group, made once.
const Figure& figureAt(int group) {
    static const auto figures = [] {
        std::array<Figure, 11> all{};
        for (int g = 1; g <= 10; ++g) all[g] = figureOf(g);
        return all;
    }();
    if (group < 1 || group > 10) platform::endProgram("DrawQuadrilateralFigure: no rule group " + std::to_string(group));
    return figures[group];
}

// The layout of one problem's figure on a surface of this size: worked out
// once, as a problem is drawn again on "Try problem again" and the figures are
// laid out already when the problem is drawn. The explanation's numbering is
// its group's alone: those layouts are kept for good.
const Layout& layoutOf(const platform::Surface& s, int group, const AngleNumbers& numbers, bool keep) {
    using Key = std::tuple<int, int, int, AngleNumbers>;
    static std::map<Key, Layout> recent, kept;
    Key key{group, s.width(), s.height(), numbers};
    auto& layouts = keep ? kept : recent;
    auto it = layouts.find(key);
    if (it != layouts.end()) return it->second;
    if (!keep && layouts.size() >= 64) layouts.clear();
    return layouts.emplace(std::move(key), layOut(s, figureAt(group), numbers)).first->second;
}

// Equal units across and up, so that right angles look right, the figure
// centred with room round it for the corners' letters.
void scaleFor(platform::Surface& s, const Figure& g) {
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
    s.setDrawWidth(2);
    setLabelFont(s);
}

void printAtPixel(platform::Surface& s, Pt at, const std::string& text) {
    quadrilaterals::printAt(s, s.toUserX(at.x), s.toUserY(at.y), text);
}

}  // namespace

void drawQuadrilateral(platform::Surface& s, int group, const AngleNumbers& numbers, bool explanation) {
    const Figure& g = figureAt(group);
    scaleFor(s, g);
    s.setForeColor(platform::colours::Black);
    for (const auto& [p, q] : segmentsOf(g)) s.line(p.x, p.y, q.x, q.y);
    const Layout& layout = layoutOf(s, group, numbers, explanation);
    if (!layout.crowded.empty()) platform::endProgram(layout.crowded);
    for (int i = 0; i < 6; ++i) printAtPixel(s, layout.letter[i], std::string(1, char('A' + i)));
    s.setForeColor(platform::colours::Red);
    for (std::size_t i = 0; i < numbers.size(); ++i) printAtPixel(s, layout.number[i], std::to_string(i + 1));
}

bool labelsFit(int width, int height, int group, const AngleNumbers& numbers, bool explanation) {
    platform::Surface s(width, height);
    scaleFor(s, figureAt(group));
    return layoutOf(s, group, numbers, explanation).crowded.empty();
}

AngleNumbers explanationNumbers(int group) {
    AngleNumbers numbers;
    for (int s : ruleGroups()[group].givens) statementText(s, numbers);
    for (int s : ruleGroups()[group].consequences) statementText(s, numbers);
    return numbers;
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

namespace {
// The explanation's figure box, on its grid.
constexpr double kExplanationFigureCols = 13.25, kExplanationFigureRows = 8;
}  // namespace

// A problem whose numbers do not all find room in its figure (ten of them, one
// two digits wide in a narrow angle) is drawn again. Laying out both figures
// here leaves their drawing little to do.
bool QuadrilateralFactsLesson::acceptable(const Problem& p) const {
    const auto box = *figureBox(p);
    const int border = 2 * platform::PictureBox::kBorderPixels;
    const auto& d = p.data<facts::Drawn>("DoProblemGE21");
    auto px = [&](double v) { return int(vb::CInt(v)) - border; };
    return facts::labelsFit(px(box.widthCols * G.gColWidth), px(box.heightRows * G.gRowHeight), d.group, d.numbers, false) &&
           facts::labelsFit(px(kExplanationFigureCols * 16), px(kExplanationFigureRows * 25), d.group,
                            facts::explanationNumbers(d.group), true);
}

void QuadrilateralFactsLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    const auto& d = p.data<facts::Drawn>("DoProblemGE21");
    facts::drawQuadrilateral(s, d.group, d.numbers, false);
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
    quadrilaterals::showExplanationFigure(2.5, 25.25, kExplanationFigureCols, kExplanationFigureRows, [&](platform::Surface& s) {
        facts::drawQuadrilateral(s, d.group, numbers, true);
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
