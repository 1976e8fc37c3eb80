#pragma once
// A lesson builds its problem as a value without any window; runLesson()
// (LessonDialogue.h) runs the dialogue around it. lessons/README.md walks through
// adding one.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Surface;
}

namespace geo::lessons {

// Alg: the algebra-style lessons (types 4 to 7 and 23): redraw-on-repeat draws,
// reseeding from gRndSeed, exit codes -3/-2/-1. Ge: every other lesson: draws
// from a pool, coin flips, sine hand-over, exit codes -1/-3/-2.
enum class Template { Alg, Ge };

// " " ordinary (four choices and "None of the above"), "E" (none of the four is
// right), "ALL" (five choices, no "None of the above").
enum class ChoiceMode { Ordinary, NoneCorrect, All };

enum class ChoiceKind { Values, Texts };

// One step of printing the question on the lesson panel.
struct QuestionLine {
    enum class Printer {
        Locate,       // Locate(row, col); text unused
        Line,         // PrintLine(text)
        Wrapped,      // PrintWrappedNarrow(text)
        WrappedWidth, // PrintWrappedWidth(text, width): text beside a figure
        NewLine,      // NewLines (one empty line)
    };
    Printer printer = Printer::Line;
    std::string text;
    double row = 0, col = 0;
    int width = 0;
};

// The answer-box layout handed to picAnswerSetParameters.
struct AnswerLayout {
    int style = 2;
    double row = 16.5, col1 = 1, col2 = 21, col3 = 0;
    double widthCols = 16, heightPx = 50, gapPx = 27;
    std::optional<std::string> fontName{};  // picAnswerSetParameters' optional font
    std::optional<double> fontSize{};
    double yOffset = 0;           // gAnswerYOffset after SetUpAnswerBoxes
    int textX = 55, textY = 12;   // SetAnswerPosition(k, textY, textX)
    int noneFontSize = 18;        // "None of the above" in Times New Roman bold
    int choiceCount = 5;
};

// A font for one answer box's text, when not the box's own Courier New bold 20.
struct BoxFont {
    std::string name;
    bool bold = true;
    int size = 20;
    int textX = 0;  // where the text starts, when not at the layout's textX
};

struct ExplanationWindow {
    int layout = 3, scrollLines = 20, headingLines = 4;
    int maxLineChars = 38;
};

// A drawn problem: everything needed to show it, judge it and check it, computed
// without a window. Arrays keep the 1-based indexes of the choices and boxes.
struct Problem {
    int type = 0;
    ChoiceKind kind = ChoiceKind::Values;
    ChoiceMode mode = ChoiceMode::Ordinary;
    std::array<double, 6> value{};       // value choices 1..5
    std::array<std::string, 6> text{};   // text choices 1..5
    // Text choices in mode E: the right answer, which no box may show.
    std::string answerText;
    int correctIndex = 1;
    double step = 1;                     // distractor step (value choices)
    // Value choices: the open range a shown value must lie in (an angle of a
    // figure: 0 to 180). A distractor that the step would take to an end or past
    // it moves the other way instead, from then on.
    std::optional<std::pair<double, double>> within;
    std::array<int, 6> slot{0, 1, 2, 3, 4, 5};  // box k shows choice slot[k]
    bool fixedOrder = false;             // the lesson placed its choices itself
    // Box texts as printed, 1..5 (box 5 empty with four boxes; a carriage return
    // where a box prints its text on two lines).
    std::array<std::string, 6> box{};
    char correctLetter = ' ';
    std::vector<QuestionLine> question;
    // The lesson's drawn quantities, in drawing order (name, value as text).
    std::vector<std::pair<std::string, std::string>> drawn;
    // The figure labels the question names ("1" for angle 1, "A" for point A):
    // the sweep checks that the figure prints each of them.
    std::vector<std::string> figureLabels;
    // The lesson's own figure and explanation data: one struct per lesson, set by
    // its generator with setData() and read back with data<T>().
    std::any payload;

    template <class T> void setData(T v) { payload = std::move(v); }
    // Ends the program (naming the caller) when the problem holds no T.
    template <class T> const T& data(const char* caller) const {
        if (const T* d = std::any_cast<T>(&payload)) return *d;
        missingData(caller);
    }

