/*
 * Builds a problem as a plain value and finishes it without any window. Problem records the
 * question's printing steps and the drawn quantities, and Draws supplies the random numbers of the
 * two templates. drawProblem runs the lesson's generator and then, in this order, arrangeSlots,
 * separateDistractors, fillBoxTexts and correctLetter. It repeats the whole draw until the lesson
 * accepts the result. storeTestAnswer hands the answer and the next seed over through the shared G
 * state, and decimalText writes numbers without exponents.
 */
#include "lessons/framework/Lesson.h"

#include "platform/EndProgram.h"
#include "platform/Random.h"
#include "platform/Vb.h"
#include "presentation/ProgramState.h"

#include <cmath>
#include <cstdio>

namespace geo::lessons {

// --- Problem

void Problem::note(std::string name, double v) { drawn.emplace_back(std::move(name), decimalText(v)); }
void Problem::note(std::string name, std::string v) { drawn.emplace_back(std::move(name), std::move(v)); }

// A Locate step carries no text, and questionText skips it.
void Problem::locate(double row, double col) {
    question.push_back({QuestionLine::Printer::Locate, {}, row, col});
}
void Problem::printLine(std::string t) {
    question.push_back({QuestionLine::Printer::Line, std::move(t), 0, 0});
}
void Problem::printWrapped(std::string t) {
    question.push_back({QuestionLine::Printer::Wrapped, std::move(t), 0, 0});
}
void Problem::printWrappedWidth(std::string t, int width) {
    question.push_back({QuestionLine::Printer::WrappedWidth, std::move(t), 0, 0, width});
}
// Declared noreturn, so data<T> needs no return statement after calling it.
void Problem::missingData(const char* caller) {
    platform::endProgram(std::string(caller) + ": the problem holds no data of this lesson");
}

void Problem::newLine() { question.push_back({QuestionLine::Printer::NewLine, {}, 0, 0}); }

// Leading empty lines are dropped, because the separator is added only once out holds text:
// printLine(""), then printLine("A") gives "A", while "A" then a NewLine gives "A\n".
std::string Problem::questionText() const {
    std::string out;
    for (const auto& line : question) {
        if (line.printer == QuestionLine::Printer::Locate) continue;
        if (!out.empty()) out += '\n';
        out += line.text;
    }
    return out;
}

// --- Draws

int drawInt(int range) {
    // Single precision as the lessons always formed it; the clamp only guards the
    // last representable number below 1.
    int v = static_cast<int>(std::floor(static_cast<float>(range) * platform::Rnd()));
    // A range of 0 still takes its number and gives Int(0 * Rnd) = 0.
    return v < range || range <= 0 ? v : range - 1;
}

// Entry 0 stays 0 and unused. Ge draws three coin flips after the values, so each call uses count
// + 3 random numbers; for example, random(13, 1) gives one value from 0 to 12.
std::vector<int> Draws::random(int range, int count) {
    std::vector<int> result(count + 1, 0);
    for (int i = 1; i <= count; ++i) result[i] = drawInt(range);
    if (template_ == Template::Ge)
        for (int i = 1; i <= 3; ++i) coin[i] = drawInt(2);
    return result;
}

std::vector<int> Draws::distinct(int range, int count) {
    if (count > range || count < 0 || (template_ == Template::Alg && count > 10))
        platform::endProgram("DrawDistinct: more values asked for than the range holds");
    std::vector<int> result(count + 1, 0);
    // Redraws any value equal to an earlier entry, so how many random numbers a call uses depends
    // on the repeats.
    if (template_ == Template::Alg) {
        for (int i = 1; i <= count; ++i) {
            bool repeat;
            do {
                result[i] = drawInt(range) + 1;
                repeat = false;
                for (int j = 1; j < i; ++j) repeat = repeat || result[j] == result[i];
            } while (repeat);
        }
        return result;
    }
    // The pool holds 1..range at indexes 1..range. Each draw picks an index among the m values
    // left and erases it, so later values shift down. For range 4, a first draw of index 3 gives 3
    // and leaves {1, 2, 4}.
    std::vector<int> pool(range + 1);
    for (int j = 1; j <= range; ++j) pool[j] = j;
    for (int i = 1; i <= count; ++i) {
        int m = range + 1 - i;
        int j = drawInt(m) + 1;
        result[i] = pool[j];
        pool.erase(pool.begin() + j);
    }
    return result;
}

// --- the pure steps

std::string Lesson::valueText(double v) const { return decimalText(v); }

bool Lesson::acceptsResponse(const std::string& response, const Problem&) const {
    if (style() == Template::Ge) return true;
    unsigned char c = static_cast<unsigned char>((response + " ")[0]);
    return c >= 'A' && c <= 'E';
}

void arrangeSlots(Problem& p, Draws& draws, Template t) {
    p.slot[5] = 5;
    if (p.fixedOrder) {
        for (int k = 1; k <= 4; ++k) p.slot[k] = k;
        return;
    }
    if (t == Template::Ge) {
        const auto d = draws.distinct(4, 4);
        for (int k = 1; k <= 4; ++k) p.slot[k] = d[k];
        return;
    }
    if (p.mode == ChoiceMode::All) {
        for (int k = 1; k <= 4; ++k) p.slot[k] = k;
        return;
    }
    // The four slots sum to 1+2+3+4 = 10, so the slot not drawn is 10 minus the three drawn; draws
    // 2, 4, 1 leave slot 4 = 3.
    const auto d = draws.distinct(4, 3);
    for (int k = 1; k <= 3; ++k) p.slot[k] = d[k];
    p.slot[4] = 10 - (d[1] + d[2] + d[3]);
}

namespace {

// Moves choice c on by the step: up, or down once a move up would leave the
// problem's range (it keeps going down after that).
struct Mover {
    // One direction per choice index, starting upward.
    std::array<double, 6> direction{1, 1, 1, 1, 1, 1};
    void operator()(Problem& p, int c) {
        // The turn happens at most once, because nothing sets the direction back to up. With the
        // range (0, 180), a value of 175 and a step of 10, 185 is not below 180, so the choice
        // moves to 165 instead.
        if (p.within && direction[c] > 0 && !(p.value[c] + p.step < p.within->second)) direction[c] = -1;
        p.value[c] += direction[c] * p.step;
        // After the move, the value must lie strictly inside the range.
        if (p.within && !(p.value[c] > p.within->first && p.value[c] < p.within->second))
            platform::endProgram("PresentChoices: no room for a distractor within the choices' range");
    }
};

// Raises each distractor in turn by the step until it is clear of every other
// choice and of the answer. Later distractors move away from the earlier ones,
// so at the end no two choices are close. With closeAtHundredth a difference of
// exactly 0.01 still counts as close (the Ge rule), otherwise not (the Alg rule).
void raiseUntilClear(Problem& p, double answer, bool closeAtHundredth, Mover& move) {
    auto close = [&](double a, double b) {
        double d = std::fabs(a - b);
        return closeAtHundredth ? d <= 0.01 : d < 0.01;
    };
    for (int d = 1; d <= 4; ++d) {
        if (d == p.correctIndex) continue;
        // Each pass of this loop moves distractor d once, until it is clear of the answer and of
        // every other choice.
        for (;;) {
            bool clash = close(p.value[d], answer);
            for (int o = 1; o <= 4 && !clash; ++o) clash = o != d && close(p.value[d], p.value[o]);
            if (!clash) break;
            // With a step of zero or less, moving the choice could never part it from the one it
            // clashes with.
            if (!(p.step > 0)) platform::endProgram("PresentChoices: two choices are equal and the step is not positive");
            move(p, d);
        }
    }
}

// The three passes of the other lessons; a pair they leave close (distractors
// that chase each other by the same step) is cleared afterwards.
void separatePassesGe(Problem& p, double answer, Mover& move) {
    // The number of passes is fixed. In each pass a distractor moves once for every other choice
    // when it is close to that choice or to the answer, so a distractor on the answer moves three
    // times per pass.
    for (int pass = 0; pass < 3; ++pass) {
        for (int d = 1; d <= 4; ++d) {
            if (d == p.correctIndex) continue;
            for (int o = 1; o <= 4; ++o) {
                if (o == d) continue;
                if (!(std::fabs(p.value[d] - p.value[o]) > 0.01 && std::fabs(p.value[d] - answer) > 0.01))
                    move(p, d);
            }
        }
    }
    raiseUntilClear(p, answer, true, move);
}

void separateTexts(Problem& p, const Lesson& lesson) {
    // In mode E, answerText holds the right answer when no choice shows it; otherwise it is the
    // correct choice's own text.
    const std::string answer = p.answerText.empty() ? p.text[p.correctIndex] : p.answerText;
    for (int d = 1; d <= 4; ++d) {
        if (d == p.correctIndex) continue;
        for (;;) {
            // The answer is tested on its own only in mode E; in the other modes the correct
            // choice is already among the o being compared.
            bool clash = p.mode == ChoiceMode::NoneCorrect && lesson.sameValue(p.text[d], answer);
            for (int o = 1; o <= 4 && !clash; ++o) clash = o != d && lesson.sameValue(p.text[d], p.text[o]);
            if (!clash) break;
            // A clashing text is read as a number, raised by 10 and written back, until it clears.
            p.text[d] = vb::Str(vb::Val(p.text[d]) + 10);
        }
    }
}

}  // namespace

void separateDistractors(Problem& p, const Lesson& lesson) {
    if (p.kind == ChoiceKind::Texts) {
        separateTexts(p, lesson);
        return;
    }
    // The answer is taken before any move, so in mode E the distractors stay clear of the true
    // answer, not of the moved correct choice.
    const double answer = p.value[p.correctIndex];
    Mover move;
    if (lesson.style() == Template::Alg) {
        // Mode E moves the correct choice itself one step, so no box shows the answer.
        if (p.mode == ChoiceMode::NoneCorrect) move(p, p.correctIndex);
        raiseUntilClear(p, answer, false, move);
        return;
    }
    separatePassesGe(p, answer, move);
    if (p.mode == ChoiceMode::NoneCorrect) {
        move(p, p.correctIndex);
        separatePassesGe(p, answer, move);
    }
}

void fillBoxTexts(Problem& p, const Lesson& lesson) {
    auto choiceText = [&](int c) {
        return p.kind == ChoiceKind::Values ? lesson.valueText(p.value[c]) : p.text[c];
    };
    // Box k shows the choice named by slot[k]. Value choices go through the lesson's valueText.
    for (int k = 1; k <= 4; ++k) p.box[k] = choiceText(p.slot[k]);
    if (p.mode == ChoiceMode::All) p.box[5] = choiceText(5);
    else p.box[5] = lesson.answerLayout(p).choiceCount < 5 ? "" : "None of the above";
}

char correctLetter(const Problem& p) {
    if (p.mode == ChoiceMode::NoneCorrect) return 'E';
    // 69 is 'E', and the box k holding the correct choice lowers it by 5 - k. With slot = {_, 3,
    // 1, 2, 4} and correctIndex 1, k = 2 gives 66, which is 'B'. If no box holds the correct
    // choice, the letter stays 'E'.
    int code = 69;
    for (int k = 1; k <= 4; ++k)
        if (p.slot[k] == p.correctIndex) code -= 5 - k;
    return static_cast<char>(code);
}

Problem drawProblem(Lesson& lesson, int type) {
    // A single Draws serves every retry, so a rejected draw's numbers are spent and the next
    // attempt continues the sequence. Each attempt starts from a fresh Problem.
    Draws draws(lesson.style());
    for (;;) {
        Problem p;
        p.type = type;
        lesson.generate(p, draws);
        arrangeSlots(p, draws, lesson.style());
        separateDistractors(p, lesson);
        fillBoxTexts(p, lesson);
        p.correctLetter = correctLetter(p);
        if (lesson.acceptable(p)) return p;
    }
}

// --- exits

double exitCodePracticeMenu(Template t) { return t == Template::Alg ? -3 : -1; }
double exitCodeMainMenu(Template t) { return t == Template::Alg ? -2 : -3; }

void storeTestAnswer(Template t, char chosen, char correct, int type) {
    // The answer lists are 1-based, so the next index must still be below their size.
    if (G.gTestAnswerCount + 1 >= static_cast<int>(G.gTestStudentAnswer.size()))
        platform::endProgram("ExitAfterTestAnswer: the test answer lists are full");
    G.gTestAnswerCount += 1;
    G.gTestStudentAnswer[G.gTestAnswerCount] = std::string(1, chosen);
    G.gTestCorrectAnswer[G.gTestAnswerCount] = std::string(1, correct);
    G.gTestProblemType[G.gTestAnswerCount] = vb::CStr(type);
    if (t == Template::Alg) {
        G.gTestProblemNumber += 1;
        // Alg: once the last problem has been answered, the seed is -1.
        if (G.gTestProblemNumber > G.gTestProblemCount) G.gRndSeed = -1;
        return;
    }
    if (G.gTestProblemNumber < G.gTestProblemCount) {
        G.gTestProblemNumber += 1;
        // The next seed is |sin(seed)| scaled into 500 to 30000. Seed 1 gives 0.8415 × 29500 +
        // 500, which becomes 25323.
        G.gRndSeed = vb::Int(std::fabs(std::sin(G.gRndSeed)) * 29500 + 500);
    } else {
        G.gRndSeed = -2;
    }
}

// --- numbers

std::string decimalText(double x) {
    std::string s = vb::numberText(x);
    // Text without an exponent is returned unchanged.
    if (s.find('E') == std::string::npos) return s;
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    // 14 minus the decimal exponent keeps about fifteen significant digits. Clamping at 0 keeps
    // the precision valid for large numbers: 1e20 prints "100000000000000000000".
    int decimals = std::max(0, 14 - exponent);
    // 400 characters hold the widest fixed form a double can take, about 340 characters.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    s = buf;
    // Trailing zeros are trimmed only when a decimal point exists, so integers keep their zeros.
    // Then 0.00005 prints 19 decimals, "0.0000500000000000000", and trims to "0.00005".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A leading zero before the point is dropped: "0.00005" becomes ".00005" and "-0.5" becomes
    // "-.5".
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

}  // namespace geo::lessons
