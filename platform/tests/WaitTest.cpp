#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Wait.h"
#include "platform/testsupport/TestSupport.h"

#include <QCloseEvent>
#include <QDialog>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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
    // The timer falls due long before the pause's end: a blocked loop takes none.
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(student.seen().empty());
}

// A wait for something outside the program (another program's lock) runs on
// a thread of its own: the windows keep taking events, a notice says what it
// waits for once it lasts past half a second, and a close box pressed
// meanwhile reaches its form only when the wait is over. The wait ends when
// the window events have shown all that: the form's close pressed, events
// taken after it, and in the long wait the notice.
TEST(Wait, AWaitOutsideKeepsTheWindowsAnsweringAndHoldsACloseUntilItEnds) {
    using namespace std::chrono_literals;
    const std::string notice = "Waiting for TEST.DAT, which another program is using...";
    for (const bool pastHalfASecond : {false, true}) {
        SCOPED_TRACE(pastHalfASecond ? "a wait past half a second" : "a short wait");
        QWidget form;
        form.show();
        int ticks = 0;
        bool closedInWait = false;
        std::vector<std::string> notices;
        std::mutex lock;
        std::condition_variable told;
        bool ended = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (++ticks == 1) testsupport::pressCloseBox(&form);
            closedInWait = closedInWait || !form.isVisible();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "waitingNotice" && w->isVisible() && notices.empty())
                    notices.push_back(w->findChild<QLabel*>()->text().toStdString());
            if (ticks >= 3 && (!pastHalfASecond || !notices.empty())) {
                const std::lock_guard<std::mutex> held(lock);
                ended = true;
                told.notify_all();
            }
        });
        timer.start(20);
        std::thread::id waitedOn;
        bool endedByTheEvents = false;
        QElapsedTimer clock;
        clock.start();
        platform::waitOutside(notice, [&] {
            waitedOn = std::this_thread::get_id();
            std::unique_lock<std::mutex> held(lock);
            endedByTheEvents = told.wait_for(held, 30s, [&] { return ended; });
        });
        const qint64 waited = clock.elapsed();
        timer.stop();
        EXPECT_NE(waitedOn, std::this_thread::get_id());
        EXPECT_TRUE(endedByTheEvents) << "the windows took no events during the wait";
        if (pastHalfASecond) {
            EXPECT_EQ(notices, std::vector<std::string>{notice});
        } else if (waited < 450) {  // the notice's timer may fall due up to 5% early
            EXPECT_EQ(notices, std::vector<std::string>{}) << waited << " ms";
        }
        EXPECT_FALSE(closedInWait);
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "waitingNotice");
        EXPECT_TRUE(form.isVisible());
        // The close, passed on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 30000));
    }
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
