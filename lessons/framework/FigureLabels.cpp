/*
 * Prints labels at places looked up from a lesson's key tables and looks up arc radii the same
 * way; each helper takes the caller's name so a missing key ends the program with a message naming
 * it.
 */
#include "lessons/framework/FigureLabels.h"

#include "platform/EndProgram.h"
#include "platform/Surface.h"

namespace geo::lessons {

namespace {
void printAt(platform::Surface& s, double x, double y, const std::string& text) {
    // Printing starts from the surface's current position, so it is set first.
    s.currentX = x;
    s.currentY = y;
    s.print(text);
}
}  // namespace

void printNumberedLabel(platform::Surface& s, std::span<const LabelPlace> places, int number, const std::string& text,
                        const char* caller) {
    // Valid numbers run from 1 to size minus 1; a table of one entry or none leaves none valid.
    platform::requireIndex(caller, "label", number, 1, static_cast<long long>(places.size()) - 1);
    printAt(s, places[number].x, places[number].y, text);
}

void printLabelAt(platform::Surface& s, std::span<const LabelPosition> table, int row, int col,
                  const std::string& text, const char* caller) {
    // The first matching entry wins, so later duplicates of a key are never used.
    for (const auto& k : table)
        if (k.row == row && k.col == col) return printAt(s, k.x, k.y, text);
    platform::endProgram(std::string(caller) + ": no position for label key " + std::to_string(row) + ", " +
                         std::to_string(col));
}

double radiusFor(std::span<const ArcRadius> table, int key, const char* caller) {
    for (const auto& r : table)
        if (r.key == key) return r.radius;
    platform::endProgram(std::string(caller) + ": no radius for key " + std::to_string(key));
}

}  // namespace geo::lessons
