#include "Surface.h"

#include "Cp1252.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace platform {

namespace {
constexpr int kDotsPerMetre96Dpi = 3780;

// Pixel positions of filled boxes, single pixels and printing round halves to
// the even neighbour (8.5 fills from 8), as the program's number conversions do.
int wholePixel(double v) { return static_cast<int>(std::nearbyint(v)); }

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

// What is worked out once for each text in a font: the same texts are drawn
// and measured again and again (every label, every row of every problem).
template <class Value>
class TextInFontCache {
public:
    template <class Make>
    const Value& get(const QString& fontKey, const QString& text, Make make) {
        Key key{fontKey, text};
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            if (cache_.size() > 20000) cache_.clear();
            it = cache_.emplace(std::move(key), make()).first;
        }
        return it->second;
    }

private:
    struct Key {
        QString font, text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return qHash(k.font) ^ (qHash(k.text) * 31); }
    };
    std::unordered_map<Key, Value, KeyHash> cache_;
};

// Shaping a text is most of the cost of drawing it: the glyphs of a text in a
// font are shaped once. A text that needs a second font or a decoration is
// drawn the ordinary way.
const QGlyphRun* shapedRun(const QFont& font, const QString& fontKey, const QString& text) {
    static TextInFontCache<std::optional<QGlyphRun>> cache;
    if (font.underline() || font.strikeOut()) return nullptr;
    const std::optional<QGlyphRun>& run = cache.get(fontKey, text, [&]() -> std::optional<QGlyphRun> {
        QTextLayout layout(text, font);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        if (!line.isValid() || runs.size() != 1 ||
            runs.front().rawFont().familyName() != QRawFont::fromFont(font).familyName())
            return std::nullopt;
        QGlyphRun r = runs.front();
        // Positions relative to the baseline at the text's left edge.
        QList<QPointF> positions = r.positions();
        for (QPointF& p : positions) p.ry() -= line.ascent();
        r.setPositions(positions);
        return r;
    });
    return run ? &*run : nullptr;
}

// The width of a text in a font, measured once: lessons measure the same
// short texts (a cell, a symbol, a number) over and over to place them.
double advanceOf(const QFontMetricsF& metrics, const QString& fontKey, const QString& text) {
    static TextInFontCache<double> cache;
    return cache.get(fontKey, text, [&] { return metrics.horizontalAdvance(text); });
}

// A font as every surface uses it: resolved for the 96 DPI images once, so
// that painters and metrics share one font engine, with its metrics and the
// key the shaping cache is filed under. Lessons switch fonts for nearly every
// label and symbol; building these each time costs more than the drawing.
struct ResolvedFont {
    QFont font;
    QString key;
    QFontMetricsF metrics;
};

