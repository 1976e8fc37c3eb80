// The oracles of type 20. They read the statements as a student does and decide
// what MUST be true by building quadrilaterals: every figure that satisfies the
// givens (and what the figure shows: B and D on either side of the diagonal AC,
// E and F on it in the order drawn) is a case; a statement must be true when it
// holds in every case, and a handful of cases drawn at random refutes any
// statement that need not be true.
#include "lessons/quadrilaterals/QuadrilateralFacts.h"

#include "lessons/quadrilaterals/FigureReading.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"

#include <QFontMetricsF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace geo::quadrilateralFacts {

namespace {

using lessons::Verdict;
using quadrilaterals::AngleReading;
using quadrilaterals::NamedAngle;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

const std::string kAngle(1, char(217));

// --- statements as the student reads them

// A segment (two letters) or an angle (arm end, vertex, arm end).
struct Term {
    bool angle = false;
    char p = 0, q = 0, r = 0;
    // The same segment or angle always gives the same key.
    std::string key() const {
        if (!angle) return std::string(1, std::min(p, q)) + std::max(p, q);
        return std::string("<") + q + std::min(p, r) + std::max(p, r);
    }
};

struct Fact {
    enum class Kind { Parallelogram, Perpendicular, Equal } kind = Kind::Equal;
    // Equal: all terms are equal. Perpendicular: terms[0] and terms[1] each
    // perpendicular to terms[2].
    std::vector<Term> terms;
    std::string text;
};

// The number printed inside an angle, to the angle it names.
using AngleNames = std::function<std::optional<NamedAngle>(const std::string& number)>;

bool isPoint(char c) { return c >= 'A' && c <= 'F'; }

// signed: angles carry the angle sign (question and boxes); otherwise the
// sign is drawn, not printed (explanation lines), and a bare corner letter or
// number is an angle: a segment always has two letters.
std::optional<Term> readTerm(const std::string& token, const AngleNames& angleOf, bool signedAngles, std::string& why) {
    if (token.size() == 2 && isPoint(token[0]) && isPoint(token[1]) && token[0] != token[1])
        return Term{false, token[0], token[1]};
    std::string name = token;
    if (signedAngles) {
        if (token.rfind(kAngle, 0) != 0) {
            why = "\"" + token + "\" names no segment or angle";
            return std::nullopt;
        }
        name = token.substr(kAngle.size());
    }
    // An angle of the quadrilateral ABCD, between the sides that meet at it.
    static const std::string corners = "ABCD";
    if (name.size() == 1 && corners.find(name[0]) != std::string::npos) {
        const auto at = corners.find(name[0]);
        return Term{true, corners[(at + 3) % 4], name[0], corners[(at + 1) % 4]};
    }
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
        if (const auto a = angleOf(name)) return Term{true, a->from, a->vertex, a->to};
        why = "angle " + name + " is not marked in the figure";
        return std::nullopt;
    }
    why = "\"" + token + "\" names no segment or angle";
    return std::nullopt;
}

