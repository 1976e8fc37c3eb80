#pragma once
// A reading of a data file's bytes written apart from the program's, from
// the rule and the field forms the README states, for tests to hold the
// program's readings against:
// - an entry is a record as a writer writes it, field by field;
// - a file is cut into whole records and pieces shorter than a record the
//   way with the fewest records that no writer wrote (pieces, records that are
//   no entry; nothing in a crash's zeros at the very end), and of those, the
//   way that keeps the most entries on the length's boundaries: so where
//   each record on the boundaries is an entry, they are the file, with at
//   most a piece shorter than a record after them;
// - where two such ways keep different entries, the file cannot be told.
// - a file is another layout's where that layout's reading keeps more
//   entries, or as many where either reading is its boundary records with
//   as little damage (then which cannot be told); none of the program's
//   where no reading keeps an entry.
// Small files only: every such way is looked at.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace reading_oracle {

enum class Layout { StandAlone, Network, Classes, Results };

inline int lengthOf(Layout layout) {
    switch (layout) {
        case Layout::StandAlone: return 25;
        case Layout::Network: return 31;
        case Layout::Classes: return 32;
        case Layout::Results: return 25;
    }
    return 0;
}

namespace detail {
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool digitsOrBlanks(std::string_view f) {
    return std::all_of(f.begin(), f.end(), [](char c) { return isDigit(c) || c == ' '; });
}
// Text padded on the right: no control character but a tab or a line break,
// something to see, at most nine digits, and after five blanks in a row, or
// three before a digit, only blanks.
inline bool name(std::string_view f) {
    int digits = 0, run = 0;
    bool five = false, three = false, seen = false;
    for (const char c : f) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\x1a') return false;
        if (c != ' ' && (five || (three && isDigit(c)))) return false;
        seen = seen || c != ' ';
        digits += isDigit(c) ? 1 : 0;
        run = c == ' ' ? run + 1 : 0;
        five = five || run >= 5;
        three = three || run >= 3;
    }
    return seen && digits <= 9;
}
// "7 ", " 7" or "07": 1 to 99.
inline bool number(std::string_view f) {
    return digitsOrBlanks(f) && f.find_first_not_of(' ') != std::string_view::npos &&
           !(f == "00" || f == "0 " || f == " 0");
}
// Blanks, or the disguise of letters and digits (codes raised by 17) with
// blanks before or after.
inline bool password(std::string_view f) {
    size_t at = 0;
    const auto disguised = [](char c) { return (c >= 'A' && c <= 'J') || (c >= 'R' && c <= 'k'); };
    while (at < f.size() && f[at] == ' ') ++at;
    while (at < f.size() && disguised(f[at])) ++at;
    while (at < f.size() && f[at] == ' ') ++at;
    return at == f.size();
}
}  // namespace detail

inline bool entry(Layout layout, std::string_view r) {
    using namespace detail;
    switch (layout) {
        case Layout::StandAlone:
            return name(r.substr(0, 21)) && number(r.substr(21, 2)) && r.substr(23, 2) == "99";
        case Layout::Network:
            return name(r.substr(0, 21)) && number(r.substr(21, 2)) && number(r.substr(23, 2)) &&
                   password(r.substr(25, 6));
        case Layout::Classes:
            return name(r.substr(0, 25)) && number(r.substr(30, 2));
        case Layout::Results: {
            const bool letter = (r[0] >= 'A' && r[0] <= 'Z') || (r[0] >= 'a' && r[0] <= 'z');
            const std::string_view md = r.substr(6, 4);
            if (!letter || !isDigit(r[1]) || !digitsOrBlanks(r.substr(2, 4)) ||
                !std::all_of(r.begin() + 6, r.begin() + 12, isDigit) || !digitsOrBlanks(r.substr(12)))
                return false;
            const int month = (md[0] - '0') * 10 + (md[1] - '0'), day = (md[2] - '0') * 10 + (md[3] - '0');
            return month >= 1 && month <= 12 && day >= 1 && day <= 31;
        }
    }
    return false;
}

// A way of reading a file: its records and pieces, in order; the last step
// may be the piece after the last record.
struct Step {
    std::size_t at = 0, length = 0;
};

// What records that no writer wrote a way of reading holds.
inline int damageOf(Layout layout, std::string_view bytes, const std::vector<Step>& way) {
    const std::size_t length = static_cast<std::size_t>(lengthOf(layout));
    const std::size_t lastByte = bytes.find_last_not_of('\0');
    const std::size_t zeros = lastByte == std::string_view::npos ? 0 : lastByte + 1;
    int damage = 0;
    for (const Step& s : way) {
        if (s.length == 0 || s.at >= zeros) continue;
        if (s.length != length || !entry(layout, bytes.substr(s.at, length))) ++damage;
    }
    return damage;
}

