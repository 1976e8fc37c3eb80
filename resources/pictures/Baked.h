#pragma once
#include "PictureRegistry.h"

#include <QImage>

namespace resources {

// The drawn pictures shown before the main menu (the logo), drawn once by the
// build (tools/BakePictures.cpp) so that start-up copies their pixels instead of
// drawing them and loading a font for their lettering. A null image for any
// other picture.
QImage bakedPicture(Holder holder, int index);

}  // namespace resources
