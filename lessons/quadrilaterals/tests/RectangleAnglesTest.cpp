#include "lessons/quadrilaterals/RectangleAngles.h"

#include "lessons/quadrilaterals/FigureReading.h"
#include "lessons/quadrilaterals/ParallelogramStatements.h"

#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/quadrilaterals/tests/QuadrilateralRun.h"
#include "platform/Cp1252.h"
#include "platform/Vb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace geo;

namespace {

// The problem with angle a shown as 1 and angle b as 2 (a pool draw of 2 of 8).
lessons::Problem drawPair(int a, int b) {
    lessontest::ScriptedRandomScope scope;
    scope.rnd->pick(8, a - 1).pick(7, b < a ? b - 1 : b - 2);
    RectangleAnglesLesson lesson;
    return lessons::drawProblem(lesson, 21);
}

lessons::Verdict judge(const lessons::Problem& p) {
    RectangleAnglesLesson lesson;
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    return quadrilaterals::checkRectangleAngles(p, &figure);
}

TEST(RectangleAngles, EveryOrderedPairIsKeyedAsTheGeometryGives) {
    int equal = 0;
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b) {
            if (a == b) continue;
            SCOPED_TRACE(std::to_string(a) + " as 1, " + std::to_string(b) + " as 2");
            const auto p = drawPair(a, b);
            ASSERT_EQ(p.drawn[0].second, std::to_string(a));
            ASSERT_EQ(p.drawn[1].second, std::to_string(b));
            const auto v = judge(p);
            ASSERT_EQ(v.fault, "");
            EXPECT_EQ(v.letter, p.correctLetter);
            EXPECT_NE(p.correctLetter, 'D');
            equal += p.correctLetter == 'C';
        }
    EXPECT_EQ(equal, 6);  // the three equal pairs, each way round
}

TEST(RectangleAngles, LettersOfNamedPairs) {
    const struct {
        int a, b;
        char letter;
    } cases[] = {{2, 1, 'C'}, {5, 6, 'C'}, {7, 8, 'A'}, {8, 7, 'B'}, {4, 5, 'A'}, {3, 2, 'B'}, {6, 3, 'B'}};
    for (const auto& c : cases) EXPECT_EQ(drawPair(c.a, c.b).correctLetter, c.letter) << c.a << "," << c.b;
}

TEST(RectangleAngles, BoxesInFixedOrderAndQuestion) {
    const auto p = drawPair(7, 2);
    const std::string a = platform::chr(217);
    EXPECT_EQ(p.box[1], " " + a + "1  <  " + a + "2");
    EXPECT_EQ(p.box[2], " " + a + "1  >  " + a + "2");
    EXPECT_EQ(p.box[3], " " + a + "1  =  " + a + "2");
    EXPECT_EQ(p.box[4], "None of the above\rcan be determined");
    EXPECT_NE(p.questionText().find("Suppose that DA > DC."), std::string::npos);
    EXPECT_EQ(p.figureLabels, (std::vector<std::string>{"1", "2"}));
}

// A figure with a label moved out of its angle, or a comparison box missing,
// must not pass the oracle.
TEST(RectangleAngles, OracleRejectsFaultyFiguresAndBoxes) {
    auto p = drawPair(1, 3);
    RectangleAnglesLesson lesson;
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    EXPECT_EQ(quadrilaterals::checkRectangleAngles(p, nullptr).letter, '?');
    auto swapped = p;
    swapped.box[1] = swapped.box[2];
    EXPECT_NE(quadrilaterals::checkRectangleAngles(swapped, &figure).fault, "");
    platform::Surface bare;
    bare.resize(figure.width(), figure.height());
    bare.setScale(-10, 10, 10, -10);
    quadrilaterals::drawRectangleWithDiagonal(bare);
    bare.currentX = 12;
    bare.currentY = 12;
    bare.print(" 1");
    bare.currentX = -6.7;
    bare.currentY = 7.8;
    bare.print(" 2");
    EXPECT_NE(quadrilaterals::checkRectangleAngles(p, &bare).fault, "");
}

