/*
 * Drives the explanation window of frmKW end to end. SetUpExpWindow lays out the heading, the
 * scrolling frame and its bar for a layout number, and the Exp print and draw calls fill the
 * scrolling surface. FitExpScrollBar, the bar, the wheel and the keys then move that surface.
 * WaitForProceed waits until a button or key leaves a response in G.gUserResponse. Each test
 * starts from resetProgramState and a built form and ends with unloadFrmKW; loops that reuse the
 * window hide, clear or set it up again first. The student's actions come from a ScriptedStudent
 * callback that runs while WaitForProceed waits, or from Qt events sent straight to the widgets.
 */
#include "presentation/ExpLines.h"
#include "presentation/ExpWindow.h"
#include "presentation/FigureBoxes.h"
#include "presentation/FrmKW.h"
#include "presentation/KW_Routines.h"
#include "presentation/ProgramState.h"
#include "platform/EndProgram.h"
#include "platform/testsupport/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using geo::G;

class ExpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        geo::resetProgramState();
        geo::frmKW();
    }
    void TearDown() override { geo::unloadFrmKW(); }

    // This is the surface of the scrolling part, where the Exp print and draw calls put their
    // text.
    platform::Surface& scrolling() { return geo::frmKW().picExpWindowScrolling->surface(); }
    // The text runs of the explanation surface as (text, y) pairs.
    std::vector<std::pair<std::string, int>> lines() {
        std::vector<std::pair<std::string, int>> r;
        // Only text operations are kept, and y is truncated to int so rows compare as 29, 54, 79
        // and so on.
        for (const auto& op : scrolling().textOps()) r.push_back({op.text, static_cast<int>(op.y)});
        return r;
    }
};

using Lines = std::vector<std::pair<std::string, int>>;

TEST_F(ExpWindowTest, LayoutsPlaceTheHeadingFrameScrollingPartAndScrollBar) {
    struct Case {
        int layout, scrollLines, headingLines;
        std::optional<QRect> heading;
        QRect frame;
        QSize scrolling;
        std::optional<QRect> bar;
        int max, page;  // a page: the whole rows the frame shows
    } cases[] = {
        {1, 38, 0, std::nullopt, {20, 45, 632, 520}, {632, 520}, std::nullopt, 0, 0},
        {2, 30, 0, std::nullopt, {20, 45, 615, 520}, {615, 775}, QRect(635, 45, 17, 520), 255, 500},
        {3, 28, 4, QRect(20, 45, 632, 108), {20, 153, 615, 412}, {615, 725}, QRect(635, 153, 17, 412), 313, 400},
        {5, 99, 2, QRect(20, 45, 632, 58), {20, 103, 632, 462}, {632, 462}, std::nullopt, 0, 0},
        {4, 10, 3, std::nullopt, {20, 45, 632, 520}, {632, 520}, std::nullopt, 0, 0},
    };
    // Layout 2 shows 30 lines: the scrolling part is 30*25+25 = 775 high in a 520-pixel frame, so
    // the bar's maximum is 775-520 = 255 and a page is 20 whole rows, 500. Under a 4-line heading
    // of 4*25+8 = 108 pixels (layout 3), the frame shrinks to 412, the maximum is 28*25+25-412 =
    // 313 and a page is 16 rows, 400. Where the bar shows, the frame gives up its 17 pixels, so
    // 632 becomes 615.
    auto& f = geo::frmKW();
    for (const auto& c : cases) {
        geo::HideExpWindow();
        // The second paging button is shown first, so the check below proves that only layout 4
        // hides it.
        f.cmdExpNavigate[1]->show();
        // The cursor is zeroed so the check below proves that set-up moves it to row 2, column 1,
        // that is (8, 29).
        G.gExpCurX = G.gExpCurY = 0;
        geo::SetUpExpWindow(c.layout, c.scrollLines, c.headingLines);
        const auto name = "layout " + std::to_string(c.layout);
        EXPECT_EQ(f.picExpWindowHeading->isHidden(), !c.heading) << name;
        if (c.heading) {
            EXPECT_EQ(f.picExpWindowHeading->geometry(), *c.heading) << name;
        }
        EXPECT_EQ(f.picExpWindowMain->geometry(), c.frame) << name;
        EXPECT_FALSE(f.picExpWindowMain->isHidden()) << name;
        EXPECT_EQ(f.picExpWindowScrolling->geometry(), QRect(QPoint(0, 0), c.scrolling)) << name;
        EXPECT_FALSE(f.picExpWindowScrolling->isHidden()) << name;
        EXPECT_EQ(f.vScrollExpWindow->isHidden(), !c.bar) << name;
        if (c.bar) {
            EXPECT_EQ(f.vScrollExpWindow->geometry(), *c.bar) << name;
            EXPECT_EQ(f.vScrollExpWindow->maximum(), c.max) << name;
            EXPECT_EQ(f.vScrollExpWindow->value(), 0) << name;
            EXPECT_EQ(f.vScrollExpWindow->singleStep(), 25) << name;
            EXPECT_EQ(f.vScrollExpWindow->pageStep(), c.page) << name;
        }
        EXPECT_EQ(f.cmdExpNavigate[1]->isHidden(), c.layout == 4) << name;
        EXPECT_EQ(G.gExpCurX, 8) << name;
        EXPECT_EQ(G.gExpCurY, 29) << name;
        EXPECT_EQ(f.picExpWindowScrolling->surface().font(), (platform::FontSpec{"Courier New", 20, true})) << name;
        EXPECT_EQ(G.gExpForeColor, platform::colours::Black) << name;
    }
}

