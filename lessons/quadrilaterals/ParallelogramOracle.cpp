/*
 * Judges the parallelogram lesson's statements by measuring them on sample coordinates rather than
 * proving them. shapeModels builds a few figures of each shape. parallelogramStatementHolds parses
 * one statement (congruent triangles, perpendicular segments, parallel sides, or an equation of
 * angles, lengths and degrees) and tests it on every figure of the shape, resolving side names and
 * numbered angles through the AngleReading taken from a drawn figure. checkParallelogramStatements
 * applies this to a problem's four boxes to find the one that need not hold, after matching the
 * figure's numbers against what the problem recorded. checkListedStatements parses the
 * explanation's numbered list and tests each heading's claim.
 */
#include "lessons/quadrilaterals/ParallelogramStatements.h"

#include "lessons/framework/Checks.h"

#include "lessons/quadrilaterals/QuadrilateralLessons.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace geo::quadrilaterals {

using lessons::Verdict;

namespace {

using Model = std::map<char, Point>;

// A figure of the shape lettered as the lesson's: A top left, B top right, C
// bottom right, D bottom left, E where the diagonals cross. For a rhombus `h` is
// the angle at D in radians.
Model shapeModel(Shape shape, double w, double h, double slant) {
    // The default A gives a slanted parallelogram, and rectangle and square put A straight above
    // D, the square at height w so every side is w. For the rhombus A lies at distance w from D at
    // angle h: w 2 and h 1.2 give A about (0.72, 1.86), so DA and DC are both 2.
    Point a{slant, h};
    if (shape == Rectangle) a = {0, h};
    if (shape == Square) a = {0, w};
    if (shape == Rhombus) a = {w * std::cos(h), w * std::sin(h)};
    // B is A moved by the base vector DC, which makes AB parallel and equal to DC and ABCD a
    // parallelogram in each case; E is the midpoint of AC, which in a parallelogram is also that
    // of BD.
    const Point d{0, 0}, c{w, 0}, b{a.x + w, a.y};
    return {{'A', a}, {'B', b}, {'C', c}, {'D', d}, {'E', {(a.x + c.x) / 2, (a.y + c.y) / 2}}};
}

// Several figures of each shape, none of them also a shape of a narrower kind
// (no parallelogram a rectangle or rhombus, no rectangle or rhombus a square), so
// that what holds in all of them holds in every figure of the shape.
const std::vector<Model>& shapeModels(Shape shape) {
    // Rows are width, height and slant; the square reads only the width, so its five figures
    // differ only in size, and rhombus rows are width and the angle at D in radians.
    static const auto build = [](Shape s) {
        static constexpr double kParameters[5][3] = {
            {3, 2, 1}, {2.5, 2.2, -0.7}, {2, 3.1, 1.3}, {3.2, 1.7, 0.4}, {1.9, 2.6, -1.1}};
        static constexpr double kRhombus[4][2] = {{2, 1.2}, {3, 2.0}, {2.5, 0.9}, {1.7, 2.3}};
        std::vector<Model> out;
        if (s == Rhombus)
            for (const auto& r : kRhombus) out.push_back(shapeModel(s, r[0], r[1], 0));
        else
            for (const auto& r : kParameters) out.push_back(shapeModel(s, r[0], r[1], r[2]));
        return out;
    };
    // Built once on first use; entry 0 is empty so the table is indexed directly by Shape, whose
    // values run 1 to 4.
    static const std::vector<Model> models[5] = {{}, build(Parallelogram), build(Rectangle), build(Square),
                                                 build(Rhombus)};
    return models[shape];
}

double length(const Model& m, char p, char q) { return distance(m.at(p), m.at(q)); }

// A vector from `from` to `to`, tested by dot product for perpendicular and by cross product for
// parallel.
Point direction(const Model& m, char from, char to) { return {m.at(to).x - m.at(from).x, m.at(to).y - m.at(from).y}; }

// One side of an equation: an angle, a length or plain degrees.
struct Term {
    // Only the fields of its kind are read: `angle` for Angle, `p` and `q` for Length, `degrees`
    // for Degrees.
    enum Kind { Angle, Length, Degrees } kind = Degrees;
    NamedAngle angle;
    char p = 0, q = 0;
    double degrees = 0;
};

bool isPoint(char c) { return c >= 'A' && c <= 'E'; }

// Tries the forms in a fixed order: angle sign with a corner letter or a figure angle name, a side
// name the figure knows, two distinct points A to E, then one to three digits. On failure `fault`
// gets the reason and `out` may be partly set.
bool readTerm(const std::string& t, const AngleReading& figure, Term& out, std::string& fault) {
    const std::string a = angleSign();
    static const std::string corners = "ABCD";
    if (t.rfind(a, 0) == 0) {
        const std::string name = t.substr(a.size());
        out.kind = Term::Angle;
        // A corner angle between the two sides that meet there.
        if (name.size() == 1 && corners.find(name[0]) != std::string::npos) {
            const size_t i = corners.find(name[0]);
            // A corner's angle runs from the corner before it to the one after, round ABCD: for D,
            // i is 3, giving CDA.
            out.angle = {corners[(i + 3) % 4], name[0], corners[(i + 1) % 4]};
            return true;
        }
        if (!figure.angles.count(name)) {
            fault = "the figure marks no angle " + name;
            return false;
        }
        out.angle = figure.angles.at(name);
        return true;
    }
    if (t.size() == 1 && figure.sides.count(t[0])) {
        out.kind = Term::Length;
        std::tie(out.p, out.q) = figure.sides.at(t[0]);
        return true;
    }
    if (t.size() == 2 && isPoint(t[0]) && isPoint(t[1]) && t[0] != t[1]) {
        out.kind = Term::Length;
        out.p = t[0];
        out.q = t[1];
        return true;
    }
    // At most three digits, so the value is a whole number of degrees such as 90 and stod cannot
    // overflow.
    if (!t.empty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); })) {
        out.degrees = std::stod(t);
        return true;
    }
    fault = "\"" + t + "\" is no angle, length or size";
    return false;
}

