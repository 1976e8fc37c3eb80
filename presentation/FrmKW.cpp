#include "FrmKW.h"

#include "KW_Routines.h"
#include "ProgramState.h"
#include "Routines.h"
#include "platform/CaptionButton.h"
#include "platform/Cp1252.h"
#include "platform/Desktop.h"
#include "platform/EndProgram.h"
#include "platform/LoadedForm.h"
#include "platform/Screen.h"
#include "resources/pictures/PictureRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace geo {

using platform::FontSpec;
using platform::PictureBox;
using platform::RGB;
using platform::placeTwips;
using platform::setBackground;
using platform::setControlFont;
using platform::setTextColour;

namespace {
platform::LoadedForm<FrmKW> loaded;

PictureBox* pictureBox(QWidget* parent, const std::string& name, platform::Colour back, const FontSpec& font) {
    auto* box = new PictureBox(parent, name);
    box->surface().setBackColor(back);
    box->surface().setFont(font);
    box->hide();
    return box;
}

}  // namespace

FrmKW::FrmKW(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmKW");
    // No close, minimize or maximize button: the student leaves only through the program's own controls.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* fileMenu = menuBar()->addMenu("&File");
    mnuFileExit = fileMenu->addAction("E&xit");
    connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });

    client = new QWidget(this);
    setCentralWidget(client);

    const FontSpec figureFont{"MS Sans Serif", 9.75, true};
    const FontSpec boxFont{"Courier New", 20, true};

    pnlLesson = pictureBox(client, "pnlLesson", RGB(0, 0, 255), boxFont);
    pnlLesson->surface().setForeColor(platform::colours::White);
    pnlLesson->show();

    picGraph = pictureBox(client, "picGraph", platform::colours::White, figureFont);
    for (int k = 1; k <= 5; ++k) {
        picGraph2D[k] = pictureBox(client, "picGraph2D(" + std::to_string(k) + ")", platform::colours::White,
                                   FontSpec{"MS Sans Serif", 8.25, true});
        placeTwips(picGraph2D[k], 9600, 360 + 360 * (k - 1), 795, 255);
    }
    for (int k = 1; k <= 2; ++k) {
        picGalleryImage[k] = pictureBox(client, "picGalleryImage(" + std::to_string(k) + ")", RGB(0, 0, 255), figureFont);
        picGalleryImage[k]->setAutoSize(true);
    }
    placeTwips(picGalleryImage[1], 250, 600, 135, 100);
    placeTwips(picGalleryImage[2], 360, 1560, 135, 225);

    for (int k = 1; k <= 5; ++k) {
        picAnswer[k] = pictureBox(client, "picAnswer(" + std::to_string(k) + ")", RGB(128, 255, 255), boxFont);
        picAnswer[k]->setCursor(Qt::PointingHandCursor);
        picAnswer[k]->setPicture(resources::picture(resources::Holder::AnswerLetter, k),
                                 "picAnswer(" + std::to_string(k) + ")");
        connect(picAnswer[k], &PictureBox::clicked, this, [this, k] { picAnswer_Click(k); });
        picAnswerBox[k] = pictureBox(pnlLesson->canvas(), "picAnswerBox(" + std::to_string(k) + ")", platform::colours::White,
                                     FontSpec{"Courier New", 18, true});
        placeTwips(picAnswerBox[k], 720, 2040 + 720 * (k - 1), 1575, 495);
    }

    lblSelectBest = new QLabel(client);
    lblSelectBest->setObjectName("lblSelectBest");
    setBackground(lblSelectBest, RGB(255, 255, 192));
    setTextColour(lblSelectBest, RGB(0, 0, 255));
    lblSelectBest->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSelectBest->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblSelectBest->setWordWrap(true);
    setControlFont(lblSelectBest, {"Arial", 12, true});
    placeTwips(lblSelectBest, 65, 3500, 1300, 2000);
    lblSelectBest->hide();

    lblPracticeResults = new QLabel(client);
    lblPracticeResults->setObjectName("lblPracticeResults");
    setBackground(lblPracticeResults, platform::colours::White);
    setTextColour(lblPracticeResults, RGB(255, 0, 0));
    lblPracticeResults->setFrameStyle(QFrame::Box | QFrame::Plain);
    setControlFont(lblPracticeResults, {"MS Sans Serif", 12, true});

    cmdProceed = new platform::CaptionButton("Click to Proceed", client);
    cmdProceed->setObjectName("cmdProceed");
    setControlFont(cmdProceed, {"MS Sans Serif", 12, true});
    placeTwips(cmdProceed, 5200, 9200, 2500, 500);
    cmdProceed->hide();
    connect(cmdProceed, &QPushButton::clicked, this, [this] { cmdProceed_Click(); });

    const char* captions[] = {"", "See More", "Stop"};
    for (int k = 1; k <= 2; ++k) {
        cmdExpNavigate[k] = new platform::CaptionButton(captions[k], client);
        cmdExpNavigate[k]->setObjectName(QString("cmdExpNavigate(%1)").arg(k));
        setControlFont(cmdExpNavigate[k], {"MS Sans Serif", 12, true});
        placeTwips(cmdExpNavigate[k], k == 1 ? 4500 : 6700, 9175, 1600, 450);
        cmdExpNavigate[k]->hide();
        connect(cmdExpNavigate[k], &QPushButton::clicked, this, [this, k] { cmdExpNavigate_Click(k); });
    }

    picExpWindowHeading = pictureBox(pnlLesson->canvas(), "picExpWindowHeading", platform::colours::White, boxFont);
    picExpWindowMain = pictureBox(pnlLesson->canvas(), "picExpWindowMain", RGB(192, 255, 255), boxFont);
    picExpWindowScrolling = pictureBox(picExpWindowMain->canvas(), "picExpWindowScrolling", RGB(192, 255, 255), boxFont);
    picExpWindowScrolling->setBorderStyle(0);
    picGraphExp = pictureBox(picExpWindowScrolling->canvas(), "picGraphExp", platform::colours::White, figureFont);
    vScrollExpWindow = new QScrollBar(Qt::Vertical, pnlLesson->canvas());
    vScrollExpWindow->setObjectName("vScrollExpWindow");
    vScrollExpWindow->setSingleStep(25);  // a line of text
    vScrollExpWindow->resize(platform::twipsToPixels(255), 100);
    vScrollExpWindow->hide();
    connect(vScrollExpWindow, &QScrollBar::valueChanged, this, [this](int v) { vScrollExpWindow_Change(v); });
    // The hint, the caption and the explanation's buttons come and go as the
    // panel is redrawn for a problem or an explanation.
    platform::repaintWithPanel(pnlLesson, {lblSelectBest, lblPracticeResults, cmdProceed, cmdExpNavigate[1], cmdExpNavigate[2]});
    for (QWidget* w : {static_cast<QWidget*>(picExpWindowMain), static_cast<QWidget*>(picExpWindowScrolling),
                       static_cast<QWidget*>(picGraphExp), static_cast<QWidget*>(cmdProceed),
                       static_cast<QWidget*>(cmdExpNavigate[1]), static_cast<QWidget*>(cmdExpNavigate[2])})
        w->installEventFilter(this);
}

