/*
 * Builds the main menu and the start-up logo, and runs start-up. startUp reads the record-keeping
 * mode and warns about a faulty settings file, then creates the main menu, whose Form_Load runs
 * the login or logo for that mode, loads package data and seeds the random numbers. A logo shown
 * on the way to the main menu stays on screen after its button is clicked, as dismissedLogo, until
 * startUp has shown the menu and retires it. While the logo is painted, it schedules
 * readyFirstShowing so the menu's first paint is prepared in advance. An application-wide key
 * filter sends Esc to End Program and the viewer key to the picture viewer.
 */
#include "shell/MainMenu.h"

#include "platform/LoadedForm.h"
#include "platform/Cp1252.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FontConfiguration.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Process.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Style.h"
#include "platform/Wait.h"
#include "presentation/ProgramState.h"
#include "presentation/Routines.h"
#include "resources/pictures/PictureRegistry.h"
#include "shell/InfoForms.h"
#include "shell/Installation.h"
#include "shell/Logins.h"
#include "shell/PackageData.h"
#include "shell/PracticeMenu.h"
#include "shell/SessionRecords.h"
#include "shell/TestMenu.h"
#include "shell/TestResults.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace geo {

using kit::Twips;
using platform::RGB;

namespace {
// The single main menu and logo that frmMainMenu, frmLogo and the unload functions below all go
// through.
platform::LoadedForm<FrmMainMenu> mainMenu;
platform::LoadedForm<FrmLogo> logo;

const char* const kSubject = "Geometry";
const char* const kSeries = "Larkmoor Series";
const char* const kRelease = "Release 5.0";
// Shown in the start-up message box after the settings file's problem, below a blank line.
const char* const kNoResultsKept =
    "This run of the program keeps no student results: it goes on in record-keeping mode 1, without a login, "
    "until geometry.ini names the mode.";

// Start-up shows the main menu straight after the logo. The dismissed logo stays
// on screen until the main menu is up over it: hidden first, the desktop
// beneath would be drawn for a moment, and start-up would wait for that.
bool mainMenuShowsNext = false;
// A QPointer reads null if the logo is deleted elsewhere, so retireLogo and the start-up wait
// never touch a freed form.
QPointer<FrmLogo> dismissedLogo;

// dismissedLogo is cleared before the unload, so a second call from any path finds nothing and
// does nothing.
void retireLogo() {
    if (FrmLogo* form = dismissedLogo) {
        dismissedLogo = nullptr;
        form->unload();
        form->deleteLater();
    }
}
}  // namespace

// The logo of a start-up that shows the main menu next.
void showFrmLogoUntilMainMenu() {
    FrmLogo& form = frmLogo();
    // Makes Command1_Click leave the logo on screen as dismissedLogo instead of deleting it.
    form.untilMainMenu_ = true;
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    QPointer<FrmLogo> shown(&form);
    try {
        // The logo is shown without blocking; the wait ends when the logo is destroyed or its
        // button has made it the dismissed logo, which is still visible.
        platform::waitUntil("frmLogo", [&] { return !shown || shown == dismissedLogo; });
    } catch (...) {
        // A logo whose wait was cut short by an exception is hidden before the exception goes on,
        // so it does not linger over whatever follows.
        if (shown) shown->hide();
        throw;
    }
}

