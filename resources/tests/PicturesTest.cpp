/*
 * Checks the picture registry and the sheet renderer against fixed expectations: every holder
 * index yields a picture of a known size, indexes outside the ranges yield nothing, results are
 * cached, and rendered sheets keep their text inside the picture. Further tests read pages back
 * through sheetTextLines to compare their wording. Others inspect rendered pixels for symbol
 * placement, absolute-value bars, glyph cells, letter strips and shaded regions, and check that
 * malformed sheets end the program with a message naming the line.
 */
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "resources/pictures/Drawn.h"
#include "resources/pictures/PictureRegistry.h"
#include "resources/pictures/Sheet.h"
#include "platform/testsupport/TestSupport.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

using resources::Holder;

namespace {

// One row of the size table: a holder index and the width and height its picture must have.
struct Expected {
    Holder holder;
    int index;
    int width, height;
};

// Builds the list in holder order. Every index that the registry accepts appears here except the
// empty ExpPage boxes 37 to 40.
std::vector<Expected> expectedSizes() {
    std::vector<Expected> all;
    for (int i = 1; i <= 5; ++i) all.push_back({Holder::ExpHeading, i, 600, 110});
    // Indexed by page number, so the first entry is never read and pages 1 to 36 take the next 36
    // heights.
    const int pageHeights[] = {0,   756, 1800, 1500, 336,  447,  1134, 441, 506, 414, 680, 483, 550,
                               558, 640, 582,  1670, 1007, 480,  650,  650, 408, 650, 981, 789, 390,
                               656, 726, 2321, 600,  1661, 1694, 400,  400, 400, 400, 400};
    for (int i = 1; i <= 36; ++i) {
        // Widths differ only for page 2, page 16 and pages 32 onward; for example page 33 must be
        // 540 wide and 400 high.
        int width = i == 2 ? 560 : i == 16 ? 579 : i >= 32 ? 540 : 580;
        all.push_back({Holder::ExpPage, i, width, pageHeights[i]});
    }
    // Width and height pairs for gallery indexes 0 to 26, in order.
    const int gallery[][2] = {{134, 49},  {427, 140}, {558, 99},  {140, 65},  {221, 88},  {125, 125}, {119, 59},
                              {340, 80},  {330, 320}, {330, 320}, {310, 132}, {550, 137}, {458, 77},  {494, 101},
                              {470, 97},  {491, 189}, {229, 117}, {387, 117}, {145, 60},  {900, 425}, {266, 146},
                              {182, 191}, {182, 191}, {182, 191}, {182, 191}, {182, 191}, {182, 191}};
    for (int i = 0; i <= 26; ++i) all.push_back({Holder::Gallery, i, gallery[i][0], gallery[i][1]});
    for (int i = 1; i <= 5; ++i) all.push_back({Holder::AnswerLetter, i, 133, 33});
    all.push_back({Holder::ResultCorrect, 0, 50, 50});
    all.push_back({Holder::ResultIncorrect, 0, 50, 50});
    all.push_back({Holder::Logo, 0, 137, 129});
    all.push_back({Holder::DpiSettings, 0, 60, 63});
    all.push_back({Holder::DpiSettings, 1, 616, 250});
    all.push_back({Holder::DpiSettings, 2, 616, 249});
    all.push_back({Holder::DpiSettings, 3, 616, 250});
    return all;
}

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

}  // namespace

TEST(StoredPictures, EveryIndexOfEveryHolderHasItsPictureAtItsSize) {
    for (const Expected& e : expectedSizes()) {
        SCOPED_TRACE(resources::pictureName(e.holder, e.index));
        EXPECT_TRUE(resources::pictureExists(e.holder, e.index));
        QImage img = resources::picture(e.holder, e.index);
        // ASSERT_FALSE ends the whole test at the first null picture, before its size is compared.
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(e.width, e.height));
    }
}

