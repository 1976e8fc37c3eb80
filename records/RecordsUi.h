#pragma once
#include "platform/Colour.h"
#include "platform/PictureBox.h"
#include "platform/RecordFile.h"

#include <initializer_list>
#include <string>

class QPushButton;
class QWidget;

// Small pieces the records dialogs share.
namespace geo {

// The confirmations of the roster and the manager carry an empty title; a
// single blank keeps the message box from putting the program's title there.
inline constexpr const char* kUntitled = " ";
// A line break inside a message.
inline constexpr const char* kCr = "\r\n";

using platform::setBackground;

class EntryList;

// 0 disables a button, 1 enables it, any other value leaves it as it is. A
// button disabled with the focus hands it to `safe`: Qt would hand it to the
// next control of the tab order, which may be one that erases everything.
void setButtonStates(std::initializer_list<QPushButton*> buttons, std::initializer_list<int> states, QWidget* safe);
// The control the focus goes to after a change and when a button loses it: a
// list of students, or `otherwise` while the list is empty.
QWidget* safeFocus(EntryList& list, QWidget* otherwise);

// The roster's and the manager's blue background, "Student List" heading and list.
EntryList* addStudentList(QWidget* form, double left, double width);

// Fills a student list with the student file's entries, read afresh. A read
// that fails says why once: not again while it fails as when the list was
// last filled (`lastSaid`, kept by the form), nor when a refusal has just
// said it (`said`).
platform::FileResult fillStudentList(EntryList& list, std::string& lastSaid, const std::string& said = {});

// Shows the logo form the start-up has set, if any.
void showLogoForm();

}  // namespace geo
