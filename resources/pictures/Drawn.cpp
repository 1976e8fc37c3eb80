#include "Drawn.h"

#include "platform/Colour.h"
#include "platform/Surface.h"
#include "platform/SymbolGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace resources {

namespace {
using platform::RGB;

QImage canvas(int w, int h, QColor back) {
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(back);
    return img;
}

QFont sans(int pixels, bool bold = true) {
    QFont f = platform::toQFont({"Arial", 10, bold});
    f.setPixelSize(pixels);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void smooth(QPainter& p) { p.setRenderHint(QPainter::Antialiasing); p.setRenderHint(QPainter::TextAntialiasing); }

// Answer boxes 1 to 5: a light-cyan strip with the box's letter in a ringed disc at the right.
QImage letterStrip(int index) {
    QImage img = canvas(133, 33, QColor(132, 255, 255));
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(101.5, 1.5, 30, 30));
    p.setFont(sans(19));
    p.drawText(QRectF(100, 0, 33, 33), Qt::AlignCenter, QString(QChar('A' + index - 1)));
    return img;
}

// A correct answer: an information sign, a pale blue speech bubble with a blue "i".
// The result dialog shows its 50 x 50 pictures in a box 44 pixels wide beside
// its text, so the signs keep to the middle of that box.
QImage correctSign() {
    QImage img = canvas(50, 50, QColor(231, 231, 231));
    QPainter p(&img);
    smooth(p);
    QPainterPath body, tail;
    body.addEllipse(QRectF(5, 4, 34, 28));
    tail.addPolygon(QPolygonF({QPointF(12, 25), QPointF(9, 41), QPointF(22, 30)}));
    tail.closeSubpath();
    QPainterPath bubble = body.united(tail);
    p.setPen(QPen(QColor(40, 80, 200), 2));
    p.setBrush(QColor(190, 215, 255));
    p.drawPath(bubble);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 230));
    p.drawEllipse(QRectF(19.5, 7, 5, 5));
    p.drawRoundedRect(QRectF(19.5, 14, 5, 12), 1.2, 1.2);
    p.drawRect(QRectF(17, 14, 5, 2.5));
    p.drawRect(QRectF(17, 24, 10, 2.5));
    return img;
}

// A yellow warning triangle with a black exclamation mark, drawn within `sign`
// on a w x h picture.
QImage warningSign(int w, int h, QColor back, QRectF sign) {
    QImage img = canvas(w, h, back);
    QPainter p(&img);
    smooth(p);
    QPolygonF tri({QPointF(sign.center().x(), sign.top()), sign.bottomRight(), sign.bottomLeft()});
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 220, 0));
    p.drawPolygon(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const double cx = sign.center().x(), bar = sign.width() * 0.12;
    auto at = [&](double f) { return sign.top() + sign.height() * f; };
    QPolygonF stroke({QPointF(cx - bar / 2, at(0.32)), QPointF(cx + bar / 2, at(0.32)),
                      QPointF(cx + bar / 3, at(0.68)), QPointF(cx - bar / 3, at(0.68))});
    p.drawPolygon(stroke);
    p.drawEllipse(QPointF(cx, at(0.82)), bar * 0.55, bar * 0.55);
    return img;
}

// The program's logo: a circle, its inscribed triangle and a compass arc.
QImage logo() {
    QImage img = canvas(137, 129, QColor(207, 213, 237));
    QPainter p(&img);
    smooth(p);
    QPointF c(68.5, 62);
    double r = 50;
    p.setPen(QPen(QColor(0, 0, 160), 3));
    p.setBrush(QColor(255, 255, 192));
    p.drawEllipse(c, r, r);
    QPolygonF tri;
    for (int k = 0; k < 3; ++k) {
        double a = -M_PI / 2 + k * 2 * M_PI / 3;
        tri << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(1, 145, 255, 90));
    p.drawPolygon(tri);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawLine(tri[0], QPointF((tri[1].x() + tri[2].x()) / 2, tri[1].y()));
    p.setBrush(QColor(0, 0, 160));
    for (const QPointF& v : tri) p.drawEllipse(v, 3.5, 3.5);
    p.setPen(QColor(0, 0, 160));
    p.setFont(sans(13));
    p.drawText(QRectF(0, 114, 137, 15), Qt::AlignCenter, "GEOMETRY");
    return img;
}

// Pictures 21 to 26: two nested figures, the inner one yellow. The question asks
// for "the blue region", so the region between them is the one blue in the
// picture: the problem's picture stands white on the blue lesson panel, the
// explanation's on the explanation window's pale cyan.
QImage nestedFigures(int index) {
    bool lesson = index <= 23;
    QImage img = canvas(182, 191, lesson ? QColor(255, 255, 255) : QColor(192, 255, 255));
    QPainter p(&img);
    smooth(p);
    const QColor blue(0, 0, 255), yellow(255, 255, 0);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPointF c(91, 95.5);
    int shape = (index - 21) % 3;  // 0 disc in square, 1 square in disc, 2 triangle in square
    if (shape == 0) {
        double h = 72;
        p.setBrush(blue);
        p.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
        p.setBrush(yellow);
        p.drawEllipse(c, h, h);
    } else if (shape == 1) {
        double r = 80, h = r / std::sqrt(2.0);
        p.setBrush(blue);
        p.drawEllipse(c, r, r);
        p.setBrush(yellow);
        p.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
    } else {
        double h = 72;
        QRectF sq(c.x() - h, c.y() - h, 2 * h, 2 * h);
        p.setBrush(blue);
        p.drawRect(sq);
        p.setBrush(yellow);
        p.drawPolygon(QPolygonF({sq.bottomLeft(), sq.bottomRight(), QPointF(c.x(), sq.top())}));
    }
    return img;
}