// A layout that scrolls shows its bar when the student is to read it only if
// what was drawn reaches below the frame; a window that fits has no bar, and
// its frame takes the bar's place.
TEST_F(ExpWindowTest, TheScrollBarShowsOnlyWhenTheContentDoesNotFit) {
    auto& f = geo::frmKW();
    struct Case {
        const char* name;
        int layout, headingLines;
        int lastRow;       // the row of the last line printed (0: none)
        int figureBottom;  // the explanation figure's last row (0: none)
        bool bar;
    } cases[] = {
        {"empty", 3, 4, 0, 0, false},
        {"under a heading, the last row that fits", 3, 4, 15, 0, false},
        {"under a heading, a row more", 3, 4, 16, 0, true},
        {"without a heading, the last row that fits", 2, 0, 20, 0, false},
        {"without a heading, a row more", 2, 0, 21, 0, true},
        {"a figure that fits beside short text", 3, 4, 5, 12, false},
        {"a figure that reaches below the frame", 3, 4, 5, 18, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        geo::HideExpWindow();
        geo::ClearProblemDisplay();
        geo::SetUpExpWindow(c.layout, 40, c.headingLines);
        if (c.lastRow) {
            geo::ExpLocate(c.lastRow, 1);
            geo::ExpPrintLine("The last line.");
        }
        if (c.figureBottom) {
            // PlaceGraphExp takes a row, a column, a width in columns and a height in rows. A
            // figure starting on row 2 with figureBottom-1 rows therefore ends on row
            // figureBottom.
            geo::PlaceGraphExp(2, 26, 12, c.figureBottom - 1);
            f.picGraphExp->show();
        }
        geo::FitExpScrollBar();
        EXPECT_EQ(f.vScrollExpWindow->isHidden(), !c.bar);
        // Without the bar the frame takes its 17 pixels back, and the scrolling part follows the
        // frame's width.
        EXPECT_EQ(f.picExpWindowMain->width(), c.bar ? 615 : 632);
        EXPECT_EQ(f.picExpWindowScrolling->width(), f.picExpWindowMain->width());
        if (c.bar) {
            // Scrolled to the end, the last line shows.
            f.vScrollExpWindow->setValue(f.vScrollExpWindow->maximum());
            // Scrolled to the maximum, the view reaches at least (lastRow+1)*25 pixels down the
            // scrolling surface, past the last printed row.
            EXPECT_GE(f.picExpWindowMain->surface().height() - f.picExpWindowScrolling->y(), (c.lastRow + 1) * 25);
        }
    }
    // A window that fits after one that did not: the bar goes, and the frame widens again.
    geo::HideExpWindow();
    geo::ClearProblemDisplay();
    geo::SetUpExpWindow(3, 28, 4);
    geo::ExpLocate(3, 1);
    geo::ExpPrintLine("Short.");
    geo::FitExpScrollBar();
    EXPECT_TRUE(f.vScrollExpWindow->isHidden());
    // The earlier case was left scrolled to its end, so this shows that the position is reset to
    // the top as well.
    EXPECT_EQ(f.picExpWindowScrolling->y(), 0);
}

TEST_F(ExpWindowTest, ScrollingBringsTheWholeTextIntoTheFrame) {
    auto& f = geo::frmKW();
    geo::SetUpExpWindow(3, 28, 4);
    f.vScrollExpWindow->setValue(f.vScrollExpWindow->maximum());
    // At the maximum, the scrolling part's bottom meets the frame's bottom: y = -313, and -313 +
    // 725 = 412.
    EXPECT_EQ(f.picExpWindowScrolling->y() + f.picExpWindowScrolling->height(), f.picExpWindowMain->height());
    geo::SetUpExpWindow(2, 30, 0);
    EXPECT_EQ(f.picExpWindowScrolling->y(), 0) << "a new layout starts at the top";
}

// The wheel over the text scrolls it by the desktop's lines a notch, 25 pixels
// a line; a window without the scroll bar does not move.
TEST_F(ExpWindowTest, TheWheelOverTheTextScrollsByLines) {
    auto& f = geo::frmKW();
    f.show();
    // The lambda sends a vertical wheel event with the given angle delta, 10 pixels into the
    // widget. A delta of 120 is one notch, and a negative delta scrolls down.
    auto wheel = [&](QWidget* over, int delta) {
        QWheelEvent e(QPointF(10, 10), over->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
    };
    const int notch = QApplication::wheelScrollLines() * 25;
    struct Case {
        int layout;
        std::vector<int> deltas;
        int value;
    } cases[] = {
        {2, {-120}, notch},
        {2, {-120, -120, 120}, notch},
        {2, {-60}, notch / 2},
        {2, {120}, 0},
        {3, {-120 * 100}, -1},  // stops at the end
        {5, {-120}, 0},         // no scroll bar: the text stays
    };
    for (const auto& c : cases) {
        geo::SetUpExpWindow(c.layout, 40, 4);
        // Downward turns go to the scrolling part and upward ones to the frame, so both widgets
        // are shown to pass the wheel on.
        for (int d : c.deltas) wheel(d < 0 ? f.picExpWindowScrolling : f.picExpWindowMain, d);
        // A case value of -1 means the bar's maximum, where 100 notches down stop.
        const int expected = c.value < 0 ? f.vScrollExpWindow->maximum() : c.value;
        EXPECT_EQ(f.picExpWindowScrolling->y(), -expected) << c.layout << " " << c.deltas.size();
    }
}

TEST_F(ExpWindowTest, HidingKeepsTheDrawingAndWhitensTheFigure) {
    auto& f = geo::frmKW();
    geo::SetUpExpWindow(2, 30, 0);
    geo::ExpPrintParagraph("kept");
    // The figure gets a non-white background, so the check below shows that hiding resets it to
    // white.
    f.picGraphExp->surface().setBackColor(platform::RGB(192, 255, 255));
    f.picGraphExp->show();
    geo::HideExpWindow();
    for (QWidget* w : std::initializer_list<QWidget*>{f.picExpWindowMain, f.picExpWindowScrolling, f.picExpWindowHeading,
                                                      f.vScrollExpWindow, f.picGraphExp})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(f.picGraphExp->surface().backColor(), platform::colours::White);
    // The text drawn before hiding is still on the surface, so hiding does not clear it.
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(ExpWindowTest, ParagraphsWrapAtTheWidthWithoutOuterBlanks) {
    struct Case {
        const char* name;
        int width;
        std::string text;
        Lines expected;
        int endY;
    } cases[] = {
        {"fits", 10, "abcdefghij", {{"abcdefghij", 29}}, 54},
        {"breaks at the blank at the width", 10, "aaaa bbbb cccc", {{"aaaa bbbb", 29}, {"cccc", 54}}, 79},
        {"drops both blanks at a break", 10, "aaaa  bbbbbb", {{"aaaa", 29}, {"bbbbbb", 54}}, 79},
        {"trailing blanks are cut", 5, "ab       ", {{"ab", 29}}, 54},
        {"a final carriage return adds an empty line", 10, "abc\r", {{"abc", 29}}, 79},
        {"each piece is its own paragraph", 4, "ab\r\rcd ef", {{"ab", 29}, {"cd", 79}, {"ef", 104}}, 129},
        {"a word longer than the line is cut", 10, "abcdefghijklmno", {{"abcdefghij", 29}, {"klmno", 54}}, 79},
        {"a long word after a short one", 6, "a bcdefghi", {{"a", 29}, {"bcdefg", 54}, {"hi", 79}}, 104},
    };
    // Unlike ExpPrintLine, a paragraph drops both blanks at a break as well as trailing blanks: at
    // width 10, "aaaa  bbbbbb" gives "aaaa" and then "bbbbbb". A carriage return ends a paragraph
    // and an empty paragraph takes a row of its own, so in "ab\r\rcd ef" the "cd" lands at 79. A
    // final return leaves the cursor one row lower, at 79 instead of 54.
    for (const auto& c : cases) {
        geo::SetUpExpWindow(2, 30, 0);
        scrolling().cls();
        G.gMaxLineChars = static_cast<std::int16_t>(c.width);
        geo::ExpPrintParagraph(c.text);
        EXPECT_EQ(lines(), c.expected) << c.name;
        EXPECT_EQ(G.gExpCurY, c.endY) << c.name;
        EXPECT_EQ(G.gExpCurX, 8) << c.name;
    }
}

TEST_F(ExpWindowTest, HangingIndentStartsContinuationsWithTheIndent) {
    struct Case {
        const char* name;
        int indent;
        std::string text;
        Lines expected;
    } cases[] = {
        {"words", 3, "one two three four", {{"one two", 29}, {"   three", 54}, {"   four", 79}}},
        {"a word wider than the rest of the line is cut", 4, "aaaa bbbbbbbbbbbb",
         {{"aaaa", 29}, {"    bbbbbb", 54}, {"    bbbbbb", 79}}},
    };
    // At width 10 with indent 3, "one two three" is 13 characters, so the first line is "one two".
    // Each continuation is the indent's blanks plus what fits in the remaining 7. In the second
    // case, a word wider than the remaining 6 is cut into 6-letter pieces.
    G.gMaxLineChars = 10;
    for (const auto& c : cases) {
        geo::SetUpExpWindow(2, 30, 0);
        scrolling().cls();
        geo::ExpPrintHangingIndent(c.text, c.indent);
        EXPECT_EQ(lines(), c.expected) << c.name;
    }
}

TEST_F(ExpWindowTest, AnIndentAsWideAsTheLineStillGetsThroughTheText) {
    struct Case {
        int width, indent;
        std::string text;
        int rows;  // one a letter after the first line, and no empty row after the last
    } cases[] = {
        {10, 10, "aa bbbbbbbb", 9},
        {2, 9, "ab cd", 3},  // an indent wider than the line
        {2, 9, "uhocgy", 5},
    };
    for (const auto& c : cases) {
        G.gMaxLineChars = static_cast<std::int16_t>(c.width);
        geo::SetUpExpWindow(2, 30, 0);
        scrolling().cls();
        geo::ExpPrintHangingIndent(c.text, c.indent);
        // Only the letters are compared, because blanks come from both the indent and the text;
        // every letter must come out in its order.
        std::string letters;
        for (const auto& [text, y] : lines())
            for (char ch : text)
                if (ch != ' ') letters += ch;
        std::string expected = c.text;
        std::erase(expected, ' ');
        EXPECT_EQ(letters, expected) << c.text;
        // With no room after the indent, each continuation carries one letter, so "aa bbbbbbbb"
        // takes 1 + 8 = 9 rows. The cursor ends right below the last of them, at 29 + 25*9.
        EXPECT_EQ(G.gExpCurY, 29 + 25 * c.rows) << c.text;
    }
}

TEST_F(ExpWindowTest, HeadingLinesWrapAt44OnTheirOwnBackground) {
    auto& f = geo::frmKW();
    geo::SetUpExpWindow(3, 30, 3);
    geo::SetExpHeadingForeColor(platform::RGB(255, 0, 0));
    geo::ExpHeadingLocate(1, 1);
    const std::string first(39, 'a');
    // 39 letters, a blank and 10 more make 50 characters, past the heading's 44. The line
    // therefore breaks at the blank, and the rest goes one row down to y = 29.
    geo::ExpHeadingPrintLine(first + " " + std::string(10, 'b'));
    const auto& s = f.picExpWindowHeading->surface();
    const auto runs = s.textOps();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, first);
    EXPECT_EQ(runs[0].colour, platform::RGB(255, 0, 0));
    EXPECT_EQ(runs[1].text, std::string(10, 'b'));
    EXPECT_EQ(runs[1].y, 29);
    EXPECT_EQ(G.gExpHeadingCurY, 54);
    const auto fill = std::find_if(s.ops().begin(), s.ops().end(),
                                   [](const auto& op) { return op.kind == platform::DrawKind::FilledBox; });
    ASSERT_NE(fill, s.ops().end());
    // The first filled box is white, 16 pixels per character of the first line less one pixel, and
    // one row of 25 high.
    EXPECT_EQ(QRectF(fill->x, fill->y, fill->x2 - fill->x, fill->y2 - fill->y), QRectF(8, 8, 16 * 39 - 1, 25));
    EXPECT_EQ(fill->colour, platform::colours::White);
    // With no text, the heading cursor only moves down a row.
    geo::ExpHeadingPrintLine();
    EXPECT_EQ(G.gExpHeadingCurY, 79);
}

TEST_F(ExpWindowTest, BoxesSpanTheMiddlesOfTheirRows) {
    geo::SetUpExpWindow(2, 30, 0);
    struct Case {
        double width;
        int pen;
    } cases[] = {{1, 1}, {3, 3}};
    for (const auto& c : cases) {
        scrolling().cls();
        geo::ExpDrawBox(2, 1, 4, 10, platform::RGB(255, 0, 0), c.width);
        const auto& op = scrolling().ops().back();
        EXPECT_EQ(op.kind, platform::DrawKind::Box);
        // The corners lie at the middles of rows 2 and 4, 29+12.5 = 41.5 and 79+12.5 = 91.5.
        // Horizontally the box runs from column 1's left, x = 8, to column 10's right edge,
        // 9*16+8+16 = 168.
        EXPECT_EQ(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)), QRectF(QPointF(8, 41.5), QPointF(168, 91.5)));
        EXPECT_EQ(op.penWidth, c.pen);
        // The given width sets the box's pen, but the surface's draw width is still 1 afterwards.
        EXPECT_EQ(scrolling().drawWidth(), 1);
    }
}