// The chain of comparisons leaves angles CAB and DCA (3, 4) unordered against
// CBE, CEB, ADC and AEB (5 to 8): for those sixteen ordered pairs, and only for
// them, the explanation adds a line that orders the two marked angles, the
// larger first, as the key has it.
TEST(RectangleAngles, TheExplanationOrdersTheMarkedAnglesTheChainLeavesOpen) {
    const char* const name[9] = {"", "ACB", "DAC", "CAB", "DCA", "CBE", "CEB", "ADC", "AEB"};
    const std::string a = platform::chr(217);
    int ordered = 0;
    for (int first = 1; first <= 8; ++first)
        for (int second = 1; second <= 8; ++second) {
            if (first == second) continue;
            SCOPED_TRACE(std::to_string(first) + " as 1, " + std::to_string(second) + " as 2");
            const auto p = drawPair(first, second);
            const std::string line = quadrilaterals::orderingLine({first, second});
            const int low = std::min(first, second), high = std::max(first, second);
            if (!(low >= 3 && low <= 4 && high >= 5)) {
                EXPECT_EQ(line, "");
                continue;
            }
            ++ordered;
            // "larger ... > ... smaller", each marked angle named on its side.
            const auto greater = line.find(" > ", line.find(name[high]));
            ASSERT_NE(greater, std::string::npos) << line;
            const auto colon = line.find(':');
            EXPECT_NE(line.substr(0, greater).find(a + name[high]), std::string::npos) << line;
            EXPECT_NE(line.substr(greater, colon - greater).find(a + name[low]), std::string::npos) << line;
            EXPECT_EQ(p.correctLetter, first == high ? 'B' : 'A');  // box B: angle 1 > angle 2
        }
    EXPECT_EQ(ordered, 16);
    EXPECT_EQ(quadrilaterals::orderingLine({6, 4}), a + "CEB = " + a + "CBE = 90 - " + platform::chr(189) + a +
                                                         "ACB > 90 - " + a + "ACB = " + a + "CAB = " + a +
                                                         "DCA: the angles of triangles CBE and ABC add up to 180.");
    EXPECT_EQ(quadrilaterals::orderingLine({8, 4}), a + "AEB > 90 > 90 - " + a + "ACB = " + a + "CAB = " + a +
                                                         "DCA: the angles of triangle ABC add up to 180.");
}

// Rectangles ABCD with DC = 1 and DA = h > 1, E on AC with CE = CB.
std::map<char, quadrilaterals::Point> rectangleModel(double h) {
    const double diagonal = std::hypot(1.0, h);
    return {{'A', {0, h}}, {'B', {1, h}}, {'C', {1, 0}}, {'D', {0, 0}}, {'E', {1 - h / diagonal, h * h / diagonal}}};
}
constexpr double kHeights[] = {1.05, 1.4, 2.0, 3.5, 9.0};

// An angle as its vertex and the ray of each arm, each ray by the first letter
// of the points on it: angles ACB and ECB are one angle.
std::string angleKey(quadrilaterals::NamedAngle a) {
    const auto model = rectangleModel(1.4);
    auto ray = [&](char towards) {
        const auto v = model.at(a.vertex), t = model.at(towards);
        for (char c = 'A'; c <= 'E'; ++c) {
            const auto q = model.at(c);
            if (c == a.vertex) continue;
            const double cross = (t.x - v.x) * (q.y - v.y) - (t.y - v.y) * (q.x - v.x);
            const double dot = (t.x - v.x) * (q.x - v.x) + (t.y - v.y) * (q.y - v.y);
            if (std::abs(cross) < 1e-9 && dot > 0) return c;
        }
        return towards;
    };
    const char r1 = ray(a.from), r2 = ray(a.to);
    return std::string{a.vertex, std::min(r1, r2), std::max(r1, r2)};
}

// The relations the explanation states between angles and numbers ("x < y = z",
// several joined by "and", each before its reason after a colon), and what they
// settle about two angles.
class StatedRelations {
public:
    explicit StatedRelations(const std::vector<std::string>& rows) {
        std::string text;
        for (const auto& row : rows) text += row + ' ';
        text = vb::Replace(text, "  ", " ");
        for (std::size_t at = 0; at < text.size();) {
            const auto stop = std::min(text.find(". ", at), text.size());
            std::string sentence = vb::Trim(text.substr(at, stop - at));
            at = stop + 2;
            if (sentence.rfind(sign(), 0) != 0) continue;  // relations of angles only
            sentence = sentence.substr(0, sentence.find(':'));
            const auto chains = split(sentence, {" and "});
            for (std::size_t i = 0; i < chains.size(); i += 2) addChain(chains[i]);
        }
        for (const auto& [key, value] : numbers_)
            for (const auto& [other, otherValue] : numbers_)
                if (value < otherValue) less_.insert({key, other});
    }

