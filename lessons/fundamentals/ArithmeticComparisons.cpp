/*
 * Builds the type 7 problem, asking how many of five listed values exceed a reference quantity x.
 * Two distinct digits a and b give x written as a percent, a fraction over 10 or 100, or a square
 * root. The five values are fixed multiples of x, and exactly r - 1 of them are larger than x. The
 * choices are the counts 0 to 4 in mode All, so box 5 shows 4.
 */
#include "lessons/fundamentals/ArithmeticComparisons.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Vb.h"

#include <algorithm>

namespace geo {

using lessons::Problem;

void ArithmeticComparisonsLesson::generate(Problem& p, lessons::Draws& draws) {
    const auto& digits = draws.distinct(9, 2);
    const int a = digits[1], b = digits[2];
    const int form = draws.distinct(3, 1)[1];
    const int r = draws.distinct(5, 1)[1];
    p.kind = lessons::ChoiceKind::Values;
    // Choice i is the count i - 1, so correctIndex r means r - 1 values are greater.
    for (int i = 1; i <= 5; ++i) p.value[i] = i - 1;
    p.correctIndex = r;
    p.mode = lessons::ChoiceMode::All;

    const int ab = 10 * a + b;
    int variant = 0;
    double x = 0;
    std::string reference;
    if (form == 1) {
        variant = draws.distinct(3, 1)[1];
        // For example a = 4 and b = 7 give ab = 47. Variant 1 prints ".47%" with x = .0047,
        // variant 2 prints " 4.7%" with x = .047, and variant 3 prints "47%" with x = .47.
        if (variant == 1) reference = "." + vb::CStr(ab) + "%", x = ab / 10000.0;
        else if (variant == 2) reference = vb::Str(a + b / 10.0) + "%", x = ab / 1000.0;
        else reference = vb::Str(ab) + "%", x = ab / 100.0;
    } else if (form == 2) {
        variant = draws.distinct(2, 1)[1];
        if (variant == 1) reference = vb::Str(ab) + "/10", x = ab / 10.0;
        else reference = vb::Str(ab) + "/100", x = ab / 100.0;
    } else {
        variant = draws.distinct(2, 1)[1];
        // The root of a²/100 is a/10, so a = 3 prints the square root of 9/100 with x = .3.
        if (variant == 1) reference = "the square root of" + vb::Str(a * a) + "/100", x = a / 10.0;
        else reference = "the square root of" + vb::Str(a * a) + "/10000", x = a / 100.0;
    }
    double smaller[6], larger[6];
    if (form == 2) {
        // For the fraction form the candidates are near x (3/4x to 6/7x, and x/2). The other forms
        // use powers of ten and halves or doubles.
        const double s[] = {0, 3 * x / 4, 4 * x / 5, 5 * x / 6, 6 * x / 7, x / 2};
        const double l[] = {0, 4 * x / 3, 5 * x / 4, 6 * x / 5, 7 * x / 6, 2 * x};
        std::copy(s, s + 6, smaller);
        std::copy(l, l + 6, larger);
    } else {
        const double s[] = {0, x / 10, x / 100, x / 1000, x / 10000, x / 2};
        const double l[] = {0, 10 * x, 100 * x, 1000 * x, 10000 * x, 2 * x};
        std::copy(s, s + 6, smaller);
        std::copy(l, l + 6, larger);
    }

    // The first k smaller candidates and r - 1 of the larger ones, in random places.
    const int k = 6 - r;
    int position[6];
    const auto& order = draws.distinct(5, 5);
    for (int i = 1; i <= 5; ++i) position[i] = order[i];
    double listed[6] = {};
    // distinct(k, k) is a random order of 1..k, so all k of the first smaller candidates are used.
    // From the larger candidates, e[k+1..5] picks r - 1 at random.
    const auto& d = draws.distinct(k, k);
    for (int i = 1; i <= k; ++i) listed[position[i]] = smaller[d[i]];
    if (k < 5) {
        const auto& e = draws.distinct(5, 5);
        for (int i = k + 1; i <= 5; ++i) listed[position[i]] = larger[e[i]];
    }

    p.note("a", a);
    p.note("b", b);
    p.note("form", form);
    p.note("c", variant);
    p.note("r", r);
    p.note("X", x);

    p.locate(4.5, 1);
    p.printWrapped("How many of the following are greater");
    // Str adds a leading space to positive numbers, which would double the space after "than".
    p.printLine(vb::Replace("than " + reference + "?", "  ", " "));
    p.newLine();
    for (int i = 1; i <= 5; ++i) {
        // Six decimals, halves up; written out in full even below 0.0001.
        double v = vb::Int(listed[i] * 1e6 + 0.5) / 1e6;
        p.printLine(" " + lessons::decimalText(v));
    }
}

void ArithmeticComparisonsLesson::showExplanation(const Problem&) { lessons::showPictureExplanation(4, 5); }


}  // namespace geo
