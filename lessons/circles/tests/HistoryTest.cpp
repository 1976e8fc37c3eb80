/*
 * These tests cover the history lesson, type 33. Seeded draws are checked for the era letter each
 * event's date gives, for the number of distinct statements and for how often each event is drawn.
 * The sweep must find no faulty problem, and the oracle must report a fault for problems broken in
 * chosen ways. The explanation must list every event with its date, and its wording must match the
 * question's.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/circles/HistoryLesson.h"
#include "lessons/circles/HistoryOracle.h"
#include "lessons/circles/tests/CircleTestSupport.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace geo;

namespace {

// The statement is whatever follows the question's last newline. When there is none, rfind gives
// npos, npos + 1 wraps to 0, and the whole question is returned.
std::string statementOf(const lessons::Problem& p) {
    const std::string q = p.questionText();
    return q.substr(q.rfind('\n') + 1);
}

TEST(HistoryLesson, EveryEventOccursAndIsFiledByTheEraOfItsDate) {
    // Era letters from the dates: A to 500 B.C., B to just before Euclid
    // (300 B.C.), C to 1500 A.D., D to 1800 A.D., E after.
    const std::map<std::string, char> expected = {
        {"Pythagoras - religious order/many geometric advances.", 'A'},  // 540 B.C.
        {"Thales - called the father of geometry.", 'A'},
        {"Hippocrates of Chios - famous Greek geometer.", 'B'},
        {"Plato - considered geometry a way of thinking.", 'B'},
        {"Archimedes - discovered many geometric truths.", 'C'},  // 225 B.C., after Euclid
        {"Trigonometric tables formalized.", 'C'},
        {"Gauss - made many mathematical discoveries.", 'D'},  // 1800 A.D.
        {"Poncelet - formalized projective geometry.", 'E'},  // 1822 A.D.
        {"Lobachevsky - Noneuclidean geometries.", 'E'},      // 1829 A.D.
        {"Grassmann - higher dimensional coordinate geometry.", 'E'},
        {"Topology invented.", 'E'},
    };
    HistoryLesson lesson;
    std::set<std::string> seen;
    std::map<int, int> count;
    const long draws = 8000;
    // Seeds 1 to 8000 are reproducible, so the frequency bounds below are checked against the same
    // draws every run.
    for (long seed = 1; seed <= draws; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 33, seed);
        const std::string s = statementOf(p);
        ASSERT_FALSE(s.empty()) << seed;
        seen.insert(s);
        // The first drawn entry holds the event's number as text, and count tallies the draws per
        // number.
        ++count[std::stoi(p.drawn.front().second)];
        if (auto it = expected.find(s); it != expected.end()) { EXPECT_EQ(p.correctLetter, it->second) << s; }
        EXPECT_EQ(p.box[5], "1801 A.D. - Today");
    }
    // 31 distinct statements must appear among the 8000 draws.
    EXPECT_EQ(seen.size(), 31u);
    // No draw may carry event number 0.
    EXPECT_EQ(count.count(0), 0u);
    // Events 30 and 31 come up about five times as often as each other event.
    for (int e : {30, 31}) EXPECT_NEAR(count[e] / double(draws), 5.0 / 39, 0.015) << e;
    // An ordinary event expects 1/39, about 0.026 of the draws.
    EXPECT_NEAR(count[7] / double(draws), 1.0 / 39, 0.008);
}

TEST(HistoryLesson, SweepFindsNoFault) {
    const auto report = lessons::sweep(*lessonRow(33), 1, 3000);
    EXPECT_EQ(report.faulty, 0) << (report.samples.empty() ? "" : report.samples.front());
}

TEST(HistoryOracle, NamesTheFaultsOfABrokenProblem) {
    HistoryLesson lesson;
    const auto good = lessons::drawSeeded(lesson, 33, 11);
    // The unbroken problem must give its keyed letter first, so a fault in a later case comes from
    // that case's change alone.
    ASSERT_EQ(history::checkEra(good, nullptr).letter, good.correctLetter);
    struct Case {
        const char* what;
        std::function<void(lessons::Problem&)> breakIt;
    };
    const Case cases[] = {
        {"a box that is no era", [](lessons::Problem& p) { p.box[3] = "Euclid"; }},
        {"overlapping eras", [](lessons::Problem& p) { p.box[2] = "5000 B.C. - Today"; }},
        {"an unknown event", [](lessons::Problem& p) { p.printWrapped("Somebody did something."); }},
    };
    for (const auto& c : cases) {
        // Each case breaks a fresh copy of the good problem, so the breaks never add up.
        auto p = good;
        c.breakIt(p);
        EXPECT_FALSE(history::checkEra(p, nullptr).fault.empty()) << c.what;
    }
}

TEST(HistoryLesson, ExplanationListsEveryEventWithItsDate) {
    circletest::ExplanationOnForm form;
    HistoryLesson lesson;
    std::set<std::string> events;
    // The loop stops once kEvents distinct statements have been seen, or after 1999 seeds.
    // Repeated statements are skipped, so each event's explanation is checked once.
    for (long seed = 1; events.size() < history::kEvents && seed < 2000; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 33, seed);
        if (!events.insert(statementOf(p)).second) continue;
        const auto shown = form.run(lesson, p);
        int dated = 0;
        for (const auto& line : shown.lines)
            dated += line.find("B.C.") != std::string::npos || line.find("A.D.") != std::string::npos;
        EXPECT_EQ(dated, 32);  // 31 events and Euclid, each date on one line
        const auto v = history::explainedEra(p, shown);
        EXPECT_EQ(v.fault, "") << statementOf(p);
        EXPECT_EQ(v.letter, p.correctLetter) << statementOf(p);
    }
    EXPECT_EQ(events.size(), size_t(history::kEvents));
}

// The events whose names, numbers or dates are easy to get wrong, as the
// question prints them and as the explanation lists them.
TEST(HistoryLesson, EventsReadAsHistoryHasThem) {
    const std::string pi = platform::chr(249);
    const std::pair<std::string, std::string> events[] = {
        {"Eudoxus - studied ratio, proportion, incommensurability.", "400 B.C."},
        {pi + " bounded by 223/71 and 22/7.", "225 B.C."},  // 3.1408... < pi < 3.1428...
        {pi + " calculated as 3.1416 (Aryabhata).", "476 A.D."},
        {"Poncelet - formalized projective geometry.", "1822 A.D."},
        {"Lobachevsky - Noneuclidean geometries.", "1829 A.D."},
        {"Grassmann - higher dimensional coordinate geometry.", "1850 A.D."},
    };
    circletest::ExplanationOnForm form;
    HistoryLesson lesson;
    // The explanation is taken once from seed 1, so every event must appear in it whichever event
    // the question asked.
    const std::string listed = circletest::joinedText(form.run(lesson, lessons::drawSeeded(lesson, 33, 1)));
    for (const auto& [statement, date] : events) {
        bool asked = false;
        // Seeds are searched until the statement is drawn, which shows that the question prints it
        // exactly as written here.
        for (long seed = 1; seed < 2000 && !asked; ++seed) {
            const auto p = lessons::drawSeeded(lesson, 33, seed);
            asked = statementOf(p) == statement;
        }
        EXPECT_TRUE(asked) << statement;
        // The explanation draws the pi sign apart from its text run.
        const std::string written = statement.rfind(pi, 0) == 0 ? statement.substr(pi.size() + 1) : statement;
        EXPECT_NE(listed.find(written + " - " + date), std::string::npos) << statement;
    }
}

}  // namespace
