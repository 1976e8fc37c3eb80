/*
 * Word-wraps maths text for two surfaces, the lesson panel and the explanation window, each
 * described by one TextFamily that bundles its cursor, width, colour and wrapping-flag fields with
 * its print routines. A top-level call passes through wrapped twice: the outer pass splits the
 * text at backslash colour escapes and re-enters wrapped for each coloured segment with wrapInner
 * set. The inner pass then breaks at carriage returns and carets, and wrapPiece cuts each piece
 * greedily at blanks. The flags wrapInner, noNewline, wrapNoBreakAfter and wrapExponentRun are
 * state shared between the passes, so they are set before each nested call, and the outer pass
 * clears wrapInner and wrapNoBreakAfter at its end.
 */
#include "WrappedText.h"

#include "ExpLines.h"
#include "Exponents.h"
#include "FrmKW.h"
#include "LineBreak.h"
#include "ProgramState.h"
#include "Routines.h"
#include "TextFamily.h"
#include "TextRenderer.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"

#include <algorithm>
#include <string>
#include <vector>

namespace geo {

namespace detail {

// Built on the first call and returned by reference, so changes the wrapping code makes to its
// fields persist from one call to the next.
TextFamily& lessonFamily() {
    static TextFamily f{"PrintWrapped", "PrintSmallChars",
                        [](void) -> platform::Surface& { return frmKW().pnlLesson->surface(); },
                        G.gCurX, G.gCurY, G.gCurCol, G.gCurRow,
                        G.gColWidth, G.gRowHeight, G.gLeftMargin,
                        G.gLessonLineWidth, G.gLessonForeColor,
                        G.gWidthOverrideOn, G.gWidthOverride, G.gIndentOn, G.gIndentCol,
                        G.gNoNewline, G.gWrapInner, G.gWrapExponentRun,
                        G.gWrapNoBreakAfter, G.gWrapSegmentNoBreakAfter,
                        UpdateRowCol, Locate, PrintSegment, PrintInline,
                        SetLessonFontSize, ResetLessonFontSize};
    return f;
}

// The explanation-window counterpart, differing in its surface, its G fields, its width field
// gMaxLineChars and its routines.
TextFamily& explanationFamily() {
    static TextFamily f{"ExpPrintWrapped", "ExpPrintSmallChars",
                        [](void) -> platform::Surface& { return frmKW().picExpWindowScrolling->surface(); },
                        G.gExpCurX, G.gExpCurY, G.gExpCurCol, G.gExpCurRow,
                        G.gExpColWidth, G.gExpRowHeight, G.gExpLeftMargin,
                        G.gMaxLineChars, G.gExpForeColor,
                        G.gExpWidthOverrideOn, G.gExpWidthOverride, G.gExpIndentOn, G.gExpIndentCol,
                        G.gExpNoNewline, G.gExpWrapInner, G.gExpWrapExponentRun,
                        G.gExpWrapNoBreakAfter, G.gExpWrapSegmentNoBreakAfter,
                        ExpUpdateRowCol, ExpLocate, ExpPrintSegment,
                        [](std::string_view t) { ExpPrintInline(t); },
                        ExpSetFontSize, ExpResetFontSize};
    return f;
}

}  // namespace detail

namespace {

using detail::TextFamily;

void wrapped(TextFamily& f, std::string_view text);

// Prints without the final move to a new line and then restores the caller's noNewline, so the
// nested calls made by the outer and inner passes do not each end a line.
void wrappedInline(TextFamily& f, std::string_view text) {
    std::int16_t saved = f.noNewline;
    f.noNewline = 1;
    wrapped(f, text);
    f.noNewline = saved;
}

// The next line starts one row down, at column 1 or at the hanging indent.
void startLine(TextFamily& f) {
    // With leftMargin 16, colWidth 16, indentOn 1 and indentCol 3, the new x is 16 + 2 * 16 = 48;
    // with indentOn 0 the indent term vanishes and x is the margin.
    f.curY = static_cast<std::int16_t>(f.curY + f.rowHeight);
    f.curX = vb::CInt(f.leftMargin + f.indentOn * (f.indentCol - 1.0) * f.colWidth);
}

double lineWidth(const TextFamily& f) {
    // widthOverrideOn must be exactly 1 for the override to count; the width is in columns and is
    // compared below against the cursor column plus the piece length.
    return f.widthOverrideOn == 1 ? static_cast<double>(f.widthOverride) : static_cast<double>(f.defaultWidth);
}

// Maps a colour-escape letter, in either case, to its colour; z restores the family's default, and
// any other letter yields no colour so the caller can end the program.
std::optional<platform::Colour> colourOf(char letter, const TextFamily& f) {
    switch (letter) {
        case 'b': case 'B': return platform::RGB(0, 0, 255);
        case 'c': case 'C': return platform::RGB(0, 255, 255);
        case 'g': case 'G': return platform::RGB(0, 255, 0);
        case 'k': case 'K': return platform::RGB(0, 0, 0);
        case 'm': case 'M': return platform::RGB(255, 0, 255);
        case 'r': case 'R': return platform::RGB(255, 0, 0);
        case 'w': case 'W': return platform::RGB(255, 255, 255);
        case 'y': case 'Y': return platform::RGB(255, 255, 0);
        case 'z': case 'Z': return f.defaultColour;
        default: return std::nullopt;
    }
}

struct Segment {
    std::string text;
    platform::Colour colour;
};

// Starts with one segment in the default colour. For ab\rcd\ze it gives ab in the default colour,
// cd in red and e in the default colour. An escape at offset 0 recolours the first segment instead
// of leaving an empty one before it, while two escapes in a row elsewhere leave an empty segment.
std::vector<Segment> colourSegments(TextFamily& f, std::string_view s) {
    std::vector<Segment> segs{{std::string(), f.defaultColour}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            segs.back().text += s[i];
            continue;
        }
        // An escape whose letter ends the text (or a lone backslash at the end) does nothing.
        if (i + 2 >= s.size()) break;
        auto colour = colourOf(s[i + 1], f);
        if (!colour)
            platform::endProgram(std::string(f.wrapName) + ": unknown colour code after a backslash: " + s[i + 1]);
        if (i == 0)
            segs.back().colour = *colour;
        else
            segs.push_back({std::string(), *colour});
        // Skips the colour letter so it is not copied into the text.
        ++i;
    }
    return segs;
}

// One piece without carriage returns or carets, wrapped greedily at blanks.
void wrapPiece(TextFamily& f, std::string_view s) {
    const double w = lineWidth(f);
    const bool exponent = f.wrapExponentRun != 0;
    const bool noBreakAfter = f.wrapNoBreakAfter;
    for (;;) {
        // Re-read on each pass, because the previous pass either moved curX or started a new line.
        f.updateRowCol();
        const double c = f.curCol;
        const double len = static_cast<double>(s.size());
        std::string_view line = s, rest;
        int breakFlag = 0;
        const bool fits = s.empty() || c - 1 + len <= w;
        // Example with width 38 at column 30: a 12-character piece needs 29 + 12 = 41 columns,
        // more than 38, so it is cut with reach CInt(38 - 30 + 2) = 10 and room CInt(38 - 30 + 1)
        // = 9. With noBreakAfter set, a piece that would end exactly at column 38 is also cut, as
        // if the line were one column shorter.
        if (!fits || (noBreakAfter && c - 1 + len == w)) {
            double limit = (noBreakAfter && c - 1 + len == w) ? w - 1 : w;
            // A blank just after the last column lets the line fill it.
            const long reach = std::max<long>(0, vb::CInt(limit - c + 2));
            // A word wider than the whole line is cut at the width.
            const std::size_t room = fits ? s.size() : static_cast<std::size_t>(std::max(1, int{vb::CInt(w - c + 1)}));
            const LineCut cut = cutLine(s, static_cast<std::size_t>(reach), room);
            // When the cut is not at a blank and the cursor is not already at the start of a line,
            // nothing is printed: a new line is started and the whole piece is tried again there.
            if (!cut.atBlank) {
                const int lineStart = vb::CInt(f.leftMargin + f.indentOn * (f.indentCol - 1.0) * f.colWidth);
                if (f.curX > lineStart) {
                    startLine(f);
                    continue;
                }
            }
            line = cut.line;
            rest = cut.rest;
            // The blanks that lead the rest are dropped, and breakFlag counts one column for the
            // blank itself.
            if (cut.atBlank) {
                rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
                breakFlag = 1;
            }
        }
        // Exponent runs are printed at size 14 by printSmallChars, and here only the blank's
        // column is added to curX. Ordinary text advances curX by its characters plus the blank,
        // in steps of colWidth.
        if (exponent) {
            printSmallChars(f, line, 14);
            if (breakFlag) f.curX = static_cast<std::int16_t>(f.curX + f.colWidth);
        } else {
            f.printSegment(line);
            f.curX = vb::CInt(f.curX + static_cast<double>(line.size() + breakFlag) * f.colWidth);
        }
        if (rest.empty()) return;
        s = rest;
        // A cut that was not at a blank sends the rest to the next line.
        if (!breakFlag) startLine(f);
    }
}

void innerPass(TextFamily& f, std::string_view s) {
    // Each carriage return ends a line: the text before it goes through a nested inline call, and
    // startLine moves down. A return at the very end leaves nothing more to print.
    for (std::size_t cr; (cr = s.find('\r')) != std::string_view::npos;) {
        if (cr > 0) wrappedInline(f, s.substr(0, cr));
        startLine(f);
        s.remove_prefix(cr + 1);
        if (s.empty()) return;
    }
    // Text with no caret is a single piece for wrapPiece.
    if (s.find('^') == std::string_view::npos) return wrapPiece(f, s);

    struct Run {
        std::string text;
        bool exponent;
    };
    std::vector<Run> runs;
    bool inExponent = false;
    // Carets toggle exponent mode and are dropped. Each exponent character becomes a run of its
    // own, while ordinary characters gather into one run: x^23^ y gives x, 2, 3 and " y", with the
    // middle two as exponents. A ^^ pair adds nothing.
    for (char ch : s) {
        if (ch == '^') {
            inExponent = !inExponent;
        } else if (inExponent || runs.empty() || runs.back().exponent) {
            runs.push_back({std::string(1, ch), inExponent});
        } else {
            runs.back().text += ch;
        }
    }
    const bool segmentNoBreakAfter = f.wrapSegmentNoBreakAfter;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        f.wrapExponentRun = runs[k].exponent ? 1 : 0;
        // A run stays on the line with the next one unless the next run starts with a blank, and
        // the last run takes the segment's setting from the outer pass. Runs are never empty, so
        // text[0] can always be read.
        f.wrapNoBreakAfter = k + 1 < runs.size() ? runs[k + 1].text[0] != ' ' : segmentNoBreakAfter;
        wrappedInline(f, runs[k].text);
    }
    // Cleared so that later pieces print at normal size.
    f.wrapExponentRun = 0;
}

