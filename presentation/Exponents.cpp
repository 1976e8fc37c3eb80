/*
 * Prints exponents and radicals as runs of single characters at smaller sizes. printSmallChars
 * works on a TextFamily, the lesson panel's or the explanation window's, moving each character by
 * a size-dependent fraction of a row or column and then returning to the run's row one column
 * further on. ExpisPrintExponentExpression and ExpPrintRadicalExpression parse "^" and backquote
 * pairs on the explanation grid, while PrintExponentText draws onto the lesson panel's surface in
 * pixels, with optional shadow layers.
 */
#include "Exponents.h"

#include "ExpLines.h"
#include "FrmKW.h"
#include "ProgramState.h"
#include "Routines.h"
#include "TextFamily.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"

#include <string>
#include <vector>

namespace geo {

namespace detail {

void printSmallChars(TextFamily& f, std::string_view text, int size) {
    if (size < 10 || size > 15) platform::endProgram(std::string(f.smallCharsName) + ": the size must be 10 to 15");
    if (text.empty()) return;
    f.updateRowCol();
    const double startRow = f.curRow, startCol = f.curCol;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // A 'p' is pushed 0.2 of a column further right; a '.' is raised by 0.1 of a row at sizes
        // 10 and 14.
        const double extra = ch == 'p' ? 0.2 : 0;
        const bool point = ch == '.';
        f.updateRowCol();
        const double row = f.curRow, col = f.curCol;
        switch (size) {
            case 10:
                f.setFontSize(10);
                point ? f.locate(row - 0.1, col + 0.05) : f.locate(row + 0.05, col + 0.05 + extra);
                break;
            case 12:
                f.setFontSize(12);
                f.locate(row - 0.3, point ? col : col + extra);
                break;
            case 14:
                f.setFontSize(14);
                point ? f.locate(row - 0.1, col + 0.05) : f.locate(row, col + extra);
                break;
            case 15:
                f.setFontSize(15);
                f.locate(row - 0.1, point ? col : col + extra);
                break;
            default: break;  // 11 and 13: the current size where the cursor stands
        }
        f.printInline(text.substr(i, 1));
        f.resetFontSize();
        // Each character takes exactly one column: at size 12 from row 5, column 10, the first is
        // drawn at row 4.7 and the next starts at row 5, column 11.
        f.locate(startRow, startCol + static_cast<double>(i + 1));
    }
}

}  // namespace detail

void PrintSmallChars(std::string_view text, int size) { detail::printSmallChars(detail::lessonFamily(), text, size); }

void ExpPrintSmallChars(std::string_view text, int size) {
    detail::printSmallChars(detail::explanationFamily(), text, size);
}

void ExpisPrintExponentExpression(std::string text, int size) {
    if (CountOccurrences(text, "^") % 2 != 0)
        platform::endProgram(
            "An incorrect number of ^ characters appears in the string \r\nsupplied to SUB ExpisPrintExponentExpression");
    // Text without "^" is also printed one character at a time; "x^2^" prints x inline and 2
    // through ExpPrintSmallChars.
    bool inRun = false;
    for (char ch : text) {
        if (ch == '^') {
            inRun = !inRun;
        } else if (inRun) {
            ExpPrintSmallChars(std::string_view(&ch, 1), size);
        } else {
            ExpPrintInline(std::string_view(&ch, 1));
        }
    }
}

void ExpPrintRadicalSign(float row, float col, float length) {
    ExpLocate(row, col);
    ExpPrintLine(std::string(1, static_cast<char>(133)));
    // The bar starts 0.9 of a column into the sign's cell and runs above the text: row 4, column
    // 10, length 3 gives a bar on row 3.4 from column 10.9 to 13.
    ExpDrawBar(static_cast<double>(row) - 0.6, static_cast<double>(col) + 0.9, static_cast<double>(col) + length,
               platform::colours::Black, 3);
}

