/*
 * Supplies two helpers shared by the quadrilateral lessons: the angle sign as a one-character
 * string, and placing a stored heading picture into the explanation window's heading strip.
 */
#include "lessons/quadrilaterals/QuadrilateralLessons.h"

#include "platform/Cp1252.h"
#include "presentation/LessonInterface.h"

namespace geo::quadrilaterals {

std::string angleSign() { return platform::chr(217); }

void showHeadingPicture(int n) {
    auto* heading = frmKW().picExpWindowHeading;
    heading->setPicture(resources::picture(resources::Holder::ExpHeading, n), "picHdg(" + std::to_string(n) + ")");
    heading->refresh();
}

}  // namespace geo::quadrilaterals
