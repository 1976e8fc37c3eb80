#include "lessons/triangles/TriangleExplanation.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "presentation/LessonInterface.h"

namespace geo::triangles {

void startFigureExplanation(int heading) {
    lessons::showHeadingPicture(heading);
    CopyFigureToExpWindow(1, 2, 21.5, 1);
}

std::string congruenceRule(const std::array<std::string, 3>& parts, const char* caller) {
    std::string angles, sides[3];
    int sideCount = 0;
    for (const std::string& part : parts) {
        if (part.size() == 1) angles += part;
        else if (part.size() == 2) sides[sideCount++] = part;
        else platform::endProgram(std::string(caller) + ": \"" + part + "\" is no side or angle of a triangle");
    }
    auto ends = [](const std::string& side, char vertex) { return side.find(vertex) != std::string::npos; };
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
    platform::endProgram(std::string(caller) + ": " + parts[0] + ", " + parts[1] + " and " + parts[2] +
                         " prove no congruence");
}

std::string byCongruence(const std::array<std::string, 3>& parts, const char* caller) {
    return "by" + platform::chr(255) + congruenceRule(parts, caller);  // kept on one line
}

}  // namespace geo::triangles