void ExpPrintRadicalExpression(std::string text, std::optional<double> shiftArg) {
    const double shift = shiftArg.value_or(0);
    if (CountOccurrences(text, "`") % 2 != 0)
        platform::endProgram("ExpPrintRadicalExpression: an odd number of backquotes");
    if (text.find('`') == std::string::npos) return ExpisPrintExponentExpression(text, 14);

    std::size_t start = 0;
    for (;;) {
        std::size_t a = text.find('`', start);
        std::string leading = text.substr(start, a == std::string::npos ? std::string::npos : a - start);
        if (!leading.empty()) ExpisPrintExponentExpression(leading, 14);
        if (a == std::string::npos) break;
        std::size_t b = text.find('`', a + 1);
        std::string radicand = text.substr(a + 1, b - a - 1);
        if (!radicand.empty()) {
            ExpUpdateRowCol();
            const float r = G.gExpCurRow, c = G.gExpCurCol;
            // The sign spans the radicand's printed width, its characters without the "^" markers;
            // shift moves the sign left and lengthens it by the same amount.
            const auto n = static_cast<double>(RemoveChars(radicand, "^").size());
            ExpPrintRadicalSign(r, static_cast<float>(c - shift), static_cast<float>(n + shift));
            // The sign's ExpPrintLine moved the cursor to the next line, so the radicand is placed
            // one column after the cursor position saved before the sign.
            ExpLocate(r, c + 1.0);
            ExpisPrintExponentExpression(radicand, 14);
        }
        // For "2`3x`", the leading "2" is printed, then the radicand "3x" under a sign two columns
        // long, and start reaches the end so the loop stops.
        start = b + 1;
        if (start >= text.size()) break;
    }
}

void PrintExponentText(int target, std::string_view text, float row, float col, std::string_view fontName, int bold,
                       int italic, int size, platform::Colour colour1, platform::Colour colour2, int layers,
                       int restore) {
    const int sizeFull = size;
    const int sizeSmall = vb::CInt(size * 0.66);
    // For size 24 the exponent size is 16 and the decimal-point size 19.
    const int sizePoint = vb::CInt(size * 0.8);
    if (target != 0) platform::endProgram("PrintExponentText: only target 0, the lesson panel, is served");
    if (col != -1 && (col < 1 || col > 40)) platform::endProgram("PrintExponentText: the column must be 1 to 40 or -1");
    if (layers < 0 || layers > 3) platform::endProgram("PrintExponentText: layers must be 0 to 3");

    auto& s = frmKW().pnlLesson->surface();
    platform::FontSpec font = s.font();
    font.name = fontName.empty() ? "Times New Roman" : std::string(fontName);
    font.bold = bold != 0;
    font.italic = italic != 0;
    font.size = size;
    s.setFont(font);

    int x0 = vb::CInt(static_cast<float>((col - 1) * G.gColWidth + G.gLeftMargin));
    const int y0 = vb::CInt(static_cast<float>((row - 2) * G.gRowHeight + G.gTopMargin));
    const bool exponents = text.find('^') != std::string_view::npos;
    if (col == -1) {
        if (exponents)
            x0 = vb::CInt((s.scaleWidth() - s.textWidth(RemoveChars(text, "^"))) / 2) + G.gColWidth;
        else
            x0 = vb::CInt((s.scaleWidth() - s.textWidth(text)) / 2);
    }

    for (int layer = 0; layer <= layers; ++layer) {
        // Layers 0 to layers - 1 are drawn in colour2 and the last in colour1, each pass one pixel
        // further left and down: with layers 2 the passes start at (x0, y0), (x0 - 1, y0 + 1) and
        // (x0 - 2, y0 + 2).
        s.setForeColor(layer < layers ? colour2 : colour1);
        int x = x0 - layer;
        const int y = y0 + layer;
        if (!exponents) {
            s.textOut(x, y, text);
            continue;
        }
        bool inRun = false;
        for (char ch : text) {
            if (ch == '^') {
                inRun = !inRun;
                continue;
            }
            s.setFontSize(!inRun ? sizeFull : ch == '.' ? sizePoint : sizeSmall);
            const std::string_view one(&ch, 1);
            s.textOut(x, y, one);
            x = vb::CInt(x + s.textWidth(one));
        }
    }
    // Only restore 1 keeps the font set here.
    if (restore != 1) ResetLessonFont();
}

}  // namespace geo
