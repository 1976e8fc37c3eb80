/*
 * Tests CollapseSpaces and the two word-wrap printers, which print words one at a time into a
 * picture box, wrap them against the box's right margin and can centre the block vertically.
 * WordWrapPrint writes the blank-collapsed text back into the caller's string. WordWrapPrintFont
 * also starts from the lesson cursor when given -1 for its position, and puts the surface's colour
 * and font back afterwards.
 */
#include "presentation/ProgramState.h"
#include "presentation/Routines_Supplementary.h"
#include "platform/PictureBox.h"
#include "platform/testsupport/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using geo::G;

TEST(CollapseSpaces, EveryRunOfBlanksBecomesOne) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a     b", "a b"}, {"a b c", "a b c"}, {"  lead", " lead"}, {"a  b   c    d", "a b c d"}, {"", ""},
    };
    // Leading blanks collapse to one as well, and nothing is trimmed.
    for (const auto& c : cases) EXPECT_EQ(geo::CollapseSpaces(c.in), c.out) << '"' << c.in << '"';
}

// A 160 x 100 pixel box in Courier New bold 20: 16 pixels a character.
class WordWrapPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        geo::resetProgramState();
        box = std::make_unique<platform::PictureBox>(nullptr, "pic");
        // 160 pixels hold ten 16-pixel characters.
        box->resize(160, 100);
        box->setBorderStyle(0);  // fits the surface to the new size
        s().setFont({"Courier New", 20, true});
        s().setPixelScale();
        s().cls();
    }
    platform::Surface& s() { return box->surface(); }
    // Each text run with its ux, uy position.
    std::vector<std::pair<std::string, QPointF>> runs() {
        std::vector<std::pair<std::string, QPointF>> r;
        for (const auto& op : s().textOps()) r.push_back({op.text, {op.ux, op.uy}});
        return r;
    }
    std::unique_ptr<platform::PictureBox> box;
};

TEST_F(WordWrapPrintTest, WordsWrapWithABlankBeforeEachAndTheTextComesBackCollapsed) {
    std::string text = "one  two three";
    // Arguments here are start (0, 10), right margin 16, continuation x 8, line height 25, no
    // centring and no offset.
    geo::WordWrapPrint(box.get(), text, 0, 10, 16, 8, 25, 0, 0);
    EXPECT_EQ(text, "one two three");
    // limit 144: " one two" reaches 128; "three" at 128 would end at 208, so it wraps to contX.
    using R = std::pair<std::string, QPointF>;
    EXPECT_EQ(runs(), (std::vector<R>{{" one", {0, 10}}, {" two", {64, 10}}, {" three", {8, 35}}}));
}

TEST_F(WordWrapPrintTest, AWordWhoseBlankWouldCrossTheMarginWraps) {
    std::string text = "aaaa bbbb";
    // limit 144: " aaaa" reaches 80; "bbbb" alone would end at 144, but with its blank at 160.
    geo::WordWrapPrint(box.get(), text, 0, 0, 16, 0, 25, 0, 0);
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_EQ(runs()[1].second, QPointF(0, 25));
}

TEST_F(WordWrapPrintTest, ALeadingBlankPrintsAnEmptyFirstWord) {
    std::string text = " go";
    // The empty word before the blank still prints its leading blank, so 'go' starts one cell in.
    geo::WordWrapPrint(box.get(), text, 0, 0, 0, 0, 25, 0, 0);
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_EQ(runs()[0].first, " ");
    EXPECT_EQ(runs()[1].second.x(), 16);
}

TEST_F(WordWrapPrintTest, CentringMeasuresWithoutPaintingOverTheBox) {
    s().box(0, 0, 159, 99, platform::RGB(255, 0, 0), true);  // a drawing under the text
    std::string text = "ab cd";
    // Centre -1 places the single 30-pixel line at (100 - 30) / 2 plus the offset 2, which is y
    // 37.
    geo::WordWrapPrint(box.get(), text, 4, 0, 0, 4, 30, -1, 2);
    const auto r = runs();
    ASSERT_EQ(r.size(), 2u) << "only the visible pass prints";
    EXPECT_EQ(r[0].second, QPointF(4, (100 - 30) / 2.0 + 2));
    // The red fill under the text survives the measuring pass.
    EXPECT_EQ(s().image().pixelColor(2, 2), QColor(255, 0, 0));
}

TEST_F(WordWrapPrintTest, CentringATwoLineBlock) {
    std::string text = "aaaa bbbb cccc";  // " aaaa bbbb" is 160 wide: cccc wraps
    geo::WordWrapPrint(box.get(), text, 0, 0, 0, 0, 20, -1, 0);
    // Two 20-pixel lines make a 40-pixel block, so it starts at y 30 and the second line at 50.
    EXPECT_EQ(runs().front().second.y(), (100 - 40) / 2.0);
    EXPECT_EQ(runs().back().second.y(), (100 - 40) / 2.0 + 20);
}

TEST_F(WordWrapPrintTest, FontVersionStartsAtTheLessonCursorAndPutsEverythingBack) {
    G.gCurX = 16;
    G.gCurY = 30;
    s().setForeColor(platform::RGB(1, 2, 3));
    s().setFont({"Arial", 9.75, false, true});
    for (int centre : {0, -1}) {
        s().cls();
        std::string text = "hi";
        double x = -1, y = -1;
        // A start of -1, -1 takes the lesson cursor (16, 30) and writes it back into x and y.
        geo::WordWrapPrintFont(box.get(), text, x, y, 0, 0, 25, centre, 0, platform::RGB(255, 0, 0), "Courier New",
                               true, 20);
        EXPECT_EQ(x, 16) << centre;
        EXPECT_EQ(y, 30) << centre;
        const auto op = s().textOps().at(0);
        EXPECT_EQ(op.ux, 16) << "never starts at -1";
        EXPECT_EQ(op.uy, centre == 0 ? 30 : (100 - 25) / 2.0);
        EXPECT_EQ(op.colour, platform::RGB(255, 0, 0));
        EXPECT_EQ(op.font.name, "Courier New");
        // After printing in red Courier New, the surface has its own colour and font back.
        EXPECT_EQ(s().foreColor(), platform::RGB(1, 2, 3));
        EXPECT_EQ(s().font(), (platform::FontSpec{"Arial", 9.75, false, true}));
    }
}

}  // namespace
