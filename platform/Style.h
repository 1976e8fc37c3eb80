#pragma once

namespace platform {

// Gives the application its style: the platform's own, except that the icons
// widgets ask for while they are built (a menu bar's button for the menus that
// do not fit) are read only when first drawn. Reading them would be the first
// use of the image readers, and cost start-up more than the rest of the menu.
// Call once a QApplication exists; calling it again changes nothing.
void useProgramStyle();

// Gives Qt's pool of threads one thread. Qt 6.4 hands a fill of more than
// about 96 lines to that pool in pieces and waits for them, from any thread
// outside the pool; it has no setting that keeps the fill on the painting
// thread. With one pooled thread a fill wakes one thread instead of up to
// eight: a pair of gradient fills 16 by 400 pixels took about 135 us against
// 375 us (done where they are asked for, 30 us). The program gives the pool
// no other work.
void paintLargeFillsOnOnePooledThread();

}  // namespace platform
