#pragma once
#include "shell/FormKit.h"

#include <QTimer>
#include <array>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace geo {

// The blank backdrop of Test Mode; its timer opens the test menu and runs the test.
class FrmTestMenu : public kit::Form {
    Q_OBJECT
public:
    FrmTestMenu();
    QTimer Timer1;
    std::string mTestList;  // two digits a type, in the order asked

    void Form_Load();
    void Timer1_Timer();
    void RunTest();
    void BuildTestList();
    void AppendRecordToFile(const std::string& record);
};

// Loads a fresh backdrop (its load starts the timer).
FrmTestMenu& loadFrmTestMenu();
FrmTestMenu* frmTestMenuLoaded();

// The test menu dialog.
class FrmTestMnu2 : public kit::Form {
    Q_OBJECT
public:
    FrmTestMnu2();
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 3> optTest{};     // 1..2
    std::array<QLabel*, 7> lblProbSetDesc{};    // 1..6
    std::array<QLineEdit*, 7> txtNumProbs{};    // 1..6
    std::array<QLabel*, 7> lblNumProbsMax{};    // 1..6
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdMenu = nullptr;

    void Form_Load();
    void optTest_Click(int index);
    void ShowTestTypeControls();
    void cmdStart_Click();
    void cmdMenu_Click();
};

// The number a test-menu entry stands for: its leading number to the nearest
// whole number (halves to even), 0 without one. A value beyond a 16-bit integer
// comes back as it is, so that the range checks refuse it.
long long entryNumber(const std::string& text);

}  // namespace geo
