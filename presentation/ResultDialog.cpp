#include "ResultDialog.h"

#include "FrmCorrect.h"
#include "FrmKW.h"
#include "ProgramState.h"
#include "platform/Wait.h"

#include <QLabel>
#include <QPushButton>

namespace geo {

namespace {
// Shows the dialog, centred on the screen as each showing of a freshly loaded
// one was (the student may have dragged it aside last time), until a choice
// hides it; the problem form then becomes active again, which clears its lesson panel.
void askForChoice() {
    frmCorrect().centre();
    platform::runModal(&frmCorrect(), "frmCorrect");
    if (frmKWLoaded()) frmKW().Form_Activate();
}

void setVerdict(FrmCorrect& d, const char* text, platform::Colour colour, const platform::PictureBox* picture) {
    d.lblInfo2->setText(text);
    QPalette pal = d.lblInfo2->palette();
    pal.setColor(QPalette::WindowText, platform::toQColor(colour));
    d.lblInfo2->setPalette(pal);
    d.picResult->setPicture(picture->surface().picture(), picture->objectName().toStdString());
}
}  // namespace

void ShowAnswerResult(bool isCorrect, double /*problemType*/) {
    auto& d = frmCorrect();
    // The dialog is kept between answers: it shows as a freshly loaded one.
    for (auto* b : d.cmdOption) b->setEnabled(true);
    d.lblInfo1->show();
    d.lblInfo2->show();
    if (isCorrect) {
        setVerdict(d, "Correct", platform::RGB(0, 0, 255), d.picCorrect);
        if (G.gTryAgain == 0) {
            ++G.gPracticeAttempted;
            ++G.gPracticeCorrect;
        }
    } else {
        setVerdict(d, "Incorrect", platform::RGB(255, 0, 0), d.picIncorrect);
        if (G.gTryAgain == 0) ++G.gPracticeAttempted;
    }
    frmKW().setPracticeResultsCaption(" Practice Probs Attempted: " + std::to_string(G.gPracticeAttempted) +
                                      "  Correct: " + std::to_string(G.gPracticeCorrect) + " ");
    askForChoice();
    platform::hideUnlessShownAgain(frmKW().lblSelectBest);
}

void ShowOptionsAfterExplanation(double /*problemType*/) {
    auto& d = frmCorrect();
    // Only the instruction: no verdict and no verdict's picture from an earlier showing.
    d.lblInfo1->hide();
    d.lblInfo2->hide();
    d.picResult->surface().clearPicture();
    d.picResult->surface().cls();
    d.picResult->refresh();
    d.cmdOption[0]->setEnabled(false);
    d.cmdOption[2]->setEnabled(false);
    askForChoice();
}

}  // namespace geo
