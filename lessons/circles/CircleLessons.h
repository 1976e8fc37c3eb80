#pragma once
#include "lessons/framework/Lesson.h"

// What the lessons of circles, polygons, proportion and history share.
namespace geo::circles {

// All of them draw from a pool and hand the seed over by the sine (the Ge template).
class CircleLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Ge; }
};

}  // namespace geo::circles
