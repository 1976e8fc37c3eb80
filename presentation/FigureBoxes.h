#pragma once
#include <string>

namespace platform {
class PictureBox;
}

// The figure boxes over the lesson panel and the stored pictures shown on it.
// Rows and columns are those of the lesson text grid; fractions are allowed.
namespace geo {

// Places picGraph over the lesson grid and clears it; neither shows nor scales it.
void PlaceGraph(double row, double col, double widthCols, double heightRows);
// Prints text at (x, y) of picGraph's own scale, then ends the line.
void PrintOnGraph(double x, double y, const std::string& text);
void PlaceGraphBox(int index, double row, double col, double widthCols, double heightRows);
void PrintOnGraphBox(int index, double x, double y, const std::string& text);
// Puts gallery picture srcIndex into picGalleryImage(index) and places it; it stays hidden.
// framed: 0 no border, 1 a single border.
void PlaceGalleryPicture(int index, int srcIndex, float row, float col, int framed);
void ShowGalleryPicture(int index);
// Prints text at (x, y) of the box's own scale, then ends the line; the figure
// label printers of every figure box.
void PrintOnPicture(platform::PictureBox* box, double x, double y, const std::string& text);

}  // namespace geo
