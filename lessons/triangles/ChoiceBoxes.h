#pragma once
#include "lessons/framework/Lesson.h"

#include <optional>

// Answer boxes of the triangle lessons.
namespace geo::triangles {

inline constexpr const char* kNoneOfTheAbove = "None of the above";

// "None of the above" among boxes 1 to 4 prints in Times New Roman bold of the
// given size; the other texts in the boxes' own font.
std::optional<lessons::BoxFont> noneBoxFont(const lessons::Problem& p, int k, int size);

}  // namespace geo::triangles
