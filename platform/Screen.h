#pragma once
#include <string>

namespace platform {

// The screen as the program measures it. Tests may set the DPI and version.
int screenDpiX();                 // horizontal logical DPI (96 on a standard screen)
double twipsPerPixelX();          // 1440 / DPI: 15 at 96 DPI
double twipsPerPixelY();
double screenWidthTwips();
double screenHeightTwips();
std::string osVersionText();      // e.g. "Linux 6.1"

void overrideScreenDpi(int dpi);  // 0 restores the real value
void overrideOsVersion(const std::string& text);  // empty restores the real value

}  // namespace platform
