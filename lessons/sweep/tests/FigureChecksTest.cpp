/*
 * Tests figureFaults, which judges what was drawn on a figure surface. It looks at coordinates
 * that leave the box or are not numbers, at lines without length and circles without radius, at
 * labels that are cut, that overlap or that sit too close to ink, and at named labels the figure
 * lacks. Each case draws on a fresh 200 by 200 pixel surface and expects no fault or exactly one
 * fault with a given phrase. A second test pins the clearance rule to rendered pixels.
 */
#include "lessons/framework/Checks.h"
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <QRectF>

#include <cmath>
#include <functional>
#include <limits>

using geo::lessons::Problem;
using geo::lessons::figureFaults;

namespace {

// A 200 x 200 pixel box in a scale of 10 units each way, y growing upwards.
platform::Surface figureBox() {
    platform::Surface s(200, 200);
    s.setFont({"MS Sans Serif", 9.75, true});
    // Maps x from 0 to 10 left to right and y from 10 at the top to 0 at the bottom, so one unit
    // is 20 pixels.
    s.setScale(0, 10, 10, 0);
    s.cls();
    return s;
}

void label(platform::Surface& s, double x, double y, const char* text) {
    s.currentX = x;
    s.currentY = y;
    s.print(text);
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

TEST(FigureChecks, FindWhatNoFigureMayShow) {
    struct Case {
        const char* name;
        std::function<void(platform::Surface&)> draw;
        std::vector<std::string> named;  // p.figureLabels
        const char* fault;               // a part of the one fault expected, "" for none
    } cases[] = {
        {"a sound figure",
         [](auto& s) {
             s.line(1, 1, 9, 1);
             s.line(1, 1, 6, 8);
             // A full circle of radius 2 around (1, 1) would leave the box; the check judges only
             // the arc from 0 to 0.9.
             s.circle(1, 1, 2, std::nullopt, 0, 0.9);
             label(s, 3, 2.5, "1");
             label(s, 5, 0.8, "A");
         },
         {"1", "A"},
         ""},
        {"a line past the right edge", [](auto& s) { s.line(1, 1, 10.5, 1); }, {}, "leaves the box"},
        {"a line below the bottom", [](auto& s) { s.line(1, 1, 5, -0.2); }, {}, "leaves the box"},
        {"a coordinate that is no number",
         [](auto& s) { s.line(1, 1, std::numeric_limits<double>::quiet_NaN(), 2); },
         {},
         "not a number"},
        {"a line of no length", [](auto& s) { s.line(3, 3, 3, 3); }, {}, "has no length"},
        {"an arc that bulges out of the box", [](auto& s) { s.circle(5, 5, 5.5, std::nullopt, 0, 1); }, {}, "leaves the box"},
        {"an arc inside while its full circle would not be",
         [](auto& s) { s.circle(5, 1, 3, std::nullopt, 0.2, 2.9); },
         {},
         ""},
        {"a circle without radius", [](auto& s) { s.circle(5, 5, 0); }, {}, "has no radius"},
        {"a label cut by the right edge", [](auto& s) { label(s, 9.8, 5, "B"); }, {}, "cut by the box's edge"},
        {"a label cut by the bottom", [](auto& s) { label(s, 5, 0.2, "B"); }, {}, "cut by the box's edge"},
        {"two labels on each other",
         [](auto& s) {
             label(s, 5, 5, "2");
             // 0.1 unit is 2 pixels, so the ink of the two labels overlaps.
             label(s, 5.1, 5, "3");
         },
         {},
         "overlap"},
        {"labels side by side", [](auto& s) {
             label(s, 5, 5, "2");
             label(s, 6, 5, "3");
         },
         {},
         ""},
        {"one label printed twice in its place",
         [](auto& s) {
             label(s, 5, 5, "2");
             label(s, 5, 5, "2");
         },
         {},
         ""},
        {"a label across a line",
         [](auto& s) {
             s.line(1, 5, 9, 5);
             // 0.3 unit is only 6 pixels, which leaves too little clearance between the label and
             // the line.
             label(s, 5, 5.3, "B");
         },
         {},
         "px from line"},
        {"a label clear of a line",
         [](auto& s) {
             s.line(1, 5, 9, 5);
             label(s, 5, 6, "B");
         },
         {},
         ""},
        {"a label on a slanted line's pixels",
         [](auto& s) {
             s.line(1, 1, 9, 9);
             // The point lies off the diagonal y = x, but the label's ink comes within the
             // clearance of the pixels the slanted line inks.
             label(s, 4.6, 5.4, "2");
         },
         {},
         "px from line"},
        {"a label touching an arc",
         [](auto& s) {
             s.circle(5, 5, 3, std::nullopt, 0, 3);
             // The arc from 0 to 3 passes near (7.1, 7.1), just under this label.
             label(s, 7, 7.5, "C");
         },
         {},
         "px from arc"},
        {"a label inside a circle, clear of it",
         [](auto& s) {
             s.circle(5, 5, 3);
             // Near the centre the label is more than 2 units from the ring; lying inside a circle
             // is no fault.
             label(s, 4.7, 5.4, "O");
         },
         {},
         ""},
        {"a label touching a box's corner",
         [](auto& s) {
             s.box(2, 8, 8, 2);
             // The label sits 0.4 unit left of and 0.5 unit above the box's corner at (2, 8).
             label(s, 1.6, 8.5, "A");
         },
         {},
         "px from box"},
        {"a named label the figure lacks", [](auto& s) { label(s, 5, 5, "C"); }, {"C", "D"}, "\"D\" but the figure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = figureBox();
        c.draw(s);
        Problem p;
        p.figureLabels = c.named;
        const auto faults = figureFaults(p, s);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

// The clearance is counted in pixels as the image shows them: a line two blank
// pixels from a label's ink is faulty, three are enough, below it or beside it.
TEST(FigureChecks, LabelsKeepThreeBlankPixelsFromLines) {
    for (const bool below : {true, false})
        for (const int blank : {2, 3}) {
            SCOPED_TRACE(std::string(below ? "below" : "beside") + ", blank pixels " + std::to_string(blank));
            platform::Surface s(200, 200);
            s.setFont({"MS Sans Serif", 9.75, true});
            // Coordinates are plain pixels here, so the line can be placed to the exact pixel.
            s.setPixelScale();
            s.cls();
            label(s, 100, 100, "7");
            // The last operation is the label just printed; its ink rectangle bounds the pixels
            // the label darkens.
            const QRectF ink = geo::lessons::inkRect(s.ops().back());
            // For an ink bottom of 113.0, ceil gives 113 and the last inked row is 112; a
            // fractional edge such as 112.4 also gives 112.
            const int last = int(std::ceil(below ? ink.bottom() : ink.right())) - 1;  // the ink's last row or column
            // With last at 112 and blank at 2, the line lies on row 115, which leaves rows 113 and
            // 114 empty.
            if (below) s.line(20, last + 1 + blank, 180, last + 1 + blank);
            else s.line(last + 1 + blank, 20, last + 1 + blank, 180);
            // Scans all 200 pixels of row or column k and reports any pixel whose RGB part is not
            // white, ignoring alpha.
            auto inked = [&](int k) {  // row k below the label, column k beside it
                for (int i = 0; i < 200; ++i)
                    if ((s.image().pixel(below ? i : k, below ? k : i) & 0xFFFFFF) != 0xFFFFFF) return true;
                return false;
            };
            // As drawn: the label inks its last row (column), then `blank` empty ones, then the line.
            EXPECT_TRUE(inked(last));
            for (int k = 1; k <= blank; ++k) EXPECT_FALSE(inked(last + k)) << k;
            EXPECT_TRUE(inked(last + blank + 1));
            const auto faults = figureFaults(Problem{}, s);
            // Two blank pixels must give one fault that quotes the count; three give none.
            if (blank < 3) {
                ASSERT_EQ(faults.size(), 1u) << joined(faults);
                EXPECT_NE(faults[0].find("is " + std::to_string(blank) + " px from line"), std::string::npos) << faults[0];
            } else {
                EXPECT_TRUE(faults.empty()) << joined(faults);
            }
        }
}

}  // namespace
