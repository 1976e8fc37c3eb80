/*
 * Checks the three filled fundamentals text tables: every entry is non-empty and fits its width,
 * holds only the codes above 126 allowed for that entry, has no control or markup characters, and
 * differs from every other entry in its column; fixed rows must match exact text. One shared set
 * of tables is built lazily by tables(), so each Fill function runs once per test process. Slot 0
 * of each table stays empty. Definitions and theorems store pair p at 2p-1 (first half) and 2p
 * (second half), and converses hold one statement per row.
 */
#include "lessons/fundamentals/FundamentalsTables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace geo {
namespace {

// The constructor fills all three tables before any test reads them; the tests only read them
// afterwards.
struct Tables {
    DefinitionTable definitions;
    TheoremTable theorems;
    ConverseTable converses;
    Tables() {
        FillDefinitionTable(definitions);
        FillTheoremTable(theorems);
        FillConverseTable(converses);
    }
};

// The function-local static is built on first call and the same const object goes to every test,
// so no test can change what another one sees.
const Tables& tables() {
    static const Tables t;
    return t;
}

// Codes above 126 that a text may hold, by table entry; everything else must be plain
// printable ASCII without the printers' markup characters.
std::set<int> codesIn(const std::string& s) {
    std::set<int> codes;
    // Iterating as unsigned char makes bytes from 128 up compare as 128 to 255 rather than as
    // negative values.
    for (unsigned char c : s)
        if (c > 126) codes.insert(c);
    return codes;
}

// Fails once for each offending byte, then compares the set of high codes with `allowed` exactly,
// so a required code that is missing fails as surely as an extra one. For example, definition 49
// must contain code 178 and no other code above 126.
void expectPlainExcept(const std::string& what, int index, const std::string& text, const std::set<int>& allowed) {
    for (unsigned char c : text) {
        EXPECT_GE(c, 32) << what << " " << index << " holds a control character";
        EXPECT_TRUE(c != '\\' && c != '^' && c != '~' && c != '`')
            << what << " " << index << " holds a markup character: " << text;
    }
    EXPECT_EQ(codesIn(text), allowed) << what << " " << index << ": " << text;
}

void expectDistinct(const std::string& what, const std::vector<std::string>& texts) {
    std::map<std::string, int> seen;
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        // emplace keeps the first position of a text, so a repeat gets fresh == false and
        // it->second names the earlier entry: if entry 5 equals entry 2, the report reads "term 5
        // repeats term 2".
        auto [it, fresh] = seen.emplace(texts[i], i + 1);
        EXPECT_TRUE(fresh) << what << " " << i + 1 << " repeats " << what << " " << it->second << ": " << texts[i];
    }
}

// Pair p is read from entries 2p-1 and 2p. For example, pair 3 is entries 5 and 6, and pair 96 is
// entries 191 and 192.
TEST(DefinitionTable, NinetySixDistinctPairsWithinTheirWidths) {
    const auto& t = tables().definitions;
    EXPECT_TRUE(t[0].empty());
    std::vector<std::string> terms, definitions;
    for (int p = 1; p <= kDefinitionPairCount; ++p) {
        const std::string& term = t[2 * p - 1];
        const std::string& def = t[2 * p];
        // Tags every failure in this iteration with its pair number, so the EXPECTs below need not
        // repeat it.
        SCOPED_TRACE("pair " + std::to_string(p));
        EXPECT_FALSE(term.empty());
        // Terms may hold at most 31 bytes and definitions at most 105.
        EXPECT_LE(term.size(), 31u) << term;
        EXPECT_FALSE(def.empty());
        EXPECT_LE(def.size(), 105u) << def;
        // Defining phrases: lower-case or digit first, no full stop at the end.
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(def[0])) || std::isdigit(static_cast<unsigned char>(def[0])))
            << def;
        EXPECT_NE(def.back(), '.') << def;
        expectPlainExcept("term", p, term, {});
        // Of all the definitions, only pair 49 may carry a high code, and only code 178.
        expectPlainExcept("definition", p, def, p == 49 ? std::set<int>{178} : std::set<int>{});
        terms.push_back(term);
        definitions.push_back(def);
    }
    // Distinctness is checked per column after the loop, over the texts collected in pair order.
    expectDistinct("term", terms);
    expectDistinct("definition", definitions);
}