double valueOf(const Term& t, const Model& m) {
    if (t.kind == Term::Angle) return degrees(m, t.angle);
    if (t.kind == Term::Length) return length(m, t.p, t.q);
    return t.degrees;
}

// The same statement whichever side of an equation is written first.
std::string sameStatementKey(const std::string& text) {
    // Sorting the two sides makes "ED = BE" and "BE = ED" both give "BE = ED"; text without " = "
    // is its own key, and "EB" is not matched with "BE".
    const auto eq = text.find(" = ");
    if (eq == std::string::npos) return text;
    const std::string l = text.substr(0, eq), r = text.substr(eq + 3);
    return std::min(l, r) + " = " + std::max(l, r);
}

// The angles the marked angles 1 to 12 are: two at each corner on either side of
// its diagonal, then the four at E.
const NamedAngle kMarked[13] = {{},
                                {'D', 'A', 'C'}, {'B', 'A', 'C'}, {'A', 'B', 'D'}, {'D', 'B', 'C'},
                                {'B', 'C', 'A'}, {'A', 'C', 'D'}, {'C', 'D', 'B'}, {'B', 'D', 'A'},
                                {'A', 'E', 'D'}, {'A', 'E', 'B'}, {'B', 'E', 'C'}, {'C', 'E', 'D'}};

bool sameAngle(NamedAngle x, NamedAngle y) {
    // Same vertex and the same two end points in either order, so DAC matches CAD.
    return x.vertex == y.vertex && ((x.from == y.from && x.to == y.to) || (x.from == y.to && x.to == y.from));
}

// Letter '?' marks a fault, apart from an answer letter or 0.
Verdict fault(std::string why) { return {'?', std::move(why)}; }

// The rows of text a window of the explanation shows, with the angle and
// parallel signs put back where they are drawn as strokes between text runs:
// two upright strokes are the parallel sign, any slanted one the angle sign.

}  // namespace

