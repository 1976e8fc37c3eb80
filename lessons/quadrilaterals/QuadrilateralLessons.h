#pragma once
#include <string>

// What the lessons of quadrilateral statements and angle comparisons share.
namespace geo::quadrilaterals {

// The angle sign.
std::string angleSign();

// Puts stored heading picture n into the explanation's heading strip.
void showHeadingPicture(int n);

}  // namespace geo::quadrilaterals
