// The lesson procedures of this area, apart from their generators so that the
// sweep and the generator tests link without the dialogue.
#include "lessons/angles/MODGE09.h"
#include "lessons/angles/MODGE11.h"
#include "lessons/framework/LessonDialogue.h"

namespace geo {

void DoProblemGE09() {
    Ge09Lesson lesson;
    lessons::runLesson(lesson);
}

void DoProblemGE11() {
    Ge11Lesson lesson;
    lessons::runLesson(lesson);
}

}  // namespace geo
