#include "lessons/fundamentals/Fractions.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/EndProgram.h"
#include "platform/Vb.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace geo {

using lessons::ChoiceMode;
using lessons::Problem;

namespace {

struct Fraction {
    std::int64_t num = 0, den = 1;
};

// "3/4", "6", " 13": a whole number or a fraction, blanks around it ignored.
Fraction parseFraction(std::string_view text) {
    Fraction f;
    auto slash = text.find('/');
    f.num = static_cast<std::int64_t>(vb::Val(text.substr(0, slash)));
    if (slash != std::string::npos) f.den = static_cast<std::int64_t>(vb::Val(text.substr(slash + 1)));
    return f;
}

// What acceptable() needs of a type 5 problem: the kind, the target n/m and the
// five fractions, 1-based.
struct ComparisonData {
    int kind = 0;
    std::int64_t n = 0, m = 1;
    std::array<std::int64_t, 6> num{}, den{};
};

}  // namespace

std::string reducedFraction(std::int64_t p, std::int64_t q) {
    std::int64_t g = std::gcd(p, q);
    if (g > 1) p /= g, q /= g;
    std::string text = vb::CStr(static_cast<double>(p));
    if (q != 1) text += "/" + vb::CStr(static_cast<double>(q));
    return text;
}

lessons::ExplanationWindow FractionsLesson::explanationWindow(int type) const {
    if (type == 5) return {.layout = 3, .scrollLines = 28, .headingLines = 4, .maxLineChars = 38};
    return {.layout = 5, .scrollLines = 0, .headingLines = 4, .maxLineChars = 38};
}

bool FractionsLesson::sameValue(const std::string& a, const std::string& b) const {
    Fraction x = parseFraction(a), y = parseFraction(b);
    return x.num * y.den == y.num * x.den;
}

void FractionsLesson::generate(Problem& p, lessons::Draws& draws) {
    if (p.type == 5) generateComparison(p, draws);
    else if (p.type == 6) generateQualitative(p, draws);
    else platform::endProgram("DoProblemALG04: problem type " + std::to_string(p.type) + " is not served here");
}

// How many d-ths in a/b: the answer a*d/b and the three ways of turning the
// division round.
void FractionsLesson::generateQualitative(Problem& p, lessons::Draws& draws) {
    static const char* const kUnits[] = {"", "halves", "thirds", "fourths", "fifths", "sixths"};
    const int w = draws.random(9, 1)[1];
    p.correctIndex = 1;
    p.kind = lessons::ChoiceKind::Texts;
    const auto& ab = draws.distinct(9, 2);
    const int a = ab[1], b = ab[2];
    const auto& units = draws.distinct(5, 2);
    int g = units[1];
    // Never "how many d-ths in 1/d", judged on the fraction as shown (2/6 shows 1/3).
    if (b == a * (g + 1)) g = units[2];
    if (w == 0) p.mode = ChoiceMode::NoneCorrect;
    const int d = g + 1;
    p.text[1] = reducedFraction(a * d, b);
    p.text[2] = reducedFraction(a, b * d);
    p.text[3] = reducedFraction(b * d, a);
    p.text[4] = reducedFraction(b, a * d);
    if (std::fabs(d - double(a) / b) < 0.01) {
        p.text[2] = "1";
        p.text[4] = "2";
    }
    // The answer a*d/b is never 1 (the guard above), so "1" is always wrong here.
    if (w == 0) {
        p.answerText = p.text[1];
        p.text[1] = "1";
    }
    p.note("w", w);
    p.note("a", a);
    p.note("b", b);
    p.note("g", g);
    p.locate(4.5, 1);
    p.printWrapped(std::string("How many ") + kUnits[g] + " are there in " + reducedFraction(a, b) + "?");
}