TEST(StoredPictures, EmptyBoxesExistWithoutAPictureAndOtherIndexesDoNotExist) {
    for (int i = 37; i <= 40; ++i) {
        EXPECT_TRUE(resources::pictureExists(Holder::ExpPage, i));
        EXPECT_TRUE(resources::picture(Holder::ExpPage, i).isNull());
    }
    // Each pair sits one step outside its holder's range; ResultCorrect has only index 0, so index
    // 1 is its first missing one.
    const std::pair<Holder, int> missing[] = {{Holder::ExpPage, 0},      {Holder::ExpPage, 41},
                                              {Holder::ExpHeading, 0},   {Holder::ExpHeading, 6},
                                              {Holder::Gallery, -1},     {Holder::Gallery, 27},
                                              {Holder::AnswerLetter, 0}, {Holder::AnswerLetter, 6},
                                              {Holder::ResultCorrect, 1}, {Holder::DpiSettings, 4}};
    for (auto [holder, index] : missing) {
        EXPECT_FALSE(resources::pictureExists(holder, index)) << resources::pictureName(holder, index);
        EXPECT_TRUE(resources::picture(holder, index).isNull());
    }
}

TEST(StoredPictures, APictureIsDrawnOncePerRun) {
    QImage first = resources::picture(Holder::ExpPage, 10);
    QImage again = resources::picture(Holder::ExpPage, 10);
    // The second call is served from the cache. Shared QImage copies report one cacheKey, so equal
    // keys show no second rendering took place.
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
}

// Every sheet keeps its lettering inside the picture: a line too long for its page
// would be cut off at the edge.
TEST(StoredPictures, NoSheetWritesPastItsEdges) {
    // Only pictures with a sheet source are rendered here; the others are skipped. A run's text is
    // converted back from Cp1252 and measured with the run's own font, so its right edge is its x
    // plus its advance.
    for (const Expected& e : expectedSizes()) {
        auto source = resources::pictureSource(e.holder, e.index);
        if (!source) continue;
        std::string name = resources::pictureName(e.holder, e.index);
        SCOPED_TRACE(name);
        platform::Surface s = resources::renderSheet(*source, name);
        for (const platform::DrawOp& op : s.ops()) {
            if (op.kind == platform::DrawKind::Text) {
                QFontMetricsF fm(platform::toQFont(op.font));
                double right = op.x + fm.horizontalAdvance(platform::fromCp1252(op.text));
                EXPECT_GE(op.x, 0) << op.text;
                EXPECT_LE(right, s.width()) << op.text;
                EXPECT_GE(op.y, 0) << op.text;
                EXPECT_LE(op.y + fm.height(), s.height()) << op.text;
            } else if (op.kind == platform::DrawKind::Line) {
                EXPECT_LE(std::max(op.x, op.x2), s.width());
                EXPECT_LE(std::max(op.y, op.y2), s.height());
            }
        }
    }
}