    void note(std::string name, double v);
    void note(std::string name, std::string v);
    void locate(double row, double col);
    void printLine(std::string t);
    void printWrapped(std::string t);
    void printWrappedWidth(std::string t, int width);
    void newLine();
    // The question as plain text, one printed line (or wrapped paragraph) per line.
    std::string questionText() const;

private:
    [[noreturn]] static void missingData(const char* caller);
};

// Where the framework places the figure box picGraph (PlaceGraph's arguments:
// text row and column of its top left, width in columns, height in rows).
struct FigureBox {
    double row = 0, col = 0, widthCols = 0, heightRows = 0;
};

// The random draws of the two templates, from platform::Rnd().
class Draws {
public:
    explicit Draws(Template t) : template_(t) {}
    // count values Int(range * u), 0 to range - 1, in entries 1..count (Ge:
    // followed by three coin flips).
    std::vector<int> random(int range, int count);
    // count distinct values 1 to range, in entries 1..count (Alg: redraw on
    // repeat, at most 10; Ge: removal from a pool of any size).
    std::vector<int> distinct(int range, int count);
    // Ge: the coin flips of the last random() call, 1..3.
    std::array<int, 4> coin{};

private:
    Template template_;
};

// Integer part of range times the next random number, formed in single precision.
int drawInt(int range);

class Lesson {
public:
    virtual ~Lesson() = default;
    virtual Template style() const = 0;
    virtual bool serves(int type) const = 0;
    virtual ExplanationWindow explanationWindow(int type) const = 0;
    // Draws only through `draws`, in a fixed order, so that a seed always gives the
    // same problem; touches no window, so that the sweep can run it headless.
    virtual void generate(Problem& p, Draws& draws) = 0;
    // The explanation body (stored pictures or text); the frame around it
    // (heading, window, "Click to Proceed", closing) is the framework's.
    virtual void showExplanation(const Problem& p) = 0;

    // A lesson's own set-up before each new problem (Ge word tables).
    virtual void loadTables(int type) {}
    // A lesson with a figure says where its box goes; the framework places,
    // clears and shows picGraph (after the question, and again on "Try problem
    // again") and drawFigure() draws into it in the lesson's own scale. The
    // sweep draws the same figure into a recording surface of the box's size.
    virtual std::optional<FigureBox> figureBox(const Problem& p) const { return std::nullopt; }
    virtual void drawFigure(const Problem& p, platform::Surface& s) const {}
    // A lesson that shows stored pictures beside its question (picGalleryImage)
    // places and shows them here; called with the figure, also on "Try problem again".
    virtual void showPictures(const Problem& p) const {}
    virtual AnswerLayout answerLayout(const Problem& p) const { return {}; }
    // The font box k's text is printed in (the sweep measures it in that font).
    virtual std::optional<BoxFont> boxFont(const Problem& p, int k) const { return std::nullopt; }
    // How a value choice is written in its box (default: plain decimals).
    virtual std::string valueText(double v) const;
    // Whether two choices show the same value (text choices; default: same text).
    virtual bool sameValue(const std::string& a, const std::string& b) const { return a == b; }
    // Lessons that print their own boxes (statement choices) do it here and
    // return true; otherwise boxes 1..4 show p.box with isPrintExponentExpression
    // and box 5 "None of the above" (or choice 5 in mode ALL).
    virtual bool printOwnChoices(const Problem& p) { return false; }
    // Whether a response ends the wait for an answer (Alg: "A" to "E"; Ge: any).
    virtual bool acceptsResponse(const std::string& response, const Problem& p) const;
    virtual void onRejectedResponse(Draws& draws) {}
    // Ge lessons: what a different problem after the result dialog repeats.
    virtual void onDifferentProblem(int type) { loadTables(type); }
    // Ge lessons: their explanation lines are emptied when the explanation closes.
    virtual void onExplanationClosed() {}
    // Whether a fresh problem must be drawn again (after the framework's steps).
    virtual bool acceptable(const Problem& p) const { return true; }
};

// --- the pure steps, used by the dialogue, the tests and the sweep

// Draws one problem of the type: the lesson's generator, then the slot
// arrangement, the distractor separation, the box texts and the correct letter.
Problem drawProblem(Lesson& lesson, int type);

// Slots 1..4 (Alg: three distinct draws and the missing one; identity for ALL.
// Ge: a full permutation). A fixed order keeps the identity and draws nothing.
void arrangeSlots(Problem& p, Draws& draws, Template t);
// Moves distractors apart: until no distractor is within 0.01 of another choice
// or of the answer (values), or shows the same value as another (texts).
void separateDistractors(Problem& p, const Lesson& lesson);
void fillBoxTexts(Problem& p, const Lesson& lesson);
// 69 + 4[slot1] + 3[slot2] + 2[slot3] + [slot4] with [true] = -1; "E" for mode E.
char correctLetter(const Problem& p);

// Exit codes and the test hand-over of the two templates.
double exitCodePracticeMenu(Template t);
double exitCodeMainMenu(Template t);
// Stores the test answer, advances the test, hands the seed over.
void storeTestAnswer(Template t, char chosen, char correct, int type);

// A number as plain decimals, never in exponent form: 0.00005 -> ".00005".
std::string decimalText(double x);

// The letter of box k (1..5).
inline char boxLetter(int k) { return static_cast<char>('A' + k - 1); }

}  // namespace geo::lessons
