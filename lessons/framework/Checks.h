#pragma once
#include "lessons/framework/Lesson.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Surface;
}

// What an independent check of a drawn problem concludes. Oracles are written
// from the mathematics of the problem type and read only what the student is
// shown: the printed question and boxes, the recorded figure and, for the
// explanation check, what the explanation printed. They never call the lesson's
// own generator or tables, so that a fault in one is not copied into the other.
namespace geo::lessons {

// The letter an oracle finds correct, or a fault (no answer decidable, two boxes
// equally right, two boxes of one value, unreadable text).
struct Verdict {
    char letter = '?';
    std::string fault;
};

// figure: the problem's figure as drawn into a recording surface of the box's
// size (its ops() in user units), or null for a lesson without a figure.
using Oracle = std::function<Verdict(const Problem& p, const platform::Surface* figure)>;

// What an explanation showed, read back from the explanation window's surfaces.
struct ExplanationRecord {
    std::vector<std::string> lines;  // text runs of the scrolling window, in order (cp1252)
    int page = 0;                    // the stored page shown (picExp index), 0 when none
    bool figureCopied = false;       // a copy of picGraph was put beside the text
};

// Reads the answer an explanation states and returns the letter of the box that
// shows it; letter 0 (and no fault) when the explanation states no answer.
using ExplanationOracle = std::function<Verdict(const Problem& p, const ExplanationRecord& shown)>;

}  // namespace geo::lessons