// A symbol on a page lettered in a smaller font shrinks to that font's cell: its
// ink stays inside the cell and the text after it starts one cell further on.
TEST(StoredPictures, ASymbolInASmallFontStaysInsideItsCell) {
    // Each symbol is drawn first on a line at (10, 10) and followed by an x. The renderer moves on
    // by the symbol's width, so the x run must start one zero-width of the chosen font later, to
    // within a pixel.
    const platform::FontSpec fonts[] = {{"Courier New", 11, true}, {"Arial", 9, true}, {"Arial", 12, true}};
    const char* symbols[] = {"angle", "degree", "bar", "triangle", "theta", "root", "pi", "ge"};
    const QColor back(192, 255, 255);
    for (const platform::FontSpec& font : fonts) {
        QFontMetricsF fm(platform::toQFont(font));
        const double cellWidth = fm.horizontalAdvance('0'), cellHeight = fm.height();
        for (const char* symbol : symbols) {
            std::string fontLine = "@font " + font.name + " " + std::to_string(int(font.size)) + " bold";
            SCOPED_TRACE(fontLine + " " + symbol);
            platform::Surface s =
                resources::renderSheet("@size 60 60\n" + fontLine + "\n@at 10 10\n{" + symbol + "}x", "small");
            auto runs = s.textOps();
            ASSERT_FALSE(runs.empty());
            EXPECT_NEAR(runs.back().x, 10 + cellWidth, 1);
            int ink = 0;
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < int(runs.back().x); ++x) {
                    // Any pixel other than the default sheet background (192, 255, 255) counts as
                    // ink. Only columns left of the x run are scanned, so the letter's own ink is
                    // never counted.
                    if (at(s.image(), x, y) == back) continue;
                    ++ink;
                    // The degree sign and the radical's top rise a little above the cell, as at full size.
                    EXPECT_TRUE(x >= 10 && x <= 10 + cellWidth && y >= 8 && y <= 10 + cellHeight) << x << "," << y;
                }
            // More than three ink pixels show the symbol was drawn, so the bounds check cannot
            // pass on an empty cell.
            EXPECT_GT(ink, 3);
        }
    }
}

