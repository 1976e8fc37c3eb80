/*
 * Checks drawn problems of types 1 to 3 against the lesson tables, working from the printed texts
 * rather than the drawn indices. The matching check finds each box's pair by its first text and
 * each listed item's pair by its second text. The converse check finds each box's row from its
 * printed statement, and from the row its group. SweepStatementProblem reseeds, draws a problem,
 * records what the student would see and, when asked, runs the matching check for that type.
 */
#include "lessons/fundamentals/StatementChecks.h"

#include "platform/Random.h"

#include <algorithm>
#include <array>
#include <set>

namespace geo::fundamentals {

namespace {

template <class Range>
bool allDistinct(const Range& texts) {
    // Repeated texts collapse in the set, so its size falls short of the element count exactly
    // when some text repeats. An empty range counts as distinct.
    std::set<std::string> seen(texts.begin(), texts.end());
    return seen.size() == static_cast<std::size_t>(std::distance(texts.begin(), texts.end()));
}

// The pair whose column (0 first, 1 second) holds the text; 0 when none does.
int pairHolding(const std::string* table, int pairCount, int column, const std::string& text) {
    // Column 0 looks at 2q - 1, the first text, and column 1 at 2q, the second. The lowest pair
    // that matches wins.
    for (int q = 1; q <= pairCount; ++q)
        if (table[2 * q - 1 + column] == text) return q;
    return 0;
}

// Whether the box shows the row, as it stands or with its superscript two
// (WithSuperscriptTwo, compared without building the copy).
bool printsAs(const std::string& row, const std::string& box) {
    // Equal lengths are required because the substitution swaps one byte for one byte. The loop
    // maps each row byte the way WithSuperscriptTwo does and compares it with the box byte.
    if (row.size() != box.size()) return false;
    if (row == box) return true;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (box[i] != (row[i] == '\x91' ? '\xB2' : row[i])) return false;
    return true;
}

}  // namespace

std::vector<std::string> CheckMatchingProblem(const MatchingProblem& p, const std::string* table, int pairCount) {
    std::vector<std::string> faults;
    // offered is 1-based, so offered[1..4] become boxes[0..3]. The fifth pair's first text is
    // never boxed.
    std::vector<std::string> boxes(p.offered.begin() + 1, p.offered.begin() + 5);
    std::vector<std::string> list;
    // listedSlots leaves out the unmatched slot, so four of the five second texts should appear
    // here, including the fifth pair's.
    for (int s : p.listedSlots()) list.push_back(p.partner[s]);
    if (list.size() != 4) faults.push_back("the list holds " + std::to_string(list.size()) + " items");
    if (!allDistinct(boxes)) faults.push_back("two boxes show the same text");
    if (!allDistinct(list)) faults.push_back("the list shows a text twice");

    // A box is matched only by the second text of its own pair.
    std::set<int> boxPairs;
    int unmatchedBoxes = 0;
    char unmatchedLetter = '?';
    // Example: with unmatched = 2, box B's second text is missing from the list, so
    // unmatchedLetter ends as 'B', and correctLetter() must give 'B' too.
    for (int k = 1; k <= 4; ++k) {
        int q = pairHolding(table, pairCount, 0, boxes[k - 1]);
        if (q == 0) {
            faults.push_back("box " + std::to_string(k) + " is not in the table");
            continue;
        }
        boxPairs.insert(q);
        // table[2 * q] is the second text of the box's pair.
        if (std::find(list.begin(), list.end(), table[2 * q]) == list.end()) {
            ++unmatchedBoxes;
            unmatchedLetter = static_cast<char>('A' + k - 1);
        }
    }
    // No unmatched box and several unmatched boxes both fail the check. The letter is compared
    // only when there is exactly one.
    if (unmatchedBoxes != 1)
        faults.push_back(std::to_string(unmatchedBoxes) + " boxes have no partner in the list");
    else if (unmatchedLetter != p.correctLetter())
        faults.push_back(std::string("the unmatched box is ") + unmatchedLetter + ", the lesson says " +
                         p.correctLetter());

    // Three listed texts complete offered boxes, one completes a pair that is not offered.
    int ofBoxes = 0, ofOthers = 0;
    for (const std::string& item : list) {
        // A listed text of a boxed pair counts toward ofBoxes; any other listed text counts toward
        // ofOthers.
        int q = pairHolding(table, pairCount, 1, item);
        if (q == 0)
            faults.push_back("a listed text is not in the table");
        else if (boxPairs.count(q))
            ++ofBoxes;
        else
            ++ofOthers;
    }
    // With four items the only accepted split is three partners of boxes plus one partner of the
    // unboxed fifth pair.
    if (ofBoxes != 3 || ofOthers != 1)
        faults.push_back("the list completes " + std::to_string(ofBoxes) + " boxes and " + std::to_string(ofOthers) +
                         " other pairs");
    return faults;
}

std::vector<std::string> CheckDefinitionsProblem(const MatchingProblem& p, const DefinitionTable& table) {
    return CheckMatchingProblem(p, table.data(), kDefinitionPairCount);
}

std::vector<std::string> CheckTheoremsProblem(const MatchingProblem& p, const TheoremTable& table) {
    auto faults = CheckMatchingProblem(p, table.data(), kTheoremPairCount);
    if (!TheoremListFits(p, [](std::string_view t) { return CountWrappedRows(t); }))
        faults.push_back("the list needs more than 10.5 rows");
    if (!TheoremBoxesPrintable(p)) faults.push_back("a box shows a radical sign or pi");
    return faults;
}

std::vector<std::string> CheckConverseProblem(const ConverseProblem& p, const ConverseTable& table) {
    std::vector<std::string> faults;
    std::vector<std::string> boxes;
    for (int k = 1; k <= 4; ++k) boxes.push_back(p.boxText(k));
    if (!allDistinct(boxes)) faults.push_back("two boxes show the same statement");

    // The group of each box from its printed statement.
    int inAskedGroup = 0;
    char letter = '?';
    for (int k = 1; k <= 4; ++k) {
        int row = 0;
        // The scan stops at the first row that prints as the box.
        for (int r = 1; r <= kConverseRowCount && row == 0; ++r)
            if (printsAs(table[r], boxes[k - 1])) row = r;
        if (row == 0) {
            faults.push_back("box " + std::to_string(k) + " is not in the table");
            continue;
        }
        // The row number alone decides the group. A box counts when its group is the one askHas
        // asks about.
        bool hasTrueConverse = row <= kConverseTrueRowCount;
        if (hasTrueConverse == p.askHas) {
            ++inAskedGroup;
            letter = static_cast<char>('A' + k - 1);
        }
    }
    if (inAskedGroup != 1)
        faults.push_back(std::to_string(inAskedGroup) + " boxes answer \"" + p.question() + "\"");
    else if (letter != p.correctLetter())
        faults.push_back(std::string("the right box is ") + letter + ", the lesson says " + p.correctLetter());
    return faults;
}

namespace {

// Joins values[1..last] with commas and skips index 0; for example {_,3,1,4} with last 3 gives
// "3,1,4".
std::string joined(const std::array<int, 6>& values, int last) {
    std::string out;
    for (int i = 1; i <= last; ++i) out += (i > 1 ? "," : "") + std::to_string(values[i]);
    return out;
}

void recordMatching(lessons::Problem& p, const MatchingProblem& m, bool superscriptBoxes) {
    p.note("u", m.unmatched);
    p.note("pairs", joined(m.pair, 5));
    p.note("listing order", joined(m.listingOrder, 5));
    p.printWrapped(kMatchingQuestion);
    for (int s : m.listedSlots()) p.printWrapped(m.partner[s]);
    // Type 2 boxes are recorded as printed, with the superscript substitution. The check still
    // receives m with its unaltered texts.
    for (int k = 1; k <= 4; ++k) p.box[k] = superscriptBoxes ? WithSuperscriptTwo(m.offered[k]) : m.offered[k];
    p.correctLetter = m.correctLetter();
}

}  // namespace

lessons::Problem SweepStatementProblem(int type, long seed, std::vector<std::string>* faults) {
    // Each table is built once, on the first call, and reused by every later call.
    static const auto definitions = [] { DefinitionTable t; FillDefinitionTable(t); return t; }();
    static const auto theorems = [] { TheoremTable t; FillTheoremTable(t); return t; }();
    static const auto converses = [] { ConverseTable t; FillConverseTable(t); return t; }();

    platform::Rnd(-static_cast<double>(seed));
    lessons::Draws draws(lessons::Template::Ge);
    lessons::Problem p;
    p.type = type;
    p.kind = lessons::ChoiceKind::Texts;
    // Any type other than 1 or 2 takes the converse branch.
    if (type == 1) {
        MatchingProblem m = DrawDefinitionsProblem(definitions, draws);
        recordMatching(p, m, false);
        if (faults) *faults = CheckDefinitionsProblem(m, definitions);
    } else if (type == 2) {
        MatchingProblem m = DrawTheoremsProblem(theorems, draws, [](std::string_view t) { return CountWrappedRows(t); });
        // The number of draws DrawTheoremsProblem made before one passed both of its tests.
        p.note("attempts", m.attempts);
        recordMatching(p, m, true);
        if (faults) *faults = CheckTheoremsProblem(m, theorems);
    } else {
        ConverseProblem c = DrawConverseProblem(converses, draws);
        p.note("correct slot", c.correctSlot);
        p.note("asks", c.askHas ? "has" : "does not have");
        std::array<int, 6> rows{};
        // The table row shown in each box, whichever group it came from.
        for (int k = 1; k <= 4; ++k) rows[k] = c.boxRow(k);
        p.note("rows", joined(rows, 4));
        p.printWrapped(c.question());
        for (int k = 1; k <= 4; ++k) p.box[k] = c.boxText(k);
        p.correctLetter = c.correctLetter();
        if (faults) *faults = CheckConverseProblem(c, converses);
    }
    return p;
}

}  // namespace geo::fundamentals
