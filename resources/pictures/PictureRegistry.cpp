#include "PictureRegistry.h"

#include <QPainter>

namespace resources {

namespace {
// Sizes of the stored pictures; the artwork itself replaces these plain placeholders.
QSize sizeOf(Holder holder, int index) {
    static const int pageHeights[] = {0,   756, 1800, 1500, 336, 447, 1134, 441, 506, 414, 680, 483, 550,
                                      558, 640, 582,  1670, 1007, 480, 650, 650, 408, 650, 981, 789, 390,
                                      656, 726, 2321, 600, 1661, 1694, 400, 400, 400, 400, 400};
    static const QSize gallery[] = {{134, 49},  {427, 140}, {558, 99},  {140, 65},  {221, 88},  {125, 125},
                                    {119, 59},  {340, 80},  {330, 320}, {330, 320}, {310, 132}, {550, 137},
                                    {458, 77},  {494, 101}, {470, 97},  {491, 189}, {229, 117}, {387, 117},
                                    {145, 60},  {900, 425}, {266, 146}, {182, 191}, {182, 191}, {182, 191},
                                    {182, 191}, {182, 191}, {182, 191}};
    switch (holder) {
        case Holder::ExpHeading: return (index >= 1 && index <= 5) ? QSize(600, 110) : QSize();
        case Holder::ExpPage:
            if (index < 1 || index > 36) return {};
            return QSize(index == 2 ? 560 : index == 16 ? 579 : index >= 32 ? 540 : 580, pageHeights[index]);
        case Holder::Gallery: return (index >= 0 && index <= 26) ? gallery[index] : QSize();
        case Holder::AnswerLetter: return (index >= 1 && index <= 5) ? QSize(133, 33) : QSize();
        case Holder::ResultCorrect:
        case Holder::ResultIncorrect: return index == 0 ? QSize(50, 50) : QSize();
        default: return {};
    }
}
}  // namespace

bool pictureExists(Holder holder, int index) {
    if (holder == Holder::ExpPage && index >= 37 && index <= 40) return true;
    return sizeOf(holder, index).isValid();
}

QImage picture(Holder holder, int index) {
    QSize size = sizeOf(holder, index);
    if (!size.isValid()) return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return img;
}

}  // namespace resources