// Ink rows [first, last] of the columns [x0, x1) within the rows [y0, y1).
std::pair<int, int> inkRows(const QImage& img, int x0, int x1, int y0, int y1) {
    // The top-left pixel is taken as the background, so the image must have no ink there.
    const QRgb back = img.pixel(0, 0);
    int first = -1, last = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (img.pixel(x, y) != back) {
                // Only whether a row has ink matters, so each row's scan stops at its first ink
                // pixel. The result stays (-1, -1) when no row in the range has any.
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// An absolute-value bar reads as one: it reaches from the top of the digits it
// encloses to below their foot, rather than standing low beside them.
TEST(StoredPictures, AbsoluteValueBarsSpanWhatTheyEnclose) {
    const QImage page = resources::picture(Holder::ExpPage, 3);
    // That is rows 206 to 237 of page 3.
    const int top = 14 + 6 * 32, bottom = top + 32;  // the first line of bars
    int bar = 0;
    while (bar < page.width() && inkRows(page, bar, bar + 1, top, bottom).first < 0) ++bar;
    int barEnd = bar;
    while (inkRows(page, barEnd, barEnd + 1, top, bottom).first >= 0) ++barEnd;
    ASSERT_LT(bar, 100);
    const auto [barTop, barFoot] = inkRows(page, bar, barEnd, top, bottom);
    // The digits are read from the 39 columns after one gap column past the bar. The bar must
    // start no lower than they do and reach at least two rows below their lowest ink.
    const auto [digitsTop, digitsFoot] = inkRows(page, barEnd + 1, barEnd + 40, top, bottom);
    EXPECT_LE(barTop, digitsTop);
    EXPECT_GE(barFoot, digitsFoot + 2);
}

// The numbers of the segment figure stand off its lines and bars.
TEST(StoredPictures, SegmentNumbersStandClearOfTheLines) {
    // Only single-character labels 1 to 8 count as segment numbers; other text on the page is
    // ignored, and exactly eight must be found.
    const platform::Surface page = resources::renderSheet(*resources::pictureSource(Holder::ExpPage, 33), "picExp(33)");
    int numbers = 0;
    for (const auto& label : page.textOps()) {
        if (label.text.size() != 1 || label.text[0] < '1' || label.text[0] > '8') continue;
        ++numbers;
        // The red bars are two pixels wide: at least two clear pixels beyond them.
        EXPECT_GE(testsupport::clearanceFromLines(page, label), 3) << "segment " << label.text;
    }
    EXPECT_EQ(numbers, 8);
}

struct PageText {
    int page;
    std::vector<std::string> lines;
};

// The pages the lessons show carry exactly the lines their lessons describe.
TEST(StoredPictures, LessonPagesCarryTheirLines) {
    // Lets the angle tables be written compactly: each @ becomes {angle}, so "@1 = @2" is compared
    // as "{angle}1 = {angle}2". Sheet notation is compared as written, because sheetTextLines
    // returns source text, not rendered text.
    auto angles = [](std::string s) {
        std::string out;
        for (char c : s) out += c == '@' ? std::string("{angle}") : std::string(1, c);
        return out;
    };
    const std::vector<PageText> pages = {
        {3,
         {"Which of these is closest to 11/17?", "12/18, 16/19, 9/19, 10/14, 8/18",
          "To solve, find the difference between each fraction and 11/17:",
          "{bar}12/18-11/17{bar} = {bar}(204-198)/306{bar} = {bar}6/306{bar} = 6/306",
          "{bar}16/19-11/17{bar} = {bar}(272-209)/323{bar} = {bar}63/323{bar} = 63/323",
          "{bar}9/19-11/17{bar} = {bar}(153-209)/323{bar} = {bar}-56/323{bar} = 56/323",
          "{bar}10/14-11/17{bar} = {bar}(170-154)/238{bar} = {bar}16/238{bar} = 16/238",
          "{bar}8/18-11/17{bar} = {bar}(136-198)/306{bar} = {bar}-62/306{bar} = 62/306",
          "Since 6/306 is the closest to zero, we", "see that 12/18 is the closest to 11/17."}},
        {4,
         {"Find the number of sixths in", "the fraction 5/8.", "The equation to use is:", "X {dot} (1/6) = 5/8",
          "Thus, X = (5/8) {divide} (1/6)", "The answer is 30/8 or 15/4."}},
        {5,
         {"Several important arithmetic facts are", "illustrated by the following equations:", ".35% = .0035",
          "3.5% = .035", "35% = 0.35", "(36/100)^.5^ = 6/10 = 0.6", "(36/10000)^.5^ = 6/100 = 0.06",
          "Note: (36/100)^.5^ means the square root", "of (36/100), that is `36/100` = 6/10."}},
        {10,
         {"Suppose the problem is:", "5 + 6/Y = 3X - 4  where X=6.", "Substitute in the variable we know:",
          "5 + 6/Y = 18 - 4", "Gather all the added and subtracted terms", "to one side:", "6/Y = 14 - 5",
          "6/Y = 9", "Then solve for Y:", "1/Y = 9/6", "1/Y = 3/2", "Y = 2/3"}},
        {11,
         {"Suppose the problem is:", "5 + 6 = 4X - 6", "Gather all the added and subtracted terms", "to one side:",
          "11 + 6 = 4X", "17 = 4X", "Then solve for X:", "X = 17/4 = 4.25"}},
    };
    // Each listed page must be a sheet, and its text lines, labels included, must match the list
    // exactly and in order.
    for (const PageText& p : pages) {
        SCOPED_TRACE("picExp(" + std::to_string(p.page) + ")");
        auto source = resources::pictureSource(Holder::ExpPage, p.page);
        ASSERT_TRUE(source.has_value());
        EXPECT_EQ(resources::sheetTextLines(*source), p.lines);
    }

    // Pages 34 and 35 list the fifteen conclusions of each kind, numbered, beside the figure.
    const char* must[] = {"@1 + @3 = @2 + @4", "@6 > @4", "@2 < @6", "@1 + @4 = @2 + @3",
                          "@1 + @3 + @5 = @5 + @6", "@5 = @7", "@5 + @6 = @6 + @7", "@6 = @2 + @4",
                          "@7 + @1 > @5", "@3 + @7 = @5 + @4", "@1 + @7 = @5 + @2", "@6 = @1 + @3",
                          "@6 > @3", "@1 < @6", "@1 + @3 + @7 = @5 + @6"};
    const char* cannot[] = {"@1 + @3 > @2 + @4", "@6 = @4", "@2 > @6", "@1 + @4 < @2 + @3",
                            "@1 + @3 + @5 > @5 + @6", "@5 < @7", "@5 + @6 > @6 + @7", "@6 < @2 + @4",
                            "@7 + @1 = @5", "@3 + @7 < @5 + @4", "@1 + @7 > @5 + @2", "@6 < @1 + @3",
                            "@6 = @3", "@1 = @6", "@1 + @3 + @7 > @5 + @6"};
    // Page 34 uses the MUST table and page 35 the CANNOT table. The expected lines are two header
    // lines, the fifteen conclusions numbered "1: " to "15: ", then the thirteen point labels, so
    // each sheet must write its labels after the list.
    for (int page : {34, 35}) {
        SCOPED_TRACE("picExp(" + std::to_string(page) + ")");
        const char** table = page == 34 ? must : cannot;
        std::vector<std::string> expected = {angles("In the diagram, if @1 = @2 and @3 = @4,"),
                                             page == 34 ? "the following MUST be true:" : "the following CANNOT be true:"};
        for (int k = 1; k <= 15; ++k) expected.push_back(std::to_string(k) + ": " + angles(table[k - 1]));
        for (const char* point : {"A", "B", "C", "D", "E", "F", "1", "2", "3", "4", "5", "6", "7"})
            expected.push_back(point);
        EXPECT_EQ(resources::sheetTextLines(*resources::pictureSource(Holder::ExpPage, page)), expected);
    }
}

// The fraction page works out, in one form, the distance of each fraction it
// lists from the target, |a/b-n/m| = |(am-nb)/bm| = |d/bm| = |d|/bm, and names
// the nearest.
TEST(StoredPictures, TheFractionPageWorksOutEachDistance) {
    // The first line fixes the target n/d and the second lists the five candidates. Every later
    // line holding {bar} must be a worked distance, taken in the order the candidates are listed.
    const auto lines = resources::sheetTextLines(*resources::pictureSource(Holder::ExpPage, 3));
    const std::regex question(R"(Which of these is closest to (\d+)/(\d+)\?)");
    const std::regex listed(R"((\d+)/(\d+))");
    const std::regex distance(R"(\{bar\}(\d+)/(\d+)-(\d+)/(\d+)\{bar\} = \{bar\}\((\d+)-(\d+)\)/(\d+)\{bar\} = )"
                              R"(\{bar\}(-?\d+)/(\d+)\{bar\} = (\d+)/(\d+))");
    std::smatch m;
    ASSERT_GE(lines.size(), 2u);
    ASSERT_TRUE(std::regex_match(lines[0], m, question)) << lines[0];
    const int n = std::stoi(m[1]), d = std::stoi(m[2]);
    std::vector<std::pair<int, int>> fractions;
    for (auto it = std::sregex_iterator(lines[1].begin(), lines[1].end(), listed); it != std::sregex_iterator(); ++it)
        fractions.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    ASSERT_EQ(fractions.size(), 5u) << lines[1];

    size_t worked = 0;
    double nearest = 1e9;
    std::string nearestText;
    for (const std::string& line : lines) {
        if (line.find("{bar}") == std::string::npos) continue;
        SCOPED_TRACE(line);
        ASSERT_TRUE(std::regex_match(line, m, distance)) << "not one of the worked distances";
        ASSERT_LT(worked, fractions.size());
        const auto [a, b] = fractions[worked++];
        // v[0] pads the array so v[k] matches capture group k. For 12/18 against 11/17 the eleven
        // groups must read 12, 18, 11, 17, 204, 198, 306, 6, 306, 6, 306.
        const int v[] = {0, std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                         std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8]), std::stoi(m[9]), std::stoi(m[10]),
                         std::stoi(m[11])};
        EXPECT_EQ(std::vector<int>(v + 1, v + 12),
                  (std::vector<int>{a, b, n, d, a * d, n * b, b * d, a * d - n * b, b * d, std::abs(a * d - n * b), b * d}));
        const double gap = std::abs(double(a) / b - double(n) / d);
        // Keeps the first candidate with the smallest true distance, so a tie keeps the earlier
        // one. The last line must name that candidate.
        if (gap < nearest) nearest = gap, nearestText = std::to_string(a) + "/" + std::to_string(b);
    }
    EXPECT_EQ(worked, fractions.size());
    EXPECT_EQ(lines.back(), "see that " + nearestText + " is the closest to " + std::to_string(n) + "/" +
                                std::to_string(d) + ".");
}

