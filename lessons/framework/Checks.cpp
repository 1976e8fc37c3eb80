/*
 * Checks a drawn problem against what the student sees: the recorded drawing calls of a figure,
 * the four answer boxes, and the text an explanation window printed. figureFaults walks a
 * surface's ops once for bounds, lengths and radii, then compares labels pairwise for overlap,
 * then asks labelClearanceFaults for labels too near a stroke. Clearance comes from inkGap, which
 * first estimates the gap from the stroke's geometric path and redraws the stroke on a shared
 * scratch surface to count blank pixels only when that estimate is near the limit. printedRows
 * snaps text and symbol ops onto a character grid, and showsPage wraps a page rule into an
 * explanation oracle.
 */
#include "lessons/framework/Checks.h"

#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <sstream>

namespace geo::lessons {

namespace {

using platform::DrawKind;
using platform::DrawOp;

// Half a pixel: a coordinate this far outside still lands on the edge pixel.
constexpr double kSlack = 0.5;

// Strips only space characters, not tabs; a string of nothing but spaces becomes empty, which
// callers treat as a blank label.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Callers pass user units (ux, uy) here, so fault messages quote the lesson's own coordinates
// rather than pixels.
std::string at(double x, double y) {
    std::ostringstream out;
    out << '(' << x << ", " << y << ')';
    return out.str();
}

// One NaN or infinity in any numeric field or set angle rejects the whole op, so the bounds and
// distance checks never see one.
bool finite(const DrawOp& op) {
    for (double v : {op.x, op.y, op.x2, op.y2, op.ux, op.uy, op.ux2, op.uy2, op.radius, op.aspect})
        if (!std::isfinite(v)) return false;
    return (!op.start || std::isfinite(*op.start)) && (!op.end || std::isfinite(*op.end));
}

// The pixels a circle or arc passes through, sampled every degree and at its ends.
std::vector<std::pair<double, double>> arcPoints(const DrawOp& op) {
    // Angles are taken by absolute value because a negative one only asks for a spoke; a missing
    // end means a full turn, and an end below the start wraps, e.g. start 3π/2, end π/2 gives a
    // span of π.
    constexpr double twoPi = 2 * std::numbers::pi;
    const double a0 = std::abs(op.start.value_or(0.0));
    double span = std::abs(op.end.value_or(twoPi)) - a0;
    if (!op.start && !op.end) span = twoPi;
    if (span < 0) span += twoPi;
    std::vector<std::pair<double, double>> points;
    // About one step per degree of span, never fewer than three points, both ends included.
    const int steps = std::max(2, int(span / (std::numbers::pi / 180)) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + span * i / steps;
        // Screen y grows downward, so the sine is subtracted; x2 and y2 act as the horizontal and
        // vertical radii.
        points.emplace_back(op.x + op.x2 * std::cos(a), op.y - op.y2 * std::sin(a));
    }
    return points;
}

// At most one term of each pair is positive, so this is 0 inside or on r and otherwise the
// distance to the nearest edge or corner.
double pointGap(QPointF p, const QRectF& r) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::sqrt(dx * dx + dy * dy);  // hypot costs several times more, and the layouts call this often
}

double pointToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    // t is where p projects onto a-b, clamped to the segment's ends; a zero-length segment
    // measures to a.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * d;
    return std::sqrt((p.x() - q.x()) * (p.x() - q.x()) + (p.y() - q.y()) * (p.y() - q.y()));
}

// Whether segment a-b meets the rectangle (clipped against its four sides).
bool segmentMeets(QPointF a, QPointF b, const QRectF& r) {
    // Liang–Barsky clipping: t0 and t1 bound the part of a-b still inside after each side; a side
    // the segment runs parallel to rejects it at once when it starts outside that side.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    for (auto [p, q] : {std::pair{-dx, a.x() - r.left()}, std::pair{dx, r.right() - a.x()},
                        std::pair{-dy, a.y() - r.top()}, std::pair{dy, r.bottom() - a.y()}}) {
        if (p == 0) {
            if (q < 0) return false;
        } else if (p < 0) {
            t0 = std::max(t0, q / p);
        } else {
            t1 = std::min(t1, q / p);
        }
    }
    // An empty interval means a miss; touching an edge still counts as meeting.
    return t0 <= t1;
}

