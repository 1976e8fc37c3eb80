#pragma once
#include "platform/PictureBox.h"

#include <QMainWindow>
#include <array>

class QLabel;
class QPushButton;
class QScrollBar;
class QAction;
class QKeyEvent;

namespace geo {

// The problem form: the one window on which every lesson shows its problems.
// Control arrays are indexed as the lessons number the controls (element 0 unused
// where they start at 1).
class FrmKW : public QMainWindow {
    Q_OBJECT
public:
    // Builds the controls; frmKW() runs the load handler.
    explicit FrmKW(QWidget* parent = nullptr);
    ~FrmKW() override;

    // The client area: form positions in twips are relative to it.
    QWidget* client = nullptr;

    platform::PictureBox* pnlLesson = nullptr;
    platform::PictureBox* picGraph = nullptr;
    std::array<platform::PictureBox*, 6> picGraph2D{};       // 1..5
    std::array<platform::PictureBox*, 3> picGalleryImage{};  // 1..2
    std::array<platform::PictureBox*, 6> picAnswer{};        // 1..5
    std::array<platform::PictureBox*, 6> picAnswerBox{};     // 1..5, never shown
    QLabel* lblSelectBest = nullptr;
    QLabel* lblPracticeResults = nullptr;
    QPushButton* cmdProceed = nullptr;
    std::array<QPushButton*, 3> cmdExpNavigate{};            // 1..2
    platform::PictureBox* picExpWindowHeading = nullptr;
    platform::PictureBox* picExpWindowMain = nullptr;
    platform::PictureBox* picExpWindowScrolling = nullptr;
    platform::PictureBox* picGraphExp = nullptr;
    QScrollBar* vScrollExpWindow = nullptr;
    QAction* mnuFileExit = nullptr;

    // Event handlers.
    void Form_Load();
    // Clears the lesson panel; called when the program shows the form and each
    // time a dialog shown over it closes (not when the window system restores it).
    void Form_Activate();
    void picAnswer_Click(int index);
    void cmdProceed_Click();
    void cmdExpNavigate_Click(int index);
    void vScrollExpWindow_Change(int value);
    void mnuFileExit_Click();

    // Sets the caption of the practice counters and sizes the label to it.
    void setPracticeResultsCaption(const std::string& caption);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Enter presses the focused button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Up, Down, Page Up, Page Down, Home and End scroll a scrolling explanation by
    // a line, a page or to its ends: true when the key did.
    bool scrollExplanationByKey(const QKeyEvent* e);
    // The caption's width and the label's size when it was last fitted.
    int practiceResultsAdvance_ = -1;
    QSize practiceResultsFitted_;
};

// The loaded problem form. Referring to it loads it when it is not loaded, as
// referring to a form does; every practice run and test problem loads it afresh.
FrmKW& frmKW();
bool frmKWLoaded();
void unloadFrmKW();

}  // namespace geo
