#include "Routines_Supplementary.h"

#include "ProgramState.h"
#include "platform/PictureBox.h"

#include <vector>

namespace geo {

std::string CollapseSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
    return out;
}

namespace {
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t from = 0;
    for (std::size_t p; (p = text.find(' ', from)) != std::string::npos; from = p + 1)
        words.push_back(text.substr(from, p - from));
    words.push_back(text.substr(from));
    return words;
}

// The word loop: every word printed with one blank before it; a word that,
// with its blank, would pass the limit starts a new line at contX, so that the
// right margin holds. When measuring, the print position moves as if printing
// but nothing is drawn.
void wordLoop(platform::Surface& s, const std::vector<std::string>& words, double x0, double y0, double limit,
              double contX, double lineSpacing, bool measureOnly) {
    s.currentX = x0;
    s.currentY = y0;
    for (const auto& w : words) {
        const std::string piece = " " + w;
        if (s.currentX + s.textWidth(piece) > limit) {
            s.currentX = contX;
            s.currentY += lineSpacing;
        }
        if (measureOnly)
            s.currentX += s.textWidth(piece);
        else
            s.print(piece, false);
    }
}

void wrapPrint(platform::PictureBox* pic, std::string& text, double x, double y, double rightMargin, double contX,
               double lineSpacing, int centre, double yShift) {
    auto& s = pic->surface();
    text = CollapseSpaces(text);
    const double limit = s.scaleWidth() - rightMargin;
    const auto words = splitWords(text);
    if (centre != -1) {
        wordLoop(s, words, x, y, limit, contX, lineSpacing, false);
    } else {
        // Measure the block's height first, without drawing over what lies beneath.
        wordLoop(s, words, x, y, limit, contX, lineSpacing, true);
        const double h = (s.currentY - y) + lineSpacing;
        const double newY = (s.scaleHeight() - h) / 2 + yShift;
        wordLoop(s, words, x, newY, limit, contX, lineSpacing, false);
    }
    pic->refresh();
}
}  // namespace

void WordWrapPrint(platform::PictureBox* pic, std::string& text, double x, double y, double rightMargin, double contX,
                   double lineSpacing, int centre, double yShift) {
    wrapPrint(pic, text, x, y, rightMargin, contX, lineSpacing, centre, yShift);
}

void WordWrapPrintFont(platform::PictureBox* pic, std::string& text, double& x, double& y, double rightMargin,
                       double contX, double lineSpacing, int centre, double yShift, unsigned foreColor,
                       const std::string& fontName, bool bold, int fontSize) {
    auto& s = pic->surface();
    const auto savedFore = s.foreColor();
    const auto savedFont = s.font();
    s.setForeColor(foreColor);
    s.setFontName(fontName);
    s.setFontSize(fontSize);
    s.setFontBold(bold);
    // Both centring modes start at the lesson cursor when asked to.
    if (x == -1 && y == -1) {
        x = G.gCurX;
        y = G.gCurY;
    }
    wrapPrint(pic, text, x, y, rightMargin, contX, lineSpacing, centre, yShift);
    s.setForeColor(savedFore);
    s.setFontName(savedFont.name);
    s.setFontSize(savedFont.size);
    s.setFontBold(savedFont.bold);
}

}  // namespace geo
