/*
 * Turns the corresponding parts an explanation cites into a congruence rule and its printed
 * phrase. ruleOfThree sorts one triple into two-letter sides and one-letter angles and checks
 * which sides end at the angle vertices. congruenceRule demands a rule from exactly three parts,
 * while congruenceRules tries every triple of a longer list. byRule and byCongruence format the
 * result, and parts that give nothing end the program with the caller's name in the message.
 */
#include "lessons/triangles/TriangleExplanation.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "presentation/LessonInterface.h"

#include <algorithm>

namespace geo::triangles {

void startFigureExplanation(int heading) {
    lessons::showHeadingPicture(heading);
    CopyFigureToExpWindow(1, 2, 21.5, 1);
}

namespace {

// The one rule three parts give, or nothing.
std::string ruleOfThree(const std::array<std::string, 3>& parts, const char* caller) {
    std::string angles, sides[3];
    int sideCount = 0;
    for (const std::string& part : parts) {
        if (part.size() == 1) angles += part;
        else if (part.size() == 2) sides[sideCount++] = part;
        else platform::endProgram(std::string(caller) + ": \"" + part + "\" is no side or angle of a triangle");
    }
    auto ends = [](const std::string& side, char vertex) { return side.find(vertex) != std::string::npos; };
    // Sides AB and AC with angle A give SAS, but with angle B the switch falls through to nothing.
    // One side AB with angles A and B gives ASA, and with A and C it gives AAS. Three angles reach
    // the default.
    switch (sideCount) {
    case 3: return "SSS";
    case 2:
        // The angle must be the one the two sides make.
        if (ends(sides[0], angles[0]) && ends(sides[1], angles[0])) return "SAS";
        break;
    case 1:
        return ends(sides[0], angles[0]) && ends(sides[0], angles[1]) ? "ASA" : "AAS";
    default: break;
    }
    return {};
}

}  // namespace

std::string congruenceRule(const std::array<std::string, 3>& parts, const char* caller) {
    const std::string rule = ruleOfThree(parts, caller);
    if (rule.empty())
        platform::endProgram(std::string(caller) + ": " + parts[0] + ", " + parts[1] + " and " + parts[2] +
                             " prove no congruence");
    return rule;
}

std::vector<std::string> congruenceRules(const std::vector<std::string>& parts, const char* caller) {
    std::vector<std::string> rules;
    // Every triple i < j < k is classified, so a rule can be found more than once. The fixed list
    // below both orders and deduplicates them: AB, BC, CA and B give SSS, then SAS.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            for (std::size_t k = j + 1; k < parts.size(); ++k)
                if (std::string rule = ruleOfThree({parts[i], parts[j], parts[k]}, caller); !rule.empty())
                    rules.push_back(rule);
    std::vector<std::string> ordered;
    for (const char* rule : {"SSS", "SAS", "ASA", "AAS"})
        if (std::find(rules.begin(), rules.end(), rule) != rules.end()) ordered.push_back(rule);
    if (ordered.empty()) {
        std::string named;
        for (const std::string& part : parts) named += (named.empty() ? "" : ", ") + part;
        platform::endProgram(std::string(caller) + ": " + named + " prove no congruence");
    }
    return ordered;
}

std::string byRule(const std::string& rule) {
    return "by" + platform::chr(255) + rule;  // kept on one line
}

std::string byCongruence(const std::array<std::string, 3>& parts, const char* caller) {
    return byRule(congruenceRule(parts, caller));
}

}  // namespace geo::triangles