TEST(StoredPictures, HeadingsAreTwoCentredRedLinesOnWhite) {
    // Indexed by heading number: the first entry is never read. Headings 1 and 2 have no expected
    // text, so only their runs, colour, centring and background are checked.
    const std::vector<std::vector<std::string>> texts = {
        {},
        {},
        {},
        {"The example below may help you see", "how to solve the previous problem."},
        {"The information below may help you", "see how to solve the previous problem."},
        {"Some of the important events and individuals", "in the history of geometry are shown below."}};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        auto source = resources::pictureSource(Holder::ExpHeading, i);
        ASSERT_TRUE(source.has_value());
        if (!texts[i].empty()) {
            EXPECT_EQ(resources::sheetTextLines(*source), texts[i]);
        }
        platform::Surface s = resources::renderSheet(*source, "heading");
        auto runs = s.textOps();
        ASSERT_EQ(runs.size(), 2u);
        for (const auto& run : runs) {
            EXPECT_EQ(run.colour, platform::RGB(255, 0, 0));
            double width = QFontMetricsF(platform::toQFont(run.font)).horizontalAdvance(platform::fromCp1252(run.text));
            // Each of the two runs must be centred on the 600-pixel width to within a pixel,
            // measured with the run's own font.
            EXPECT_NEAR(run.x, (600 - width) / 2, 1);
        }
        EXPECT_EQ(at(s.image(), 0, 0), QColor(Qt::white));
    }
}

