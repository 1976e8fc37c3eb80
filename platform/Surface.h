#pragma once
#include "Colour.h"

#include <QFont>
#include <QImage>
#include <QFontMetricsF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A font as the forms name it: face name and size in points.
struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const FontSpec&) const = default;
};

// The face names of the forms map to metric-compatible Linux faces; the size
// becomes a whole pixel size at 96 DPI with full hinting, so Courier New bold 20
// advances exactly 16 pixels a character.
QFont toQFont(const FontSpec& font);
int fontPixelSize(double points);

enum class DrawKind { Clear, Text, Line, Box, FilledBox, Circle, Pixel, Blit, Picture };

// One recorded drawing call. Pixel geometry is in (x, y, x2, y2); the same call in
// the caller's user scale is in (ux, uy, ux2, uy2) (equal to the pixels for
// device calls). Tests assert on these instead of on pixels.
struct DrawOp {
    DrawKind kind = DrawKind::Clear;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double ux = 0, uy = 0, ux2 = 0, uy2 = 0;
    double radius = 0;                     // circles: user units, horizontal
    std::optional<double> start, end;      // arcs: radians as given (sign kept)
    double aspect = 1;
    std::string text;                      // text runs: cp1252 bytes
    FontSpec font;
    Colour colour = 0;
    int penWidth = 1;
    std::string source;                    // blits and pictures: the source's name
    // A call that draws a symbol code of the maths text (a stroke, or the letter
    // it prints): the code and the top left pixel of the symbol's cell.
    struct SymbolCell {
        unsigned char code = 0;
        int x = 0, y = 0;
    };
    std::optional<SymbolCell> symbol;
};

// A drawing surface that keeps its image (it persists while hidden or covered),
// with the user scale, print position, fore colour, font and pen width of a
// picture box, and a record of every call that drew on it.
class Surface {
public:
    explicit Surface(int width = 1, int height = 1, Colour back = colours::White, std::string name = {});
    ~Surface();
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);

    // While a Batch lives, the drawing calls on the surface share one painter:
    // opening a painter costs more than most single calls draw (a printed
    // line is dozens of runs and strokes).
    class Batch {
    public:
        explicit Batch(Surface& s);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Surface& s_;
    };

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Size in pixels. Resizing keeps what fits and fills new area with the back colour.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    Colour backColor() const { return back_; }
    // A new back colour clears the surface.
    void setBackColor(Colour c);
    Colour foreColor() const { return fore_; }
    void setForeColor(Colour c) { fore_ = c; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& f);
    void setFontName(const std::string& n);
    void setFontSize(double points);
    void setFontBold(bool b);
    void setFontItalic(bool b);

    // User scale: Scale (left, top)-(right, bottom); a top above the bottom makes y grow upwards.
    void setScale(double left, double top, double right, double bottom);
    void setPixelScale();  // ScaleMode pixels: (0, 0) at the top left, one unit a pixel
    double scaleLeft() const { return scaleLeft_; }
    double scaleTop() const { return scaleTop_; }
    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }
    double toPixelX(double ux) const;
    double toPixelY(double uy) const;
    double toUserX(double px) const;
    double toUserY(double py) const;

    // Print position, in user units.
    double currentX = 0;
    double currentY = 0;

    // Drawing in user units; a missing colour draws in the fore colour.
    void cls();  // back colour, then the stored picture; print position to the top left
    void line(double x1, double y1, double x2, double y2, std::optional<Colour> c = std::nullopt);
    void box(double x1, double y1, double x2, double y2, std::optional<Colour> c = std::nullopt,
             bool filled = false);
    // Radius in horizontal units, round in pixels; angles in radians counter-clockwise
    // on screen; a start above the end runs through 0; a negative angle also draws
    // the radius to that end.
    void circle(double x, double y, double radius, std::optional<Colour> c = std::nullopt,
                std::optional<double> start = std::nullopt, std::optional<double> end = std::nullopt,
                double aspect = 1.0);
    void pset(double x, double y, std::optional<Colour> c = std::nullopt);
    // Print: text with its top left at the print position; a line end moves the
    // print position to the left edge of the next line, otherwise it stays after the text.
    void print(std::string_view text, bool endLine = true);
    double textWidth(std::string_view text) const;   // user units
    double textHeight(std::string_view text = "X") const;

    // Device calls, always in pixels, whatever the scale.
    void textOut(int x, int y, std::string_view text);  // transparent, fore colour, current font
    void fillRect(int left, int top, int right, int bottom, Colour c);  // right and bottom excluded
    void bitBlt(int dx, int dy, int w, int h, const Surface& src, int sx, int sy);

    // The stored picture shown under the drawing; cls() paints it again.
    void setPicture(const QImage& picture, std::string sourceName = {});
    void clearPicture();
    const QImage& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }

    const QImage& image() const {
        applyClear();
        return image_;
    }
    QImage& mutableImage() {
        closePainter();
        applyClear();
        return image_;
    }

    // The calls recorded while a symbol is set are marked as drawing it.
    void setSymbol(std::optional<DrawOp::SymbolCell> symbol) { symbol_ = symbol; }

    const std::vector<DrawOp>& ops() const { return ops_; }
    void clearOps() { ops_.clear(); }
    // Text runs drawn since the last cls(), in order (a convenience for tests).
    std::vector<DrawOp> textOps() const;

    // Shows what was drawn (a picture box repaints from the image).
    void refresh();
    void setChangedCallback(std::function<void()> cb) { changed_ = std::move(cb); }

private:
    class Painting;
    QPainter& openPainter();
    void applyClear() const;
    // Ends the shared painter before the image is changed directly.
    void closePainter();
    const QFontMetricsF& metrics() const;
    QFont qfont() const;
    void drawTextAt(int px, int py, double ux, double uy, std::string_view text);
    void record(DrawOp op);

    std::string name_;
    // The image is made when it is first drawn on or shown: a form builds many
    // boxes that a lesson may never use.
    int width_ = 1, height_ = 1;
    mutable QImage image_;
    // The image of the size before the last resize: a box laid out in turn at
    // two sizes (an explanation window) reuses it instead of a fresh image.
    QImage spare_;
    mutable bool clearPending_ = false;
    QImage picture_;
    Colour back_;
    Colour fore_ = colours::Black;
    int drawWidth_ = 1;
    FontSpec font_;
    mutable QFont cachedFont_;
    mutable QString cachedFontKey_;
    mutable bool fontDirty_ = true;
    mutable std::optional<QFontMetricsF> metrics_;
    std::unique_ptr<QPainter> painter_;
    int batchDepth_ = 0;
    bool painterHasFont_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    bool pixelScale_ = true;
    std::vector<DrawOp> ops_;
    std::optional<DrawOp::SymbolCell> symbol_;
    std::function<void()> changed_;
};

}  // namespace platform
