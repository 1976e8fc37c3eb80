#include "Sheet.h"

#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/SymbolGlyphs.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

// Sheet format, one line at a time:
//   # ...                     a comment
//   @size W H                 the picture's size in pixels (first line)
//   @back R G B               background colour (default light cyan 192 255 255)
//   @colour R G B             text colour (default black)
//   @font NAME POINTS [bold]  text font (default Courier New 20 bold)
//   @align left|centre        left edge at the margin, or each line centred
//   @at X Y                   left margin and top of the next text line, in pixels
//   @line-height N            pixels from one text line to the next (default 25)
//   @gap N                    moves the next text line N pixels down
//   @box X Y W H R G B        filled rectangle, pixels
//   @frame X Y W H R G B N    rectangle outline N pixels wide, pixels
//   @scale X Y W H L T R B    the pixel rectangle X Y W H measures from (L, T) to (R, B)
//   @pen N R G B              line width and colour of the figure lines below
//   @line X1 Y1 X2 Y2         figure line, in the scale's units
//   @circle X Y R             circle of radius R (horizontal units)
//   @ellipse X Y RX RY        ellipse with horizontal and vertical radii, in the scale's units
//   @arc X Y R A1 A2          arc counter-clockwise from A1 to A2, in half turns
//   @fill X1 Y1 X2 Y2 R G B   filled rectangle, in the scale's units
//   @label X Y TEXT           text with its top left at (X, Y), in the scale's units
// Any other line is a line of text (an empty line leaves an empty row). In text,
// {name} is a drawn symbol (angle, degree, dot, divide, times, pi, bar, ne, ge, le,
// root, triangle, theta, pm, square, parallel, perp, supminus, supplus; caret, brace
// and backquote stand for those characters themselves), ^...^ sets
// a run as an exponent, `...` sets a radicand under a radical sign with its bar,
// and a backslash with b, c, g, k, m, r, w, y or z changes the colour (z: the
// sheet's text colour).

namespace resources {

namespace {
using platform::Colour;

const std::map<std::string, unsigned char>& symbolNames() {
    static const std::map<std::string, unsigned char> names = {
        {"triangle", 127}, {"theta", 129}, {"supminus", 130}, {"ge", 131}, {"le", 132},
        {"root", 133},     {"divide", 134}, {"times", 141},  {"supplus", 157}, {"parallel", 169},
        {"perp", 170},     {"pm", 191},    {"degree", 216}, {"angle", 217}, {"bar", 219},
        {"ne", 221},       {"dot", 248},   {"pi", 249},     {"square", 253}};
    return names;
}

Colour escapeColour(char letter, Colour text, bool* ok) {
    *ok = true;
    switch (letter) {
        case 'b': case 'B': return platform::colours::Blue;
        case 'c': case 'C': return platform::colours::Cyan;
        case 'g': case 'G': return platform::RGB(0, 160, 0);
        case 'k': case 'K': return platform::colours::Black;
        case 'm': case 'M': return platform::colours::Magenta;
        case 'r': case 'R': return platform::colours::Red;
        case 'w': case 'W': return platform::colours::White;
        case 'y': case 'Y': return platform::colours::Yellow;
        case 'z': case 'Z': return text;
        default: *ok = false; return text;
    }
}

std::string trimLeft(std::string_view s) {
    size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

class SheetPainter {
public:
    SheetPainter(std::string_view name) : name_(name) {}

    platform::Surface run(std::string_view source) {
        std::istringstream in{std::string(source)};
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] == '#') continue;
            if (!line.empty() && line[0] == '@') directive(line);
            else textLine(line);
        }
        if (!surface_) fail("no @size");
        return std::move(*surface_);
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        platform::endProgram("renderSheet: " + name_ + " line " + std::to_string(lineNo_) + ": " + what);
    }

    platform::Surface& surface() {
        if (!surface_) fail("@size must come first");
        return *surface_;
    }

    std::vector<double> numbers(std::istringstream& args, size_t count) {
        std::vector<double> v;
        double d;
        while (v.size() < count && args >> d) v.push_back(d);
        if (v.size() != count) fail("expected " + std::to_string(count) + " numbers");
        return v;
    }
    Colour colourOf(const std::vector<double>& v, size_t at) {
        return platform::RGB(int(v[at]), int(v[at + 1]), int(v[at + 2]));
    }
    double px(double ux) const { return sx_ + (ux - sl_) * sw_ / (sr_ - sl_); }
    double py(double uy) const { return sy_ + (uy - st_) * sh_ / (sb_ - st_); }