bool FrmKW::scrollExplanationByKey(const QKeyEvent* e) {
    if (!vScrollExpWindow->isVisibleTo(pnlLesson) || !pnlLesson->isVisibleTo(this)) return false;
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    QAbstractSlider::SliderAction action;
    switch (e->key()) {
        case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepSub; break;
        case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
        case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
        case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
        case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
        default: return false;
    }
    vScrollExpWindow->triggerAction(action);
    return true;
}

bool FrmKW::eventFilter(QObject* watched, QEvent* e) {
    const bool button = watched == cmdProceed || watched == cmdExpNavigate[1] || watched == cmdExpNavigate[2];
    // The wheel over the explanation scrolls it by lines of text, as many a notch
    // as the desktop says, as over its scroll bar.
    if (e->type() == QEvent::Wheel && !button && vScrollExpWindow->isVisibleTo(pnlLesson)) {
        const int notches120 = static_cast<QWheelEvent*>(e)->angleDelta().y();
        const int pixels = notches120 * QApplication::wheelScrollLines() * vScrollExpWindow->singleStep() / 120;
        vScrollExpWindow->setValue(vScrollExpWindow->value() - pixels);
        return true;
    }
    // The keys that scroll the explanation do so while a button under it has the
    // focus: the buttons would move the focus with the arrows.
    if (e->type() == QEvent::KeyPress && button && scrollExplanationByKey(static_cast<QKeyEvent*>(e))) return true;
    // A button the student is to press next takes the focus, so that Enter presses
    // it, unless another control of the form has the focus.
    if (e->type() == QEvent::Show && button && watched != cmdExpNavigate[2]) {
        QWidget* focused = focusWidget();
        if (!focused || !focused->isVisible() || !focused->isEnabled()) static_cast<QWidget*>(watched)->setFocus();
    }
    return QMainWindow::eventFilter(watched, e);
}

