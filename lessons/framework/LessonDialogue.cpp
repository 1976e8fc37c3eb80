#include "lessons/framework/LessonDialogue.h"

#include "platform/Wait.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "resources/pictures/PictureRegistry.h"

namespace geo::lessons {

void showPictureExplanation(int heading, int page) {
    using resources::Holder;
    auto& form = frmKW();
    form.picExpWindowHeading->setPicture(resources::picture(Holder::ExpHeading, heading),
                                         "picHdg(" + std::to_string(heading) + ")");
    form.picExpWindowHeading->refresh();
    form.picExpWindowScrolling->setPicture(resources::picture(Holder::ExpPage, page),
                                           "picExp(" + std::to_string(page) + ")");
}

std::string WaitForPageChoice() {
    // Only the two buttons post while this wait runs; anything else is ignored
    // rather than taken as a reason to end the program.
    for (;;) {
        G.gUserResponse = "0";
        platform::waitUntil("page", [] { return G.gUserResponse != "0"; });
        if (G.gUserResponse == "E1" || G.gUserResponse == "E2") return G.gUserResponse;
    }
}

}  // namespace geo::lessons