    // '<', '>' or '=' when the relations settle how the first angle compares
    // with the second, else 0.
    char order(quadrilaterals::NamedAngle first, quadrilaterals::NamedAngle second) const {
        const std::string x = find(angleKey(first)), y = find(angleKey(second));
        if (x == y) return '=';
        if (reaches(x, y)) return '<';
        if (reaches(y, x)) return '>';
        return 0;
    }

    std::vector<std::string> faults;  // relations unreadable or untrue in some rectangle

private:
    static std::string sign() { return platform::chr(217); }

    // The pieces between the separators, each separator (without its blanks) between them.
    static std::vector<std::string> split(const std::string& s, std::initializer_list<const char*> at) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (;;) {
            std::size_t best = std::string::npos, len = 0;
            for (const char* a : at)
                if (const auto k = s.find(a, from); k < best) best = k, len = std::string(a).size();
            parts.push_back(s.substr(from, best - from));
            if (best == std::string::npos) return parts;
            parts.push_back(s.substr(best + 1, len - 2));  // the relation itself
            from = best + len;
        }
    }

    // A term's value in a model: a sum of angles and numbers, a half sign before one halving it.
    static double value(const std::string& term, const std::map<char, quadrilaterals::Point>& model) {
        double sum = 0;
        const auto parts = split(term, {" - ", " + "});
        for (std::size_t i = 0; i < parts.size(); i += 2) {
            std::string part = parts[i];
            double factor = i == 0 || parts[i - 1] == "+" ? 1 : -1;
            if (part.rfind(platform::chr(189), 0) == 0) factor /= 2, part = part.substr(1);
            if (part.size() == 4 && part.rfind(sign(), 0) == 0)
                sum += factor * quadrilaterals::degrees(model, {part[1], part[2], part[3]});
            else if (!part.empty() && part.find_first_not_of("0123456789") == std::string::npos)
                sum += factor * std::stod(part);
            else return std::nan("");
        }
        return sum;
    }

    // An angle by its key, a number by its digits, any other term by its text.
    std::string node(const std::string& term) {
        if (term.size() == 4 && term.rfind(sign(), 0) == 0) return angleKey({term[1], term[2], term[3]});
        if (term.find_first_not_of("0123456789") == std::string::npos) numbers_[term] = std::stod(term);
        return term;
    }

    void addChain(const std::string& chain) {
        const auto parts = split(chain, {" < ", " > ", " = "});
        for (std::size_t i = 1; i + 1 < parts.size(); i += 2) {
            const std::string &left = parts[i - 1], &rel = parts[i], &right = parts[i + 1];
            for (double h : kHeights) {
                const double l = value(left, rectangleModel(h)), r = value(right, rectangleModel(h));
                const bool holds = rel == "<" ? l < r - 1e-9 : rel == ">" ? l > r + 1e-9 : std::abs(l - r) < 1e-9;
                if (!holds) {
                    faults.push_back("\"" + left + " " + rel + " " + right + "\" is not so where DA = " +
                                     std::to_string(h) + " DC");
                    break;
                }
            }
            const std::string l = node(left), r = node(right);
            if (rel == "=") parent_[find(l)] = find(r);
            else if (rel == "<") less_.insert({l, r});
            else less_.insert({r, l});
        }
    }

    std::string find(const std::string& n) const {
        const auto it = parent_.find(n);
        return it == parent_.end() || it->second == n ? n : find(it->second);
    }

    bool reaches(const std::string& from, const std::string& to) const {
        std::set<std::string> seen{from};
        std::vector<std::string> open{from};
        while (!open.empty()) {
            const std::string n = open.back();
            open.pop_back();
            for (const auto& [a, b] : less_)
                if (find(a) == n && seen.insert(find(b)).second) {
                    if (find(b) == to) return true;
                    open.push_back(find(b));
                }
        }
        return false;
    }

    std::map<std::string, std::string> parent_;
    std::set<std::pair<std::string, std::string>> less_;
    std::map<std::string, double> numbers_;
};