TEST_F(ExpWindowTest, FiguresArePlacedAndCopiedOnTheGridWithoutMargins) {
    auto& f = geo::frmKW();
    geo::SetUpExpWindow(2, 30, 0);
    geo::PlaceGraphExp(3, 20, 10, 6);
    // Row 3, column 20 puts the figure at x = 19*16+8 = 312, y = 54. Ten columns and six rows make
    // it 160 by 150, and placing it does not show it.
    EXPECT_EQ(f.picGraphExp->geometry(), QRect(312, 54, 160, 150));
    EXPECT_TRUE(f.picGraphExp->isHidden());

    geo::PlaceGraph(2, 1, 10, 8);
    auto& g = f.picGraph->surface();
    g.setScale(-10, 10, 10, -10);
    g.pset(0, 0, platform::RGB(255, 0, 0));
    const QPoint red(static_cast<int>(g.toPixelX(0)), static_cast<int>(g.toPixelY(0)));
    // The copy goes to row 2, column 28 with no 8-pixel margin: x = 27*16 = 432 and y = 25. A last
    // argument of 1 also draws a box 2 pixels outside the copy.
    geo::CopyFigureToExpWindow(1, 2, 28, 1);
    EXPECT_EQ(g.scaleWidth(), g.width()) << "the source is left in pixels";
    const int x = 27 * 16, y = 25;
    EXPECT_EQ(scrolling().image().pixelColor(red + QPoint(x, y)), QColor(255, 0, 0));
    const auto& frame = scrolling().ops().back();
    EXPECT_EQ(frame.kind, platform::DrawKind::Box);
    EXPECT_EQ(QRectF(QPointF(frame.x, frame.y), QPointF(frame.x2, frame.y2)),
              QRectF(QPointF(x - 2, y - 2), QPointF(x + g.width() + 1, y + g.height() + 1)));
    // A half column starts the copy half a cell in.
    geo::CopyFigureToExpWindow(1, 2, 21.5, 0);
    // Column 21.5 gives x = 20.5*16 = 328.
    EXPECT_EQ(scrolling().image().pixelColor(red + QPoint(328, 25)), QColor(255, 0, 0));
    // A first argument of 4 ends the program, whereas 1 above succeeded.
    EXPECT_THROW(geo::CopyFigureToExpWindow(4, 2, 28, 0), platform::ProgramEnded);
}