// A pen inks the pixels to the right of and below its path: a thin one those
// whose top left corners its rounded path runs through, a wider one about half
// its width each side of its path moved half a pixel right and down.
QPointF inkPath(QPointF p, int penWidth) {
    // Example: a thin pen at (3.4, 7.6) inks pixel (3, 8) and is measured from that pixel's centre
    // (3.5, 8.5).
    return penWidth > 1 ? p + QPointF(0.5, 0.5) : QPointF(std::round(p.x()) + 0.5, std::round(p.y()) + 0.5);
}

// The gap between ink and stroke worked out from the stroke's path: within a
// pixel of what the stroke inks.
double pathGap(const QRectF& ink, const DrawOp& stroke) {
    // Each path distance loses half the pen's width and is floored at zero; a width of 0 or 1
    // counts as 1.
    const double half = std::max(1, stroke.penWidth) / 2.0;
    auto lineGap = [&](QPointF a, QPointF b) {
        return std::max(0.0, segmentGap(inkPath(a, stroke.penWidth), inkPath(b, stroke.penWidth), ink) - half);
    };
    switch (stroke.kind) {
    case DrawKind::Line: return lineGap({stroke.x, stroke.y}, {stroke.x2, stroke.y2});
    case DrawKind::Box: {
        const QPointF a(stroke.x, stroke.y), b(stroke.x2, stroke.y), c(stroke.x2, stroke.y2), d(stroke.x, stroke.y2);
        return std::min({lineGap(a, b), lineGap(b, c), lineGap(c, d), lineGap(d, a)});
    }
    case DrawKind::Circle: {
        // The centre is shifted half a pixel like a wide pen's path; the spokes start from the
        // unshifted centre because lineGap shifts them itself.
        const QPointF centre(stroke.x + 0.5, stroke.y + 0.5);
        const double rx = stroke.x2, ry = stroke.y2;
        // The spokes a negative angle draws from the centre.
        double spokes = std::numeric_limits<double>::infinity();
        for (const auto& end : {stroke.start, stroke.end})
            if (end && *end < 0) {
                const QPointF tip(stroke.x + rx * std::cos(-*end), stroke.y - ry * std::sin(-*end));
                spokes = std::min(spokes, lineGap({stroke.x, stroke.y}, tip));
            }
        double far = 0;
        for (QPointF corner : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()})
            far = std::max(far, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
        // A cheap lower bound: ink wholly outside the ellipse lies at least the centre distance
        // less the larger radius away, ink wholly inside at least the smaller radius less its
        // farthest corner. Example: centre 100 px from the ink, radius 40, pen 1 gives 59.5, and
        // no sampling.
        const double bound = std::max({pointGap(centre, ink) - std::max(rx, ry), std::min(rx, ry) - far, 0.0}) - half;
        if (bound > kClearancePx + 2) return std::min(spokes, bound);  // the whole circle lies far off
        // Points of the curve a pixel apart.
        constexpr double twoPi = 2 * std::numbers::pi;
        const double a0 = std::abs(stroke.start.value_or(0.0));
        double span = std::abs(stroke.end.value_or(twoPi)) - a0;
        if (!stroke.start && !stroke.end) span = twoPi;
        if (span < 0) span += twoPi;
        // Steps follow arc length, about one per pixel of the larger radius: a full circle of
        // radius 40 takes 252 steps.
        const int steps = std::max(2, int(span * std::max(rx, ry)) + 1);
        double nearest = std::numeric_limits<double>::infinity();
        for (int i = 0; i <= steps; ++i) {
            const double a = a0 + span * i / steps;
            nearest = std::min(nearest, pointGap({centre.x() + rx * std::cos(a), centre.y() - ry * std::sin(a)}, ink));
        }
        // The extra half pixel covers the curve between samples a pixel apart.
        return std::min(spokes, std::max(0.0, nearest - half - 0.5));
    }
    // Other kinds are not strokes, so they never come near a label.
    default: return std::numeric_limits<double>::infinity();
    }
}

