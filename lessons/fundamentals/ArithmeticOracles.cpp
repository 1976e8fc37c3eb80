/*
 * Checks generated problems independently of their generators. Each checker reads the printed
 * question and box texts, recomputes the answer in exact rational arithmetic (Q), and returns a
 * Verdict. The Verdict holds the correct box letter, or '?' with a reason when the problem is
 * unreadable, ambiguous or badly formed. Every checker parses its own question, then has boxValues
 * read the boxes and reject duplicates, then has letterOf turn the boxes equal to the answer into
 * a letter.
 */
#include "lessons/fundamentals/ArithmeticOracles.h"

#include "lessons/sweep/Exact.h"

#include <cmath>
#include <sstream>

namespace geo::lessons {

using exact::Q;

namespace {

// Splits the question text into lines on newlines.
std::vector<std::string> lines(const Problem& p) {
    std::vector<std::string> out;
    std::istringstream in(p.questionText());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The letter '?' marks a fault; the string says why.
Verdict fault(std::string why) { return {'?', std::move(why)}; }

// The boxes that show the answer; none gives "E" when box 5 is "None of the above".
Verdict letterOf(const std::vector<int>& showing, const Problem& p) {
    if (showing.size() > 1) return fault("two boxes show the answer");
    if (showing.size() == 1) return {boxLetter(showing[0]), {}};
    // No matching box counts as E only when box 5 reads "None of the above".
    if (p.box[5] == "None of the above") return {'E', {}};
    return fault("no box shows the answer");
}

// Boxes 1..n parsed; a fault when one is unreadable or two show one value.
std::optional<std::vector<Q>> boxValues(const Problem& p, int n, Verdict& v) {
    // Index 0 is unused so that values[k] belongs to box k. Each box is compared with every
    // earlier box, so any two equal values are caught.
    std::vector<Q> values(n + 1);
    for (int k = 1; k <= n; ++k) {
        auto q = exact::parse(p.box[k]);
        if (!q) {
            v = fault("box " + std::string(1, boxLetter(k)) + " is not a number: " + p.box[k]);
            return std::nullopt;
        }
        values[k] = *q;
        for (int j = 1; j < k; ++j)
            if (exact::equal(values[j], values[k])) {
                v = fault(std::string("boxes ") + boxLetter(j) + " and " + boxLetter(k) + " show the same value");
                return std::nullopt;
            }
    }
    return values;
}

}  // namespace

// "   5 + 6/Y = 3X - 4" with "Solve for Y when X = 6.": terms are a digit and
// "", "X", "/X", "Y" or "/Y".
Verdict checkEquation(const Problem& p) {
    auto text = lines(p);
    std::string equation, solve;
    for (const auto& l : text) {
        if (l.find(" = ") != std::string::npos && l.rfind("Solve", 0) != 0) equation = l;
        if (l.rfind("Solve for ", 0) == 0) solve = l;
    }
    if (equation.empty() || solve.empty()) return fault("no equation printed");
    // "Solve for " is 10 characters, so index 10 is the sought variable.
    const char sought = solve[10];
    char given = 0;
    Q givenValue{};
    if (auto when = solve.find(" when "); when != std::string::npos) {
        given = solve[when + 6];
        auto eq = solve.find(" = ", when);
        // The value runs from after " = " to just before the final period: "X = 6." yields "6".
        auto value = exact::parse(solve.substr(eq + 3, solve.size() - eq - 4));
        if (!value) return fault("unreadable given value");
        givenValue = *value;
    }
    // Left minus right as A*V + B/V + C.
    Q A{}, B{}, C{};
    int soughtTerms = 0;
    bool undefined = false;
    // A side must be two terms joined by " + " or " - ", each a single-digit coefficient followed
    // by nothing, the sought variable, or the given one, alone or under "/". Given terms fold into
    // C through givenValue, and dividing by a zero given value marks the equation undefined.
    auto side = [&](std::string s, int sign) -> bool {
        while (!s.empty() && s.front() == ' ') s.erase(0, 1);
        auto op = s.find(" + ");
        int sign2 = 1;
        if (op == std::string::npos) op = s.find(" - "), sign2 = -1;
        if (op == std::string::npos) return false;
        std::string terms[2] = {s.substr(0, op), s.substr(op + 3)};
        int signs[2] = {sign, sign * sign2};
        for (int i = 0; i < 2; ++i) {
            const std::string& t = terms[i];
            if (t.empty() || t[0] < '0' || t[0] > '9') return false;
            Q c = exact::make(signs[i] * (t[0] - '0'), 1);
            std::string rest = t.substr(1);
            if (rest.empty()) C = exact::add(C, c);
            else if (rest == std::string(1, sought)) A = exact::add(A, c), ++soughtTerms;
            else if (rest == "/" + std::string(1, sought)) B = exact::add(B, c), ++soughtTerms;
            else if (given && rest == std::string(1, given)) C = exact::add(C, exact::mul(c, givenValue));
            else if (given && rest == "/" + std::string(1, given)) {
                if (givenValue.num == 0) undefined = true;
                else C = exact::add(C, exact::div(c, givenValue));
            } else return false;
        }
        return true;
    };
    auto eq = equation.find(" = ");
    // The right side enters with sign -1, so A, B and C describe left minus right.
    if (!side(equation.substr(0, eq), 1) || !side(equation.substr(eq + 3), -1))
        return fault("unreadable equation: " + equation);
    if (soughtTerms != 1) return fault("the sought variable does not stand in exactly one term");

    std::optional<Q> solution;  // none when there is no unique solution
    if (!undefined && A.num == 0 && B.num == 0 && C.num == 0) return fault("every value solves the equation");
    if (!undefined) {
        // A·V + C = 0 gives V = -C/A, and B/V + C = 0 gives V = -B/C. With "5 + 6/Y = 3X - 4" and
        // X = 6: B = 6 and C = 5 - 18 + 4 = -9, so Y = 2/3.
        if (B.num == 0 && A.num != 0) solution = exact::div(exact::sub(Q{}, C), A);
        else if (A.num == 0 && B.num != 0 && C.num != 0) solution = exact::div(exact::sub(Q{}, B), C);
    }
    Verdict v;
    auto values = boxValues(p, 4, v);
    if (!values) return v;
    std::vector<int> showing;
    if (solution)
        for (int k = 1; k <= 4; ++k)
            if (std::fabs(exact::toDouble(exact::sub((*values)[k], *solution))) <= 0.0000501) showing.push_back(k);
    return letterOf(showing, p);
}

Verdict checkFractionComparison(const Problem& p) {
    const std::string q = p.questionText();
    int kind = 0;
    Q target{};
    if (q.find("smallest?") != std::string::npos) kind = 3;
    else if (q.find("largest?") != std::string::npos) kind = 4;
    else if (auto at = q.find("closest to "); at != std::string::npos) {
        auto end = q.find('?', at);
        // Skips the 11 characters of "closest to " and reads up to the '?'.
        auto t = exact::parse(q.substr(at + 11, end - at - 11));
        if (!t) return fault("unreadable target");
        target = *t;
        kind = 1;
    }
    if (kind == 0) return fault("unreadable question: " + q);
    Verdict v;
    auto values = boxValues(p, 5, v);
    if (!values) return v;
    // Lower scores win. Largest negates the value, and closest uses the distance to the target.
    auto score = [&](int k) {
        Q x = (*values)[k];
        if (kind == 1) return exact::abs(exact::sub(x, target));
        return kind == 4 ? exact::sub(Q{}, x) : x;
    };
    int best = 1;
    bool tie = false;
    for (int k = 2; k <= 5; ++k) {
        int c = exact::compare(score(k), score(best));
        if (c < 0) best = k, tie = false;
        else if (c == 0) tie = true;
    }
    // boxValues already rejected equal values, so a tie can only come from two values the same
    // distance from the target on either side, such as 1/4 and 3/4 around 1/2.
    if (tie) return fault("two fractions are equally right");
    return {boxLetter(best), {}};
}

Verdict checkFractionQualitative(const Problem& p) {
    static const char* const kUnits[] = {"halves", "thirds", "fourths", "fifths", "sixths"};
    const std::string q = p.questionText();
    int d = 0;
    for (int i = 0; i < 5; ++i)
        if (q.find(std::string("How many ") + kUnits[i] + " ") != std::string::npos) d = i + 2;
    auto in = q.find(" are there in ");
    if (d == 0 || in == std::string::npos) return fault("unreadable question: " + q);
    // Skips the 14 characters of " are there in ".
    auto fraction = exact::parse(q.substr(in + 14, q.find('?') - in - 14));
    if (!fraction) return fault("unreadable fraction: " + q);
    // "How many thirds are there in 2/3?" gives 2/3 · 3 = 2. An answer of 1 is rejected as
    // trivial.
    const Q answer = exact::mul(*fraction, exact::make(d, 1));
    if (exact::equal(answer, exact::make(1, 1))) return fault("trivial question: " + q);
    Verdict v;
    auto values = boxValues(p, 4, v);
    if (!values) return v;
    for (int k = 1; k <= 4; ++k) {
        auto slash = p.box[k].find('/');
        if (slash == std::string::npos) continue;
        auto top = exact::parse(p.box[k].substr(0, slash)), bottom = exact::parse(p.box[k].substr(slash + 1));
        // A printed fraction must already be reduced: "2/4" parses to 1/2, whose denominator 2
        // differs from the printed 4.
        if (!top || !bottom || (*values)[k].den != bottom->num || top->den != 1)
            return fault("box " + std::string(1, boxLetter(k)) + " is not in lowest terms: " + p.box[k]);
    }
    std::vector<int> showing;
    for (int k = 1; k <= 4; ++k)
        if (exact::equal((*values)[k], answer)) showing.push_back(k);
    return letterOf(showing, p);
}

Verdict checkArithmeticComparison(const Problem& p) {
    auto text = lines(p);
    // Needs the two question lines, a blank line and five values, with the second line starting
    // with "than ".
    if (text.size() < 8 || text[1].rfind("than ", 0) != 0) return fault("unreadable question");
    // Drops "than " and the trailing '?'.
    std::string ref = text[1].substr(5, text[1].size() - 6);
    std::optional<Q> x;
    const std::string root = "the square root of ";
    if (ref.rfind(root, 0) == 0) {
        auto square = exact::parse(ref.substr(root.size()));
        if (square) {
            // Returns the integer root of a perfect square and -1 otherwise, so only a square over
            // a square yields x: 16/100 gives 4/10.
            auto r = [](__int128 n) -> __int128 {
                __int128 s = static_cast<__int128>(std::llround(std::sqrt(double(n))));
                return s * s == n ? s : -1;
            };
            __int128 top = r(square->num), bottom = r(square->den);
            if (top >= 0 && bottom > 0) x = exact::make(top, bottom);
        }
    } else if (!ref.empty() && ref.back() == '%') {
        // A percent is divided by 100: "47%" gives 47/100.
        if (auto v = exact::parse(ref.substr(0, ref.size() - 1))) x = exact::div(*v, exact::make(100, 1));
    } else {
        x = exact::parse(ref);
    }
    if (!x) return fault("unreadable reference: " + ref);
    int greater = 0;
    // The last five lines are the listed values, and the count covers those strictly greater than
    // x.
    for (size_t i = text.size() - 5; i < text.size(); ++i) {
        if (text[i].find('E') != std::string::npos) return fault("value in exponent form: " + text[i]);
        auto v = exact::parse(text[i]);
        if (!v) return fault("unreadable value: " + text[i]);
        greater += exact::compare(*v, *x) > 0;
    }
    Verdict v;
    auto values = boxValues(p, 5, v);
    if (!values) return v;
    std::vector<int> showing;
    for (int k = 1; k <= 5; ++k)
        if (exact::equal((*values)[k], exact::make(greater, 1))) showing.push_back(k);
    return letterOf(showing, p);
}

}  // namespace geo::lessons
