/*
 * Holds the shell's information windows: a warning about the screen's DPI setting with printable
 * steps for three Windows versions, the help, support and about forms, and a viewer for the
 * pictures held by the resource registry. The DPI text and page are built by free functions from a
 * version number 1 to 3, the same numbering as the warning form's option buttons and its pictures.
 * Printing goes through a replaceable PagePrinter that defaults to the system printer, so
 * setPagePrinter can redirect it. Each form builds its controls in its constructor and fills its
 * texts in Form_Load, and the help, support and about forms hide themselves through unload.
 */
#include "shell/InfoForms.h"

#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "platform/Vb.h"
#include "platform/Wait.h"
#include "presentation/ProgramState.h"
#include "presentation/Routines.h"
#include "resources/pictures/PictureRegistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <cmath>

namespace geo {

using kit::Twips;
using platform::RGB;

namespace {
// The double quote, used by quoted and by the Windows 7 step 2, which splits its quoted phrase
// over two lines.
const char q = '"';
const char* const kSubject = "Geometry";
const char* const kSeries = "Larkmoor Series";

// Opens the system printer under the job name shown and prints through printInstructionPage. When
// no printer opens, any reason the platform wrote into why is replaced by a fixed message for the
// student.
bool printOnSystemPrinter(const std::vector<PrintedLine>& lines, std::string& why) {
    std::unique_ptr<platform::LinePrinter> printer = platform::openSystemPrinter("DPI Setting Instructions", &why);
    if (!printer) {
        why = "No printer is installed, so the instructions cannot be printed.";
        return false;
    }
    return printInstructionPage(*printer, lines, why);
}

// A function-local static, so the default is in place on the first call. setPagePrinter writes
// into this same object.
PagePrinter& pagePrinter() {
    static PagePrinter p = printOnSystemPrinter;
    return p;
}

// Wraps the text in double quotes, so quoted("OK") gives the two letters inside a pair of quote
// marks.
std::string quoted(const char* text) { return std::string(1, q) + text + q; }
}  // namespace

// Horizontal DPI only; the vertical setting is not consulted.
std::int32_t GetScreenDPI() { return platform::screenDpiX(); }

// Keeps the last major.minor pair found in the platform's version text, and only when that text
// names Windows. For example, "Windows 10.0.19045" matches 10.0 alone, since .19045 has no digits
// before its dot, and gives NOTA, while 6.1 gives 7. A text without Windows leaves 0.0 and so
// gives NOTA.
void GetWindowsVersion() {
    const QString text = QString::fromStdString(platform::osVersionText());
    int major = 0, minor = 0;
    if (text.contains("Windows", Qt::CaseInsensitive)) {
        static const QRegularExpression number(R"((\d+)\.(\d+))");
        auto all = number.globalMatch(text);
        while (all.hasNext()) {
            auto m = all.next();
            major = m.captured(1).toInt();
            minor = m.captured(2).toInt();
        }
    }
    if (major == 5 && minor == 1) G.gWindowsVersion = "XP";
    else if (major == 6 && minor == 0) G.gWindowsVersion = "VISTA";
    else if (major == 6 && minor == 1) G.gWindowsVersion = "7";
    else G.gWindowsVersion = "NOTA";
}

// version is 1 for XP, 2 for Vista and 3 for Windows 7, and it picks the middle of the second
// paragraph. Paragraphs are separated by a blank line, written as two CRLF pairs.
std::string dpiInstructionText(int version) {
    static const char* const piece[4] = {
        "",
        "are shown for Windows XP.  You can view the steps for Windows Vista or Windows 7 by selecting ",
        "are shown for Windows Vista.  You can view the steps for Windows XP or Windows 7 by selecting ",
        "are shown for Windows 7.  You can view the steps for Windows XP or Windows Vista by selecting "};
    const std::string br = "\r\n";
    return std::string("It appears that your screen's DPI setting may cause the overlapping of characters in ") +
           "the lessons of this program.  This problem can be corrected quite easily by changing " +
           "your screen's DPI setting.  NOTE - The DPI setting is different from the screen's resolution.  " +
           "The DPI setting is a number such as 96, while screen resolution is something like 1024 x 768." + br + br +
           "Please follow the instructions below to change your screen's DPI setting.  The instructions " +
           piece[version] + "one of the choices in the box to the left." + br + br + "Click the button " +
           quoted("Print These Instructions") + " to obtain a printed copy of " +
           "the instructions that you can refer to when changing the DPI setting.";
}

// Uses the same numbering as dpiInstructionText. The menu item of step 1 differs by version. Step
// 4, clicking OK, is added for XP and Vista only, because the Windows 7 steps already end with the
// restart. The title line prints at 14 points and the rest at 12.
std::vector<PrintedLine> dpiInstructionPage(int version) {
    static const char* const names[4] = {"", "Windows XP", "Windows Vista", "Windows 7"};
    std::vector<std::string> l;
    l.push_back(std::string(names[version]) + " - Steps to Change DPI Setting");
    l.push_back("");
    l.push_back("You don't want to be running one of the Zephvale programs when you");
    l.push_back("perform these steps.  You should be looking at the Windows Desktop.");
    l.push_back("");
    const char* menuItem = version == 1 ? "Properties" : version == 2 ? "Personalize" : "Screen Resolution";
    l.push_back("1. Right click on the Desktop, and select " + quoted(menuItem) + " from the");
    l.push_back("   choices shown.");
    if (version == 1) {
        l.push_back("2. In the window that appears, click the " + quoted("Settings") + " tab.  Then");
        l.push_back("   click " + quoted("Advanced") + ".");
        l.push_back("3. Look for " + quoted("DPI Setting") + ".  Change the DPI setting to Normal size (96 DPI).");
    } else if (version == 2) {
        l.push_back("2. In the Personalization window, go to the left pane and");
        l.push_back("   click on " + quoted("Adjust font size (DPI)") + ".");
        l.push_back("3. Click " + quoted("Default size (96 DPI)") + ".");
    } else {
        l.push_back("2. In the window that appears, click the choice that says " + std::string(1, q) + "Make text");
        l.push_back("   and other items larger or smaller" + std::string(1, q) + ".  Then, click the choice " +
                    quoted("Smaller") + ",");
        l.push_back("   and then click " + quoted("Apply") + ".  You should then re-start your PC.");
    }
    if (version != 3) l.push_back("4. Click " + quoted("OK") + ".  You should then re-start your PC.");
    l.push_back("");
    l.push_back("NOTE - After you have re-started your PC,  please try running the");
    l.push_back("       Zephvale program again.  It should run successfully.");
    std::vector<PrintedLine> page;
    for (std::size_t i = 0; i < l.size(); ++i) page.push_back({l[i], i == 0 ? 14 : 12});
    return page;
}

bool printInstructionPage(platform::LinePrinter& printer, const std::vector<PrintedLine>& lines, std::string& why) {
    // Each call runs only while every earlier one returned 0. The && chain stops at the first
    // failure, so a failed font skips that line, all later lines and endDoc.
    bool ok = printer.setPageOrigin(0.5, 1) == 0;
    for (const PrintedLine& line : lines)
        ok = ok && printer.setFont({"Courier New", static_cast<double>(line.size), true}) == 0 &&
             printer.printLine(line.text) == 0;
    // The page and the document end whether or not there were lines, so that the job goes out.
    ok = ok && printer.endDoc() == 0;
    // A failed job is abandoned with killDoc, and one message covers whichever step failed,
    // including the page origin.
    if (!ok) {
        printer.killDoc();
        why = "The printer could not be started, so the instructions were not printed.";
    }
    return ok;
}

// An empty PagePrinter puts the system printer back, so this call can undo an earlier replacement.
void setPagePrinter(PagePrinter printer) { pagePrinter() = printer ? std::move(printer) : printOnSystemPrinter; }

// The option buttons and their pictures use indices 1 to 3; this constructor does not set element
// 0 of optWinVersion.
FrmDPIAlert::FrmDPIAlert() : kit::Form("frmDPIAlert", kit::CloseBox) {
    setWindowTitle("Screen Display Warning");
    setClientTwips(11820, 9255);
    const platform::FontSpec font{"MS Sans Serif", 9.75, true};
    picAlert = new platform::PictureBox(this, "picAlert");
    picAlert->setBorderStyle(0);
    picAlert->setAutoSize(true);
    platform::placeTwips(picAlert, 600, 720, 900, 945);
    picAlert->setPicture(resources::picture(resources::Holder::DpiSettings, 0), "picAlert");
    lblTop = kit::label(this, "lblTop", "", Twips{2040, 600, 9375, 3015}, font);
    lblWinVersion = kit::label(this, "lblWinVersion", "Windows Version", Twips{240, 4080, 1575, 615}, font,
                               Qt::AlignHCenter | Qt::AlignTop);
    kit::setTextColour(lblWinVersion, RGB(0, 0, 255));
    auto* frame = new QFrame(this);
    frame->setObjectName("frmWinVersion");
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setStyleSheet("QFrame#frmWinVersion { border: 1px solid blue; }");
    platform::placeTwips(frame, 120, 4560, 1815, 2175);
    frmWinVersion = frame;
    const char* names[4] = {"", "XP", "Vista", "Windows 7"};
    // Inside the frame, the tops step by 600 twips from 360, giving 360, 960 and 1560. The third
    // button is wider for its longer caption.
    for (int i = 1; i <= 3; ++i) {
        optWinVersion[i] = kit::option(frame, "optWinVersion(" + std::to_string(i) + ")", names[i],
                                       Twips{120, 360.0 + 600 * (i - 1), i == 3 ? 1575.0 : 975.0, 375}, font);
        // toggled fires for the button losing its check as well as for the one gaining it. Only
        // the gaining one calls optWinVersion_Click, so each change makes one call.
        connect(optWinVersion[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optWinVersion_Click(i);
        });
    }
    picInstructions = new platform::PictureBox(this, "picInstructions");
    picInstructions->setBorderStyle(0);
    picInstructions->setAutoSize(true);
    platform::placeTwips(picInstructions, 2160, 3840, 9300, 3810);
    const platform::FontSpec big{"MS Sans Serif", 12, true};
    cmdPrint = kit::button(this, "cmdPrint", "Print These Instructions", Twips{3750, 8100, 1935, 735}, big,
                           RGB(255, 192, 192));
    cmdClose = kit::button(this, "cmdClose", "Close", Twips{7500, 8100, 1815, 735}, big, RGB(255, 192, 192));
    // Enter and Esc both click Close.
    defaultButton = cancelButton = cmdClose;
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// InitStuff must run before the setChecked calls, because checking an option fires toggled, whose
// handler reads mTextXP and the others to fill lblTop. When gWindowsVersion is anything else, such
// as NOTA, no option is checked, and the label and the instructions picture stay empty until the
// student picks one.
void FrmDPIAlert::Form_Load() {
    CenterForm(this);
    InitStuff();
    const QString v = QString::fromStdString(G.gWindowsVersion).toUpper();
    if (v == "XP") optWinVersion[1]->setChecked(true);
    else if (v == "VISTA") optWinVersion[2]->setChecked(true);
    else if (v == "7") optWinVersion[3]->setChecked(true);
}

void FrmDPIAlert::InitStuff() {
    mTextXP = dpiInstructionText(1);
    mTextVista = dpiInstructionText(2);
    mText7 = dpiInstructionText(3);
}

// Ignores an index outside the three options. The picture index matches the option index; index 0
// of the same holder is the alert icon at the top of the form.
void FrmDPIAlert::optWinVersion_Click(int index) {
    if (index < 1 || index > 3) return;
    picInstructions->setPicture(resources::picture(resources::Holder::DpiSettings, index),
                                index == 1 ? "picWinXP" : index == 2 ? "picWinVista" : "picWin7");
    const std::string& text = index == 1 ? mTextXP : index == 2 ? mTextVista : mText7;
    lblTop->setText(platform::fromCp1252(text));
}

// The prompt comes first, so the student can switch the printer on before printing starts. The
// page follows whichever option is checked. With none checked the list stays empty, and the
// printer is still given an empty document.
void FrmDPIAlert::cmdPrint_Click() {
    platform::MsgBox("Turn printer on, then click OK", platform::vbOKOnly, "Change DPI Setting");
    std::vector<PrintedLine> lines;
    for (int i = 1; i <= 3; ++i)
        if (optWinVersion[i]->isChecked()) lines = dpiInstructionPage(i);
    std::string why;
    if (!pagePrinter()(lines, why)) platform::MsgBox(why, platform::vbOKOnly | platform::vbExclamation, "Change DPI Setting");
}

FrmHelp::FrmHelp() : kit::Form("frmHelp", kit::OffTaskBar) {
    setWindowTitle("Program Overview");
    kit::setBackground(this, RGB(192, 192, 255));
    setClientTwips(7980, 5175);
    const platform::FontSpec font{"MS Sans Serif", 9.75, true};
    sstabHelp = new QTabWidget(this);
    sstabHelp->setObjectName("sstabHelp");
    platform::setControlFont(sstabHelp, font);
    platform::placeTwips(sstabHelp, 240, 240, 7575, 4215);
    // The pages are made without a parent; addTab gives them to the tab control.
    QWidget* tabs[3];
    const char* names[3] = {"Overview", "Practice Mode", "Test Mode"};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = new QWidget;
        sstabHelp->addTab(tabs[i], names[i]);
    }
    // Positions on the tab control count from its top; the page starts below the tabs.
    const double tabBar = 330;
    // For example, at(600, 720, ...) puts lblOverview(0) at top 390 within its page.
    auto at = [tabBar](double l, double t, double w, double h) { return Twips{l, t - tabBar, w, h}; };
    lblOverview[0] = kit::label(tabs[0], "lblOverview(0)", "", at(600, 720, 6735, 495), font);
    kit::setTextColour(lblOverview[0], RGB(0, 0, 255));
    lblOverview[1] = kit::label(tabs[0], "lblOverview(1)", "", at(600, 1320, 6735, 1065), font);
    lblOverview[2] = kit::label(tabs[0], "lblOverview(2)", "", at(600, 2520, 5895, 480), font);
    lblOverview[3] = kit::label(tabs[0], "lblOverview(3)",
                                "You can use this program to practice solving problems, and you can also use it to "
                                "take sample tests.",
                                at(600, 3240, 6255, 480), font);
    lblMenu[0] = kit::label(tabs[1], "lblMenu(0)",
                            "When you select \"Practice Mode\" on the main menu, you will see the Practice Mode Menu.",
                            at(480, 600, 6495, 450), font);
    lblMenu[1] = kit::label(tabs[1], "lblMenu(1)",
                            "Practice mode allows you to select a problem type, and then to practice solving problems "
                            "of that type.  Each of the problem types contains thousands of random variations, "
                            "assuring that the program will continue to provide new and challenging problems even "
                            "after being used many times.",
                            at(480, 1320, 6495, 1335), font);
    lblMenu[2] = kit::label(tabs[1], "lblMenu(2)",
                            "The practice problems are in a multiple choice format.  Select your answer choice by "
                            "clicking the answer box.  The program will tell you if your answer was correct or "
                            "incorrect.  You will be able to redo the problem, if you wish, and to see an "
                            "explanation of the solution to the problem.",
                            at(480, 2760, 6495, 1260), font);
    lblTest[1] = kit::label(tabs[2], "lblTest(1)",
                            "Test mode allows you to take sample tests, and to see both a detailed evaluation of your "
                            "performance and an overall evaluation of your skill level.",
                            at(360, 600, 6975, 750), font);
    lblTest[2] = kit::label(tabs[2], "lblTest(2)",
                            "When you enter Test Mode you will see a \"Test Menu\".  Using this menu, you can "
                            "indicate if you would like to take a test from all problem set areas, or just from "
                            "selected problem set areas.  You must then indicate the number of problems in the test.",
                            at(360, 1560, 6855, 1155), font);
    lblTest[3] = kit::label(tabs[2], "lblTest(3)",
                            "At the end of the test, you will see your performance on each problem as well as your "
                            "overall percentage correct.  You will also see an overall evaluation of your "
                            "performance in key skill areas.",
                            at(360, 2760, 6495, 960), font);
    cmdOK = kit::button(this, "cmdOK", "Close", Twips{6600, 4680, 1215, 375}, font);
    defaultButton = cancelButton = cmdOK;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// The first tab is selected on each load. The overview texts are set here rather than in the
// constructor, and kSubject is upper-cased in the welcome line, giving GEOMETRY.
void FrmHelp::Form_Load() {
    CenterForm(this);
    sstabHelp->setCurrentIndex(0);
    lblOverview[0]->setText(QString("Welcome to ") + QString(kSubject).toUpper() + " in the \"" + kSeries + "\".");
    lblOverview[1]->setText(QString("This program will help you build problem-solving skills through ") +
                            "drill and practice exercises.  In addition, you will be able to strengthen " +
                            "your understanding of the basic concepts and principles of " + "geometry" + ".");
    lblOverview[2]->setText(
        "This program offers a wide range of problem solving exercises, from the simpler to the more challenging.");
}

void FrmHelp::cmdOK_Click() {
    unload();
    platform::DoEvents();
}

FrmTechSupport::FrmTechSupport() : kit::Form("frmTechSupport", kit::OffTaskBar) {
    setWindowTitle("Technical Support");
    setClientTwips(5490, 2745);
    const platform::FontSpec plain{"MS Sans Serif", 9.75};
    const platform::FontSpec big{"MS Sans Serif", 13.5, true};
    const auto centre = Qt::AlignHCenter | Qt::AlignTop;
    Label1[0] = kit::label(this, "Label1(0)",
                           "If you are experiencing problems using your Quorvane software, please visit our web site "
                           "for support hints and tips:",
                           Twips{120, 120, 5175, 735}, plain);
    Label1[1] = kit::label(this, "Label1(1)", "www.quorvane-software.example", Twips{120, 840, 5295, 375}, big, centre);
    Label1[2] = kit::label(this, "Label1(2)",
                           "Alternatively, you can also call our technical support telephone number:",
                           Twips{120, 1320, 5175, 495}, plain);
    Label1[3] = kit::label(this, "Label1(3)", "(555) 010-4477", Twips{120, 1800, 5295, 375}, big, centre);
    cmdOK = kit::button(this, "cmdOK", "&OK", Twips{4320, 2280, 975, 375}, plain);
    defaultButton = cancelButton = cmdOK;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void FrmTechSupport::Form_Load() { CenterForm(this); }

void FrmTechSupport::cmdOK_Click() {
    unload();
    platform::DoEvents();
}

// No title is set here; Form_Load sets it together with the subject, series and release labels.
FrmAbout::FrmAbout() : kit::Form("frmAbout", kit::OffTaskBar) {
    setClientTwips(5310, 3510);
    const platform::FontSpec plain{"MS Sans Serif", 9.75};
    const auto centre = Qt::AlignHCenter | Qt::AlignTop;
    // The array slots follow the controls' indices, not their order on the form: 0 heads the form,
    // 2 sits under it, 1 is the large blue subject line and 5 is the release.
    Label1[0] = kit::label(this, "Label1(0)", "Zephvale Software Series", Twips{120, 240, 5055, 255}, plain, centre);
    Label1[2] = kit::label(this, "Label1(2)", "", Twips{120, 600, 5055, 255}, plain, centre);
    Label1[1] = kit::label(this, "Label1(1)", "", Twips{120, 1080, 5055, 495}, {"MS Sans Serif", 18, true}, centre);
    kit::setTextColour(Label1[1], RGB(0, 0, 255));
    Label1[5] = kit::label(this, "Label1(5)", "", Twips{1200, 1680, 2655, 255}, plain, centre);
    cmdOK = kit::button(this, "cmdOK", "&OK", Twips{4200, 3000, 975, 375}, plain);
    defaultButton = cancelButton = cmdOK;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void FrmAbout::Form_Load() {
    CenterForm(this);
    setWindowTitle(QString("About Zephvale ") + kSubject);
    Label1[1]->setText(kSubject);
    Label1[2]->setText(kSeries);
    Label1[5]->setText("Release 5.0");
}

void FrmAbout::cmdOK_Click() {
    unload();
    platform::DoEvents();
}

FrmViewpicGalleryImages::FrmViewpicGalleryImages() : kit::Form("frmViewpicGalleryImages", kit::CloseBox) {
    setWindowTitle("Picture Viewer");
    setClientTwips(9915, 7620);
    const platform::FontSpec font{"MS Sans Serif", 8.25, true};
    // The range labels take the form's plain font, in which the longest range fits its box.
    const platform::FontSpec rangeFont{"MS Sans Serif", 8.25};
    // Gives a value label a white fill and a thin plain box, without wrapping.
    auto boxed = [](QLabel* l) {
        kit::setBackground(l, platform::colours::White);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setIndent(1);  // the text clear of the border
        l->setWordWrap(false);
        return l;
    };
    Label2 = kit::label(this, "Label2", "Image Width, Height (approx.)", Twips{240, 240, 1455, 495}, font);
    lblImageInfo = boxed(kit::label(this, "lblImageInfo", "", Twips{1800, 240, 975, 495}, font));
    auto* frame = kit::frame(this, "Frame1", "Source", Twips{3000, 120, 2775, 1215}, font);
    const char* captions[4] = {"", "frmHoldPictures", "frmExpImages - picExp()", "frmExpImages - picHdg()"};
    const double tops[4] = {0, 240, 525, 840};
    for (int i = 1; i <= 3; ++i)
        optSource[i] = kit::option(frame, "optSource(" + std::to_string(i) + ")", captions[i],
                                   Twips{240, tops[i], 2535, 255}, font);
    // Gallery is the source when the form opens.
    optSource[1]->setChecked(true);
    lblpicGalleryCt = boxed(kit::label(this, "lblpicGalleryCt", "", Twips{6360, 20, 1455, 375}, rangeFont));
    lblpicExpCt = boxed(kit::label(this, "lblpicExpCt", "", Twips{6360, 485, 1455, 375}, rangeFont));
    lblpicHdgCt = boxed(kit::label(this, "lblpicHdgCt", "", Twips{6360, 960, 1455, 375}, rangeFont));
    pic1 = new platform::PictureBox(this, "pic1");
    pic1->surface().setBackColor(RGB(224, 224, 224));
    platform::placeTwips(pic1, 240, 1440, 9015, 5175);
    Label1 = kit::label(this, "Label1", "Enter Image Number", Twips{1680, 6720, 735, 735}, font);
    txtImageNumber = kit::textBox(this, "txtImageNumber", Twips{2760, 6960, 1095, 495}, font);
    cmdDisplay = kit::button(this, "cmdDisplay", "Display Image", Twips{4200, 6960, 1095, 495}, font);
    cmdExit = kit::button(this, "cmdExit", "Exit", Twips{5880, 6960, 1095, 495}, font);
    defaultButton = cmdDisplay;
    cancelButton = cmdExit;
    connect(cmdDisplay, &QPushButton::clicked, this, [this] { cmdDisplay_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// The range labels are written on each load. count walks the indices from 1 and stops at the first
// missing picture or at 100. With pictures 1 to 7, i ends at 8 and the label shows 1 to 7; a
// holder without picture 1 shows 1 to 0.
void FrmViewpicGalleryImages::Form_Load() {
    using resources::Holder;
    auto count = [](Holder h) {
        int i = 1;
        while (i <= 100 && resources::pictureExists(h, i)) ++i;
        return i - 1;
    };
    lblpicExpCt->setText("picExp() 1 to " + QString::number(count(Holder::ExpPage)));
    lblpicHdgCt->setText("picHdg() 1 to " + QString::number(count(Holder::ExpHeading)));
    lblpicGalleryCt->setText("picGallery() 1 to " + QString::number(count(Holder::Gallery)));
}

void FrmViewpicGalleryImages::cmdDisplay_Click() {
    using resources::Holder;
    // Val reads a number from the text. nearbyint then rounds it to the nearest integer, and under
    // the default rounding mode halves go to the even neighbour, so 12.6 gives 13 and 2.5 gives 2.
    // A value that is not finite, or whose size is 32768 or more, becomes -1 before the lookup.
    const double v = vb::Val(platform::toCp1252(txtImageNumber->text()));
    const int n = std::isfinite(v) && std::fabs(v) < 32768 ? static_cast<int>(std::nearbyint(v)) : -1;
    Holder holder;
    if (optSource[1]->isChecked()) holder = Holder::Gallery;
    else if (optSource[2]->isChecked()) holder = Holder::ExpPage;
    else if (optSource[3]->isChecked()) holder = Holder::ExpHeading;
    else {
        platform::MsgBox("Select a source");
        return;
    }
    // An index the source does not hold shows nothing rather than failing.
    if (!resources::pictureExists(holder, n)) {
        // Clearing the picture and the surface, then refreshing, leaves the box blank. The size
        // label is emptied too, so nothing of the previous image remains.
        pic1->surface().clearPicture();
        pic1->surface().cls();
        pic1->refresh();
        lblImageInfo->clear();
        return;
    }
    QImage image = resources::picture(holder, n);
    pic1->surface().setPicture(image);
    pic1->surface().cls();
    pic1->refresh();
    // The picture's size in hundredths of a millimetre, shown as approximate pixels.
    auto himetric = [](int pixels) { return std::lround(pixels * 2540.0 / 96.0); };
    const int w = static_cast<int>(himetric(image.width()) / 26.46);
    const int h = static_cast<int>(himetric(image.height()) / 26.46);
    lblImageInfo->setText(QString::number(w) + ", " + QString::number(h));
}

}  // namespace geo
