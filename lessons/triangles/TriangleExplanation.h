#pragma once

#include <array>
#include <string>
#include <vector>

// What the typeset explanations of the triangle lessons share.
namespace geo::triangles {

// The heading picture over the explanation, and the problem's figure copied,
// framed, beside the text (row 2, column 21.5).
void startFigureExplanation(int heading);

// The congruence that three equal corresponding parts give two triangles
// ("SSS", "SAS", "ASA" or "AAS"), the parts named in the first triangle: a
// vertex letter for its angle, two letters for a side. Parts that prove no
// congruence (three angles, two sides and an angle outside them) end the
// program, naming the caller.
std::string congruenceRule(const std::array<std::string, 3>& parts, const char* caller);

// The congruences that any number of equal corresponding parts give, in the
// order SSS, SAS, ASA, AAS, the parts named as for congruenceRule. Parts that
// give none end the program, naming the caller.
std::vector<std::string> congruenceRules(const std::vector<std::string>& parts, const char* caller);

// How an explanation names a congruence: "by SAS", with a blank that is no
// word break.
std::string byRule(const std::string& rule);
std::string byCongruence(const std::array<std::string, 3>& parts, const char* caller);

}  // namespace geo::triangles
