#pragma once
#include "shell/FormKit.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace geo {

class FrmPracticeMenu : public kit::Form {
    Q_OBJECT
public:
    FrmPracticeMenu();

    QLabel* Label1 = nullptr;
    QWidget* picDesc = nullptr;
    QLabel* lblDesc = nullptr;
    QPushButton* cmdDoProblem = nullptr;
    QPushButton* cmdMainMenu = nullptr;
    std::array<QGroupBox*, 6> Frame{};        // 1..5
    std::array<QCheckBox*, 34> chkProblem{};  // 1..33

    std::int16_t mSelectedType = -1;
    bool mInClick = false;

    void Form_Load();
    void chkProblem_Click(int index);
    void cmdDoProblem_Click();
    void cmdMainMenu_Click() { ReturnToMainMenu(); }
    void ReturnToMainMenu();

protected:
    void onClose() override;
};

// Loaded by the first "Practice Mode", then kept for the rest of the run.
FrmPracticeMenu& frmPracticeMenu();
void unloadFrmPracticeMenu();

// Calls the lesson procedure of a type; a type without one ends the program.
void dispatchLesson(const char* caller, int type);

}  // namespace geo
