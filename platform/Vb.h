#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The number and text semantics that the program's texts rely on.
namespace vb {

// Nearest whole number, an exact half to the even neighbour (12.5 -> 12, 13.5 -> 14).
double roundHalfEven(double x);
std::int16_t CInt(double x);   // roundHalfEven, then 16-bit
std::int32_t CLng(double x);   // roundHalfEven, then 32-bit
double Int(double x);          // largest integer not above x
double Fix(double x);          // integer part towards zero

// A number in general format, up to 15 significant digits, no leading blank:
// 47 -> "47", 0.047 -> ".047", -0.5 -> "-.5", 1.9000000000000001 -> "1.9".
std::string numberText(double x);
// Str$: a blank before a number that is not negative: 47 -> " 47", -3 -> "-3".
std::string Str(double x);
// Decimal digits without a leading blank (CStr of a whole number or a double).
std::string CStr(double x);
// Val: reads a leading number (blanks skipped, stops at the first character that
// cannot continue it); no number gives 0.
double Val(std::string_view text);

std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// 1-based like VB; a start beyond the end gives an empty text.
std::string Mid(std::string_view s, long start, long length = -1);
// 1-based position of needle at or after start, 0 when absent.
long InStr(std::string_view haystack, std::string_view needle, long start = 1);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
std::string Space(long n);
std::string String(long n, char c);

}  // namespace vb