StatementTruth parallelogramStatementHolds(Shape shape, const std::string& text, const AngleReading& figure) {
    const auto& models = shapeModels(shape);
    // A statement holds only when it is true within eps in every model of the shape; since the
    // models avoid the narrower shapes, a statement true only in squares fails for a rectangle.
    auto always = [&](const std::function<bool(const Model&)>& holds) {
        return std::all_of(models.begin(), models.end(), holds);
    };
    constexpr double eps = 1e-7;

    if (text.rfind("Triangles ", 0) == 0) {
        // "Triangles XYZ and UVW are congruent.": X to U, Y to V, Z to W.
        if (text.size() != 36 || text.substr(13, 5) != " and " || text.substr(21) != " are congruent.")
            return {false, "\"" + text + "\" names no two triangles"};
        const std::string t1 = text.substr(10, 3), t2 = text.substr(18, 3);
        for (char c : t1 + t2)
            if (!isPoint(c)) return {false, "\"" + text + "\" names a point the figure lacks"};
        // Congruent in the named order means the three sides match pairwise: for ABC and CDA, AB
        // with CD, BC with DA and CA with AC, which holds in any parallelogram.
        return {always([&](const Model& m) {
                    for (int i = 0; i < 3; ++i)
                        if (std::abs(length(m, t1[i], t1[(i + 1) % 3]) - length(m, t2[i], t2[(i + 1) % 3])) > eps)
                            return false;
                    return true;
                }),
                {}};
    }
    if (const auto at = text.find(" is perpendicular to "); at != std::string::npos) {
        const std::string s1 = text.substr(0, at), s2 = text.substr(at + 21);
        for (const std::string& seg : {s1, s2})
            if (seg.size() != 2 || !isPoint(seg[0]) || !isPoint(seg[1]) || seg[0] == seg[1])
                return {false, "\"" + text + "\" names no two segments"};
        return {always([&](const Model& m) {
                    const Point u = direction(m, s1[0], s1[1]), v = direction(m, s2[0], s2[1]);
                    return std::abs(u.x * v.x + u.y * v.y) < eps;
                }),
                {}};
    }
    // Exactly three characters, a side name, the parallel sign and a side name; parallel when the
    // cross product of the sides' directions is near zero.
    if (text.find(platform::chr(169)) != std::string::npos) {
        if (text.size() != 3 || text[1] != platform::chr(169)[0] || !figure.sides.count(text[0]) ||
            !figure.sides.count(text[2]))
            return {false, "\"" + text + "\" names no two sides"};
        const auto [p1, q1] = figure.sides.at(text[0]);
        const auto [p2, q2] = figure.sides.at(text[2]);
        return {always([&](const Model& m) {
                    const Point u = direction(m, p1, q1), v = direction(m, p2, q2);
                    return std::abs(u.x * v.y - u.y * v.x) < eps;
                }),
                {}};
    }
    const auto eq = text.find(" = ");
    if (eq == std::string::npos) return {false, "\"" + text + "\" is no statement"};
    Term left, right;
    std::string why;
    if (!readTerm(text.substr(0, eq), figure, left, why) || !readTerm(text.substr(eq + 3), figure, right, why))
        return {false, why};
    // Both sides must be lengths or both not: an angle may equal an angle or a number of degrees,
    // but two plain numbers compare nothing.
    if ((left.kind == Term::Length) != (right.kind == Term::Length) || (left.kind == Term::Degrees && right.kind == Term::Degrees))
        return {false, "\"" + text + "\" compares no two like quantities"};
    return {always([&](const Model& m) { return std::abs(valueOf(left, m) - valueOf(right, m)) < eps; }), {}};
}

