/*
 * Cuts, pads, reads and decodes single fixed-width fields of the data files; each routine works on
 * its argument alone, with no shared state.
 */
#include "RecordFields.h"

#include "DataFiles.h"
#include "platform/Vb.h"

namespace geo {

std::string PadField(std::string_view text, int width) {
    std::string field(text.substr(0, static_cast<size_t>(width)));
    // Blanks fill out a short text; the cut above limits a long one.
    field.resize(static_cast<size_t>(width), ' ');
    return field;
}

std::string NameField(std::string_view text) { return std::string(kStudentName.of(text)); }

int FieldValue(std::string_view field) {
    int value = 0;
    for (char c : field) {
        // Blanks between digits are skipped too, so " 1 2" reads 12.
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 1000000) break;  // no field of the data files is that wide
    }
    return value;
}

std::string DecodeShiftedText(std::string_view field) {
    std::string plain = vb::Trim(field);
    for (char& c : plain) c = static_cast<char>(static_cast<unsigned char>(c) - 17);
    return plain;
}

}  // namespace geo
