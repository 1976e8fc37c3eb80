#pragma once

// What the typeset explanations of the triangle lessons share.
namespace geo::triangles {

// The heading picture over the explanation, and the problem's figure copied,
// framed, beside the text (row 2, column 21.5).
void startFigureExplanation(int heading);

}  // namespace geo::triangles
