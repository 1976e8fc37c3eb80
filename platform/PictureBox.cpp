#include "PictureBox.h"

#include "Screen.h"
#include "Wait.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

int twipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips / twipsPerPixelX())); }

void placeTwips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(static_cast<int>(std::nearbyint(left / twipsPerPixelX())),
                   static_cast<int>(std::nearbyint(top / twipsPerPixelY())),
                   static_cast<int>(std::nearbyint(width / twipsPerPixelX())),
                   static_cast<int>(std::nearbyint(height / twipsPerPixelY())));
    if (auto* box = qobject_cast<PictureBox*>(w)) box->syncSurface();
}
void moveTwips(QWidget* w, double left, double top) {
    w->move(static_cast<int>(std::nearbyint(left / twipsPerPixelX())),
            static_cast<int>(std::nearbyint(top / twipsPerPixelY())));
}
double leftTwips(const QWidget* w) { return w->x() * twipsPerPixelX(); }
double topTwips(const QWidget* w) { return w->y() * twipsPerPixelY(); }
double widthTwips(const QWidget* w) { return w->width() * twipsPerPixelX(); }
double heightTwips(const QWidget* w) { return w->height() * twipsPerPixelY(); }

void setControlFont(QWidget* w, const FontSpec& f) { w->setFont(toQFont(f)); }

void setBackground(QWidget* w, Colour c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, Colour c) {
    QPalette pal = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) pal.setColor(role, toQColor(c));
    w->setPalette(pal);
}

namespace {
// The inner area of a picture box: paints the surface and reports clicks.
class Canvas : public QWidget {
public:
    Canvas(PictureBox* box, const Surface& surface) : QWidget(box), box_(box), surface_(surface) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Only the damaged part is copied: most updates touch a few text cells. A
    // panel partly covered by other boxes is damaged in many pieces; each is
    // copied under its own rectangle clip, which is a plain copy of lines, where
    // one copy through the ragged clip is blended span by span on other threads
    // (several times slower).
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const QRegion& damaged = e->region();
        if (damaged.rectCount() == 1) {
            p.drawImage(e->rect().topLeft(), surface_.image(), e->rect());
            return;
        }
        for (const QRect& r : damaged) {
            p.setClipRect(r);
            p.drawImage(r.topLeft(), surface_.image(), r);
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit box_->clicked();
    }

private:
    PictureBox* box_;
    const Surface& surface_;
};

class RepaintWithPanel : public QObject {
public:
    RepaintWithPanel(QWidget* panel, std::initializer_list<QWidget*> controls)
        : QObject(panel), panel_(panel), controls_(controls) {
        for (QWidget* w : controls_) w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
            QRect bounds = panel_->geometry();
            for (QWidget* w : controls_) {
                bounds |= w->geometry();
                // An opaque control left out of the repainting would cut it up.
                if (w->isVisible()) w->update();
            }
            panel_->parentWidget()->update(bounds);
        }
        return false;
    }

private:
    QWidget* panel_;
    std::vector<QWidget*> controls_;
};
}  // namespace

void repaintWithPanel(QWidget* panel, std::initializer_list<QWidget*> controls) {
    for (const QWidget* w : controls)
        if (w->parentWidget() != panel->parentWidget())
            throw std::logic_error("repaintWithPanel: the controls must lie beside the panel");
    new RepaintWithPanel(panel, controls);
}

PictureBox::PictureBox(QWidget* parent, std::string name) : QWidget(parent), surface_(1, 1, colours::White, name) {
    setObjectName(QString::fromStdString(name));
    canvas_ = new Canvas(this, surface_);
    surface_.setChangedCallback([this] { updateUncovered(); });
    fitSurface();
}