FrmMainMenu::FrmMainMenu() {
    setObjectName("frmMainMenu");
    setWindowTitle("Zephvale Software Series");
    // A title bar and close box only, with no minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* file = menuBar()->addMenu("&File");
    mnuFileExit = file->addAction("E&xit");
    auto* records = menuBar()->addMenu("&Records");
    mnuRecordsStudents = records->addAction("Manage Student &Names");
    records->addSeparator();
    mnuRecordsRecords = records->addAction("Manage Student &Records");
    records->addSeparator();
    mnuRecordsSessionSee = records->addAction("See Session Records");
    mnuRecordsSessionClear = records->addAction("Clear Session Records");
    auto* help = menuBar()->addMenu("&Help");
    mnuHelpContents = help->addAction("&Program Overview");
    help->addSeparator();
    mnuHelpTechSupport = help->addAction("&Technical Support");
    help->addSeparator();
    mnuHelpAbout = help->addAction("&About");
    connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });
    connect(mnuRecordsStudents, &QAction::triggered, this, [this] { mnuRecordsStudents_Click(); });
    connect(mnuRecordsRecords, &QAction::triggered, this, [this] { mnuRecordsRecords_Click(); });
    connect(mnuRecordsSessionSee, &QAction::triggered, this, [this] { mnuRecordsSessionSee_Click(); });
    connect(mnuRecordsSessionClear, &QAction::triggered, this, [this] { mnuRecordsSessionClear_Click(); });
    connect(mnuHelpContents, &QAction::triggered, this, [this] { mnuHelpContents_Click(); });
    connect(mnuHelpTechSupport, &QAction::triggered, this, [this] { mnuHelpTechSupport_Click(); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });

    client = new QWidget(this);
    setCentralWidget(client);
    // The client area's background is a pale cyan.
    kit::setBackground(client, RGB(192, 255, 255));

    Label1[2] = kit::label(client, "Label1(2)", "", Twips{75, 360, 12840, 615}, {"MS Sans Serif", 13.5, true},
                           Qt::AlignHCenter | Qt::AlignTop);
    Label1[1] = kit::label(client, "Label1(1)", "", Twips{0, 960, 12900, 1260}, {"Times New Roman", 48, true},
                           Qt::AlignHCenter | Qt::AlignTop);
    lblProgramMenu = kit::label(client, "lblProgramMenu", "Main Menu", Twips{0, 2520, 12975, 615},
                                {"Arial", 24, true, true}, Qt::AlignHCenter | Qt::AlignTop);
    kit::setBackground(lblProgramMenu, RGB(255, 255, 192));
    kit::setTextColour(lblProgramMenu, RGB(255, 0, 0));

    Picture1 = new QWidget(client);
    Picture1->setObjectName("Picture1");
    kit::setBackground(Picture1, RGB(1, 145, 255));
    platform::placeTwips(Picture1, 2640, 3720, 7575, 4215);
    const platform::FontSpec modeFont{"Arial", 20.25, true};
    cmdPractice = kit::button(Picture1, "cmdPractice", "Practice Mode", Twips{600, 720, 2820, 2640}, modeFont,
                              RGB(192, 255, 255));
    cmdTest = kit::button(Picture1, "cmdTest", "      Test       Mode", Twips{4200, 720, 2820, 2640}, modeFont,
                          RGB(192, 255, 255));
    cmdExit = kit::button(client, "cmdExit", " End Program", Twips{11040, 8520, 1620, 1080},
                          {"MS Sans Serif", 13.5, true}, RGB(255, 255, 192));
    connect(cmdPractice, &QPushButton::clicked, this, [this] { cmdPractice_Click(); });
    connect(cmdTest, &QPushButton::clicked, this, [this] { cmdTest_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // The main menu sees every keystroke typed on it before its controls do.
    qApp->installEventFilter(this);
}

// The holder is told when this menu is destroyed.
FrmMainMenu::~FrmMainMenu() { mainMenu.forget(this); }

void FrmMainMenu::Form_Load() {
    // Reading and clearing the flag in one step means only the load that startUp triggers sees
    // true; any later reload takes the modal logo.
    const bool mainMenuNext = std::exchange(mainMenuShowsNext, false);
    G.gLessonLineWidth = 40;
    // 13005 x 10395 twips is the outer size; the client lies inside frame, caption and menu bar.
    client->setFixedSize(platform::twipsToPixels(13005) - 6, platform::twipsToPixels(10395) - 29 -
                                                                   menuBar()->sizeHint().height());
    // The window is fitted around the fixed client and menu bar, then locked at that size.
    adjustSize();
    setFixedSize(sizeHint());
    CenterForm(this);
    // Depends on G.gRecordMode, which startUp sets before creating the menu: mode 3 puts the data
    // in the program folder's parent.
    G.gDataPath = dataPathFor(programFolder(), G.gRecordMode);
    Label1[1]->setText(kSubject);
    Label1[2]->setText(kSeries);
    FrmLogo& logoForm = frmLogo();
    logoForm.lblProgramName->setText(kSubject);
    logoForm.Label2[0]->setText(QString(kSeries).toUpper());
    logoForm.Label1->setText(kRelease);
    mnuHelpAbout->setText(QString("&About Zephvale ") + kSubject);
    // Mode 2 runs the stand-alone login with both records items enabled. Mode 3 runs the network
    // login with those items disabled. Mode 1 disables them and shows the logo, using the waiting
    // form during start-up and the modal one otherwise.
    switch (G.gRecordMode) {
        case 2:
            runLogin(2);
            break;
        case 3:
            mnuRecordsStudents->setEnabled(false);
            mnuRecordsRecords->setEnabled(false);
            runLogin(3);
            break;
        default:
            mnuRecordsStudents->setEnabled(false);
            mnuRecordsRecords->setEnabled(false);
            if (mainMenuNext)
                showFrmLogoUntilMainMenu();
            else
                showFrmLogo();
            break;
    }
    // Runs after the login or logo has returned.
    LoadPackageData();
    platform::Randomize();
}

void FrmMainMenu::Form_Activate() {
    // The DPI check happens on the first activation only. For example, 120 DPI is above 100 and
    // brings up the alert, while 96 DPI does not.
    if (!G.gMenuActivated) {
        G.gScreenDPI = GetScreenDPI();
        GetWindowsVersion();
        if (G.gScreenDPI > 100) {
            // A dismissed logo is removed first, so it is not left showing behind the modal alert.
            retireLogo();
            FrmDPIAlert alert;
            alert.Form_Load();
            platform::runModal(&alert, "frmDPIAlert");
        }
    }
    G.gMenuActivated = true;
}

void FrmMainMenu::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Runs on every showing, including a return from the practice or test menu; the flag above
    // limits its work to the first.
    Form_Activate();
}