// The stroke drawn again alone on a patch round the ink, and the blank pixels
// counted from the ink's rectangle to the nearest pixel it inked.
double pixelGap(const QRectF& ink, const DrawOp& stroke) {
    // The patch reaches five pixels past the ink on every side, enough for any gap up to the
    // clearance plus two, the range in which inkGap calls this.
    const int reach = int(kClearancePx) + 2;
    const int left = int(std::floor(ink.left())) - reach, top = int(std::floor(ink.top())) - reach;
    const int right = int(std::ceil(ink.right())) + reach, bottom = int(std::ceil(ink.bottom())) + reach;
    // One static surface is resized and cleared on each call, so it is reused rather than built
    // anew.
    static platform::Surface patch;
    patch.resize(right - left, bottom - top);
    patch.setPixelScale();
    patch.cls();
    patch.setDrawWidth(stroke.penWidth);
    const auto colour = platform::colours::Black;
    switch (stroke.kind) {
    case DrawKind::Line: patch.line(stroke.x - left, stroke.y - top, stroke.x2 - left, stroke.y2 - top, colour); break;
    case DrawKind::Box: patch.box(stroke.x - left, stroke.y - top, stroke.x2 - left, stroke.y2 - top, colour); break;
    case DrawKind::Circle:
        patch.circle(stroke.x - left, stroke.y - top, std::max(stroke.x2, stroke.y2), colour, stroke.start, stroke.end,
                     stroke.aspect);
        break;
    default: return std::numeric_limits<double>::infinity();
    }
    // The ink's pixels, as columns and rows counted on the patch.
    const int inkLeft = int(std::floor(ink.left())) - left, inkRight = int(std::ceil(ink.right())) - 1 - left;
    const int inkTop = int(std::floor(ink.top())) - top, inkBottom = int(std::ceil(ink.bottom())) - 1 - top;
    const QImage& image = patch.image();
    // Starting one past the reach means a stroke that inks nothing on the patch yields 5 blank
    // pixels.
    int nearest = reach + 1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const int dy = std::max({inkTop - y, y - inkBottom, 0});
        // Any pixel not pure white counts as inked; its distance is the larger of its column and
        // row offsets from the ink's pixels, 0 inside them.
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF)
                nearest = std::min(nearest, std::max({inkLeft - x, x - inkRight, dy, 0}));
    }
    // A pixel right beside the ink is at distance 1 and leaves 0 blank pixels; ink ending at
    // column 10 and stroke ink at column 14 gives 3.
    return std::max(0, nearest - 1);
}

// Declared here so labelClearanceFaults can name a stroke; its body follows in a second anonymous
// namespace.
std::string strokeName(const DrawOp& op);

}  // namespace

