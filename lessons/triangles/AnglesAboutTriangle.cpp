/*
 * Generates the type-13 problem, where three lines cross and bound a triangle and each crossing
 * carries four numbered angles. angleSizes turns two draws into all twelve sizes; generate picks
 * which figure angles are labelled 1, 2 and 3, prints the two givens, offers the asked size as
 * choice 1 and stores the labelled numbers with setData. drawFigure reads those numbers back and
 * prints each label at its place in kLabelPlaces, so the label texts generate lists and the texts
 * drawFigure prints have to stay the same.
 */
#include "lessons/triangles/AnglesAboutTriangle.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"

#include <string>

namespace geo {

namespace aboutTriangle {

namespace {

// Where the label of each numbered angle is printed, in the figure's scale;
// angles 3 and 6 stand far enough into their angles to clear both lines.
constexpr lessons::LabelPlace kLabelPlaces[13] = {
    {0, 0},   {7, 9.2},  {7, 6.9},   {5, 5.7},   {5, 8.3}, {-6, 1.5}, {-3.7, 0.45},
    {-6, -1}, {-7.8, 0.5}, {5, -4.8}, {7, -6}, {7, -8.3}, {5, -7.6}};

}  // namespace

// Each crossing's four angles (1 to 4, 5 to 8, 9 to 12) alternate equal and supplementary, and 3,
// 6 and 9 are the triangle's, so angle 9 is what 3 and 6 leave of 180. Example: r1 = 4, r2 = 1
// gives angle 5 = 30, 1 = 10, 6 = 150 and 9 = 20.
std::array<int, 13> angleSizes(int r1, int r2) {
    std::array<int, 13> a{};
    a[5] = 10 + 5 * r1;
    a[1] = 5 + 5 * r2;
    a[3] = a[1];
    a[2] = 180 - a[1];
    a[4] = a[2];
    a[6] = 180 - a[5];
    a[7] = a[5];
    a[8] = a[6];
    // With r2 below r1, angles 3 and 6 sum to 175 - 5·(r1 - r2), at most 170, so angle 9 is at
    // least 10.
    a[9] = 180 - a[3] - a[6];
    a[10] = 180 - a[9];
    a[11] = a[9];
    a[12] = a[10];
    return a;
}

}  // namespace aboutTriangle

using lessons::Problem;

void AnglesAboutTriangleLesson::generate(Problem& p, lessons::Draws& draws) {
    const int none = draws.random(8, 1)[1];
    const int r1 = draws.random(29, 1)[1];
    const int r2 = draws.random(r1, 1)[1];
    const auto size = aboutTriangle::angleSizes(r1, r2);

    // Two angles at different crossings, then an asked angle that is neither.
    const auto group = draws.distinct(3, 2);
    const auto offset = draws.random(4, 2);
    aboutTriangle::LabelledAngles angle{};
    // Four numbers per crossing: group 2 with offset 1 gives 4·2 + 1 - 3 = 6, an angle at the
    // second crossing.
    for (int k = 1; k <= 2; ++k) angle[k] = 4 * group[k] + offset[k] - 3;
    angle[3] = draws.random(12, 2)[1] + 1;
    const auto order = draws.distinct(10, 10);
    for (int i = 1; angle[3] == angle[1] || angle[3] == angle[2]; ++i) angle[3] = order[i];

    p.kind = lessons::ChoiceKind::Values;
    p.value[1] = size[angle[3]];
    p.value[2] = size[1];
    p.value[3] = size[3];
    p.value[4] = size[4];
    p.correctIndex = 1;
    p.step = 10;
    p.within = {0, 180};  // every choice is a size some angle of a crossing could have
    p.mode = none == 0 ? lessons::ChoiceMode::NoneCorrect : lessons::ChoiceMode::Ordinary;
    p.setData(angle);

    p.note("none", none);
    p.note("r1", r1);
    p.note("r2", r2);
    for (int k = 1; k <= 3; ++k) p.note("label" + std::to_string(k), angle[k]);

    const std::string sign = platform::chr(217);
    p.locate(5, 1);
    p.printLine("In the figure");
    p.printLine("(not drawn to scale)");
    p.printLine("you are given");
    p.printLine("the following:");
    p.printLine("");
    for (int k = 1; k <= 2; ++k) p.printWrapped(sign + std::to_string(k) + " =" + std::to_string(size[angle[k]]));
    p.printLine("");
    p.printWrapped("What is " + sign + "3?");
    // The leading space matches the text drawFigure prints for each label.
    for (int k = 1; k <= 3; ++k) p.figureLabels.push_back(" " + std::to_string(k));
}

std::optional<lessons::FigureBox> AnglesAboutTriangleLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 5, .col = 24, .widthCols = 16, .heightRows = 11};
}

void AnglesAboutTriangleLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    s.setScale(-10, 10, 12, -10);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.line(-8, -1.5, 10, 9);
    s.line(-8, 1.5, 10, -9);
    s.line(6.5, 9, 6.5, -9);
    s.setFontSize(6);
    s.setForeColor(platform::RGB(255, 0, 0));
    const auto& angle = p.data<aboutTriangle::LabelledAngles>("DoProblemGE14");
    for (int k = 1; k <= 3; ++k)
        lessons::printNumberedLabel(s, aboutTriangle::kLabelPlaces, angle[k], " " + std::to_string(k), "DoProblemGE14");
}

void AnglesAboutTriangleLesson::showExplanation(const Problem&) { lessons::showPictureExplanation(4, 36); }

}  // namespace geo
