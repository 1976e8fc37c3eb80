#pragma once
#include "platform/PictureBox.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QFrame;

namespace geo {

// The captions of the five choices, blanks included.
inline constexpr const char* kOptionCaptions[5] = {
    "Try problem again", "Try a Different   Problem", "See Explanation of Problem",
    "Return to PRACTICE MODE MENU", "        Return to          MAIN MENU"};

// The result dialog: the verdict on an answer and the student's next step.
// It can only be left through its five choices.
class FrmCorrect : public QDialog {
    Q_OBJECT
public:
    explicit FrmCorrect(QWidget* parent = nullptr);
    ~FrmCorrect() override;

    QLabel* lblInfo1 = nullptr;
    QLabel* lblInfo2 = nullptr;
    QLabel* lblInfo3 = nullptr;
    platform::PictureBox* picResult = nullptr;
    platform::PictureBox* picCorrect = nullptr;
    platform::PictureBox* picIncorrect = nullptr;
    std::array<QPushButton*, 5> cmdOption{};  // 0..4
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;

    void Form_Load();
    // Stores the choice and hides the dialog, which ends its modal showing.
    void cmdOption_Click(int index);
    // Centres the dialog on the screen, as its load does, for its next showing.
    void centre();

private:
    // Where the client area lay in the window's frame when it was last hidden.
    QPoint frameOffset_;

protected:
    // Each showing starts with the focus on the first choice offered, as a
    // freshly loaded dialog does: Enter after an explanation asks for a
    // different problem. A restore after a minimise keeps the focus where it was.
    void showEvent(QShowEvent* e) override;
    // Esc and the window manager's close request would leave without a choice.
    void reject() override {}
    void closeEvent(QCloseEvent* e) override;
    // Enter presses the focused choice, as Space does.
    void keyPressEvent(QKeyEvent* e) override;
};

// The loaded result dialog; referring to it loads it.
FrmCorrect& frmCorrect();
bool frmCorrectLoaded();
void unloadFrmCorrect();

}  // namespace geo
