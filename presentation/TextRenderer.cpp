#include "TextRenderer.h"

#include "FrmKW.h"
#include "ProgramState.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "resources/pictures/PictureRegistry.h"

#include <initializer_list>
#include <memory>

namespace geo {

namespace {

struct Pt {
    int dx, dy;
};

// Draws in pixels whatever user scale the surface has.
class Pen {
public:
    Pen(platform::Surface& s, int x, int y, SymbolTarget target) : s_(s), x_(x), y_(y), target_(target) {}

    void polyline(int width, std::initializer_list<Pt> pts) {
        s_.setDrawWidth(width);
        const Pt* prev = nullptr;
        for (const Pt& p : pts) {
            if (prev) s_.line(ux(prev->dx), uy(prev->dy), ux(p.dx), uy(p.dy));
            prev = &p;
        }
        s_.setDrawWidth(1);
    }
    void rows(std::initializer_list<int> dys, int dx1, int dx2) {
        for (int dy : dys) s_.line(ux(dx1), uy(dy), ux(dx2), uy(dy));
    }
    void columns(std::initializer_list<int> dxs, int dy1, int dy2) {
        for (int dx : dxs) s_.line(ux(dx), uy(dy1), ux(dx), uy(dy2));
    }
    void text(int dx, int dy, std::string_view t) {
        if (target_ == SymbolTarget::AnswerBox) {
            // The answer boxes print through their own print position.
            s_.currentX = ux(dx);
            s_.currentY = uy(dy);
            s_.print(t, false);
        } else {
            s_.textOut(x_ + dx, y_ + dy, t);
        }
    }
    void filled(int dx1, int dy1, int dx2, int dy2) {
        s_.box(ux(dx1), uy(dy1), ux(dx2), uy(dy2), s_.foreColor(), true);
    }
    platform::Surface& surface() { return s_; }

private:
    double ux(int dx) const { return s_.toUserX(x_ + dx); }
    double uy(int dy) const { return s_.toUserY(y_ + dy); }
    platform::Surface& s_;
    int x_, y_;
    SymbolTarget target_;
};

platform::Surface& glyphSheet() {
    static std::unique_ptr<platform::Surface> sheet;
    if (!sheet) {
        QImage img = resources::picture(resources::Holder::Gallery, 19);
        sheet = std::make_unique<platform::Surface>(img.isNull() ? 900 : img.width(),
                                                    img.isNull() ? 425 : img.height(), platform::colours::White,
                                                    "picGallery(19)");
        if (!img.isNull()) sheet->setPicture(img, "picGallery(19)");
    }
    return *sheet;
}

}  // namespace

bool isSymbolCode(unsigned char code, SymbolTarget target) {
    switch (code) {
        case 127: case 129: case 130: case 131: case 132: case 133: case 134: case 141: case 157:
        case 191: case 216: case 217: case 219: case 221: case 248: case 249: case 253: case 255:
            return true;
        case 169: case 170:
            return target != SymbolTarget::LessonPanel;
        default:
            return false;
    }
}

std::vector<TextRun> cutIntoRuns(std::string_view text, SymbolTarget target) {
    std::vector<TextRun> runs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto code = static_cast<unsigned char>(text[i]);
        if (isSymbolCode(code, target)) {
            runs.push_back({i, 1, code});
        } else if (runs.empty() || runs.back().code != 0) {
            runs.push_back({i, 1, 0});
        } else {
            ++runs.back().length;
        }
    }
    if (runs.empty()) runs.push_back({0, 0, 0});
    return runs;
}

void DrawSymbolCode(platform::Surface& surface, unsigned char code, int x, int y, SymbolTarget target) {
    if (!isSymbolCode(code, target)) return;
    Pen p(surface, x, y, target);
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
            surface.setFontSize(12);
            p.text(2, -3, "O");
            surface.setFontSize(20);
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
            if (target == SymbolTarget::LessonPanel) {
                BlitGlyph(249, x, y, 1);
            } else {
                p.rows({8, 9, 10}, 1, 15);
                p.columns({3, 4, 5, 10, 11, 12}, 10, 22);
                p.rows({20, 21, 22}, 2, 7);
                p.rows({20, 21, 22}, 9, 14);
            }
            break;
        case 253: p.filled(4, 12, 11, 19); break;
        case 255: p.text(0, 0, " "); break;
        default: break;
    }
}

int DrawTextCells(platform::Surface& s, std::string_view text, int x, int y, int cellWidth, SymbolTarget target) {
    for (const TextRun& run : cutIntoRuns(text, target)) {
        if (run.code == 0) {
            if (run.length > 0) Pen(s, x, y, target).text(0, 0, text.substr(run.start, run.length));
            x += static_cast<int>(run.length) * cellWidth;
        } else {
            DrawSymbolCode(s, run.code, x, y, target);
            x += cellWidth;
        }
        s.refresh();  // each run shows at once
    }
    return x;
}

void PrintSegment(std::string_view text) {
    if (G.gMeasureOnly != 0) return;
    auto& s = frmKW().pnlLesson->surface();
    const int x = G.gCurX, y = G.gCurY;
    if (!text.empty())
        s.fillRect(x, y + 4, x + static_cast<int>(text.size()) * G.gColWidth, y + 4 + G.gRowHeight,
                   platform::RGB(0, 0, 255));
    DrawTextCells(s, text, x, y, G.gColWidth, SymbolTarget::LessonPanel);
}

void ExpPrintSegment(std::string_view text) {
    auto& s = frmKW().picExpWindowScrolling->surface();
    const int x = G.gExpCurX, y = G.gExpCurY;
    if (G.gExpNoBackground == 0 && !text.empty())
        s.fillRect(x, y + 4, x + static_cast<int>(text.size()) * 16 - 1, y + 4 + 25, s.backColor());
    DrawTextCells(s, text, x, y, 16, SymbolTarget::Explanation);
}

void BlitGlyph(int code, int x, int y, int target) {
    if (target < 1 || target > 3) platform::endProgram("BlitGlyph: the target must be 1, 2 or 3");
    if (code < 127 || code > 255) platform::endProgram("BlitGlyph: the code must be 127 to 255");
    const int bandTop = target == 1 ? 200 : target == 2 ? 275 : 350;
    int sx, sy;
    if (code <= 169) {
        sx = (code - 127) * 16;
        sy = bandTop;
    } else if (code <= 212) {
        sx = (code - 170) * 16;
        sy = bandTop + 25;
    } else {
        sx = (code - 213) * 16;
        sy = bandTop + 50;
    }
    if (code == 249) sy += 1;
    if (target == 2) return;
    auto& dest = target == 1 ? frmKW().pnlLesson->surface() : frmKW().picExpWindowScrolling->surface();
    dest.bitBlt(x, y + 4, 16, 25, glyphSheet(), sx, sy);
}

}  // namespace geo
