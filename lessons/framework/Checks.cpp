#include "lessons/framework/Checks.h"

#include "platform/Cp1252.h"
#include "platform/Surface.h"

#include <QFontMetricsF>
#include <QRectF>

#include <cmath>
#include <numbers>
#include <sstream>

namespace geo::lessons {

namespace {

using platform::DrawKind;
using platform::DrawOp;

// Half a pixel: a coordinate this far outside still lands on the edge pixel.
constexpr double kSlack = 0.5;

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string at(double x, double y) {
    std::ostringstream out;
    out << '(' << x << ", " << y << ')';
    return out.str();
}

bool finite(const DrawOp& op) {
    for (double v : {op.x, op.y, op.x2, op.y2, op.ux, op.uy, op.ux2, op.uy2, op.radius, op.aspect})
        if (!std::isfinite(v)) return false;
    return (!op.start || std::isfinite(*op.start)) && (!op.end || std::isfinite(*op.end));
}

// The pixels a circle or arc passes through, sampled every degree and at its ends.
std::vector<std::pair<double, double>> arcPoints(const DrawOp& op) {
    constexpr double twoPi = 2 * std::numbers::pi;
    const double a0 = std::abs(op.start.value_or(0.0));
    double span = std::abs(op.end.value_or(twoPi)) - a0;
    if (!op.start && !op.end) span = twoPi;
    if (span < 0) span += twoPi;
    std::vector<std::pair<double, double>> points;
    const int steps = std::max(2, int(span / (std::numbers::pi / 180)) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + span * i / steps;
        points.emplace_back(op.x + op.x2 * std::cos(a), op.y - op.y2 * std::sin(a));
    }
    return points;
}

}  // namespace

QRectF inkRect(const DrawOp& text) {
    const QFontMetricsF fm(platform::toQFont(text.font));
    return fm.tightBoundingRect(platform::fromCp1252(text.text)).translated(text.x, text.y + fm.ascent());
}

std::vector<std::string> figureFaults(const Problem& p, const platform::Surface& figure) {
    std::vector<std::string> faults;
    const double w = figure.width(), h = figure.height();
    auto inside = [&](double x, double y) {
        return x >= -kSlack && x <= w + kSlack && y >= -kSlack && y <= h + kSlack;
    };
    std::vector<const DrawOp*> labels;
    for (const DrawOp& op : figure.ops()) {
        if (!finite(op)) {
            faults.push_back("figure: a drawing call with a coordinate that is not a number");
            continue;
        }
        switch (op.kind) {
        case DrawKind::Line:
            if (!inside(op.x, op.y) || !inside(op.x2, op.y2))
                faults.push_back("figure: line " + at(op.ux, op.uy) + "-" + at(op.ux2, op.uy2) + " leaves the box");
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
            if (op.x2 < kSlack || op.y2 < kSlack) {
                faults.push_back("figure: circle at " + at(op.ux, op.uy) + " has no radius");
                break;
            }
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
            if (trimmed(a.text) == trimmed(b.text) && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1) continue;
            const QRectF both = inkRect(*labels[i]).intersected(inkRect(*labels[j]));
            if (both.width() > kSlack && both.height() > kSlack)
                faults.push_back("figure: labels \"" + labels[i]->text + "\" and \"" + labels[j]->text + "\" overlap");
        }
    for (const std::string& name : p.figureLabels) {
        bool printed = false;
        for (const DrawOp* l : labels) printed = printed || trimmed(l->text) == trimmed(name);
        if (!printed) faults.push_back("figure: the question names \"" + name + "\" but the figure does not print it");
    }
    return faults;
}

}  // namespace geo::lessons

namespace geo::lessons {

ExplanationOracle showsPage(std::function<int(const Problem& p)> page) {
    return [page = std::move(page)](const Problem& p, const ExplanationRecord& shown) {
        const int expected = page(p);
        if (shown.page == expected) return Verdict{0, {}};
        return Verdict{0, "the explanation shows page " + std::to_string(shown.page) + ", not page " +
                              std::to_string(expected)};
    };
}

}  // namespace geo::lessons