std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Reads statements one after another from tokens [from, to); empty with `why`
// set when something is not a statement.
std::vector<Fact> readFacts(const std::vector<std::string>& t, std::size_t from, std::size_t to,
                            const AngleNames& angleOf, bool signedAngles, std::string& why) {
    std::vector<Fact> out;
    auto at = [&](std::size_t i) { return i < to ? t[i] : std::string(); };
    auto textOf = [&](std::size_t a, std::size_t b) {
        std::string s;
        for (std::size_t i = a; i < b; ++i) s += (i > a ? " " : "") + t[i];
        return s;
    };
    std::size_t i = from;
    while (i < to) {
        Fact f;
        const std::size_t start = i;
        if (at(i) == "ABCD" && at(i + 1) == "is" && at(i + 2) == "a" && at(i + 3) == "parallelogram") {
            f.kind = Fact::Kind::Parallelogram;
            i += 4;
        } else if (at(i + 1) == "&" || at(i + 1) == "and") {
            // "DE & BF perpendicular to AC", or spelled out "DE and BF are perpendicular to AC".
            std::size_t j = i + 3;
            if (at(i + 1) == "and" && at(j) == "are") ++j;
            if (at(j) != "perpendicular" || at(j + 1) != "to") {
                why = "\"" + textOf(i, std::min(j + 2, to)) + "\" is no statement";
                return {};
            }
            f.kind = Fact::Kind::Perpendicular;
            for (std::size_t k : {i, i + 2, j + 2}) {
                const auto term = readTerm(at(k), angleOf, signedAngles, why);
                if (!term || term->angle) {
                    if (why.empty()) why = "\"" + at(k) + "\" is no segment";
                    return {};
                }
                f.terms.push_back(*term);
            }
            i = j + 3;
        } else {
            for (;;) {
                const auto term = readTerm(at(i), angleOf, signedAngles, why);
                if (!term) return {};
                f.terms.push_back(*term);
                ++i;
                if (at(i) != "=") break;
                ++i;
            }
            if (f.terms.size() < 2) {
                why = "\"" + textOf(start, std::min(i, to)) + "\" is no statement";
                return {};
            }
            for (const Term& term : f.terms)
                if (term.angle != f.terms[0].angle) {
                    why = "\"" + textOf(start, i) + "\" sets a segment equal to an angle";
                    return {};
                }
        }
        f.text = textOf(start, i);
        out.push_back(std::move(f));
    }
    return out;
}

std::optional<Fact> readFact(const std::string& text, const AngleNames& angleOf, std::string& why) {
    const auto t = tokens(text);
    auto facts = readFacts(t, 0, t.size(), angleOf, true, why);
    if (facts.size() != 1) {
        if (why.empty()) why = "\"" + text + "\" is not one statement";
        return std::nullopt;
    }
    return facts[0];
}

// Whether `shown` says everything `f` says (a chain of equalities says each pair).
bool says(const Fact& shown, const Fact& f) {
    if (shown.kind != f.kind) return false;
    std::set<std::string> keys;
    for (const Term& t : shown.terms) keys.insert(t.key());
    if (f.kind == Fact::Kind::Perpendicular)
        return shown.terms[2].key() == f.terms[2].key() && keys.count(f.terms[0].key()) && keys.count(f.terms[1].key());
    for (const Term& t : f.terms)
        if (!keys.count(t.key())) return false;
    return true;
}

// --- cases: quadrilaterals built to the givens

struct Pt {
    double x = 0, y = 0;
};
using Case = std::array<Pt, 6>;  // A to F

// A = (0, 0) and C = (1, 0); the unknowns are B, D and where E and F lie on AC.
Case caseOf(const std::array<double, 6>& u) {
    return {Pt{0, 0}, Pt{u[0], u[1]}, Pt{1, 0}, Pt{u[2], u[3]}, Pt{u[4], 0}, Pt{u[5], 0}};
}

Pt at(const Case& c, char letter) { return c[letter - 'A']; }

double measure(const Case& c, const Term& t) {
    const Pt p = at(c, t.p), q = at(c, t.q);
    if (!t.angle) return std::hypot(q.x - p.x, q.y - p.y);
    const Pt r = at(c, t.r);
    const double ux = p.x - q.x, uy = p.y - q.y, wx = r.x - q.x, wy = r.y - q.y;
    return std::atan2(std::fabs(ux * wy - uy * wx), ux * wx + uy * wy);
}

// How far a case is from making the fact true: one number per condition, all 0 when it holds.
void misfit(const Case& c, const Fact& f, std::vector<double>& out) {
    switch (f.kind) {
    case Fact::Kind::Parallelogram: {
        // The diagonals bisect each other.
        const Pt a = c[0], b = c[1], cc = c[2], d = c[3];
        out.push_back(a.x + cc.x - b.x - d.x);
        out.push_back(a.y + cc.y - b.y - d.y);
        break;
    }
    case Fact::Kind::Perpendicular:
        for (int k = 0; k < 2; ++k) {
            const Pt p = at(c, f.terms[k].p), q = at(c, f.terms[k].q);
            const Pt r = at(c, f.terms[2].p), s = at(c, f.terms[2].q);
            out.push_back((q.x - p.x) * (s.x - r.x) + (q.y - p.y) * (s.y - r.y));
        }
        break;
    case Fact::Kind::Equal:
        for (std::size_t k = 1; k < f.terms.size(); ++k) out.push_back(measure(c, f.terms[k]) - measure(c, f.terms[0]));
        break;
    }
}

