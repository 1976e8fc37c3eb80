#include "SymbolGlyphs.h"

#include <initializer_list>

namespace platform {

namespace {
struct Pt {
    int x, y;
};

void polyline(Surface& s, int x, int y, int width, std::initializer_list<Pt> pts) {
    s.setDrawWidth(width);
    const Pt* prev = nullptr;
    for (const Pt& p : pts) {
        if (prev) s.line(x + prev->x, y + prev->y, x + p.x, y + p.y);
        prev = &p;
    }
    s.setDrawWidth(1);
}

// Horizontal lines of width 1 at each row, from x0 to x1 (cell offsets).
void rows(Surface& s, int x, int y, std::initializer_list<int> ys, int x0, int x1) {
    for (int r : ys) s.line(x + x0, y + r, x + x1, y + r);
}
void columns(Surface& s, int x, int y, std::initializer_list<int> xs, int y0, int y1) {
    for (int c : xs) s.line(x + c, y + y0, x + c, y + y1);
}
}  // namespace

bool isSymbolCode(unsigned char code) {
    switch (code) {
        case 127: case 129: case 130: case 131: case 132: case 133: case 134: case 141: case 157:
        case 169: case 170: case 191: case 216: case 217: case 219: case 221: case 248: case 249:
        case 253: case 255:
            return true;
        default:
            return false;
    }
}

bool isLessonPanelSymbol(unsigned char code) { return isSymbolCode(code) && code != 169 && code != 170; }

bool drawSymbol(Surface& s, unsigned char code, int x, int y) {
    switch (code) {
        case 127: polyline(s, x, y, 2, {{1, 22}, {8, 6}, {15, 22}, {1, 22}}); break;
        case 129:
            s.textOut(x, y, "O");
            polyline(s, x, y, 3, {{4, 15}, {12, 15}});
            break;
        case 130: rows(s, x, y, {10, 11}, 5, 13); break;
        case 131:
            polyline(s, x, y, 3, {{1, 5}, {13, 11}});
            polyline(s, x, y, 3, {{1, 17}, {13, 11}});
            polyline(s, x, y, 3, {{1, 21}, {13, 21}});
            break;
        case 132:
            polyline(s, x, y, 3, {{1, 11}, {13, 5}});
            polyline(s, x, y, 3, {{1, 11}, {13, 17}});
            polyline(s, x, y, 3, {{1, 21}, {13, 21}});
            break;
        case 133: polyline(s, x, y, 3, {{1, 10}, {4, 8}, {9, 22}, {15, 0}}); break;
        case 134:
            rows(s, x, y, {14, 15, 16}, 2, 14);
            rows(s, x, y, {8, 9, 10, 21, 22, 23}, 7, 10);
            break;
        case 141:
            polyline(s, x, y, 3, {{3, 11}, {12, 19}});
            polyline(s, x, y, 3, {{3, 19}, {12, 11}});
            break;
        case 157:
            rows(s, x, y, {10, 11}, 5, 13);
            columns(s, x, y, {8, 9}, 6, 15);
            break;
        case 169:
            polyline(s, x, y, 3, {{5, 4}, {5, 24}});
            polyline(s, x, y, 3, {{10, 4}, {10, 24}});
            break;
        case 170:
            polyline(s, x, y, 3, {{7, 7}, {7, 21}});
            polyline(s, x, y, 3, {{1, 21}, {13, 21}});
            break;
        case 191:
            polyline(s, x, y, 3, {{1, 12}, {13, 12}});
            polyline(s, x, y, 3, {{7, 5}, {7, 21}});
            polyline(s, x, y, 3, {{1, 21}, {13, 21}});
            break;
        case 216:
            s.setFontSize(12);
            s.textOut(x + 2, y - 3, "O");
            s.setFontSize(20);
            break;
        case 217:
            polyline(s, x, y, 3, {{1, 21}, {12, 5}});
            polyline(s, x, y, 3, {{1, 21}, {12, 21}});
            break;
        case 219: columns(s, x, y, {7, 8, 9}, 6, 25); break;
        case 221:
            polyline(s, x, y, 3, {{12, 5}, {2, 22}});
            polyline(s, x, y, 3, {{1, 11}, {13, 11}});
            polyline(s, x, y, 3, {{1, 16}, {13, 16}});
            break;
        case 248: rows(s, x, y, {14, 15, 16, 17}, 5, 9); break;
        case 249:
            rows(s, x, y, {8, 9, 10}, 1, 15);
            columns(s, x, y, {3, 4, 5, 10, 11, 12}, 10, 22);
            rows(s, x, y, {20, 21, 22}, 2, 7);
            rows(s, x, y, {20, 21, 22}, 9, 14);
            break;
        case 253: s.fillRect(x + 4, y + 12, x + 12, y + 20, s.foreColor()); break;  // both corners inside
        case 255: s.textOut(x, y, " "); break;
        default: return false;
    }
    return true;
}

}  // namespace platform
