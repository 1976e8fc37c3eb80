#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Wait.h"
#include "platform/testsupport/TestSupport.h"

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Wait, ScriptedStudentAnswersAWait) {
    std::string mailbox = "0";
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view) { mailbox = "C"; });
    platform::waitUntil("answer", [&] { return mailbox != "0"; });
    EXPECT_EQ(mailbox, "C");
    EXPECT_EQ(student.seen(), std::vector<std::string>{"answer"});
}

TEST(Wait, AnUnansweredWaitFailsInsteadOfHanging) {
    testsupport::ScriptedStudent student;  // no steps
    EXPECT_THROW(platform::waitUntil("answer", [] { return false; }), platform::ScriptStalled);
}

// A pause keeps the windows answering, asks the scripted student nothing,
// and lasts its whole time.
TEST(Wait, APauseLetsWindowEventsRun) {
    testsupport::ScriptedStudent student;  // no steps: a pause is no wait for the student
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QElapsedTimer clock;
    clock.start();
    platform::pauseFor(300);
    EXPECT_GE(clock.elapsed(), 299);  // both count whole milliseconds
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(student.seen().empty());
}

TEST(Wait, ModalWindowReturnsWhenHidden) {
    QDialog dialog;
    auto* button = new QPushButton("OK", &dialog);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::hide);
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view what) {
        EXPECT_EQ(what, "dialog");
        button->click();
    });
    platform::runModal(&dialog, "dialog");
    EXPECT_FALSE(dialog.isVisible());
}

// While a modal window is up the other forms take no clicks, and they take
// them again once it is gone.
TEST(Wait, ModalWindowBlocksTheOtherFormsUntilHidden) {
    QWidget form;
    auto* formButton = new QPushButton("Answer", &form);
    form.show();
    int formClicks = 0;
    QObject::connect(formButton, &QPushButton::clicked, [&] { ++formClicks; });
    QDialog dialog;
    auto* ok = new QPushButton("OK", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::hide);
    // Through the form's window, as the window system delivers a click.
    auto clickFormButton = [&] {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, formButton->geometry().center());
    };
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view) {
        clickFormButton();
        EXPECT_EQ(formClicks, 0) << "a form took a click under the modal window";
        ok->click();
    });
    platform::runModal(&dialog, "dialog");
    clickFormButton();
    EXPECT_EQ(formClicks, 1);
}

// A window manager's close box: a form that refuses the close keeps the modal
// wait running; one that accepts it ends the wait.
TEST(Wait, ModalWindowOutlastsACloseItRefuses) {
    struct RefusingDialog : QDialog {
        bool refuse = true;
        void closeEvent(QCloseEvent* e) override {
            if (refuse) e->ignore();
            else QDialog::closeEvent(e);
        }
    };
    for (bool refuse : {true, false}) {
        RefusingDialog dialog;
        dialog.refuse = refuse;
        auto* button = new QPushButton("OK", &dialog);
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::hide);
        bool clickedInWait = false;
        testsupport::ScriptedStudent student;
        student.then([&](std::string_view) {
            testsupport::pressCloseBoxThen(&dialog, [&] {
                if (dialog.isVisible()) clickedInWait = true, button->click();
            });
        });
        platform::runModal(&dialog, "dialog");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(clickedInWait, refuse) << (refuse ? "the wait ended on a refused close" : "an accepted close");
        platform::DoEvents();
    }
}

TEST(EndProgram, TestsSeeTheEndAsAnException) {
    try {
        platform::endProgram("Function X: Improper parameter");
        FAIL();
    } catch (const platform::ProgramEnded& e) {
        EXPECT_STREQ(e.what(), "Function X: Improper parameter");
    }
}

TEST(MessageBoxes, AreLoggedAndAnsweredInOrder) {
    testsupport::answerMessageBoxes({platform::vbNo});
    EXPECT_EQ(platform::MsgBox("Show all?", platform::vbYesNo, "Definitions"), platform::vbNo);
    EXPECT_EQ(platform::MsgBox("Done"), platform::vbOK);
    ASSERT_EQ(platform::shownMessageBoxes().size(), 2u);
    EXPECT_EQ(platform::shownMessageBoxes()[1].title, "Geometry");
}

}  // namespace
