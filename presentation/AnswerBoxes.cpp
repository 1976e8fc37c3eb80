/*
 * Places and prepares frmKW's five answer boxes from layout settings kept in G.
 * picAnswerSetParameters stores the style, row, columns, size, gap and font. AnswerBoxTwips turns
 * these into each box's rectangle through RowOrColumnInTwips. SetUpAnswerBoxes places all five
 * boxes, then redraws and shows the first gChoiceCount of them; the parameters and gChoiceCount
 * have to be set before it is called. The remaining functions set one box's drawing position or
 * font, and each first checks that the index is from 1 to 5.
 */
#include "AnswerBoxes.h"

#include "FrmKW.h"
#include "ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Screen.h"
#include "platform/Vb.h"
#include "platform/Wait.h"

#include <QLabel>
#include <algorithm>
#include <cctype>

namespace geo {

namespace {
std::string upper(std::string s) {
    // Each char is cast to unsigned char before toupper, because a negative char value would be
    // outside toupper's range.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// "TNR" in any case becomes Times New Roman; any other name passes through unchanged.
std::string fontNameFor(const std::string& name) { return upper(name) == "TNR" ? "Times New Roman" : name; }

constexpr platform::Colour kBoxBack = platform::RGB(128, 255, 255);
}  // namespace

void picAnswerSetParameters(int style, double row, double col1, double col2, double col3, double widthCols,
                            double heightPx, double gapPx, std::optional<std::string> fontName,
                            std::optional<double> fontSize, std::optional<double> yOffset) {
    // The style is stored unchecked; AnswerBoxTwips ends the program for a style outside 1 to 4.
    G.gAnswerLayout = static_cast<std::int16_t>(style);
    G.gAnswerRow = row;
    G.gAnswerCol1 = col1;
    G.gAnswerCol2 = col2;
    G.gAnswerCol3 = col3;
    G.gAnswerWidthCols = widthCols;
    G.gAnswerHeight = heightPx;
    G.gAnswerGap = gapPx;
    // Arguments left out give Courier New, size 20 and no vertical offset.
    G.gAnswerFontName = fontName ? fontNameFor(*fontName) : "Courier New";
    G.gAnswerFontSize = fontSize.value_or(20);
    G.gAnswerYOffset = yOffset.value_or(0);
}

double RowOrColumnInTwips(const std::string& selector, double value) {
    const auto* panel = frmKW().pnlLesson;
    std::string s = upper(selector);
    if (s == "R")
        return platform::topTwips(panel) + ((value - 2) * G.gRowHeight + G.gTopMargin) * platform::twipsPerPixelY();
    if (s == "C")
        return platform::leftTwips(panel) + ((value - 1) * G.gColWidth + G.gLeftMargin) * platform::twipsPerPixelX();
    // Any selector other than R or C, in either case, ends the program.
    platform::endProgram("Function RowOrColumnInTwips: Improper parameter");
}

QRectF AnswerBoxTwips(int k) {
    auto col = [](double c) { return RowOrColumnInTwips("C", c); };
    const double ty = platform::twipsPerPixelY();
    const double width = G.gAnswerWidthCols * G.gColWidth * platform::twipsPerPixelX();
    const double height = G.gAnswerHeight * ty;
    // Each further row of boxes lies one box height plus one gap lower.
    const double step = (G.gAnswerHeight + G.gAnswerGap) * ty;
    const double top = RowOrColumnInTwips("R", G.gAnswerRow);
    double left = 0;
    int rowOfBox = 0;  // rows of boxes below the first
    switch (G.gAnswerLayout) {
        case 1:
            left = col(G.gAnswerCol1);
            rowOfBox = k - 1;
            break;
        case 2:
        case 3:
            // Odd boxes go in the first column and even boxes in the second, two per row.
            left = (k % 2 == 1) ? col(G.gAnswerCol1) : col(G.gAnswerCol2);
            // In style 3, box 5 is centred across 40 columns; for example, a width of 10 columns
            // puts it at column (40-10)/2+1 = 16.
            if (G.gAnswerLayout == 3 && k == 5) left = col((40 - G.gAnswerWidthCols) / 2 + 1);
            rowOfBox = (k - 1) / 2;
            break;
        case 4: {
            const double cols[] = {G.gAnswerCol1, G.gAnswerCol2, G.gAnswerCol3};
            // Three boxes per row: box 5, for example, goes in the second column of the second
            // row.
            left = col(cols[(k - 1) % 3]);
            rowOfBox = (k - 1) / 3;
            break;
        }
        default:
            platform::endProgram("SetUpAnswerBoxes: answer-box style " + std::to_string(G.gAnswerLayout) +
                                 " is not 1 to 4");
    }
    return QRectF(left, top + rowOfBox * step, width, height);
}

void SetUpAnswerBoxes() {
    auto& form = frmKW();
    QRectF rects[6];
    for (int k = 1; k <= 5; ++k) rects[k] = AnswerBoxTwips(k);  // a bad style ends before any box moves
    for (int k = 1; k <= 5; ++k)
        platform::placeTwips(form.picAnswer[k], rects[k].left(), rects[k].top(), rects[k].width(), rects[k].height());
    // This check comes after the placement, so all five boxes have moved even when the program
    // ends here.
    if (G.gChoiceCount == 0) platform::endProgram("gChoiceCount% hasn't been set!");
    platform::requireIndex("SetUpAnswerBoxes", "gChoiceCount%", G.gChoiceCount, 1, 5);

    // Only boxes 1 to gChoiceCount are redrawn and shown; the others are placed but left
    // untouched.
    for (int k = 1; k <= G.gChoiceCount; ++k) {
        auto* box = form.picAnswer[k];
        auto& s = box->surface();
        s.cls();
        s.setPixelScale();
        // Move the letter disc from the right end of the stored strip to the left
        // edge, centred vertically, and paint over where it was.
        const float y = (s.height() - 34) / 2.0f;
        platform::Surface disc(34, 34, kBoxBack, s.name());
        disc.bitBlt(0, 0, 34, 34, s, 100, 0);
        s.bitBlt(5, static_cast<int>(vb::CInt(y)), 34, 34, disc, 0, 0);
        s.box(100, 0, 134, 34, kBoxBack, true);
        s.setPixelScale();
        box->refresh();
        box->show();
        // The font is set again only when it differs from the Courier New 20 default; its size
        // goes through CInt.
        if (G.gAnswerFontSize != 20 || G.gAnswerFontName != "Courier New")
            SetAnswerFont(k, G.gAnswerFontName, true, vb::CInt(G.gAnswerFontSize));
    }
    platform::showAgain(form.lblSelectBest);
}

void SetAnswerPosition(int index, int y, int x) {
    platform::requireIndex("SetAnswerPosition", "box", index, 1, 5);
    G.gAnswerX[index] = static_cast<std::int16_t>(x);
    // The arguments come as y and then x. The stored y includes the layout's vertical offset,
    // rounded with CInt, and it becomes the surface's current position.
    G.gAnswerY[index] = static_cast<std::int16_t>(y + vb::CInt(G.gAnswerYOffset));
    auto& s = frmKW().picAnswer[index]->surface();
    s.currentX = G.gAnswerX[index];
    s.currentY = G.gAnswerY[index];
}

void SetAnswerFont(int index, const std::string& fontName, bool bold, int size) {
    platform::requireIndex("SetAnswerFont", "box", index, 1, 5);
    auto& s = frmKW().picAnswer[index]->surface();
    // The name goes through fontNameFor, so TNR works here as it does in the layout settings.
    s.setFontName(fontNameFor(fontName));
    s.setFontBold(bold);
    s.setFontSize(size);
}

void ResetAnswerFont(int index) { SetAnswerFont(index, "Courier New", true, 20); }

void SetAnswerFontSize(int index, int size) {
    platform::requireIndex("SetAnswerFontSize", "box", index, 1, 5);
    frmKW().picAnswer[index]->surface().setFontSize(size);
}

void ResetAnswerFontSize(int index) { SetAnswerFontSize(index, 20); }

}  // namespace geo
