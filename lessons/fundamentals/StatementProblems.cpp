/*
 * Draws the statement problems and provides text helpers. A matching problem takes five table
 * pairs, boxes the first texts of slots 1 to 4, and lists second texts in a drawn order, leaving
 * out the unmatched slot. Theorem problems are redrawn until the list fits and no box holds an
 * unprintable byte. A converse problem keeps four true and four false rows, and boxShowsTrueGroup
 * picks each box's group.
 */
#include "lessons/fundamentals/StatementProblems.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace geo::fundamentals {

std::vector<int> MatchingProblem::listedSlots() const {
    std::vector<int> listed;
    // When listingOrder holds 1 to 5 once each, exactly one entry equals unmatched and four slots
    // remain, slot 5 among them.
    for (int i = 1; i <= 5; ++i)
        if (listingOrder[i] != unmatched) listed.push_back(listingOrder[i]);
    return listed;
}

MatchingProblem DrawMatchingProblem(const std::string* table, int pairCount, lessons::Draws& draws) {
    MatchingProblem p;
    // unmatched is a slot of a boxed pair. Slot 5 is never boxed, so its second text is the list's
    // extra item.
    p.unmatched = draws.distinct(4, 1)[1];
    const std::vector<int> pairs = draws.distinct(pairCount, 5);
    for (int k = 1; k <= 5; ++k) {
        p.pair[k] = pairs[k];
        p.offered[k] = table[2 * pairs[k] - 1];
        p.partner[k] = table[2 * pairs[k]];
    }
    const std::vector<int> order = draws.distinct(5, 5);
    for (int i = 1; i <= 5; ++i) p.listingOrder[i] = order[i];
    return p;
}

// Example: "ab cd efg" at width 5 puts ab and cd on row 1 (2 + 1 + 2 = 5), then efg starts row 2.
// Empty text counts as one row, and a word wider than the width still takes one row.
float CountWrappedRows(std::string_view text, int width) {
    // Greedy: as many whole words as fit, one blank dropped at each break.
    int rows = 1;
    int used = -1;  // columns taken on the current line; -1 before its first word
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(' ', start);
        int word = static_cast<int>((end == std::string_view::npos ? text.size() : end) - start);
        if (used < 0) {
            used = word;
        } else if (used + 1 + word <= width) {
            used += 1 + word;
        } else {
            ++rows;
            used = word;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return static_cast<float>(rows);
}

std::string Bulleted(std::string_view text) { return platform::chr(253) + " " + std::string(text); }

std::string WithSuperscriptTwo(std::string text) {
    // Replacing one byte with one byte keeps the length, which printsAs relies on.
    std::replace(text.begin(), text.end(), static_cast<char>(145), static_cast<char>(178));
    return text;
}

bool TheoremListFits(const MatchingProblem& p, const RowCounter& rows) {
    float total = 0;
    for (int s : p.listedSlots()) total += rows(Bulleted(p.partner[s]));
    // 1.5 rows are added to the list rows. Example: four items of two rows each total 9.5 and fit;
    // five rows more would not.
    total += 1.5f;
    return !(total > 10.51f);
}

bool TheoremBoxesPrintable(const MatchingProblem& p) {
    for (int k = 1; k <= 4; ++k)
        if (p.offered[k].find_first_of("\x85\xF9") != std::string::npos) return false;
    return true;
}

MatchingProblem DrawTheoremsProblem(const TheoremTable& table, lessons::Draws& draws, const RowCounter& rows) {
    // There is no attempt limit: the loop ends only when a draw passes both tests.
    for (int attempts = 1;; ++attempts) {
        MatchingProblem p = DrawMatchingProblem(table.data(), kTheoremPairCount, draws);
        p.attempts = attempts;
        if (TheoremListFits(p, rows) && TheoremBoxesPrintable(p)) return p;
    }
}

std::string ConverseProblem::boxText(int k) const {
    // True-group boxes print their row unchanged. False-group boxes get the superscript
    // substitution.
    return boxShowsTrueGroup(k) ? trueText[k] : WithSuperscriptTwo(falseText[k]);
}

std::string ConverseProblem::question() const {
    return askHas ? "Which of the following statements has a true converse?"
                  : "Which of the following statements does not have a true converse?";
}

ConverseProblem DrawConverseProblem(const ConverseTable& table, lessons::Draws& draws) {
    constexpr int falseCount = kConverseRowCount - kConverseTrueRowCount;
    ConverseProblem p;
    p.correctSlot = draws.distinct(4, 1)[1];
    p.askHas = draws.random(2, 1)[1] == 1;
    // Five of each group are drawn; the fifth is not used.
    const std::vector<int> trues = draws.distinct(kConverseTrueRowCount, 5);
    for (int k = 1; k <= 4; ++k) {
        p.trueRow[k] = trues[k];
        p.trueText[k] = table[trues[k]];
    }
    const std::vector<int> falses = draws.distinct(falseCount, 5);
    for (int k = 1; k <= 4; ++k) {
        // False draws are numbered within the group, so adding 54 gives the table row; draw 1
        // becomes row 55.
        p.falseRow[k] = kConverseTrueRowCount + falses[k];
        p.falseText[k] = table[p.falseRow[k]];
    }
    return p;
}

}  // namespace geo::fundamentals
