#pragma once

namespace platform {

// Gives the application its style: the platform's own, except that the icons
// widgets ask for while they are built (a menu bar's button for the menus that
// do not fit) are read only when first drawn. Reading them would be the first
// use of the image readers, and cost start-up more than the rest of the menu.
// Call once a QApplication exists; calling it again changes nothing.
void useProgramStyle();

}  // namespace platform
