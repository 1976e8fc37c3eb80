#pragma once
#include "PictureRegistry.h"

#include <QImage>

namespace resources {

// The pictures drawn in code rather than written as sheets: figures, signs,
// the letter strips, the logo and the glyph sheet. A null image means the holder
// has no drawn picture at that index.
QImage drawnPicture(Holder holder, int index);

}  // namespace resources