void FrmKW::keyPressEvent(QKeyEvent* e) {
    if (platform::pressFocusedButton(this, e) || scrollExplanationByKey(e)) return;
    QMainWindow::keyPressEvent(e);
}

FrmKW::~FrmKW() {
    loaded.forget(this);
}

void FrmKW::Form_Load() {
    InitProblemWindowFonts();
    // 13380 x 10635 twips is the outer size of the window; the client area is
    // what lies inside the frame, the caption and the menu bar.
    client->setFixedSize(platform::twipsToPixels(13380) - 6, platform::twipsToPixels(10635) - 49);
    adjustSize();
    setFixedSize(sizeHint());
    CenterForm(this);
    setBackground(client, RGB(192, 192, 192));
    pnlLesson->surface().setBackColor(RGB(0, 0, 255));
    setWindowTitle("Geometry");
    placeTwips(pnlLesson, 1500, 60, 10080, 8835);
    pnlLesson->surface().setPixelScale();
    placeTwips(picGraph, 340, 40, 200, 200);
    picGraph->hide();
    placeTwips(lblPracticeResults, 3990, 9175, 4000, 650);
    lblPracticeResults->setVisible(!G.gTestMode);
    setPracticeResultsCaption(" Practice Probs Attempted: 0  Correct: 0 ");
    lblSelectBest->setText("\r\nClick\r\nthe box\r\ncontaining\r\nthe best\r\nanswer");
    pnlLesson->surface().cls();
    pnlLesson->refresh();
    for (int k = 1; k <= 5; ++k) {
        picAnswerBox[k]->hide();
        picAnswer[k]->hide();
    }
}

void FrmKW::setPracticeResultsCaption(const std::string& caption) {
    const QString text = platform::fromCp1252(caption);
    lblPracticeResults->setText(text);
    // Only the counts change from answer to answer, and mostly not the width:
    // the label's own sizing lays the text out three times, so it is fitted
    // again only when the width changed or the label was placed since.
    const int advance = lblPracticeResults->fontMetrics().horizontalAdvance(text);
    if (advance == practiceResultsAdvance_ && lblPracticeResults->size() == practiceResultsFitted_) return;
    lblPracticeResults->adjustSize();
    practiceResultsAdvance_ = advance;
    practiceResultsFitted_ = lblPracticeResults->size();
}

void FrmKW::Form_Activate() {
    pnlLesson->surface().cls();
    pnlLesson->refresh();
}

void FrmKW::picAnswer_Click(int index) {
    if (index < 1 || index > 5) return;
    bool letters = G.gAnswerLabelMode.value_or(0) < 0;
    G.gUserResponse = std::string(1, (letters ? "ABCDE" : "12345")[index - 1]);
}

void FrmKW::cmdProceed_Click() { G.gUserResponse = "1"; }

void FrmKW::cmdExpNavigate_Click(int index) { G.gUserResponse = "E" + std::to_string(index); }

void FrmKW::vScrollExpWindow_Change(int value) { picExpWindowScrolling->move(picExpWindowScrolling->x(), -value); }

void FrmKW::mnuFileExit_Click() { platform::endProgram(); }

void FrmKW::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Restored after a minimise, the window system shows the form again: it
    // shows what it showed, and only the program's own showing activates it.
    if (!e->spontaneous()) Form_Activate();
}

void FrmKW::closeEvent(QCloseEvent* e) {
    // The window has no close box; a close from the window manager is ignored.
    e->ignore();
}

FrmKW& frmKW() { return loaded.get(); }
bool frmKWLoaded() { return loaded.loaded(); }
void unloadFrmKW() { loaded.unload(); }

}  // namespace geo