bool holds(const Case& c, const Fact& f) {
    std::vector<double> m;
    misfit(c, f, m);
    for (double v : m)
        if (!(std::fabs(v) < 1e-7)) return false;
    return true;
}

std::vector<double> misfits(const std::array<double, 6>& u, const std::vector<Fact>& givens) {
    std::vector<double> m;
    const Case c = caseOf(u);
    for (const Fact& f : givens) misfit(c, f, m);
    return m;
}

double norm(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x * x;
    return std::sqrt(s);
}

// Newton steps of least length from u onto the cases that satisfy the givens.
bool settle(std::array<double, 6>& u, const std::vector<Fact>& givens) {
    std::vector<double> g = misfits(u, givens);
    const std::size_t m = g.size();
    for (int iteration = 0; iteration < 40; ++iteration) {
        if (norm(g) < 1e-12) return true;
        std::vector<std::array<double, 6>> jac(m);
        for (int j = 0; j < 6; ++j) {
            auto v = u;
            const double h = 1e-7;
            v[j] += h;
            const auto gj = misfits(v, givens);
            for (std::size_t i = 0; i < m; ++i) jac[i][j] = (gj[i] - g[i]) / h;
        }
        // (J J^T + |g|) y = g, step = -J^T y: damping that fades as the givens are
        // met keeps redundant givens (one that follows from the others) solvable.
        const double damping = norm(g);
        std::vector<std::vector<double>> a(m, std::vector<double>(m + 1));
        for (std::size_t i = 0; i < m; ++i) {
            for (std::size_t k = 0; k < m; ++k) {
                double s = 0;
                for (int j = 0; j < 6; ++j) s += jac[i][j] * jac[k][j];
                a[i][k] = s + (i == k ? damping : 0);
            }
            a[i][m] = g[i];
        }
        for (std::size_t col = 0; col < m; ++col) {
            std::size_t pivot = col;
            for (std::size_t i = col + 1; i < m; ++i)
                if (std::fabs(a[i][col]) > std::fabs(a[pivot][col])) pivot = i;
            std::swap(a[col], a[pivot]);
            if (std::fabs(a[col][col]) < 1e-300) return false;
            for (std::size_t i = 0; i < m; ++i) {
                if (i == col) continue;
                const double factor = a[i][col] / a[col][col];
                for (std::size_t k = col; k <= m; ++k) a[i][k] -= factor * a[col][k];
            }
        }
        std::array<double, 6> step{};
        for (std::size_t i = 0; i < m; ++i) {
            const double y = a[i][m] / a[i][i];
            for (int j = 0; j < 6; ++j) step[j] -= jac[i][j] * y;
        }
        double scale = 1;
        for (int halving = 0; halving < 20; ++halving, scale /= 2) {
            auto v = u;
            for (int j = 0; j < 6; ++j) v[j] += scale * step[j];
            const auto gv = misfits(v, givens);
            if (norm(gv) < norm(g)) {
                u = v;
                g = gv;
                break;
            }
        }
        if (scale < 1e-5) return norm(g) < 1e-12;
    }
    return norm(g) < 1e-12;
}

// Up to twelve cases of the givens, from starts drawn with a fixed seed (so a
// problem always gets the same verdict).
std::vector<Case> casesOf(const std::vector<Fact>& givens, bool eNearerA) {
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> across(-0.8, 1.8), up(0.1, 1.4), along(0.05, 0.95);
    std::vector<Case> out;
    for (int attempt = 0; attempt < 80 && out.size() < 12; ++attempt) {
        std::array<double, 6> u{across(rng), -up(rng), across(rng), up(rng), along(rng), along(rng)};
        if ((u[4] < u[5]) != eNearerA) std::swap(u[4], u[5]);
        if (!settle(u, givens)) continue;
        // Still a figure like the one drawn: B below AC, D above it, E and F
        // inside AC in the order shown, nothing collapsed.
        const bool shaped = u[1] < -0.02 && u[3] > 0.02 && u[4] > 0.01 && u[4] < 0.99 && u[5] > 0.01 &&
                            u[5] < 0.99 && std::fabs(u[4] - u[5]) > 0.01 && (u[4] < u[5]) == eNearerA &&
                            std::fabs(u[0]) < 20 && std::fabs(u[2]) < 20 && u[1] > -20 && u[3] < 20;
        if (shaped) out.push_back(caseOf(u));
    }
    return out;
}

