/*
 * Implements the one line breaker: it scans back from the reach for a blank past the kept
 * characters, else cuts hard.
 */
#include "LineBreak.h"

#include <algorithm>

namespace geo {

LineCut cutLine(std::string_view text, std::size_t reach, std::size_t room, std::size_t keep) {
    const std::size_t end = std::min(reach, text.size());
    for (std::size_t i = end; i > keep; --i)
        if (text[i - 1] == ' ') return {text.substr(0, i - 1), text.substr(i), true};
    // keep 3, room 2: the hard cut falls after 4 characters, so each line takes some text.
    const std::size_t cut = std::min(std::max(room, keep + 1), text.size());
    return {text.substr(0, cut), text.substr(cut), false};
}

}  // namespace geo
