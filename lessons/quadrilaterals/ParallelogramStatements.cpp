/*
 * Generates and presents the lesson in which ABCD is one of four shapes and the student picks the
 * statement that need not be true. Statements are numbered 1 to 16 by how narrow a shape they
 * need, and kShapes gives how many hold in each shape, with the rhombus skipping 5, 6, 7 and 13.
 * parallelogramStatement turns a number into text in a drawn form, numbering the marked angles it
 * names in a shared AngleNumbering that drawParallelogramFigure then labels. generate picks a
 * problem's shape and statements; showExplanation lists all sixteen under headings beside the same
 * figure.
 */
#include "lessons/quadrilaterals/ParallelogramStatements.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/quadrilaterals/QuadrilateralLessons.h"
#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace geo {

namespace quadrilaterals {

namespace {

struct ShapeRow {
    const char* name;
    int count;  // statements 1 to count hold in the shape (a rhombus lacks 5, 6, 7 and 13)
};
// Indexed by Shape with entry 0 unused: a rectangle holds 1 to 7, a square everything but 14 to
// 16.
constexpr ShapeRow kShapes[5] = {{"", 0}, {"PARALLELOGRAM", 4}, {"RECTANGLE", 7}, {"SQUARE", 13}, {"RHOMBUS", 13}};

bool lacksInRhombus(int statement) { return (statement >= 5 && statement <= 7) || statement == 13; }

// Where the number of each marked angle is printed, in the figure's scale: inside
// its angle, 3 pixels clear of the lines for any number up to 12 in the problem's
// figure and in the explanation's smaller one; number 12 keeps below the letter E.
constexpr lessons::LabelPlace kAngleLabelAt[13] = {{0, 0},        {-5.1, 4.55},  {-3.3, 6.65},  {4.1, 6.65}, {5.4, 4.2},
                                                   {3.75, -3.25}, {1.95, -5.35}, {-5.5, -5.35}, {-6.75, -2.9},
                                                   {-2.5, 0.85},  {-0.45, 2.6},  {1.15, 0.4},   {-1.1, -2.15}};

// The single entry of distinct(n, 1), read at index 1; callers use it to index tables whose entry
// 0 is blank.
int pick(lessons::Draws& draws, int n) { return draws.distinct(n, 1)[1]; }

// Numbers a marked angle: its place in the list, added at the end when new.
int numberOf(AngleNumbering& n, int marked) {
    const auto at = std::find(n.marked.begin(), n.marked.end(), marked);
    // With marked [9, 3], angle 3 gives 2, and a new angle 5 is appended and gives 3.
    if (at != n.marked.end()) return static_cast<int>(at - n.marked.begin()) + 1;
    n.marked.push_back(marked);
    return static_cast<int>(n.marked.size());
}

std::string pairText(AngleNumbering& n, int first, int second) {
    // The pair is recorded by marked angle for pairUsed, and the first angle is numbered before
    // the second, so on an empty numbering angles 9 and 11 become numbers 1 and 2.
    n.pairs.emplace_back(first, second);
    const int a = numberOf(n, first), b = numberOf(n, second);
    return angleSign() + std::to_string(a) + " = " + angleSign() + std::to_string(b);
}

bool pairUsed(const AngleNumbering& n, int x, int y) {
    for (auto [a, b] : n.pairs)
        if ((a == x && b == y) || (a == y && b == x)) return true;
    return false;
}

// With three-letter names this is the fixed-length form parallelogramStatementHolds parses.
std::string triangles(const char* first, const char* second) {
    return std::string("Triangles ") + first + " and " + second + " are congruent.";
}

}  // namespace

std::string parallelogramStatement(int statement, lessons::Draws& draws, AngleNumbering& n) {
    const std::string a = angleSign(), parallel = platform::chr(169);
    switch (statement) {
    case 1: {
        const int r = pick(draws, 6);
        const std::string texts[5] = {"", "a" + parallel + "c", "b" + parallel + "d", a + "A = " + a + "C",
                                      a + "B = " + a + "D"};
        if (r <= 4) return texts[r];
        // Forms 5 and 6 compare opposite angles at E, marked 9 with 11 and 10 with 12.
        return r == 5 ? pairText(n, 9, 11) : pairText(n, 10, 12);
    }
    case 2: {
        const int r = pick(draws, 4);
        // Marked angles r and r + 4 sit at opposite corners on either side of diagonal AC or BD,
        // such as 1 (DAC) and 5 (BCA), alternate angles of parallel sides.
        return pairText(n, r, r + 4);
    }
    case 3: {
        static const char* const texts[5] = {"", "AE = EC", "BE = ED", "a = c", "b = d"};
        return texts[pick(draws, 4)];
    }
    case 4: {
        static const char* const names[5][2] = {{}, {"ABC", "CDA"}, {"ABD", "CDB"}, {"ABE", "CDE"}, {"ADE", "CBE"}};
        const int r = pick(draws, 4);
        return triangles(names[r][0], names[r][1]);
    }
    case 5: {
        static const char* const texts[5] = {"", "AC = BD", "AE = EB", "AE = DE", "BE = CE"};
        return texts[pick(draws, 4)];
    }
    case 6: {
        static const char corners[5] = {' ', 'A', 'B', 'C', 'D'};
        return a + corners[pick(draws, 4)] + " = 90";
    }
    case 7: {
        const int r = pick(draws, 4);
        // The partner is 2r % 8 + 1: r 1 to 3 give 3, 5, 7, and r 4 wraps to 1, pairing 8 (BDA)
        // with 1 (DAC), the two angles at the ends of one side.
        return pairText(n, 2 * r, (2 * r + 1 - 1) % 8 + 1);
    }
    case 8: {
        static const char* const texts[5] = {"", "a = b", "b = c", "c = d", "d = a"};
        return texts[pick(draws, 4)];
    }
    case 9: return a + std::to_string(numberOf(n, 8 + pick(draws, 4))) + " = 90";
    case 10: {
        const int r = pick(draws, 4);
        // Neighbouring angles round E, with 12 wrapping back to 9.
        return pairText(n, 8 + r, r == 4 ? 9 : 9 + r);
    }
    case 11: {
        static const char* const segments[5][2] = {{}, {"AE", "BD"}, {"AC", "DB"}, {"CE", "BD"}, {"BE", "AC"}};
        const int r = pick(draws, 4);
        return std::string(segments[r][0]) + " is perpendicular to " + segments[r][1];
    }
    case 12: {
        const int r = pick(draws, 4);
        // Marked angles 2r - 1 and 2r are the two halves of one corner, so the pair says the
        // diagonal bisects it.
        return pairText(n, 2 * r - 1, 2 * r);
    }
    case 13: {
        // Two corner angles equal in a square and in no wider shape: two apart in
        // number round the corners (1 and 3, 8 and 2). Angles next in number are
        // the pairs of statements 7 and 12, four apart those of statement 2 (equal
        // in any parallelogram); three, five or seven apart are equal in every
        // rectangle or in every rhombus, where this statement is shown as the one
        // that need not hold. Never a pair another statement already compares,
        // in either order: two boxes would say the same.
        const auto y = draws.distinct(8, 8);
        // The first drawn angle is fixed and the others are tried in drawn order; a difference of
        // 6 is the wrap round the corners.
        const int first = y[1];
        for (int i = 2; i <= 8; ++i) {
            const int d = std::abs(first - y[i]);
            if ((d == 2 || d == 6) && !pairUsed(n, first, y[i])) return pairText(n, first, y[i]);
        }
        platform::endProgram("DoProblemGE24: no second angle for statement 13");
    }
    case 14: {
        const auto u = draws.random(2, 2);
        // The value is a multiple of 30 whatever is drawn, and the marked angle is drawn
        // separately from it.
        const int value = 90 * u[1] + 30 * (u[2] + 1);
        const int marked = draws.random(12, 2)[1] + 1;
        return a + std::to_string(numberOf(n, marked)) + " =" + vb::Str(value);
    }
    case 15: {
        static const char* const sides[5] = {"", "a", "b", "c", "d"};
        static const char* const halves[5] = {"", "AE", "BE", "CE", "DE"};
        const int r = pick(draws, 4);
        return std::string(sides[r]) + " = " + halves[pick(draws, 4)];
    }
    case 16: {
        // These orders pair sides that are in general unequal: ABE with ABC sets EA against CA,
        // twice its length.
        static const char* const names[5][2] = {{}, {"ABC", "EDA"}, {"ABD", "CEB"}, {"ABE", "ABC"}, {"ADE", "BCD"}};
        const int r = pick(draws, 4);
        return triangles(names[r][0], names[r][1]);
    }
    default: platform::endProgram("DoProblemGE24: no statement " + std::to_string(statement));
    }
}

void drawParallelogramFigure(platform::Surface& s, const AngleNumbering& numbering) {
    // Vertices are D(-8,-7), A(-5,7), B(8,7) and C(5,-7), then diagonals DB and AC; statements are
    // judged on shapeModel's figures, not on this drawing.
    s.setScale(-10, 10, 10, -10);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.line(-8, -7, -5, 7);
    s.line(-5, 7, 8, 7);
    s.line(8, 7, 5, -7);
    s.line(5, -7, -8, -7);
    s.line(-8, -7, 8, 7);
    s.line(-5, 7, 5, -7);
    s.setFontSize(6);
    struct Letter {
        const char* text;
        double x, y;
    };
    static constexpr Letter letters[] = {{"D", -9, -7},    {"C", 5.5, -7},   {"B", 8.5, 8},  {"A", -6.1, 8},
                                         {"E", -0.4, -0.9}, {"a", -7.6, 0.6}, {"c", 7, 0.5}, {"b", 1.5, 8.6},
                                         {"d", -2, -7.5}};
    for (const auto& l : letters) printAt(s, l.x, l.y, l.text);
    s.setForeColor(platform::colours::Red);
    // Number i + 1 goes at kAngleLabelAt's place for marked angle marked[i], the numbering
    // numberOf assigned.
    for (size_t i = 0; i < numbering.marked.size(); ++i)
        lessons::printNumberedLabel(s, kAngleLabelAt, numbering.marked[i], " " + std::to_string(i + 1), "PrintAngleLabel");
}

}  // namespace quadrilaterals

