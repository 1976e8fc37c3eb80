#include "Routines.h"

#include "FrmKW.h"
#include "ProgramState.h"
#include "platform/PictureBox.h"
#include "platform/Screen.h"

#include <QWidget>
#include <cmath>

namespace geo {

void SetLessonFont(const std::string& fontName, bool bold, int size) {
    auto& s = frmKW().pnlLesson->surface();
    s.setFont(platform::FontSpec{fontName, static_cast<double>(size), bold});
}

void CenterForm(QWidget* form) {
    auto whole = [](double twips) { return static_cast<long>(std::nearbyint(twips)); };
    long left = whole(platform::screenWidthTwips()) / 2 - whole(platform::widthTwips(form)) / 2;
    long top = whole(platform::screenHeightTwips()) / 2 - whole(platform::heightTwips(form)) / 2;
    platform::moveTwips(form, static_cast<double>(left), static_cast<double>(top));
}

}  // namespace geo
