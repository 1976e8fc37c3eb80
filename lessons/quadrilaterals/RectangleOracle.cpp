/*
 * Checks a type 26 problem using only its text. checkRectangle reads CD, the stated fact and the
 * asked quantity from the question lines, then turns the fact into the rectangle's height. measure
 * computes the asked value from the coordinates that Rectangle gives the five points. Each box is
 * parsed by rectangleBoxValue, and the result is the letter of the matching box, 'E' when none
 * matches, or '?' with a reason when the problem cannot be read or is inconsistent.
 */
#include "lessons/quadrilaterals/QuadrilateralOracles.h"

#include "platform/Cp1252.h"
#include "platform/Vb.h"

#include <cmath>
#include <numbers>

namespace geo::quadrilaterals {

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;
// These are the byte codes the lesson prints through chr(217) and chr(133), and they are matched
// byte for byte.
constexpr unsigned char kAngleSign = 217, kRadical = 133;

struct Point {
    double x = 0, y = 0;
};

// The rectangle ABCD (A top left, D bottom left) with DC = width and AD = height;
// E where the diagonals meet.
struct Rectangle {
    double width = 1, height = 1;
    // An unknown name gives NaN coordinates, so any measure built on it is NaN and compares
    // unequal to every box.
    Point at(char name) const {
        switch (name) {
        case 'A': return {0, height};
        case 'B': return {width, height};
        case 'C': return {width, 0};
        case 'D': return {0, 0};
        case 'E': return {width / 2, height / 2};
        default: return {std::nan(""), std::nan("")};
        }
    }
    double distance(char p, char q) const {
        Point a = at(p), b = at(q);
        return std::hypot(a.x - b.x, a.y - b.y);
    }
    // The angle at the middle point, in degrees.
    double angle(const std::string& pqr) const {
        Point p = at(pqr[0]), q = at(pqr[1]), r = at(pqr[2]);
        double d = std::atan2(r.y - q.y, r.x - q.x) - std::atan2(p.y - q.y, p.x - q.x);
        d = std::fabs(std::remainder(d, 2 * std::numbers::pi));
        return d * kDeg;
    }
    // Half the absolute cross product. Example, width 1 and height 1, "CDE": |(0 - 1)(0.5 - 0) -
    // (0.5 - 1)(0 - 0)| / 2 = 0.25.
    double area(const std::string& pqr) const {
        Point p = at(pqr[0]), q = at(pqr[1]), r = at(pqr[2]);
        return std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
};

std::string withoutBlanks(const std::string& s) { return vb::Replace(s, " ", ""); }

// The empty string passes, so every caller checks the length first.
bool isPointName(const std::string& s) {
    for (char c : s)
        if (c < 'A' || c > 'E') return false;
    return true;
}

// A sum of angles ("\xd9BAC+\xd9AED"), a segment ("CE") or "the area of triangle CDE".
bool measure(const Rectangle& r, const std::string& quantity, double& value, bool& degrees) {
    const std::string q = withoutBlanks(quantity);
    const std::string area = "theareaoftriangle";
    if (q.rfind(area, 0) == 0 && q.size() == area.size() + 3 && isPointName(q.substr(area.size()))) {
        value = r.area(q.substr(area.size()));
        degrees = false;
        return true;
    }
    if (q.size() == 2 && isPointName(q)) {
        value = r.distance(q[0], q[1]);
        degrees = false;
        return true;
    }
    value = 0;
    degrees = true;
    for (size_t i = 0; i < q.size(); i += 5) {
        if (static_cast<unsigned char>(q[i]) != kAngleSign || i + 4 > q.size()) return false;
        const std::string name = q.substr(i + 1, 3);
        if (!isPointName(name) || (i + 4 < q.size() && q[i + 4] != '+')) return false;
        value += r.angle(name);
    }
    return !q.empty();
}

}  // namespace

// Accepts "N", "N/M" or a radical before the number, with an optional " degrees" suffix. The
// radical applies to the numerator only. Example: the radical, "3 /4" becomes "3/4" with root set,
// giving sqrt(3) / 4 ≈ 0.433.
bool rectangleBoxValue(const std::string& text, double& value, bool& degrees) {
    std::string t = vb::Trim(text);
    // Requiring more than 8 characters means "degrees" with nothing before it is not read as a
    // unit.
    degrees = t.size() > 8 && t.substr(t.size() - 8) == " degrees";
    if (degrees) t = t.substr(0, t.size() - 8);
    t = withoutBlanks(t);
    const bool root = !t.empty() && static_cast<unsigned char>(t[0]) == kRadical;
    if (root) t = t.substr(1);
    const size_t slash = t.find('/');
    const std::string num = t.substr(0, slash), den = slash == std::string::npos ? "1" : t.substr(slash + 1);
    auto isNumber = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789.") == std::string::npos;
    };
    // Rejects empty or non-numeric parts, a zero denominator, and degree values written with a
    // root or a fraction.
    if (!isNumber(num) || !isNumber(den) || vb::Val(den) == 0 || (degrees && (root || slash != std::string::npos)))
        return false;
    value = (root ? std::sqrt(vb::Val(num)) : vb::Val(num)) / vb::Val(den);
    return true;
}

