#include "CaptionButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace platform {

namespace {
// The text as drawn: an ampersand marks the access key, a doubled one stands for itself.
QString withoutMnemonic(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

// Breaks one paragraph (no line breaks inside) into the lines described above.
void breakParagraph(const QString& text, const QFontMetrics& fm, int width, QStringList& lines) {
    struct Word {
        qsizetype start, end;
    };
    std::vector<Word> words;
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        const qsizetype start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        words.push_back({start, i});
    }
    if (words.empty()) {
        lines << QString();
        return;
    }
    std::size_t first = 0;
    qsizetype lineStart = 0;  // the first line keeps its leading blanks for measuring
    while (first < words.size()) {
        std::size_t last = first;
        while (last + 1 < words.size() &&
               fm.horizontalAdvance(withoutMnemonic(text.mid(lineStart, words[last + 1].end - lineStart))) <= width)
            ++last;
        lines << text.mid(words[first].start, words[last].end - words[first].start);
        first = last + 1;
        if (first < words.size()) lineStart = words[first].start;
    }
}
}  // namespace

QStringList captionLines(const QString& caption, const QFontMetrics& metrics, int width) {
    QString text = caption;
    text.replace("\r\n", "\n");
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) breakParagraph(paragraph, metrics, width, lines);
    return lines;
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

const QStringList& CaptionButton::lines(const QFontMetrics& metrics, int width) {
    if (width != linesWidth_ || text() != linesCaption_ || font() != linesFont_) {
        lines_ = captionLines(text(), metrics, width);
        linesCaption_ = text();
        linesFont_ = font();
        linesWidth_ = width;
    }
    return lines_;
}

QColor CaptionButton::captionColour() const {
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::Active, QPalette::ButtonText);
    if (isEnabled()) return text;
    // Greyed two thirds of the way towards the face, whatever colours the form gave the button.
    const QColor face = pal.color(QPalette::Active, QPalette::Button);
    auto grey = [](int t, int f) { return std::max(0, (t + 2 * f) / 3 - 20); };
    return QColor(grey(text.red(), face.red()), grey(text.green(), face.green()), grey(text.blue(), face.blue()));
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect area = rect().adjusted(4, 3, -4, -3);
    const QFontMetrics fm(font());
    const QStringList& lines = this->lines(fm, area.width());
    const int lineHeight = fm.lineSpacing();
    int y = area.top() + (area.height() - lineHeight * static_cast<int>(lines.size())) / 2;
    if (isDown()) y += 1;
    p.setPen(captionColour());
    for (const QString& line : lines) {
        p.drawText(QRect(area.left(), y, area.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
                   line);
        y += lineHeight;
    }
    if (hasFocus() && keyboardMovedFocus()) {
        // A dotted frame in the caption's colour: the style's own focus cue is
        // a blue outline, which a form's blue background hides.
        QPen dots(captionColour(), 1);
        dots.setDashPattern({1, 1});
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

bool CaptionButton::keyboardMovedFocus() const { return window()->testAttribute(Qt::WA_KeyboardFocusChange); }

void CaptionButton::focusInEvent(QFocusEvent* e) {
    // A button that would become a dialog's default for the while must be told.
    if (keyboardMovedFocus() || autoDefault()) QPushButton::focusInEvent(e);
}

void CaptionButton::focusOutEvent(QFocusEvent* e) {
    // A button held down is let go.
    if (keyboardMovedFocus() || autoDefault() || isDown()) QPushButton::focusOutEvent(e);
}

}  // namespace platform