const ResolvedFont& resolvedFont(const FontSpec& wanted) {
    struct SpecHash {
        size_t operator()(const FontSpec& f) const {
            return std::hash<std::string>()(f.name) ^ (std::hash<double>()(f.size) * 31) ^
                   (size_t(f.bold) << 1 | size_t(f.italic) << 2 | size_t(f.underline) << 3 |
                    size_t(f.strikethrough) << 4);
        }
    };
    static std::unordered_map<FontSpec, std::unique_ptr<ResolvedFont>, SpecHash> cache;
    auto& entry = cache[wanted];
    if (!entry) {
        static const QImage device = newImage(1, 1, colours::White);
        QFont f(toQFont(wanted), &device);
        entry = std::make_unique<ResolvedFont>(ResolvedFont{f, f.key(), QFontMetricsF(f, &device)});
    }
    return *entry;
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

namespace {
// "MS Sans Serif" is a raster face whose smallest size is 8 points: a smaller
// request gets the 8-point face, so figure labels asked for at 6 points stay
// readable. Faces that scale (Arial, Courier New, Times) keep the size asked for.
double screenPoints(const FontSpec& font) {
    constexpr double kSmallestRasterSans = 8;
    const bool rasterSans = QString::fromStdString(font.name).trimmed().compare(u"ms sans serif", Qt::CaseInsensitive) == 0;
    return rasterSans ? std::max(font.size, kSmallestRasterSans) : font.size;
}
}  // namespace

QFont toQFont(const FontSpec& font) {
    QFont f(faceFor(font.name));
    f.setPixelSize(std::max(1, fontPixelSize(screenPoints(font))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

Surface::Surface(int width, int height, Colour back, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), clearPending_(true),
      back_(back) {
    setPixelScale();
}

Surface::~Surface() = default;

// A copy shares no painter: it starts outside any batch.
Surface::Surface(const Surface& o)
    : currentX(o.currentX), currentY(o.currentY), name_(o.name_), width_(o.width_), height_(o.height_),
      image_(o.image_), picture_(o.picture_),
      back_(o.back_), fore_(o.fore_), drawWidth_(o.drawWidth_), font_(o.font_), scaleLeft_(o.scaleLeft_),
      scaleTop_(o.scaleTop_), scaleWidth_(o.scaleWidth_), scaleHeight_(o.scaleHeight_), pixelScale_(o.pixelScale_),
      ops_(o.ops_), changed_(o.changed_) {
    o.applyClear();
    image_ = o.image_;
    image_.detach();
}

Surface& Surface::operator=(const Surface& o) {
    if (this != &o) {
        Surface copy(o);
        closePainter();
        currentX = copy.currentX;
        currentY = copy.currentY;
        name_ = std::move(copy.name_);
        width_ = copy.width_;
        height_ = copy.height_;
        image_ = std::move(copy.image_);
        clearPending_ = false;
        picture_ = std::move(copy.picture_);
        back_ = copy.back_;
        fore_ = copy.fore_;
        drawWidth_ = copy.drawWidth_;
        font_ = copy.font_;
        fontDirty_ = true;
        metrics_.reset();
        scaleLeft_ = copy.scaleLeft_;
        scaleTop_ = copy.scaleTop_;
        scaleWidth_ = copy.scaleWidth_;
        scaleHeight_ = copy.scaleHeight_;
        pixelScale_ = copy.pixelScale_;
        ops_ = std::move(copy.ops_);
        changed_ = std::move(copy.changed_);
    }
    return *this;
}

Surface::Batch::Batch(Surface& s) : s_(s) { ++s_.batchDepth_; }
Surface::Batch::~Batch() {
    if (--s_.batchDepth_ == 0) s_.closePainter();
}

// The painter of one drawing call: the batch's when one is open, else its own.
class Surface::Painting {
public:
    explicit Painting(Surface& s) : s_(s), p(s.openPainter()) {}
    ~Painting() {
        if (s_.batchDepth_ == 0) s_.closePainter();
    }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

private:
    Surface& s_;

public:
    QPainter& p;
};

QPainter& Surface::openPainter() {
    applyClear();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painterHasFont_ = false;
    }
    return *painter_;
}

void Surface::closePainter() { painter_.reset(); }

void Surface::applyClear() const {
    if (!clearPending_) return;
    clearPending_ = false;
    if (image_.isNull()) image_ = newImage(width_, height_, back_);
    else image_.fill(toQColor(back_));
    if (!picture_.isNull()) {
        QPainter p(&image_);
        p.drawImage(0, 0, picture_);
    }
}

void Surface::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    closePainter();
    QImage next;
    if (spare_.width() == width && spare_.height() == height) next = std::move(spare_);
    if (!clearPending_) {
        // The drawing so far keeps its place on the resized surface; a cleared
        // one is filled when it is next drawn on or shown.
        if (next.isNull()) next = newImage(width, height, back_);
        else next.fill(toQColor(back_));
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    spare_ = std::move(image_);
    image_ = std::move(next);
    width_ = width;
    height_ = height;
    if (pixelScale_) setPixelScale();
}

void Surface::setBackColor(Colour c) {
    back_ = c;
    cls();
}

// Setting the font it has already costs nothing: lessons set fonts before
// nearly every label.
void Surface::setFont(const FontSpec& f) {
    if (f == font_) return;
    font_ = f;
    fontDirty_ = true;
}
void Surface::setFontName(const std::string& n) {
    FontSpec f = font_;
    f.name = n;
    setFont(f);
}
void Surface::setFontSize(double points) {
    FontSpec f = font_;
    f.size = points;
    setFont(f);
}
void Surface::setFontBold(bool b) {
    FontSpec f = font_;
    f.bold = b;
    setFont(f);
}
void Surface::setFontItalic(bool b) {
    FontSpec f = font_;
    f.italic = b;
    setFont(f);
}

QFont Surface::qfont() const {
    if (fontDirty_) {
        const ResolvedFont& r = resolvedFont(font_);
        cachedFont_ = r.font;
        cachedFontKey_ = r.key;
        metrics_ = r.metrics;
        fontDirty_ = false;
        const_cast<Surface*>(this)->painterHasFont_ = false;
    }
    return cachedFont_;
}

const QFontMetricsF& Surface::metrics() const {
    qfont();
    return *metrics_;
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
    scaleWidth_ = width_;
    scaleHeight_ = height_;
}

double Surface::toPixelX(double ux) const { return (ux - scaleLeft_) * width_ / scaleWidth_; }
double Surface::toPixelY(double uy) const { return (uy - scaleTop_) * height_ / scaleHeight_; }
double Surface::toUserX(double px) const { return px * scaleWidth_ / width_ + scaleLeft_; }
double Surface::toUserY(double py) const { return py * scaleHeight_ / height_ + scaleTop_; }

void Surface::record(DrawOp op) {
    op.symbol = symbol_;
    ops_.push_back(std::move(op));
}

// Clearing is deferred to the next drawing or showing: most surfaces are
// cleared for every problem (hidden explanation windows too, often twice), and
// filling a whole panel costs more than the text on it.
void Surface::cls() {
    closePainter();
    clearPending_ = true;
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
        Painting painting(*this);
        QPainter& p = painting.p;
        p.setPen(penFor(colour, drawWidth_));
        if (drawWidth_ == 1) {
            // A thin line stops one pixel short of its end point; a line of no
            // length still inks its point.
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
        Painting painting(*this);
        QPainter& p = painting.p;
        if (filled) {
            QRect ir(QPoint(wholePixel(r.left()), wholePixel(r.top())), QPoint(wholePixel(r.right()), wholePixel(r.bottom())));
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
    double rPix = std::abs(radius * width_ / scaleWidth_);
    double rx = rPix, ry = rPix;
    if (aspect < 1) ry = rPix * aspect;
    else if (aspect > 1) rx = rPix / aspect;
    QRectF bounds(cx - rx, cy - ry, 2 * rx, 2 * ry);
    {
        Painting painting(*this);
        QPainter& p = painting.p;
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
    int px = wholePixel(toPixelX(x)), py = wholePixel(toPixelY(y));
    closePainter();
    applyClear();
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
        const double ascent = metrics().ascent();
        Painting painting(*this);
        QPainter& p = painting.p;
        if (!painterHasFont_) {
            p.setFont(qfont());
            painterHasFont_ = true;
        }
        p.setPen(toQColor(fore_));
        const QString s = fromCp1252(text);
        if (const QGlyphRun* run = shapedRun(cachedFont_, cachedFontKey_, s)) p.drawGlyphRun(QPointF(px, py + ascent), *run);
        else p.drawText(QPointF(px, py + ascent), s);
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
    drawTextAt(wholePixel(toPixelX(ux)), wholePixel(toPixelY(uy)), ux, uy, text);
    if (endLine) {
        currentX = scaleLeft_;
        currentY = uy + textHeight(text.empty() ? "X" : text);
    } else {
        currentX = ux + textWidth(text);
    }
}

double Surface::textWidth(std::string_view text) const {
    const QFontMetricsF& m = metrics();  // resolves the font and its key first
    double px = advanceOf(m, cachedFontKey_, fromCp1252(text));
    return px * scaleWidth_ / width_;
}

double Surface::textHeight(std::string_view) const {
    return metrics().height() * scaleHeight_ / height_;
}

void Surface::textOut(int x, int y, std::string_view text) { drawTextAt(x, y, x, y, text); }

void Surface::fillRect(int left, int top, int right, int bottom, Colour c) {
    if (right > left && bottom > top) {
        Painting painting(*this);
        painting.p.fillRect(QRect(left, top, right - left, bottom - top), toQColor(c));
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
        Painting painting(*this);
        painting.p.setCompositionMode(QPainter::CompositionMode_Source);
        painting.p.drawImage(QPoint(dx, dy), src.image(), QRect(sx, sy, w, h));
        painting.p.setCompositionMode(QPainter::CompositionMode_SourceOver);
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
    closePainter();
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    // A new picture replaces the old one: nothing of a larger earlier picture
    // may show round a smaller one.
    clearPending_ = true;
    applyClear();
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
