/*
 * Converts between cp1252 byte strings and Unicode QStrings. Bytes 0x80 to 0x9F go through the
 * kHigh table, and all other bytes keep their own code point. For typed text, a character the code
 * page lacks is kept as its UTF-8 bytes between two SUB bytes instead of a substitute. fromCp1252
 * shows such framed characters again, and charactersNotInCodePage lists them. toCp1252, by
 * contrast, replaces them with one chosen byte.
 */
#include "Cp1252.h"

#include <algorithm>
#include <QList>
#include <array>

namespace platform {

namespace {
// 0x80..0x9F differ from Latin-1; unassigned slots keep their C1 value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

QChar cp1252ToUnicode(unsigned char byte) {
    // Outside this range, the byte's value is its Latin-1 code point.
    if (byte >= 0x80 && byte <= 0x9F) return QChar(kHigh[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

namespace {

// The UTF-8 character framed by SUBs at `at`, and the length of the frame;
// none where the bytes there are not such a frame.
std::pair<QString, size_t> framedCharacter(std::string_view bytes, size_t at) {
    const size_t end = bytes.find(kNotInCodePage, at + 1);
    // Between the two SUBs lie 2 to 4 bytes. A held character needs no frame, so an unheld one is
    // never a single UTF-8 byte.
    if (end == std::string_view::npos || end - at < 3 || end - at > 5) return {};
    const std::string_view inside = bytes.substr(at + 1, end - at - 1);
    // The first byte must be a multi-byte UTF-8 lead byte.
    if (static_cast<unsigned char>(inside[0]) < 0xC0) return {};
    const QString character = QString::fromUtf8(inside.data(), static_cast<qsizetype>(inside.size()));
    // The round trip rejects malformed UTF-8, and the size check rejects a frame holding more than
    // one code point.
    if (character.toUtf8() != QByteArray(inside.data(), static_cast<qsizetype>(inside.size())) ||
        character.toUcs4().size() != 1)
        return {};
    // The length counts both SUBs: a two-byte character at 0 ends its frame at 3, giving 4.
    return {character, end - at + 1};
}

// The code page's byte for a character, or -1.
int byteFor(char32_t u) {
    // ASCII and 0xA0 to 0xFF map to the same byte value.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    // Unassigned slots of kHigh hold their C1 value, so U+0081 maps back to 0x81.
    for (int i = 0; i < 32; ++i)
        if (kHigh[static_cast<size_t>(i)] == u) return 0x80 + i;
    return -1;
}

}  // namespace

QString fromCp1252(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == kNotInCodePage) {
            if (auto [character, length] = framedCharacter(bytes, i); length) {
                out.append(character);
                // The loop's own ++i covers the last byte of the frame.
                i += length - 1;
                continue;
            }
        }
        // A SUB that does not frame a valid character is kept as an ordinary byte.
        out.append(cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    }
    return out;
}

std::string toCp1252(const QString& text, char unheld) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Each UTF-16 unit is mapped on its own, so a character beyond the BMP gives two `unheld`
    // bytes.
    for (QChar ch : text) {
        const int byte = byteFor(ch.unicode());
        out.push_back(byte < 0 ? unheld : static_cast<char>(byte));
    }
    return out;
}

std::string toCp1252Typed(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Whole code points are read here, so each unheld character is framed once.
    for (const uint u : text.toUcs4()) {
        if (const int byte = byteFor(u); byte >= 0) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        out += kNotInCodePage;
        const char32_t c = u;
        out += QString::fromUcs4(&c, 1).toStdString();
        out += kNotInCodePage;
    }
    return out;
}

std::vector<std::string> charactersNotInCodePage(std::string_view typed) {
    std::vector<std::string> found;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] != kNotInCodePage) continue;
        if (auto [character, length] = framedCharacter(typed, i); length) {
            std::string piece(typed.substr(i, length));
            // A repeated character is listed only at its first appearance.
            if (std::find(found.begin(), found.end(), piece) == found.end()) found.push_back(std::move(piece));
            i += length - 1;
        }
    }
    return found;
}

}  // namespace platform