// The marked angles as the lesson's drawn labels name them (label k = marked
// angle m shown as number k): the twelve angles of the figure, by their arms.
std::optional<NamedAngle> markedAngle(int m) {
    static const char* const names[] = {"ADE", "CBF", "BAC", "DCA", "CAD", "ACB",
                                        "EDC", "FBA", "DEA", "BFC", "CED", "AFB"};
    if (m < 1 || m > 12) return std::nullopt;
    return NamedAngle{names[m - 1][0], names[m - 1][1], names[m - 1][2]};
}

std::map<std::string, std::string> drawnOf(const lessons::Problem& p) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : p.drawn) out[name] = value;
    return out;
}

// Number k to the angle the drawn labels say it marks.
AngleNames fromDrawn(const lessons::Problem& p) {
    return [drawn = drawnOf(p)](const std::string& number) -> std::optional<NamedAngle> {
        const auto it = drawn.find("label" + number);
        if (it == drawn.end()) return std::nullopt;
        return markedAngle(std::atoi(it->second.c_str()));
    };
}

AngleNames fromFigure(const AngleReading& reading) {
    return [&reading](const std::string& number) -> std::optional<NamedAngle> {
        const auto it = reading.angles.find(number);
        if (it == reading.angles.end()) return std::nullopt;
        return it->second;
    };
}

std::string sameKey(const NamedAngle& a) { return Term{true, a.from, a.vertex, a.to}.key(); }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The givens as the question prints them, one a line after a small square.
std::optional<std::vector<Fact>> questionGivens(const lessons::Problem& p, const AngleNames& angleOf, std::string& why) {
    const std::string bullet = std::string(1, char(253)) + " ";
    std::vector<Fact> givens;
    const std::string q = p.questionText();
    for (const char* must : {"In the figure, ABCD is a", "quadrilateral with", "diagonal AC.", "following information:",
                             "Which of the following statements", "MUST be true?"})
        if (q.find(must) == std::string::npos) {
            why = std::string("the question does not say \"") + must + "\"";
            return std::nullopt;
        }
    for (const std::string& line : lines(q)) {
        if (line.rfind(bullet, 0) != 0) continue;
        const auto f = readFact(line.substr(bullet.size()), angleOf, why);
        if (!f) return std::nullopt;
        givens.push_back(*f);
    }
    if (givens.empty()) why = "the question gives nothing";
    if (givens.empty()) return std::nullopt;
    return givens;
}

// The statements of boxes 1 to 4 (index 0 unused).
std::optional<std::array<Fact, 5>> boxFacts(const lessons::Problem& p, const AngleNames& angleOf, std::string& why) {
    std::array<Fact, 5> out;
    if (p.box[5] != "None of the above") {
        why = "box E is not None of the above";
        return std::nullopt;
    }
    for (int k = 1; k <= 4; ++k) {
        const auto f = readFact(p.box[k], angleOf, why);
        if (!f) {
            why = std::string("box ") + lessons::boxLetter(k) + ": " + why;
            return std::nullopt;
        }
        out[k] = *f;
        for (int o = 1; o < k; ++o)
            if (says(out[o], out[k]) && says(out[k], out[o])) {
                why = std::string("boxes ") + lessons::boxLetter(o) + " and " + lessons::boxLetter(k) + " say the same";
                return std::nullopt;
            }
    }
    return out;
}

