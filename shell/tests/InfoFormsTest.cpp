/*
 * Tests the information forms and parts of start-up. They cover naming the Windows version from an
 * OS string, printing the DPI instructions, the page layout of those instructions as PDF on two
 * paper sizes, texts set at load, picture-viewer ranges, main-menu keys, the ways information
 * forms close, and network start-up. ScriptedStudent steps run in the order forms are shown
 * modally, and each step acts on the shown form so that the modal call returns.
 */
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Process.h"
#include "platform/Screen.h"
#include "platform/Wait.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/ProgramState.h"
#include "records/RecordsForms.h"
#include "shell/InfoForms.h"
#include "shell/Installation.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include "ShownForm.h"

#include <gtest/gtest.h>

using namespace geo;

namespace {

// Only the 5.1, 6.0 and 6.1 strings get names. Later Windows releases, 5.0 and a Linux string all
// give "NOTA".
TEST(WindowsVersion, OnlyXpVistaAndSevenAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"Windows 5.1.2600", "XP"},   {"Windows 6.0.6002", "VISTA"}, {"Windows 6.1.7601", "7"},
        {"Windows 6.2.9200", "NOTA"}, {"Windows 10.0.19045", "NOTA"}, {"Windows 5.0", "NOTA"},
        {"Debian GNU/Linux 12 6.1.0", "NOTA"}};
    for (const auto& [os, name] : cases) {
        platform::overrideOsVersion(os);
        GetWindowsVersion();
        EXPECT_EQ(G.gWindowsVersion, name) << os;
    }
}

// The page printer is replaced by one that records each job's lines in pages. It succeeds while
// refusal is empty; otherwise it fails and hands refusal back as the reason.
class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        setPagePrinter([this](const std::vector<PrintedLine>& lines, std::string& why) {
            pages.push_back(lines);
            why = refusal;
            return refusal.empty();
        });
    }
    // The printer is cleared so no later test calls a lambda that captured this finished fixture.
    void TearDown() override { setPagePrinter({}); }
    std::vector<std::vector<PrintedLine>> pages;
    std::string refusal;
};

TEST_F(Printing, PrintsThePageOfTheChosenVersion) {
    G.gWindowsVersion = "XP";
    FrmDPIAlert alert;
    alert.Form_Load();
    // With "XP" detected, option 1 is preselected at load. Clicking option 2 then changes the
    // label and the printed page to the Vista steps.
    EXPECT_TRUE(alert.optWinVersion[1]->isChecked());
    alert.optWinVersion[2]->click();
    EXPECT_EQ(alert.lblTop->text().toStdString(), dpiInstructionText(2));
    alert.cmdPrint->click();
    ASSERT_EQ(pages.size(), 1u);
    // Version 2 prints 14 lines: a 14-point title, then 12-point body lines.
    ASSERT_EQ(pages[0].size(), 14u);
    EXPECT_EQ(pages[0][0].text, "Windows Vista - Steps to Change DPI Setting");
    EXPECT_EQ(pages[0][0].size, 14);
    EXPECT_EQ(pages[0][1].size, 12);
    EXPECT_EQ(pages[0][8].text, "   click on \"Adjust font size (DPI)\".");
    // The first message box asks for the printer before the job is sent.
    EXPECT_EQ(platform::shownMessageBoxes().at(0).prompt, "Turn printer on, then click OK");
    EXPECT_EQ(platform::shownMessageBoxes().at(0).title, "Change DPI Setting");
    EXPECT_EQ(dpiInstructionPage(1).size(), 14u);
    EXPECT_EQ(dpiInstructionPage(3).size(), 13u);
}

// With no version matched, nothing is checked and the label is empty, yet printing still sends one
// job with zero lines.
TEST_F(Printing, NoVersionChosenStillEndsAnEmptyJob) {
    G.gWindowsVersion = "NOTA";
    FrmDPIAlert alert;
    alert.Form_Load();
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(alert.optWinVersion[i]->isChecked());
    EXPECT_TRUE(alert.lblTop->text().isEmpty());
    alert.cmdPrint->click();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].empty());
}

TEST_F(Printing, AMissingPrinterIsSaidPlainly) {
    refusal = "No printer is installed, so the instructions cannot be printed.";
    G.gWindowsVersion = "7";
    FrmDPIAlert alert;
    alert.Form_Load();
    alert.cmdPrint->click();
    // The refusal reason appears as the second message box, word for word, after the
    // turn-printer-on prompt.
    ASSERT_EQ(platform::shownMessageBoxes().size(), 2u);
    EXPECT_EQ(platform::shownMessageBoxes()[1].prompt, refusal);
}