void PictureBox::updateUncovered() {
    // A picture box paints the whole of itself, so what lies under one need not
    // be painted again when this surface changes: a new problem redraws the
    // lesson panel, and the figure and answer boxes lying over it would be
    // painted again for nothing, frames and all.
    const QRect area = canvas_->rect();
    QVarLengthArray<QRect, 8> covers;
    auto cover = [&](const QObject* other, QPoint offset) {
        const auto* box = qobject_cast<const PictureBox*>(other);
        if (!box || !box->isVisible()) return;
        const QRect r = box->geometry().translated(offset);
        if (r.intersects(area)) covers.append(r);
    };
    if (const QWidget* parent = parentWidget(); parent && !isWindow()) {
        const QObjectList& siblings = parent->children();
        const QPoint offset = -(pos() + canvas_->pos());
        for (qsizetype i = siblings.indexOf(this) + 1; i > 0 && i < siblings.size(); ++i)
            cover(siblings[i], offset);  // those above this box
    }
    for (const QObject* child : canvas_->children()) cover(child, {});
    if (covers.isEmpty()) {
        // The frame too, which costs a few thin fills: the window puts each
        // rectangle of what was repainted on the screen as a separate update,
        // and a panel redrawn with the boxes over it then makes one rectangle
        // where the boxes' frames alone would cut it into dozens of strips.
        canvas_->update();
        if (borderStyle_) update();  // Qt leaves out the opaque canvas: the frame alone
        return;
    }
    // The lesson panel is refreshed many times a problem under the same boxes.
    if (!std::equal(covers.begin(), covers.end(), coveredBy_.begin(), coveredBy_.end()) || area != coveredArea_) {
        coveredBy_.assign(covers.begin(), covers.end());
        coveredArea_ = area;
        uncovered_ = QRegion(area);
        for (const QRect& r : covers) uncovered_ -= r;
    }
    canvas_->update(uncovered_);
}

void PictureBox::setBorderStyle(int style) {
    borderStyle_ = style;
    fitSurface();
    update();
}

void PictureBox::setPicture(const QImage& picture, std::string sourceName) {
    if (autoSize_ && !picture.isNull()) {
        int b = borderStyle_ ? kBorderPixels : 0;
        resize(picture.width() + 2 * b, picture.height() + 2 * b);
        fitSurface();
    }
    surface_.setPicture(picture, std::move(sourceName));
    updateUncovered();
}

void PictureBox::refresh() { updateUncovered(); }

void PictureBox::setVisible(bool visible) {
    dropDueHide(this);
    QWidget::setVisible(visible);
}

void PictureBox::fitSurface() {
    int b = borderStyle_ ? kBorderPixels : 0;
    int w = std::max(1, width() - 2 * b), h = std::max(1, height() - 2 * b);
    if (surface_.width() == w && surface_.height() == h && canvas_->geometry() == QRect(b, b, w, h)) return;
    surface_.resize(w, h);
    canvas_->setGeometry(b, b, w, h);
}

void PictureBox::syncSurface() {
    int b = borderStyle_ ? kBorderPixels : 0;
    if (surface_.width() != std::max(1, width() - 2 * b) || surface_.height() != std::max(1, height() - 2 * b))
        fitSurface();
}

void PictureBox::resizeEvent(QResizeEvent*) { fitSurface(); }

void PictureBox::paintEvent(QPaintEvent* e) {
    if (!borderStyle_) return;
    // A sunken frame two pixels wide: dark grey and black above and left, white
    // and light grey below and right. Only the frame is painted: the canvas
    // covers the rest.
    QPainter p(this);
    const int w = width(), h = height();
    const QColor darkGrey(128, 128, 128), lightGrey(212, 208, 200);
    const struct {
        QRect rect;
        QColor colour;
    } edges[] = {{{0, 0, w - 1, 1}, darkGrey},      {{0, 0, 1, h - 1}, darkGrey},     {{0, h - 1, w, 1}, Qt::white},
                 {{w - 1, 0, 1, h}, Qt::white},      {{1, 1, w - 3, 1}, Qt::black},    {{1, 1, 1, h - 3}, Qt::black},
                 {{1, h - 2, w - 2, 1}, lightGrey}, {{w - 2, 1, 1, h - 2}, lightGrey}};
    if (w < 4 || h < 4) {
        for (const auto& edge : edges) p.fillRect(edge.rect, edge.colour);
        return;
    }
    // What the canvas leaves is a ragged ring, through which every fill would be
    // clipped line by line: each piece of it is painted under its own rectangle
    // clip instead, where a fill is a plain copy.
    for (const QRect& piece : e->region()) {
        p.setClipRect(piece);
        for (const auto& edge : edges)
            if (edge.rect.intersects(piece)) p.fillRect(edge.rect, edge.colour);
    }
}

}  // namespace platform
