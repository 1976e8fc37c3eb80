#include "Dialogs.h"

#include "Cp1252.h"
#include "Wait.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

namespace {
std::function<int(const MessageBoxRequest&)> messageResponder;
std::function<std::string(const MessageBoxRequest&)> inputResponder;
std::vector<MessageBoxRequest> shown;

QMessageBox::StandardButtons buttonsFor(int style) {
    switch (style & 7) {
        case vbOKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case vbAbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case vbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case vbYesNo: return QMessageBox::Yes | QMessageBox::No;
        case vbRetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        default: return QMessageBox::Ok;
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
        default: return vbOK;
    }
}
}  // namespace

int MsgBox(std::string_view prompt, int style, std::string_view title) {
    MessageBoxRequest req{std::string(prompt), style, title.empty() ? kProgramTitle : std::string(title)};
    shown.push_back(req);
    hideControlsNotShownAgain();  // the form as the student sees it behind the box
    if (messageResponder) return messageResponder(req);
    if (!qApp) return vbOK;
    QMessageBox box;
    box.setWindowTitle(fromCp1252(req.title));
    box.setText(fromCp1252(req.prompt));
    box.setStandardButtons(buttonsFor(style));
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
    if (!qApp) return {};
    bool ok = false;
    QString text = QInputDialog::getText(nullptr, fromCp1252(req.title), fromCp1252(req.prompt),
                                         QLineEdit::Normal, fromCp1252(defaultText), &ok);
    return ok ? toCp1252(text, kNotInCodePage) : std::string();
}

void setMessageBoxResponder(std::function<int(const MessageBoxRequest&)> r) { messageResponder = std::move(r); }
void setInputBoxResponder(std::function<std::string(const MessageBoxRequest&)> r) { inputResponder = std::move(r); }
const std::vector<MessageBoxRequest>& shownMessageBoxes() { return shown; }
void clearShownMessageBoxes() { shown.clear(); }

}  // namespace platform
