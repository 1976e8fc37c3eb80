#pragma once
#include <cstddef>
#include <string_view>

namespace geo {

// The first line cut off a text, and the text that goes on after it.
struct LineCut {
    std::string_view line;
    std::string_view rest;  // begins after the dropped blank; blanks after it stay
    bool atBlank = false;   // false: no blank within reach, the text was cut hard
};

// The one line breaker of the text printers. Breaks `text` at the last blank
// among its first `reach` characters, leaving the blank out of both parts; the
// first `keep` characters (a hanging indent) offer no break. Without such a
// blank the text is cut after `room` characters, or, when the kept characters
// fill the room, after them and one more, so that every line takes something
// of the text.
LineCut cutLine(std::string_view text, std::size_t reach, std::size_t room, std::size_t keep = 0);

}  // namespace geo