// What a figure shows and the statements rely on: the six points, E and F on
// the diagonal AC, B and D on either side of it. Returns whether E is nearer to A.
std::optional<bool> shapeShown(const AngleReading& reading, std::string& why) {
    for (char c : std::string("ABCDEF"))
        if (!reading.points.count(c)) {
            why = std::string("the figure names no point ") + c;
            return std::nullopt;
        }
    auto px = [&](char c) { return reading.points.at(c); };
    const quadrilaterals::Segment ac{px('A'), px('C')};
    for (char c : {'E', 'F'})
        if (quadrilaterals::distanceToSegment(px(c), ac) > 2) {
            why = std::string(1, c) + " is not on AC";
            return std::nullopt;
        }
    auto side = [&](char c) {
        return (px('C').x - px('A').x) * (px(c).y - px('A').y) - (px('C').y - px('A').y) * (px(c).x - px('A').x);
    };
    if (side('B') * side('D') >= 0) {
        why = "B and D are not on either side of AC";
        return std::nullopt;
    }
    return quadrilaterals::distance(px('A'), px('E')) < quadrilaterals::distance(px('A'), px('F'));
}

// --- the figure as drawn: what a student who trusts it would take for true

// How far a statement is from holding in the figure as drawn: degrees for
// angles and right angles, for segments the share by which the shorter falls
// short of the longer. `worst` is the largest of its parts (it looks true when
// that is small), `least` the smallest: a statement that is false must look
// false in every part, so that DE and BF both look slanted when they are not
// perpendicular.
AsDrawn asDrawn(const AngleReading& r, const Fact& f) {
    auto p = [&](char c) { return r.points.at(c); };
    auto direction = [&](char a, char b) { return std::atan2(p(b).y - p(a).y, p(b).x - p(a).x) * 180 / std::numbers::pi; };
    // The angle between two lines, 0 to 90 degrees.
    auto between = [&](double u, double w) {
        const double d = std::fmod(std::fabs(u - w), 180.0);
        return std::min(d, 180 - d);
    };
    auto size = [&](const Term& t) {
        if (!t.angle) return quadrilaterals::distance(p(t.p), p(t.q));
        return quadrilaterals::degrees(r.points, quadrilaterals::NamedAngle{t.p, t.q, t.r});
    };
    std::vector<double> parts;
    AsDrawn out;
    switch (f.kind) {
    case Fact::Kind::Parallelogram:
        out.degrees = true;
        parts = {between(direction('A', 'B'), direction('D', 'C')), between(direction('A', 'D'), direction('B', 'C'))};
        break;
    case Fact::Kind::Perpendicular:
        out.degrees = true;
        for (int k = 0; k < 2; ++k)
            parts.push_back(90 - between(direction(f.terms[k].p, f.terms[k].q), direction(f.terms[2].p, f.terms[2].q)));
        break;
    case Fact::Kind::Equal:
        out.degrees = f.terms[0].angle;
        for (std::size_t k = 1; k < f.terms.size(); ++k) {
            const double a = size(f.terms[0]), b = size(f.terms[k]);
            parts.push_back(out.degrees ? std::fabs(a - b) : std::fabs(a - b) / std::max(a, b));
        }
        break;
    }
    out.worst = *std::max_element(parts.begin(), parts.end());
    out.least = *std::min_element(parts.begin(), parts.end());
    return out;
}

bool looksTrue(const AsDrawn& a) { return a.worst <= (a.degrees ? kDrawnTrueDegrees : kDrawnTrueShare); }
bool looksFalse(const AsDrawn& a) { return a.least >= (a.degrees ? kDrawnFalseDegrees : kDrawnFalseShare); }

std::string describe(const AsDrawn& a) {
    std::ostringstream out;
    if (a.degrees) out << std::lround(a.least) << " degrees";
    else out << std::lround(a.least * 100) << "%";
    return out.str();
}