// The lesson panel copies pi from one row below its cell in band 1, so the copy
// takes in the first row of band 2; every pixel of the copy must still be blue or white.
TEST(StoredPictures, GlyphSheetPiCopiesCleanlyFromBothBands) {
    QImage sheet = resources::picture(Holder::Gallery, 19);
    // The symbol table in Sheet.cpp gives pi the code 249, and (249 - 213) * 16 places its cell at
    // column 576.
    const int x0 = (249 - 213) * 16;
    struct Band {
        int top;
        QColor back, ink;
    } bands[] = {{200, QColor(0, 0, 255), QColor(255, 255, 255)}, {350, QColor(192, 255, 255), QColor(0, 0, 0)}};
    for (const Band& band : bands) {
        SCOPED_TRACE(band.top);
        int ink = 0;
        // Rows 51 to 75 below each band's top are read, clipped to the sheet's height. Any pixel
        // that is neither the band's background nor its ink fails the test at once.
        for (int y = band.top + 51; y < std::min(band.top + 76, sheet.height()); ++y)
            for (int x = x0; x < x0 + 16; ++x) {
                QColor c = at(sheet, x, y);
                ASSERT_TRUE(c == band.back || c == band.ink) << x << "," << y;
                ink += c == band.ink;
            }
        EXPECT_GT(ink, 40);  // the pi strokes are there
    }
    // The cells of other codes are empty: the band's colour only.
    for (int y = 200; y < 275; ++y) EXPECT_EQ(at(sheet, 8, y), QColor(0, 0, 255));
}

