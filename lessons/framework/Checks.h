#pragma once
#include "lessons/framework/Lesson.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPointF;
class QRectF;

namespace platform {
class Surface;
struct DrawOp;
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

// Boxes 1 to 4 read as sizes of an angle of a figure: each strictly between 0
// and 180 degrees, no two within 0.01 of each other. The letter of the one box
// showing `expected` (within `tolerance`), "E" when none does; a fault otherwise.
Verdict angleBoxShowing(const Problem& p, double expected, double tolerance = 1e-6);

// What every figure must satisfy, whatever its lesson: every coordinate a number,
// every line, arc, point and label inside the box, no line without length, no
// two labels overlapping, every label kClearancePx clear of the lines and arcs
// (unless the type's clearance is waived), and every label the question names
// (p.figureLabels) printed. Empty when the figure is sound.
std::vector<std::string> figureFaults(const Problem& p, const platform::Surface& figure);

// The pixels a text run inks on its surface.
QRectF inkRect(const platform::DrawOp& text);

// The least blank, in pixels, between a label's ink and a line, arc or box
// outline that is not its own, and between explanation text and the window's
// edge or a figure placed in the window.
inline constexpr double kClearancePx = 3;

// The blank pixels between an ink rectangle and the nearest pixel a line, arc or
// box outline inks, counted across columns or rows, whichever are more (0 when
// they touch or cross); a very large value for any other call. Gaps of more
// than a few pixels are estimated from the stroke's path.
double inkGap(const QRectF& ink, const platform::DrawOp& stroke);

// The distance in pixels between the segment a-b and a rectangle (0 when they meet).
double segmentGap(QPointF a, QPointF b, const QRectF& r);

// Each label (text run) of the surface that comes closer than kClearancePx to a
// line, arc or box outline drawn on it, with the nearest; `where` begins each fault.
std::vector<std::string> labelClearanceFaults(const platform::Surface& figure, const std::string& where);

// What an explanation showed, read back from the explanation window's surfaces.
struct ExplanationRecord {
    std::vector<std::string> lines;    // text runs of the scrolling window, every page in order (cp1252)
    std::vector<std::string> heading;  // text runs of the heading strip
    int page = 0;                      // the stored page shown (picExp index), 0 when none
    bool figureCopied = false;         // a copy of picGraph was put beside the text
    int pages = 1;                     // windows shown (an explanation that waits shows more than one)
    // The figure the explanation drew of its own (picGraphExp) as last shown; null when it drew none.
    std::shared_ptr<const platform::Surface> figure;
    // The problem's figure (picGraph) as the student saw it with the question; null for a problem without one.
    std::shared_ptr<const platform::Surface> problemFigure;
    // The scrolling window as each window showed it: text runs at their places,
    // with the drawn symbols (angle, parallel, ...) as strokes between them.
    std::vector<std::shared_ptr<const platform::Surface>> windows;
    // The explanation as shown, one entry a printed line (printedRows): each
    // window's heading strip, when it has one, then the window.
    std::vector<std::string> rows;
};

// The lines of text a window of the explanation shows (cp1252), read off its
// 16 x 25 pixel character cells: the symbols drawn as strokes are put back as
// their codes, what is printed over a cell replaces it, blank lines between
// printed ones are kept and trailing blanks dropped.
std::vector<std::string> printedRows(const platform::Surface& window);

// Reads the answer an explanation states and returns the letter of the box that
// shows it; letter 0 (and no fault) when the explanation states no answer.
using ExplanationOracle = std::function<Verdict(const Problem& p, const ExplanationRecord& shown)>;

// For lessons whose explanation is a stored page: the page a problem must show,
// worked out from the problem as printed. States no answer.
ExplanationOracle showsPage(std::function<int(const Problem& p)> page);

}  // namespace geo::lessons
