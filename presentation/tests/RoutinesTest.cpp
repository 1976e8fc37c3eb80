/*
 * Checks the lesson panel's text grid and the small routines around it, all through the shared
 * program state G. Locate turns a row and column into a pixel cursor, and the line printers draw
 * runs and move that cursor. The font helpers set and restore the panel's lesson font, and
 * RandRoutine fills G.gRandList from the platform random source. LessonGrid tests start from a
 * freshly loaded problem form with empty drawing records. RandRoutineTest resets the program state
 * before each test and clears any injected random source after it, so one test's listed numbers
 * are never used by the next.
 */
#include "TextTestSupport.h"
#include "platform/EndProgram.h"
#include "platform/Random.h"
#include "presentation/Routines.h"

#include <algorithm>
#include <memory>

namespace {

using geo::G;
using texttest::Drawn;
using texttest::runs;

class LessonGrid : public texttest::TextSurfaceTest {};

TEST_F(LessonGrid, LocatePutsTheCursorOnTheCell) {
    struct Case {
        double row, col;
        int x, y;
    };
    // Every case fits x = 16 * col and y = 25 * row - 45: row 2.5 gives 17.5, which lands on 18,
    // and row 24, column 40 gives (640, 555).
    for (Case c : {Case{2, 1, 16, 5}, Case{3, 1, 16, 30}, Case{3, 1.5, 24, 30}, Case{2.5, 1, 16, 18},
                   Case{24, 40, 640, 555}}) {
        geo::Locate(c.row, c.col);
        EXPECT_EQ(G.gCurX, c.x) << c.row << "," << c.col;
        EXPECT_EQ(G.gCurY, c.y) << c.row << "," << c.col;
    }
    // UpdateRowCol works the other way, reading the pixel cursor back into a fractional row and
    // column.
    geo::Locate(3, 1.5);
    geo::UpdateRowCol();
    EXPECT_FLOAT_EQ(G.gCurCol, 1.5f);
    EXPECT_FLOAT_EQ(G.gCurRow, 3.0f);
}

TEST_F(LessonGrid, PrintLineHardWrapsAtTheLineWidth) {
    struct Case {
        double col;
        std::string text;
        std::vector<Drawn> expected;
        int endX, endY;
    };
    const std::string forty(40, 'a');
    // Lines are 40 cells wide from x 16, and each finished line puts the cursor at x 16, 25 pixels
    // down. Starting at column 31 leaves ten cells, so the fifteen letters split after 'j'. A
    // carriage return ends a line without being drawn. A trailing return still opens an empty
    // line, so 'x' plus a return ends at y 80 like two lines. Empty text draws nothing but still
    // moves down one line.
    const Case cases[] = {
        {1, forty, {{16, 30, forty}}, 16, 55},
        {1, forty + "b", {{16, 30, forty}, {16, 55, "b"}}, 16, 80},
        {31, "abcdefghijklmno", {{496, 30, "abcdefghij"}, {16, 55, "klmno"}}, 16, 80},
        {1, "x\ry", {{16, 30, "x"}, {16, 55, "y"}}, 16, 80},
        {1, "x\r", {{16, 30, "x"}}, 16, 80},
        {1, "", {}, 16, 55},
        // At column 41 the first piece is empty and the text starts on the next line.
        {41, "ab", {{16, 55, "ab"}}, 16, 80},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty drawing record, so runs sees only this case's text.
        panel().clearOps();
        geo::Locate(3, c.col);
        geo::PrintLine(c.text);
        EXPECT_EQ(runs(panel()), c.expected) << c.text;
        EXPECT_EQ(G.gCurX, c.endX) << c.text;
        EXPECT_EQ(G.gCurY, c.endY) << c.text;
    }
}

TEST_F(LessonGrid, PrintLineWithoutTextOnlyMovesDown) {
    geo::Locate(3, 7);
    // With no argument nothing is drawn and the cursor only returns to x 16 on the next line; a
    // number argument is printed as its text, here 2.5.
    geo::PrintLine();
    EXPECT_TRUE(panel().ops().empty());
    EXPECT_EQ(G.gCurX, 16);
    EXPECT_EQ(G.gCurY, 55);
    geo::PrintLine(2.5);
    EXPECT_EQ(runs(panel()), (std::vector<Drawn>{{16, 55, "2.5"}}));
}

TEST_F(LessonGrid, ManyCarriageReturnsEachStartALine) {
    std::string text;
    // Fifteen one-letter lines, each closed by a carriage return.
    for (int i = 0; i < 15; ++i) text += std::string(1, static_cast<char>('a' + i)) + "\r";
    geo::Locate(3, 1);
    geo::PrintLine(text);
    auto got = runs(panel());
    ASSERT_EQ(got.size(), 15u);
    // Line i sits at y 30 + 25 * i, so the fifteenth, 'o', is at 380.
    EXPECT_EQ(got[14], (Drawn{16, 30 + 14 * 25, "o"}));
    EXPECT_EQ(G.gCurY, 30 + 16 * 25);  // the trailing carriage return adds an empty line
}

TEST_F(LessonGrid, InlinePrintingKeepsTheCursorOnTheLine) {
    geo::Locate(3, 1);
    // Inline printing gives the carriage return no line break and no cell: 'cd' follows 'ab' at 16
    // + 2 * 16 = 48, and the cursor stays after it at 80, still on y 30.
    geo::PrintInline("ab\rcd");
    EXPECT_EQ(runs(panel()), (std::vector<Drawn>{{16, 30, "ab"}, {48, 30, "cd"}}));
    EXPECT_EQ(G.gCurX, 80);
    EXPECT_EQ(G.gCurY, 30);
    // PrintInline leaves gNoNewline as it found it, 0 here and 1 below.
    EXPECT_EQ(G.gNoNewline, 0);
    G.gNoNewline = 1;  // an outer inline print keeps its flag
    geo::PrintInline("e");
    EXPECT_EQ(G.gNoNewline, 1);
}

TEST_F(LessonGrid, NewLinesMovesWholeAndPartLines) {
    geo::Locate(3, 9);
    // Each whole line is 25 pixels, so two lines from y 30 give 80, and the column goes back to 1.
    geo::NewLines(2);
    EXPECT_EQ(G.gCurX, 16);
    EXPECT_EQ(G.gCurY, 80);
    geo::Locate(3, 1);
    geo::NewLines(0.5);
    EXPECT_EQ(G.gCurY, 42);  // 42.5 to the even pixel
    geo::Locate(3, 9);
    geo::NewLines();
    EXPECT_EQ(G.gCurX, 16);
    EXPECT_EQ(G.gCurY, 55);
}

TEST_F(LessonGrid, ResetLessonFontRestoresWhiteCourier) {
    // Change every part of the lesson font and colour, both on the panel and in G, so the reset
    // has something to undo for each.
    panel().setForeColor(platform::RGB(255, 0, 0));
    G.gLessonForeColor = platform::RGB(255, 0, 0);
    geo::SetLessonFont("Arial", false, 9);
    panel().setFontItalic(true);
    geo::SetLessonFontSize(12);
    EXPECT_EQ(panel().font().size, 12);
    geo::ResetLessonFont();
    // Courier New 20 bold with the italic flag cleared. ResetLessonFontSize then brings a changed
    // size back to 20 as well.
    EXPECT_EQ(panel().font(), (platform::FontSpec{"Courier New", 20, true, false, false, false}));
    EXPECT_EQ(panel().foreColor(), platform::colours::White);
    EXPECT_EQ(G.gLessonForeColor, platform::colours::White);
    geo::SetLessonFontSize(14);
    geo::ResetLessonFontSize();
    EXPECT_EQ(panel().font().size, 20);
}

// Draws from a fixed list of uniform numbers, in order.
class ListedRandom : public platform::RandomSource {
public:
    explicit ListedRandom(std::vector<float> values) : values_(std::move(values)) {}
    // Values repeat from the start once the list runs out, and used counts every draw so a test
    // can check how many RandRoutine took.
    float next() override { return values_.at(used++ % values_.size()); }
    void reseed(double) override {}
    void seedFromClock(double) override {}
    std::size_t used = 0;

private:
    std::vector<float> values_;
};

class RandRoutineTest : public ::testing::Test {
protected:
    void SetUp() override { geo::resetProgramState(); }
    void TearDown() override { platform::setRandomSource(nullptr); }
    // G.gRandList is read from index 1: slot 0 is skipped and count entries follow.
    std::vector<int> drawn(int count) { return {G.gRandList.begin() + 1, G.gRandList.begin() + 1 + count}; }
};

TEST_F(RandRoutineTest, APermutationWhenAllAreDrawn) {
    // Rnd with a negative argument sets the generator state, as the next test relies on. Drawing
    // 33 of 33 must give each value once, and the slots from 34 to 50 stay 0.
    platform::Rnd(-7);
    geo::RandRoutine(33, 33);
    auto got = drawn(33);
    std::sort(got.begin(), got.end());
    for (int v = 1; v <= 33; ++v) EXPECT_EQ(got[v - 1], v);
    for (int i = 34; i <= 50; ++i) EXPECT_EQ(G.gRandList[i], 0);
}

TEST_F(RandRoutineTest, TheSameGeneratorStateGivesTheSameList) {
    platform::Rnd(-3);
    geo::RandRoutine(8, 20);
    auto first = drawn(8);
    platform::Rnd(-3);
    geo::RandRoutine(8, 20);
    EXPECT_EQ(drawn(8), first);
}

TEST_F(RandRoutineTest, DrawsPickFromTheClosedUpPool) {
    struct Case {
        std::vector<float> u;
        int count, maxValue;
        std::vector<int> expected;
    };
    // The cases fit a draw that picks index floor(u * left) from the values not yet taken, after
    // which the pool closes up. With 0.5 and 1..5 that gives 3, then 4 from 1,2,4,5, then 2 from
    // 1,2,5. A u of exactly 1.0 also lands on the last value left.
    const Case cases[] = {
        {{0.0f}, 1, 1, {1}},
        {{0.0f, 0.0f, 0.0f}, 3, 3, {1, 2, 3}},
        {{0.5f, 0.5f, 0.5f}, 3, 5, {3, 4, 2}},
        // Numbers at the very top of [0, 1) pick the last value left, never an empty slot.
        {{0.99999994f}, 5, 5, {5, 4, 3, 2, 1}},
        {{1.0f}, 3, 50, {50, 49, 48}},
    };
    for (const Case& c : cases) {
        auto source = std::make_unique<ListedRandom>(c.u);
        auto* raw = source.get();
        platform::setRandomSource(std::move(source));
        geo::RandRoutine(c.count, c.maxValue);
        EXPECT_EQ(drawn(c.count), c.expected) << c.count << " of " << c.maxValue;
        // One uniform number is consumed for each value drawn.
        EXPECT_EQ(raw->used, static_cast<std::size_t>(c.count));
    }
}

TEST_F(RandRoutineTest, MoreThanThePoolEndsTheProgram) {
    // A marker in slot 1 shows whether the failed call wrote anything.
    G.gRandList[1] = 9;
    try {
        geo::RandRoutine(4, 3);
        FAIL() << "expected the program to end";
    } catch (const platform::ProgramEnded& e) {
        EXPECT_STREQ(e.what(), "A call to SUB RandRoutine has invalid parameters");
    }
    EXPECT_EQ(G.gRandList[1], 9);  // no list is written
    // A maximum of 51 also ends the program, even though the count fits.
    EXPECT_THROW(geo::RandRoutine(3, 51), platform::ProgramEnded);
}

TEST(RightAlignInTemplate, RightAlignsInTheField) {
    struct Case {
        std::string templ, text, expected;
    };
    // The field is the span from the first backslash to the second, both included, and the blanks
    // around it stay as they are. Four blanks, two backslashes and four blanks give a two-cell
    // field, so '7' becomes ' 7' and '123' is cut to '12'. Empty text leaves the field blank.
    const Case cases[] = {
        {"    \\\\    ", "7", "     7    "},
        {"    \\\\    ", "123", "    12    "},
        {"  \\\\", "5", "   5"},
        {"    \\\\ ", "12", "    12 "},
        {"\\ \\", "7", "  7"},
        {"\\ \\", "", "   "},
    };
    for (const Case& c : cases) EXPECT_EQ(geo::RightAlignInTemplate(c.templ, c.text), c.expected) << c.templ;
}

TEST(TextUtilities, RemoveCountAndSwap) {
    // RemoveChars drops every character of its set and is case-sensitive; an empty pattern counts
    // no occurrences.
    EXPECT_EQ(geo::RemoveChars("x^2^", "^"), "x2");
    EXPECT_EQ(geo::RemoveChars("aAbB", "ab"), "AB");
    EXPECT_EQ(geo::CountOccurrences("x^2^+1", "^"), 2);
    EXPECT_EQ(geo::CountOccurrences("x^2^", ""), 0);
    EXPECT_EQ(geo::CountOccurrences("x^^2", "^^"), 0);
    std::string a = "first", b = "second";
    geo::SwapStrings(a, b);
    EXPECT_EQ(a, "second");
    EXPECT_EQ(b, "first");
}

TEST(Rounding, HalvesGoUpEvenJustBelowAHalf) {
    struct Case {
        double (*round)(double);
        double x, expected;
    };
    // Values written as an exact half round upward, toward positive infinity, so -0.0025 gives
    // -0.002. Values less than half past a step, like 2.0004 or 0.12344, round down.
    const Case cases[] = {
        {geo::RoundTo3, 1.2065, 1.207},   {geo::RoundTo4, 3.12485, 3.1249}, {geo::RoundTo3, -0.0025, -0.002},
        {geo::RoundTo3, 2.0004, 2.0},     {geo::RoundTo4, 0.12344, 0.1234}, {geo::RoundTo3, 0, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.round(c.x), c.expected, 1e-12) << c.x;
}

}  // namespace
