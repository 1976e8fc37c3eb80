#pragma once
// The example lesson that lessons/README.md walks through: a figure, a worked
// explanation beside a copy of it, an oracle and an explanation oracle. The
// tests give it a row of its own and run it as they run every lesson's row.
#include "lessons/LessonRegistry.h"
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"
#include "platform/Colour.h"
#include "platform/Surface.h"
#include "presentation/ExpLines.h"
#include "presentation/ExpWindow.h"

#include <cmath>
#include <numbers>
#include <string>

namespace example {

using namespace geo::lessons;

// Angles 1 and 2 make a straight angle: given angle 1, what is angle 2?
class StraightAngleLesson : public Lesson {
public:
    static constexpr int kType = 90;  // no menu type: only the tests' row uses it
    struct Drawn {
        int angle1 = 0;
    };

    Template style() const override { return Template::Ge; }
    bool serves(int type) const override { return type == kType; }
    ExplanationWindow explanationWindow(int) const override {
        return {.layout = 1, .scrollLines = 20, .headingLines = 0, .maxLineChars = 22};
    }

    void generate(Problem& p, Draws& draws) override {
        const int angle1 = 10 * (draws.random(13, 1)[1] + 3);  // 30 to 150 degrees
        p.kind = ChoiceKind::Values;
        p.value = {0, double(180 - angle1), double(angle1), double(360 - angle1), double(90 + angle1), 0};
        p.correctIndex = 1;
        p.step = 10;  // a distractor equal to another moves on by 10 degrees
        p.note("angle1", angle1);
        p.setData(Drawn{angle1});
        p.figureLabels = {"1", "2"};
        p.locate(4, 1);
        p.printLine("In the figure, angles");
        p.printLine("1 and 2 make a");
        p.printLine("straight angle.");
        p.printLine("");
        p.printLine("Angle 1 = " + std::to_string(angle1) + " degrees.");
        p.printLine("What is angle 2?");
    }

    std::optional<FigureBox> figureBox(const Problem&) const override {
        return FigureBox{.row = 5, .col = 23, .widthCols = 16, .heightRows = 7};
    }

    void drawFigure(const Problem& p, platform::Surface& s) const override {
        const double a = p.data<Drawn>("DoProblemExample").angle1 * std::numbers::pi / 180;
        s.setScale(-5, 4.5, 5, -1);
        s.setForeColor(platform::colours::Black);
        s.setDrawWidth(2);
        s.line(-4, 0, 4, 0);
        s.line(0, 0, 3.5 * std::cos(a), 3.5 * std::sin(a));
        s.setDrawWidth(1);
        s.circle(0, 0, 0.8, std::nullopt, 0, a);
        // Each number sits on the bisector of its angle.
        s.setFontSize(8);
        s.setForeColor(platform::RGB(255, 0, 0));
        auto label = [&](const char* text, double direction) {
            s.currentX = 1.8 * std::cos(direction) - 0.15;
            s.currentY = 1.8 * std::sin(direction) + 0.25;
            s.print(text);
        };
        label("1", a / 2);
        label("2", (a + std::numbers::pi) / 2);
    }

    void showExplanation(const Problem& p) override {
        const int angle1 = p.data<Drawn>("DoProblemExample").angle1;
        geo::ExpPrintParagraph("Angles 1 and 2 together make a straight angle: 180 degrees.");
        geo::ExpPrintLine("");
        geo::ExpPrintParagraph("So angle 2 = 180 - " + std::to_string(angle1) + " = " + std::to_string(180 - angle1) + ".");
        geo::CopyFigureToExpWindow(1, 2, 24, 1);
    }
};

// The letter of the box that shows value v ("E" for none of them).
inline char boxShowing(const Problem& p, double v) {
    for (int k = 1; k <= 4; ++k)
        if (p.box[k] == decimalText(v)) return boxLetter(k);
    return 'E';
}

// Reads angle 1 from the question and takes it from 180 degrees.
inline Verdict checkStraightAngle(const Problem& p, const platform::Surface*) {
    const std::string q = p.questionText();
    const auto at = q.find("Angle 1 = ");
    if (at == std::string::npos) return {'?', "the question gives no angle 1"};
    return {boxShowing(p, 180 - std::stod(q.substr(at + 10))), {}};
}

// Reads the value after the last " = " the explanation prints (its lines wrap).
inline Verdict readStatedAngle(const Problem& p, const ExplanationRecord& shown) {
    std::string all;
    for (const auto& line : shown.lines) all += " " + line;
    const auto at = all.rfind(" = ");
    if (at == std::string::npos) return {0, {}};
    return {boxShowing(p, std::stod(all.substr(at + 3))), {}};
}

inline geo::LessonRow exampleRow() {
    return {.type = StraightAngleLesson::kType,
            .entryPoint = "DoProblemExample",
            .make = geo::makeLesson<StraightAngleLesson>,
            .oracle = checkStraightAngle,
            .explains = readStatedAngle};
}

}  // namespace example