Verdict checkParallelogramStatements(const lessons::Problem& p, const platform::Surface* figureSurface) {
    if (!figureSurface) return fault("no figure was drawn");
    const std::string q = p.questionText();
    Shape shape{};
    const struct {
        const char* text;
        Shape shape;
    } named[] = {{"is a PARALLELOGRAM.", Parallelogram}, {"is a RECTANGLE.", Rectangle}, {"is a SQUARE.", Square},
                 {"is a RHOMBUS.", Rhombus}};
    // Every phrase is tried and the last one found wins; shape stays 0 when none is found, which
    // the next test rejects.
    for (const auto& n : named)
        if (q.find(n.text) != std::string::npos) shape = n.shape;
    if (!shape || q.find("ABCD") == std::string::npos || q.find("NEED NOT") == std::string::npos)
        return fault("the question names no shape ABCD or asks otherwise");

    const AngleReading figure = readAngles(*figureSurface);
    if (!figure.fault.empty()) return fault(figure.fault);
    // Each number the figure shows lies in the marked angle `drawn` records for it.
    size_t labels = 0;
    // Each `labelN` entry of drawn gives marked angle 1 to 12 for figure number N, and the figure
    // must show N in exactly that angle; the count check below rejects numbers the figure shows
    // with no entry.
    for (const auto& [name, value] : p.drawn) {
        if (name.rfind("label", 0) != 0) continue;
        ++labels;
        const std::string number = name.substr(5);
        const int marked = std::atoi(value.c_str());
        if (marked < 1 || marked > 12) return fault(name + " records no marked angle");
        if (!figure.angles.count(number) || !sameAngle(figure.angles.at(number), kMarked[marked]))
            return fault("the figure does not show " + number + " in marked angle " + value);
    }
    if (labels != figure.angles.size()) return fault("the figure shows numbers that drawn does not record");

    Verdict v{'E', {}};
    // Each box is first compared with every earlier box by sameStatementKey, so a repeat is a
    // fault even when both hold; at most one box may fail to always hold, and its letter replaces
    // E.
    for (int b = 1; b <= 4; ++b) {
        for (int o = 1; o < b; ++o)
            if (sameStatementKey(p.box[o]) == sameStatementKey(p.box[b]))
                return fault(std::string("boxes ") + lessons::boxLetter(o) + " and " + lessons::boxLetter(b) +
                             " say the same");
        const StatementTruth t = parallelogramStatementHolds(shape, p.box[b], figure);
        if (!t.fault.empty()) return fault("box " + std::string(1, lessons::boxLetter(b)) + ": " + t.fault);
        if (!t.always) {
            if (v.letter != 'E') return fault("two boxes need not be true");
            v.letter = lessons::boxLetter(b);
        }
    }
    // Box 5 must carry this fixed text; the verdict stays E only when boxes 1 to 4 all hold.
    if (p.box[5] != "None of the above") return fault("box E is not None of the above");
    return v;
}

std::vector<std::string> explanationRows(const lessons::ExplanationRecord& shown) {
    std::vector<std::string> rows;
    // Rows of every window are joined in window order, so a statement continued into the next
    // window still reads in sequence.
    for (const auto& window : shown.windows)
        for (std::string& row : lessons::printedRows(*window)) rows.push_back(std::move(row));
    return rows;
}

Verdict explainsParallelogramStatements(const lessons::Problem&, const lessons::ExplanationRecord& shown) {
    if (!shown.figure) return fault("no figure beside the statements");
    // The explanation's own figure is read, so angle numbers resolve as the explanation numbered
    // them, not as the problem's figure did.
    const AngleReading figure = readAngles(*shown.figure);
    if (!figure.fault.empty()) return fault("figure: " + figure.fault);
    return checkListedStatements(explanationRows(shown), figure);
}