TEST(StoredPictures, LetterStripsCarryTheirLetterDiscAtTheRight) {
    QImage previous;
    for (int i = 1; i <= 5; ++i) {
        QImage strip = resources::picture(Holder::AnswerLetter, i);
        // Pixels (50, 16) and (99, 16) must show the strip's own colour, and (106, 16) the white
        // inside the ring. Each strip must differ from the one before it; the first is compared
        // with a null image.
        EXPECT_EQ(at(strip, 50, 16), QColor(132, 255, 255));
        EXPECT_EQ(at(strip, 99, 16), QColor(132, 255, 255));
        EXPECT_EQ(at(strip, 106, 16), QColor(Qt::white));  // inside the ring, left of the letter
        EXPECT_NE(strip, previous);
        previous = strip;
    }
}

// The question asks for "the blue region": every pixel well inside the outer
// figure and well outside the inner one is blue, and no other pixel is. The
// explanation's copies stand on the explanation window's pale cyan.
TEST(StoredPictures, NestedFiguresShowTheRegionBetweenThemAsTheOneBlue) {
    // A colour counts as blue when its blue channel is at least 200 and its red and green at most
    // 60, so edge shading need not be exact.
    auto blue = [](QColor c) { return c.blue() >= 200 && c.red() <= 60 && c.green() <= 60; };
    // Signed distances in pixels to the figures' outlines (negative inside), about the centre (91, 95.5).
    using Outline = std::function<double(double, double)>;
    // square gives the signed distance to a square of the given half side, taken as the larger of
    // the two axis offsets; disc gives it for a circle.
    auto square = [](double half) -> Outline {
        return [half](double dx, double dy) { return std::max(std::abs(dx), std::abs(dy)) - half; };
    };
    auto disc = [](double r) -> Outline { return [r](double dx, double dy) { return std::hypot(dx, dy) - r; }; };
    auto triangle = [](double dx, double dy) {  // base the square's bottom side, apex the middle of its top
        // Each slanted side has slope 2, hence the division by the square root of 5. At dy = 72
        // the slant is (2|dx| - 144)/√5, zero at |dx| = 72, so the base spans the square's bottom;
        // at dy = -72 it is 2|dx|/√5, putting the apex at dx = 0.
        const double slant = (2 * std::abs(dx) - (dy + 72)) / std::sqrt(5.0);
        return std::max(dy - 72, slant);
    };
    // In the second figure the square's half side is 80 over the square root of 2, which puts its
    // corners on the circle.
    const std::pair<Outline, Outline> figures[3] = {
        {square(72), disc(72)},                // 21: a disc in a square
        {disc(80), square(80 / std::sqrt(2.0))},  // 22: a square in a disc
        {square(72), triangle},                // 23: a triangle in a square
    };
    for (int i = 21; i <= 26; ++i) {
        SCOPED_TRACE(i);
        const QImage img = resources::picture(Holder::Gallery, i);
        EXPECT_EQ(at(img, 1, 1), i <= 23 ? QColor(Qt::white) : QColor(192, 255, 255));
        EXPECT_EQ(at(img, 91, 120), QColor(255, 255, 0));  // the inner figure
        // Pictures 24 to 26 repeat 21 to 23 on the pale cyan background; for example 25 uses entry
        // 1, the square in a disc.
        const auto& [outer, inner] = figures[(i - 21) % 3];
        int region = 0, wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Distances are taken from pixel centres. Only pixels more than 3 pixels from both
                // outlines are judged, so edge smoothing never counts as wrong. Pixels between the
                // figures must be blue, and those outside the outer figure or inside the inner one
                // must not be.
                const double dx = x + 0.5 - 91, dy = y + 0.5 - 95.5;
                const double out = outer(dx, dy), in = inner(dx, dy);
                if (out < -3 && in > 3) {
                    ++region;
                    wrong += !blue(at(img, x, y));
                } else if (out > 3 || in < -3) {
                    wrong += blue(at(img, x, y));
                }
            }
        EXPECT_GT(region, 1000);  // the region was sampled
        EXPECT_EQ(wrong, 0);
    }
}

