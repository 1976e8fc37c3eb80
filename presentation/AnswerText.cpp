/*
 * Prints choice text into answer boxes 1 to 5, keeping each box's print position both in
 * G.gAnswerX/gAnswerY and in the box surface's current point. PrintAnswerText reapplies the stored
 * position and passes the text to PrintAnswerSegment, which draws it and stores the x where the
 * drawing ends, so successive prints continue along the row. Exponent runs between "^" pairs go
 * one character at a time through PrintAnswerExponent. GlyphsToCaretMarkup turns glyph codes into
 * that "^" markup.
 */
#include "AnswerText.h"

#include "AnswerBoxes.h"
#include "FrmKW.h"
#include "ProgramState.h"
#include "Routines.h"
#include "TextRenderer.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"

#include <algorithm>
#include <vector>

namespace geo {

namespace {
// Writes both copies of the position, so the stored values and the surface's current point agree;
// the globals are narrowed to 16 bits.
void setPosition(int index, int x, int y) {
    G.gAnswerX[index] = static_cast<std::int16_t>(x);
    G.gAnswerY[index] = static_cast<std::int16_t>(y);
    auto& s = frmKW().picAnswer[index]->surface();
    s.currentX = x;
    s.currentY = y;
}
}  // namespace

void PrintAnswerText(int index, std::string_view text) {
    platform::requireIndex("PrintAnswerText", "box", index, 1, 5);
    // Reapplies the stored position before drawing, so anything that moved the surface's current
    // point since the last print does not shift this text.
    setPosition(index, G.gAnswerX[index], G.gAnswerY[index]);
    PrintAnswerSegment(index, text);
}

void PrintAnswerTextInline(int index, std::string_view text) { PrintAnswerText(index, text); }

void PrintAnswerSegment(int index, std::string_view text) {
    platform::requireIndex("PrintAnswerSegment", "box", index, 1, 5);
    auto* box = frmKW().picAnswer[index];
    const int y = G.gAnswerY[index];
    // DrawTextCells returns the x after the last cell; storing it lets the next print in this box
    // continue from there, while y stays as it was.
    const int x = DrawTextCells(box->surface(), text, G.gAnswerX[index], y, G.gColWidth, SymbolTarget::AnswerBox);
    G.gAnswerX[index] = static_cast<std::int16_t>(x);
    box->refresh();
}

void isPrintExponentExpression(int index, std::string_view text, int size) {
    platform::requireIndex("isPrintExponentExpression", "box", index, 1, 5);
    if (CountOccurrences(text, "^") % 2 != 0)
        platform::endProgram(
            "An incorrect number of ^ characters appears in the string \r\nsupplied to SUB isPrintExponentExpression");
    if (text.find('^') == std::string_view::npos) return PrintAnswerText(index, text);
    bool raised = false;
    for (char c : text) {
        if (c == '^') {
            // Each "^" toggles between baseline and exponent, so "x^2^+1" prints x, then 2 as an
            // exponent, then +1 on the baseline.
            raised = !raised;
        } else if (raised) {
            PrintAnswerExponent(index, std::string_view(&c, 1), size);
        } else {
            PrintAnswerTextInline(index, std::string_view(&c, 1));
        }
    }
}

void PrintAnswerExponent(int index, std::string_view text, int size) {
    platform::requireIndex("PrintAnswerExponent", "box", index, 1, 5);
    if (size < 10 || size > 15)
        platform::endProgram("PrintAnswerExponent: the size must be 10 to 15, not " + std::to_string(size));
    if (text.empty()) return;
    const int startX = G.gAnswerX[index], startY = G.gAnswerY[index];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int x = G.gAnswerX[index], y = G.gAnswerY[index];
        // Sizes 11 and 13 keep the box's size and position.
        switch (size) {
            case 10: SetAnswerFontSize(index, 10); setPosition(index, x + 1, y + 1); break;
            case 12: SetAnswerFontSize(index, 12); setPosition(index, x, y - 7); break;
            case 14: SetAnswerFontSize(index, 14); setPosition(index, x, y); break;
            case 15: SetAnswerFontSize(index, 15); setPosition(index, x, y - 3); break;
            default: break;
        }
        PrintAnswerTextInline(index, text.substr(i, 1));
        ResetAnswerFontSize(index);
        // Returns to the run's row and steps one 16-pixel cell per character: at size 12 from
        // (100, 40), the first character is drawn at (100, 33) and the next starts at (116, 40).
        setPosition(index, startX + 16 * static_cast<int>(i + 1), startY);
    }
}

std::string GlyphsToCaretMarkup(std::string_view text) {
    struct Row {
        unsigned char code;
        std::string markup;
    };
    std::vector<Row> table;
    // Codes 143 to 152 become "^0^" to "^9^"; the further rows each add a one-character run.
    for (int c = 143; c <= 152; ++c) table.push_back({static_cast<unsigned char>(c), "^" + std::to_string(c - 143) + "^"});
    const Row more[] = {{153, "^m^"}, {154, "^n^"}, {155, "^p^"}, {156, "^.^"},
                        {157, "^+^"}, {130, "^-^"}, {179, "^(^"}, {180, "^)^"}};
    table.insert(table.end(), std::begin(more), std::end(more));

    std::string result;
    for (char c : text) {
        auto row = std::find_if(table.begin(), table.end(),
                                [c](const Row& r) { return r.code == static_cast<unsigned char>(c); });
        result += row == table.end() ? std::string(1, c) : row->markup;
    }
    // Removing each "^^" joins neighbouring runs: codes 144 and 145 give "^1^^2^" and then "^12^".
    for (std::size_t p; (p = result.find("^^")) != std::string::npos;) result.erase(p, 2);
    return result;
}

}  // namespace geo
