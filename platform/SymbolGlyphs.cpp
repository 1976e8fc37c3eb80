/*
 * Draws the symbol codes of the maths text in a 16 x 25 pixel cell, as strokes, filled boxes or
 * short text runs. A local Pen turns cell offsets into pixels of the target cell, then into the
 * surface's user units, because Surface::line and Surface::box take user units. drawSymbol tags
 * every call it records with the code and cell. cellText gives the text either to textOut in
 * pixels or to Print through the print position.
 */
#include "SymbolGlyphs.h"

#include <cmath>
#include <initializer_list>

namespace platform {

namespace {
struct Pt {
    int dx, dy;
};

// Draws in pixels of the cell whatever user scale the surface has.
class Pen {
public:
    Pen(Surface& s, int x, int y, bool throughPrint, CellScale scale)
        : s_(s), x_(x), y_(y), throughPrint_(throughPrint), scale_(scale) {}

    void polyline(int width, std::initializer_list<Pt> pts) {
        // The pen width follows the mean of the two scale factors, rounded. Width 3 at scale (0.5,
        // 0.5) gives lround(1.5) = 2; width 2 at 0.2 gives 0, which setDrawWidth raises to 1.
        s_.setDrawWidth(int(std::lround(width * (scale_.x + scale_.y) / 2)));
        const Pt* prev = nullptr;
        for (const Pt& p : pts) {
            // Each stroke joins consecutive points, so a closed outline repeats its first point at
            // the end.
            if (prev) s_.line(ux(prev->dx), uy(prev->dy), ux(p.dx), uy(p.dy));
            prev = &p;
        }
        // The width goes back to 1, not to what it was before, as the header promises.
        s_.setDrawWidth(1);
    }
    // Rows and columns draw with the surface's current pen width, so a thick band is built from
    // adjacent offsets, such as {14, 15, 16}.
    void rows(std::initializer_list<int> dys, int dx1, int dx2) {
        for (int dy : dys) s_.line(ux(dx1), uy(dy), ux(dx2), uy(dy));
    }
    void columns(std::initializer_list<int> dxs, int dy1, int dy2) {
        for (int dx : dxs) s_.line(ux(dx), uy(dy1), ux(dx), uy(dy2));
    }
    void text(int dx, int dy, std::string_view t) {
        // The scaled offsets are rounded because text output takes whole pixels; strokes keep
        // fractional positions.
        cellText(s_, int(std::lround(x_ + dx * scale_.x)), int(std::lround(y_ + dy * scale_.y)), t, throughPrint_);
    }
    // Font sizes of the full-size cell, in points.
    void fontSize(double points) { s_.setFontSize(points * scale_.y); }
    void filled(int dx1, int dy1, int dx2, int dy2) {
        // The fore colour is passed explicitly so the box is filled in it instead of the back
        // colour.
        s_.box(ux(dx1), uy(dy1), ux(dx2), uy(dy2), s_.foreColor(), true);
    }

private:
    // The scaled pixel is mapped back through the surface's user scale, so the stroke lands on the
    // same pixel whatever Scale is set.
    double ux(int dx) const { return s_.toUserX(x_ + dx * scale_.x); }
    double uy(int dy) const { return s_.toUserY(y_ + dy * scale_.y); }
    Surface& s_;
    int x_, y_;
    bool throughPrint_;
    CellScale scale_;
};
}  // namespace

void cellText(Surface& s, int x, int y, std::string_view text, bool throughPrint) {
    if (throughPrint) {
        // Print takes user units, so the pixel corner becomes the print position first; endLine is
        // false, so the position stays after the text.
        s.currentX = s.toUserX(x);
        s.currentY = s.toUserY(y);
        s.print(text, false);
    } else {
        s.textOut(x, y, text);
    }
}

bool drawSymbol(Surface& s, unsigned char code, int x, int y, bool textThroughPrint, CellScale scale) {
    Pen p(s, x, y, textThroughPrint, scale);
    // What the symbol draws is recorded as the symbol, so that a reader of the
    // record finds the letter between the text runs.
    struct Marked {
        Surface& s;
        ~Marked() { s.setSymbol(std::nullopt); }
    } marked{s};
    s.setSymbol(DrawOp::SymbolCell{code, x, y});
    switch (code) {
        case 127: p.polyline(2, {{1, 22}, {8, 6}, {15, 22}, {1, 22}}); break;
        case 129:
            p.text(0, 0, "O");
            p.polyline(3, {{4, 15}, {12, 15}});
            break;
        case 130: p.rows({10, 11}, 5, 13); break;
        case 131:
            p.polyline(3, {{1, 5}, {13, 11}});
            p.polyline(3, {{1, 17}, {13, 11}});
            p.polyline(3, {{1, 21}, {13, 21}});
            break;
        case 132:
            p.polyline(3, {{1, 11}, {13, 5}});
            p.polyline(3, {{1, 11}, {13, 17}});
            p.polyline(3, {{1, 21}, {13, 21}});
            break;
        case 133: p.polyline(3, {{1, 10}, {4, 8}, {9, 22}, {15, 0}}); break;
        case 134:
            p.rows({14, 15, 16}, 2, 14);
            p.rows({8, 9, 10, 21, 22, 23}, 7, 10);
            break;
        case 141:
            p.polyline(3, {{3, 11}, {12, 19}});
            p.polyline(3, {{3, 19}, {12, 11}});
            break;
        case 157:
            p.rows({10, 11}, 5, 13);
            p.columns({8, 9}, 6, 15);
            break;
        case 169:
            p.polyline(3, {{5, 4}, {5, 24}});
            p.polyline(3, {{10, 4}, {10, 24}});
            break;
        case 170:
            p.polyline(3, {{7, 7}, {7, 21}});
            p.polyline(3, {{1, 21}, {13, 21}});
            break;
        case 191:
            p.polyline(3, {{1, 12}, {13, 12}});
            p.polyline(3, {{7, 5}, {7, 21}});
            p.polyline(3, {{1, 21}, {13, 21}});
            break;
        case 216:
            // The size is set before this text only, and 20 is set afterwards rather than the
            // earlier size, which leaves the font at 20 times the scale.
            p.fontSize(12);
            p.text(2, -3, "O");
            p.fontSize(20);
            break;
        case 217:
            p.polyline(3, {{1, 21}, {12, 5}});
            p.polyline(3, {{1, 21}, {12, 21}});
            break;
        case 219: p.columns({7, 8, 9}, 6, 25); break;
        case 221:
            p.polyline(3, {{12, 5}, {2, 22}});
            p.polyline(3, {{1, 11}, {13, 11}});
            p.polyline(3, {{1, 16}, {13, 16}});
            break;
        case 248: p.rows({14, 15, 16, 17}, 5, 9); break;
        case 249:
            p.rows({8, 9, 10}, 1, 15);
            p.columns({3, 4, 5, 10, 11, 12}, 10, 22);
            p.rows({20, 21, 22}, 2, 7);
            p.rows({20, 21, 22}, 9, 14);
            break;
        case 253: p.filled(4, 12, 11, 19); break;
        // A blank still goes through the text path, so the code produces a recorded text run.
        case 255: p.text(0, 0, " "); break;
        default: return false;
    }
    return true;
}

}  // namespace platform