TEST(StoredPictures, AMalformedSheetEndsTheProgramNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"@size 40 20\nA {nosuch} symbol", "line 2: unknown symbol {nosuch}"},
        {"A line before the size", "line 1: @size must come first"},
        {"@size 40 20\n@pen 2 0 0", "line 2: expected 4 numbers"},
        {"@size 40 20\nan ^open exponent", "line 2: ^ without its closing ^"},
        {"@size 40 20\n@wobble", "line 2: unknown directive @wobble"},
    };
    for (auto [source, why] : cases) {
        // The end arrives here as platform::ProgramEnded. Its message is "renderSheet: ", the
        // sheet name, then the line and reason.
        try {
            resources::renderSheet(source, "test sheet");
            ADD_FAILURE() << "no end for " << source;
        } catch (const platform::ProgramEnded& e) {
            EXPECT_EQ(std::string(e.what()), std::string("renderSheet: test sheet ") + why);
        }
    }
}

// The steps pictures of the display-settings warning show the same sentences as the printed page.
TEST(StoredPictures, DisplaySettingsPicturesCarryThePrintedSteps) {
    const std::vector<std::string> opening = {
        "You don't want to be running one of the Zephvale programs when you",
        "perform these steps.  You should be looking at the Windows Desktop."};
    const std::vector<std::string> closing = {"NOTE - After you have re-started your PC,  please try running the",
                                              "Zephvale program again.  It should run successfully."};
    const std::vector<std::vector<std::string>> steps = {
        {"1. Right click on the Desktop, and select \"Properties\" from the", "choices shown.",
         "2. In the window that appears, click the \"Settings\" tab.  Then", "click \"Advanced\".",
         "3. Look for \"DPI Setting\".  Change the DPI setting to Normal size (96 DPI).",
         "4. Click \"OK\".  You should then re-start your PC."},
        {"1. Right click on the Desktop, and select \"Personalize\" from the", "choices shown.",
         "2. In the Personalization window, go to the left pane and", "click on \"Adjust font size (DPI)\".",
         "3. Click \"Default size (96 DPI)\".", "4. Click \"OK\".  You should then re-start your PC."},
        {"1. Right click on the Desktop, and select \"Screen Resolution\" from the", "choices shown.",
         "2. In the window that appears, click the choice that says \"Make text",
         "and other items larger or smaller\".  Then, click the choice \"Smaller\",",
         "and then click \"Apply\".  You should then re-start your PC."}};
    const char* versions[] = {"Windows XP", "Windows Vista", "Windows 7"};
    // Each expected list holds the title built from the version name, the shared opening
    // sentences, that version's steps and the shared closing note, in that order.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(versions[k - 1]);
        std::vector<std::string> expected = {std::string(versions[k - 1]) + " - Steps to Change DPI Setting"};
        expected.insert(expected.end(), opening.begin(), opening.end());
        expected.insert(expected.end(), steps[k - 1].begin(), steps[k - 1].end());
        expected.insert(expected.end(), closing.begin(), closing.end());
        EXPECT_EQ(resources::sheetTextLines(*resources::pictureSource(Holder::DpiSettings, k)), expected);
    }
}

// The logo is drawn by the build; start-up shows those pixels, and they must be
// the picture its drawing gives now (a stale or mis-strided copy shows here).
TEST(StoredPictures, TheLogoShownIsTheLogoDrawn) {
    // picture() prefers a baked image over drawing, so comparing it with a fresh drawnPicture call
    // shows the baked copy still matches the drawing in format, resolution and every pixel.
    const QImage shown = resources::picture(Holder::Logo, 0);
    const QImage drawn = resources::drawnPicture(Holder::Logo, 0);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(shown.format(), drawn.format());
    EXPECT_EQ(shown.dotsPerMeterX(), drawn.dotsPerMeterX());
    EXPECT_EQ(shown.dotsPerMeterY(), drawn.dotsPerMeterY());
    EXPECT_TRUE(shown == drawn);
}