// Gallery 5: a cartoon figure who has just had an idea.
QImage ideaCartoon() {
    QImage img = canvas(125, 125, Qt::white);
    QPainter p(&img);
    smooth(p);
    // light bulb with rays
    QPointF bulb(88, 30);
    p.setPen(QPen(QColor(230, 150, 0), 2, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        p.drawLine(bulb + QPointF(20 * std::cos(a), 20 * std::sin(a)), bulb + QPointF(27 * std::cos(a), 27 * std::sin(a)));
    }
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 240, 60));
    p.drawEllipse(bulb, 14, 14);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(bulb.x() - 6, bulb.y() + 13, 12, 8));
    // head and face
    p.setBrush(QColor(255, 220, 180));
    p.drawEllipse(QPointF(42, 62), 24, 24);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(34, 57), 2.5, 3);
    p.drawEllipse(QPointF(50, 57), 2.5, 3);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(30, 60, 24, 16), 200 * 16, 140 * 16);
    // hair
    p.setPen(QPen(QColor(120, 60, 10), 3, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 5; ++k) p.drawLine(QPointF(28 + 7 * k, 41), QPointF(26 + 7 * k + 2, 34));
    // body
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(1, 145, 255));
    p.drawRoundedRect(QRectF(20, 88, 44, 37), 10, 10);
    // raised arm pointing at the bulb
    p.setPen(QPen(QColor(1, 100, 200), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(58, 96), QPointF(72, 60));
    return img;
}

// Gallery 18: a red arrow pointing right.
QImage redArrow() {
    QImage img = canvas(145, 60, Qt::white);
    QPainter p(&img);
    smooth(p);
    QPolygonF arrow({QPointF(6, 22), QPointF(95, 22), QPointF(95, 6), QPointF(139, 30), QPointF(95, 54),
                     QPointF(95, 38), QPointF(6, 38)});
    p.setPen(QPen(QColor(140, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(230, 0, 0));
    p.drawPolygon(arrow);
    return img;
}

// Gallery 19: the glyph sheet. Cells of 16 x 25 pixels for codes 127 to 255 in three
// colour bands; only pi is drawn (bands 1 and 3). The lesson panel copies pi from one
// pixel row below its cell, so the copy also takes the first row of band 2 under
// it: that row is painted in band 1's blue, keeping the whole copy blue.
QImage glyphSheet() {
    platform::Surface s(900, 425, platform::colours::White, "picGallery(19)");
    const int width = 43 * 16;
    s.fillRect(0, 200, width, 275, platform::colours::Blue);
    s.fillRect(0, 350, width, 425, RGB(192, 255, 255));
    const int piX = (249 - 213) * 16;
    s.fillRect(piX, 275, piX + 16, 276, platform::colours::Blue);
    s.setFont({"Courier New", 20, true});
    // Strokes sit 3 rows higher than in a text cell: the copy starts at the cell's second row
    // and lands at the cell's fourth, and the pi of both surfaces then looks the same.
    s.setForeColor(platform::colours::White);
    platform::drawSymbol(s, 249, piX, 200 + 50 - 3);
    s.setForeColor(platform::colours::Black);
    platform::drawSymbol(s, 249, piX, 350 + 50 - 3);

    QImage img = s.image();
    QPainter p(&img);
    p.setPen(Qt::black);
    QFont label = sans(10, false);
    p.setFont(label);
    p.drawText(QRect(0, 0, width, 14), Qt::AlignLeft, "Glyph sheet: code numbers of the cells, one row of labels per grid row");
    for (int row = 0; row < 3; ++row) {
        int first = 127 + 43 * row;
        int top = 20 + row * 58;
        p.drawText(QRect(width + 8, top + 14, 200, 14), Qt::AlignLeft, QString("grid row %1: %2 to %3").arg(row + 1).arg(first).arg(first + 42));
        for (int col = 0; col < 43; ++col) {
            p.save();
            p.translate(col * 16 + 12, top + 50);
            p.rotate(-90);
            p.drawText(QRect(0, -12, 50, 14), Qt::AlignLeft | Qt::AlignVCenter, QString::number(first + col));
            p.restore();
        }
    }
    p.setPen(QColor(160, 160, 160));
    for (int col = 0; col <= 43; ++col) p.drawLine(col * 16, 192, col * 16, 198);
    p.setPen(Qt::black);
    const char* bands[] = {"band 1: white on blue (lesson panel)", "band 2: black on white",
                           "band 3: black on light cyan (explanation)"};
    for (int b = 0; b < 3; ++b) {
        p.drawText(QRect(width + 8, 200 + 75 * b + 4, 900 - width - 10, 70), Qt::AlignLeft | Qt::TextWordWrap, bands[b]);
    }
    return img;
}
}  // namespace

QImage drawnPicture(Holder holder, int index) {
    switch (holder) {
        case Holder::AnswerLetter: return index >= 1 && index <= 5 ? letterStrip(index) : QImage();
        case Holder::ResultCorrect: return index == 0 ? correctSign() : QImage();
        case Holder::ResultIncorrect: return index == 0 ? warningSign(50, 50, QColor(231, 231, 231), QRectF(5, 7, 34, 31)) : QImage();
        case Holder::Logo: return index == 0 ? logo() : QImage();
        case Holder::DpiSettings: return index == 0 ? warningSign(60, 63, QColor(240, 240, 240), QRectF(2, 2, 56, 59)) : QImage();
        case Holder::Gallery:
            if (index == 5) return ideaCartoon();
            if (index == 18) return redArrow();
            if (index == 19) return glyphSheet();
            if (index >= 21 && index <= 26) return nestedFigures(index);
            return {};
        default: return {};
    }
}

}  // namespace resources
