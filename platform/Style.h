#pragma once

namespace platform {

// Gives the application its style: the platform's own, except that the icons
// widgets ask for while they are built (a menu bar's button for the menus that
// do not fit) are read only when first drawn. Reading them would be the first
// use of the image readers, and cost start-up more than the rest of the menu.
// Call once a QApplication exists; calling it again changes nothing.
void useProgramStyle();

// Paints on the thread that asks. Qt shares a large fill out among pooled
// threads, and for areas the size of these forms' controls waking them costs
// more than the fill: a scroll bar of the explanation took four times as long.
// The program gives the pool no other work.
void paintOnOneThread();

}  // namespace platform
