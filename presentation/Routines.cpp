/*
 * Runs the lesson panel's text grid and a set of small shared routines. The cursor lives in G as
 * pixels (gCurX, gCurY): Locate turns grid rows and columns into pixels, and UpdateRowCol turns
 * pixels back into fractional rows and columns. PrintLine hard-wraps text at gLessonLineWidth,
 * draws each piece with PrintSegment and then moves the cursor itself. gNoNewline decides whether
 * a print ends on a new line or leaves the cursor after the text. The rest draws distinct random
 * numbers into gRandList, centres forms, right-aligns text in a template, edits strings and rounds
 * numbers.
 */
#include "Routines.h"

#include "FrmKW.h"
#include "KW_Routines.h"
#include "ProgramState.h"
#include "TextFamily.h"
#include "TextRenderer.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Vb.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace geo {

namespace {
// The lesson panel's drawing surface; the font and colour calls here act on it.
platform::Surface& panel() { return frmKW().pnlLesson->surface(); }

// Moves to the left margin one row down and draws nothing; it is the only step that leaves a line.
void newLine() {
    G.gCurX = G.gLeftMargin;
    G.gCurY = static_cast<std::int16_t>(G.gCurY + G.gRowHeight);
}
}  // namespace

void SetLessonFont(const std::string& fontName, bool bold, int size) {
    SetObjectFont(fontName, bold, size, frmKW().pnlLesson);
}

void SetLessonFontSize(int size) { panel().setFontSize(size); }

void ResetLessonFontSize() { SetLessonFontSize(20); }

// The surface colour and gLessonForeColor are set together so that printers reading the variable
// match the panel.
void ResetLessonFont() {
    auto& s = panel();
    s.setFont(platform::FontSpec{"Courier New", 20, true, false, false, false});
    s.setForeColor(platform::colours::White);
    G.gLessonForeColor = platform::colours::White;
}

// Row 2 and column 1 fall on the margins; with the default grid, row 3 col 1 gives (16, 30), and
// row 2.7 gives y = 5 + 0.7 * 25 = 22.5, which rounds to the even pixel 22.
void Locate(double row, double col) {
    G.gCurX = detail::wholePixel(G.gLeftMargin + (col - 1) * G.gColWidth);
    G.gCurY = detail::wholePixel(G.gTopMargin + (row - 2) * G.gRowHeight);
}

// The inverse of Locate, which can give fractions: with the defaults, x = 32 gives column (32 -
// 16) / 16 + 1 = 2.
void UpdateRowCol() {
    G.gCurCol = static_cast<float>(static_cast<double>(G.gCurX - G.gLeftMargin) / G.gColWidth + 1);
    G.gCurRow = static_cast<float>(static_cast<double>(G.gCurY - G.gTopMargin) / G.gRowHeight + 2);
}

void PrintLine() { newLine(); }

void PrintLine(std::string_view text) {
    // Each piece goes through PrintLine again, so each ends on a new line unless gNoNewline is
    // set; a trailing carriage return yields an empty last piece, which adds a further line.
    if (text.find('\r') != std::string_view::npos) {
        // Each piece is a line of its own; any number of carriage returns.
        std::size_t start = 0;
        for (;;) {
            std::size_t cr = text.find('\r', start);
            PrintLine(text.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start));
            if (cr == std::string_view::npos) break;
            start = cr + 1;
        }
        return;
    }
    UpdateRowCol();
    double c = G.gCurCol;
    const double w = G.gLessonLineWidth;
    std::string_view s = text;
    // The room left is w - c + 1 characters: with w = 40 and c = 35, a 10-character text prints 6
    // here, goes to a new line at column 1, and the last 4 fit below.
    while (static_cast<double>(s.size()) > w - c + 1) {
        // A cursor beyond the line's end leaves nothing on this line.
        auto n = static_cast<std::size_t>(std::max<int>(0, vb::CInt(w - c + 1)));
        PrintSegment(s.substr(0, n));
        s.remove_prefix(std::min(n, s.size()));
        newLine();
        c = 1;
    }
    PrintSegment(s);
    // Inline printing moves the cursor right by the width of the last piece only, one cell per
    // character.
    if (G.gNoNewline != 0)
        G.gCurX = static_cast<std::int16_t>(G.gCurX + static_cast<int>(s.size()) * G.gColWidth);
    else
        newLine();
}

void PrintLine(const std::string& text) { PrintLine(std::string_view(text)); }
void PrintLine(const char* text) { PrintLine(std::string_view(text)); }
void PrintLine(double number) { PrintLine(vb::numberText(number)); }

