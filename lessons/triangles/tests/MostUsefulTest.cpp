#include "lessons/LessonRegistry.h"
#include "lessons/quadrilaterals/tests/QuadrilateralRun.h"
#include "lessons/sweep/Sweep.h"
#include "lessons/triangles/IsoscelesTriangles.h"
#include "lessons/triangles/TriangleExplanation.h"
#include "lessons/triangles/TriangleOracles.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Random.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

using namespace geo;
using triangles::Leads;

namespace {

const std::string A = platform::chr(217);

// Which statements force which conclusions, worked out by hand from the figures.
TEST(MostUsefulOracle, DecidesWhichStatementForcesTheConclusion) {
    struct Case {
        int type;
        std::string statement, conclusion;
        Leads expected;
    };
    const std::string iso = "CDE is isosceles.";
    const std::string aec = "triangle AEC is congruent to triangle BDC.";
    const std::string aeb = "triangle AEB is congruent to triangle BDA.";
    const std::string adf = "triangle ADF is congruent to triangle BEF.";
    const std::string c1 = A + "BCA = " + A + "DCE.", c2 = A + "A = " + A + "D.";
    const Case cases[] = {
        // D and E on the base of the isosceles triangle ABC
        {12, A + "CDE=" + A + "DEC", iso, Leads::Yes},
        {12, A + "ADC=" + A + "BEC", iso, Leads::Yes},  // equal supplements
        {12, "AD = BE", iso, Leads::Yes},
        {12, "DC = CE", iso, Leads::Yes},
        {12, A + "ACD=" + A + "BCE", iso, Leads::Yes},
        {12, "AE = BD", iso, Leads::Yes},  // subtract DE
        {12, A + "CAB=" + A + "CBA", iso, Leads::No},  // already given
        {12, A + "ACD=35", iso, Leads::No},
        {12, "DE = 7", iso, Leads::No},
        {12, "AE = AC", iso, Leads::No},
        {12, "AC = BD", iso, Leads::No},
        // D on AC, E on BC, AE and BD crossing at F
        {14, A + "EAB=" + A + "DBA=35", aec, Leads::Yes},
        {14, A + "AEB=" + A + "ADB=15", adf, Leads::Yes},  // only in a tall triangle
        {14, "AD = BE = 4", aeb, Leads::Yes},
        {14, "DC = CE = 11", adf, Leads::Yes},
        {14, "DB and AE are angle bisectors.", aec, Leads::Yes},
        {14, "DB and AE are altitudes.", aeb, Leads::Yes},
        {14, "DB and AE are medians.", adf, Leads::Yes},
        {14, "AE = DB", aec, Leads::No},  // equal cevians need not be mirror images
        {14, A + "DFA=" + A + "EFB", aeb, Leads::No},  // vertical angles
        {14, A + "DAF=" + A + "DFA", adf, Leads::No},
        {14, A + "ADF=60", aec, Leads::No},
        {14, "AD = 9", aec, Leads::No},
        // AB and DF perpendicular to BE, AF crossing BE at C
        {15, "DE = EF", c1, Leads::Yes},
        {15, A + "D = " + A + "F", c2, Leads::Yes},
        {15, A + "DCE = " + A + "FCE", c2, Leads::Yes},
        {15, "DC = CF", c1, Leads::Yes},
        {15, A + "A = " + A + "D", c1, Leads::Yes},
        {15, A + "BCA = " + A + "DCE", c2, Leads::Yes},
        {15, A + "A = " + A + "F", c1, Leads::No},  // similar triangles: always so
        {15, A + "B = " + A + "CED", c2, Leads::No},
        {15, A + "CED = " + A + "CEF", c1, Leads::No},
        {15, "DE = CD/2", c1, Leads::No},
        {15, "AB = AC/2", c2, Leads::No},
        {15, "AB = EF", c1, Leads::No},
        {15, A + "CDE = 35", c1, Leads::No},
        {15, "BC = 4", c2, Leads::No},
    };
    for (const auto& c : cases) {
        const std::string given = c.type == 15 ? "" : "AC = BC";
        EXPECT_EQ(triangles::statementLeads(c.type, given, c.statement, c.conclusion), c.expected)
            << c.type << ": " << c.statement << " -> " << c.conclusion;
    }
    EXPECT_THROW(triangles::statementLeads(12, "AC = BC", "AG = 4", "CDE is isosceles."), std::invalid_argument);
    EXPECT_THROW(triangles::statementLeads(12, "AC = BC", A + "ACD = AD", "CDE is isosceles."), std::invalid_argument);
}

// A type-12 problem as the lesson prints it, with the given boxes.
lessons::Problem isoscelesProblem(std::array<std::string, 5> boxes) {
    platform::Rnd(-5);
    IsoscelesTrianglesLesson lesson;
    auto p = lessons::drawProblem(lesson, 12);
    for (int k = 1; k <= 4; ++k) p.box[k] = boxes[k];
    return p;
}

TEST(MostUsefulOracle, NamesFaults) {
    IsoscelesTrianglesLesson lesson;
    struct Case {
        const char* name;
        std::array<std::string, 5> boxes;
        const char* fault;
    };
    const Case cases[] = {
        {"two boxes lead", {"", "AD = BE", "DC = CE", "AB = 7", "DE = 3"}, "two boxes lead to the conclusion"},
        {"none leads", {"", "AE = AC", "AB = 7", "DE = 3", "AD = 2"}, "no box leads to the conclusion"},
        {"twins", {"", "AD = BE", "AB = 7", "AB = 7", "AD = 2"}, "boxes 2 and 3 agree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = isoscelesProblem(c.boxes);
        platform::Surface figure;
        lessons::recordFigure(lesson, p, figure);
        EXPECT_EQ(triangles::checkMostUseful(p, &figure).fault, c.fault);
    }
    // A figure whose points are not where the construction has them.
    auto p = isoscelesProblem({"", "AD = BE", "AB = 7", "DE = 3", "AD = 2"});
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    EXPECT_EQ(triangles::checkMostUseful(p, &figure).fault, "");
    figure.setFontSize(6);
    figure.setForeColor(platform::RGB(255, 0, 0));
    figure.clearOps();
    figure.setScale(-10, 8, 10, -1.5);
    figure.setForeColor(platform::colours::Black);
    figure.line(-8, 0, 8, 0);
    figure.line(-8, 0, 0, 6.8);
    figure.line(8, 0, 0, 6.8);
    figure.line(-4.5, 0, 0, 6.8);
    figure.line(4.5, 0, 0, 6.8);
    figure.setForeColor(platform::RGB(255, 0, 0));
    for (auto [x, y, t] : {std::tuple{-8.4, -0.2, "A"}, {8.1, -0.2, "B"}, {-0.2, 7.5, "C"}, {4.3, -0.2, "D"},
                           {-4.7, -0.2, "E"}}) {
        figure.currentX = x;
        figure.currentY = y;
        figure.print(t);
    }
    EXPECT_EQ(triangles::checkMostUseful(p, &figure).fault, "the points ADEB are not in order on one line");
}

// The explanation oracle follows the congruences an explanation states and
// refuses a rule the lines before it do not give. Each case is the text of an
// explanation of a problem of the fact, the fact put in as its box shows it.
TEST(MostUsefulOracle, RefusesACongruenceRuleWhatCameBeforeDoesNotGive) {
    const std::string sp = platform::chr(255);
    const std::string aeb = "triangle AEB is congruent to triangle BDA.";
    const std::string aec = "triangle AEC is congruent to triangle BDC.";
    const std::string adf = "triangle ADF is congruent to triangle BEF";
    const std::string notGiven =
        "triangle ADF congruent to triangle BEF by SAS, which the lines before it do not give";
    const struct {
        const char* name;
        int type, fact;
        std::vector<std::string> lines;
        std::string fault;  // "" when the explanation holds
    } cases[] = {
        {"SAS heading over ADF and BEF", 14, 7, {"{fact}.  Then by" + sp + "SAS:", aeb, aec, adf + "."}, notGiven},
        {"ADF and BEF by ASA", 14, 7, {"{fact}.  Then by" + sp + "SAS:", aeb, aec, adf + " by" + sp + "ASA."}, ""},
        {"ADF and BEF by AAS", 14, 3, {"{fact}.  Then by SAS:", aeb, aec, adf + " by AAS."}, ""},
        {"by a later heading", 14, 4, {"{fact}.  Then by SAS:", aec, aeb, "Then by ASA:", adf + "."}, ""},
        {"ADF and BEF from AEB and BDA alone", 14, 3, {"{fact}.  Then by SAS:", aeb, adf + " by ASA."}, ""},
        {"ADF and BEF first", 14, 3, {"{fact}.  Then by ASA:", adf + "."},
         "triangle ADF congruent to triangle BEF by ASA, which the lines before it do not give"},
        // Angles at E and B with AB: the angle at A would need the angle sum.
        {"ASA from two angles not at AB", 14, 2, {"{fact}.  Then by ASA:", aeb},
         "triangle AEB congruent to triangle BDA by ASA, which the lines before it do not give"},
        {"SAS from altitudes", 14, 6, {"{fact}.  Then by SAS:", aeb},
         "triangle AEB congruent to triangle BDA by SAS, which the lines before it do not give"},
        {"SAS from AD = BE", 12, 3, {"If {fact}, then triangle CAD is congruent to", "triangle CBE by SAS."}, ""},
        {"SSS from AD = BE", 12, 3, {"If {fact}, then triangle CAD is congruent to", "triangle CBE by SSS."},
         "triangle CAD congruent to triangle CBE by SSS, which the lines before it do not give"},
        {"SAS from equal angles at C", 12, 5, {"If {fact}, then triangle CAD is congruent", "to triangle CBE by SAS."},
         "triangle CAD congruent to triangle CBE by SAS, which the lines before it do not give"},
        {"no rule", 12, 3, {"If {fact}, then triangle CAD is congruent to", "triangle CBE."},
         "triangle CAD congruent to triangle CBE names no rule"},
        {"no such rule", 12, 3, {"If {fact}, then triangle CAD is congruent to", "triangle CBE by SSA."},
         "triangle CAD congruent to triangle CBE by \"SSA\", which is no congruence"},
    };
    IsoscelesTrianglesLesson lesson;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long seed = 1;
        while (lessons::drawSeeded(lesson, c.type, seed).data<isosceles::Drawn>("test").fact != c.fact) ++seed;
        const auto p = lessons::drawSeeded(lesson, c.type, seed);
        lessons::ExplanationRecord shown;
        shown.lines = {"In the figure you are given that AC" + sp + "=" + sp + "BC."};
        std::string fact = p.box[p.correctIndex];
        if (fact.back() == '.') fact.pop_back();
        for (const std::string& line : c.lines) shown.lines.push_back(vb::Replace(line, "{fact}", fact));
        const auto v = triangles::explainsMostUseful(p, shown);
        EXPECT_EQ(v.fault, c.fault);
        if (c.fault.empty()) {
            EXPECT_EQ(v.letter, p.correctLetter);
        }
    }
}

TEST(IsoscelesTriangles, ExplanationLinesByFact) {
    using isosceles::Drawn;
    struct Case {
        int type, fact;
        std::string factText;
        int count;
        std::vector<std::pair<int, std::string>> lines;  // the non-empty ones
    };
    const Case cases[] = {
        {12, 1, "", 7, {{2, "If " + A + "CDE = " + A + "DEC, then DC = CE."}, {3, "If DC = CE, then triangle DEC is isosceles."}}},
        {12, 4, "", 7, {{3, "If DC = CE, then triangle DEC is isosceles."}}},
        {12, 6, "", 9,
         {{1, "If AE = BD, then AD = BE."},
          {2, "If AD = BE, then triangle CAD is congruent to"},
          {3, "triangle CBE by" + platform::chr(255) + "SAS."},
          {4, "Therefore, CD = CE (corresponding sides)."},
          {5, "Therefore, triangle DEC is isosceles."}}},
        {14, 4, "DC = CE = 2", 9,
         {{1, "DC = CE = 2.  Then by" + platform::chr(255) + "SAS:"},
          {2, "triangle AEC is congruent to triangle BDC."},
          {3, "triangle AEB is congruent to triangle BDA."},
          {4, "triangle ADF is congruent to triangle BEF by" + platform::chr(255) + "ASA."}}},
        {14, 7, "DB and AE are medians.", 9,
         {{1, "DB and AE are medians.  Then by" + platform::chr(255) + "SAS:"},
          {2, "triangle AEB is congruent to triangle BDA."},
          {3, "triangle AEC is congruent to triangle BDC."},
          {4, "triangle ADF is congruent to triangle BEF by" + platform::chr(255) + "ASA."}}},
        {14, 5, "DB and AE are angle bisectors.", 9,
         {{1, "DB and AE are angle bisectors.  Then by" + platform::chr(255) + "ASA:"},
          {2, "triangle AEB is congruent to triangle BDA."},
          {3, "triangle AEC is congruent to triangle BDC."},
          {4, "triangle ADF is congruent to triangle BEF."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " fact " + std::to_string(c.fact));
        const auto e = isosceles::explanationLines(c.type, Drawn{c.fact, 1, c.factText});
        EXPECT_EQ(e.count, c.count);
        std::array<std::string, 10> expected{};
        for (const auto& [i, text] : c.lines) expected[i] = text;
        EXPECT_EQ(e.line, expected);
    }
}

TEST(CongruenceRule, NamesTheRuleTheEqualPartsGive) {
    const struct {
        std::array<std::string, 3> parts;
        const char* rule;
    } cases[] = {
        {{"AB", "BC", "CA"}, "SSS"},
        {{"CA", "A", "AD"}, "SAS"},   // the angle between the sides
        {{"AB", "B", "BE"}, "SAS"},
        {{"CA", "A", "C"}, "ASA"},    // the side between the angles
        {{"A", "AB", "B"}, "ASA"},
        {{"AB", "B", "E"}, "AAS"},    // the side opposite one of the angles
        {{"AC", "C", "E"}, "AAS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts[0] + " " + c.parts[1] + " " + c.parts[2]);
        EXPECT_EQ(triangles::congruenceRule(c.parts, "test"), c.rule);
        EXPECT_EQ(triangles::byCongruence(c.parts, "test"), "by" + platform::chr(255) + c.rule);
    }
    // No congruence: equal angles give similar triangles only; two sides and an
    // angle outside them can be met by two different triangles.
    for (const std::array<std::string, 3>& none : {std::array<std::string, 3>{"A", "B", "C"}, {"AB", "BC", "A"},
                                                   {"AB", "B", "ABC"}})
        EXPECT_THROW(triangles::congruenceRule(none, "test"), platform::ProgramEnded) << none[0] << none[1] << none[2];
}

// More than three equal parts give every rule some three of them give.
TEST(CongruenceRule, NamesEveryRuleManyEqualPartsGive) {
    using Rules = std::vector<std::string>;
    const struct {
        std::vector<std::string> parts;
        Rules rules;
    } cases[] = {
        {{"AD", "A", "D", "F"}, {"ASA", "AAS"}},  // no second side: never SAS
        {{"AB", "B", "A"}, {"ASA"}},
        {{"AB", "B", "BE", "E"}, {"SAS", "ASA", "AAS"}},  // BE lies between the angles at B and E
        {{"AE", "EC", "CA", "A", "E", "C"}, {"SSS", "SAS", "ASA", "AAS"}},
    };
    for (const auto& c : cases) EXPECT_EQ(triangles::congruenceRules(c.parts, "test"), c.rules) << c.parts.size();
    // Two sides and an angle outside them, and angles alone.
    for (const std::vector<std::string>& none : {std::vector<std::string>{"AB", "BC", "A"}, {"A", "B", "C"}})
        EXPECT_THROW(triangles::congruenceRules(none, "test"), platform::ProgramEnded) << none.size();
}

// The explanation as shown for a problem of each fact: the congruence it names
// first is the one the fact and AC = BC give (worked out by hand for the first
// pair of triangles it proves congruent), each rule is named once, and no blank
// row is doubled.
TEST(IsoscelesTriangles, ExplanationNamesTheCongruenceTheGivensGive) {
    const struct {
        int type, fact;
        std::vector<std::string> rules;  // in the order named; none when the chain needs none
    } cases[] = {
        {12, 1, {}},    {12, 2, {}},    {12, 3, {"SAS"}},  // CA = CB, angle A = angle B, AD = BE
        {12, 4, {}},    {12, 5, {"ASA"}},                  // angle A, CA, angle ACD
        {12, 6, {"SAS"}},                                  // AD = BE once DE is taken from AE and BD
        {14, 1, {"ASA"}},                                  // AEB and BDA: angles at A and B, AB between
        {14, 2, {"AAS"}},                                  // angles at E and B, AB opposite E
        {14, 3, {"SAS", "ASA"}},                           // AB, angle B, BE = AD; ADF and BEF by ASA
        {14, 4, {"SAS", "ASA"}},                           // AEC and BDC: AC = BC, angle C, CE = CD
        {14, 5, {"ASA"}},                                  // half base angles at A and B
        {14, 6, {"AAS"}},                                  // right angles at E and D
        {14, 7, {"SAS", "ASA"}},                           // BE = AD, halves of equal sides
    };
    IsoscelesTrianglesLesson lesson;
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " fact " + std::to_string(c.fact));
        long seed = 1;
        while (lessons::drawSeeded(lesson, c.type, seed).data<isosceles::Drawn>("test").fact != c.fact) ++seed;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto p = lessons::drawSeeded(lesson, c.type, seed);
        lessons::ExplanationRecord shown;
        const auto faults = lessons::checkExplanation(*lessonRow(c.type), lesson, p, shown);
        EXPECT_EQ(faults, std::vector<std::string>{});
        std::string all;
        for (const auto& row : shown.rows) all += row + " ";
        std::vector<std::pair<size_t, std::string>> named;
        for (const char* rule : {"SSS", "SAS", "ASA", "AAS"}) {
            const size_t at = all.find(rule);
            if (at == std::string::npos) continue;
            named.emplace_back(at, rule);
            EXPECT_EQ(all.substr(at - 3, 3), "by" + platform::chr(255)) << all;
            EXPECT_EQ(all.find(rule, at + 1), std::string::npos) << rule << " named twice: " << all;
        }
        std::sort(named.begin(), named.end());
        std::vector<std::string> inOrder;
        for (const auto& [at, rule] : named) inOrder.push_back(rule);
        EXPECT_EQ(inOrder, c.rules) << all;
        for (size_t i = 1; i < shown.rows.size(); ++i)
            EXPECT_FALSE(shown.rows[i - 1].empty() && shown.rows[i].empty()) << "double blank row at " << i;
    }
}

// Type 14 proves three pairs congruent under one "Then by" heading; a pair the
// heading's rule does not give names its own. Worked out by hand from what the
// lines before each pair make equal: the fact, AC = BC with its base angles, the
// corresponding parts of the pairs already proved (with their supplements and
// what is left of a side or a base angle once they are taken away) and the
// vertical angles at F. AF = BF and DF = EF are never shown, so ADF and BEF are
// never congruent by SAS. The explanation does not depend on the pair asked; each
// pair asked is run all the same.
TEST(IsoscelesTriangles, EachCongruenceNamesARuleWhatCameBeforeGives) {
    const struct {
        int fact;
        std::array<const char*, 3> rule;  // for AEB and BDA, AEC and BDC, ADF and BEF
    } cases[] = {
        {1, {"ASA", "ASA", "ASA"}},  // angles EAB and DBA given; ADF: angles at A and D, AD between
        {2, {"AAS", "AAS", "AAS"}},  // angles at E and D given; ADF: angles at D and F, AD opposite F
        {3, {"SAS", "SAS", "ASA"}},  // AD = BE given; CE = CD what is left of the equal sides
        {4, {"SAS", "SAS", "ASA"}},  // DC = CE given, AEC and BDC proved first
        {5, {"ASA", "ASA", "ASA"}},  // half the base angles
        {6, {"AAS", "AAS", "AAS"}},  // right angles at E and D
        {7, {"SAS", "SAS", "ASA"}},  // AD = BE, halves of the equal sides
    };
    const std::array<std::string, 3> pair{"triangle AEB is congruent to triangle BDA",
                                          "triangle AEC is congruent to triangle BDC",
                                          "triangle ADF is congruent to triangle BEF"};
    const std::array<int, 4> askedPair{-1, 1, 0, 2};  // the question's conclusions 1 to 3
    IsoscelesTrianglesLesson lesson;
    for (const auto& c : cases)
        for (int asked = 1; asked <= 3; ++asked) {
            long seed = 1;
            for (;; ++seed) {
                const auto d = lessons::drawSeeded(lesson, 14, seed).data<isosceles::Drawn>("test");
                if (d.fact == c.fact && d.conclusion == asked) break;
            }
            SCOPED_TRACE("fact " + std::to_string(c.fact) + ", asked " + pair[askedPair[asked]] + ", seed " +
                         std::to_string(seed));
            const auto p = lessons::drawSeeded(lesson, 14, seed);
            lessons::ExplanationRecord shown;
            EXPECT_EQ(lessons::checkExplanation(*lessonRow(14), lesson, p, shown), std::vector<std::string>{});
            std::string all;
            for (const auto& row : shown.rows) all += row + " ";
            all = std::regex_replace(vb::Replace(all, platform::chr(255), " "), std::regex(" +"), " ");
            const std::array<int, 3> order = c.fact == 4 ? std::array{1, 0, 2} : std::array{0, 1, 2};
            const std::string heading = c.rule[order[0]];
            std::string expected = "Then by " + heading + ":";
            for (int j : order)
                expected += " " + pair[j] + (c.rule[j] == heading ? "" : " by " + std::string(c.rule[j])) + ".";
            EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin: " << all;
        }
}

TEST(IsoscelesTriangles, BoxesPrintAnglesWithoutBlanksAndTheCevianPairsInTimes) {
    IsoscelesTrianglesLesson lesson;
    int cevianPairs = 0, angles = 0;
    for (long seed = 1; seed <= 400; ++seed) {
        const int type = seed % 2 ? 12 : 14;
        const auto p = lessons::drawSeeded(lesson, type, seed);
        EXPECT_EQ(p.box[5], "");
        for (int k = 1; k <= 4; ++k) {
            const bool pair = vb::InStr(p.box[k], " are ") > 0;
            cevianPairs += pair;
            EXPECT_EQ(lesson.boxFont(p, k).has_value(), pair);
            if (vb::InStr(p.box[k], A) > 0) {
                ++angles;
                EXPECT_EQ(vb::InStr(p.box[k], " "), 0) << p.box[k];
            }
        }
    }
    EXPECT_GT(cevianPairs, 0);
    EXPECT_GT(angles, 0);
}

// The longest box text, in its own font, on the problem form.
TEST(IsoscelesTriangles, TheLongestStatementFitsItsBox) {
    testsupport::resetPlatform();
    resetProgramState();
    IsoscelesTrianglesLesson lesson;
    long seed = 1;
    lessons::Problem p;
    auto shows = [&](const lessons::Problem& q) {
        for (int k = 1; k <= 4; ++k)
            if (q.box[k] == "DB and AE are angle bisectors.") return k;
        return 0;
    };
    for (;; ++seed) {
        p = lessons::drawSeeded(lesson, 14, seed);
        if (shows(p)) break;
    }
    const int k = shows(p);
    G.gProblemType = 14;
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view) {
        auto& box = frmKW().picAnswer[k]->surface();
        const auto runs = box.textOps();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front().font.name, "Times New Roman");
        const QFontMetricsF m(platform::toQFont(runs.front().font));
        EXPECT_LE(runs.front().x + m.horizontalAdvance(platform::fromCp1252(p.box[k])), box.width());
        testsupport::saveScreenshot(&frmKW(), "triangles-type14-long-statement");
        frmKW().picAnswer_Click(1);
    });
    student.then([&](std::string_view) { frmCorrect().cmdOption_Click(3); });
    platform::Rnd(-static_cast<double>(seed));
    lessonProcedureFor(14)();
    EXPECT_TRUE(student.finished());
    unloadFrmCorrect();
    unloadFrmKW();
}

}  // namespace

