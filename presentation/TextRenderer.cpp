/*
 * Draws text cell by cell on the lesson panel, the explanation window and answer boxes. Text is
 * cut into runs: plain characters are joined into one run, and each symbol code is a run of its
 * own. Plain runs go to platform::cellText and symbols to platform::drawSymbol, except that code
 * 249 on the lesson panel is copied from the glyph sheet. PrintSegment and ExpPrintSegment first
 * paint a background strip at their family's pixel cursor and then draw, without moving the
 * cursor. GlyphSheetCell and BlitGlyph map a code and target to the sheet.
 */
#include "TextRenderer.h"

#include "FrmKW.h"
#include "ProgramState.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/SymbolGlyphs.h"
#include "resources/pictures/PictureRegistry.h"

#include <memory>

namespace geo {

namespace {

// Made on first use and kept for the whole run; if the gallery picture is null, the sheet is a
// blank white 900 by 425 surface.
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

// Codes 169 and 170 are symbols everywhere except the lesson panel, where they print as plain
// characters.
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

// For the lesson panel, "a", 249, "bc" gives {0,1,0}, {1,1,249}, {2,2,0}. An empty text yields a
// single empty run, so callers always get one.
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

// Codes that are not symbols for this target are skipped without drawing anything.
void DrawSymbolCode(platform::Surface& surface, unsigned char code, int x, int y, SymbolTarget target) {
    if (!isSymbolCode(code, target)) return;
    if (code == 249 && target == SymbolTarget::LessonPanel) BlitGlyph(249, x, y, 1);
    else platform::drawSymbol(surface, code, x, y, target == SymbolTarget::AnswerBox);
}

// Every character, plain or symbol, takes one cellWidth; the return value is the x after the last
// cell.
int DrawTextCells(platform::Surface& s, std::string_view text, int x, int y, int cellWidth, SymbolTarget target) {
    platform::Surface::Batch batch(s);
    for (const TextRun& run : cutIntoRuns(text, target)) {
        if (run.code == 0) {
            if (run.length > 0)
                platform::cellText(s, x, y, text.substr(run.start, run.length), target == SymbolTarget::AnswerBox);
            x += static_cast<int>(run.length) * cellWidth;
        } else {
            DrawSymbolCode(s, run.code, x, y, target);
            x += cellWidth;
        }
        s.refresh();  // each run shows at once
    }
    return x;
}

// When only measuring, nothing is drawn; the caller moves the cursor. The blue strip starts 4
// pixels below the cursor, one row tall, under each cell of the text.
void PrintSegment(std::string_view text) {
    if (G.gMeasureOnly != 0) return;
    auto& s = frmKW().pnlLesson->surface();
    platform::Surface::Batch batch(s);
    const int x = G.gCurX, y = G.gCurY;
    if (!text.empty())
        s.fillRect(x, y + 4, x + static_cast<int>(text.size()) * G.gColWidth, y + 4 + G.gRowHeight,
                   platform::RGB(0, 0, 255));
    DrawTextCells(s, text, x, y, G.gColWidth, SymbolTarget::LessonPanel);
}

void ExpPrintSegment(std::string_view text) {
    auto& s = frmKW().picExpWindowScrolling->surface();
    platform::Surface::Batch batch(s);
    const int x = G.gExpCurX, y = G.gExpCurY;
    if (G.gExpNoBackground == 0 && !text.empty())
        s.fillRect(x, y + 4, x + static_cast<int>(text.size()) * 16 - 1, y + 4 + 25, s.backColor());
    DrawTextCells(s, text, x, y, 16, SymbolTarget::Explanation);
}

// Target 1 has its bands from y 200, target 2 from 275 and target 3 from 350; within each, codes
// 127-169, 170-212 and 213-255 take rows 25 apart. For example, 249 on target 1 is at x = (249 -
// 213) * 16 = 576 and y = 200 + 50 + 1 = 251.
std::pair<int, int> GlyphSheetCell(int code, int target) {
    const int bandTop = target == 1 ? 200 : target == 2 ? 275 : 350;
    const int band = code <= 169 ? 0 : code <= 212 ? 1 : 2;
    const int first = band == 0 ? 127 : band == 1 ? 170 : 213;
    // The sheet's pi sits one pixel low in its cell.
    return {(code - first) * 16, bandTop + band * 25 + (code == 249 ? 1 : 0)};
}

// Bad arguments end the program; target 2 is checked but nothing is drawn for it. The 16 by 25
// cell lands 4 pixels below y, level with the background strip of the segment printers.
void BlitGlyph(int code, int x, int y, int target) {
    if (target < 1 || target > 3) platform::endProgram("BlitGlyph: the target must be 1, 2 or 3");
    if (code < 127 || code > 255) platform::endProgram("BlitGlyph: the code must be 127 to 255");
    const auto [sx, sy] = GlyphSheetCell(code, target);
    if (target == 2) return;
    auto& dest = target == 1 ? frmKW().pnlLesson->surface() : frmKW().picExpWindowScrolling->surface();
    dest.bitBlt(x, y + 4, 16, 25, glyphSheet(), sx, sy);
}

}  // namespace geo
