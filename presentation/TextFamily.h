#pragma once
#include "platform/Colour.h"

#include "platform/Vb.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace platform {
class Surface;
}

// The two maths-text surfaces (lesson panel, explanation window) share one set of
// printers; this names what differs between them, so the algorithms exist once.
namespace geo::detail {

// A pixel position from grid arithmetic, to the nearest whole pixel with halves to
// the even one; decimal noise (22.500000000000004 from row 2.7) is dropped first so
// that a position meant to be a half is treated as one.
inline std::int16_t wholePixel(double v) { return vb::CInt(std::round(v * 1e6) / 1e6); }

struct TextFamily {
    // The routines named when a program ends on bad input.
    const char* wrapName;
    const char* smallCharsName;
    platform::Surface& (*surface)();
    std::int16_t& curX;
    std::int16_t& curY;
    float& curCol;
    float& curRow;
    const std::int16_t& colWidth;
    const std::int16_t& rowHeight;
    const std::int16_t& leftMargin;
    const std::int16_t& defaultWidth;
    const platform::Colour& defaultColour;
    std::int16_t& widthOverrideOn;
    float& widthOverride;
    std::int16_t& indentOn;
    float& indentCol;
    std::int16_t& noNewline;
    std::int16_t& wrapInner;
    std::int16_t& wrapExponentRun;
    bool& wrapNoBreakAfter;
    bool& wrapSegmentNoBreakAfter;
    void (*updateRowCol)();
    void (*locate)(double row, double col);
    void (*printSegment)(std::string_view);
    void (*printInline)(std::string_view);
    void (*setFontSize)(int);
    void (*resetFontSize)();
};

TextFamily& lessonFamily();
TextFamily& explanationFamily();

// Small raised characters, one cell each (shared by both families).
void printSmallChars(TextFamily& f, std::string_view text, int size);

}  // namespace geo::detail
