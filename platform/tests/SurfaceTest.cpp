/*
 * Each case builds a Surface (or a PictureBox holding one), sets its scale or font, draws, and
 * then checks both the pixels in image() and the recorded operations from ops() or textOps(). User
 * coordinates go through setScale or setPixelScale into pixels, and the record keeps both the user
 * and the pixel values. Fonts turn point sizes into whole pixel sizes before any text is measured
 * or printed. Later cases check cls, pictures, the print position and resizing.
 */
#include "platform/Colour.h"
#include "platform/Surface.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using platform::Surface;
using platform::DrawKind;
namespace colours = platform::colours;

namespace {

TEST(Fonts, CourierNewBold20KeepsTheSixteenPixelGrid) {
    Surface s(700, 50);
    s.setFont({"Courier New", 20, true});
    // Bold 20-point Courier New advances 16 pixels per character: 40 'M's measure 640, and a
    // narrow 'i' still measures 16.
    EXPECT_DOUBLE_EQ(s.textWidth(std::string(40, 'M')), 640.0);
    EXPECT_DOUBLE_EQ(s.textWidth("i"), 16.0);
}

TEST(Fonts, PointSizesBecomeWholePixelSizes) {
    // Pixel size is points times 4/3, rounded to the nearest whole pixel: 20 gives 26.67 and so
    // 27, 14 gives 18.67 and so 19, 9.75 gives exactly 13.
    const std::pair<double, int> cases[] = {{20, 27}, {9.75, 13}, {8.25, 11}, {12, 16}, {24, 32}, {14, 19}};
    for (auto [pt, px] : cases) EXPECT_EQ(platform::fontPixelSize(pt), px) << pt;
}

// Figure labels ask for 6-point MS Sans Serif; that face has no size below 8.
TEST(Fonts, MsSansSerifBelowEightPointsIsDrawnAtEight) {
    const struct {
        const char* face;
        double points;
        int pixels;
    } cases[] = {{"MS Sans Serif", 6, 11},  {"MS Sans Serif", 7, 11}, {"ms sans serif", 6, 11},
                 {"MS Sans Serif", 8, 11},  {"MS Sans Serif", 10, 13}, {"MS Sans Serif", 12, 16},
                 {"Arial", 6, 8},           {"Courier New", 7, 9},     {"Times New Roman", 6, 8}};
    // MS Sans Serif at 6 or 7 points gives 11 pixels, the same as 8 points (10.67 rounded), and
    // the face name matches in any letter case; other faces are not raised, so 6-point Arial stays
    // at 8 pixels.
    for (const auto& c : cases)
        EXPECT_EQ(platform::toQFont({c.face, c.points}).pixelSize(), c.pixels) << c.face << ' ' << c.points;
}

TEST(Scale, UserScaleWithYUpMapsCornersAndCentre) {
    Surface s(200, 100);
    // Twenty units across 200 pixels give 10 pixels a unit, and twenty units down 100 pixels give
    // 5, with y growing upwards: toUserY(25) is 10 - 25/5 = 5.
    s.setScale(-10, 10, 10, -10);
    EXPECT_DOUBLE_EQ(s.toPixelX(-10), 0);
    EXPECT_DOUBLE_EQ(s.toPixelX(10), 200);
    EXPECT_DOUBLE_EQ(s.toPixelY(10), 0);
    EXPECT_DOUBLE_EQ(s.toPixelY(-10), 100);
    EXPECT_DOUBLE_EQ(s.toPixelY(0), 50);
    EXPECT_DOUBLE_EQ(s.toUserY(25), 5);
}

// Half pixels go to the even neighbour: 8.5 -> 8, 9.5 -> 10, for filled boxes,
// single pixels and print positions alike.
TEST(Drawing, HalfPixelsRoundToEven) {
    struct Case {
        double at;
        int pixel;
    } cases[] = {{8.5, 8}, {9.5, 10}, {8.49, 8}, {8.51, 9}, {0.5, 0}};
    const QRgb red = platform::toQColor(colours::Red).rgb();
    for (const auto& c : cases) {
        Surface s(40, 40);
        s.pset(c.at, c.at, colours::Red);
        EXPECT_EQ(s.ops().back().x, c.pixel) << "pixel at " << c.at;
        s.currentX = c.at;
        s.currentY = c.at;
        s.print("x");
        EXPECT_EQ(s.ops().back().x, c.pixel) << "print at " << c.at;
        EXPECT_EQ(s.ops().back().y, c.pixel) << "print at " << c.at;
        Surface b(40, 40);
        b.box(c.at, c.at, c.at + 10, c.at + 10, colours::Red, true);
        EXPECT_EQ(b.image().pixel(c.pixel, c.pixel), red) << "box from " << c.at;
        // The pixel diagonally before the rounded start must stay unpainted, so the box begins
        // exactly at the rounded pixel; at pixel 0 there is no such neighbour to check.
        if (c.pixel > 0) { EXPECT_NE(b.image().pixel(c.pixel - 1, c.pixel - 1), red) << "box from " << c.at; }
    }
}

TEST(Drawing, LinesAreRecordedInBothScalesAndMoveThePrintPosition) {
    Surface s(200, 200);
    s.setScale(-10, 10, 10, -10);
    s.setForeColor(colours::Red);
    s.line(-10, 0, 10, 0);
    ASSERT_EQ(s.ops().size(), 1u);
    const auto& op = s.ops().back();
    EXPECT_EQ(op.kind, DrawKind::Line);
    // One op holds the user start (ux = -10) together with the pixel end (x2 = 200) and the pixel
    // row (y = 100, the middle of 200 for user y 0).
    EXPECT_DOUBLE_EQ(op.ux, -10);
    EXPECT_DOUBLE_EQ(op.x2, 200);
    EXPECT_DOUBLE_EQ(op.y, 100);
    EXPECT_EQ(op.colour, colours::Red);
    EXPECT_DOUBLE_EQ(s.currentX, 10);
    EXPECT_EQ(QColor(s.image().pixel(100, 100)), QColor(255, 0, 0));
}

TEST(Drawing, FillRectExcludesRightAndBottomEdges) {
    Surface s(20, 20, colours::White);
    // The corners are exclusive on the far side: columns 2 to 5 and rows 3 to 7 turn blue.
    s.fillRect(2, 3, 6, 8, colours::Blue);
    EXPECT_EQ(QColor(s.image().pixel(2, 3)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(s.image().pixel(5, 7)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(s.image().pixel(6, 7)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(s.image().pixel(5, 8)), QColor(255, 255, 255));
}

TEST(Drawing, CircleRadiusIsHorizontalAndRoundInPixels) {
    Surface s(200, 100);
    s.setScale(-10, 10, 10, -10);  // 10 px a unit across, 5 px a unit down
    s.circle(0, 0, 4);
    const auto& op = s.ops().back();
    // A radius of 4 horizontal units is 40 pixels, and y2 is also 40 rather than 20 vertical
    // pixels, so the circle is round in pixels.
    EXPECT_DOUBLE_EQ(op.x2, 40);
    EXPECT_DOUBLE_EQ(op.y2, 40);
    EXPECT_DOUBLE_EQ(op.radius, 4);
}

TEST(Drawing, ClsRestoresTheStoredPictureAndForgetsTheRecord) {
    Surface s(10, 10, colours::White);
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(QColor(1, 2, 3));
    s.setPicture(pic);
    s.fillRect(0, 0, 10, 10, colours::Red);
    // Clearing paints the 4x4 picture at the top left, fills the rest with the back colour, and
    // leaves a single Clear op in the record.
    s.cls();
    EXPECT_EQ(QColor(s.image().pixel(1, 1)), QColor(1, 2, 3));
    EXPECT_EQ(QColor(s.image().pixel(8, 8)), QColor(255, 255, 255));
    ASSERT_EQ(s.ops().size(), 1u);
    EXPECT_EQ(s.ops().front().kind, DrawKind::Clear);
}

TEST(Drawing, ANewPictureReplacesALargerOne) {
    Surface s(10, 10, colours::White);
    QImage large(10, 10, QImage::Format_RGB32), small(4, 4, QImage::Format_RGB32);
    large.fill(QColor(1, 2, 3));
    small.fill(QColor(4, 5, 6));
    s.setPicture(large);
    // The smaller picture replaces the larger one completely, so pixel (8, 8) is back colour and
    // nothing of the first picture shows.
    s.setPicture(small);
    EXPECT_EQ(QColor(s.image().pixel(1, 1)), QColor(4, 5, 6));
    EXPECT_EQ(QColor(s.image().pixel(8, 8)), QColor(255, 255, 255));
}

TEST(Drawing, PrintAdvancesOrEndsTheLine) {
    Surface s(300, 100);
    s.setFont({"Courier New", 20, true});
    s.currentX = 10;
    s.currentY = 5;
    // Two 16-pixel characters from x 10 end at 42; passing false keeps the line open, so the next
    // run "C" starts at 42 before ending the line.
    s.print("AB", false);
    EXPECT_DOUBLE_EQ(s.currentX, 42);
    EXPECT_DOUBLE_EQ(s.currentY, 5);
    s.print("C");
    EXPECT_DOUBLE_EQ(s.currentX, 0);
    EXPECT_GT(s.currentY, 5);
    auto runs = s.textOps();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].text, "C");
    EXPECT_DOUBLE_EQ(runs[1].x, 42);
}

}  // namespace

#include "platform/PictureBox.h"

namespace {

TEST(PictureBoxes, AHiddenBoxDrawsAtTheSizeItWasGiven) {
    platform::PictureBox box;
    box.hide();
    // With the default border the surface is 4 pixels narrower and lower than the widget; border
    // style 0 gives it the full 204 pixels.
    box.setGeometry(0, 0, 204, 104);  // a hidden widget gets no resize event until shown
    EXPECT_EQ(box.surface().width(), 200);
    EXPECT_EQ(box.surface().height(), 100);
    box.setBorderStyle(0);
    EXPECT_EQ(box.surface().width(), 204);
}

}  // namespace

namespace {

// A resized surface keeps what is drawn on it at its place and shows blank
// back colour elsewhere, whether it was drawn on, cleared or never touched,
// and when it goes back to a size it had before.
TEST(SurfaceSize, ResizingKeepsTheDrawingAndBlanksTheRest) {
    const QRgb back = platform::toQColor(colours::Blue).rgb(), ink = platform::toQColor(colours::Red).rgb();
    for (const char* history : {"untouched", "drawn", "drawn then cleared"}) {
        Surface s(40, 30, colours::Blue);
        // In pixel scale, box(2, 2, 8, 8) covers pixel (4, 4), and that pixel stays inside even at
        // the smallest size, 20x10.
        s.setPixelScale();
        const bool drawn = std::string(history) == "drawn";
        if (std::string(history) != "untouched") s.box(2, 2, 8, 8, colours::Red, true);
        if (std::string(history) == "drawn then cleared") s.cls();
        for (auto [w, h] : {std::pair{60, 50}, std::pair{40, 30}, std::pair{20, 10}, std::pair{60, 50}, std::pair{40, 30}}) {
            s.resize(w, h);
            ASSERT_EQ(s.image().size(), QSize(w, h)) << history;
            EXPECT_EQ(s.image().pixel(4, 4), drawn ? ink : back) << history << " at " << w << "x" << h;
            EXPECT_EQ(s.image().pixel(w - 1, h - 1), back) << history << " at " << w << "x" << h;
        }
    }
    // Cleared between two sizes: nothing of the old drawing comes back with the
    // size it was drawn at.
    Surface s(40, 30, colours::Blue);
    s.setPixelScale();
    s.box(2, 2, 8, 8, colours::Red, true);
    s.resize(60, 50);
    s.cls();
    // Coming back to 40x30 after clearing at 60x50 must not bring back the drawing made at 40x30.
    s.resize(40, 30);
    EXPECT_EQ(s.image().pixel(4, 4), back);
}

}  // namespace