void wrapped(TextFamily& f, std::string_view text) {
    // Works on a copy in which each ~ becomes a double quote. A call made while wrapInner is 1 is
    // a nested call from the outer pass and goes straight to the inner pass.
    std::string s(text);
    std::replace(s.begin(), s.end(), '~', '"');
    if (f.wrapInner == 1) return innerPass(f, s);

    std::vector<Segment> segs = colourSegments(f, s);
    auto& surface = f.surface();
    // Set before the segments are printed, so each wrappedInline call below takes the inner
    // branch.
    f.wrapInner = 1;
    const bool inlineCall = f.noNewline != 0;
    for (std::size_t k = 0; k < segs.size(); ++k) {
        surface.setForeColor(segs[k].colour);
        // A segment that an escape joins to the next one without a blank must not end a line by
        // itself, so both no-break flags are set for it. An empty following segment also counts as
        // joined.
        bool joined = k + 1 < segs.size() && (segs[k + 1].text.empty() || segs[k + 1].text[0] != ' ');
        f.wrapNoBreakAfter = f.wrapSegmentNoBreakAfter = joined;
        wrappedInline(f, segs[k].text);
    }
    // Only a call that was not itself inline moves to a new line at the end.
    if (!inlineCall) startLine(f);
    // Cleared so the next top-level call takes the outer pass again.
    f.wrapInner = 0;
    f.wrapNoBreakAfter = false;
    surface.setForeColor(f.defaultColour);
}

