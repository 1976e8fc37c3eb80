/*
 * Chooses a box's font by exact comparison of its text with kNoneOfTheAbove.
 */
#include "lessons/triangles/ChoiceBoxes.h"

namespace geo::triangles {

std::optional<lessons::BoxFont> noneBoxFont(const lessons::Problem& p, int k, int size) {
    if (p.box[k] != kNoneOfTheAbove) return std::nullopt;
    return lessons::BoxFont{.name = "Times New Roman", .bold = true, .size = size};
}

}  // namespace geo::triangles