struct Verdict {
    int damage = 0;                      // of a way with the least
    bool tie = false;                    // two such ways keep different entries
    std::vector<std::size_t> entries;    // the places of the entries every such way keeps
    std::size_t fewestEntries = 0, mostEntries = 0;  // that such a way keeps
    bool clean = false;                  // the records on the boundaries are entries, with at most a piece after them
};

namespace detail {
// What each way costs, damage first, then the entries on the boundaries it
// keeps, as one number: the least from each place to the end.
struct Costs {
    static constexpr long long kDamage = 1 << 20, kNone = 1LL << 50;
    Costs(Layout layout, std::string_view bytes)
        : layout_(layout), bytes_(bytes), length_(static_cast<std::size_t>(lengthOf(layout))) {
        const std::size_t lastByte = bytes.find_last_not_of('\0');
        zeros_ = lastByte == std::string_view::npos ? 0 : lastByte + 1;
        entries_.resize(bytes.size() + 1);
        for (std::size_t at = 0; at + length_ <= bytes.size(); ++at) entries_[at] = entry(layout, bytes.substr(at, length_));
        least.assign(bytes.size() + 1, kNone);
        least[bytes.size()] = 0;
        for (std::size_t p = bytes.size(); p-- > 0;)
            for (std::size_t len = 1; len <= length_ && p + len <= bytes.size(); ++len)
                least[p] = std::min(least[p], cost(p, len) + least[p + len]);
    }
    bool isEntry(std::size_t at) const { return entries_[at]; }
    long long cost(std::size_t at, std::size_t len) const {
        if (len == length_ && isEntry(at)) return at % length_ == 0 ? -1 : 0;
        return at >= zeros_ ? 0 : kDamage;
    }
    int damage() const { return static_cast<int>((least[0] + kDamage / 2) / kDamage); }
    Layout layout_;
    std::string_view bytes_;
    std::size_t length_, zeros_ = 0;
    std::vector<bool> entries_;
    std::vector<long long> least;
};
}  // namespace detail

// The damage of a way with the least.
inline int leastDamage(Layout layout, std::string_view bytes) { return detail::Costs(layout, bytes).damage(); }

inline Verdict read(Layout layout, std::string_view bytes) {
    const std::size_t length = static_cast<std::size_t>(lengthOf(layout)), size = bytes.size();
    const detail::Costs costs(layout, bytes);
    const std::size_t zeros = costs.zeros_;
    const auto isEntry = [&](std::size_t at) { return at + length <= size && costs.isEntry(at); };
    const auto cost = [&](std::size_t at, std::size_t len) { return costs.cost(at, len); };
    const std::vector<long long>& least = costs.least;
    Verdict verdict;
    // Every way that costs the least, and the entries it keeps.
    std::set<std::vector<std::size_t>> ways;
    std::vector<std::size_t> keeps;
    long looked = 0;
    std::function<void(std::size_t)> walk = [&](std::size_t p) {
        // A crash's zeros keep nothing, however they are cut.
        if (++looked > 200000) return;
        if (p == size || p >= zeros) {
            ways.insert(keeps);
            return;
        }
        for (std::size_t len = 1; len <= length && p + len <= size; ++len) {
            if (cost(p, len) + least[p + len] != least[p]) continue;
            const bool keep = len == length && isEntry(p);
            if (keep) keeps.push_back(p);
            walk(p + len);
            if (keep) keeps.pop_back();
        }
    };
    walk(0);
    verdict.tie = ways.size() > 1;
    std::set<std::size_t> all(ways.begin()->begin(), ways.begin()->end());
    for (const auto& way : ways) {
        std::set<std::size_t> both;
        for (std::size_t p : way)
            if (all.count(p)) both.insert(p);
        all = both;
    }
    verdict.entries.assign(all.begin(), all.end());
    verdict.damage = costs.damage();
    verdict.fewestEntries = verdict.mostEntries = ways.begin()->size();
    for (const auto& way : ways) {
        verdict.fewestEntries = std::min(verdict.fewestEntries, way.size());
        verdict.mostEntries = std::max(verdict.mostEntries, way.size());
    }
    verdict.clean = true;
    for (std::size_t at = 0; at + length <= size; at += length) verdict.clean = verdict.clean && isEntry(at);
    return verdict;
}

// Whether a file that `own`'s readers refuse as another layout's has a
// reading in one of `others` with as many entries as its own, by the rule
// above.
inline bool anotherLayoutReadsAsWell(Layout own, const std::vector<Layout>& others, std::string_view bytes) {
    const Verdict mine = read(own, bytes);
    return std::any_of(others.begin(), others.end(), [&](Layout other) {
        const Verdict theirs = read(other, bytes);
        return theirs.mostEntries > mine.fewestEntries ||
               (theirs.mostEntries == mine.fewestEntries && (theirs.clean || mine.clean) && theirs.damage <= mine.damage);
    });
}

}  // namespace reading_oracle
