#pragma once
#include "platform/Colour.h"
#include "platform/PictureBox.h"
#include "platform/Surface.h"

#include <QWidget>

namespace platform {
class PictureBox;
}
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QGroupBox;
class QCheckBox;
class QRadioButton;
class QLineEdit;

// Small builders for the shell's forms: controls placed in twips with the
// fonts and colours the forms name. Texts are cp1252.
namespace geo::kit {

using platform::Colour;
using platform::FontSpec;

struct Twips {
    double left, top, width, height;
};

void setBackground(QWidget* w, Colour c);
using platform::setTextColour;

QLabel* label(QWidget* parent, const char* name, const std::string& text, Twips at, const FontSpec& font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
// A button in the graphical style takes a background colour.
QPushButton* button(QWidget* parent, const char* name, const std::string& text, Twips at, const FontSpec& font,
                    std::optional<Colour> back = std::nullopt);
QGroupBox* frame(QWidget* parent, const char* name, const std::string& caption, Twips at, const FontSpec& font);
QCheckBox* checkBox(QWidget* parent, const std::string& name, const std::string& text, Twips at, const FontSpec& font);
QRadioButton* option(QWidget* parent, const std::string& name, const std::string& text, Twips at, const FontSpec& font);
QLineEdit* textBox(QWidget* parent, const std::string& name, Twips at, const FontSpec& font);

// A top-level form of the shell. Enter presses the focused button, else the
// default button, and Esc the cancel button, as on the program's forms; the close box (where the form has
// none) is ignored unless the form handles it.
// How a form's window is framed; the forms carry no minimise or maximise button.
enum Chrome : unsigned {
    TitleOnly = 0,   // a title bar without buttons
    CloseBox = 1,    // a title bar with a close box
    NoTitleBar = 2,  // a border only
    OffTaskBar = 4,  // a dialog window, without a button of its own in the task bar
};

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const char* name, unsigned chrome = TitleOnly);

    void setClientTwips(double width, double height);
    // An outer size in twips, the frame and caption taken off for the client area.
    void setOuterTwips(double width, double height);

    QPushButton* defaultButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Hides the form: the end of a modal showing. Whoever loaded it deletes it.
    void unload();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The close box (or a close from outside); the default ignores it.
    virtual void onClose() {}
    bool controlBox_;
};

}  // namespace geo::kit