// Runs the printer with a flag set, putting it back even when the program ends.
template <class T>
struct Restore {
    T& ref;
    T saved;
    // Writes back saved, the value given at construction, which need not be the field's earlier
    // value; CountRowsNarrow builds it with 0.
    ~Restore() { ref = saved; }
};

// Hanging indent for the call; afterwards the cursor goes back to the left margin.
void indented(TextFamily& f, std::string_view text, double indentCol) {
    // The indent is on only for this call. Afterwards curX goes to the left margin, undoing the
    // indent that the final startLine in wrapped applied.
    f.indentOn = 1;
    f.indentCol = static_cast<float>(indentCol);
    wrapped(f, text);
    f.indentOn = 0;
    f.curX = f.leftMargin;
}

void widthOverride(TextFamily& f, int width, bool on) {
    // Switching the override off keeps the last stored width; only the on flag decides whether it
    // is used.
    f.widthOverrideOn = on ? 1 : 0;
    if (on) f.widthOverride = static_cast<float>(width);
}

}  // namespace

void PrintWrapped(std::string_view text) { wrapped(detail::lessonFamily(), text); }

void PrintWrappedInline(std::string_view text) { wrappedInline(detail::lessonFamily(), text); }

void PrintWrappedIndented(std::string_view text, double indentCol) {
    indented(detail::lessonFamily(), text, indentCol);
}