using lessons::Problem;
using quadrilaterals::AngleNumbering;

namespace {

// Stored with setData so drawFigure can rebuild the figure's angle numbering.
struct ParallelogramProblem {
    int shape = 1;
    AngleNumbering numbering;
};

bool printedSmall(const std::string& text) {
    return text.find("perpendicular") != std::string::npos || text.find("congruent") != std::string::npos;
}

}  // namespace

void ParallelogramStatementsLesson::generate(Problem& p, lessons::Draws& draws) {
    using quadrilaterals::kShapes;
    const int shape = draws.distinct(4, 1)[1];
    const int none = draws.random(8, 1)[1];
    const int count = kShapes[shape].count;
    // Order is read from index 1, and a rhombus replaces lacking statements with entries from
    // index 5 on: order 6, 2, 9, 4, 11 gives 11, 2, 9, 4.
    const auto order = draws.distinct(count, count);
    std::array<int, 5> statement{};
    int next = 5;
    for (int i = 1; i <= 4; ++i) {
        statement[i] = order[i];
        while (shape == quadrilaterals::Rhombus && quadrilaterals::lacksInRhombus(statement[i])) statement[i] = order[next++];
    }
    // Unless none is 0, box 4 gets a statement numbered above count, one that need not hold in the
    // shape.
    if (none != 0) statement[4] = count + draws.distinct(16 - count, 1)[1];
    // Sorting keeps that statement, above every true one, in box 4 as correctIndex says, and
    // generates statement 13 after 1, 2, 7, 10 and 12, so pairUsed sees their pairs.
    std::sort(statement.begin() + 1, statement.end());

    ParallelogramProblem data;
    data.shape = shape;
    p.kind = lessons::ChoiceKind::Texts;
    for (int k = 1; k <= 4; ++k)
        p.text[k] = quadrilaterals::parallelogramStatement(statement[k], draws, data.numbering);
    p.correctIndex = 4;
    if (none == 0) p.mode = lessons::ChoiceMode::NoneCorrect;

    p.note("shape", shape);
    p.note("none", none);
    for (int k = 1; k <= 4; ++k) p.note("statement" + std::to_string(k), statement[k]);
    // labelN records the marked angle that carries figure number N, the form
    // checkParallelogramStatements compares against the drawn figure.
    for (size_t i = 0; i < data.numbering.marked.size(); ++i) {
        p.note("label" + std::to_string(i + 1), data.numbering.marked[i]);
        p.figureLabels.push_back(std::to_string(i + 1));
    }
    p.setData(data);

    p.locate(4, 1);
    p.printLine("In the figure, ABCD");
    p.printLine(std::string("is a ") + kShapes[shape].name + ".");
    p.printLine("");
    p.printLine("Which of the following");
    p.printLine("statements NEED NOT");
    p.printLine("be true?");
}