void FrmMainMenu::closeEvent(QCloseEvent* e) {
    // The close box leaves the program as File > Exit does.
    e->ignore();
    mnuFileExit_Click();
}

void FrmMainMenu::cmdPractice_Click() {
    FrmPracticeMenu& menu = frmPracticeMenu();
    // The practice menu is shown before this one is hidden.
    menu.show();
    hide();
}

void FrmMainMenu::cmdTest_Click() {
    loadFrmTestMenu().show();
    hide();
}

void FrmMainMenu::mnuFileExit_Click() {
    // The series menu program, one folder up from this program, is started before this program
    // ends.
    platform::startProgram(programFolder() + "/../ZephvaleMenu.exe");
    platform::endProgram();
}

void FrmMainMenu::mnuRecordsStudents_Click() { runStudentRoster(); }
void FrmMainMenu::mnuRecordsRecords_Click() { runRecordsManager(); }

void FrmMainMenu::mnuRecordsSessionSee_Click() {
    FrmSessionResults list;
    list.setWindowTitle(kSubject);
    list.Form_Load();
    // Each information form here is a local object: it is loaded, run modally and destroyed when
    // the call returns.
    platform::runModal(&list, "frmSessionResults");
}

void FrmMainMenu::mnuRecordsSessionClear_Click() {
    // Enter and Esc keep them: only a Yes chosen on purpose clears them all.
    int answer = platform::MsgBox("Are you sure you want to clear this session's records?",
                                  platform::vbYesNoCancel | platform::vbDefaultButton2, "Clear Session Records");
    // No is the default button, and Cancel is also not vbYes, so only a deliberate Yes clears the
    // records.
    if (answer == platform::vbYes) ClearSessionRecords();
}

void FrmMainMenu::mnuHelpContents_Click() {
    FrmHelp help;
    help.Form_Load();
    platform::runModal(&help, "frmHelp");
}

void FrmMainMenu::mnuHelpTechSupport_Click() {
    FrmTechSupport support;
    support.Form_Load();
    platform::runModal(&support, "frmTechSupport");
}

void FrmMainMenu::mnuHelpAbout_Click() {
    FrmAbout about;
    about.Form_Load();
    platform::runModal(&about, "frmAbout");
}

// Any other key comes back unchanged. The viewer key opens the viewer and returns 0, which
// eventFilter takes as consumed.
int FrmMainMenu::Form_KeyPress(int keyAscii) {
    if (keyAscii != kViewerKey) return keyAscii;
    FrmViewpicGalleryImages viewer;
    viewer.Form_Load();
    platform::runModal(&viewer, "frmViewpicGalleryImages");
    return 0;
}

