#pragma once
#include "shell/FormKit.h"

#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QPushButton;

namespace geo {

// The start-up form: its load runs the whole start-up; it stays loaded for the run.
class FrmMainMenu : public QMainWindow {
    Q_OBJECT
public:
    FrmMainMenu();
    ~FrmMainMenu() override;

    QWidget* client = nullptr;
    std::array<QLabel*, 3> Label1{};  // 1 subject title, 2 series line
    QLabel* lblProgramMenu = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton* cmdPractice = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdExit = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuRecordsStudents = nullptr;
    QAction* mnuRecordsRecords = nullptr;
    QAction* mnuRecordsSessionSee = nullptr;
    QAction* mnuRecordsSessionClear = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpTechSupport = nullptr;
    QAction* mnuHelpAbout = nullptr;

    void Form_Load();
    void Form_Activate();
    void cmdPractice_Click();
    void cmdTest_Click();
    void cmdExit_Click() { mnuFileExit_Click(); }
    void mnuFileExit_Click();
    void mnuRecordsStudents_Click();
    void mnuRecordsRecords_Click();
    void mnuRecordsSessionSee_Click();
    void mnuRecordsSessionClear_Click();
    void mnuHelpContents_Click();
    void mnuHelpTechSupport_Click();
    void mnuHelpAbout_Click();
    // Returns the code to pass on (0 when the keystroke was consumed).
    int Form_KeyPress(int keyAscii);
    // Builds what the first showing would build (the window, the controls'
    // polish and layout, the fonts and the style's pictures in a painting that
    // does not reach the display), so that showing it only maps it and paints
    // from what is ready. Start-up calls it while the logo waits for its click.
    void readyFirstShowing();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool readied_ = false;
};

// The character code that opens the picture viewer from the main menu (Ctrl+P).
inline constexpr int kViewerKey = 16;

// The main menu, loading it (and so running the start-up) on first reference.
FrmMainMenu& frmMainMenu();
bool frmMainMenuLoaded();
void unloadFrmMainMenu();  // tests start each run afresh

// The logo form shown at start-up, modally by mode 1 or by the logins.
class FrmLogo : public kit::Form {
    Q_OBJECT
public:
    FrmLogo();
    QWidget* Frame1 = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    QLabel* lblProgramName = nullptr;
    std::array<QLabel*, 1> Label2{};
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    void Form_Load();
    void Command1_Click();

protected:
    // Once the logo is on screen, the main menu gets ready behind it.
    void paintEvent(QPaintEvent* e) override;

private:
    friend void showFrmLogoUntilMainMenu();
    // Dismissed, it stays on screen until the main menu covers it.
    bool untilMainMenu_ = false;
};

// The loaded logo form (loaded by the start-up's step 5 or on first reference).
FrmLogo& frmLogo();
// Shows the logo form modally until "Click to Continue" unloads it.
void showFrmLogo();

// Reads the installation's mode and starts at the main menu.
void startUp();

}  // namespace geo