    void directive(const std::string& line) {
        std::istringstream args(line.substr(1));
        std::string word;
        args >> word;
        if (word == "size") {
            auto v = numbers(args, 2);
            surface_.emplace(int(v[0]), int(v[1]), back_, name_);
            surface_->setFont(font_);
            surface_->setForeColor(text_);
            surface_->setBackColor(back_);
            return;
        }
        platform::Surface& s = surface();
        if (word == "back") {
            back_ = colourOf(numbers(args, 3), 0);
            s.setBackColor(back_);  // clears: only meant before any drawing
        } else if (word == "colour") {
            text_ = colourOf(numbers(args, 3), 0);
            s.setForeColor(text_);
        } else if (word == "font") {
            std::vector<std::string> parts;
            while (args >> word) parts.push_back(word);
            bool bold = !parts.empty() && parts.back() == "bold";
            if (bold) parts.pop_back();
            if (parts.size() < 2) fail("@font needs a name and a size");
            font_ = platform::FontSpec{};
            font_.size = std::stod(parts.back());
            parts.pop_back();
            font_.name.clear();
            for (const auto& p : parts) font_.name += (font_.name.empty() ? "" : " ") + p;
            font_.bold = bold;
            s.setFont(font_);
        } else if (word == "align") {
            args >> word;
            if (word != "left" && word != "centre") fail("@align left or centre");
            centre_ = word == "centre";
        } else if (word == "at") {
            auto v = numbers(args, 2);
            margin_ = v[0];
            y_ = v[1];
        } else if (word == "line-height") {
            lineHeight_ = numbers(args, 1)[0];
        } else if (word == "gap") {
            y_ += numbers(args, 1)[0];
        } else if (word == "box") {
            auto v = numbers(args, 7);
            s.fillRect(int(v[0]), int(v[1]), int(v[0] + v[2]), int(v[1] + v[3]), colourOf(v, 4));
        } else if (word == "frame") {
            auto v = numbers(args, 8);
            Colour c = colourOf(v, 4);
            int w = int(v[7]), x = int(v[0]), y = int(v[1]), r = int(v[0] + v[2]), b = int(v[1] + v[3]);
            s.fillRect(x, y, r, y + w, c);
            s.fillRect(x, b - w, r, b, c);
            s.fillRect(x, y, x + w, b, c);
            s.fillRect(r - w, y, r, b, c);
        } else if (word == "scale") {
            auto v = numbers(args, 8);
            sx_ = v[0], sy_ = v[1], sw_ = v[2], sh_ = v[3];
            sl_ = v[4], st_ = v[5], sr_ = v[6], sb_ = v[7];
            if (sr_ == sl_ || sb_ == st_) fail("@scale of no extent");
        } else if (word == "pen") {
            auto v = numbers(args, 4);
            penWidth_ = int(v[0]);
            pen_ = colourOf(v, 1);
        } else if (word == "line") {
            auto v = numbers(args, 4);
            s.setDrawWidth(penWidth_);
            s.line(px(v[0]), py(v[1]), px(v[2]), py(v[3]), pen_);
            s.setDrawWidth(1);
        } else if (word == "circle" || word == "arc") {
            auto v = numbers(args, word == "arc" ? 5 : 3);
            double r = v[2] * sw_ / std::abs(sr_ - sl_);
            s.setDrawWidth(penWidth_);
            if (word == "arc") s.circle(px(v[0]), py(v[1]), r, pen_, v[3] * std::numbers::pi, v[4] * std::numbers::pi);
            else s.circle(px(v[0]), py(v[1]), r, pen_);
            s.setDrawWidth(1);
        } else if (word == "ellipse") {
            auto v = numbers(args, 4);
            if (v[2] <= 0) fail("@ellipse needs a positive width");
            s.setDrawWidth(penWidth_);
            double rx = v[2] * sw_ / std::abs(sr_ - sl_), ry = v[3] * sh_ / std::abs(sb_ - st_);
            s.circle(px(v[0]), py(v[1]), std::max(rx, ry), pen_, std::nullopt, std::nullopt, ry / rx);
            s.setDrawWidth(1);
        } else if (word == "fill") {
            auto v = numbers(args, 7);
            double x1 = px(v[0]), y1 = py(v[1]), x2 = px(v[2]), y2 = py(v[3]);
            s.fillRect(int(std::lround(std::min(x1, x2))), int(std::lround(std::min(y1, y2))),
                       int(std::lround(std::max(x1, x2))), int(std::lround(std::max(y1, y2))), colourOf(v, 4));
        } else if (word == "label") {
            auto v = numbers(args, 2);
            std::string rest;
            std::getline(args, rest);
            drawText(trimLeft(rest), px(v[0]), py(v[1]), true);
        } else {
            fail("unknown directive @" + word);
        }
    }

    void textLine(const std::string& line) {
        platform::Surface& s = surface();
        std::string text = line;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (!text.empty()) {
            double x = margin_;
            if (centre_) x = (s.width() - drawText(text, 0, y_, false)) / 2.0;
            drawText(text, x, y_, true);
        }
        y_ += lineHeight_;
    }