lessons::Verdict checkRectangle(const lessons::Problem& p, const platform::Surface*) {
    auto fault = [](std::string why) { return lessons::Verdict{'?', std::move(why)}; };
    std::string fact, asked;
    double cd = 0;
    bool areaLine = false;
    for (const auto& line : p.question) {
        const std::string& t = line.text;
        // InStr is 1-based, so adding 13 to a 0-based substr lands just past the 14-character "CD
        // has length "; Val then reads "1." as 1.
        if (vb::InStr(t, "CD has length ") > 0) cd = vb::Val(t.substr(vb::InStr(t, "CD has length ") + 13));
        // "If AC = 2 ," loses "If " and the comma, and then all blanks, leaving "AC=2".
        if (t.rfind("If ", 0) == 0 && vb::Right(t, 1) == ",") fact = withoutBlanks(t.substr(3, t.size() - 4));
        // The flag makes the line after "then what is the area of" complete the asked text, as in
        // "the area of triangle CDE?".
        if (areaLine) asked += t;
        areaLine = false;
        if (t == "then what is the area of") {
            asked = "the area of ";
            areaLine = true;
        } else if (t.rfind("then what is ", 0) == 0) {
            asked = t.substr(13);
        }
    }
    if (cd <= 0 || fact.empty() || asked.empty() || vb::Right(asked, 1) != "?")
        return fault("the question gives no CD, no fact or asks nothing");
    asked.pop_back();

    // The fact fixes the height AD of the rectangle whose base DC is cd.
    const size_t eq = fact.find('=');
    if (eq == std::string::npos) return fault("the fact \"" + fact + "\" states no value");
    const std::string name = fact.substr(0, eq);
    const double given = vb::Val(vb::Replace(fact.substr(eq + 1), "degrees", ""));
    Rectangle r{cd, 0};
    // With base cd, the diagonal gives height = sqrt(AC^2 - cd^2): AC = 2 and cd = 1 give root 3.
    // tan(BAC) = BC / AB, so 45 degrees gives height 1 and 60 degrees gives root 3. Diagonals no
    // longer than cd, and angles outside 0..90, fix nothing.
    if (name == "AC" && given > cd) r.height = std::sqrt(given * given - cd * cd);
    else if (name == "AD" || name == "BC") r.height = given;
    else if (name == platform::chr(kAngleSign) + "BAC" && given > 0 && given < 90)
        r.height = cd * std::tan(given / kDeg);
    else return fault("the fact \"" + fact + "\" does not fix the rectangle");

    double expected = 0;
    bool degrees = false;
    if (!measure(r, asked, expected, degrees)) return fault("cannot read the asked quantity \"" + asked + "\"");

    // The verdict stays 'E' unless a box matches, and the duplicate check below leaves at most one
    // matching box.
    lessons::Verdict v{'E', {}};
    double shown[5];
    bool shownDegrees[5];
    for (int b = 1; b <= 4; ++b) {
        if (!rectangleBoxValue(p.box[b], shown[b], shownDegrees[b]))
            return fault("box " + std::to_string(b) + " \"" + p.box[b] + "\" is no value");
        for (int a = 1; a < b; ++a)
            if (shownDegrees[a] == shownDegrees[b] && std::fabs(shown[a] - shown[b]) < 1e-9)
                return fault("boxes " + std::to_string(a) + " and " + std::to_string(b) + " show one value");
        // A match needs both the same unit and the value within 1e-9.
        if (shownDegrees[b] == degrees && std::fabs(shown[b] - expected) < 1e-9) v.letter = lessons::boxLetter(b);
    }
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return v;
}

}  // namespace geo::quadrilaterals
