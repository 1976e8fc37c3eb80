#include "Surface.h"

#include "Cp1252.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr int kDotsPerMetre96Dpi = 3780;

QString faceFor(const std::string& name) {
    QString n = QString::fromStdString(name).trimmed();
    QString key = n.toLower();
    if (key == "courier new" || key == "courier") return QStringLiteral("Liberation Mono");
    if (key == "arial" || key == "ms sans serif" || key == "helvetica") return QStringLiteral("Liberation Sans");
    if (key == "times new roman" || key == "times") return QStringLiteral("Liberation Serif");
    return n;
}

QImage newImage(int w, int h, Colour back) {
    QImage img(w < 1 ? 1 : w, h < 1 ? 1 : h, QImage::Format_RGB32);
    img.setDotsPerMeterX(kDotsPerMetre96Dpi);
    img.setDotsPerMeterY(kDotsPerMetre96Dpi);
    img.fill(toQColor(back));
    return img;
}

QPen penFor(Colour c, int width) {
    QPen pen(toQColor(c));
    pen.setWidth(width);
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}
}  // namespace

int fontPixelSize(double points) {
    // Windows takes MulDiv(points, 96, 72): halves away from zero.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont toQFont(const FontSpec& font) {
    QFont f(faceFor(font.name));
    f.setPixelSize(std::max(1, fontPixelSize(font.size)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

Surface::Surface(int width, int height, Colour back, std::string name)
    : name_(std::move(name)), image_(newImage(width, height, back)), back_(back) {
    setPixelScale();
}

void Surface::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == image_.width() && height == image_.height()) return;
    QImage next = newImage(width, height, back_);
    {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
    if (pixelScale_) setPixelScale();
}

void Surface::setBackColor(Colour c) {
    back_ = c;
    cls();
}

void Surface::setFont(const FontSpec& f) {
    font_ = f;
    fontDirty_ = true;
}
void Surface::setFontName(const std::string& n) {
    font_.name = n;
    fontDirty_ = true;
}
void Surface::setFontSize(double points) {
    font_.size = points;
    fontDirty_ = true;
}
void Surface::setFontBold(bool b) {
    font_.bold = b;
    fontDirty_ = true;
}
void Surface::setFontItalic(bool b) {
    font_.italic = b;
    fontDirty_ = true;
}

QFont Surface::qfont() const {
    if (fontDirty_) {
        cachedFont_ = toQFont(font_);
        fontDirty_ = false;
    }
    return cachedFont_;
}

void Surface::setScale(double left, double top, double right, double bottom) {
    pixelScale_ = false;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = right - left;
    scaleHeight_ = bottom - top;
    if (scaleWidth_ == 0) scaleWidth_ = 1;
    if (scaleHeight_ == 0) scaleHeight_ = 1;
}

void Surface::setPixelScale() {
    pixelScale_ = true;
    scaleLeft_ = 0;
    scaleTop_ = 0;
    scaleWidth_ = image_.width();
    scaleHeight_ = image_.height();
}

double Surface::toPixelX(double ux) const { return (ux - scaleLeft_) * image_.width() / scaleWidth_; }
double Surface::toPixelY(double uy) const { return (uy - scaleTop_) * image_.height() / scaleHeight_; }
double Surface::toUserX(double px) const { return px * scaleWidth_ / image_.width() + scaleLeft_; }
double Surface::toUserY(double py) const { return py * scaleHeight_ / image_.height() + scaleTop_; }

void Surface::record(DrawOp op) { ops_.push_back(std::move(op)); }

void Surface::cls() {
    image_.fill(toQColor(back_));
    if (!picture_.isNull()) {
        QPainter p(&image_);
        p.drawImage(0, 0, picture_);
    }
    currentX = scaleLeft_;
    currentY = scaleTop_;
    ops_.clear();
    DrawOp op;
    op.kind = DrawKind::Clear;
    op.colour = back_;
    record(std::move(op));
}

void Surface::line(double x1, double y1, double x2, double y2, std::optional<Colour> c) {
    Colour colour = c.value_or(fore_);
    QPointF a(toPixelX(x1), toPixelY(y1)), b(toPixelX(x2), toPixelY(y2));
    {
        QPainter p(&image_);
        p.setPen(penFor(colour, drawWidth_));
        if (drawWidth_ == 1) {
            // The runtime leaves out the last pixel of a thin line.
            p.drawLine(QLineF(a, b).toLine());
            if (a.toPoint() == b.toPoint()) p.drawPoint(a.toPoint());
        } else {
            p.drawLine(a, b);
        }
    }
    currentX = x2;
    currentY = y2;
    DrawOp op;
    op.kind = DrawKind::Line;
    op.x = a.x(); op.y = a.y(); op.x2 = b.x(); op.y2 = b.y();
    op.ux = x1; op.uy = y1; op.ux2 = x2; op.uy2 = y2;
    op.colour = colour;
    op.penWidth = drawWidth_;
    record(std::move(op));
}

void Surface::box(double x1, double y1, double x2, double y2, std::optional<Colour> c, bool filled) {
    Colour colour = c.value_or(fore_);
    double px1 = toPixelX(x1), py1 = toPixelY(y1), px2 = toPixelX(x2), py2 = toPixelY(y2);
    QRectF r = QRectF(QPointF(px1, py1), QPointF(px2, py2)).normalized();
    {
        QPainter p(&image_);
        if (filled) {
            QRect ir(QPoint(static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top()))),
                     QPoint(static_cast<int>(std::lround(r.right())), static_cast<int>(std::lround(r.bottom()))));
            p.fillRect(ir, toQColor(colour));
        } else {
            QPen pen = penFor(colour, drawWidth_);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.drawRect(r);
        }
    }
    currentX = x2;
    currentY = y2;
    DrawOp op;
    op.kind = filled ? DrawKind::FilledBox : DrawKind::Box;
    op.x = px1; op.y = py1; op.x2 = px2; op.y2 = py2;
    op.ux = x1; op.uy = y1; op.ux2 = x2; op.uy2 = y2;
    op.colour = colour;
    op.penWidth = drawWidth_;
    record(std::move(op));
}