// Spot checks of exact text, each read from entries 2p-1 and 2p for its pair.
TEST(DefinitionTable, FixedRowsStandAsGiven) {
    const auto& t = tables().definitions;
    struct Row { int pair; const char* term; const char* definition; };
    const Row rows[] = {
        {1, "Right triangle", "a triangle with a 90 degree angle"},
        {13, "Degree (angle)", "1/360th of the angular magnitude about a point"},
        {19, "Converse of 'if p then q'", "if q then p"},
        {31, "Corresponding angles",
         "two angles, one exterior and one interior, which are non-adjacent and on the same side of the transversal"},
        {48, "Equivalence relations", "reflexive, symmetric, and transitive"},
        {49, "Geometric mean", "solution of x\xB2 = ab for positive a,b"},
        {66, "Cosine ratio", "adjacent side/hypotenuse"},
        {96, "Centroid (triangle)", "point of intersection of medians"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(t[2 * r.pair - 1], r.term) << "pair " << r.pair;
        EXPECT_EQ(t[2 * r.pair], r.definition) << "pair " << r.pair;
    }
    EXPECT_EQ(t[2 * 31].size(), 105u);  // the longest definition reaches the limit exactly
}

// First halves may hold at most 74 bytes and second halves at most 108. The high codes allowed in
// a first half come from firstHalfCodes.
TEST(TheoremTable, SeventyFourDistinctPairsWithinTheirWidths) {
    const auto& t = tables().theorems;
    EXPECT_TRUE(t[0].empty());
    const std::string half = "\xBD";
    const std::string sq = "\x91";
    // A listed pair must hold exactly these codes in its first half; for example, pair 69 needs
    // both 133 and 145. An unlisted pair must hold none.
    const std::map<int, std::set<int>> firstHalfCodes = {
        {45, {145}}, {46, {189}}, {48, {133}}, {58, {189}}, {59, {189}}, {60, {189}}, {61, {189}},
        {65, {189}}, {66, {189}}, {68, {145}}, {69, {133, 145}}, {72, {249}}, {73, {145, 249}},
    };
    std::vector<std::string> firsts, seconds;
    for (int p = 1; p <= kTheoremPairCount; ++p) {
        const std::string& first = t[2 * p - 1];
        const std::string& second = t[2 * p];
        SCOPED_TRACE("pair " + std::to_string(p));
        EXPECT_FALSE(first.empty());
        EXPECT_LE(first.size(), 74u) << first;
        EXPECT_FALSE(second.empty());
        EXPECT_LE(second.size(), 108u) << second;
        // A pair absent from the map gets an empty allowed set.
        auto codes = firstHalfCodes.find(p);
        expectPlainExcept("first half", p, first, codes == firstHalfCodes.end() ? std::set<int>{} : codes->second);
        // Of all second halves, only pair 47's may hold a high code, 189.
        expectPlainExcept("second half", p, second, p == 47 ? std::set<int>{189} : std::set<int>{});
        // An if-clause ends with a comma and is completed by a then-clause ending in a full stop.
        if (first.rfind("If ", 0) == 0) {
            // rfind with position 0 is a prefix test, so the punctuation rules apply only to first
            // halves that start with "If ".
            EXPECT_EQ(first.back(), ',') << first;
            EXPECT_EQ(second.rfind("then ", 0), 0u) << second;
            EXPECT_EQ(second.back(), '.') << second;
        }
        firsts.push_back(first);
        seconds.push_back(second);
    }
    expectDistinct("first half", firsts);
    expectDistinct("second half", seconds);
    // Only four first halves hold a radical sign or pi; the lesson keeps them out of the boxes.
    std::set<int> withRootOrPi;
    // Scans first halves for either of two codes. The result must be exactly pairs 48, 69, 72 and
    // 73.
    for (int p = 1; p <= kTheoremPairCount; ++p)
        if (t[2 * p - 1].find_first_of("\x85\xF9") != std::string::npos) withRootOrPi.insert(p);
    EXPECT_EQ(withRootOrPi, (std::set<int>{48, 69, 72, 73}));
}

TEST(TheoremTable, FixedTextsStandAsGiven) {
    const auto& t = tables().theorems;
    const std::pair<int, const char*> seconds[] = {
        {1, "then they are either identical or they intersect in one and only one point."},
        {4, "A line contains at least two points."},
        {10, "Given a line and a point not on the line, there is a unique line through the point and parallel to the "
             "line."},
        {11, "ASA=ASA,SAS=SAS,SSS=SSS"},
        {14, "sum of the interior angles of an n-sided polygon"},
        {41, "AA,SSS,SAS"},
        {45, "Pythagorean theorem"},
        {48, "in a 45-45-90 triangle"},
        {74, "angle inscribed in a semicircle"},
    };
    for (auto [p, text] : seconds) EXPECT_EQ(t[2 * p], text) << "pair " << p;
    // Pair 10's second half reaches the 108-byte limit exactly.
    EXPECT_EQ(t[2 * 10].size(), 108u);
    EXPECT_EQ(t[2 * 45 - 1], "c\x91 = a\x91 + b\x91");
    // The literal is split after \x85 because a hex escape would otherwise swallow the following
    // digit 3.
    EXPECT_EQ(t[2 * 69 - 1], "A = (\x85" "3)s\x91/4");
    EXPECT_EQ(t[2 * 73 - 1], "A = \xF9r\x91");
    // The one text that stands in both columns.
    EXPECT_EQ(t[2 * 46 - 1], "\xBD the length of the hypotenuse");
    // Pair 47's second half must equal pair 46's first half byte for byte.
    EXPECT_EQ(t[2 * 47], t[2 * 46 - 1]);
    EXPECT_EQ(t[2 * 74 - 1], "90 degree angle");
}

// Rows run from 1 to kConverseRowCount, one statement each, with row 0 left empty.
TEST(ConverseTable, HundredAndFourDistinctIfThenStatements) {
    const auto& t = tables().converses;
    EXPECT_TRUE(t[0].empty());
    std::vector<std::string> rows;
    for (int r = 1; r <= kConverseRowCount; ++r) {
        const std::string& s = t[r];
        SCOPED_TRACE("row " + std::to_string(r));
        // ASSERT ends the test here, so s.back() and s[0] below are never read on an empty string.
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.back(), '.') << s;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(s[0]))) << s;
        // An "If " anywhere, or a mid-sentence ", if ", accepts rows that open with context, such
        // as rows 5 and 42.
        EXPECT_TRUE(s.find("If ") != std::string::npos || s.find(", if ") != std::string::npos) << s;
        EXPECT_NE(s.find(", then "), std::string::npos) << s;
        // Only row 94 may hold a high code, 145.
        expectPlainExcept("row", r, s, r == 94 ? std::set<int>{145} : std::set<int>{});
        rows.push_back(s);
    }
    expectDistinct("row", rows);
}

TEST(ConverseTable, FixedRowsStandAsGiven) {
    const auto& t = tables().converses;
    // Row 94's literal is split after each \x91 because 'A' is a hex digit and would be swallowed
    // into the escape.
    const std::pair<int, const char*> rows[] = {
        {1, "If two angles are equal, then their complements are equal."},
        {5, "A line segment lies on the X axis with length 2m. If the coordinates of the endpoint are (0,0) and "
            "(2m,0), then the midpoint is (m,0)."},
        {17, "If a triangle is equiangular, then it is equilateral."},
        {42, "Given two chords in a circle, if they are equal, then their arcs are equal."},
        {54, "If a circle is divided into equal arcs, then the chords of the arcs form a regular polygon."},
        {55, "If two angles are right angles, then the angles are equal."},
        {60, "If a statement is true, then its converse is true."},
        {62, "If a=b and b=c, then a=c."},
        {94, "If angle A is less than 45 degrees, then sin\x91" "A + cos\x91" "A = 1."},
        {104, "If a regular polygon has an odd number of sides, then a circle can be inscribed in the polygon."},
    };
    for (auto [r, text] : rows) EXPECT_EQ(t[r], text) << "row " << r;
}

}  // namespace
}  // namespace geo
