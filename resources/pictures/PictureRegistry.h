#pragma once
#include <QImage>
#include <optional>

namespace resources {

// The program's stored pictures, addressed as the holder forms address them.
enum class Holder {
    ExpHeading,     // frmExpImages.picHdg 1..5
    ExpPage,        // frmExpImages.picExp 1..40 (37..40 hold no picture)
    Gallery,        // frmHoldPictures.picGallery 0..26
    AnswerLetter,   // frmKW.picAnswer 1..5: the letter strips
    ResultCorrect,  // frmCorrect.picCorrect (index 0)
    ResultIncorrect,// frmCorrect.picIncorrect (index 0)
    Logo,           // frmLogo (index 0)
    DpiSettings,    // frmDPIAlert pictures
};

// Whether the holder has a control at this index (a box may exist without a picture).
bool pictureExists(Holder holder, int index);
// The picture, or a null image for an empty box or an index that does not exist.
QImage picture(Holder holder, int index);

}  // namespace resources
