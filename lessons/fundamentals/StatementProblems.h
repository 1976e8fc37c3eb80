#pragma once
#include "lessons/framework/Lesson.h"
#include "lessons/fundamentals/FundamentalsTables.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The problems of types 1 to 3, drawn without a window so that the sweep and the
// tests can draw them by the hundred thousand.
namespace geo::fundamentals {

// Types 1 and 2: four boxes offer the first column of four pairs (terms, first
// halves); the list shows the second column of three of them and of a fifth pair.
struct MatchingProblem {
    int unmatched = 1;                  // u: the box whose partner is not listed
    std::array<int, 6> pair{};          // slots 1..5; slot 5 is listed but not offered
    std::array<std::string, 6> offered{};  // slots 1..5: term or first half
    std::array<std::string, 6> partner{};  // slots 1..5: definition or second half
    std::array<int, 6> listingOrder{};  // a permutation of the slots 1..5
    int attempts = 1;                   // draws until one passed the lesson's tests

    char correctLetter() const { return static_cast<char>('A' + unmatched - 1); }
    // The listing order without u: the slots whose partners the list shows.
    std::vector<int> listedSlots() const;
};

inline constexpr const char* kMatchingQuestion =
    "Which of the answer choices (A,B,C,D) does not match any item in the following list?";

// The draws of one matching problem from a table whose entry 2p - 1 is the first
// and 2p the second text of pair p: u (1 of 4), five pairs, the listing order.
MatchingProblem DrawMatchingProblem(const std::string* table, int pairCount, lessons::Draws& draws);

inline MatchingProblem DrawDefinitionsProblem(const DefinitionTable& table, lessons::Draws& draws) {
    return DrawMatchingProblem(table.data(), kDefinitionPairCount, draws);
}

// Rows a text needs on the lesson panel from column 1 at 38 columns a line.
using RowCounter = std::function<float(std::string_view)>;
// The same greedy word wrap without a window (texts without markup only).
float CountWrappedRows(std::string_view text, int width = 38);

// The list of type 2 (bullet, blank and text of each listed second half, plus the
// three half-row gaps) fits when it needs at most 10.51 rows.
bool TheoremListFits(const MatchingProblem& p, const RowCounter& rows);
// No box may show a radical sign or pi.
bool TheoremBoxesPrintable(const MatchingProblem& p);
// Draws until both tests pass; attempts counts the draws.
MatchingProblem DrawTheoremsProblem(const TheoremTable& table, lessons::Draws& draws, const RowCounter& rows);

// The list bullet (drawn small filled square) and a blank before each listed text.
std::string Bulleted(std::string_view text);
// Code 145 (superscript-two glyph) as the code page's superscript two (178).
std::string WithSuperscriptTwo(std::string text);

// Type 3: four statements, one from the other group than the rest.
struct ConverseProblem {
    int correctSlot = 1;
    bool askHas = true;  // "has a true converse" or "does not have a true converse"
    std::array<int, 5> trueRow{}, falseRow{};  // slots 1..4: table rows drawn
    std::array<std::string, 5> trueText{}, falseText{};

    bool boxShowsTrueGroup(int k) const { return (k == correctSlot) == askHas; }
    // Box k's statement as printed (superscript two as code 178 in a false one).
    std::string boxText(int k) const;
    int boxRow(int k) const { return boxShowsTrueGroup(k) ? trueRow[k] : falseRow[k]; }
    char correctLetter() const { return static_cast<char>('A' + correctSlot - 1); }
    std::string question() const;
};

ConverseProblem DrawConverseProblem(const ConverseTable& table, lessons::Draws& draws);

}  // namespace geo::fundamentals