// Labels a blank's width apart at least, and each number plainly nearer its own
// corner than any other lettered point at which an angle opens where it stands.
std::string crowdedLabels(const platform::Surface& figure, const AngleReading& reading) {
    struct Shown {
        std::string text;
        QRectF ink;
        double blank;
        bool number;
    };
    std::vector<Shown> labels;
    for (const auto& op : figure.ops()) {
        if (op.kind != platform::DrawKind::Text) continue;
        std::string text = op.text;
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty()) continue;
        const QFontMetricsF fm(platform::toQFont(op.font));
        labels.push_back({text, lessons::inkRect(op), fm.horizontalAdvance(QChar(' ')),
                          op.colour != platform::colours::Black});
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const QRectF &a = labels[i].ink, &b = labels[j].ink;
            const double gap = std::max({a.left() - b.right(), b.left() - a.right(), a.top() - b.bottom(), b.top() - a.bottom()});
            if (gap < std::max(labels[i].blank, labels[j].blank)) {
                std::ostringstream out;
                out << "the labels " << labels[i].text << " and " << labels[j].text << " stand " << std::max(0.0, gap)
                    << " px apart, less than a blank";
                return out.str();
            }
        }
    auto px = [&](char c) { return reading.points.at(c); };
    auto side = [&](quadrilaterals::Point p) {
        return (px('C').x - px('A').x) * (p.y - px('A').y) - (px('C').y - px('A').y) * (p.x - px('A').x);
    };
    for (const Shown& l : labels) {
        if (!l.number) continue;
        const quadrilaterals::Point centre{l.ink.center().x(), l.ink.center().y()};
        const char own = reading.angles.at(l.text).vertex;
        const double ownDistance = quadrilaterals::distance(centre, px(own));
        for (const auto& [letter, at] : reading.points) {
            if (letter == own) continue;
            // E and F lie inside AC: their angles open towards D and towards B only.
            if (letter == 'E' && side(centre) * side(px('D')) <= 0) continue;
            if (letter == 'F' && side(centre) * side(px('B')) <= 0) continue;
            if (quadrilaterals::distance(centre, at) < kNearerOwnCorner * ownDistance)
                return "the number " + l.text + " stands about as near " + letter + " as its own corner " + own;
        }
    }
    return {};
}

}  // namespace

Verdict checkProblem(const lessons::Problem& p, const platform::Surface* figure) {
    if (!figure) return fault("no figure was drawn");
    const AngleReading reading = quadrilaterals::readAngles(*figure);
    if (!reading.fault.empty()) return fault(reading.fault);
    std::string why;
    const auto eNearerA = shapeShown(reading, why);
    if (!eNearerA) return fault(why);
    if (auto crowded = crowdedLabels(*figure, reading); !crowded.empty()) return fault(crowded);

    // The drawn labels say which marked angle each number is inside.
    const auto drawn = drawnOf(p);
    for (const auto& [number, angle] : reading.angles) {
        const auto it = drawn.find("label" + number);
        const auto named = it == drawn.end() ? std::nullopt : markedAngle(std::atoi(it->second.c_str()));
        if (!named || sameKey(*named) != sameKey(angle))
            return fault("the number " + number + " is not inside the angle its drawn label names");
    }
    if (drawn.count("label" + std::to_string(reading.angles.size() + 1)))
        return fault("a drawn label has no number in the figure");

    const AngleNames angleOf = fromFigure(reading);
    const auto givens = questionGivens(p, angleOf, why);
    if (!givens) return fault(why);
    const auto boxes = boxFacts(p, angleOf, why);
    if (!boxes) return fault(why);
    const auto cases = casesOf(*givens, *eNearerA);
    if (cases.size() < 4) return fault("hardly any quadrilateral satisfies the givens");

    Verdict v{'E', {}};
    for (int k = 1; k <= 4; ++k) {
        const bool must = std::all_of(cases.begin(), cases.end(), [&](const Case& c) { return holds(c, (*boxes)[k]); });
        if (!must) continue;
        if (v.letter != 'E') return fault(std::string("boxes ") + v.letter + " and " + lessons::boxLetter(k) + " must both be true");
        v.letter = lessons::boxLetter(k);
    }

    // The figure shows the givens and what must be true, and shows every other
    // box plainly false: a student who trusts it finds no second answer.
    for (const Fact& f : *givens)
        if (!looksTrue(asDrawn(reading, f))) return fault("the figure does not show the given \"" + f.text + "\"");
    for (int k = 1; k <= 4; ++k) {
        const AsDrawn a = asDrawn(reading, (*boxes)[k]);
        const std::string box = std::string("box ") + lessons::boxLetter(k) + " (\"" + (*boxes)[k].text + "\")";
        if (lessons::boxLetter(k) == v.letter && !looksTrue(a)) return fault(box + " must be true but is not drawn so");
        if (lessons::boxLetter(k) != v.letter && !looksFalse(a))
            return fault(box + " need not be true but the figure shows it within " + describe(a));
    }
    return v;
}

