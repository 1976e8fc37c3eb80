#pragma once
#include "platform/Surface.h"

#include <string>
#include <string_view>
#include <vector>

namespace resources {

// A sheet is a picture written as text: a page of maths text in the program's
// own notation plus a few drawing lines, so that correcting a picture means
// editing its source. The format is described at the top of Sheet.cpp.

// Renders a sheet source onto a new surface of the size the source declares.
// A malformed source ends the program, naming the sheet and the line.
platform::Surface renderSheet(std::string_view source, std::string_view name);

// The text lines of a sheet as written, in order: its text lines (leading
// blanks removed, empty lines left out) and the texts of its labels.
std::vector<std::string> sheetTextLines(std::string_view source);

}  // namespace resources