TEST(PrintedInstructions, EachVersionOnOneSheetInsideHalfInchMarginsOnLetterAndA4) {
    const QString dir = QDir::currentPath() + "/printed";
    QDir().mkpath(dir);
    // Each of the three versions is printed to PDF with half-inch margins on Letter and on A4,
    // then read back for its page count, text and ink bounds.
    for (auto [paper, name] : {std::pair{platform::Paper::Letter, "letter"}, std::pair{platform::Paper::A4, "a4"}}) {
        for (int version = 1; version <= 3; ++version) {
            const std::vector<PrintedLine> lines = dpiInstructionPage(version);
            const QString path = dir + "/dpi-steps-" + name + "-" + QString::number(version) + ".pdf";
            std::string why;
            ASSERT_TRUE(printInstructionPage(*platform::openPdfPrinter(path.toStdString(), paper, 0.5), lines, why)) << why;
            QPdfDocument pdf;
            ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
            ASSERT_EQ(pdf.pageCount(), 1) << name << version;
            const QSizeF size = pdf.pagePointSize(0);
            const QPdfSelection text = pdf.getAllText(0);
            EXPECT_TRUE(text.text().contains(QString::fromStdString(lines.front().text))) << name << version;
            EXPECT_TRUE(text.text().contains("Zephvale program again.")) << name << version;
            // Half an inch is 36 points, an inch 72: the steps start an inch down,
            // and no wider than the printable width allows.
            const QRectF ink = text.boundingRectangle();
            // The page is shrunk by 35 points, one less than the 36-point margin, to allow for
            // rounding in the text's bounding box.
            EXPECT_TRUE(QRectF(QPointF(0, 0), size).adjusted(35, 35, -35, -35).contains(ink))
                << name << version << ": (" << ink.left() << ", " << ink.top() << ") to (" << ink.right() << ", "
                << ink.bottom() << ")";
            EXPECT_NEAR(ink.top(), 72, 6) << name << version;
            EXPECT_NEAR(ink.left(), 36, 3) << name << version;
            // Only version 1 is rendered, at 100 pixels per inch: a 612 by 792 point Letter page
            // becomes 850 by 1100 pixels.
            if (version == 1)
                testsupport::saveScreenshot(pdf.render(0, (size * 100 / 72).toSize()),
                                            std::string("printed-dpi-steps-") + name);
        }
    }
}

TEST(InformationForms, TextsSetAtLoad) {
    FrmAbout about;
    about.Form_Load();
    EXPECT_EQ(about.windowTitle(), "About Zephvale Geometry");
    EXPECT_EQ(about.Label1[1]->text(), "Geometry");
    EXPECT_EQ(about.Label1[2]->text(), "Larkmoor Series");
    EXPECT_EQ(about.Label1[5]->text(), "Release 5.0");
    FrmHelp help;
    // Tab 2 is selected before load to show that Form_Load returns the help to its first tab.
    help.sstabHelp->setCurrentIndex(2);
    help.Form_Load();
    EXPECT_EQ(help.sstabHelp->currentIndex(), 0);
    EXPECT_EQ(help.lblOverview[0]->text(), "Welcome to GEOMETRY in the \"Larkmoor Series\".");
    EXPECT_EQ(help.windowTitle(), "Program Overview");
}

TEST(PictureViewer, CountsEachSourceAndSkipsAMissingIndex) {
    FrmViewpicGalleryImages viewer;
    viewer.Form_Load();
    EXPECT_EQ(viewer.lblpicGalleryCt->text(), "picGallery() 1 to 26");
    EXPECT_EQ(viewer.lblpicExpCt->text(), "picExp() 1 to 40");
    EXPECT_EQ(viewer.lblpicHdgCt->text(), "picHdg() 1 to 5");
    viewer.optSource[3]->click();
    viewer.txtImageNumber->setText("2");
    viewer.cmdDisplay->click();
    EXPECT_FALSE(viewer.lblImageInfo->text().isEmpty());
    // Source 3 runs from 1 to 5, so 0, 6, a far index and a negative one each leave the info label
    // empty.
    for (const char* missing : {"0", "6", "99999", "-3"}) {
        viewer.txtImageNumber->setText(missing);
        viewer.cmdDisplay->click();
        EXPECT_TRUE(viewer.lblImageInfo->text().isEmpty()) << missing;
    }
}

// Starts the program in a temporary folder with a program starter that always reports failure. The
// logo is dismissed through Command1 so that start-up reaches the main menu.
class MainMenuKeys : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        overrideProgramFolder(folder.path().toStdString());
        platform::setProgramStarter([](const std::string&) { return false; });
        testsupport::ScriptedStudent student;
        student.then([](std::string_view) { shown<FrmLogo>("frmLogo")->Command1->click(); });
        startUp();
    }
    void TearDown() override {
        unloadFrmMainMenu();
        overrideProgramFolder({});
        platform::setProgramStarter({});
    }
    // The key goes straight to the widget, without depending on which window is active.
    void press(QWidget* target, int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &e);
    }
    QTemporaryDir folder;
};

