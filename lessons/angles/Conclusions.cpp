/*
 * Generates types 10 and 11: a fixed figure of lines through A and the triangle ABC, a question
 * asking which statement MUST (type 10) or CANNOT (type 11) be true, and four statement boxes. The
 * right statement comes from a table built once from kConclusions. Entries 1..15 hold the true
 * forms, 16..30 the same sides under the false relation, and pairs of angle numbers sit from 31
 * on. Distractors compare such pairs under a drawn relation, separated so that no two boxes repeat
 * a combination. When the draw none is 0, every box is a distractor and the table statement
 * becomes the answer text.
 */
#include "lessons/angles/Conclusions.h"

#include "lessons/angles/AngleLessons.h"
#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Vb.h"
#include "presentation/Routines_Supplementary.h"

namespace geo::conclusions {

namespace {

struct Conclusion {
    const char* left;   // the angle numbers of each side, as digits
    // Codes index relationText: 1 " = ", 2 " < " and 3 " > ".
    int relation;
    const char* right;
    int falseRelation;  // the same sides under the relation that cannot hold
};
// Entry k yields table k and 15 + k. Entry 1 gives "∠1 + ∠3 = ∠2 + ∠4" and, under relation 3, the
// same sides with " > ".
constexpr Conclusion kConclusions[15] = {
    {"13", 1, "24", 3}, {"6", 3, "4", 1},  {"2", 2, "6", 3},   {"14", 1, "23", 2}, {"135", 1, "56", 3},
    {"5", 1, "7", 2},   {"56", 1, "67", 3}, {"6", 1, "24", 2}, {"71", 3, "5", 1},  {"37", 1, "54", 2},
    {"17", 1, "52", 3}, {"6", 1, "13", 2},  {"6", 3, "3", 1},  {"1", 2, "6", 1},   {"137", 1, "56", 3}};

// Pair i is stored at table 29 + 2i and 30 + 2i; two-digit members are sums of two angles.
constexpr const char* kPairs[23][2] = {
    {"1", "3"},   {"1", "4"},   {"1", "5"},   {"1", "7"},   {"2", "3"},   {"2", "4"},
    {"2", "5"},   {"2", "7"},   {"3", "5"},   {"3", "7"},   {"4", "5"},   {"4", "7"},
    {"12", "34"}, {"12", "35"}, {"12", "37"}, {"12", "45"}, {"12", "57"}, {"23", "45"},
    {"23", "47"}, {"23", "57"}, {"34", "45"}, {"34", "57"}, {"45", "57"}};

// One side: each angle number behind the angle sign, joined by " + ".
std::string side(std::string_view digits) {
    // For "13" the result is "∠1 + ∠3".
    std::string out;
    for (char d : digits) {
        if (!out.empty()) out += " + ";
        out += platform::chr(217);
        out += d;
    }
    return out;
}

}  // namespace

const std::string& relationText(int code) {
    // Index 0 is unused; any code outside 1..3 ends the program.
    static const std::string texts[4] = {"", " = ", "  <  ", "  >  "};
    if (code < 1 || code > 3) platform::endProgram("relationText: no relation " + std::to_string(code));
    return texts[code];
}

const std::string& questionWord(int type) {
    // Both words carry a leading space, which generate drops with substr(1).
    static const std::string must = " MUST ", cannot = " CANNOT ";
    if (type == 10) return must;
    if (type == 11) return cannot;
    platform::endProgram("DoProblemGE11: problem type " + std::to_string(type) + " is not served");
}

const StatementTable& LoadWordTable() {
    // Built on the first call and reused by every later one.
    static const StatementTable table = [] {
        StatementTable t;
        for (int k = 1; k <= 15; ++k) {
            const auto& c = kConclusions[k - 1];
            t[k] = side(c.left) + relationText(c.relation) + side(c.right);
            t[15 + k] = side(c.left) + relationText(c.falseRelation) + side(c.right);
        }
        for (int i = 1; i <= 23; ++i) {
            t[29 + 2 * i] = kPairs[i - 1][0];
            t[30 + 2 * i] = kPairs[i - 1][1];
        }
        return t;
    }();
    return table;
}

std::string comparisonText(int relation, int pair) {
    const auto& t = LoadWordTable();
    const std::string& p = t[29 + 2 * pair];
    const std::string& q = t[30 + 2 * pair];
    // A first member of 8 or more is a sum of two angles written as two digits.
    if (vb::Val(p) >= 8) return side(p.substr(0, 2)) + relationText(relation) + side(q.substr(0, 2));
    return side(p.substr(0, 1)) + relationText(relation) + side(q.substr(0, 1));
}

void separateCombinations(std::array<int, 5>& relation, std::array<int, 5>& pair) {
    // On a clash the later box first moves to the next relation, then to the next pair, wrapping
    // from 23 to 1. If boxes 1 and 2 both hold (2, 5), box 2 becomes (3, 5). Repeated passes catch
    // clashes that a bump creates with boxes already checked.
    for (int pass = 0; pass < 3; ++pass)
        for (int a = 1; a <= 3; ++a)
            for (int b = a + 1; b <= 4; ++b) {
                if (relation[a] != relation[b] || pair[a] != pair[b]) continue;
                if (relation[b] != 3) ++relation[b];
                else if (pair[b] != 23) ++pair[b];
                else pair[b] = 1;
            }
}

// Tightens " + " to "+" before CollapseSpaces.
std::string boxText(const std::string& statement) { return CollapseSpaces(vb::Replace(statement, " + ", "+")); }

void DrawConclusionFigure(platform::Surface& s) {
    // The vertex A is the origin of this scale.
    s.setScale(-3, 5.57, 7, -2.5);
    s.setDrawWidth(2);
    // The lines keep whatever fore colour the box has: black from its load or
    // from the angle numbers of the figure before.
    s.line(-2, 0, 6, 0);
    s.line(0, 0, 4, 4.75);
    s.line(4, 4.75, 6, 0);
    s.line(0, 0, -2, 2.5);
    s.line(0, 0, -2, -2.2);
    s.setFontSize(6);
    s.setForeColor(platform::RGB(255, 0, 0));
    struct Label {
        const char* text;
        double x, y;
    };
    static constexpr Label points[] = {{"A", 0.3, -0.1},  {"B", 6.2, 0.3},   {"C", 3.8, 5.4},
                                       {"D", -2.4, 0.3}, {"E", -2.4, -1.9}, {"F", -2.4, 2.7}};
    static constexpr Label angles[] = {{"1", -1.2, 0.7}, {"2", 5.2, 0.7}, {"3", -0.2, 1}, {"4", 3.78, 4.1},
                                       {"5", 1, 0.7},    {"6", 1, -0.8},  {"7", -1.2, -0.2}};
    auto put = [&](const Label& l) {
        s.currentX = l.x;
        s.currentY = l.y;
        s.print(l.text);
    };
    for (const auto& l : points) put(l);
    // The angle numbers are printed in black last, so the box keeps black for the next figure.
    s.setForeColor(platform::colours::Black);
    for (const auto& l : angles) put(l);
}

}  // namespace geo::conclusions

