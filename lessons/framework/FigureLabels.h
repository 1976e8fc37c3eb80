#pragma once
#include <span>
#include <string>

namespace platform {
class Surface;
}

// Figures whose labels and arcs are chosen by key keep a table from key to print
// position or radius; these look a key up in it. A key the table lacks is a slip
// in the lesson's own tables: the program ends naming the caller, rather than
// printing the label anywhere.
namespace geo::lessons {

// A print position in the figure's own scale.
struct LabelPlace {
    double x = 0, y = 0;
};

// A label key (row, column) and where the label prints.
struct LabelPosition {
    int row = 0, col = 0;
    double x = 0, y = 0;
};

// A radius key and its radius, in the figure's own scale.
struct ArcRadius {
    int key = 0;
    double radius = 0;
};

// Prints text at the place of label number (places[number]; entry 0 is unused).
void printNumberedLabel(platform::Surface& s, std::span<const LabelPlace> places, int number, const std::string& text,
                        const char* caller);

// Prints text at the position of key (row, col).
void printLabelAt(platform::Surface& s, std::span<const LabelPosition> table, int row, int col,
                  const std::string& text, const char* caller);

// The radius of key.
double radiusFor(std::span<const ArcRadius> table, int key, const char* caller);

}  // namespace geo::lessons