// What the explanation of a problem settles about the two angles its figure marks.
char explainedOrder(const lessons::Problem& p) {
    RectangleAnglesLesson lesson;
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    const auto marked = quadrilaterals::readAngles(figure);
    EXPECT_EQ(marked.fault, "");
    if (!marked.fault.empty()) return '?';
    lessons::ExplanationRecord shown;
    const auto faults = lessons::checkExplanation(*lessonRow(21), lesson, p, shown);
    EXPECT_TRUE(faults.empty()) << faults.front();
    const StatedRelations stated(quadrilaterals::explanationRows(shown));
    for (const auto& f : stated.faults) ADD_FAILURE() << f;
    return stated.order(marked.angles.at("1"), marked.angles.at("2"));
}

// Each explanation's relations settle how angle 1 compares with angle 2, as the
// key has it, and each relation holds in every rectangle the question allows:
// the seeds a student met (angle CAB or DCA against ADC or AEB among them), then
// every ordered pair.
TEST(RectangleAngles, EachExplanationOrdersTheAskedAnglesAsKeyed) {
    const char keyed[] = " <>=";
    RectangleAnglesLesson lesson;
    for (long seed : {9, 18, 28, 33, 55, 8, 1, 2, 3, 4}) {
        const auto p = lessons::drawSeeded(lesson, 21, seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(explainedOrder(p), keyed[p.correctLetter - 'A' + 1]);
    }
    for (int first = 1; first <= 8; ++first)
        for (int second = 1; second <= 8; ++second) {
            if (first == second) continue;
            SCOPED_TRACE(std::to_string(first) + " as 1, " + std::to_string(second) + " as 2");
            const auto p = drawPair(first, second);
            EXPECT_EQ(explainedOrder(p), keyed[p.correctLetter - 'A' + 1]);
        }
}

// The question gives CE = CB: the figure, and the explanation's figure in its box
// of other proportions, draw E on AC at that distance from C.
TEST(RectangleAngles, FiguresDrawCEEqualToCB) {
    RectangleAnglesLesson lesson;
    const auto p = drawPair(6, 8);
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    testsupport::saveScreenshot(figure.image().scaled(figure.image().size() * 3), "quadrilaterals-type21-angles-at-E");
    lessons::ExplanationRecord shown;
    const auto faults = lessons::checkExplanation(*lessonRow(21), lesson, p, shown);
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_NE(shown.figure, nullptr);
    for (const platform::Surface* drawn : {static_cast<const platform::Surface*>(&figure), shown.figure.get()}) {
        SCOPED_TRACE(drawn == &figure ? "problem figure" : "explanation figure");
        const auto reading = quadrilaterals::readAngles(*drawn);
        ASSERT_EQ(reading.fault, "");
        const auto& at = reading.points;
        ASSERT_EQ(at.size(), 5u);
        const double cb = quadrilaterals::distance(at.at('C'), at.at('B'));
        EXPECT_NEAR(quadrilaterals::distance(at.at('C'), at.at('E')), cb, 0.5);
        EXPECT_LT(quadrilaterals::distanceToSegment(at.at('E'), {at.at('A'), at.at('C')}), 0.5);
        // Neither the midpoint of AC nor the foot of a perpendicular from B: the
        // question gives neither, and neither can be.
        EXPECT_GT(quadrilaterals::distance(at.at('C'), at.at('E')) - quadrilaterals::distance(at.at('A'), at.at('E')),
                  0.2 * cb);
        EXPECT_LT(quadrilaterals::degrees(at, {'B', 'E', 'C'}), 80);
    }
}

TEST(RectangleAnglesRun, PracticeAndTest) {
    // Seed 8 marks angles CAB and CBE: the explanation orders them.
    quadtest::practiceRun(21, 8, "quadrilaterals-type21", {.problem = {}, .explanation = [](const lessons::Problem&) {
        const std::string text = quadtest::printed(frmKW().picExpWindowScrolling->surface());
        EXPECT_NE(text.find("base angles of isosceles"), std::string::npos);
        EXPECT_NE(text.find("triangles CBE and ABC"), std::string::npos);
        EXPECT_FALSE(frmKW().picGraphExp->isHidden());
        // All of the text, also what the window scrolls to.
        testsupport::saveScreenshot(frmKW().picExpWindowScrolling->surface().image(),
                                    "quadrilaterals-type21-explanation-text");
    }});
    quadtest::testRun(21, 5);
}

}  // namespace