std::array<std::optional<AsDrawn>, 5> boxesAsDrawn(const lessons::Problem& p, const platform::Surface& figure) {
    std::array<std::optional<AsDrawn>, 5> out;
    const AngleReading reading = quadrilaterals::readAngles(figure);
    std::string why;
    if (!reading.fault.empty() || !shapeShown(reading, why)) return out;
    const auto boxes = boxFacts(p, fromFigure(reading), why);
    if (!boxes) return out;
    for (int k = 1; k <= 4; ++k) out[k] = asDrawn(reading, (*boxes)[k]);
    return out;
}

Verdict checkExplanation(const lessons::Problem& p, const lessons::ExplanationRecord& shown) {
    if (!shown.figure) return fault("the explanation shows no figure of its own");
    const AngleReading reading = quadrilaterals::readAngles(*shown.figure);
    if (!reading.fault.empty()) return fault("its figure: " + reading.fault);
    std::string why;
    const auto eNearerA = shapeShown(reading, why);
    if (!eNearerA) return fault("its figure: " + why);
    if (auto crowded = crowdedLabels(*shown.figure, reading); !crowded.empty()) return fault("its figure: " + crowded);
    // Text runs one after another: the angle signs are drawn between them.
    std::string all;
    for (const auto& line : shown.lines) all += line + " ";
    const auto t = tokens(all);
    const auto start = std::find(t.begin(), t.end(), "information,");
    const auto must = std::find(t.begin(), t.end(), "true:");
    if (start == t.end() || must == t.end() || must < start) return fault("it lists no givens and consequences");
    // "the following must be true:" closes the givens.
    const std::size_t from = start - t.begin() + 1, to = must - t.begin() - 4;
    if (to < from || t[to] != "the") return fault("it does not say what must be true");

    const AngleNames own = fromFigure(reading);
    const auto stated = readFacts(t, from, to, own, false, why);
    if (!why.empty()) return fault(why);
    const auto consequences = readFacts(t, must - t.begin() + 1, t.size(), own, false, why);
    if (!why.empty()) return fault(why);

    // The question's numbers through its drawn labels.
    const AngleNames asked = fromDrawn(p);
    const auto givens = questionGivens(p, asked, why);
    if (!givens) return fault(why);
    if (stated.size() != givens->size()) return fault("it starts from other givens than the question's");
    for (std::size_t i = 0; i < stated.size(); ++i)
        if (!says(stated[i], (*givens)[i]) || !says((*givens)[i], stated[i]))
            return fault("it states the given \"" + stated[i].text + "\", which the question does not give");

    const auto cases = casesOf(*givens, *eNearerA);
    if (cases.size() < 4) return fault("hardly any quadrilateral satisfies the givens");
    for (const Fact& f : consequences)
        if (!std::all_of(cases.begin(), cases.end(), [&](const Case& c) { return holds(c, f); }))
            return fault("it says \"" + f.text + "\" must be true, which does not follow");

    const auto boxes = boxFacts(p, asked, why);
    if (!boxes) return fault(why);
    Verdict v{'E', {}};
    for (int k = 1; k <= 4; ++k) {
        const bool listed =
            std::any_of(consequences.begin(), consequences.end(), [&](const Fact& f) { return says(f, (*boxes)[k]); });
        if (!listed) continue;
        if (v.letter != 'E') return fault(std::string("it lists the statements of boxes ") + v.letter + " and " + lessons::boxLetter(k));
        v.letter = lessons::boxLetter(k);
    }
    return v;
}

}  // namespace geo::quadrilateralFacts
