/*
 * Gives the program's number and text rules: rounding and truncation, number formatting, Val
 * parsing, and 1-based string functions. numberText formats numbers; Str and CStr are thin
 * wrappers over it. Val reads a leading number, with a fast path for short whole numbers. The
 * string helpers treat zero or negative counts as empty and clamp counts to the text's length
 * instead of failing.
 */
#include "Vb.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vb {

// nearbyint follows the current rounding mode; under the default it rounds ties to even.
double roundHalfEven(double x) { return std::nearbyint(x); }  // default FE_TONEAREST

// Rounding comes before narrowing, so CInt(2.5) is 2 and CInt(3.5) is 4.
std::int16_t CInt(double x) { return static_cast<std::int16_t>(roundHalfEven(x)); }
std::int32_t CLng(double x) { return static_cast<std::int32_t>(roundHalfEven(x)); }
// Int and Fix differ only below zero: Int(-2.5) is -3, Fix(-2.5) is -2.
double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

std::string numberText(double x) {
    // Negative zero compares equal to 0, so it prints "0" rather than "-0".
    if (x == 0) return "0";
    // Whole numbers of up to 15 digits print as they stand: the common case, and
    // a lesson turns thousands of them into text a second.
    if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
        char digits[24];
        // Below 1e15 the value fits a long long exactly, so the digits are exact.
        auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(x)).ptr;
        return std::string(digits, end);
    }
    // As printf's "%.15G" writes it (to_chars is bound to the same digits, and
    // faster), with a capital E.
    char buf[64];
    std::string s;
    if (std::isfinite(x)) {
        s.assign(buf, std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr);
        if (auto e = s.find('e'); e != std::string::npos) s[e] = 'E';
    } else {
        // Infinities and NaN go through printf, whose %G writes them in capitals.
        std::snprintf(buf, sizeof buf, "%.15G", x);
        s = buf;
    }
    std::string exp;
    if (auto e = s.find('E'); e != std::string::npos) {
        exp = s.substr(e);
        s = s.substr(0, e);
    }
    // Zeros are trimmed only from a mantissa that has a point, so "100" keeps its zeros while
    // "2.50" would become "2.5".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (!exp.empty()) {
        // "E-05" -> "E-05"; VB writes two digits at least, as printf does.
        return s + exp;
    }
    // Only a number without an exponent loses its leading zero: 0.047 becomes ".047" and -0.5
    // becomes "-.5".
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

std::string Str(double x) {
    std::string s = numberText(x);
    // Zero also gets the blank (" 0"); NaN fails the comparison and gets none.
    return x >= 0 ? " " + s : s;
}

std::string CStr(double x) { return numberText(x); }

double Val(std::string_view text) {
    std::string digits;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    // The sign is kept in the digit text, which both the strtod path and the whole-number path
    // read.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits.push_back(text[i++]);
    bool seenPoint = false, seenDigit = false;
    // A whole number of up to 15 digits is exact in a double: no need for strtod.
    bool whole = true;
    double wholeValue = 0;
    int digitCount = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        // Because blanks are skipped, " 1 2 3" reads as 123.
        if (c == ' ' || c == '\t') continue;  // VB ignores blanks inside a number
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits.push_back(c);
            seenDigit = true;
            wholeValue = wholeValue * 10 + (c - '0');
            ++digitCount;
        } else if (c == '.' && !seenPoint) {
            digits.push_back(c);
            seenPoint = true;
            whole = false;
        } else if ((c == 'e' || c == 'E') && seenDigit) {
            whole = false;
            std::string tail = "e";
            size_t j = i + 1;
            if (j < text.size() && (text[j] == '-' || text[j] == '+')) tail.push_back(text[j++]);
            size_t k = j;
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
            if (k > j) digits += tail + std::string(text.substr(j, k - j));
            break;
        } else {
            break;
        }
    }
    if (!seenDigit) return 0;
    // More than 15 digits could lose exactness in the running sum, so those go to strtod. "-"
    // alone returns 0 at the line above.
    if (whole && digitCount <= 15) return digits[0] == '-' ? -wholeValue : wholeValue;
    return std::strtod(digits.c_str(), nullptr);
}

std::string LTrim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}
std::string RTrim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}
std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }
std::string UCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
std::string LCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}
std::string Left(std::string_view s, long n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, std::min<size_t>(s.size(), static_cast<size_t>(n))));
}
std::string Right(std::string_view s, long n) {
    if (n <= 0) return {};
    size_t k = std::min<size_t>(s.size(), static_cast<size_t>(n));
    return std::string(s.substr(s.size() - k));
}
std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) start = 1;
    size_t from = static_cast<size_t>(start - 1);
    // A start below 1 acts as 1, and a negative length takes the rest; substr clamps a length past
    // the end.
    if (from >= s.size()) return {};
    if (length < 0) return std::string(s.substr(from));
    return std::string(s.substr(from, static_cast<size_t>(length)));
}
long InStr(std::string_view haystack, std::string_view needle, long start) {
    if (start < 1) start = 1;
    // A start one past the end is still allowed, so an empty needle there gives size + 1:
    // InStr("abc", "", 4) is 4.
    if (static_cast<size_t>(start - 1) > haystack.size()) return 0;
    auto p = haystack.find(needle, static_cast<size_t>(start - 1));
    return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}
std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
    // An empty search text returns the input unchanged, which keeps the loop below from never
    // advancing.
    if (find.empty()) return std::string(s);
    std::string out;
    size_t pos = 0;
    while (true) {
        auto p = s.find(find, pos);
        if (p == std::string_view::npos) break;
        out.append(s.substr(pos, p - pos));
        out.append(with);
        // The search resumes in the source after the match, so inserted text is never searched
        // again: Replace("aa", "a", "aa") gives "aaaa".
        pos = p + find.size();
    }
    out.append(s.substr(pos));
    return out;
}
std::string Space(long n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }
std::string String(long n, char c) { return n > 0 ? std::string(static_cast<size_t>(n), c) : std::string(); }

}  // namespace vb