TEST_F(MainMenuKeys, EscEndsTheProgramLikeEndProgram) {
    testsupport::expectProgramEnds([&] { press(frmMainMenu().cmdPractice, Qt::Key_Escape, "\x1b"); });
}

TEST_F(MainMenuKeys, TheReservedKeyOpensTheViewerFromAnyControl) {
    testsupport::ScriptedStudent student;
    student.then([](std::string_view what) {
        EXPECT_EQ(what, "frmViewpicGalleryImages");
        shown<FrmViewpicGalleryImages>("frmViewpicGalleryImages")->cmdExit->click();
    });
    // The reserved key, sent to an ordinary button, shows the viewer modally; the scripted step
    // closes it through cmdExit.
    press(frmMainMenu().cmdTest, Qt::Key_P, QString(QChar(kViewerKey)));
    EXPECT_TRUE(student.finished());
    // It is sent with no step scripted after it.
    press(frmMainMenu().cmdTest, Qt::Key_A, "a");  // any other key passes on
}

// Every information form closes on Enter, on Esc and on its close box.
TEST_F(MainMenuKeys, InformationFormsCloseOnEnterEscAndTheCloseBox) {
    // The DPI alert is loaded and run modally here directly, as the other forms are opened through
    // main-menu handlers.
    auto alert = [] {
        FrmDPIAlert form;
        form.Form_Load();
        platform::runModal(&form, "frmDPIAlert");
    };
    FrmMainMenu& menu = frmMainMenu();
    struct Form {
        const char* name;
        std::function<void()> open;
    } forms[] = {
        {"frmHelp", [&] { menu.mnuHelpContents_Click(); }},
        {"frmTechSupport", [&] { menu.mnuHelpTechSupport_Click(); }},
        {"frmAbout", [&] { menu.mnuHelpAbout_Click(); }},
        {"frmDPIAlert", alert},
    };
    enum Way { Enter, Esc, CloseBox };
    for (const auto& f : forms)
        for (Way way : {Enter, Esc, CloseBox}) {
            testsupport::ScriptedStudent student;
            student.then([&](std::string_view what) {
                ASSERT_EQ(what, f.name);
                QWidget* form = shown<QWidget>(f.name);
                ASSERT_NE(form, nullptr);
                // The key goes to the control with the focus, or to the form when none has it.
                QWidget* focus = form->focusWidget() ? form->focusWidget() : form;
                if (way == Enter) press(focus, Qt::Key_Return, "\r");
                if (way == Esc) press(focus, Qt::Key_Escape, "\x1b");
                if (way == CloseBox) testsupport::pressCloseBox(form);
            });
            EXPECT_NO_THROW(f.open()) << f.name << " way " << way;
            // After each way of closing, the form must no longer be shown under its name.
            EXPECT_EQ(shown<QWidget>(f.name), nullptr) << f.name << " way " << way;
        }
}

// The program folder is a "Geo" folder inside a temporary folder, and its ini asks for record mode
// 3. Start-up should then show the network login, which the script skips, and place the data path
// in the parent folder.
TEST(NetworkMode, LoginByClassAndDataInTheParentFolder) {
    resetProgramState();
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("Geo");
    const std::string program = folder.path().toStdString() + "/Geo";
    overrideProgramFolder(program);
    {
        // The file is closed at the end of this block, so its contents are written before startUp
        // reads them.
        QFile ini(QString::fromStdString(program + "/geometry.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("RecordMode=3\n");
    }
    testsupport::ScriptedStudent student;
    student.then([](std::string_view what) {
        EXPECT_EQ(what, "frmLogo");
        shown<FrmLogo>("frmLogo")->Command1->click();
    });
    student.then([](std::string_view what) {
        EXPECT_EQ(what, "frmNetworkLogin");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* login = qobject_cast<FrmNetworkLogin*>(w); login && login->isVisible()) login->cmdSkip->click();
    });
    startUp();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gRecordMode, 3);
    // The folder above, named as it is: its messages show no "Geo/../".
    EXPECT_EQ(G.gDataPath, QFileInfo(folder.path()).canonicalFilePath().toStdString() + "/");
    // With the login skipped, no student is named and the students records menu stays disabled.
    EXPECT_FALSE(frmMainMenu().mnuRecordsStudents->isEnabled());
    EXPECT_TRUE(G.gStudentName.empty());
    unloadFrmMainMenu();
    overrideProgramFolder({});
}

}  // namespace