void Surface::circle(double x, double y, double radius, std::optional<Colour> c, std::optional<double> start,
                     std::optional<double> end, double aspect) {
    Colour colour = c.value_or(fore_);
    double cx = toPixelX(x), cy = toPixelY(y);
    double rPix = std::abs(radius * image_.width() / scaleWidth_);
    double rx = rPix, ry = rPix;
    if (aspect < 1) ry = rPix * aspect;
    else if (aspect > 1) rx = rPix / aspect;
    QRectF bounds(cx - rx, cy - ry, 2 * rx, 2 * ry);
    {
        QPainter p(&image_);
        p.setPen(penFor(colour, drawWidth_));
        if (!start && !end) {
            p.drawEllipse(bounds);
        } else {
            constexpr double twoPi = 2 * std::numbers::pi;
            double a0 = std::abs(start.value_or(0.0));
            double a1 = std::abs(end.value_or(twoPi));
            double span = a1 - a0;
            if (span < 0) span += twoPi;  // a start above the end runs through 0
            auto toSixteenths = [](double rad) { return static_cast<int>(std::lround(rad * 180.0 / std::numbers::pi * 16)); };
            p.drawArc(bounds, toSixteenths(a0), toSixteenths(span));
            auto spoke = [&](double a) {
                p.drawLine(QPointF(cx, cy), QPointF(cx + rx * std::cos(a), cy - ry * std::sin(a)));
            };
            if (start && *start < 0) spoke(a0);
            if (end && *end < 0) spoke(a1);
        }
    }
    currentX = x;
    currentY = y;
    DrawOp op;
    op.kind = DrawKind::Circle;
    op.x = cx; op.y = cy; op.x2 = rx; op.y2 = ry;
    op.ux = x; op.uy = y;
    op.radius = radius;
    op.start = start;
    op.end = end;
    op.aspect = aspect;
    op.colour = colour;
    op.penWidth = drawWidth_;
    record(std::move(op));
}