// When they don't meet, the nearest pair is a segment end against the rectangle or a rectangle
// corner against the segment, so these six distances suffice.
double segmentGap(QPointF a, QPointF b, const QRectF& r) {
    if (segmentMeets(a, b, r)) return 0;
    double gap = std::min(pointGap(a, r), pointGap(b, r));
    for (QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        gap = std::min(gap, pointToSegment(corner, a, b));
    return gap;
}

double inkGap(const QRectF& ink, const DrawOp& stroke) {
    const double estimate = pathGap(ink, stroke);
    // A path estimate is within about a pixel, so above the clearance plus two it cannot decide a
    // fault; only nearer strokes pay for a pixel redraw.
    return estimate > kClearancePx + 2 ? estimate : pixelGap(ink, stroke);
}

std::vector<std::string> labelClearanceFaults(const platform::Surface& figure, const std::string& where) {
    std::vector<std::string> faults;
    std::vector<const DrawOp*> strokes;
    // Filled boxes, pictures and points never count against a label's clearance.
    for (const DrawOp& op : figure.ops())
        if ((op.kind == DrawKind::Line || op.kind == DrawKind::Box || op.kind == DrawKind::Circle) && finite(op))
            strokes.push_back(&op);
    for (const DrawOp& label : figure.ops()) {
        if (label.kind != DrawKind::Text || trimmed(label.text).empty()) continue;
        const QRectF ink = inkRect(label);
        const DrawOp* nearest = nullptr;
        // Starting at kClearancePx keeps only strokes strictly closer than the clearance; when
        // none is, nearest stays null and no fault is raised. Only the nearest stroke is reported,
        // the earlier one on a tie.
        double gap = kClearancePx;
        for (const DrawOp* stroke : strokes)
            if (const double g = inkGap(ink, *stroke); g < gap) {
                gap = g;
                nearest = stroke;
            }
        if (!nearest) continue;
        std::ostringstream out;
        out << where << ": label \"" << trimmed(label.text) << "\" at " << at(label.ux, label.uy) << " is "
            << std::floor(gap * 10) / 10 << " px from " << strokeName(*nearest);
        faults.push_back(out.str());
    }
    return faults;
}

namespace {
// Every kind but Line and Box is named as an arc with its radius.
std::string strokeName(const DrawOp& op) {
    switch (op.kind) {
    case DrawKind::Line: return "line " + at(op.ux, op.uy) + "-" + at(op.ux2, op.uy2);
    case DrawKind::Box: return "box " + at(op.ux, op.uy) + "-" + at(op.ux2, op.uy2);
    default: {
        std::ostringstream out;
        out << "arc at " << at(op.ux, op.uy) << " radius " << op.radius;
        return out.str();
    }
    }
}
}  // namespace

QRectF inkRect(const DrawOp& text) {
    const QFontMetricsF fm(platform::toQFont(text.font));
    // tightBoundingRect is measured from the baseline, so the text's top y is moved down by the
    // ascent; the stored cp1252 text is converted before measuring.
    return fm.tightBoundingRect(platform::fromCp1252(text.text)).translated(text.x, text.y + fm.ascent());
}

Verdict angleBoxShowing(const Problem& p, double expected, double tolerance) {
    auto fault = [](std::string why) { return Verdict{'?', std::move(why)}; };
    Verdict v{'E', {}};
    // Index 0 stays unused so box numbers index directly.
    std::array<double, 5> shown{};
    for (int b = 1; b <= 4; ++b) {
        shown[b] = vb::Val(p.box[b]);
        // Written as a negation so a NaN value fails it too.
        if (!(shown[b] > 0 && shown[b] < 180))
            return fault("box " + std::to_string(b) + " shows " + p.box[b] + ", which no angle of the figure can be");
        // Comparing only with earlier boxes checks each pair once, naming the lower number first.
        for (int a = 1; a < b; ++a)
            if (std::fabs(shown[a] - shown[b]) <= 0.01)
                return fault("boxes " + std::to_string(a) + " and " + std::to_string(b) + " agree");
        // Faults come in box order, even after a match. Example: expected 50, boxes 30, 50, 70,
        // 100 give boxLetter(2); boxes 30, 50, 50.005, 100 give the fault that boxes 2 and 3
        // agree.
        if (std::fabs(shown[b] - expected) < tolerance) {
            // A second match is a fault, not a tie won by the first box.
            if (v.letter != 'E') return fault("two boxes hold the answer");
            v.letter = boxLetter(b);
        }
    }
    return v;
}

std::vector<std::string> figureFaults(const Problem& p, const platform::Surface& figure) {
    std::vector<std::string> faults;
    const double w = figure.width(), h = figure.height();
    auto inside = [&](double x, double y) {
        return x >= -kSlack && x <= w + kSlack && y >= -kSlack && y <= h + kSlack;
    };
    std::vector<const DrawOp*> labels;
    for (const DrawOp& op : figure.ops()) {
        // A non-finite op gets this one fault and no further checks.
        if (!finite(op)) {
            faults.push_back("figure: a drawing call with a coordinate that is not a number");
            continue;
        }
        switch (op.kind) {
        case DrawKind::Line:
            if (!inside(op.x, op.y) || !inside(op.x2, op.y2))
                faults.push_back("figure: line " + at(op.ux, op.uy) + "-" + at(op.ux2, op.uy2) + " leaves the box");
            // Measured in pixels: a line under half a pixel long has no length.
            if (std::hypot(op.x2 - op.x, op.y2 - op.y) < kSlack)
                faults.push_back("figure: line " + at(op.ux, op.uy) + "-" + at(op.ux2, op.uy2) + " has no length");
            break;
        case DrawKind::Box:
        case DrawKind::FilledBox:
        case DrawKind::Blit:
            if (!inside(op.x, op.y) || !inside(op.x2, op.y2))
                faults.push_back("figure: box " + at(op.ux, op.uy) + "-" + at(op.ux2, op.uy2) + " leaves the box");
            break;
        case DrawKind::Circle: {
            // x2 and y2 are the pixel radii; either under half a pixel gives this fault and skips
            // the bounds test.
            if (op.x2 < kSlack || op.y2 < kSlack) {
                faults.push_back("figure: circle at " + at(op.ux, op.uy) + " has no radius");
                break;
            }
            // The first point outside ends the loop, so an arc gives at most one fault.
            for (auto [x, y] : arcPoints(op))
                if (!inside(x, y)) {
                    faults.push_back("figure: arc at " + at(op.ux, op.uy) + " radius " + std::to_string(op.radius) +
                                     " leaves the box");
                    break;
                }
            break;
        }
        case DrawKind::Pixel:
            if (!inside(op.x, op.y)) faults.push_back("figure: point " + at(op.ux, op.uy) + " lies outside the box");
            break;
        case DrawKind::Text: {
            if (trimmed(op.text).empty()) break;
            const QRectF ink = inkRect(op);
            // The two opposite corners bound the whole ink rectangle.
            if (!inside(ink.left(), ink.top()) || !inside(ink.right(), ink.bottom()))
                faults.push_back("figure: label \"" + op.text + "\" at " + at(op.ux, op.uy) + " is cut by the box's edge");
            labels.push_back(&op);
            break;
        }
        case DrawKind::Clear:
        case DrawKind::Picture: break;
        }
    }
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            // One label printed twice in the same place is still one label.
            const DrawOp &a = *labels[i], &b = *labels[j];
            // Within 1 px in both x and y counts as the same place.
            if (trimmed(a.text) == trimmed(b.text) && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1) continue;
            const QRectF both = inkRect(*labels[i]).intersected(inkRect(*labels[j]));
            // Overlap must exceed half a pixel in both width and height; labels that merely touch
            // pass.
            if (both.width() > kSlack && both.height() > kSlack)
                faults.push_back("figure: labels \"" + labels[i]->text + "\" and \"" + labels[j]->text + "\" overlap");
        }
    for (auto& f : labelClearanceFaults(figure, "figure")) faults.push_back(std::move(f));
    // Names compare trimmed; each missing name gives its own fault, and a name listed twice gives
    // two.
    for (const std::string& name : p.figureLabels) {
        bool printed = false;
        for (const DrawOp* l : labels) printed = printed || trimmed(l->text) == trimmed(name);
        if (!printed) faults.push_back("figure: the question names \"" + name + "\" but the figure does not print it");
    }
    return faults;
}

}  // namespace geo::lessons