// Five fractions near 1 around a base numerator; the question asks for the one
// closest to a fraction or a whole number, the smallest or the largest.
void FractionsLesson::generateComparison(Problem& p, lessons::Draws& draws) {
    p.kind = lessons::ChoiceKind::Texts;
    const int g = draws.distinct(4, 1)[1];
    const auto& r = draws.distinct(10, 4);
    const int n = r[1] * r[3] + 10, m = r[2] * r[4] + 10;
    std::int64_t num[6] = {}, den[6] = {};
    for (int pass = 1; pass <= 2; ++pass) {
        int saved[6];
        const auto& first = draws.distinct(5, 5);
        for (int k = 1; k <= 5; ++k) saved[k] = first[k];
        const auto& second = draws.distinct(5, 5);
        for (int k = 1; k <= 5; ++k) {
            int s = second[k] <= saved[k] ? -second[k] : second[k];
            (pass == 1 ? num : den)[k] = n + s;
        }
    }
    // Raise denominators until no fraction is within 0.01 of 1 or of another;
    // a fixed number of passes could leave a pair, so run to a quiet pass.
    // The values are kept beside the fractions: the passes may be many.
    double values[6] = {};
    auto raise = [&](int k) { values[k] = double(num[k]) / double(++den[k]); };
    for (int k = 1; k <= 5; ++k) values[k] = double(num[k]) / double(den[k]);
    auto value = [&](int k) { return values[k]; };
    for (int pass = 0; pass < 1000; ++pass) {
        bool changed = false;
        for (int k = 1; k <= 5; ++k) {
            if (std::fabs(value(k) - 1) <= 0.01) raise(k), changed = true;
            for (int j = 1; j <= 5; ++j)
                if (j != k && std::fabs(value(k) - value(j)) <= 0.01) raise(j), changed = true;
        }
        if (!changed) break;
    }
    for (int k = 1; k <= 5; ++k) p.text[k] = vb::CStr(double(num[k])) + "/" + vb::CStr(double(den[k]));

    double t = double(n) / m;
    std::string target = vb::CStr(n) + "/" + vb::CStr(m);
    if (g != 1) {
        t = vb::Int(double(n) / m);
        target = vb::Str(t);
    }
    std::string lines[7] = {"",
                            "Which of the following fractions is the ",
                            "closest to ",
                            "closest to ",
                            "smallest ",
                            "largest ",
                            target + "?"};
    if (g == 3 || g == 4) {
        lines[6] = "?";
        t = 0;
    }
    double best = 0;
    for (int k = 1; k <= 5; ++k) {
        double x = value(k) - t;
        if (g == 1 || g == 2) x = std::fabs(x);
        if (k == 1 || !((g < 4 && x > best) || (g == 4 && x < best))) {
            p.correctIndex = k;
            best = x;
        }
    }
    p.mode = ChoiceMode::All;
    ComparisonData data{.kind = g, .n = n, .m = m};
    for (int k = 1; k <= 5; ++k) data.num[k] = num[k], data.den[k] = den[k];
    p.setData(data);
    p.note("g", g);
    p.note("n", n);
    p.note("m", m);

    std::string question = lines[1] + lines[g + 1] + lines[6];
    question = vb::Replace(vb::Replace(question, " ?", "?"), "  ", " ");
    p.locate(4.5, 1);
    p.printWrapped(question);
    p.printLine("");
}

// A type 5 problem whose best fraction is not unique (two at the same distance,
// or the separation given up) is drawn again: two boxes would be equally right.
bool FractionsLesson::acceptable(const Problem& p) const {
    if (p.type != 5) return true;
    const auto& d = p.data<ComparisonData>("DoProblemALG04");
    const int g = d.kind;
    const std::int64_t n = d.n, m = d.m;
    // Distance of fraction k from the target as the exact fraction top/bottom.
    auto distance = [&](int k) -> Fraction {
        std::int64_t a = d.num[k], b = d.den[k];
        if (g == 1) return {std::llabs(a * m - n * b), b * m};
        if (g == 2) return {std::llabs(a - (n / m) * b), b};
        return {a, b};
    };
    const Fraction best = distance(p.correctIndex);
    for (int k = 1; k <= 5; ++k) {
        if (k == p.correctIndex) continue;
        Fraction x = distance(k);
        if (x.num * best.den == best.num * x.den) return false;
    }
    for (int k = 1; k <= 5; ++k)
        for (int j = 1; j < k; ++j)
            if (std::fabs(double(d.num[k]) / d.den[k] - double(d.num[j]) / d.den[j]) <= 0.01)
                return false;
    return true;
}

void FractionsLesson::showExplanation(const Problem& p) {
    lessons::showPictureExplanation(3, p.type == 5 ? 3 : 4);
}


}  // namespace geo
