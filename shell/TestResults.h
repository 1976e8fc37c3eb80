#pragma once
#include "shell/FormKit.h"

#include <array>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class PictureBox;
}

namespace geo {

// The line of the results list for test problem i (1-based), and whether it counts as correct.
std::string testResultLine(int i, bool* correct = nullptr);
// The line of the session records list for one stored record.
std::string sessionResultLine(const std::string& record);

// The two-page test results: each problem, then the skill analysis.
class FrmTestResults : public kit::Form {
    Q_OBJECT
public:
    FrmTestResults();

    // page 1
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 6> Label1{};
    QListWidget* List1 = nullptr;
    QLabel* Label5 = nullptr;
    platform::PictureBox* picSummary = nullptr;
    QPushButton* cmdProceed = nullptr;
    // page 2
    QLabel* Label3 = nullptr;
    std::array<QLabel*, 4> Label4{};
    platform::PictureBox* picSkillResults = nullptr;
    QLabel* Label6 = nullptr;
    platform::PictureBox* picSkillSummary = nullptr;
    QPushButton* cmdMainMenu = nullptr;
    QPushButton* cmdShowAgain = nullptr;

    std::array<std::string, 8> mSkillName{};                  // 1..7
    std::array<std::array<int, 4>, 34> mSkillOfType{};         // (type 1..33, slot 1..3)
    std::array<std::array<std::int16_t, 3>, 8> mSkillStats{};  // (category, 1 problems / 2 correct)

    void Form_Load();
    void Form_Activate();
    void cmdProceed_Click();
    void cmdShowAgain_Click();
    void cmdMainMenu_Click();
    void ComputeSkillResults();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showPage(int page);
};

// The list of this run's session records.
class FrmSessionResults : public kit::Form {
    Q_OBJECT
public:
    FrmSessionResults();
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 5> Label1{};
    QListWidget* lstSessionResults = nullptr;
    QPushButton* cmdMainMenu = nullptr;

    void Form_Load();
    void Form_Activate();
    void cmdMainMenu_Click();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace geo
