#include "platform/Surface.h"

#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

using platform::Surface;

namespace {

// True when the pixel near (x, y) in user units is not the white background.
bool inked(const Surface& s, double x, double y) {
    int px = static_cast<int>(std::lround(s.toPixelX(x))), py = static_cast<int>(std::lround(s.toPixelY(y)));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (QColor(s.image().pixel(px + dx, py + dy)) != QColor(255, 255, 255)) return true;
    return false;
}

Surface scaled(int w, int h) {
    Surface s(w, h);
    s.setScale(-10, 10, 10, -10);
    s.setDrawWidth(2);
    return s;
}

TEST(Arcs, RunCounterClockwiseOnScreenWhateverTheScale) {
    auto s = scaled(200, 200);
    s.circle(0, 0, 5, std::nullopt, 0, std::numbers::pi / 2);
    const double r = 5 / std::sqrt(2.0);
    EXPECT_TRUE(inked(s, r, r));     // up and right: y grows upwards here
    EXPECT_FALSE(inked(s, r, -r));
    EXPECT_FALSE(inked(s, -r, r));
}

TEST(Arcs, AStartAboveTheEndRunsThroughZero) {
    auto s = scaled(200, 200);
    s.circle(0, 0, 5, std::nullopt, 1.875 * std::numbers::pi, 0.17 * std::numbers::pi);
    EXPECT_TRUE(inked(s, 5, 0));
    EXPECT_TRUE(inked(s, 5 * std::cos(-0.3), 5 * std::sin(-0.3)));
    EXPECT_FALSE(inked(s, -5, 0));
    EXPECT_FALSE(inked(s, 0, 5));
    EXPECT_FALSE(inked(s, 0, -5));
}

TEST(Arcs, CirclesAreRoundInPixelsWithTheRadiusInHorizontalUnits) {
    auto s = scaled(200, 100);  // 10 pixels a unit across, 5 down
    s.circle(0, 0, 4);
    EXPECT_TRUE(inked(s, 0, 8));  // 40 pixels above the centre, 8 vertical units
    EXPECT_TRUE(inked(s, 4, 0));
    EXPECT_FALSE(inked(s, 0, 4));
}

}  // namespace
