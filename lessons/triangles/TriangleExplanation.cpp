#include "lessons/triangles/TriangleExplanation.h"

#include "lessons/framework/LessonDialogue.h"
#include "presentation/LessonInterface.h"

namespace geo::triangles {

void startFigureExplanation(int heading) {
    lessons::showHeadingPicture(heading);
    CopyFigureToExpWindow(1, 2, 21.5, 1);
}

}  // namespace geo::triangles
