/*
 * Builds the result dialog in twips: verdict labels, two hidden verdict pictures, five choice
 * buttons and a two-line divider. Each button stores the choice in G and hides the dialog. The one
 * instance lives in a LoadedForm and is reused between showings. Close requests are refused, so a
 * choice is the only way out. The frame offset saved when the dialog is hidden is reapplied by
 * centre before the next showing.
 */
#include "FrmCorrect.h"

#include "platform/CaptionButton.h"
#include "platform/Desktop.h"
#include "platform/LoadedForm.h"

#include "ProgramState.h"
#include "Routines.h"
#include "platform/Colour.h"
#include "resources/pictures/PictureRegistry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace geo {

using platform::FontSpec;
using platform::placeTwips;
using platform::RGB;
using platform::setControlFont;

namespace {
// Holds the single dialog; the destructor makes it forget the instance.
platform::LoadedForm<FrmCorrect> loaded;

QLabel* label(QWidget* parent, const char* name, const char* caption, const FontSpec& font) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    setControlFont(l, font);
    return l;
}

QFrame* verticalLine(QWidget* parent, const char* name, double x, double y1, double y2, platform::Colour c) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    // Placed 15 twips wide and then cut to one pixel, so each divider line is exactly one pixel
    // wide whatever the twips scale.
    placeTwips(line, x, y1, 15, y2 - y1);
    line->resize(1, line->height());
    platform::setBackground(line, c);
    return line;
}
}  // namespace

FrmCorrect::FrmCorrect(QWidget* parent) : QDialog(parent) {
    setObjectName("frmCorrect");
    // Only a title bar, without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(" ");
    const platform::Colour back = RGB(231, 231, 231);
    platform::setBackground(this, back);
    platform::setTextColour(this, platform::colours::Black);
    setFixedSize(platform::twipsToPixels(5460), platform::twipsToPixels(5145));

    lblInfo1 = label(this, "lblInfo1", "Your answer is:", {"Arial", 12, true});
    placeTwips(lblInfo1, 720, 600, 1935, 330);
    lblInfo2 = label(this, "lblInfo2", "", {"Arial", 18, true});
    lblInfo2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeTwips(lblInfo2, 720, 960, 1935, 495);

    picResult = new platform::PictureBox(this, "picResult");
    picResult->setBorderStyle(0);
    picResult->surface().setBackColor(back);
    placeTwips(picResult, 0, 600, 660, 750);

    picCorrect = new platform::PictureBox(this, "picCorrect");
    picCorrect->setBorderStyle(0);
    picCorrect->setAutoSize(true);
    picCorrect->setPicture(resources::picture(resources::Holder::ResultCorrect, 0), "picCorrect");
    picCorrect->hide();
    picIncorrect = new platform::PictureBox(this, "picIncorrect");
    picIncorrect->setBorderStyle(0);
    picIncorrect->setAutoSize(true);
    picIncorrect->setPicture(resources::picture(resources::Holder::ResultIncorrect, 0), "picIncorrect");
    picIncorrect->hide();

    lblInfo3 = label(this, "lblInfo3", "Please select one of the choices to the right", {"MS Sans Serif", 12, true});
    platform::setTextColour(lblInfo3, RGB(0, 0, 255));
    lblInfo3->setWordWrap(true);
    lblInfo3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(lblInfo3, 720, 1920, 1815, 1335);

    // Twips tops of the five buttons; each is 615 tall, so they are spaced about 945 apart.
    const int tops[] = {400, 1347, 2309, 3255, 4200};
    for (int i = 0; i < 5; ++i) {
        // The captions' blanks make the buttons break them into lines.
        auto* b = new platform::CaptionButton(kOptionCaptions[i], this);
        b->setObjectName(QString("cmdOption(%1)").arg(i));
        b->setAutoDefault(false);
        // The fourth caption, "Return to PRACTICE MODE MENU", gets 8.25 points instead of 9.75.
        setControlFont(b, {"MS Sans Serif", i == 3 ? 8.25 : 9.75, true});
        placeTwips(b, 3000, tops[i], 2175, 615);
        // The index is captured by value, so each button reports its own choice.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
        cmdOption[i] = b;
    }
    // A white line beside a grey one, 30 twips apart, divides the verdict side from the buttons at
    // x 3000.
    Line2 = verticalLine(this, "Line2", 2730, 240, 4080, platform::colours::White);
    Line1 = verticalLine(this, "Line1", 2760, 240, 4920, RGB(132, 132, 132));
}

FrmCorrect::~FrmCorrect() { loaded.forget(this); }

void FrmCorrect::Form_Load() { CenterForm(this); }

void FrmCorrect::centre() {
    CenterForm(this);
    // Hidden since an earlier showing, the window may have forgotten its frame:
    // it would then be placed by its client area, a title bar higher than the load placed it.
    if (frameGeometry().topLeft() == geometry().topLeft()) move(pos() + frameOffset_);
}

void FrmCorrect::cmdOption_Click(int index) {
    // Choice numbers run 1 to 5: index 0, "Try problem again", gives gCorrectChoice 1 and
    // gTryAgain 1; any other button sets gTryAgain to 0.
    G.gCorrectChoice = index + 1;
    G.gTryAgain = G.gCorrectChoice == 1 ? 1 : 0;
    // Recorded while the window still has its frame, so centre can restore the placement later.
    frameOffset_ = geometry().topLeft() - frameGeometry().topLeft();
    // Hidden, not destroyed: the dialog is shown after nearly every answer, and
    // building it and its native window again each time is most of its cost.
    hide();
}

void FrmCorrect::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    // Focus goes to the first enabled button; if none is enabled, the focus stays where it was.
    for (auto* b : cmdOption)
        if (b->isEnabled()) {
            b->setFocus();
            break;
        }
}

// Refusing the close keeps the dialog open until a choice is made.
void FrmCorrect::closeEvent(QCloseEvent* e) { e->ignore(); }

void FrmCorrect::keyPressEvent(QKeyEvent* e) {
    // Keys not used to press a button go to QDialog, whose Esc calls the empty reject.
    if (!platform::pressFocusedButton(this, e)) QDialog::keyPressEvent(e);
}

FrmCorrect& frmCorrect() { return loaded.get(); }
bool frmCorrectLoaded() { return loaded.loaded(); }
void unloadFrmCorrect() { loaded.unload(); }

}  // namespace geo