namespace geo::lessons {

// Positions snap to the nearest cell: an op at x 40, y 54 lands in column 2, row 2; columns left
// of the margin clamp to 0, while rows may go negative.
std::vector<std::string> printedRows(const platform::Surface& window) {
    constexpr int left = 8, top = 4, cell = 16, rowHeight = 25;
    std::map<int, std::string> rows;
    auto put = [&](double x, double y, const std::string& text) {
        const int row = int(std::lround((y - top) / rowHeight));
        const int col = std::max(0, int(std::lround((x - left) / cell)));
        std::string& line = rows[row];
        // Padding with spaces keeps a run printed further right in its column; later ops overwrite
        // earlier ones cell by cell.
        if (line.size() < col + text.size()) line.resize(col + text.size(), ' ');
        line.replace(col, text.size(), text);
    };
    const platform::DrawOp::SymbolCell* last = nullptr;
    for (const DrawOp& op : window.ops()) {
        if (op.symbol) {
            // One cell for the several strokes of a symbol.
            if (!last || last->x != op.symbol->x || last->y != op.symbol->y)
                put(op.symbol->x, op.symbol->y, std::string(1, char(op.symbol->code)));
            last = &*op.symbol;
            continue;
        }
        // Any other op ends a symbol's run, so the same symbol drawn again later in that cell
        // prints once more.
        last = nullptr;
        if (op.kind == DrawKind::Text) put(op.x, op.y, op.text);
    }
    std::vector<std::string> out;
    if (rows.empty()) return out;
    // Rows between the first and last printed are kept, empty when nothing lands in them.
    for (int r = rows.begin()->first; r <= rows.rbegin()->first; ++r) {
        std::string line = rows.count(r) ? rows[r] : std::string();
        // An all-space line erases completely, since npos plus one wraps to 0.
        line.erase(line.find_last_not_of(' ') + 1);
        out.push_back(std::move(line));
    }
    // A window cleared to blanks shows no lines.
    while (!out.empty() && out.back().empty()) out.pop_back();
    while (!out.empty() && out.front().empty()) out.erase(out.begin());
    return out;
}

// The page rule is moved into the oracle and called on each check; the letter is always 0, and the
// fault is set only on a page mismatch.
ExplanationOracle showsPage(std::function<int(const Problem& p)> page) {
    return [page = std::move(page)](const Problem& p, const ExplanationRecord& shown) {
        const int expected = page(p);
        if (shown.page == expected) return Verdict{0, {}};
        return Verdict{0, "the explanation shows page " + std::to_string(shown.page) + ", not page " +
                              std::to_string(expected)};
    };
}

}  // namespace geo::lessons
