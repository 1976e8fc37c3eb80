#pragma once

namespace platform {

// Reading the system's font configuration is the largest part of the first use
// of a font, which the first window with text pays. Call this first thing in
// main, before the QApplication: a thread of its own reads the configuration
// while the application loads its libraries and connects to the display.
// Calling it again changes nothing.
void preloadFontConfiguration();

// Waits until the configuration started by preloadFontConfiguration() is read
// (at once when it was never started). Call before the first font is looked
// up, so that the font database does not read the configuration a second time.
void awaitFontConfiguration();

}  // namespace platform
