#pragma once
#include <string>
#include <string_view>

// Small text routines for the fixed-width fields of the data files.
namespace geo {

// The text followed by blanks, cut to exactly `width` characters.
std::string PadField(std::string_view text, int width);

// The student name field at the start of a text: a record or a list entry.
std::string NameField(std::string_view text);

// The number a field of digits spells, blanks ignored ("5 ", " 5" and "05" are
// 5); reading stops at any other character, and a field without digits is 0.
int FieldValue(std::string_view field);

// Undoes the disguise of a network password field: blanks trimmed, then each
// character's code lowered by 17 (so "R" stands for "A" and "A" for "0"). A
// field of blanks gives the empty password.
std::string DecodeShiftedText(std::string_view field);

}  // namespace geo