void PrintWrappedWidth(std::string_view text, int width) {
    widthOverride(detail::lessonFamily(), width, true);
    PrintWrapped(text);
    widthOverride(detail::lessonFamily(), width, false);
}

void PrintWrappedIndentedWidth(std::string_view text, double indentCol, int width) {
    widthOverride(detail::lessonFamily(), width, true);
    PrintWrappedIndented(text, indentCol);
    widthOverride(detail::lessonFamily(), width, false);
}

void PrintWrappedNarrow(std::string_view text) { PrintWrappedWidth(text, 38); }

float CountRowsNarrow(std::string_view text) {
    // The start row and column are read after UpdateRowCol so they match curX and curY.
    // gMeasureOnly is 1 only while printing and is 0 afterwards, whatever it was before. The count
    // includes the move to a new line that PrintWrapped makes at its end, and Locate returns the
    // cursor to where it started.
    UpdateRowCol();
    const float r0 = G.gCurRow, c0 = G.gCurCol;
    {
        Restore<std::int16_t> measuring{G.gMeasureOnly, 0};
        G.gMeasureOnly = 1;
        PrintWrappedNarrow(text);
    }
    UpdateRowCol();
    const float rows = G.gCurRow - r0;
    Locate(r0, c0);
    return rows;
}

void ExpPrintWrapped(std::string_view text) { wrapped(detail::explanationFamily(), text); }

void ExpPrintWrappedInline(std::string_view text) { wrappedInline(detail::explanationFamily(), text); }

void ExpPrintWrappedIndented(std::string_view text, double indentCol) {
    indented(detail::explanationFamily(), text, indentCol);
}

void ExpPrintWrappedIndentedWidth(std::string_view text, double indentCol, int width) {
    widthOverride(detail::explanationFamily(), width, true);
    ExpPrintWrappedIndented(text, indentCol);
    widthOverride(detail::explanationFamily(), width, false);
}

void ExpSetFontSize(int size) { frmKW().picExpWindowScrolling->surface().setFontSize(size); }

void ExpResetFontSize() { ExpSetFontSize(20); }

}  // namespace geo
