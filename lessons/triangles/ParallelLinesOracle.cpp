#include "lessons/triangles/ParallelLinesOracle.h"

#include "lessons/quadrilaterals/ParallelogramStatements.h"
#include "lessons/triangles/FigureReading.h"
#include "lessons/triangles/LinearFacts.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

namespace geo::triangles {

namespace {

using lessons::Verdict;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

// Unknowns: the directions of a and b (pointing right) and of c and d (pointing up).
enum { kA, kB, kC, kD };

struct Form {
    std::vector<double> c = std::vector<double>(4, 0.0);
    double constant = 0;
};

// Upper left and lower right lie between the across line's left (right) ray and
// the slanting line's upper (lower) ray: 180 + across - slant; the other two
// corners are its supplements: slant - across.
Form angleForm(int n) {
    const int g = (n + 3) / 4, corner = (n - 1) % 4;
    const int across = g <= 2 ? kA : kB, slant = g % 2 == 1 ? kC : kD;
    Form f;
    const bool between = corner == 0 || corner == 2;
    f.c[across] = between ? 1 : -1;
    f.c[slant] = between ? -1 : 1;
    f.constant = between ? 180 : 0;
    return f;
}

bool forcedEqual(const LinearFacts& facts, int x, int y) {
    std::vector<double> c(4, 0.0);
    c[x] = 1;
    c[y] = -1;
    const auto d = facts.settles(c);
    return d && std::abs(std::remainder(*d, 180.0)) < 1e-6;
}

struct Segment {
    Point p, q;
};

double distanceTo(const Segment& s, Point x) {
    const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y;
    double t = ((x.x - s.p.x) * dx + (x.y - s.p.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(s.p.x + t * dx - x.x, s.p.y + t * dy - x.y);
}

std::optional<Point> crossing(const Segment& s, const Segment& t) {
    const double d1x = s.q.x - s.p.x, d1y = s.q.y - s.p.y, d2x = t.q.x - t.p.x, d2y = t.q.y - t.p.y;
    const double den = d1x * d2y - d1y * d2x;
    if (std::abs(den) < 1e-12) return std::nullopt;
    const double u = ((t.p.x - s.p.x) * d2y - (t.p.y - s.p.y) * d2x) / den;
    return Point{s.p.x + u * d1x, s.p.y + u * d1y};
}

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The two statements as printed: " k: <angle>m = <angle>n".
std::optional<std::array<int, 4>> printedStatements(const lessons::Problem& p) {
    const std::string sign = platform::chr(217);
    std::array<int, 4> shown{};
    int found = 0;
    for (const auto& line : p.question) {
        const std::string t = trimmed(line.text);
        if (t.size() < 3 || t[1] != ':') continue;
        if (found >= 2 || t[0] != '1' + found) return std::nullopt;
        const auto eq = t.find(" = ");
        const auto first = t.find(sign), second = t.find(sign, eq == std::string::npos ? 0 : eq);
        if (eq == std::string::npos || first == std::string::npos || second == std::string::npos) return std::nullopt;
        shown[2 * found] = std::atoi(t.c_str() + first + 1);
        shown[2 * found + 1] = std::atoi(t.c_str() + second + 1);
        ++found;
    }
    if (found != 2) return std::nullopt;
    return shown;
}

// The statements in figure numbers, read from the question and the labels.
std::optional<std::array<int, 4>> statementAngles(const lessons::Problem& p, const platform::Surface* figure,
                                                  std::string& why) {
    if (!figure) return why = "no figure was drawn", std::nullopt;
    const auto shown = printedStatements(p);
    if (!shown) return why = "the question does not state two equalities", std::nullopt;
    std::array<int, 4> angle{};
    for (int k = 0; k < 4; ++k) {
        const auto n = markedAngleNumber(*figure, std::to_string((*shown)[k]));
        if (!n) return why = "label " + std::to_string((*shown)[k]) + " marks no one angle", std::nullopt;
        angle[k] = *n;
    }
    if (angle[0] == angle[1] || angle[2] == angle[3]) return why = "a statement names one angle twice", std::nullopt;
    return angle;
}

bool forcesAny(const std::vector<std::pair<int, int>>& eqs) {
    const ForcedPairs f = forcedPairs(eqs);
    return f.ab || f.cd;
}

// The facts the equalities give about the directions of a, b, c and d.
LinearFacts factsOf(const std::vector<std::pair<int, int>>& equalities) {
    LinearFacts facts(4);
    for (const auto& [m, n] : equalities) {
        const Form fm = angleForm(m), fn = angleForm(n);
        std::vector<double> c(4);
        for (int k = 0; k < 4; ++k) c[k] = fm.c[k] - fn.c[k];
        facts.add(c, fn.constant - fm.constant);
    }
    return facts;
}

// A sum of numbers and angles as the explanation writes it ("2<angle>3 + 180 -
// (<angle>8 + <angle>10)"), as a form in the directions; nothing when it is not one.
class FormReader {
public:
    explicit FormReader(std::string_view t) : t_(t) {}
    std::optional<Form> read() {
        auto f = sum();
        skipBlanks();
        if (!f || at_ != t_.size()) return std::nullopt;
        return f;
    }

private:
    void skipBlanks() {
        while (at_ < t_.size() && t_[at_] == ' ') ++at_;
    }
    std::optional<int> number() {
        skipBlanks();
        std::size_t end = at_;
        while (end < t_.size() && std::isdigit(static_cast<unsigned char>(t_[end]))) ++end;
        if (end == at_) return std::nullopt;
        const int n = std::atoi(std::string(t_.substr(at_, end - at_)).c_str());
        at_ = end;
        return n;
    }
    std::optional<Form> term() {
        skipBlanks();
        if (at_ < t_.size() && t_[at_] == '(') {
            ++at_;
            auto f = sum();
            skipBlanks();
            if (!f || at_ >= t_.size() || t_[at_] != ')') return std::nullopt;
            ++at_;
            return f;
        }
        const auto factor = number();
        Form f;
        if (at_ < t_.size() && t_[at_] == platform::chr(217)[0]) {
            ++at_;
            const auto angle = number();
            if (!angle || *angle < 1 || *angle > 16) return std::nullopt;
            f = angleForm(*angle);
            const double k = factor.value_or(1);
            for (double& c : f.c) c *= k;
            f.constant *= k;
            return f;
        }
        if (!factor) return std::nullopt;
        f.constant = *factor;
        return f;
    }
    std::optional<Form> sum() {
        auto f = term();
        while (f) {
            skipBlanks();
            if (at_ >= t_.size() || (t_[at_] != '+' && t_[at_] != '-')) break;
            const double sign = t_[at_++] == '+' ? 1 : -1;
            const auto g = term();
            if (!g) return std::nullopt;
            for (int k = 0; k < 4; ++k) f->c[k] += sign * g->c[k];
            f->constant += sign * g->constant;
        }
        return f;
    }
    std::string_view t_;
    std::size_t at_ = 0;
};

std::vector<std::string> splitAt(std::string text, const std::vector<std::string>& separators) {
    for (const auto& sep : separators)
        for (std::size_t at; (at = text.find(sep)) != std::string::npos;) text.replace(at, sep.size(), "|");
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
        out.push_back(text.substr(from, bar - from));
    out.push_back(text.substr(from));
    return out;
}

}  // namespace

ForcedPairs forcedPairs(const std::vector<std::pair<int, int>>& equalities) {
    const LinearFacts facts = factsOf(equalities);
    return {forcedEqual(facts, kA, kB), forcedEqual(facts, kC, kD)};
}

std::optional<int> markedAngleNumber(const platform::Surface& figure, const std::string& text) {
    // The four lines, named by the letter printed nearest to each.
    std::vector<Segment> segments;
    for (const auto& op : figure.ops())
        if (op.kind == platform::DrawKind::Line && op.colour == platform::colours::Black)
            segments.push_back({{op.ux, op.uy}, {op.ux2, op.uy2}});
    if (segments.size() != 4) return std::nullopt;
    std::map<char, Segment> line;
    for (const auto& op : textsOfColour(figure, platform::colours::Black)) {
        if (op.text.size() != 1 || op.text[0] < 'a' || op.text[0] > 'd') continue;
        const Point c = labelCentre(figure, op);
        const auto nearest = std::min_element(segments.begin(), segments.end(), [&](const Segment& x, const Segment& y) {
            return distanceTo(x, c) < distanceTo(y, c);
        });
        line[op.text[0]] = *nearest;
    }
    if (line.size() != 4) return std::nullopt;

    std::optional<int> found;
    for (const auto& op : textsOfColour(figure, platform::colours::Red)) {
        if (trimmed(op.text) != text) continue;
        const Point c = labelCentre(figure, op);
        int group = 0;
        double best = 1e9;
        Point at;
        for (int g = 1; g <= 4; ++g) {
            const auto x = crossing(line[g <= 2 ? 'a' : 'b'], line[g % 2 ? 'c' : 'd']);
            if (!x) return std::nullopt;
            const double d = std::hypot(c.x - x->x, c.y - x->y);
            if (d < best) best = d, group = g, at = *x;
        }
        // The rays from the crossing: across to the right and left, slanting up and down.
        const Segment& across = line[group <= 2 ? 'a' : 'b'];
        const Segment& slant = line[group % 2 ? 'c' : 'd'];
        const Point right = across.p.x > across.q.x ? across.p : across.q;
        const Point up = slant.p.y > slant.q.y ? slant.p : slant.q;
        const double r = direction(at, right), u = direction(at, up);
        const double l = r + 180, dn = u + 180;
        // Counter-clockwise from the right: right, up, left, down.
        std::vector<double> rays{r, u, l, dn};
        const auto sector = sectorOf(rays, direction(at, c), 2);
        if (!sector) return std::nullopt;
        static constexpr int kCorner[4] = {1, 0, 3, 2};  // right-up: upper right, up-left: upper left, ...
        const int n = 4 * (group - 1) + kCorner[*sector] + 1;
        if (found && *found != n) return std::nullopt;
        found = n;
    }
    return found;
}

Verdict checkParallelLines(const lessons::Problem& p, const platform::Surface* figure) {
    if (p.questionText().find("Which lines MUST") == std::string::npos) return fault("the question asks no such thing");
    std::string why;
    const auto angle = statementAngles(p, figure, why);
    if (!angle) return fault(why);
    const ForcedPairs f = forcedPairs({{(*angle)[0], (*angle)[1]}, {(*angle)[2], (*angle)[3]}});
    const std::string ab = std::string("a") + platform::chr(169) + "b", cd = std::string("c") + platform::chr(169) + "d";
    char letter = 0;
    for (int b = 1; b <= 4; ++b) {
        const std::string& t = p.box[b];
        const bool saysAB = t.find(ab) != std::string::npos, saysCD = t.find(cd) != std::string::npos;
        if (!saysAB && !saysCD && t != "None of the above") return fault("box " + std::to_string(b) + " names no lines");
        if (saysAB == f.ab && saysCD == f.cd) {
            if (letter) return fault("two boxes say the same");
            letter = lessons::boxLetter(b);
        }
    }
    if (!letter) return fault("no box names the parallel lines");
    return {letter, {}};
}

Verdict checkIndirectProof(const lessons::Problem& p, const platform::Surface* figure) {
    if (p.questionText().find("are NOT parallel.") == std::string::npos) return fault("the question assumes nothing");
    std::string why;
    const auto angle = statementAngles(p, figure, why);
    if (!angle) return fault(why);
    const std::pair<int, int> s1{(*angle)[0], (*angle)[1]}, s2{(*angle)[2], (*angle)[3]};
    const bool false1 = forcesAny({s1}), false2 = forcesAny({s2}), notBoth = forcesAny({s1, s2});
    const std::string wanted = false1 && false2 ? "Statements 1 and 2 are both false"
                               : false1         ? "Statement 1 is false"
                               : false2         ? "Statement 2 is false"
                               : notBoth        ? "Statements 1 and 2 cannot both be true"
                                                : "None of the above";
    char letter = 0;
    for (int b = 1; b <= 5; ++b) {
        std::string said = p.box[b];
        std::replace(said.begin(), said.end(), '\r', ' ');  // a box of two lines
        if (said == wanted) letter = letter ? '!' : lessons::boxLetter(b);
    }
    if (!letter || letter == '!') return fault("no one box says \"" + wanted + "\"");
    return {letter, {}};
}

Verdict explainsParallelLines(const lessons::Problem& p, const lessons::ExplanationRecord& shown) {
    // The rows with their drawn symbols; the text runs alone where no window was recorded.
    std::string text;
    for (const std::string& row : shown.windows.empty() ? shown.lines : quadrilaterals::explanationRows(shown))
        text += trimmed(row) + ' ';
    const std::string sign = platform::chr(217), par = platform::chr(169);
    const std::string opening = "the problem's equalities are ";
    const auto open = text.find(opening);
    if (open == std::string::npos) return {0, {}};

    // The two equalities, in the figure's numbers: " <angle>m = <angle>n and <angle>p = <angle>q."
    const auto stop = text.find(". ", open);
    if (stop == std::string::npos) return fault("the problem's equalities end nowhere");
    std::array<int, 4> angle{};
    int found = 0;
    for (std::size_t at = text.find(sign, open); at != std::string::npos && at < stop && found < 4;
         at = text.find(sign, at + 1))
        angle[found++] = std::atoi(text.c_str() + at + 1);
    if (found != 4) return fault("the explanation does not name the problem's two equalities");
    // The same angle where the question shows the same number, and only there.
    const auto shownNumbers = printedStatements(p);
    if (!shownNumbers) return fault("the question does not state two equalities");
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (((*shownNumbers)[i] == (*shownNumbers)[j]) != (angle[i] == angle[j]))
                return fault("the explanation's equalities are not the question's");
    const LinearFacts facts = factsOf({{angle[0], angle[1]}, {angle[2], angle[3]}});

    // Every equation from there on follows from the two equalities.
    const auto rules = text.find("(adjacent angles). ", stop);
    if (rules == std::string::npos) return fault("the explanation does not say how the angles relate");
    const std::string deduction = text.substr(rules + 19);
    for (std::string clause : splitAt(deduction, {". ", ", ", ": ", " gives ", " and "})) {
        for (const char* word : {"As ", "So ", "so ", "and ", "Then "})
            if (clause.rfind(word, 0) == 0) clause.erase(0, std::string(word).size());
        for (const char* tail : {" as well", "."})
            if (clause.size() >= std::string(tail).size() && clause.ends_with(tail))
                clause.erase(clause.size() - std::string(tail).size());
        if (clause.find('=') == std::string::npos) continue;
        std::vector<Form> sides;
        for (const std::string& side : splitAt(clause, {" = "})) {
            const auto f = FormReader(side).read();
            if (!f) return fault("unreadable equation \"" + clause + "\"");
            sides.push_back(*f);
        }
        for (std::size_t k = 1; k < sides.size(); ++k) {
            std::vector<double> c(4);
            for (int i = 0; i < 4; ++i) c[i] = sides[k - 1].c[i] - sides[k].c[i];
            const auto value = facts.settles(c);
            if (!value || std::abs(*value - (sides[k].constant - sides[k - 1].constant)) > 1e-6)
                return fault("\"" + clause + "\" does not follow from the problem's equalities");
        }
    }

    // The last sentence's conclusion.
    const auto so = deduction.rfind(", so ");
    if (so == std::string::npos) return fault("the explanation concludes nothing");
    const std::string conclusion = deduction.substr(so + 5);
    const std::string ab = "a" + par + "b", cd = "c" + par + "d";
    const bool saysAB = conclusion.find(ab) != std::string::npos, saysCD = conclusion.find(cd) != std::string::npos;
    std::string wanted;
    if (p.type == 18) {
        if (conclusion.find("assumed false: statements 1 and 2 cannot both be true.") == std::string::npos)
            return fault("the explanation does not conclude that the statements cannot both be true");
        wanted = "Statements 1 and 2\rcannot both be true";
    } else {
        wanted = saysAB && saysCD ? ab + " and " + cd : saysAB ? ab : saysCD ? cd : "";
    }
    // The lines it names are parallel by the equalities.
    const ForcedPairs f = forcedPairs({{angle[0], angle[1]}, {angle[2], angle[3]}});
    if ((saysAB && !f.ab) || (saysCD && !f.cd) || wanted.empty())
        return fault("the explanation's conclusion does not follow from the problem's equalities");
    for (int b = 1; b <= 5; ++b)
        if (p.box[b] == wanted) return {lessons::boxLetter(b), {}};
    return fault("no box says what the explanation concludes");
}

}  // namespace geo::triangles
