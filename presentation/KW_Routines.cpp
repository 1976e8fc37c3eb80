#include "KW_Routines.h"

#include "FrmKW.h"
#include "ProgramState.h"
#include "Routines.h"

namespace geo {

void SetObjectFont(const std::string& fontName, bool bold, int size, platform::PictureBox* target) {
    platform::FontSpec f = target->surface().font();
    f.name = fontName;
    f.bold = bold;
    f.size = size;
    f.italic = f.underline = f.strikethrough = false;
    target->surface().setFont(f);
}

void SetObjectFont(const std::string& fontName, bool bold, int size, QWidget* target) {
    if (auto* box = qobject_cast<platform::PictureBox*>(target)) return SetObjectFont(fontName, bold, size, box);
    platform::setControlFont(target, platform::FontSpec{fontName, static_cast<double>(size), bold});
}

void InitProblemWindowFonts() {
    SetLessonFont("Courier New", true, 20);
    G.gColWidth = 16;
    G.gLeftMargin = 16;
    G.gTopMargin = 5;
    G.gRowHeight = 25;
    G.gBackToMainMenu = 0;
    for (int k = 1; k <= 5; ++k) SetObjectFont("Courier New", true, 18, frmKW().picAnswerBox[k]);
}

int GetProblemTypeGroup(double problemType) {
    switch (static_cast<int>(problemType)) {
        case 2: case 3: case 6: case 12: case 14: case 30: case 31: case 32: case 33: case 34:
            return problemType == static_cast<int>(problemType) ? 2 : 1;
        default: return 1;
    }
}

}  // namespace geo
