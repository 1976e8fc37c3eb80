/*
 * Builds the shell's controls from twips positions, cp1252 texts and named fonts, and supplies
 * Form, the top-level window they sit on. Every builder goes through place, which names the
 * control, sets its font and then its geometry. Form turns the Chrome bits into window flags,
 * sends Return, Enter and Esc to its defaultButton and cancelButton, and passes closes from the
 * window system to onClose instead of closing.
 */
#include "shell/FormKit.h"

#include "platform/CaptionButton.h"
#include "platform/Cp1252.h"
#include "platform/Desktop.h"
#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace geo::kit {

using platform::fromCp1252;

void setBackground(QWidget* w, Colour c) {
    platform::setBackground(w, c);
    // Graphical-style buttons take the back colour as their face.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Button, platform::toQColor(c));
    w->setPalette(pal);
}

namespace {
// A caption that wraps at blanks inside its control, as the form's captions do.
QLabel* wrappedCaption(QWidget* control, const QString& text, QRect area) {
    auto* caption = new QLabel(text, control);
    caption->setObjectName("caption");
    caption->setFont(control->font());
    caption->setWordWrap(true);
    // Clicks pass through the caption to the radio button beneath it, so clicking the text still
    // selects the option.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setGeometry(area);
    return caption;
}

// Names, fonts and places a newly made control, then returns it with its own type so the builders
// can go on setting it.
template <class W>
W* place(W* w, const std::string& name, Twips at, const FontSpec& font) {
    w->setObjectName(QString::fromStdString(name));
    platform::setControlFont(w, font);
    platform::placeTwips(w, at.left, at.top, at.width, at.height);
    return w;
}
}  // namespace

QLabel* label(QWidget* parent, const char* name, const std::string& text, Twips at, const FontSpec& font,
              Qt::Alignment align) {
    auto* l = place(new QLabel(fromCp1252(text), parent), name, at, font);
    l->setAlignment(align);
    l->setWordWrap(true);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const std::string& text, Twips at, const FontSpec& font,
                    std::optional<Colour> back) {
    auto* b = place(new platform::CaptionButton(fromCp1252(text), parent), name, at, font);
    if (back) {
        // A palette, not a style sheet: style sheets cost start-up time.
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, platform::toQColor(*back));
        pal.setColor(QPalette::ButtonText, Qt::black);
        b->setPalette(pal);
    }
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const std::string& caption, Twips at, const FontSpec& font) {
    return place(new QGroupBox(fromCp1252(caption), parent), name, at, font);
}

QCheckBox* checkBox(QWidget* parent, const std::string& name, const std::string& text, Twips at, const FontSpec& font) {
    return place(new QCheckBox(fromCp1252(text), parent), name, at, font);
}

QRadioButton* option(QWidget* parent, const std::string& name, const std::string& text, Twips at, const FontSpec& font) {
    auto* o = place(new QRadioButton(parent), name, at, font);
    o->setAccessibleName(fromCp1252(text));
    // The radio button itself has no text, so its accessible name carries it. The wrapped caption
    // lies over the button from 20 pixels in, clear of the indicator, and takes the button's
    // rectangle as it is now, so it does not follow a later resize.
    wrappedCaption(o, fromCp1252(text), o->rect().adjusted(20, 0, 0, 0))->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return o;
}

QLineEdit* textBox(QWidget* parent, const std::string& name, Twips at, const FontSpec& font) {
    return place(new QLineEdit(parent), name, at, font);
}

// CustomizeWindowHint drops the window system's default buttons, so only the hints added here
// appear: a title unless NoTitleBar, a close box only with CloseBox. For example, CloseBox |
// OffTaskBar gives a Qt::Dialog with a title and a close box.
Form::Form(const char* name, unsigned chrome) : QWidget(nullptr), controlBox_((chrome & CloseBox) != 0) {
    setObjectName(name);
    Qt::WindowFlags flags = (chrome & OffTaskBar) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if (!(chrome & NoTitleBar)) flags |= Qt::WindowTitleHint;
    if (controlBox_) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

void Form::setClientTwips(double width, double height) {
    setFixedSize(platform::twipsToPixels(width), platform::twipsToPixels(height));
}

// For example, an outer size that comes to 400 by 300 pixels leaves a client area of 394 by 271.
void Form::setOuterTwips(double width, double height) {
    // A fixed border of 3 pixels each side and a caption of 23.
    setFixedSize(platform::twipsToPixels(width) - 6, platform::twipsToPixels(height) - 29);
}

// Only hides; the widget and its controls stay alive.
void Form::unload() { hide(); }

void Form::keyPressEvent(QKeyEvent* e) {
    // The focused button has the first claim on the key. Return, Enter and Esc go to the default
    // and cancel buttons only when the platform helper does not take the key.
    if (platform::pressFocusedButton(this, e)) return;
    // A button the student cannot see or use does not answer its key.
    auto usable = [this](QPushButton* b) { return b && b->isEnabled() && b->isVisibleTo(this); };
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && usable(defaultButton)) {
        defaultButton->click();
        return;
    }
    if (e->key() == Qt::Key_Escape && usable(cancelButton)) {
        cancelButton->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    // A spontaneous close comes from the window system, such as the close box. It is refused and
    // handed to onClose, while a close() called from code is not spontaneous and goes ahead.
    if (e->spontaneous()) {
        e->ignore();
        onClose();
        return;
    }
    QWidget::closeEvent(e);
}

}  // namespace geo::kit