TEST_F(ExpWindowTest, ProblemLinesSplitAtCarriageReturns) {
    struct Case {
        const char* name;
        std::vector<std::string> paras;  // from index 1
        std::vector<std::string> lines;
    } cases[] = {
        {"one return in the middle", {"", "ab\rcd"}, {"ab", "cd"}},
        {"a final return adds a blank line", {"", "ab\rcd\r"}, {"ab", "cd", " "}},
        {"several paragraphs continue the count", {"", "a", "b\rc", ""}, {"a", "b", "c", ""}},
    };
    // gProblemLines is filled from index 1, and index 0 is set here to show that it is left alone.
    G.gProblemLines[0] = "untouched";
    for (const auto& c : cases) {
        // A stale entry and a count of 99 show that the call overwrites the count and empties the
        // entries after the last line, up to 20. Paragraphs are read from index 1 to the last
        // argument. A final return adds a line of one blank, while an empty paragraph adds an
        // empty line.
        G.gProblemLines[7] = "old";
        int count = 99;
        geo::SplitProblemLines(c.paras, count, static_cast<int>(c.paras.size()) - 1);
        EXPECT_EQ(count, static_cast<int>(c.lines.size())) << c.name;
        for (std::size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(G.gProblemLines[k + 1], c.lines[k]) << c.name;
        for (std::size_t k = c.lines.size() + 1; k <= 20; ++k) EXPECT_EQ(G.gProblemLines[k], "") << c.name;
    }
    EXPECT_EQ(G.gProblemLines[0], "untouched");
}

TEST_F(ExpWindowTest, WaitForProceedEndsOnAnyButtonOfTheWindow) {
    auto& f = geo::frmKW();
    geo::SetUpExpWindow(2, 30, 0);
    for (int button : {0, 1, 2}) {
        testsupport::ScriptedStudent student;
        // The callback runs while WaitForProceed waits with the request "proceed". Meanwhile the
        // proceed button shows and the practice results label is hidden.
        student.then([&](std::string_view what) {
            EXPECT_EQ(what, "proceed");
            EXPECT_FALSE(f.cmdProceed->isHidden());
            EXPECT_TRUE(f.lblPracticeResults->isHidden());
            if (button == 0) f.cmdProceed->click();
            else f.cmdExpNavigate_Click(button);
        });
        geo::WaitForProceed();
        // The proceed button answers "1", and paging button k answers "E" followed by k.
        EXPECT_EQ(G.gUserResponse, button == 0 ? "1" : "E" + std::to_string(button));
        EXPECT_TRUE(f.cmdProceed->isHidden());
        EXPECT_FALSE(f.lblPracticeResults->isHidden());
    }
}

// This helper sends a key press with no modifiers straight to the target widget through the
// application's event dispatch.
void press(QWidget* target, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// While "Click to Proceed" waits it has the focus: the arrow, page, Home and End
// keys scroll the text by lines of 25 pixels, pages of the frame's whole rows
// and to its ends, as the scroll bar's arrows do by a line; Enter proceeds.
TEST_F(ExpWindowTest, KeysAndTheBarsArrowsScrollTheTextAndEnterProceeds) {
    auto& f = geo::frmKW();
    f.show();
    geo::SetUpExpWindow(2, 40, 0);  // 1025 pixels of text in a frame of 520: the end is at 505
    // A line on row 41, at y = 40*25+4 = 1004, puts text at the bottom of the scrolling part.
    geo::ExpLocate(41, 1);
    geo::ExpPrintLine("The last line.");
    // A page is 500 pixels. Page Down from 50 stops at the end, 505, and Page Up from there goes
    // to 5.
    struct Step {
        int key;  // 0: a click on the bar's lower arrow
        int top;
    } steps[] = {{Qt::Key_Down, 25},     {Qt::Key_Down, 50},    {0, 75},        {Qt::Key_Up, 50},
                 {Qt::Key_PageDown, 505}, {Qt::Key_PageUp, 5}, {Qt::Key_End, 505}, {Qt::Key_Home, 0}};
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view) {
        ASSERT_EQ(f.focusWidget(), f.cmdProceed);
        for (const auto& step : steps) {
            if (step.key) {
                press(f.focusWidget(), step.key);
            } else {
                // The lower arrow's rectangle is asked of the widget's style, so the click lands
                // on it in any style.
                QStyleOptionSlider option;
                option.initFrom(f.vScrollExpWindow);
                option.orientation = Qt::Vertical;
                option.minimum = f.vScrollExpWindow->minimum();
                option.maximum = f.vScrollExpWindow->maximum();
                option.sliderPosition = option.sliderValue = f.vScrollExpWindow->value();
                option.singleStep = f.vScrollExpWindow->singleStep();
                option.pageStep = f.vScrollExpWindow->pageStep();
                const QRect arrow = f.vScrollExpWindow->style()->subControlRect(
                    QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, f.vScrollExpWindow);
                QTest::mouseClick(f.vScrollExpWindow, Qt::LeftButton, Qt::NoModifier, arrow.center());
            }
            EXPECT_EQ(f.picExpWindowScrolling->y(), -step.top) << "after key " << step.key;
        }
        // Neither the scrolling keys nor the arrow click set a response; Return then sets "1".
        EXPECT_EQ(G.gUserResponse, "0") << "no key so far proceeds";
        press(f.focusWidget(), Qt::Key_Return);
    });
    geo::WaitForProceed();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gUserResponse, "1");
}

