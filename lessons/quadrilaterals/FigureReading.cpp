#include "lessons/quadrilaterals/FigureReading.h"

#include "platform/Surface.h"

#include <algorithm>
#include <cmath>

namespace geo::quadrilaterals {

std::vector<Segment> segmentsIn(const platform::Surface& figure, platform::Colour colour) {
    std::vector<Segment> out;
    for (const auto& op : figure.ops()) {
        if (op.colour != colour) continue;
        if (op.kind == platform::DrawKind::Line) out.push_back({{op.ux, op.uy}, {op.ux2, op.uy2}});
        if (op.kind == platform::DrawKind::Box) {
            const Point c[4] = {{op.ux, op.uy}, {op.ux2, op.uy}, {op.ux2, op.uy2}, {op.ux, op.uy2}};
            for (int i = 0; i < 4; ++i) out.push_back({c[i], c[(i + 1) % 4]});
        }
    }
    return out;
}

std::vector<Label> labelsIn(const platform::Surface& figure, platform::Colour colour) {
    std::vector<Label> out;
    const double height = figure.textHeight();
    for (const auto& op : figure.ops())
        if (op.kind == platform::DrawKind::Text && op.colour == colour)
            out.push_back({op.text, {op.ux + figure.textWidth(op.text) / 2, op.uy + height / 2}});
    return out;
}

std::vector<Point> cornersOf(const std::vector<Segment>& segments) {
    std::vector<Point> out;
    auto add = [&](Point p) {
        for (const auto& q : out)
            if (distance(p, q) < 1e-6) return;
        out.push_back(p);
    };
    for (const auto& s : segments) {
        add(s.a);
        add(s.b);
    }
    return out;
}

std::vector<std::string> nameCorners(const std::vector<Point>& corners, const std::vector<Label>& letters,
                                     double reach, std::string& fault) {
    std::vector<std::string> names;
    for (const auto& c : corners) {
        const Label* best = nullptr;
        for (const auto& l : letters)
            if (l.text.size() == 1 && (!best || distance(l.centre, c) < distance(best->centre, c))) best = &l;
        if (!best || distance(best->centre, c) > reach) {
            fault = "a corner of the figure has no letter";
            return {};
        }
        if (std::find(names.begin(), names.end(), best->text) != names.end()) {
            fault = "two corners of the figure carry the letter " + best->text;
            return {};
        }
        names.push_back(best->text);
    }
    return names;
}

bool isPlainNumber(const std::string& text, int decimals) {
    size_t i = text.rfind('-', 0) == 0 ? 1 : 0;
    const size_t digits = text.find_first_not_of("0123456789", i);
    const size_t whole = (digits == std::string::npos ? text.size() : digits) - i;
    if (whole == 0 || (whole > 1 && text[i] == '0')) return false;
    if (digits == std::string::npos) return true;
    if (text[digits] != '.') return false;
    const std::string fraction = text.substr(digits + 1);
    return !fraction.empty() && static_cast<int>(fraction.size()) <= decimals &&
           fraction.find_first_not_of("0123456789") == std::string::npos && fraction.back() != '0';
}

}  // namespace geo::quadrilaterals
