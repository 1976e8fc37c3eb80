#pragma once
#include <string>

class QWidget;

// The lesson-panel text grid and the shared small routines.
namespace geo {

// Sets the lesson panel's font name, bold and size; italic, underline and strikethrough off.
void SetLessonFont(const std::string& fontName, bool bold, int size);
// Centres a form on the screen.
void CenterForm(QWidget* form);

}  // namespace geo