// "See More" takes the focus when the paging buttons show, and Enter presses it;
// Enter on a focused "Stop" presses that one.
TEST_F(ExpWindowTest, EnterPressesTheFocusedPagingButton) {
    auto& f = geo::frmKW();
    f.show();
    geo::SetUpExpWindow(1, 38, 0);
    for (int k = 1; k <= 2; ++k) f.cmdExpNavigate[k]->show();
    ASSERT_EQ(f.focusWidget(), f.cmdExpNavigate[1]);
    // The response is reset first, so the check shows that Return itself sets "E1".
    G.gUserResponse = "0";
    press(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(G.gUserResponse, "E1");
    f.cmdExpNavigate[2]->setFocus();
    // Key_Enter, the keypad key, acts as Return does.
    press(f.focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(G.gUserResponse, "E2");
}

TEST_F(ExpWindowTest, TheExplanationHeadingIsCyanOnRowTwo) {
    geo::PrintExpHeading(23);
    const auto runs = geo::frmKW().pnlLesson->surface().textOps();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().text, "EXPLANATION: PROBLEM TYPE 23");
    EXPECT_EQ(runs.back().colour, platform::RGB(0, 255, 255));
    // The heading is drawn on the lesson panel, not in the explanation window, at y = 5.
    EXPECT_EQ(runs.back().y, 5);
}

}  // namespace
