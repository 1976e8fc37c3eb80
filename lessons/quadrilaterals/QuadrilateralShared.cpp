/*
 * Helpers shared by the quadrilateral lessons: number text, label placement on a drawing surface,
 * answer-box layouts and the explanation figure. The label helpers convert between the surface's
 * scale and pixels, so their gaps are in pixels whatever the box's proportions, and both end in
 * printAt, which moves the print position and then prints.
 */
#include "lessons/quadrilaterals/QuadrilateralShared.h"

#include "lessons/angles/AngleLessons.h"
#include "platform/Vb.h"
#include "platform/Surface.h"
#include "presentation/LessonInterface.h"

#include <cmath>
#include <utility>

namespace geo::quadrilaterals {

std::string plainNumber(double x) {
    std::string s = vb::numberText(x);
    // A text that starts with a bare point gets a zero in front: ".5" becomes "0.5" and "-.5"
    // becomes "-0.5".
    if (s.rfind(".", 0) == 0) return "0" + s;
    if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
    return s;
}

void printAt(platform::Surface& s, double x, double y, const std::string& text) {
    s.currentX = x;
    s.currentY = y;
    s.print(text);
}

void printOutsideCorner(platform::Surface& s, double x, double y, int dx, int dy, const std::string& text,
                        double gapPx) {
    const double w = s.toPixelX(s.textWidth(text)) - s.toPixelX(0);
    const double h = std::fabs(s.toPixelY(s.textHeight(text)) - s.toPixelY(0));
    // dx < 0 puts the cell's right edge gapPx left of the corner, otherwise its left edge gapPx
    // right of it; dy < 0 puts its top gapPx below the corner, otherwise its bottom gapPx above
    // it, pixel y growing downwards.
    const double left = s.toPixelX(x) + (dx < 0 ? -gapPx - w : gapPx);
    const double top = s.toPixelY(y) + (dy < 0 ? gapPx : -gapPx - h);
    printAt(s, s.toUserX(left), s.toUserY(top), text);
}

std::pair<double, double> pixelDirection(const platform::Surface& s, double ux, double uy) {
    const double px = s.toPixelX(ux) - s.toPixelX(0), py = s.toPixelY(uy) - s.toPixelY(0);
    const double n = std::hypot(px, py);
    return {px / n, py / n};
}

void printInAngle(platform::Surface& s, double x, double y, double ax, double ay, double bx, double by,
                  const std::string& text, double gapPx) {
    const auto [ux, uy] = pixelDirection(s, ax, ay);
    const auto [wx, wy] = pixelDirection(s, bx, by);
    // The sum of the two unit arms points along the bisector, and their dot product is the cosine
    // of the angle, so sinHalf is the sine of half of it: a right angle gives sqrt(1/2) ≈ 0.707.
    const double mx = ux + wx, my = uy + wy, mn = std::hypot(mx, my);
    const double sinHalf = std::sqrt((1 - (ux * wx + uy * wy)) / 2);
    const double halfW = (s.toPixelX(s.textWidth(text)) - s.toPixelX(0)) / 2;
    const double halfH = std::fabs(s.toPixelY(s.textHeight(text)) - s.toPixelY(0)) / 2;
    // Far enough along the bisector that the cell's nearest corner clears each arm
    // (the pen's half width included).
    double r = 0;
    // halfW·|ey| + halfH·|ex| is how far the cell reaches across an arm; dividing the needed
    // clearance by sinHalf turns distance from the arm into distance along the bisector.
    for (auto [ex, ey] : {std::pair{ux, uy}, std::pair{wx, wy}})
        r = std::max(r, (halfW * std::fabs(ey) + halfH * std::fabs(ex) + gapPx + s.drawWidth() / 2.0) / sinHalf);
    const double cx = s.toPixelX(x) + r * mx / mn, cy = s.toPixelY(y) + r * my / mn;
    printAt(s, s.toUserX(cx - halfW), s.toUserY(cy - halfH), text);
}

lessons::AnswerLayout answerBoxes(double row, double yOffset) {
    lessons::AnswerLayout l = angles::answerBoxes(18, 55);
    l.row = row;
    l.yOffset = yOffset;
    return l;
}

lessons::AnswerLayout statementBoxes() {
    lessons::AnswerLayout l;
    l.row = 18;
    l.widthCols = 19.7;
    l.heightPx = 45;
    l.gapPx = 18;
    l.yOffset = -4;
    l.textX = 45;
    l.noneFontSize = 15;
    return l;
}

void printStatementBoxes(const lessons::Problem& p,
                         const std::function<std::optional<lessons::BoxFont>(int box)>& fontOf, int wordsY) {
    for (int k = 1; k <= 5; ++k) {
        const std::optional<lessons::BoxFont> font = fontOf(k);
        // A box with no font goes through the exponent printer at y 12; a box with a font is
        // printed as plain text and its font is reset afterwards, so it does not carry over to the
        // next box.
        if (!font) {
            SetAnswerPosition(k, 12, 45);
            isPrintExponentExpression(k, p.box[k], 14);
            continue;
        }
        SetAnswerPosition(k, k == 5 ? 12 : wordsY, 45);
        SetAnswerFont(k, font->name, font->bold, font->size);
        PrintAnswerText(k, p.box[k]);
        ResetAnswerFont(k);
    }
}

void showExplanationFigure(double row, double col, double widthCols, double heightRows,
                           const std::function<void(platform::Surface&)>& draw) {
    auto* box = frmKW().picGraphExp;
    PlaceGraphExp(row, col, widthCols, heightRows);
    box->surface().setBackColor(platform::RGB(255, 255, 128));
    box->surface().cls();
    draw(box->surface());
    box->refresh();
    box->setVisible(true);
}

}  // namespace geo::quadrilaterals
