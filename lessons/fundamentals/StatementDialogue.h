#pragma once
#include <functional>
#include <string>

// The dialogue shared by the lessons of types 1 to 3: entry, new problem, the
// answer, the result dialog's next steps, the explanation and the exits.
namespace geo::fundamentals {

class StatementLesson {
public:
    virtual ~StatementLesson() = default;
    virtual int servedType() const = 0;
    // Fills the lesson's table and draws a problem (the seed is already positive).
    virtual void newProblem() = 0;
    // Heading, question and boxes of the current problem (also "Try problem again").
    virtual void display() = 0;
    virtual char correctLetter() const = 0;
    // The whole explanation, up to the point where the window is hidden.
    virtual void explain() = 0;
};

// Runs the lesson procedure until the student leaves (practice) or one answer is
// stored (test).
void RunStatementLesson(StatementLesson& lesson);

// Clears the display and prints the problem heading.
void ShowProblemHeading();
// Clears the display, prints the explanation heading and opens the window (1, 38, 4).
void SetUpExplanation();
// Shows "See More" and "Stop" and waits for one of them: "E1" or "E2".
std::string WaitForPageChoice();

// After the first explanation page: hides the counters and asks whether the
// student wants the whole table (types 1 and 2).
bool OfferWholeTable(int type);
// Pages through items 1 to n, perPage a page, each drawn by printPage(first, last)
// on a fresh window. The last page ends with "Click to Proceed" when it ends the
// explanation, otherwise with "See More" and "Stop" like the others. False when
// the student stopped.
bool PageThroughTable(int n, int perPage, bool endsExplanation, const std::function<void(int, int)>& printPage);

}  // namespace geo::fundamentals
