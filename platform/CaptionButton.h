#pragma once
#include <QFont>
#include <QPushButton>
#include <QStringList>

class QFontMetrics;

namespace platform {

// The lines a button caption breaks into within `width` pixels. Breaks fall
// only at blanks (or at a line break in the caption): a line is as long as fits,
// counting the caption's leading blanks on the first line, so that captions
// padded with blanks break where they were written to; the lines come back
// without their outer blanks, each to be centred. A word wider than the button
// stands on a line of its own.
QStringList captionLines(const QString& caption, const QFontMetrics& metrics, int width);

// A command button whose caption wraps over several centred lines. Its text()
// is the caption as given, and a disabled button draws it greyed like any other.
class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    explicit CaptionButton(const QString& caption, QWidget* parent = nullptr);

    // The colour the caption is drawn in.
    QColor captionColour() const;

protected:
    void paintEvent(QPaintEvent*) override;
    // The focus frame shows once the keyboard has moved the focus in the window,
    // as on the desktop's own buttons. Until then the focus that comes with the
    // window's activation changes nothing drawn, and asks for no painting: the
    // main menu's first button takes it after the menu is first painted.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool keyboardMovedFocus() const;
    // The caption broken into lines, kept until the caption, font or width
    // changes: a dialog shown again repaints every button.
    const QStringList& lines(const QFontMetrics& metrics, int width);
    QString linesCaption_;
    QFont linesFont_;
    int linesWidth_ = -1;
    QStringList lines_;
};

}  // namespace platform