    // Lays out one line of text from (x, y) and returns its width; draws only when asked.
    double drawText(const std::string& utf8, double x0, double y, bool draw) {
        platform::Surface& s = surface();
        std::string text = platform::toCp1252(QString::fromStdString(utf8));
        const platform::FontSpec base = s.font();
        platform::FontSpec small = base;
        small.size = std::round(base.size * 0.65);
        // Symbol strokes are drawn for a 16 x 25 cell of Courier New bold 20; in
        // another font they shrink or grow to its cell and sit on its baseline.
        const platform::FontSpec grid{"Courier New", 20, true};
        QFontMetricsF baseMetrics(platform::toQFont(base));
        QFontMetricsF gridMetrics(platform::toQFont(grid));
        const platform::CellScale cell{baseMetrics.horizontalAdvance('0') / gridMetrics.horizontalAdvance('0'),
                                       baseMetrics.height() / gridMetrics.height()};
        const double symbolWidth = 16 * cell.x;
        int symbolDy = int(std::lround(baseMetrics.ascent() - gridMetrics.ascent() * cell.y));
        double x = x0;
        bool exponent = false;
        double radicandStart = -1;
        std::string run;
        auto flush = [&] {
            if (run.empty()) return;
            int dy = exponent ? -int(std::lround(baseMetrics.ascent() * 0.25)) : 0;
            if (draw) s.textOut(int(std::lround(x)), int(std::lround(y)) + dy, run);
            x += s.textWidth(run);
            run.clear();
        };
        auto symbol = [&](unsigned char code) {
            flush();
            if (draw && code == 219) {
                // An absolute-value bar spans what it encloses: from the top of
                // the capitals and digits to the foot of a parenthesis.
                const int left = int(std::lround(x + 7 * cell.x));
                const int width = std::max(2, int(std::lround(3 * cell.x)));
                const int top = int(std::lround(y + baseMetrics.ascent() - baseMetrics.capHeight())) - 1;
                const int bottom = int(std::lround(y + baseMetrics.ascent() + baseMetrics.descent()));
                s.fillRect(left, top, left + width, bottom, s.foreColor());
            } else if (draw) {
                platform::FontSpec keep = s.font();
                platform::FontSpec symbolFont = grid;
                symbolFont.size *= cell.y;
                s.setFont(symbolFont);
                platform::drawSymbol(s, code, int(std::lround(x)), int(std::lround(y)) + symbolDy, false, cell);
                s.setFont(keep);
            }
            x += symbolWidth;
        };
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '{') {
                size_t close = text.find('}', i);
                if (close == std::string::npos) fail("{ without }");
                std::string symbolName = text.substr(i + 1, close - i - 1);
                static const std::map<std::string, char> literals = {{"caret", '^'}, {"brace", '{'}, {"backquote", '`'}};
                auto literal = literals.find(symbolName);
                auto it = symbolNames().find(symbolName);
                if (literal != literals.end()) run += literal->second;
                else if (it != symbolNames().end()) symbol(it->second);
                else fail("unknown symbol " + text.substr(i, close - i + 1));
                i = close;
            } else if (c == '^') {
                flush();
                exponent = !exponent;
                s.setFont(exponent ? small : base);
            } else if (c == '`') {
                if (radicandStart < 0) {
                    symbol(133);
                    radicandStart = x;
                } else {
                    flush();
                    if (draw) {
                        s.setDrawWidth(2);
                        s.line(radicandStart - 1, y + symbolDy + 1, x, y + symbolDy + 1, s.foreColor());
                        s.setDrawWidth(1);
                    }
                    radicandStart = -1;
                }
            } else if (c == '\\' && i + 1 < text.size()) {
                flush();
                bool ok;
                Colour colour = escapeColour(text[i + 1], text_, &ok);
                if (!ok) fail(std::string("unknown colour \\") + text[i + 1]);
                if (draw) s.setForeColor(colour);
                ++i;
            } else {
                run += c;
            }
        }
        flush();
        if (exponent) fail("^ without its closing ^");
        if (radicandStart >= 0) fail("` without its closing `");
        s.setFont(base);
        s.setForeColor(text_);
        return x - x0;
    }

    std::string name_;
    int lineNo_ = 0;
    std::optional<platform::Surface> surface_;
    Colour back_ = platform::RGB(192, 255, 255);
    Colour text_ = platform::colours::Black;
    platform::FontSpec font_{"Courier New", 20, true};
    bool centre_ = false;
    double margin_ = 8, y_ = 4, lineHeight_ = 25;
    double sx_ = 0, sy_ = 0, sw_ = 1, sh_ = 1, sl_ = 0, st_ = 0, sr_ = 1, sb_ = 1;
    int penWidth_ = 1;
    Colour pen_ = platform::colours::Black;
};
}  // namespace

platform::Surface renderSheet(std::string_view source, std::string_view name) {
    return SheetPainter(name).run(source);
}

std::vector<std::string> sheetTextLines(std::string_view source) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(source)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("@label", 0) == 0) {
            std::istringstream args(line.substr(6));
            double x, y;
            args >> x >> y;
            std::string rest;
            std::getline(args, rest);
            line = rest;
        } else if (line[0] == '@') {
            continue;
        }
        line = trimLeft(line);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace resources