// Screenshots of explanations that name a congruence (type 12 by ASA, type 14
// by AAS, type 14 by SAS with ADF and BEF by ASA) and of the shortest chain
// (type 12 from DC = CE), each asserting the words and the single blank rows
// shown.
TEST(IsoscelesTrianglesRun, ExplanationsNamingTheCongruence) {
    const std::string by = "by" + platform::chr(255);
    const struct {
        int type, fact;
        std::string words;
    } runs[] = {{12, 5, "to triangle CBE " + by + "ASA."}, {12, 4, "If DC = CE, then triangle DEC is isosceles."},
                {14, 2, "Then " + by + "AAS:"}, {14, 7, "congruent to triangle BEF " + by + "ASA."}};
    IsoscelesTrianglesLesson lesson;
    for (const auto& r : runs) {
        long seed = 1;
        while (lessons::drawSeeded(lesson, r.type, seed).data<isosceles::Drawn>("test").fact != r.fact) ++seed;
        SCOPED_TRACE("type " + std::to_string(r.type) + " seed " + std::to_string(seed));
        quadtest::RunLooks looks;
        looks.explanation = [&](const lessons::Problem&) {
            const auto rows = lessons::printedRows(frmKW().picExpWindowScrolling->surface());
            std::string all;
            for (const auto& row : rows) all += row + " ";
            EXPECT_NE(all.find(r.words), std::string::npos) << all;
            for (size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i - 1].empty() && rows[i].empty()) << all;
            // All of the text, also what the window scrolls to.
            testsupport::saveScreenshot(frmKW().picExpWindowScrolling->surface().image(),
                                        "triangles-type" + std::to_string(r.type) + "-fact" + std::to_string(r.fact) +
                                            "-explanation-text");
        };
        quadtest::practiceRun(r.type, seed,
                              "triangles-type" + std::to_string(r.type) + "-fact" + std::to_string(r.fact), looks);
    }
}