std::optional<lessons::FigureBox> ParallelogramStatementsLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 4, .col = 25, .widthCols = 15, .heightRows = 8};
}

void ParallelogramStatementsLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    quadrilaterals::drawParallelogramFigure(s, p.data<ParallelogramProblem>("DoProblemGE24").numbering);
}

lessons::AnswerLayout ParallelogramStatementsLesson::answerLayout(const Problem&) const {
    return quadrilaterals::statementBoxes();
}

// The long statements (triangles, perpendiculars) print smaller and lower.
bool ParallelogramStatementsLesson::printOwnChoices(const Problem& p) {
    quadrilaterals::printStatementBoxes(p, [&](int k) { return boxFont(p, k); }, 17);
    return true;
}

std::optional<lessons::BoxFont> ParallelogramStatementsLesson::boxFont(const Problem& p, int k) const {
    // Box 5 gets its own large font, long statements size 10, the rest the default.
    if (k == 5) return lessons::BoxFont{.name = "Arial", .bold = true, .size = 15};
    if (printedSmall(p.box[k])) return lessons::BoxFont{.name = "Arial", .bold = true, .size = 10};
    return std::nullopt;
}

void ParallelogramStatementsLesson::showExplanation(const Problem&) {
    quadrilaterals::showHeadingPicture(4);
    // The text keeps left of the figure, which covers columns 24 to 37 of rows 2 to 8.
    G.gMaxLineChars = 23;
    ExpLocate(2, 1);
    // A fresh Draws picks each statement's form, and one AngleNumbering across all sixteen numbers
    // their angles consecutively and lets statement 13 avoid the pairs of 1, 2, 7, 10 and 12
    // listed before it.
    lessons::Draws draws(lessons::Template::Ge);
    AngleNumbering numbering;
    int number = 0;
    auto list = [&](int first, int last) {
        for (int s = first; s <= last; ++s) {
            const std::string text =
                quadrilaterals::parallelogramStatement(s, draws, numbering);
            ++number;
            // Padding to "  n) " or " nn) " with a hanging indent of five is the layout
            // checkListedStatements parses.
            ExpPrintHangingIndent((number < 10 ? "  " : " ") + std::to_string(number) + ") " + text, 5);
        }
    };
    ExpPrintParagraph("The following are typical relationships which hold in any parallelogram:");
    list(1, 4);
    ExpPrintParagraph("");
    ExpPrintParagraph("The following hold in any rectangle:");
    list(5, 7);
    ExpPrintParagraph("");
    ExpPrintParagraph("The following hold in any square:");
    list(8, 13);
    ExpPrintParagraph("");
    // Followed by a blank line and the next heading, this forms one heading in
    // checkListedStatements, which joins heading lines with no statements between them.
    ExpPrintParagraph("5,6,7,13 need not hold in a rhombus.");
    ExpPrintParagraph("");
    ExpPrintParagraph("The following need not hold in any of the above:");
    list(14, 16);
    // Drawn after the listing, so it labels every angle the sixteen statements numbered.
    quadrilaterals::showExplanationFigure(2, 24, 14, 7, [&](platform::Surface& s) {
        quadrilaterals::drawParallelogramFigure(s, numbering);
    });
}

}  // namespace geo
