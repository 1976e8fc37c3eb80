/*
 * Places the lesson form's figure boxes and gallery pictures on the lesson text grid and prints
 * labels into them. Rows and columns become twips from the lesson panel's position and the grid
 * metrics in G, so those metrics must be set before any placement. Placing a drawing box also
 * clears and refreshes it, while a gallery picture is only moved. Index arguments are checked
 * against the control slots that exist.
 */
#include "FigureBoxes.h"

#include "FrmKW.h"
#include "ProgramState.h"
#include "platform/EndProgram.h"
#include "platform/Screen.h"
#include "resources/pictures/PictureRegistry.h"

namespace geo {

namespace {
// The figure starts one column further right than text of the same column.
double gridLeftTwips(double col) {
    // With gColWidth 16, column 2 starts 3 × 16 = 48 pixels right of the panel's left edge,
    // converted to twips.
    return platform::leftTwips(frmKW().pnlLesson) + (col + 1) * G.gColWidth * platform::twipsPerPixelX();
}
double gridTopTwips(double row) {
    // Row 2 lies gTopMargin below the panel's top; with a row height of 25 and a margin of 5, row
    // 3 lies 30 pixels down.
    return platform::topTwips(frmKW().pnlLesson) + ((row - 2) * G.gRowHeight + G.gTopMargin) * platform::twipsPerPixelY();
}

// Width and height use the same cell size as the position, so a box spans whole or fractional grid
// cells; clearing drops whatever the box showed before.
void placeOnGrid(platform::PictureBox* box, double row, double col, double widthCols, double heightRows) {
    platform::placeTwips(box, gridLeftTwips(col), gridTopTwips(row), widthCols * G.gColWidth * platform::twipsPerPixelX(),
                         heightRows * G.gRowHeight * platform::twipsPerPixelY());
    box->surface().cls();
    box->refresh();
}

}  // namespace

void PrintOnPicture(platform::PictureBox* box, double x, double y, const std::string& text) {
    auto& s = box->surface();
    s.currentX = x;
    s.currentY = y;
    s.print(text);
    box->refresh();
}

void PlaceGraph(double row, double col, double widthCols, double heightRows) {
    placeOnGrid(frmKW().picGraph, row, col, widthCols, heightRows);
}

void PrintOnGraph(double x, double y, const std::string& text) { PrintOnPicture(frmKW().picGraph, x, y, text); }

void PlaceGraphBox(int index, double row, double col, double widthCols, double heightRows) {
    // Only slots 1 to 5 of picGraph2D hold boxes.
    platform::requireIndex("PlaceGraphBox", "box", index, 1, 5);
    placeOnGrid(frmKW().picGraph2D[index], row, col, widthCols, heightRows);
}

void PrintOnGraphBox(int index, double x, double y, const std::string& text) {
    platform::requireIndex("PrintOnGraphBox", "box", index, 1, 5);
    PrintOnPicture(frmKW().picGraph2D[index], x, y, text);
}

void PlaceGalleryPicture(int index, int srcIndex, float row, float col, int framed) {
    platform::requireIndex("PlaceGalleryPicture", "picture", index, 1, 2);
    if (framed != 0 && framed != 1)
        platform::endProgram("PlaceGalleryPicture: framed must be 0 or 1, not " + std::to_string(framed));
    auto* box = frmKW().picGalleryImage[index];
    // framed goes straight in as the border style, which is why only 0 and 1 pass the check above.
    box->setBorderStyle(framed);
    box->setPicture(resources::picture(resources::Holder::Gallery, srcIndex),
                    "picGallery(" + std::to_string(srcIndex) + ")");
    // Only the position changes: the auto-sized box keeps the size of the picture just set.
    platform::moveTwips(box, gridLeftTwips(col), gridTopTwips(row));
    box->refresh();
}

void ShowGalleryPicture(int index) {
    platform::requireIndex("ShowGalleryPicture", "picture", index, 1, 2);
    frmKW().picGalleryImage[index]->show();
}

}  // namespace geo
