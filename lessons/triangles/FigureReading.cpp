/*
 * Locates the texts of a recorded figure in its user units and sorts directions into the sectors
 * between rays; labelCentre keeps one static measuring surface shared by all calls.
 */
#include "lessons/triangles/FigureReading.h"

#include <cmath>
#include <numbers>

namespace geo::triangles {

Point labelCentre(const platform::Surface& figure, const platform::DrawOp& text) {
    static platform::Surface measure(8, 8);
    measure.setFont(text.font);
    measure.setPixelScale();
    const double w = measure.textWidth(text.text), h = measure.textHeight(text.text);
    // The size is measured in pixels and added to the op's pixel position before conversion,
    // giving the middle when x, y is the text's top-left.
    return {figure.toUserX(text.x + w / 2), figure.toUserY(text.y + h / 2)};
}

double direction(Point from, Point to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

double turn(double a, double b) {
    double t = std::fmod(b - a, 360.0);
    // fmod keeps the sign of b - a: turn(170, -170) gets -340, then 20.
    return t < 0 ? t + 360 : t;
}

std::optional<int> sectorOf(const std::vector<double>& rays, double d, double margin) {
    const int n = static_cast<int>(rays.size());
    for (int i = 0; i < n; ++i) {
        const double from = rays[i], to = rays[(i + 1) % n];
        // A lone ray bounds the whole circle.
        const double width = n == 1 ? 360 : turn(from, to);
        const double in = turn(from, d);
        if (in > margin && in < width - margin) return i;
    }
    return std::nullopt;
}

std::vector<platform::DrawOp> textsOfColour(const platform::Surface& figure, platform::Colour colour) {
    std::vector<platform::DrawOp> out;
    for (const auto& op : figure.ops())
        if (op.kind == platform::DrawKind::Text && op.colour == colour) out.push_back(op);
    return out;
}

}  // namespace geo::triangles
