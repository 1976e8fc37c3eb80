#pragma once
#include "platform/Printing.h"
#include "shell/FormKit.h"

#include <array>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class PictureBox;
}

namespace geo {

// The screen's horizontal logical pixels per inch.
std::int32_t GetScreenDPI();
// Sets gWindowsVersion: "XP", "VISTA", "7" or "NOTA".
void GetWindowsVersion();

// One printed line of the display-settings steps.
struct PrintedLine {
    std::string text;
    int size;
};
// The printed page of a version (1 XP, 2 Vista, 3 Windows 7).
std::vector<PrintedLine> dpiInstructionPage(int version);
// The instruction text of a version.
std::string dpiInstructionText(int version);

// Prints a page of the steps on a printer: from one inch below the paper's top
// edge, half an inch in from its left, in Courier New bold. Returns false (and
// says why in `why`) when the printer fails.
bool printInstructionPage(platform::LinePrinter& printer, const std::vector<PrintedLine>& lines, std::string& why);
// Prints the pages; tests replace the printer. Returns false (and says why in
// `why`) when there is no printer to print on.
using PagePrinter = std::function<bool(const std::vector<PrintedLine>& lines, std::string& why)>;
void setPagePrinter(PagePrinter printer);

class FrmDPIAlert : public kit::Form {
    Q_OBJECT
public:
    FrmDPIAlert();
    platform::PictureBox* picAlert = nullptr;
    QLabel* lblTop = nullptr;
    QLabel* lblWinVersion = nullptr;
    QWidget* frmWinVersion = nullptr;
    std::array<QRadioButton*, 4> optWinVersion{};  // 1..3
    platform::PictureBox* picInstructions = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    std::string mTextXP, mTextVista, mText7;

    void Form_Load();
    void InitStuff();
    void optWinVersion_Click(int index);
    void cmdPrint_Click();
    void cmdClose_Click() { unload(); }

protected:
    void onClose() override { unload(); }
};

class FrmHelp : public kit::Form {
    Q_OBJECT
public:
    FrmHelp();
    QTabWidget* sstabHelp = nullptr;
    std::array<QLabel*, 4> lblOverview{};
    std::array<QLabel*, 3> lblMenu{};
    std::array<QLabel*, 4> lblTest{};  // 1..3
    QPushButton* cmdOK = nullptr;
    void Form_Load();
    void cmdOK_Click();

protected:
    // An information form: its close box is its OK.
    void onClose() override { cmdOK_Click(); }
};

class FrmTechSupport : public kit::Form {
    Q_OBJECT
public:
    FrmTechSupport();
    std::array<QLabel*, 4> Label1{};
    QPushButton* cmdOK = nullptr;
    void Form_Load();
    void cmdOK_Click();

protected:
    // An information form: its close box is its OK.
    void onClose() override { cmdOK_Click(); }
};

class FrmAbout : public kit::Form {
    Q_OBJECT
public:
    FrmAbout();
    std::array<QLabel*, 6> Label1{};  // 0, 1, 2 and 5
    QPushButton* cmdOK = nullptr;
    void Form_Load();
    void cmdOK_Click();

protected:
    // An information form: its close box is its OK.
    void onClose() override { cmdOK_Click(); }
};

// The stored-picture browser behind the main menu's hidden key.
class FrmViewpicGalleryImages : public kit::Form {
    Q_OBJECT
public:
    FrmViewpicGalleryImages();
    QLabel* Label2 = nullptr;
    QLabel* lblImageInfo = nullptr;
    std::array<QRadioButton*, 4> optSource{};  // 1..3
    QLabel* lblpicGalleryCt = nullptr;
    QLabel* lblpicExpCt = nullptr;
    QLabel* lblpicHdgCt = nullptr;
    platform::PictureBox* pic1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtImageNumber = nullptr;
    QPushButton* cmdDisplay = nullptr;
    QPushButton* cmdExit = nullptr;
    void Form_Load();
    void cmdDisplay_Click();
    void cmdExit_Click() { unload(); }

protected:
    void onClose() override { unload(); }
};

}  // namespace geo
