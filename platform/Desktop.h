#pragma once

class QKeyEvent;
class QWidget;

namespace platform {

// Whether a window's frame offers a minimise button: asked for by its flags, or
// given by default to a plain window whose flags name no buttons.
bool hasMinimiseButton(const QWidget* window);

// From now on a window without a minimise button that turns minimised is
// restored at once. Some window managers draw the button whatever the window
// asks, and with no task bar a minimised form (or the message box that blocks
// every other window) would leave the student at an empty screen. Call once a
// QApplication exists; calling it again changes nothing.
void restoreWindowsMinimisedWithoutAButton();

// Enter (or the keypad's Enter) on a focused, usable push button of `window`
// presses it, as Space does: true when it did. Buttons outside dialogs, and
// dialog buttons that are not the default, otherwise let Enter go by.
bool pressFocusedButton(QWidget* window, const QKeyEvent* e);

}  // namespace platform