bool FrmMainMenu::eventFilter(QObject* watched, QEvent* e) {
    // The filter sees the whole application's events, so it acts only on key presses while this
    // menu is visible.
    if (e->type() != QEvent::KeyPress || !isVisible()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys aimed at another window, such as a modal form opened from this one, are left alone.
    if (!w || w->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Escape) {
        cmdExit->click();
        return true;
    }
    if (platform::pressFocusedButton(this, key)) return true;
    const QString text = key->text();
    // Keys with empty or multi-character text, such as arrow keys, pass through to the controls.
    if (text.size() != 1) return false;
    return Form_KeyPress(text.at(0).unicode()) == 0;
}

void FrmMainMenu::readyFirstShowing() {
    // Runs at most once, and never once the menu is visible, so the repeated calls from the logo's
    // paint events cost nothing after the first.
    if (readied_ || isVisible()) return;
    readied_ = true;
    ensurePolished();
    winId();  // the native window, not yet mapped
    // Painted once into the image the window is later painted into and sent
    // to the display from: the fonts, the style's pictures and the image's
    // memory are then in place, and nothing reaches the display before the click.
    QBackingStore* store = backingStore();
    // Without a backing store nothing is prepared, and the first showing paints as usual.
    if (!store) return;
    store->resize(size());
    store->beginPaint(QRegion(rect()));
    render(store->paintDevice());
    store->endPaint();
}

FrmMainMenu& frmMainMenu() { return mainMenu.get(); }

bool frmMainMenuLoaded() { return mainMenu.loaded(); }

void unloadFrmMainMenu() {
    // The dismissed logo and the practice menu go before the main menu itself.
    retireLogo();
    unloadFrmPracticeMenu();
    mainMenu.unload();
}

// A logo without a title bar, with an 8010 by 4695 twip client area.
FrmLogo::FrmLogo() : kit::Form("frmLogo", kit::NoTitleBar) {
    kit::setBackground(this, RGB(207, 213, 237));
    setClientTwips(8010, 4695);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setObjectName("Frame1");
    platform::placeTwips(frame, 120, 90, 7815, 4455);
    Frame1 = frame;
    Picture1 = new platform::PictureBox(frame, "Picture1");
    Picture1->setBorderStyle(0);
    platform::placeTwips(Picture1, 240, 1080, 2055, 1935);
    Picture1->surface().setBackColor(RGB(207, 213, 237));
    Picture1->setPicture(resources::picture(resources::Holder::Logo, 0), "logo");
    lblProgramName = kit::label(frame, "lblProgramName", "", Twips{3480, 360, 3735, 495}, {"Verdana", 20.25, true},
                                Qt::AlignHCenter | Qt::AlignTop);
    Label2[0] = kit::label(frame, "Label2(0)", "", Twips{3600, 1080, 3735, 255}, {"MS Sans Serif", 9.75, true},
                           Qt::AlignHCenter | Qt::AlignTop);
    kit::setTextColour(Label2[0], RGB(0, 0, 255));
    Label1 = kit::label(frame, "Label1", "", Twips{4800, 2520, 1095, 375}, {"Arial", 9.75, true, true});
    kit::setTextColour(Label1, RGB(0, 0, 255));
    Command1 = kit::button(frame, "Command1", "Click to Continue", Twips{4440, 3720, 1815, 495},
                           {"MS Sans Serif", 8.25, true});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    defaultButton = Command1;
}

void FrmLogo::Form_Load() { CenterForm(this); }

void FrmLogo::paintEvent(QPaintEvent* e) {
    kit::Form::paintEvent(e);
    // After this pass has put the logo on the screen, while the student reads it.
    QTimer::singleShot(0, this, [] {
        if (frmMainMenuLoaded()) frmMainMenu().readyFirstShowing();
    });
}

void FrmLogo::Command1_Click() {
    // The holder lets go of this logo before either branch.
    logo.forget(this);
    if (untilMainMenu_) {
        // Left visible but no longer repainted; dismissedLogo ends the start-up wait, and
        // retireLogo later unloads and deletes it.
        setUpdatesEnabled(false);  // it is on its way out
        dismissedLogo = this;
        return;
    }
    unload();
    // A logo shown modally is unloaded and deleted at once.
    deleteLater();
}

FrmLogo& frmLogo() { return logo.get(); }

void showFrmLogo() {
    FrmLogo& form = frmLogo();
    platform::runModal(&form, "frmLogo");
}

void startUp() {
    // Fonts, style and window behaviour are set up before any window or message box appears.
    platform::awaitFontConfiguration();
    platform::useProgramStyle();
    platform::paintLargeFillsOnOnePooledThread();
    platform::restoreWindowsMinimisedWithoutAButton();
    const RecordModeSetting setting = readRecordMode(programFolder());
    // A class whose results would go unkept is told so before it starts.
    if (!setting.problem.empty())
        platform::MsgBox(platform::toCp1252(QString::fromStdString(setting.problem)) + "\r\n\r\n" + kNoResultsKept,
                         platform::vbExclamation);
    // A configured mode of 2 in a build without logins becomes 1 here, before Form_Load reads
    // G.gRecordMode.
    G.gRecordMode = effectiveRecordMode(setting.mode);
    // True only around the menu's creation, which is when Form_Load reads it.
    mainMenuShowsNext = true;
    FrmMainMenu& menu = frmMainMenu();
    mainMenuShowsNext = false;
    menu.show();
    // When a logo was dismissed during the load, it goes only now that the menu is up over it, and
    // the menu takes the focus.
    if (dismissedLogo) {
        retireLogo();
        menu.activateWindow();
    }
}

}  // namespace geo
