#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QWidget;

namespace platform {

// Message box styles (added together) and results, with the values callers
// compare. Enter presses the first button, or the one vbDefaultButton2 or 3 names.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The title a message box takes when none is given.
inline constexpr const char* kProgramTitle = "Geometry";

struct MessageBoxRequest {
    std::string prompt;  // cp1252 text, lines joined by "\r\n"
    int style = vbOKOnly;
    std::string title;
};

// Shows a modal message box and returns the button chosen.
int MsgBox(std::string_view prompt, int style = vbOKOnly, std::string_view title = {});

// Asks for a line of text; cancel gives an empty text. A character typed that
// the code page cannot hold is marked in the box as it is typed, and comes
// back framed by kNotInCodePage (Cp1252.h).
std::string InputBox(std::string_view prompt, std::string_view title = {}, std::string_view defaultText = {});
// Marks the characters of a line edit that the code page cannot hold.
void markCharactersNotInCodePage(QLineEdit* line);

// Tests answer message and input boxes through responders; every box shown is
// also kept in the log.
void setMessageBoxResponder(std::function<int(const MessageBoxRequest&)> responder);
void setInputBoxResponder(std::function<std::string(const MessageBoxRequest&)> responder);
const std::vector<MessageBoxRequest>& shownMessageBoxes();
void clearShownMessageBoxes();

}  // namespace platform