void Surface::pset(double x, double y, std::optional<Colour> c) {
    Colour colour = c.value_or(fore_);
    int px = static_cast<int>(std::lround(toPixelX(x))), py = static_cast<int>(std::lround(toPixelY(y)));
    if (image_.rect().contains(px, py)) image_.setPixel(px, py, toQColor(colour).rgb());
    currentX = x;
    currentY = y;
    DrawOp op;
    op.kind = DrawKind::Pixel;
    op.x = px; op.y = py; op.ux = x; op.uy = y;
    op.colour = colour;
    record(std::move(op));
}

void Surface::drawTextAt(int px, int py, double ux, double uy, std::string_view text) {
    if (!text.empty()) {
        QPainter p(&image_);
        QFont f = qfont();
        p.setFont(f);
        p.setPen(toQColor(fore_));
        QFontMetricsF fm(f, &image_);
        p.drawText(QPointF(px, py + fm.ascent()), fromCp1252(text));
    }
    DrawOp op;
    op.kind = DrawKind::Text;
    op.x = px; op.y = py; op.ux = ux; op.uy = uy;
    op.text = std::string(text);
    op.font = font_;
    op.colour = fore_;
    record(std::move(op));
}

void Surface::print(std::string_view text, bool endLine) {
    double ux = currentX, uy = currentY;
    drawTextAt(static_cast<int>(std::lround(toPixelX(ux))), static_cast<int>(std::lround(toPixelY(uy))), ux, uy, text);
    if (endLine) {
        currentX = scaleLeft_;
        currentY = uy + textHeight(text.empty() ? "X" : text);
    } else {
        currentX = ux + textWidth(text);
    }
}

double Surface::textWidth(std::string_view text) const {
    QFontMetricsF fm(qfont(), &image_);
    double px = fm.horizontalAdvance(fromCp1252(text));
    return px * scaleWidth_ / image_.width();
}

double Surface::textHeight(std::string_view) const {
    QFontMetricsF fm(qfont(), &image_);
    return fm.height() * scaleHeight_ / image_.height();
}

void Surface::textOut(int x, int y, std::string_view text) { drawTextAt(x, y, x, y, text); }

void Surface::fillRect(int left, int top, int right, int bottom, Colour c) {
    if (right > left && bottom > top) {
        QPainter p(&image_);
        p.fillRect(QRect(left, top, right - left, bottom - top), toQColor(c));
    }
    DrawOp op;
    op.kind = DrawKind::FilledBox;
    op.x = op.ux = left;
    op.y = op.uy = top;
    op.x2 = op.ux2 = right;
    op.y2 = op.uy2 = bottom;
    op.colour = c;
    record(std::move(op));
}

void Surface::bitBlt(int dx, int dy, int w, int h, const Surface& src, int sx, int sy) {
    {
        QPainter p(&image_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(dx, dy), src.image_, QRect(sx, sy, w, h));
    }
    DrawOp op;
    op.kind = DrawKind::Blit;
    op.x = op.ux = dx;
    op.y = op.uy = dy;
    op.x2 = op.ux2 = dx + w;
    op.y2 = op.uy2 = dy + h;
    op.source = src.name_;
    record(std::move(op));
}

void Surface::setPicture(const QImage& picture, std::string sourceName) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    // A new picture replaces the old one: nothing of a larger earlier picture
    // may show round a smaller one.
    image_.fill(toQColor(back_));
    {
        QPainter p(&image_);
        p.drawImage(0, 0, picture_);
    }
    DrawOp op;
    op.kind = DrawKind::Picture;
    op.x2 = op.ux2 = picture_.width();
    op.y2 = op.uy2 = picture_.height();
    op.source = std::move(sourceName);
    record(std::move(op));
}

void Surface::clearPicture() { picture_ = QImage(); }

std::vector<DrawOp> Surface::textOps() const {
    std::vector<DrawOp> out;
    for (const auto& op : ops_)
        if (op.kind == DrawKind::Text) out.push_back(op);
    return out;
}

void Surface::refresh() {
    if (changed_) changed_();
}

}  // namespace platform
