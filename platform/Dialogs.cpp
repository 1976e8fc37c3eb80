/*
 * MsgBox and InputBox log each request and settle pending hides first. They then pass the request
 * to a test responder if one is set, or else show a Qt dialog with the cp1252 text converted. With
 * no application and no responder, they return OK or an empty text. The responders and the log are
 * file-level state shared by both boxes. markCharactersNotInCodePage gives a line edit's text
 * formats through an input method event.
 */
#include "Dialogs.h"

#include "Cp1252.h"
#include "Wait.h"

#include <QApplication>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QMessageBox>

namespace platform {

namespace {
std::function<int(const MessageBoxRequest&)> messageResponder;
std::function<std::string(const MessageBoxRequest&)> inputResponder;
std::vector<MessageBoxRequest> shown;

// The buttons of a style, left to right.
std::vector<QMessageBox::StandardButton> buttonsFor(int style) {
    // The low three bits choose the buttons; values 6 and 7 fall to OK only.
    switch (style & 7) {
        case vbOKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
        case vbAbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        case vbYesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case vbYesNo: return {QMessageBox::Yes, QMessageBox::No};
        case vbRetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
        default: return {QMessageBox::Ok};
    }
}

int resultFor(int button) {
    switch (button) {
        case QMessageBox::Cancel: return vbCancel;
        case QMessageBox::Abort: return vbAbort;
        case QMessageBox::Retry: return vbRetry;
        case QMessageBox::Ignore: return vbIgnore;
        case QMessageBox::Yes: return vbYes;
        case QMessageBox::No: return vbNo;
        // Ok, and any value not listed, gives vbOK.
        default: return vbOK;
    }
}
}  // namespace

int MsgBox(std::string_view prompt, int style, std::string_view title) {
    MessageBoxRequest req{std::string(prompt), style, title.empty() ? kProgramTitle : std::string(title)};
    // The request is logged before any responder answers, so tests see every box.
    shown.push_back(req);
    hideControlsNotShownAgain();  // the form as the student sees it behind the box
    if (messageResponder) return messageResponder(req);
    if (!qApp) return vbOK;
    QMessageBox box;
    box.setWindowTitle(fromCp1252(req.title));
    box.setText(fromCp1252(req.prompt));
    // A message may give a command or a path to copy; the keys stay the buttons'.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    const std::vector<QMessageBox::StandardButton> buttons = buttonsFor(style);
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton b : buttons) all |= b;
    box.setStandardButtons(all);
    // Enter answers with the first button unless the style names another: a
    // question whose Yes erases everything names No.
    const size_t byDefault = static_cast<size_t>((style & (vbDefaultButton2 | vbDefaultButton3)) / vbDefaultButton2);
    box.setDefaultButton(buttons[byDefault < buttons.size() ? byDefault : 0]);
    // The icon bits are 16, 32, 48 and 64; vbExclamation is 16|32, so the masked value is compared
    // as a whole.
    switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    return resultFor(box.exec());
}

std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    MessageBoxRequest req{std::string(prompt), vbOKCancel, title.empty() ? kProgramTitle : std::string(title)};
    shown.push_back(req);
    hideControlsNotShownAgain();
    if (inputResponder) return inputResponder(req);
    // With no application, the result is the same as cancel.
    if (!qApp) return {};
    QInputDialog box;
    box.setWindowTitle(fromCp1252(req.title));
    box.setLabelText(fromCp1252(req.prompt));
    box.setTextValue(fromCp1252(defaultText));
    // If the dialog has no QLineEdit, no marking is done.
    if (auto* line = box.findChild<QLineEdit*>()) {
        QObject::connect(line, &QLineEdit::textChanged, line, [line] { markCharactersNotInCodePage(line); });
        markCharactersNotInCodePage(line);
    }
    // toCp1252Typed frames the characters that have no place in the code page, as the header
    // describes.
    return box.exec() == QDialog::Accepted ? toCp1252Typed(box.textValue()) : std::string();
}

void markCharactersNotInCodePage(QLineEdit* line) {
    QTextCharFormat marked;
    marked.setForeground(QColor(0xC0, 0, 0));
    marked.setBackground(QColor(0xFF, 0xD8, 0xD8));
    marked.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    marked.setUnderlineColor(QColor(0xC0, 0, 0));
    // A line edit takes formats only as those of text being composed; they are
    // placed relative to the cursor.
    QList<QInputMethodEvent::Attribute> formats;
    const QString text = line->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character; a lone high surrogate at the end is taken
        // alone.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const qsizetype length = pair ? 2 : 1;
        // When the character's conversion holds kNotInCodePage, the code page cannot hold it.
        if (toCp1252(text.mid(i, length), kNotInCodePage).find(kNotInCodePage) != std::string::npos)
            formats.append({QInputMethodEvent::TextFormat, static_cast<int>(i - line->cursorPosition()),
                            static_cast<int>(length), marked});
        // This skips the low half of a pair.
        i += length - 1;
    }
    // The pre-edit text is empty, so only the formats apply; their starts count from the cursor.
    // For example, a character at 2 with the cursor at 5 starts at -3.
    QInputMethodEvent event(QString(), formats);
    QCoreApplication::sendEvent(line, &event);
}

// An empty function brings back the real dialogs.
void setMessageBoxResponder(std::function<int(const MessageBoxRequest&)> r) { messageResponder = std::move(r); }
void setInputBoxResponder(std::function<std::string(const MessageBoxRequest&)> r) { inputResponder = std::move(r); }
const std::vector<MessageBoxRequest>& shownMessageBoxes() { return shown; }
// Until this is called, the log grows with every box shown.
void clearShownMessageBoxes() { shown.clear(); }

}  // namespace platform