namespace geo {

using lessons::Problem;

void ConclusionsLesson::loadTables(int type) { conclusions::LoadWordTable(); }

void ConclusionsLesson::generate(Problem& p, lessons::Draws& draws) {
    const std::string& word = conclusions::questionWord(p.type);
    // For CANNOT questions the offset selects the false-relation statements at 16..30.
    const int base = p.type == 11 ? 15 : 0;
    const int s = draws.distinct(4, 1)[1];
    const int none = draws.random(8, 1)[1];
    const int r = draws.random(15, 1)[1] + 1;
    std::array<int, 5> relation{}, pair{};
    const std::vector<int> relations = draws.random(3, 4);
    const std::vector<int> pairs = draws.random(23, 4);
    for (int k = 1; k <= 4; ++k) {
        // The +1 shifts each draw to a 1-based relation code or pair number.
        relation[k] = relations[k] + 1;
        pair[k] = pairs[k] + 1;
    }
    conclusions::separateCombinations(relation, pair);

    const auto& table = conclusions::LoadWordTable();
    p.kind = lessons::ChoiceKind::Texts;
    p.correctIndex = s;
    // Box s shows the table statement unless none is 0; then all four boxes are comparisons.
    for (int k = 1; k <= 4; ++k)
        p.text[k] = conclusions::boxText(k == s && none != 0 ? table[base + r]
                                                             : conclusions::comparisonText(relation[k], pair[k]));
    // In this mode no box holds the answer, and the statement is recorded as the answer text.
    if (none == 0) {
        p.mode = lessons::ChoiceMode::NoneCorrect;
        p.answerText = conclusions::boxText(table[base + r]);
    }

    p.note("s", s);
    p.note("none", none);
    p.note("r", r);
    for (int k = 1; k <= 4; ++k) p.note("relation" + std::to_string(k), relation[k]);
    for (int k = 1; k <= 4; ++k) p.note("pair" + std::to_string(k), pair[k]);

    const std::string angle = platform::chr(217);
    p.figureLabels = {"E", "A", "C", "D", "B", "1", "2", "3", "4"};
    p.locate(5, 1);
    p.printLine("In the figure, EAC");
    p.printLine("and DAB are straight");
    p.printLine("lines.");
    p.printLine("");
    p.printLine("You are given that ");
    p.printWrapped(angle + "1 = " + angle + "2 and " + angle + "3 = " + angle + "4.");
    p.printLine("");
    p.printLine("Which of the");
    p.printLine("following statements");
    // substr(1) drops the word's leading space, giving "MUST be true?" or "CANNOT be true?".
    p.printLine(word.substr(1) + "be true?");
}

std::optional<lessons::FigureBox> ConclusionsLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 5, .col = 22, .widthCols = 17, .heightRows = 11};
}

void ConclusionsLesson::drawFigure(const Problem&, platform::Surface& s) const { conclusions::DrawConclusionFigure(s); }

void ConclusionsLesson::showExplanation(const Problem& p) {
    // Type 10 shows page 34 and type 11 page 35, under heading picture 4.
    lessons::showPictureExplanation(4, p.type == 10 ? 34 : 35);
}

}  // namespace geo