Verdict checkListedStatements(const std::vector<std::string>& lines, const AngleReading& figure) {
    // Headings and the numbered statements under them; a numbered line is "  n) "
    // or " nn) ", its continuation lines start with five blanks.
    struct Group {
        std::string heading;
        std::vector<int> numbers;
    };
    // Group 0 collects the heading before the first statement; `last` is the latest statement
    // number, and `inStatement` allows continuation lines only until a blank or heading line.
    std::vector<Group> groups(1);
    std::map<int, std::string> statement;
    int last = 0;
    bool inStatement = false;
    for (const std::string& line : lines) {
        if (line.find_first_not_of(' ') == std::string::npos) {
            inStatement = false;
            continue;
        }
        // Columns 0 to 4 must be a blank, a blank or tens digit, a units digit, ')' and a blank;
        // atoi skips the leading blanks, so "  7) " gives 7 and " 12) " gives 12.
        const bool numbered = line.size() > 5 && line[3] == ')' && line[4] == ' ' &&
                              std::isdigit(static_cast<unsigned char>(line[2])) &&
                              (line[1] == ' ' || std::isdigit(static_cast<unsigned char>(line[1]))) && line[0] == ' ';
        if (numbered) {
            const int n = std::atoi(line.substr(0, 3).c_str());
            // Numbers must run 1, 2, 3 and on with no gap or repeat.
            if (n != last + 1) return fault("statement " + std::to_string(n) + " follows " + std::to_string(last));
            if ((n < 10) != (line[1] == ' ')) return fault("statement " + std::to_string(n) + " is not aligned");
            last = n;
            statement[n] = line.substr(5);
            groups.back().numbers.push_back(n);
            inStatement = true;
        } else if (inStatement && line.rfind("     ", 0) == 0) {
            // A continuation is trimmed and joined with one space, so a wrapped statement reads as
            // one line.
            statement[last] += " " + line.substr(line.find_first_not_of(' '));
        } else {
            // A heading line after statements opens a new group, while heading lines with no
            // statement between them join into one heading even across blank lines; "5,6,7,13 need
            // not hold in a rhombus." and the paragraph after it thus form the fourth heading
            // below.
            if (!groups.back().numbers.empty()) groups.emplace_back();
            groups.back().heading += (groups.back().heading.empty() ? "" : " ") + line;
            inStatement = false;
        }
    }
    if (last != 16) return fault("the explanation lists " + std::to_string(last) + " statements, not 16");

    // What each heading claims of the statements listed under it (or named in it).
    int claims = 0;
    // Each known heading claims once and the rhombus one twice, so a complete explanation makes
    // exactly five claims; any other count is a fault.
    for (const Group& g : groups) {
        auto claim = [&](const std::vector<int>& numbers, std::vector<Shape> shapes, bool holds) -> std::string {
            ++claims;
            for (int n : numbers)
                for (Shape s : shapes) {
                    // `holds` true needs the statement always true in each listed shape, false
                    // needs it to fail in at least one model of each.
                    const StatementTruth t = parallelogramStatementHolds(s, statement[n], figure);
                    if (!t.fault.empty()) return std::to_string(n) + ") " + t.fault;
                    if (t.always != holds)
                        return std::to_string(n) + ") \"" + statement[n] + "\" is listed as " +
                               (holds ? "holding" : "not holding") + " in shape " + std::to_string(s);
                }
            return {};
        };
        std::string wrong;
        const std::string& h = g.heading;
        // A parallelogram claim covers all four shapes and a rectangle claim squares too, since
        // each narrower shape is one of the wider; the fourth heading needs 5, 6, 7 and 13 to fail
        // in the rhombus and its own statements to fail in every shape.
        if (h == "The following are typical relationships which hold in any parallelogram:")
            wrong = claim(g.numbers, {Parallelogram, Rectangle, Square, Rhombus}, true);
        else if (h == "The following hold in any rectangle:")
            wrong = claim(g.numbers, {Rectangle, Square}, true);
        else if (h == "The following hold in any square:")
            wrong = claim(g.numbers, {Square}, true);
        else if (h == "5,6,7,13 need not hold in a rhombus. The following need not hold in any of the above:")
            wrong = claim({5, 6, 7, 13}, {Rhombus}, false) + claim(g.numbers, {Parallelogram, Rectangle, Square, Rhombus}, false);
        else
            return fault("a heading the explanation should not show: \"" + h + "\"");
        if (!wrong.empty()) return fault(wrong);
    }
    if (claims != 5) return fault("the explanation leaves out a group of statements");
    // Letter 0 means every statement is as its heading claims.
    return {0, {}};
}

}  // namespace geo::quadrilaterals
