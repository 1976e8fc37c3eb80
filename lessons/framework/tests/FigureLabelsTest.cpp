/*
 * Checks the figure-label lookups against small constant tables. A key found in a table prints its
 * text at that entry's coordinates, which the tests read back from the surface's textOps, and
 * radiusFor returns the matching radius. A missing key throws platform::ProgramEnded naming the
 * caller, and nothing is printed.
 */
#include "lessons/framework/FigureLabels.h"
#include "platform/EndProgram.h"
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <functional>

using namespace geo::lessons;

namespace {

// Entry 0 is left empty and number 0 is treated as unused, so 1 and 2 are the only valid numbers
// and 3 is already past the table.
constexpr LabelPlace kPlaces[] = {{}, {7, 9.2}, {-6, 1.5}};
// The first two fields form the key and both must match, so 14/47 and 13/52 are absent. The last
// two fields are where the label prints.
constexpr LabelPosition kPositions[] = {{13, 47, 0.15, -0.3}, {12, 52, 1.7, -0.1}};
constexpr ArcRadius kRadii[] = {{7, 2.4}, {9, 2.9}};

// A fresh 100 by 100 surface running from -10 to 10 in both directions, cleared so it starts with
// no text operations.
platform::Surface figure() {
    platform::Surface s(100, 100);
    s.setScale(-10, 10, 10, -10);
    s.cls();
    return s;
}

TEST(FigureLabels, AKeyPrintsAtItsPositionAndGivesItsRadius) {
    auto s = figure();
    printLabelAt(s, kPositions, 12, 52, "2", "test");
    printNumberedLabel(s, kPlaces, 2, "1", "test");
    const auto texts = s.textOps();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "2");
    EXPECT_DOUBLE_EQ(texts[0].ux, 1.7);
    EXPECT_DOUBLE_EQ(texts[0].uy, -0.1);
    EXPECT_EQ(texts[1].text, "1");
    EXPECT_DOUBLE_EQ(texts[1].ux, -6);
    EXPECT_DOUBLE_EQ(texts[1].uy, 1.5);
    // Radii are keyed by their first field: key 9 gives 2.9, and key 8 is missing.
    EXPECT_DOUBLE_EQ(radiusFor(kRadii, 9, "test"), 2.9);
}

// The program ends with the caller's name instead of printing the label anywhere.
TEST(FigureLabels, AMissingKeyEndsTheProgramNamingTheCaller) {
    auto s = figure();
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"label row", [&] { printLabelAt(s, kPositions, 14, 47, "1", "DrawSample"); }},
        {"label column", [&] { printLabelAt(s, kPositions, 13, 52, "1", "DrawSample"); }},
        {"radius", [&] { radiusFor(kRadii, 8, "DrawSample"); }},
        {"number 0, the unused entry", [&] { printNumberedLabel(s, kPlaces, 0, "1", "DrawSample"); }},
        {"number past the table", [&] { printNumberedLabel(s, kPlaces, 3, "1", "DrawSample"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only if the call returned normally instead of throwing.
            ADD_FAILURE() << "no end of program";
        } catch (const platform::ProgramEnded& e) {
            EXPECT_NE(std::string(e.what()).find("DrawSample"), std::string::npos) << e.what();
        }
    }
    // Each failing lookup ended before printing, so the surface still holds no text.
    EXPECT_TRUE(s.textOps().empty());
}

}  // namespace
