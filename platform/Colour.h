/*
 * Packs a colour into one 32-bit value in the Windows layout and unpacks it, and converts both
 * ways to QColor. The named colours are compile-time constants built the same way.
 */
#pragma once
#include <QColor>
#include <cstdint>

namespace platform {

// Colours are stored as Windows values: red in the low byte, blue in the third.
using Colour = std::uint32_t;

constexpr Colour RGB(int r, int g, int b) {
    // Each channel is masked to 8 bits, so 256 wraps to 0. For example, RGB(255, 128, 0) gives
    // 0x0080FF.
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red(Colour c) { return c & 0xFF; }
constexpr int green(Colour c) { return (c >> 8) & 0xFF; }
constexpr int blue(Colour c) { return (c >> 16) & 0xFF; }

inline QColor toQColor(Colour c) { return QColor(red(c), green(c), blue(c)); }
inline Colour fromQColor(const QColor& q) { return RGB(q.red(), q.green(), q.blue()); }

namespace colours {
constexpr Colour Black = RGB(0, 0, 0);
constexpr Colour White = RGB(255, 255, 255);
constexpr Colour Red = RGB(255, 0, 0);
constexpr Colour Green = RGB(0, 255, 0);
constexpr Colour Blue = RGB(0, 0, 255);
constexpr Colour Cyan = RGB(0, 255, 255);
constexpr Colour Magenta = RGB(255, 0, 255);
constexpr Colour Yellow = RGB(255, 255, 0);
constexpr Colour Grey = RGB(192, 192, 192);
}  // namespace colours

}  // namespace platform