// The caller's flag is restored afterwards, so a caller that set gNoNewline keeps its own setting.
void PrintInline(std::string_view text) {
    std::int16_t saved = G.gNoNewline;
    G.gNoNewline = 1;
    PrintLine(text);
    G.gNoNewline = saved;
}

// An empty segment draws nothing, so this is only a new line; with gNoNewline set the cursor does
// not move at all.
void NewLines() { PrintLine(std::string_view{}); }

// Fractional counts are allowed: from y = 30, a count of 0.5 gives 42.5, which rounds to 42.
void NewLines(double count) {
    G.gCurX = G.gLeftMargin;
    G.gCurY = detail::wholePixel(G.gCurY + count * G.gRowHeight);
}

// Draws without replacement: each pick is an index floor(size * Rnd) into the pool of the values
// still unused, and the picked value is removed. From pool {1,2,3}, Rnd 0.5 picks 2, then from
// {1,3} Rnd 0.9 picks 3. Entries 1 to 50 are zeroed first, and a count below 1 leaves them all
// zero.
void RandRoutine(int count, int maxValue) {
    if (count > maxValue) platform::endProgram("A call to SUB RandRoutine has invalid parameters");
    // count <= maxValue <= 50 keeps every write within gRandList(1..50).
    if (maxValue > 50) platform::endProgram("RandRoutine: more than 50 values to draw from");
    std::fill(G.gRandList.begin() + 1, G.gRandList.end(), 0);
    if (count < 1) return;
    std::vector<std::int16_t> pool;
    for (int v = 1; v <= maxValue; ++v) pool.push_back(static_cast<std::int16_t>(v));
    for (int taken = 1;; ++taken) {
        float product = static_cast<float>(pool.size()) * platform::Rnd();
        // The single-precision product can round up to the pool size itself.
        auto r = std::min(static_cast<std::size_t>(product), pool.size() - 1);
        G.gRandList[taken] = pool[r];
        if (taken == count) return;
        pool.erase(pool.begin() + static_cast<long>(r));  // the rest keep their order
    }
}

// Each size is rounded to whole twips and halved with integer division before the subtraction: a
// screen 15360 wide and a form 4815 wide give 7680 - 2407 = 5273.
void CenterForm(QWidget* form) {
    auto whole = [](double twips) { return static_cast<long>(std::nearbyint(twips)); };
    long left = whole(platform::screenWidthTwips()) / 2 - whole(platform::widthTwips(form)) / 2;
    long top = whole(platform::screenHeightTwips()) / 2 - whole(platform::heightTwips(form)) / 2;
    platform::moveTwips(form, static_cast<double>(left), static_cast<double>(top));
}

std::string RightAlignInTemplate(std::string_view templ, std::string_view text) {
    std::size_t p1 = templ.find('\\');
    std::size_t p2 = p1 == std::string_view::npos ? p1 : templ.find('\\', p1 + 1);
    if (p2 == std::string_view::npos)
        platform::endProgram("RightAlignInTemplate: the template needs two backslashes");
    std::size_t w = p2 - p1 + 1;
    std::string field = text.size() >= w ? std::string(text.substr(0, w))
                                         : std::string(w - text.size(), ' ') + std::string(text);
    return std::string(p1, ' ') + field + std::string(templ.size() - p2 - 1, ' ');
}

void SwapStrings(std::string& a, std::string& b) { a.swap(b); }

std::string RemoveChars(std::string_view text, std::string_view chars) {
    std::string out;
    for (char ch : text)
        if (chars.find(ch) == std::string_view::npos) out += ch;
    return out;
}

int CountOccurrences(std::string_view text, std::string_view ch) {
    if (ch.size() != 1) return 0;
    return static_cast<int>(std::count(text.begin(), text.end(), ch[0]));
}

namespace {
// p = 10^-decimals; the extra 0.0000001 lets a value like 2.0005, stored just below the half,
// still give 2000.5 -> 2001 -> 2.001. Halves go toward plus infinity, so -1.2345 becomes -1.234.
// The final product with p can carry binary noise.
double roundToDecimals(double x, int decimals) {
    double p = std::pow(10.0, -decimals);
    return std::floor(x / p + 0.5000001) * p;
}
}  // namespace

double RoundTo3(double x) { return roundToDecimals(x, 3); }
double RoundTo4(double x) { return roundToDecimals(x, 4); }

void ReleaseLessonObject() {}

}  // namespace geo
