#pragma once
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Program text is a byte string in the Windows ANSI code page (cp1252); it is
// turned into Unicode only at the moment it is drawn or shown.
QChar cp1252ToUnicode(unsigned char byte);
QString fromCp1252(std::string_view bytes);
// Characters outside the code page become `unheld`.
std::string toCp1252(const QString& text, char unheld = '?');

// What text typed by the user carries in place of a character that the code
// page cannot hold: the character in UTF-8 between two SUBs (the control
// character meant for that), so that a caller can refuse the text, naming the
// character, rather than store a "?" for it. fromCp1252 shows the character.
inline constexpr char kNotInCodePage = '\x1A';
std::string toCp1252Typed(const QString& text);
// The characters that typed text carries so, each once in the order typed,
// each as its SUB-framed piece.
std::vector<std::string> charactersNotInCodePage(std::string_view typed);

// A one-character string of the given code (chr$ of VB).
inline std::string chr(int code) { return std::string(1, static_cast<char>(static_cast<unsigned char>(code))); }
inline int asc(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }

}  // namespace platform
