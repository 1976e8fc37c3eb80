#pragma once
#include <QImage>
#include <QSize>
#include <optional>
#include <string>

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
    DpiSettings,    // frmDPIAlert: 0 picAlert, 1 picWinXP, 2 picWinVista, 3 picWin7
};

// Whether the holder has a control at this index (a box may exist without a picture).
bool pictureExists(Holder holder, int index);
// The picture, or a null image for an empty box or an index that does not exist.
// Each picture is drawn from its source once per run and then kept.
QImage picture(Holder holder, int index);

// The text source of a picture written as a sheet (Sheet.h), or nothing for a
// picture drawn in code, an empty box or an index that does not exist.
std::optional<std::string> pictureSource(Holder holder, int index);
// A readable name: holder form, control and index, e.g. "frmExpImages.picExp(10)".
std::string pictureName(Holder holder, int index);

}  // namespace resources
